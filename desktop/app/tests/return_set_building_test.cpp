// Building a return set from the wizard's choice in a window without a screen: the way the
// flags give, the fields that record it, re-attaching an unchanged choice and dropping what
// left the choice.

#include "desktop/app/ReturnSetBuilding.h"

#include "base/program/UiServices.h"
#include "base/resources/ResourceMan.h"
#include "desktop/calc/engine/ZestawVimoCalc.h"
#include "desktop/docwindow/data/FormulWindowData.h"
#include "desktop/docwindow/data/PlainDocuments.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "platform/TextCodec.h"
#include "resources/compiled/FormResources.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace vimo;
using namespace vimo::app;
using formdoc::TFormulData;

namespace {

// Stands in for the window on both sides: it is the store of open documents and the interface the
// building works through. OpenDocuments returns the object itself, so whatever a build loads or
// removes is at once visible to aliases() and field().
class TTestSetWindow : public docwindow::TPlainDocuments, public IReturnSetWindow {
public:
    docwindow::IOpenDocuments& OpenDocuments() override { return *this; }
    TFormulData* LoadProject(std::u16string_view alias, std::u16string_view fileName,
                             bool add) override {
        return data.LoadProject(alias, fileName, nullptr, add, false, false);
    }
    calc::TZestawVimoCalc* ZestawVimoCalc() override { return set.get(); }
    // The set's calculator is created on the first demand and then kept, so ZestawVimoCalc()
    // answers null until something has called this method. The window owns it.
    calc::TZestawVimoCalc& EnsureVimoCalc() override {
        if (!set)
            set = std::make_unique<calc::TZestawVimoCalc>();
        return *set;
    }
    void CreateTabPodpol(TFormulData*) override { ++tabPodpol; }
    void DocumentsBuilt() override { ++built; }

    // Aliases come out in document order, and the tests compare whole vectors, so a wrong order
    // fails just as a missing or surplus document does.
    std::vector<std::u16string> aliases() {
        std::vector<std::u16string> out;
        for (int32_t i = 0; i < Documents().Count(); ++i)
            out.push_back(Documents().FormulData(i)->AliasSymbol());
        return out;
    }
    std::u16string field(std::u16string_view alias, std::u16string_view symbol) {
        TFormulData* d = Documents().DataByAlias(alias);
        // The field of the symbol itself, not one of the boxes of its group.
        formdoc::TFormulField* f =
            d ? d->FieldList.FieldBySymbol(symbol, u"", true, false, false) : nullptr;
        return f ? f->ValueText() : u"<none>";
    }

    // Bound to this object as its store. The base classes are fully constructed before any member,
    // so handing over *this here is in order.
    docwindow::TFormulWindowData data{*this};
    std::unique_ptr<calc::TZestawVimoCalc> set;
    int tabPodpol = 0;
    int built = 0;
};

class ReturnSetBuilding : public ::testing::Test {
protected:
    void SetUp() override {
        // Projects are looked up in these resource modules, so they must be registered before a
        // test loads a form. TearDown puts back an empty list, so that no registration outlasts
        // the test.
        docwindow::SetProjectResourceModules({&programResources(), &formResources()});
    }
    void TearDown() override { docwindow::SetProjectResourceModules({}); }
    // Collects the messages a build would show; the tests read them from entries. Being declared
    // before the window, it is also destroyed after it.
    RecordingUiServices ui;
    TTestSetWindow window;
};

using Aliases = std::vector<std::u16string>;

} // namespace

