// Forms of one class and one number of nodes whose trees are made differently (fields in
// another order, a field in another section): a map learns where its fields lie on the first
// form of a make and reaches them by index on the later ones, also when their items are made
// when first asked, so every make must keep places of its own.

#include "MappedForm.h"

#include "engine/core/FormFieldsNumeric.h"

#include <memory>
#include <string>
#include <vector>

namespace vimo::transfer::maps::test {
namespace {

enum class Make { Plain, Swapped, Moved };

// The make the next form takes (a form's children are made in its constructor's call).
thread_local Make gMake = Make::Plain;

class TKwotaPierwsza : public TKwota2 {
    VIMO_CLASS_NAME(TKwotaPierwsza)
    using TKwota2::TKwota2;
};
class TKwotaDruga : public TKwota2 {
    VIMO_CLASS_NAME(TKwotaDruga)
    using TKwota2::TKwota2;
};
class TKwotaTrzecia : public TKwota2 {
    VIMO_CLASS_NAME(TKwotaTrzecia)
    using TKwota2::TKwota2;
};

// Plain: Gorna {Pierwsza, Druga}, Dolna {Trzecia}; Swapped: Gorna {Druga, Pierwsza}, Dolna
// {Trzecia}; Moved: Gorna {Pierwsza}, Dolna {Druga, Trzecia}.
class TGorna : public TFormNode {
    VIMO_CLASS_NAME(TGorna)
    using TFormNode::TFormNode;
    void InitializeChilds() override {
        if (gMake == Make::Swapped)
            CreateChild<TKwotaDruga>(true, std::u16string());
        CreateChild<TKwotaPierwsza>(true, std::u16string());
        if (gMake == Make::Plain)
            CreateChild<TKwotaDruga>(true, std::u16string());
    }
};
class TDolna : public TFormNode {
    VIMO_CLASS_NAME(TDolna)
    using TFormNode::TFormNode;
    void InitializeChilds() override {
        if (gMake == Make::Moved)
            CreateChild<TKwotaDruga>(true, std::u16string());
        CreateChild<TKwotaTrzecia>(true, std::u16string());
    }
};
class TKsztaltowany : public TFormularz {
    VIMO_CLASS_NAME(TKsztaltowany)
    using TFormularz::TFormularz;
    void InitializeChilds() override {
        CreateChild<TGorna>(true, std::u16string());
        CreateChild<TDolna>(true, std::u16string());
    }
};

constexpr FieldMapRow kRows[] = {
    N(1, u"PIT11.Gorna.KwotaPierwsza.Kwota"),
    N(2, u"PIT11.KwotaDruga.Kwota"),
    N(3, u"PIT11.Dolna.KwotaTrzecia.Kwota"),
};
const FieldMap kMap{u"Ksztalty", u"PIT11", kRows};

const char16_t* const kClassOfNumber[] = {u"", u"TKwotaPierwsza", u"TKwotaDruga", u"TKwotaTrzecia"};

struct MadeForm {
    NodePtr<TKsztaltowany> calc;
    std::unique_ptr<MappedForm> mapped;
};

MadeForm MapOne(Make make, ItemsMade made) {
    gMake = make;
    MadeForm m{NewRoot<TKsztaltowany>(true, std::u16string(u"Formularz")), nullptr};
    gMake = Make::Plain;
    m.mapped = std::make_unique<MappedForm>(m.calc.get());
    m.mapped->registerWith([&](TDataTransferForm& f) {
        RunFieldMap(kMap, *m.calc, f, {}, MissingFields::Fail, made);
    });
    return m;
}

// Each number's item is bound to the field of its class in that form.
void ExpectBoundByClass(const MadeForm& m, const char* what) {
    for (uint16_t nr = 1; nr <= 3; ++nr) {
        TDataTransferItem* item = m.mapped->item(nr);
        ASSERT_NE(item, nullptr) << what << " " << nr;
        const auto* node = static_cast<const TFormNode*>(m.mapped->nodeOf(item));
        ASSERT_NE(node, nullptr) << what << " " << nr;
        EXPECT_EQ(node->ClassName(), kClassOfNumber[nr]) << what << " " << nr;
    }
}

TEST(FormMakes, EveryMakeOfOneSizeKeepsItsOwnPlaces) {
    struct Order {
        const char* name;
        std::vector<Make> makes;
    };
    const Order orders[] = {
        {"each make three times in turn",
         {Make::Plain, Make::Plain, Make::Plain, Make::Swapped, Make::Swapped, Make::Swapped,
          Make::Moved, Make::Moved, Make::Moved, Make::Plain, Make::Swapped, Make::Moved}},
        {"makes interleaved",
         {Make::Plain, Make::Swapped, Make::Moved, Make::Plain, Make::Swapped, Make::Moved,
          Make::Plain, Make::Swapped, Make::Moved, Make::Moved, Make::Swapped, Make::Plain}},
    };
    for (const Order& order : orders)
        for (ItemsMade made : {ItemsMade::AtOnce, ItemsMade::WhenAsked}) {
            std::vector<MadeForm> forms;
            for (Make make : order.makes) {
                forms.push_back(MapOne(make, made));
                ExpectBoundByClass(forms.back(), order.name);
            }
            // Earlier forms answer as they did while later ones were made beside them.
            for (const MadeForm& m : forms)
                ExpectBoundByClass(m, order.name);
        }
}

} // namespace
} // namespace vimo::transfer::maps::test
