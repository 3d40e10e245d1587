// The wizard's decisions on its four pages: exclusions, availability, count limits, the preset
// of an existing set and the confirmation with its messages and flags.

#include "base/program/UiServices.h"
#include "desktop/app/wizard/NewSetChoice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vimo::app {
namespace {

// Runs the wizard's model as a user would and checks its buttons, documents, flags and messages. A
// test activates a tab or presets an existing set, clicks buttons, adjusts counts or the payment
// format, and confirms; the result is then read from DocumentList() and Flags(). The fixture's
// helpers work on the page that is active at that moment, so the tab has to be chosen first.
// Messages land in the recording UI services, where their number and exact text can be checked.
// The last test builds a new model for each case to follow annexes through the release and return
// of their main document.
std::vector<std::u16string> aliases(const TDocumentList& list) {
    std::vector<std::u16string> out;
    for (int32_t i = 0; i < list.Count(); ++i) {
        out.push_back(list.GetAliases(i));
    }
    return out;
}

class NewSetChoiceTest : public testing::Test {
protected:
    // The name must belong to the active page, since the same document has different button names
    // on different tabs. EXPECT reports a missing button by name but cannot stop the test from a
    // function that returns a reference.
    TToggleButton& button(const char* name) {
        TToggleButton* b = choice.Page()->Button(name);
        EXPECT_NE(b, nullptr) << name;
        return *b;
    }
    void click(std::initializer_list<const char*> names) {
        for (const char* n : names) {
            choice.Click(n);
        }
    }
    // Declared before the model, so it exists when the model is constructed and outlives it.
    RecordingUiServices ui;
    TNewSetChoice choice;
};

TEST_F(NewSetChoiceTest, TaxpayerPageGivesTheReturnItsAnnexesAndTheChosenPaymentFormat) {
    choice.ActivateTab(TWizardTab::Podatnik);
    click({"b_PIT37", "b_PITO36", "b_Prz"});
    choice.Page()->CountField("e_IlePITO36")->Value = 2;
    // Index 0 selects the USP1_3 form of the payment order. The alias stays USPW for either form,
    // so the choice shows in the file name alone.
    choice.Page()->Combo("c_prz")->ItemIndex = 0;
    ASSERT_EQ(choice.Confirm(), TNewSetChoice::TConfirm::Done);
    const TDocumentList& d = choice.DocumentList();
    EXPECT_EQ(aliases(d),
              (std::vector<std::u16string>{u"PIT37_23", u"PITO_Z1", u"PITO_Z2", u"USPW"}));
    EXPECT_EQ(d.GetFileNames(1), u"PITO_22");
    EXPECT_EQ(d.GetFileNames(3), u"USP1_3");
    // Positions 1 to 3 are the two PIT/O copies and the payment order, and all of them hang on the
    // PIT-37 at 0.
    for (int32_t i = 1; i < 4; ++i) {
        EXPECT_EQ(d.GetItems(i).MainFormuls, TIntegers{0});
    }
    EXPECT_EQ(choice.Flags(), (TSettlementFlags{.Podatnika = true}));
}

TEST_F(NewSetChoiceTest, ButtonsOfOneGroupReleaseEachOther) {
    choice.ActivateTab(TWizardTab::Podatnik);
    click({"b_PIT36", "b_PIT37"});
    EXPECT_FALSE(button("b_PIT36").Down);
    EXPECT_TRUE(button("b_PIT37").Down);
    click({"b_PIT28DG", "b_PIT16A"});
    EXPECT_FALSE(button("b_PIT28DG").Down);
    EXPECT_TRUE(button("b_PIT16A").Down);
    // The group must work in both directions, so the button released a moment ago is pressed
    // again.
    click({"b_PIT28DG"});
    EXPECT_FALSE(button("b_PIT16A").Down);
}

// This page is built from the taxpayer table, hence the checks that two of its buttons are hidden.
// The further returns stay disabled until a scale return is pressed.
TEST_F(NewSetChoiceTest, SingleParentFurtherReturnsNeedAScaleReturn) {
    choice.ActivateTab(TWizardTab::Samotna);
    const std::vector<const char*> further = {"b_PIT28N", "b_PIT38", "b_PIT39", "b_PITCFC"};
    for (const char* n : further) {
        EXPECT_FALSE(button(n).Enabled) << n;
    }
    EXPECT_FALSE(button("b_PIT36L").Visible);
    EXPECT_FALSE(button("b_PIT28DG").Visible);
    EXPECT_TRUE(button("b_PIT28N").Visible);
    click({"b_PIT36"});
    for (const char* n : further) {
        EXPECT_TRUE(button(n).Enabled) << n;
    }
    // The second click on PIT-36 releases it, and PIT-38 must then go up as well as become
    // unavailable; otherwise it would remain chosen without the return it needs.
    click({"b_PIT38", "b_PIT36"});
    EXPECT_FALSE(button("b_PIT38").Down);
    EXPECT_FALSE(button("b_PIT38").Enabled);
}

TEST_F(NewSetChoiceTest, ForeignIncomeCountsAcceptTheirLimits) {
    choice.ActivateTab(TWizardTab::Podatnik);
    EXPECT_EQ(choice.Page()->CountField("e_ilePITZG39")->MaxValue, 20);
    for (const char* n : {"e_IlePITZG", "e_IlePITZG36L", "e_IlePITZG38"}) {
        EXPECT_EQ(choice.Page()->CountField(n)->MaxValue, 50) << n;
    }
}

// The wife's documents have aliases with _M, and her annexes must point to position 1, her PIT-36,
// and not to the husband's PIT-37 at 0. Her count of 2 gives PITB_M_Z1 and PITB_M_Z2.
TEST_F(NewSetChoiceTest, SpousesSeparatelyGiveTheWifeHerOwnAnnexes) {
    choice.ActivateTab(TWizardTab::MalzonkowieO);
    click({"b_PIT37_op", "b_PIT36_om", "b_PITB36_om"});
    choice.Page()->CountField("e_ILEPITB_om")->Value = 2;
    ASSERT_EQ(choice.Confirm(), TNewSetChoice::TConfirm::Done);
    const TDocumentList& d = choice.DocumentList();
    EXPECT_EQ(aliases(d), (std::vector<std::u16string>{u"PIT37_23", u"PIT36_23_M", u"PITB_M_Z1",
                                                       u"PITB_M_Z2"}));
    EXPECT_EQ(d.GetItems(2).MainFormuls, TIntegers{1});
    EXPECT_EQ(d.GetItems(3).MainFormuls, TIntegers{1});
    EXPECT_EQ(choice.Flags(), (TSettlementFlags{.Malzonkow = true}));
}

TEST_F(NewSetChoiceTest, OneSpouseClaimsTheHousingDeduction) {
    choice.ActivateTab(TWizardTab::MalzonkowieO);
    // The husband's PIT/D is pressed last and pushes out the wife's. Her PIT-2K depends on that
    // PIT/D, so it has to fall in the same click.
    click({"b_PIT37_op", "b_PIT37_om", "b_PITD_om", "b_PIT2K_om", "b_PITD_op"});
    EXPECT_FALSE(button("b_PITD_om").Down);
    EXPECT_FALSE(button("b_PIT2K_om").Down);
    EXPECT_FALSE(button("b_PIT2K_om").Enabled);
}

TEST_F(NewSetChoiceTest, SpousesJointlyHangTheSpouseAnnexesOnHerFurtherReturn) {
    choice.ActivateTab(TWizardTab::MalzonkowieR);
    click({"b_PIT36_w", "b_PIT38_m", "b_PITZG38_m"});
    choice.Page()->CountField("e_IlePITZG38_m")->Value = 3;
    ASSERT_EQ(choice.Confirm(), TNewSetChoice::TConfirm::Done);
    const TDocumentList& d = choice.DocumentList();
    EXPECT_EQ(aliases(d), (std::vector<std::u16string>{u"PIT36_23", u"PIT38_11A_M", u"PITZG38_M_Z1",
                                                       u"PITZG38_M_Z2", u"PITZG38_M_Z3"}));
    // The wife's PIT-38 is a main document of its own beside the joint return, so it has no mains,
    // and her three PIT/ZG copies hang on it at position 1.
    EXPECT_TRUE(d.GetItems(1).MainFormuls.empty());
    for (int32_t i = 2; i < 5; ++i) {
        EXPECT_EQ(d.GetItems(i).MainFormuls, TIntegers{1});
    }
}

TEST_F(NewSetChoiceTest, WithoutAJointReturnTheFurtherReturnsAreDisabledAndReleased) {
    choice.ActivateTab(TWizardTab::MalzonkowieR);
    // The first click presses the joint return, which makes the further returns available; the
    // last one releases it with two of them still down.
    click({"b_PIT37_w", "b_PIT38_p", "b_PIT28N_m", "b_PIT37_w"});
    for (const char* n : {"b_PIT28N_p", "b_PIT28N_m", "b_PIT38_p", "b_PIT38_m", "b_PIT39_p",
                          "b_PIT39_m", "b_PITCFC_p", "b_PITCFC_m"}) {
        EXPECT_FALSE(button(n).Enabled) << n;
        EXPECT_FALSE(button(n).Down) << n;
    }
    // Unavailability passes on to the annexes of a further return.
    EXPECT_FALSE(button("b_PITZG38_p").Enabled);
}

TEST_F(NewSetChoiceTest, ConfirmationNeedsAKindAndADocument) {
    // Without a set or flags the wizard opens on the home tab, where no kind of settlement is
    // chosen yet. Confirming there and confirming on an empty page are separate outcomes with
    // separate messages.
    choice.Preset(nullptr, false, {});
    EXPECT_EQ(choice.ActiveTab(), TWizardTab::Home);
    EXPECT_EQ(choice.Confirm(), TNewSetChoice::TConfirm::NoKind);
    choice.ActivateTab(TWizardTab::Podatnik);
    EXPECT_EQ(choice.Confirm(), TNewSetChoice::TConfirm::NothingChosen);
    // The count has to stop the test on failure because the entries are indexed next. The two
    // captions differ by a space and are compared exactly.
    ASSERT_EQ(ui.entries.size(), 2u);
    EXPECT_EQ(ui.entries[0].caption, u"UWAGA !");
    EXPECT_EQ(ui.entries[0].text, u"Wybierz sposób rozliczenia !");
    EXPECT_EQ(ui.entries[1].caption, u"UWAGA!");
    EXPECT_EQ(ui.entries[1].text, u"Nie wybrano zeznania!");
    for (const auto& e : ui.entries)
        EXPECT_EQ(e.icon, UiServices::Icon::Error);
    EXPECT_EQ(choice.DocumentList().Count(), 0);
}

// The flag leads to the jointly tab, and each alias is traced back to its button. PITO_Z1 and
// PITO_Z2 belong to one button, so they come back as a count of 2. Confirming without a change
// must give the same aliases again.
TEST_F(NewSetChoiceTest, AnExistingJointSetIsPutBackIntoTheButtons) {
    TDocumentList set;
    set.Add(u"PIT37_23", u"PIT37_23", TIntegers{});
    set.Add(u"PITO_Z1", u"PITO_22", {0});
    set.Add(u"PITO_Z2", u"PITO_22", {0});
    choice.Preset(&set, true, {.Wspolne = true});
    ASSERT_EQ(choice.ActiveTab(), TWizardTab::MalzonkowieR);
    EXPECT_TRUE(button("b_PIT37_w").Down);
    EXPECT_TRUE(button("b_PITO_w").Down);
    EXPECT_EQ(choice.Page()->CountField("e_IlePITO_w")->Value, 2);
    ASSERT_EQ(choice.Confirm(), TNewSetChoice::TConfirm::Done);
    EXPECT_EQ(aliases(choice.DocumentList()),
              (std::vector<std::u16string>{u"PIT37_23", u"PITO_Z1", u"PITO_Z2"}));
}

TEST_F(NewSetChoiceTest, AJointSetMadeSeparateGivesTheSpouseTheReturnHerDataNeed) {
    TDocumentList set;
    set.Add(u"PIT36_23", u"PIT36_23", TIntegers{});
    set.Add(u"PITB_Z1", u"PITB_14A", {0});
    set.Add(u"PITO_Z1", u"PITO_22", {0});
    // What the conversion to separate returns gives: the spouse's own PIT-37 and PIT/O.
    TDocumentList split;
    split.Assign(&set);
    split.Add(u"PIT37_23_M", u"PIT37_23", TIntegers{});
    split.Add(u"PITO_M_Z1", u"PITO_22", TIntegers{});
    // The split documents are meant for the separately tab alone. They are set before Preset()
    // opens the jointly tab, which must still show the set itself.
    choice.SetSeparatelyPreset(&split);
    choice.Preset(&set, true, {.Wspolne = true});
    EXPECT_FALSE(button("b_PIT37_w").Down) << "the jointly page keeps the set's own documents";
    EXPECT_TRUE(button("b_PIT36_w").Down);
    choice.ActivateTab(TWizardTab::MalzonkowieO);
    // The aliases lead to buttons by spouse: PITO_Z1 presses b_PITO36_op and PITO_M_Z1 presses
    // b_PITO36_om.
    for (const char* b : {"b_PIT36_op", "b_PITB36_op", "b_PITO36_op", "b_PIT37_om", "b_PITO36_om"})
        EXPECT_TRUE(button(b).Down) << b;
    EXPECT_FALSE(button("b_PIT36_om").Down);
    ASSERT_EQ(choice.Confirm(), TNewSetChoice::TConfirm::Done);
    // The result does not keep the order of the preset: there PITB_Z1 came before PITO_Z1 and the
    // wife's documents came last, while here both returns lead, followed by the two PIT/O and then
    // PIT/B.
    EXPECT_EQ(aliases(choice.DocumentList()),
              (std::vector<std::u16string>{u"PIT36_23", u"PIT37_23_M", u"PITO_Z1", u"PITO_M_Z1",
                                           u"PITB_Z1"}));
    // Back on the jointly tab the set's own documents are given again.
    choice.ActivateTab(TWizardTab::MalzonkowieR);
    EXPECT_TRUE(button("b_PIT36_w").Down);
    // The name belongs to the separately page, so a null result shows that the page itself was
    // changed.
    EXPECT_EQ(choice.Page()->Button("b_PIT37_om"), nullptr);
}

// The jointly tab has to start from the converted documents and not from the set, whose PIT-37
// would press the wrong joint return.
TEST_F(NewSetChoiceTest, ASeparateSetMadeJointStartsFromTheJointReturnOfTheConversion) {
    TDocumentList set;
    set.Add(u"PIT37_23", u"PIT37_23", TIntegers{});
    set.Add(u"PIT36_23_M", u"PIT36_23", TIntegers{});
    set.Add(u"PITO_M_Z1", u"PITO_22", {1});
    // What the conversion to a joint return gives: a PIT-36 (the spouse's kind) with the
    // spouse's PIT/O as the joint one.
    TDocumentList joint;
    joint.Add(u"PIT36_23", u"PIT36_23", TIntegers{});
    joint.Add(u"PIT36_23_M", u"PIT36_23", TIntegers{});
    joint.Add(u"PITO_M_Z1", u"PITO_22", {1});
    joint.Add(u"PITO_Z1", u"PITO_22", TIntegers{});
    choice.SetJointlyPreset(&joint);
    choice.Preset(&set, true, {.Malzonkow = true});
    EXPECT_TRUE(button("b_PIT37_op").Down) << "the separately page keeps the set's own documents";
    choice.ActivateTab(TWizardTab::MalzonkowieR);
    EXPECT_TRUE(button("b_PIT36_w").Down);
    EXPECT_FALSE(button("b_PIT37_w").Down);
    EXPECT_TRUE(button("b_PITO_w").Down);
    ASSERT_EQ(choice.Confirm(), TNewSetChoice::TConfirm::Done);
    // The conversion still lists the wife's own PIT36_23_M and PITO_M_Z1, but neither appears in
    // the joint result.
    EXPECT_EQ(aliases(choice.DocumentList()),
              (std::vector<std::u16string>{u"PIT36_23", u"PITO_Z1"}));
}

TEST_F(NewSetChoiceTest, ARestoredHiddenCountKeepsBothCopies) {
    TDocumentList set;
    set.Add(u"PIT36_23", u"PIT36_23", TIntegers{});
    set.Add(u"PITM_Z1", u"PITM_7A", {0});
    set.Add(u"PITM_Z2", u"PITM_7A", {0});
    set.Add(u"USPW", u"USP1_3", {0});
    choice.Preset(&set, true, {.Podatnika = true});
    // The hidden field must take the value 2 from the two PIT/M copies, or confirming would drop
    // PITM_Z2.
    EXPECT_EQ(choice.Page()->CountField("e_IlePITM")->Value, 2);
    // The combo is restored from the file name, as USPW is the alias for either form; USP1_3
    // corresponds to index 0.
    EXPECT_EQ(choice.Page()->Combo("c_prz")->ItemIndex, 0);
    ASSERT_EQ(choice.Confirm(), TNewSetChoice::TConfirm::Done);
    EXPECT_EQ(aliases(choice.DocumentList()),
              (std::vector<std::u16string>{u"PIT36_23", u"PITM_Z1", u"PITM_Z2", u"USPW"}));
    EXPECT_EQ(choice.DocumentList().GetFileNames(3), u"USP1_3");
}

TEST_F(NewSetChoiceTest, SeparationIsRefusedAndLeadsToTheTaxpayerTab) {
    choice.Preset(nullptr, false, {.Separacja = true});
    EXPECT_EQ(choice.ActiveTab(), TWizardTab::Podatnik);
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].caption, kSeparationCaption);
    EXPECT_EQ(ui.entries[0].text, kSeparationText);
    // Going to the separately tab afterwards must neither bring the separation back nor show the
    // message a second time, so the number of entries stays 1.
    choice.ActivateTab(TWizardTab::MalzonkowieO);
    EXPECT_FALSE(choice.Page()->cb_Separacja);
    EXPECT_EQ(ui.entries.size(), 1u);
}

