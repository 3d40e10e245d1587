// How a map's path finds its field: class names, columns, repeats, choice items, unnamed
// fields, groupings the tree does not hold; and how a wrong map stops.

#include "MappedForm.h"

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/transfer/maps/NodePath.h"

namespace vimo::transfer::maps::test {
namespace {

class TTak : public TEnumItem {
    VIMO_CLASS_NAME(TTak)
    using TEnumItem::TEnumItem;
};
class TNie : public TEnumItem {
    VIMO_CLASS_NAME(TNie)
    using TEnumItem::TEnumItem;
};
class TWybor : public TPFEnum {
    VIMO_CLASS_NAME(TWybor)
    using TPFEnum::TPFEnum;
    void InitializeChilds() override {
        TPFEnum::InitializeChilds();
        AddEnum<TTak>();
        AddEnum<TNie>();
    }
};
class TPIT11_Kwota : public TKwota2 {
    VIMO_CLASS_NAME(TPIT11_Kwota)
    using TKwota2::TKwota2;
};
class TSekcja : public TFormNode {
    VIMO_CLASS_NAME(TSekcja)
    using TFormNode::TFormNode;
    void InitializeChilds() override {
        Kwota = CreateChild<TPIT11_Kwota>(true, std::u16string());
        Wybor = CreateChild<TWybor>(true, std::u16string());
        Tekst = CreateChild<TPFTekst>(true, std::u16string());
    }
    TPIT11_Kwota* Kwota = nullptr;
    TWybor* Wybor = nullptr;
    TPFTekst* Tekst = nullptr;
};
class TSekcjaMalzonkow : public TFormNode {
    VIMO_CLASS_NAME(TSekcjaMalzonkow)
    using TFormNode::TFormNode;
    void InitializeChilds() override {
        Kolumna1 = CreateChild<TSekcja>(true, std::u16string());
        Kolumna2 = CreateChild<TSekcja>(true, std::u16string());
    }
    TSekcja* Kolumna1 = nullptr;
    TSekcja* Kolumna2 = nullptr;
};
class TMapowany : public TFormularz {
    VIMO_CLASS_NAME(TMapowany)
    using TFormularz::TFormularz;
    void InitializeChilds() override {
        Osoby = CreateChild<TSekcjaMalzonkow>(true, std::u16string());
    }
    TSekcjaMalzonkow* Osoby = nullptr;
};

struct NodePaths : ::testing::Test {
    NodePtr<TMapowany> form = NewRoot<TMapowany>(true, std::u16string(u"Formularz"));
    NodePathResolver r{*form, u"PIT11"};
    TSekcja& pod() { return *form->Osoby->Kolumna1; }
    TSekcja& mal() { return *form->Osoby->Kolumna2; }
};

TEST_F(NodePaths, ClassNamesColumnsAndRepeats) {
    EXPECT_EQ(r.node(u"PIT11.Podatnik.Sekcja.PIT11_Kwota.Kwota"), pod().Kwota);
    EXPECT_EQ(r.node(u"PIT11.Malzonek.Sekcja.Kwota.Kwota"), mal().Kwota);
    EXPECT_EQ(r.node(u"Sekcja[2].Kwota.Kwota"), mal().Kwota);
    EXPECT_EQ(r.node(u"sekcjamalzonkow"), form->Osoby);
    // A last word that is a value kind is the value kind, not a node.
    EXPECT_EQ(r.node(u"Sekcja[2].Kwota"), form->Osoby->Kolumna2);
    // Two columns and no person: no answer rather than a guess.
    EXPECT_EQ(r.node(u"PIT11.Kwota.Kwota"), nullptr);
}

TEST_F(NodePaths, ChoiceItemsUnnamedFieldsAndGroupings) {
    EXPECT_EQ(r.node(u"Podatnik.Sekcja.Wybor.#2"), pod().Wybor->GetItems(1));
    EXPECT_EQ(r.node(u"Malzonek.Sekcja.Wybor.Tak"), mal().Wybor->GetItems(0));
    EXPECT_EQ(r.node(u"Malzonek.Sekcja.*3"), mal().Tekst);
    // A grouping the tree does not hold is passed over; a missing last word is not.
    EXPECT_EQ(r.node(u"Podatnik.DochodyZeZrodel.Kwota.Kwota"), pod().Kwota);
    EXPECT_EQ(r.node(u"Podatnik.Sekcja.Brak"), nullptr);
    EXPECT_EQ(r.node(u"Podatnik.Sekcja.Wybor.#3"), nullptr);
    EXPECT_EQ(r.field(u"Podatnik.Sekcja"), nullptr);
}

// The resolver keeps its last answer and resumes a walk after the segments a path shares with
// the one before: every path of a run, asked in this order from one buffer rewritten in place
// and again from its own text, gets the answer a fresh resolver gives. The run shares segments
// that were the last of the path before, a prefix the path before lacked, walks that ended
// without a node, groupings passed over and repeats.
TEST_F(NodePaths, QuestionsInARunAnswerAsAFreshResolver) {
    const std::u16string_view asked[] = {
        u"Podatnik.Sekcja.Kwota.Kwota",
        u"Podatnik.Sekcja.Kwota.Kwota",
        u"Malzonek.Sekcja.Kwota.Kwota",
        u"Malzonek.Sekcja.*3",
        u"Podatnik.Sekcja.*3",
        u"Podatnik.Sekcja",
        u"Podatnik.Sekcja.Wybor.#2",
        u"Podatnik",
        u"Podatnik.Sekcja.Wybor.#1",
        u"PIT11.Podatnik.Sekcja.PIT11_Kwota.Kwota",
        u"Podatnik.Sekcja.PIT11_Kwota.Kwota",
        u"PIT11.Malzonek.Sekcja.Kwota",
        u"Sekcja[2].Kwota.Kwota",
        u"Sekcja[2].Wybor.Tak",
        u"Sekcja[2]",
        u"Sekcja[3].Kwota",
        u"Sekcja[3].Kwota.Kwota",
        u"Podatnik.Brak.Kwota.Kwota",
        u"Podatnik.Brak",
        u"Podatnik.Sekcja.Brak",
        u"Podatnik.Sekcja.Brak.Kwota",
        u"Podatnik.Sekcja.Brak.Wybor",
        u"Malzonek.Sekcja.Wybor.Nie",
        u"Malzonek.Sekcja.Wybor.Nie.Logiczny",
        u"",
        u"PIT11",
        u"Malzonek.Sekcja.Wybor.#2",
    };
    NodePathResolver byNode(*form, u"PIT11");
    std::u16string buffer;
    for (std::u16string_view path : asked) {
        buffer.assign(path); // one buffer, rewritten for every question
        const NodePathResolver fresh(*form, u"PIT11");
        EXPECT_EQ(r.field(buffer), fresh.field(path)) << utf16ToUtf8(path);
        EXPECT_EQ(r.field(path), fresh.field(path)) << utf16ToUtf8(path);
        EXPECT_EQ(byNode.node(buffer), fresh.node(path)) << utf16ToUtf8(path);
    }
    EXPECT_EQ(r.field(u"Podatnik.Sekcja.*3"), pod().Tekst);
    EXPECT_EQ(r.field(u"Malzonek.Sekcja.*3"), mal().Tekst);
    EXPECT_EQ(byNode.node(u"Sekcja[2].Wybor.Tak"), mal().Wybor->GetItems(0));
    EXPECT_EQ(byNode.node(u"Podatnik.Sekcja.Wybor.#2"), pod().Wybor->GetItems(1));
}

// A number m names the m-th yes/no field below the node reached, depth first; the items of a
// choice are no such fields.
class TFlaga : public TPFLogiczne {
    VIMO_CLASS_NAME(TFlaga)
    using TPFLogiczne::TPFLogiczne;
};
class TGrupaFlag : public TFormNode {
    VIMO_CLASS_NAME(TGrupaFlag)
    using TFormNode::TFormNode;
    void InitializeChilds() override {
        Wybor = CreateChild<TWybor>(true, std::u16string());
        Wewnetrzna = CreateChild<TFlaga>(true, std::u16string());
    }
    TWybor* Wybor = nullptr;
    TFlaga* Wewnetrzna = nullptr;
};
class TFormularzFlag : public TFormularz {
    VIMO_CLASS_NAME(TFormularzFlag)
    using TFormularz::TFormularz;
    void InitializeChilds() override {
        Pierwsza = CreateChild<TFlaga>(true, std::u16string());
        Grupa = CreateChild<TGrupaFlag>(true, std::u16string());
        Kwota = CreateChild<TPIT11_Kwota>(true, std::u16string());
        Ostatnia = CreateChild<TFlaga>(true, std::u16string());
    }
    TFlaga* Pierwsza = nullptr;
    TGrupaFlag* Grupa = nullptr;
    TPIT11_Kwota* Kwota = nullptr;
    TFlaga* Ostatnia = nullptr;
};

TEST(NodePathNumbers, ANumberCountsTheYesNoFieldsDepthFirst) {
    NodePtr<TFormularzFlag> form = NewRoot<TFormularzFlag>(true, std::u16string(u"Flagi"));
    const NodePathResolver r{*form, u"PIT11"};
    const struct {
        std::u16string_view path;
        TFormNode* node;
    } cases[] = {
        {u"1", form->Pierwsza},    {u"2", form->Grupa->Wewnetrzna},
        {u"3", form->Ostatnia},    {u"4", nullptr},
        {u"0", nullptr},           {u"GrupaFlag.1", form->Grupa->Wewnetrzna},
        {u"GrupaFlag.2", nullptr}, {u"GrupaFlag.Wybor.1", nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(r.node(c.path), c.node) << utf16ToUtf8(c.path);
}

// The place a map learns for a field (child indexes from the form down) leads back to the node,
// for every node of the form; a node of another tree has none.
TEST_F(NodePaths, IndexesOfEveryNodeLeadBackToIt) {
    std::vector<TFormNode*> nodes;
    form->ForEachInBranch([&](TFormNode* n) { nodes.push_back(n); });
    ASSERT_GT(nodes.size(), 10u);
    std::vector<uint16_t> indexes;
    for (TFormNode* n : nodes) {
        ASSERT_TRUE(r.indexesOf(n, indexes)) << utf16ToUtf8(n->ClassName());
        TFormNode* at = form.get();
        for (uint16_t i : indexes)
            at = at->GetChilds(i);
        EXPECT_EQ(at, n) << utf16ToUtf8(n->ClassName());
    }
    EXPECT_TRUE(r.indexesOf(form.get(), indexes));
    EXPECT_TRUE(indexes.empty());
    NodePtr<TMapowany> other = NewRoot<TMapowany>(true, std::u16string(u"Inny"));
    EXPECT_FALSE(r.indexesOf(other->Osoby->Kolumna2->Kwota, indexes));
    EXPECT_FALSE(r.indexesOf(nullptr, indexes));
}

TEST_F(NodePaths, AWrongMapStopsAtTheRowAndSkippingLeavesTheRowsParts) {
    static constexpr FieldMapRow rows[] = {
        N(1, u"PIT11.Podatnik.Sekcja.Kwota.Kwota"),
        N(2, u"PIT11.Podatnik.Sekcja.Brak.Kwota"),
        S(u"2a", u"PIT11.Podatnik.Sekcja.Kwota.Kwota"),
        SELF(),
        AL(u"Dwa"),
        N(3, u"PIT11.Malzonek.Sekcja.Kwota.Kwota"),
        S(u"3a", u"PIT11.Malzonek.Sekcja.Wybor"),
        BIT(u"1", u"PIT11.Malzonek.Sekcja.Wybor.Tak.Logiczny"),
        BIT(u"2", u"PIT11.Malzonek.Sekcja.Wybor.Nie.Logiczny"),
        AL(u"Trzy"),
    };
    const FieldMap map{u"Testowa", u"PIT11", rows};

    MappedForm strict(form.get());
    try {
        strict.registerWith([&](TDataTransferForm& f) { RunFieldMap(map, *form, f, {}); });
        FAIL() << "the map went through a row without a field";
    } catch (const AssertionFailure& e) {
        EXPECT_NE(e.text().find(u"Testowa, wiersz 2"), std::u16string::npos);
    }
    EXPECT_NE(strict.item(1), nullptr); // the rows before stay

    MappedForm lenient(form.get());
    lenient.registerWith(
        [&](TDataTransferForm& f) { RunFieldMap(map, *form, f, {}, MissingFields::Skip); });
    EXPECT_EQ(lenient.item(2), nullptr);
    EXPECT_EQ(lenient.item(1002), nullptr);
    EXPECT_EQ(lenient.item(u"Dwa"), nullptr);
    ASSERT_NE(lenient.item(1003), nullptr);
    EXPECT_EQ(lenient.nodeOf(lenient.item(u"1003_2")), mal().Wybor->GetItems(1));
    EXPECT_EQ(lenient.item(u"Trzy"), lenient.item(u"1003_2"));
}

} // namespace
} // namespace vimo::transfer::maps::test
