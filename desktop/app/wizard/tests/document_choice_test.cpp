// The document-choice model: which documents a choice of buttons produces, attached to which
// main documents, and how buttons become available.

#include "base/program/UiServices.h"
#include "desktop/app/wizard/NewSetChoice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vimo::app {
namespace {

// Checks the document-choice model by comparing the documents it produces with expected rows.
// Chosen opens a tab, clicks buttons in the given order and sets copy counts; confirm() then turns
// the model's list into Doc values that can be compared and printed. In a Doc, mains holds
// zero-based positions in the same list, so {0} means the document is attached to the first one
// and an empty list means it is attached to none. The remaining tests work on smaller pieces: a
// link control with hand-made buttons, alias lookup, copying of the list and payment symbols.
struct Doc {
    std::u16string alias;
    std::u16string fileName;
    TIntegers mains;
    friend bool operator==(const Doc&, const Doc&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Doc& d) {
        // Each UTF-16 unit is cut down to one char, so the printed form is readable for the plain
        // ASCII aliases and file names used here.
        os << std::string(d.alias.begin(), d.alias.end()) << "/"
           << std::string(d.fileName.begin(), d.fileName.end()) << "[";
        for (int32_t m : d.mains) {
            os << m << " ";
        }
        return os << "]";
    }
};

std::vector<Doc> docs(const TDocumentList& list) {
    std::vector<Doc> out;
    for (int32_t i = 0; i < list.Count(); ++i) {
        const auto& item = list.GetItems(i);
        out.push_back({item.Alias, item.FileName, item.MainFormuls});
    }
    return out;
}

// A wizard on one tab with the given buttons clicked in order and counts set.
struct Chosen {
    Chosen(TWizardTab tab, std::vector<std::string> clicks,
           std::vector<std::pair<std::string, double>> counts = {}) {
        choice.ActivateTab(tab);
        for (const auto& name : clicks) {
            choice.Click(name);
        }
        // Counts go in after the last click, so no later click can act on them before confirm(). A
        // case must name a field that its tab's page has, because the returned pointer is used at
        // once.
        for (const auto& [field, value] : counts) {
            choice.Page()->CountField(field)->Value = value;
        }
    }
    std::vector<Doc> confirm() {
        // EXPECT is needed here because a gtest ASSERT cannot be used in a function that returns a
        // value. After a refused confirmation the list is still returned, so the comparison shows
        // what it held.
        EXPECT_EQ(choice.Confirm(), TNewSetChoice::TConfirm::Done);
        return docs(choice.DocumentList());
    }
    RecordingUiServices ui;
    TNewSetChoice choice;
};

TEST(DocumentChoice, AnnexCopiesHangOnTheirMainReturn) {
    struct Case {
        const char* what;
        TWizardTab tab;
        std::vector<std::string> clicks;
        std::vector<std::pair<std::string, double>> counts;
        std::vector<Doc> expected;
    };
    // The expected mains tell which return an annex belongs to. With two PIT/CFC copies at
    // positions 0 and 1, the payment orders carry {0} and {1}. PIT2K carries {0}, the PIT-37, and
    // not 1, the position of the PIT/D that makes it available.
    const std::vector<Case> cases = {
        {"PIT/O copies under PIT-36",
         TWizardTab::Podatnik,
         {"b_PIT36", "b_PITO36"},
         {{"e_IlePITO36", 3}},
         {{u"PIT36_23", u"PIT36_23", {}},
          {u"PITO_Z1", u"PITO_22", {0}},
          {u"PITO_Z2", u"PITO_22", {0}},
          {u"PITO_Z3", u"PITO_22", {0}}}},
        {"PIT-2K hangs on the return of its PIT/D",
         TWizardTab::Podatnik,
         {"b_PIT37", "b_PITD", "b_PIT2K"},
         {},
         {{u"PIT37_23", u"PIT37_23", {}},
          {u"PITD", u"PITD_26", {0}},
          {u"PIT2K", u"PIT2K_8B", {0}}}},
        {"one payment order per PIT/CFC copy",
         TWizardTab::Podatnik,
         {"b_PITCFC", "b_Prz"},
         {{"e_IlePITCFC", 2}},
         {{u"PCFC_2_Z1", u"PCFC_2", {}},
          {u"PCFC_2_Z2", u"PCFC_2", {}},
          {u"USPW_CFC_M1", u"USP5_3", {0}},
          {u"USPW_CFC_M2", u"USP5_3", {1}}}},
        {"a shared payment button gives one order per return",
         TWizardTab::Podatnik,
         {"b_PIT36", "b_PIT38", "b_Prz"},
         {},
         {{u"PIT36_23", u"PIT36_23", {}},
          {u"PIT38_11A", u"PIT38_11A", {}},
          {u"USPW", u"USP5_3", {0}},
          {u"USPW_38", u"USP5_3", {1}}}},
        {"a count showing 0 makes one copy",
         TWizardTab::Podatnik,
         {"b_PIT37", "b_PITO36"},
         {{"e_IlePITO36", 0}},
         {{u"PIT37_23", u"PIT37_23", {}}, {u"PITO_Z1", u"PITO_22", {0}}}},
        {"PIT/Z under PIT/B for PIT-36L",
         TWizardTab::Podatnik,
         {"b_PIT36", "b_PIT36L", "b_PITB", "b_PITZ"},
         {},
         {{u"PIT36_23", u"PIT36_23", {}},
          {u"P36L_12", u"P36L_12", {}},
          {u"PITB_Z1", u"PITB_14A", {1}},
          {u"PITZ", u"PITZ_6A", {1}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Chosen chosen(c.tab, c.clicks, c.counts);
        EXPECT_EQ(chosen.confirm(), c.expected);
    }
}

TEST(DocumentChoice, AnAnnexWithoutItsMainReturnIsReleasedDisabledAndProducesNothing) {
    TToggleButton pit36{"b_PIT36"}, pito{"b_PITO36"};
    TCountField count{"e_IlePITO36", 1, 1, 20};
    TLinkControl links;
    links.Add(true, &pit36, u"PIT36_23", u"PIT36_23", {}, nullptr, nullptr, {}, {});
    links.Add(false, &pito, u"PITO_22", u"PITO_Z%n", {&pit36}, &count, nullptr, {}, {});
    // The annex is pressed by hand while its main button is up, a state that EnabledButtons() has
    // to undo by both releasing and disabling it. PIT-36 names no main button and so stays
    // enabled.
    pito.Down = true;
    links.EnabledButtons();
    EXPECT_FALSE(pito.Down);
    EXPECT_FALSE(pito.Enabled);
    EXPECT_TRUE(pit36.Enabled);
    TDocumentList documents;
    links.CollectDocuments(documents);
    EXPECT_EQ(documents.Count(), 0);
}

TEST(DocumentChoice, PIT36AndPIT36LReleaseTheScaleOnlyAnnexes) {
    // PIT-36L joins PIT-36 instead of replacing it, as the PIT/Z case above shows with both
    // returns in its result. The two annexes are therefore released although PIT-36 is still
    // pressed.
    Chosen chosen(TWizardTab::Podatnik, {"b_PIT36", "b_PITB36", "b_PITDS36", "b_PIT36L"});
    for (const char* name : {"b_PITB36", "b_PITDS36"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(chosen.choice.Page()->Button(name)->Down);
        EXPECT_FALSE(chosen.choice.Page()->Button(name)->Enabled);
    }
}

TEST(DocumentChoice, ItemByAliasMatchesPatternsWithinTheCountRange) {
    TNewSetChoice choice;
    choice.ActivateTab(TWizardTab::Podatnik);
    const TLinkControl& links = choice.LinkControl;
    // The number in an alias must fit the count range: PITB_Z15 matches its entry and PITB_Z16
    // does not. The lookup ignores case, and the entry found keeps its pattern as the alias.
    EXPECT_EQ(links.ItemByAlias(u"PITB_Z16"), nullptr);
    ASSERT_NE(links.ItemByAlias(u"PITB_Z15"), nullptr);
    EXPECT_EQ(links.ItemByAlias(u"PITB_Z15")->Symbol, u"PITB_14A");
    ASSERT_NE(links.ItemByAlias(u"pit36_23"), nullptr);
    EXPECT_EQ(links.ItemByAlias(u"pit36_23")->Button->Name, "b_PIT36");
    ASSERT_NE(links.ItemByAlias(u"USPW_CFC_M3"), nullptr);
    EXPECT_EQ(links.ItemByAlias(u"USPW_CFC_M3")->Alias, u"USPW_CFC_M%N");

    TDocumentList list;
    list.Add(u"PIT36_23", u"PIT36_23", TIntegers{});
    // Unlike the link lookup, the list compares aliases with case. The second argument is where
    // the search starts, so starting at 1 misses the entry at 0.
    EXPECT_EQ(list.IndexOfAlias(u"pit36_23"), -1);
    EXPECT_EQ(list.IndexOfAlias(u"PIT36_23"), 0);
    EXPECT_EQ(list.IndexOfAlias(u"PIT36_23", 1), -1);
}

TEST(DocumentChoice, DocumentListCopiesWithoutDocumentsAndRefusesNoItem) {
    TDocumentList list;
    EXPECT_EQ(list.Add(nullptr), -1);
    EXPECT_EQ(list.Count(), 0);
    list.Add(u"PIT37_23", u"PIT37_23", TIntegers{});
    list.Add(u"PITO_Z1", u"PITO_22", {0});
    // The list's own address serves merely as a non-null marker for a document; the test does not
    // read through it. Assign() must leave it out of the copy while keeping aliases and main
    // positions.
    list.SetMainDatas(0, reinterpret_cast<formdoc::TFormulData*>(&list));
    TDocumentList copy;
    copy.Assign(&list);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.GetMainDatas(0), nullptr);
    EXPECT_EQ(copy.MainDataById(-1), nullptr);
    EXPECT_EQ(copy.GetIdMains(1, 0), 0);
    EXPECT_EQ(copy.GetIdMains(1, 1), -1);
    EXPECT_EQ(copy.AliasMainCount(1), 1);
}

TEST(DocumentChoice, PaymentOrderVariantsResolveTheSymbol) {
    TToggleButton prz{"b_Prz"};
    TVariantCombo combo{"c_prz", 0, 2};
    TLinkControl links;
    links.Add(false, &prz, u"USP%s_%s", u"USPW", {}, nullptr, &combo, {}, {});
    const TRLinkControl& e = links.GetItems(0);
    EXPECT_EQ(e.ResolvedSymbol(), u"USP1_3");
    EXPECT_EQ(e.ResolvedSymbolAt(1), u"USP5_3");
    combo.ItemIndex = 1;
    EXPECT_EQ(e.ResolvedSymbol(), u"USP5_3");
    // With no variant selected even an explicit index is not used, and the pattern comes back with
    // its placeholders unfilled.
    combo.ItemIndex = -1;
    EXPECT_EQ(e.ResolvedSymbolAt(0), u"USP%s_%s");
}

} // namespace
} // namespace vimo::app
