// A form whose items are made when first asked for shows a host the same items as a form whose
// map registered them all at once: the same positions, keys, subfields, aliases, bit sets and
// identifiers, and the same changed-field list, whatever order its items are asked in.

#include "MappedForm.h"

#include "engine/core/ZestawFormularzy.h"
#include "engine/core/tests/test_tree.h"
#include "engine/forms/pit11/PIT11.h"
#include "engine/forms/pit40a11a/PIT40A11A.h"
#include "engine/forms/pit8c/PIT8C.h"
#include "engine/forms/pito/tests/pito_fixture.h"
#include "engine/forms/pitr/PITR.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"
#include "engine/transfer/TypedItems.h"
#include "platform/TextCodec.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vimo::transfer::maps::test {
namespace {

// A calc form of one kind, each in a holder that keeps its calc set alive.
struct CalcForms {
    std::vector<std::shared_ptr<void>> owners;
    std::function<TFormularz*(CalcForms&)> make;
    TFormularz* next() { return make(*this); }
};

template <class T> std::function<TFormularz*(CalcForms&)> infoReturn() {
    return [](CalcForms& c) -> TFormularz* {
        auto set =
            std::make_shared<NodePtr<TZestawFormularzy>>(NewRoot<TZestawFormularzy>(rroPodatnika));
        c.owners.push_back(set);
        return (*set)->template AddForm<T>(kdPod);
    };
}

TFormularz* pit37(CalcForms& c) {
    auto set = std::make_shared<pitskala_test::TestSet>(
        pitskala_test::NewSet(pitskala_test::Rodzaj::Podatnika));
    c.owners.push_back(set);
    TPITSkala* pit = set->AddPITSkala(kdPod);
    pitskala_test::SetPIT37(pit);
    return pit;
}

TFormularz* pito(CalcForms& c) {
    auto z = std::make_shared<pito::test::Zeznanie>(pito::TPITORodzajZeznania::PIT37);
    c.owners.push_back(z);
    return z->annex;
}

struct Case {
    const char* name;
    std::function<TFormularz*(CalcForms&)> make;
    bool initializing; // the set's initial values on while the form is made
};

int32_t positionOf(const TDataTransferForm& form, const TDataTransferItem* item) {
    for (int32_t i = 0; i < form.itemCount(); ++i)
        if (form.getItem(i) == item)
            return i;
    return -1;
}

int32_t nodeIdOf(TDataTransferItem* item) {
    auto* bound = dynamic_cast<TDataTransferItemWithPF*>(item);
    return bound ? bound->PF().key().id : 0;
}

// Everything a host reads of an item's place in its form, positions for item links.
std::vector<std::u16string> describe(const TDataTransferForm& form, int32_t index) {
    TDataTransferItem* item = form.getItem(index);
    if (!item)
        return {u"(none)"};
    auto pos = [&](const TDataTransferItem* i) {
        return utf8ToUtf16(std::to_string(positionOf(form, i)));
    };
    std::vector<std::u16string> d{
        item->className(),   item->Symbol(),          item->getUserSymbol(),
        item->getAnalytic(), pos(item->ParentItem()), utf8ToUtf16(std::to_string(item->nrPola()))};
    for (int32_t k = 0; k < item->subfieldCount(); ++k)
        d.push_back(u"sub " + pos(item->getSubField(k)));
    for (int32_t k = 0; k < item->aliasCount(); ++k)
        d.push_back(u"alias " + item->getAlias(k));
    if (auto* b = dynamic_cast<TDataTransferBool*>(item))
        d.push_back(u"bits " + pos(b->BitsItem()));
    return d;
}

class ItemsMadeWhenAsked : public ::testing::TestWithParam<Case> {
protected:
    CalcForms calc{{}, GetParam().make};

    // The calc form of the last form mapped.
    TFormularz* lastCalc = nullptr;