// Each pair of flags pins one step of the precedence: Samotne yields to Wspolne, that to
// WspolneWdow, then Malzonkow, then Separacja. The way's number is not its rank: WspolneWdow alone
// gives 6, yet together with Malzonkow the result is 4. With no flag at all the way is 1, the same
// as for Podatnika.
TEST(SettlementWayOfFlags, TheLastFlagSetInTheFixedOrderWins) {
    const struct {
        TSettlementFlags flags;
        int32_t way;
    } cases[] = {
        {{}, 1},
        {{.Podatnika = true}, 1},
        {{.Samotne = true}, 2},
        {{.Samotne = true, .Wspolne = true}, 3},
        {{.Wspolne = true, .WspolneWdow = true}, 6},
        {{.WspolneWdow = true, .Malzonkow = true}, 4},
        {{.Malzonkow = true, .Separacja = true}, 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SettlementWayOfFlags(c.flags), c.way) << c.way;
    // The kind is a string whose closing 1 marks the chosen box by its position, and that position
    // does not follow the way's number: way 5 takes the second place, way 6 the fourth and way 2
    // the fifth.
    EXPECT_EQ(ReturnKindFieldOfWay(2), u"00001");
    EXPECT_EQ(ReturnKindFieldOfWay(5), u"01");
    EXPECT_EQ(ReturnKindFieldOfWay(6), u"0001");
}

TEST_F(ReturnSetBuilding, AScaleReturnRecordsItsWayInTheKindFieldAndTheHiddenField) {
    const struct {
        TSettlementFlags flags;
        const char16_t* six;
        const char16_t* way;
    } cases[] = {{{.Samotne = true}, u"00001", u"2"},
                 {{.Separacja = true}, u"01", u"5"},
                 {{.Wspolne = true}, u"001", u"3"}};
    // The window is shared by all three cases, so from the second one on the alias check also
    // shows that a build with false does not pile its documents on top of the earlier set.
    for (const auto& c : cases) {
        TDocumentList list;
        list.Add(u"PIT37_23", u"PIT37_23", TIntegers{});
        // The alias comes first, then the project to load. The numbers are positions in this same
        // list of the returns the annex belongs to: {0} is PIT37_23, which the MainData check
        // below confirms.
        list.Add(u"PITO_Z1", u"PITO_22", {0});
        ASSERT_TRUE(OtworzFormularze(window, list, false, c.flags, nullptr));
        EXPECT_EQ(window.aliases(), (Aliases{u"PIT37_23", u"PITO_Z1"}));
        EXPECT_EQ(window.field(u"PIT37_23", u"6"), c.six);
        EXPECT_EQ(window.field(u"PIT37_23", u"65535"), c.way);
        EXPECT_EQ(window.field(u"PITO_Z1", u"65535"), c.way);
        TFormulData* annex = window.Documents().DataByAlias(u"PITO_Z1");
        ASSERT_EQ(annex->MainDataCount(), 1);
        EXPECT_EQ(annex->MainData(0)->AliasSymbol(), u"PIT37_23");
        // A fresh build leaves the annex unchanged although it has just written the way into it.
        // Modifying a set behaves differently and marks its documents as changed.
        EXPECT_FALSE(annex->Changed());
    }
    EXPECT_TRUE(ui.entries.empty());
}

// This return gets "N" in field 1006, while the way still goes to the hidden field 65535, here 1
// for Podatnika.
TEST_F(ReturnSetBuilding, ALumpSumReturnIsMarkedAsNotCorrected) {
    TDocumentList list;
    list.Add(u"P28_19A", u"P28_19A", TIntegers{});
    ASSERT_TRUE(OtworzFormularze(window, list, false, {.Podatnika = true}, nullptr));
    EXPECT_EQ(window.field(u"P28_19A", u"1006"), u"N");
    EXPECT_EQ(window.field(u"P28_19A", u"65535"), u"1");
}

TEST_F(ReturnSetBuilding, AnUnchangedChoiceKeepsTheDocumentsAndMarksThemChanged) {
    TDocumentList list;
    list.Add(u"PIT37_23", u"PIT37_23", TIntegers{});
    list.Add(u"PITO_Z1", u"PITO_22", {0});
    ASSERT_TRUE(OtworzFormularze(window, list, false, {.Wspolne = true}, nullptr));
    TFormulData* pit37 = window.Documents().DataByAlias(u"PIT37_23");
    TFormulData* pito = window.Documents().DataByAlias(u"PITO_Z1");

    TDocumentList described;
    // The flags are read back from the open set and passed to the second build, so the test covers
    // the round trip: what the first build recorded must be enough to recover Wspolne.
    const TSettlementFlags flags = DescribeSet(window, described);
    EXPECT_EQ(flags, (TSettlementFlags{.Wspolne = true}));
    ASSERT_EQ(described.Count(), 2);
    TDocumentList again;
    again.Add(u"PIT37_23", u"PIT37_23", TIntegers{});
    again.Add(u"PITO_Z1", u"PITO_22", {0});
    ASSERT_TRUE(OtworzFormularze(window, again, true, flags, nullptr));
    // Pointers are compared, not aliases, because a document thrown away and loaded again would
    // carry the same alias but lose what had been entered in it.
    EXPECT_EQ(window.Documents().DataByAlias(u"PIT37_23"), pit37);
    EXPECT_EQ(window.Documents().DataByAlias(u"PITO_Z1"), pito);
    EXPECT_TRUE(pit37->Changed());
    EXPECT_TRUE(pito->Changed());
    // Attaching the annex again must not double its link: the count stays at 1 instead of growing
    // to 2.
    EXPECT_EQ(pito->MainDataCount(), 1);
}

TEST_F(ReturnSetBuilding, AnAnnexWhoseReturnLeftTheChoiceIsDisconnectedAndRemoved) {
    TDocumentList list;
    list.Add(u"PIT36_23", u"PIT36_23", TIntegers{});
    list.Add(u"PIT39_7A", u"PIT39_7A", TIntegers{});
    // Two annexes share one project under different aliases and hang on different returns: USPW on
    // entry 0, PIT36_23, and USPW_39 on entry 1, PIT39_7A.
    list.Add(u"USPW", u"USP5_3", {0});
    list.Add(u"USPW_39", u"USP5_3", {1});
    ASSERT_TRUE(OtworzFormularze(window, list, false, {.Podatnika = true}, nullptr))
        << (ui.entries.empty() ? std::string() : utf16ToUtf8(ui.entries.back().text));
    ASSERT_EQ(window.aliases(), (Aliases{u"PIT36_23", u"PIT39_7A", u"USPW", u"USPW_39"}));

    TDocumentList fewer;
    fewer.Add(u"PIT36_23", u"PIT36_23", TIntegers{});
    fewer.Add(u"USPW", u"USP5_3", {0});
    ASSERT_TRUE(OtworzFormularze(window, fewer, true, {.Podatnika = true}, nullptr));
    // Dropping PIT39_7A takes USPW_39 along, while USPW stays because its own return is still
    // chosen.
    EXPECT_EQ(window.aliases(), (Aliases{u"PIT36_23", u"USPW"}));
}

// What a changed choice takes from the set, found before anything changes, and which of those
// documents hold something the person gave.
TEST_F(ReturnSetBuilding, TheDocumentsAChoiceDropsAndWhetherTheyHoldData) {
    TDocumentList list;
    list.Add(u"PIT37_23", u"PIT37_23", TIntegers{});
    list.Add(u"PITO_Z1", u"PITO_22", {0});
    list.Add(u"PITO_Z2", u"PITO_22", {0});
    ASSERT_TRUE(OtworzFormularze(window, list, false, {.Wspolne = true}, nullptr));
    // Only asks which documents would go and changes nothing, so every choice below is measured
    // against the same three open documents.
    const auto leaving = [&](const TDocumentList& choice) {
        Aliases out;
        for (TFormulData* d : DocumentsLeavingTheSet(window, choice))
            out.push_back(d->AliasSymbol());
        return out;
    };
    const struct {
        const char* what;
        std::vector<std::pair<const char16_t*, const char16_t*>> returns;
        std::vector<const char16_t*> annexes; // PIT/O copies under the first return
        Aliases leaving;
    } choices[] = {
        {"the same choice", {{u"PIT37_23", u"PIT37_23"}}, {u"PITO_Z1", u"PITO_Z2"}, {}},
        {"one PIT/O less", {{u"PIT37_23", u"PIT37_23"}}, {u"PITO_Z1"}, {u"PITO_Z2"}},
        {"PIT-36 in place of PIT-37: its annexes go with it",
         {{u"PIT36_23", u"PIT36_23"}},
         {u"PITO_Z1"},
         {u"PIT37_23", u"PITO_Z1", u"PITO_Z2"}},
    };
    // In the last choice PITO_Z1 is listed and yet leaves: its entry {0} now means PIT36_23, while
    // the open copy belongs to PIT37_23. A matching alias is not enough to keep an annex; its
    // return must stay too.
    for (const auto& c : choices) {
        SCOPED_TRACE(c.what);
        TDocumentList choice;
        for (const auto& [alias, form] : c.returns)
            choice.Add(alias, form, TIntegers{});
        for (const char16_t* annex : c.annexes)
            choice.Add(annex, u"PITO_22", {0});
        EXPECT_EQ(leaving(choice), c.leaving);
    }

    // The way, the kind of the return and the empty boxes the building wrote are not data.
    for (const std::u16string& alias : window.aliases())
        EXPECT_FALSE(HoldsData(*window.Documents().DataByAlias(alias))) << utf16ToUtf8(alias);
    TFormulData* first = window.Documents().DataByAlias(u"PITO_Z1");
    TFormulData* second = window.Documents().DataByAlias(u"PITO_Z2");
    TFormulData* pit37 = window.Documents().DataByAlias(u"PIT37_23");
    // Each document gets a different kind of data, a typed value, a note and a ticked box, so that
    // each way of holding data is proved by itself.
    first->SetFieldValue(u"152", u"", formdoc::TextVar(u"ANNA"));
    second->SetNote(u"dziecko z orzeczeniem");
    formdoc::TFormulField* box = pit37->GetField_(u"10", u"1");
    ASSERT_NE(box, nullptr);
    box->SetAsBoolean(true);
    EXPECT_TRUE(HoldsData(*first)) << "a value typed";
    EXPECT_TRUE(HoldsData(*second)) << "a note";
    EXPECT_TRUE(HoldsData(*pit37)) << "a box ticked";

    // The modification removes exactly what was found beforehand.
    TDocumentList fewer;
    fewer.Add(u"PIT37_23", u"PIT37_23", TIntegers{});
    fewer.Add(u"PITO_Z1", u"PITO_22", {0});
    ASSERT_EQ(leaving(fewer), (Aliases{u"PITO_Z2"}));
    // The note in PITO_Z2 does not hold back its removal. The build drops it all the same, so a
    // caller who wants to warn the person has to ask DocumentsLeavingTheSet and HoldsData
    // beforehand.
    ASSERT_TRUE(OtworzFormularze(window, fewer, true, {.Wspolne = true}, nullptr));
    EXPECT_EQ(window.aliases(), (Aliases{u"PIT37_23", u"PITO_Z1"}));
}

// The unknown project stands in the middle of the list to show where the build stops: PIT37_23,
// loaded before it, stays open, and PITO_Z1 after it is not loaded.
TEST_F(ReturnSetBuilding, AMissingMainProjectIsToldAndStopsTheBuild) {
    TDocumentList list;
    list.Add(u"PIT37_23", u"PIT37_23", TIntegers{});
    list.Add(u"XYZ", u"NOSUCH_1", TIntegers{});
    list.Add(u"PITO_Z1", u"PITO_22", {0});
    EXPECT_FALSE(OtworzFormularze(window, list, false, {.Podatnika = true}, nullptr));
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].caption, u"UWAGA !");
    // The message names the document by its alias, XYZ, and not by the project NOSUCH_1 that could
    // not be found.
    EXPECT_EQ(ui.entries[0].text, u"Nie znalazłem projektu formularza o symbolu: XYZ!");
    EXPECT_EQ(window.aliases(), (Aliases{u"PIT37_23"}));
    // DocumentsBuilt is not called for a build that stopped, so the window does not take the
    // partial set for a finished one.
    EXPECT_EQ(window.built, 0);
}