TEST_F(NewSetChoiceTest, ConfirmingOnTheJointlyTabWithADeceasedSpouseGivesTwoFlags) {
    choice.ActivateTab(TWizardTab::MalzonkowieR);
    // The box is set after its tab is activated, because leaving the tab clears it. Confirming
    // then adds the second flag to the ordinary joint one and does not replace it.
    choice.SetDeceasedSpouse(true);
    click({"b_PIT37_w"});
    ASSERT_EQ(choice.Confirm(), TNewSetChoice::TConfirm::Done);
    EXPECT_EQ(choice.Flags(), (TSettlementFlags{.Wspolne = true, .WspolneWdow = true}));
}

// Returning to the tab must not bring back an earlier tick, which would otherwise change the flags
// unnoticed.
TEST_F(NewSetChoiceTest, TheDeceasedSpouseBoxIsClearAfterLeavingTheTab) {
    choice.ActivateTab(TWizardTab::MalzonkowieR);
    choice.SetDeceasedSpouse(true);
    choice.ActivateTab(TWizardTab::Podatnik);
    choice.ActivateTab(TWizardTab::MalzonkowieR);
    EXPECT_FALSE(choice.Page()->cb_6a);
}

// A return released and pressed again gets back the annexes that went with it, with their
// counts; what the person released himself stays released.
TEST(NewSetChoiceReleases, AReturnPressedAgainGetsBackTheAnnexesReleasedWithIt) {
    TDocumentList sample;
    sample.Add(u"PIT37_23", u"PIT37_23", TIntegers{});
    sample.Add(u"PITO_Z1", u"PITO_22", TIntegers{});
    // A case runs in a fixed order: preset, tab, clicks, counts, then afterCounts. Setting the
    // counts before the last group of clicks shows that they survive the release of their button.
    struct Case {
        const char* what;
        TWizardTab tab;
        // The documents of the set the wizard is opened for (modification), or none.
        const TDocumentList* preset;
        std::vector<std::string> clicks;
        std::vector<std::pair<std::string, double>> counts;
        // Naming the same return twice releases it and presses it again. Naming another return of
        // its group first releases it indirectly, as with PIT-36 and then PIT-37.
        std::vector<std::string> afterCounts;
        std::vector<std::u16string> expected;
    };
    // In the second case PIT-37 takes PIT/O, PIT/D, PIT-2K and ORDZU down with it, and pressing it
    // again returns them all, PIT/O still with 2 copies. In the last case the second click on
    // b_PITO36 is the person's own release, so PIT/D alone comes back with the return.
    const std::vector<Case> cases = {
        {"the sample turned joint, PIT 37 un-pressed and pressed again",
         TWizardTab::MalzonkowieR,
         &sample,
         {},
         {},
         {"b_PIT37_w", "b_PIT37_w"},
         {u"PIT37_23", u"PITO_Z1"}},
        {"annexes of annexes and a count under PIT-37",
         TWizardTab::Podatnik,
         nullptr,
         {"b_PIT37", "b_PITO36", "b_PITD", "b_PIT2K", "b_ORDZU_PIT37"},
         {{"e_IlePITO36", 2}},
         {"b_PIT37", "b_PIT37"},
         {u"PIT37_23", u"PITD", u"PIT2K", u"PITO_Z1", u"PITO_Z2", u"ORDZUPIT37"}},
        {"PIT-36 pressed in PIT-37's place and PIT-37 again",
         TWizardTab::Podatnik,
         nullptr,
         {"b_PIT37", "b_PITO36", "b_ORDZU_PIT37"},
         {},
         {"b_PIT36", "b_PIT37"},
         {u"PIT37_23", u"PITO_Z1", u"ORDZUPIT37"}},
        {"the spouse's further return and its annex on the jointly page",
         TWizardTab::MalzonkowieR,
         nullptr,
         {"b_PIT37_w", "b_PIT38_m", "b_PITZG38_m"},
         {},
         {"b_PIT37_w", "b_PIT37_w"},
         {u"PIT37_23", u"PIT38_11A_M", u"PITZG38_M_Z1"}},
        {"an annex the person released stays released",
         TWizardTab::Podatnik,
         nullptr,
         {"b_PIT37", "b_PITO36", "b_PITD", "b_PITO36"},
         {},
         {"b_PIT37", "b_PIT37"},
         {u"PIT37_23", u"PITD"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingUiServices ui;
        TNewSetChoice choice;
        // The preset carries the taxpayer flag, so the case's own tab is activated afterwards.
        // That moves the sample to the jointly page, where PIT37_23 belongs to b_PIT37_w.
        if (c.preset != nullptr) {
            choice.Preset(c.preset, true, {.Podatnika = true});
        }
        choice.ActivateTab(c.tab);
        for (const std::string& name : c.clicks) {
            choice.Click(name);
        }
        for (const auto& [field, value] : c.counts) {
            choice.Page()->CountField(field)->Value = value;
        }
        for (const std::string& name : c.afterCounts) {
            choice.Click(name);
        }
        ASSERT_EQ(choice.Confirm(), TNewSetChoice::TConfirm::Done);
        EXPECT_EQ(aliases(choice.DocumentList()), c.expected);
    }
}

} // namespace
} // namespace vimo::app