    std::unique_ptr<MappedForm> mapped(ItemsMade made) {
        TFormularz* form = lastCalc = calc.next();
        auto m = std::make_unique<MappedForm>(form);
        m->set->setinitializingValues(GetParam().initializing);
        if (made == ItemsMade::WhenAsked)
            EXPECT_TRUE(RegisterFormItemsOf(*form, *m->form));
        else
            RunFieldMap(mapOf(*form), *form, *m->form, ContextOf(*form), MissingFields::Fail,
                        ItemsMade::AtOnce);
        m->set->setinitializingValues(false);
        return m;
    }
    static const FieldMap& mapOf(TFormularz& form) {
        const std::u16string_view kind = form.ClassName();
        if (kind == u"TPITSkala")
            return PIT37FieldMap();
        if (kind == u"TPITO")
            return PITOFieldMap();
        if (kind == u"TPIT11")
            return PIT11FieldMap();
        if (kind == u"TPITR")
            return PITRFieldMap();
        if (kind == u"TPIT40A11A")
            return PIT40A11AFieldMap();
        return PIT8CFieldMap();
    }
    // A form made when asked: it follows the forms of its shape that give the places and the
    // parts (the first calc form of a kind may differ in shape from the later ones).
    std::unique_ptr<MappedForm> lazyForm() {
        auto m = mapped(ItemsMade::WhenAsked);
        for (int i = 0; i < 3 && !m->form->lazy(); ++i)
            m = mapped(ItemsMade::WhenAsked);
        EXPECT_TRUE(m->form->lazy());
        return m;
    }
};

TEST_P(ItemsMadeWhenAsked, ItemsAskedInAnyOrderAreTheItemsOfTheWholeMap) {
    auto whole = mapped(ItemsMade::AtOnce);
    auto lazy = lazyForm();
    TDataTransferForm& w = *whole->form;
    TDataTransferForm& l = *lazy->form;
    ASSERT_EQ(l.itemCount(), w.itemCount());

    // Asked by key from the last item back: by symbol, then by analytic path; each answer is
    // the item of the same place and the same object when asked again.
    std::vector<TDataTransferItem*> given(static_cast<size_t>(w.itemCount()), nullptr);
    for (int32_t i = w.itemCount() - 1; i >= 0; --i) {
        TDataTransferItem* item = w.getItem(i);
        const bool bySymbol = i % 2 == 0;
        TDataTransferItem* expected =
            bySymbol ? w.findItem(item->Symbol()) : w.findItemByAnalytic(item->getAnalytic());
        TDataTransferItem* found =
            bySymbol ? l.findItem(item->Symbol()) : l.findItemByAnalytic(item->getAnalytic());
        ASSERT_EQ(positionOf(l, found), positionOf(w, expected)) << utf16ToUtf8(item->Symbol());
        EXPECT_EQ(bySymbol ? l.findItem(item->Symbol()) : l.findItemByAnalytic(item->getAnalytic()),
                  found);
        given[static_cast<size_t>(positionOf(l, found))] = found;
    }
    for (int32_t i = 0; i < w.itemCount(); ++i) {
        SCOPED_TRACE(utf16ToUtf8(w.getItem(i)->Symbol()));
        EXPECT_EQ(describe(l, i), describe(w, i));
        for (int32_t k = 0; k < w.getItem(i)->aliasCount(); ++k)
            EXPECT_EQ(positionOf(l, l.findItem(w.getItem(i)->getAlias(k))),
                      positionOf(w, w.findItem(w.getItem(i)->getAlias(k))));
    }
    // An identifier asks for every item; the items given before stay the same objects.
    for (int32_t i = 0; i < w.itemCount(); ++i) {
        const int32_t wid = nodeIdOf(w.getItem(i));
        const int32_t lid = nodeIdOf(l.getItem(i));
        if (wid == 0)
            continue;
        EXPECT_EQ(positionOf(l, l.FindItemByNodeNumber(lid)),
                  positionOf(w, w.FindItemByNodeNumber(wid)));
        EXPECT_EQ(positionOf(l, l.FindItemByItemID(utf8ToUtf16(std::to_string(lid)))),
                  positionOf(w, w.FindItemByItemID(utf8ToUtf16(std::to_string(wid)))));
    }
    EXPECT_FALSE(l.lazy());
    for (size_t i = 0; i < given.size(); ++i) {
        if (given[i]) {
            EXPECT_EQ(l.getItem(static_cast<int32_t>(i)), given[i]);
        }
    }
}

TEST_P(ItemsMadeWhenAsked, ChangedFieldsAreListedInTheOrderTheyCame) {
    auto whole = mapped(ItemsMade::AtOnce);
    auto lazy = lazyForm();
    TDataTransferForm& w = *whole->form;
    TDataTransferForm& l = *lazy->form;
    ASSERT_EQ(l.itemCount(), w.itemCount());
    // The same changes on both: the first a change of a host, then the node numbers of the
    // items from the last back, twice each and with numbers no item holds, and every seventh
    // item changed by a host between them.
    w.AddCalcItem(w.getItem(0));
    l.AddCalcItem(l.getItem(0));
    const int32_t count = w.itemCount();
    for (int32_t round = 0; round < 2; ++round)
        for (int32_t i = count - 1; i >= 0; --i) {
            const int32_t wid = nodeIdOf(w.getItem(i));
            if (wid != 0) {
                w.AddCalcNode(wid);
                // Asking for the item makes it, but its change still waits its turn.
                l.AddCalcNode(nodeIdOf(l.getItem(i)));
            }
            w.AddCalcNode(-1 - i);
            l.AddCalcNode(-1 - i);
            if (i % 7 == round) {
                w.AddCalcItem(w.getItem(i));
                l.AddCalcItem(l.getItem(i));
            }
        }
    EXPECT_EQ(l.getCalcNrPolList(), w.getCalcNrPolList());
    EXPECT_FALSE(l.lazy());
}

// What registering wrote into the calc form (the defaults while initial values are on): every
// field's stored value, initial-value mark and last writer, in tree order.
std::vector<std::u16string> fieldStates(TFormularz& calcForm) {
    std::vector<std::u16string> out;
    calcForm.ForEachInBranch([&](TFormNode* n) {
        auto* f = NodeCast<TPoleFormularza>(n);
        if (!f)
            return;
        out.push_back(std::u16string(f->ClassName()) + u" " + f->StoredValueText() +
                      (f->IsInitialValue() ? u" initial " : u" ") +
                      utf8ToUtf16(std::to_string(static_cast<int>(f->LastUpdateBy()))));
    });
    return out;
}

TEST_P(ItemsMadeWhenAsked, TheCalcFormTakesTheWritesOfTheWholeMap) {
    auto whole = mapped(ItemsMade::AtOnce);
    TFormularz* w = lastCalc;
    auto lazy = lazyForm();
    TFormularz* l = lastCalc;
    EXPECT_EQ(fieldStates(*l), fieldStates(*w));
    // Items made afterwards write nothing more.
    lazy->form->makeAllItems();
    EXPECT_EQ(fieldStates(*l), fieldStates(*w));
}

TEST_P(ItemsMadeWhenAsked, TooManyWaitingChangesMakeTheItems) {
    auto whole = mapped(ItemsMade::AtOnce);
    auto lazy = lazyForm();
    TDataTransferForm& w = *whole->form;
    TDataTransferForm& l = *lazy->form;
    const int32_t last = w.itemCount() - 1;
    w.AddCalcNode(nodeIdOf(w.getItem(last)));
    l.AddCalcNode(nodeIdOf(l.getItem(last)));
    // Numbers no item holds, over and over, until the form takes its waiting changes in.
    for (size_t k = 0; k < TPendingCalcChanges::kMostWaiting && l.lazy(); ++k) {
        w.AddCalcNode(-1 - static_cast<int32_t>(k % 97));
        l.AddCalcNode(-1 - static_cast<int32_t>(k % 97));
    }
    EXPECT_FALSE(l.lazy());
    w.AddCalcNode(nodeIdOf(w.getItem(0)));
    l.AddCalcNode(nodeIdOf(l.getItem(0)));
    EXPECT_EQ(l.getCalcNrPolList(), w.getCalcNrPolList());
}

const Case kCases[] = {
    {"PIT11", infoReturn<TPIT11>(), true},
    {"PITR", infoReturn<TPITR>(), false},
    {"PIT40A11A", infoReturn<TPIT40A11A>(), true},
    {"PIT8C", infoReturn<TPIT8C>(), false},
    {"PIT37Initializing", pit37, true},
    {"PIT37", pit37, false},
    {"PITO", pito, true},
};

INSTANTIATE_TEST_SUITE_P(Maps, ItemsMadeWhenAsked, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vimo::transfer::maps::test
