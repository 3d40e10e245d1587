/*
 * Checks the import command without any real window, dialog or file. A fake dialog supplies
 * prepared documents, link lines and amounts, or a selection callback supplies one text; the
 * command then acts on a fake window that records each call, and the tests compare those records
 * and the report. The helpers that decide on housing amounts, rewrite link lines and turn the
 * report into plain text are also tested directly.
 */
#include "desktop/app/imports/ImportCommand.h"
#include "desktop/app/imports/WindowImports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace vimo::app {
namespace {

using namespace calc::modules;

// A window that records what the import did to it.
struct FakeWindow final : IImportTarget {
    // True makes StopEditAndSaveQuery answer false, as when the user will not leave an edit; the
    // import must then stop before it touches the window.
    bool cancelEdit = false;
    std::vector<TImportLines> documents; // the data texts loaded
    int32_t way = 0;
    std::vector<std::u16string> calculators;
    std::map<std::pair<std::u16string, uint16_t>, int64_t> amounts;
    TImportLines linkData;
    TImportLines merged;
    std::vector<std::u16string> undo;
    // The recording window owns the one it opened, because the command goes on working through the
    // raw pointer that OpenInNewWindow returns.
    std::unique_ptr<FakeWindow> opened;
    int recalcs = 0;
    int menuUpdates = 0;
    // Holds only the last value set, so false after a run means the load flags were switched off
    // again or never switched on.
    bool flags = false;

    bool StopEditAndSaveQuery() override { return !cancelEdit; }
    bool HasDocuments() override { return !documents.empty(); }
    int32_t SettlementWay() override { return way; }
    void SetLoadFlags(bool on) override { flags = on; }
    void RecalculateAll() override { ++recalcs; }
    bool LoadDataText(const TImportLines& text) override {
        documents.push_back(text);
        return true;
    }
    IImportTarget* OpenInNewWindow(const TImportLines& text) override {
        opened = std::make_unique<FakeWindow>();
        opened->documents.push_back(text);
        // A new window gets its own list of calculators, so a test can give it other attachments
        // than the first window has.
        opened->calculators = newWindowCalculators;
        opened->way = way;
        return opened.get();
    }
    void SetCaptions(bool, bool) override {}
    std::vector<std::u16string> TabCaptions() override {
        // One fixed caption stands for whatever was loaded; it is the source of "PIT-37" in the
        // expected report.
        return documents.empty() ? std::vector<std::u16string>{}
                                 : std::vector<std::u16string>{u"PIT-37"};
    }
    void LoadLinkData(const TImportLines& lines) override { linkData = lines; }
    bool HasCalculator(std::u16string_view alias) override {
        return std::find(calculators.begin(), calculators.end(), alias) != calculators.end();
    }
    void SetAmount(std::u16string_view alias, uint16_t field, int64_t amount) override {
        amounts[{std::u16string(alias), field}] = amount;
    }
    void MergeDataText(const TImportLines& text) override { merged = text; }
    // The undo caption is built from this text: "Import " and "Z Vimo2015" give "Import Z
    // Vimo2015".
    std::u16string ImportMenuCaption() override { return u"Z Vimo2015"; }
    void RecordUndoStep(std::u16string_view caption) override { undo.emplace_back(caption); }
    void UpdateMenus() override { ++menuUpdates; }
    void UpdateAllWindowCaptions() override {}

    std::vector<std::u16string> newWindowCalculators;
};

// A dialog that "reads" what the test prepared.
struct FakeDialog : TForm_Import2015 {
    // False stands for both a cancelled dialog and a refused file; the command sees the same
    // answer for the two.
    bool answer = true;
    bool ImportujZVimo2015() override { return answer; }
};

// The defaults describe a successful reading of one empty document, so a test sets only what it is
// about.
struct Prepared {
    bool answer = true;
    int32_t spos = 0;
    TImportLines docs{u"[BEGINDATA]", u"[ENDDATA]"};
    TImportLines links;
    TRKwoty amounts;
    bool daneZony = false, zamien = false, zDanychMal = false;
};

// The prepared data is copied into the factory, and each run builds a new dialog from that copy.
// Changes made to a Prepared after this call have no effect, so tests fill it first.
TImportCommand command(const Prepared& p, TSelectionRunner selection = {}) {
    return TImportCommand(
        [p](TImportDialogClass) {
            auto d = std::make_unique<FakeDialog>();
            d->answer = p.answer;
            d->SposRozlicz = static_cast<TTypRozliczenia>(p.spos);
            // An empty list leaves Docs as the dialog creates it; tests clear the list to get a
            // reading that made no document.
            if (!p.docs.empty())
                d->Docs = p.docs;
            d->LinkSymbolData = p.links;
            d->RKwoty = p.amounts;
            d->c_DaneZony.Checked = p.daneZony;
            d->c_ZamienDane.Checked = p.zamien;
            d->c_ZDanychMal.Checked = p.zDanychMal;
            return std::unique_ptr<TForm_Import2015>(std::move(d));
        },
        std::move(selection));
}

TEST(ImportCommand, EmptyWindowTakesTheDocumentsAFullOneOpensAnother) {
    FakeWindow empty;
    auto c = command(Prepared{});
    c.RunImport(empty, TImportDialogClass::Import2015, false);
    EXPECT_EQ(empty.documents.size(), 1u);
    EXPECT_FALSE(empty.opened);
    EXPECT_EQ(empty.undo, std::vector<std::u16string>{u"Import Z Vimo2015"});
    EXPECT_EQ(c.Report(), TImportLines{u"Utworzono: PIT-37"});

    // The same command runs again over a second window, so nothing kept from the first run may
    // steer this one.
    FakeWindow full;
    full.documents.push_back({u"old"});
    c.RunImport(full, TImportDialogClass::Import2015, false);
    // Still only the old text: the imported documents went to the opened window and were not added
    // here.
    EXPECT_EQ(full.documents.size(), 1u);
    ASSERT_TRUE(full.opened);
    EXPECT_EQ(full.opened->documents.size(), 1u);
    // The undo step and the final calculation belong to the window that got the documents.
    EXPECT_TRUE(full.undo.empty());
    EXPECT_EQ(full.opened->undo.size(), 1u);
    EXPECT_FALSE(full.flags);
    EXPECT_FALSE(full.opened->flags);
}

// A reading that made no document (nothing of the file matched a form) reports none made: the
// documents the window already holds were not made by it.
TEST(ImportCommand, NoDocumentMadeIsReportedAsNoneMade) {
    Prepared p;
    // No document text is prepared, so the old document is the only one the window could name; the
    // empty report shows that it is not claimed as a result.
    p.docs.clear();
    FakeWindow full;
    full.documents.push_back({u"old"});
    auto c = command(p);
    c.RunImport(full, TImportDialogClass::Import2015, false);
    EXPECT_EQ(full.documents.size(), 1u);
    EXPECT_FALSE(full.opened);
    EXPECT_EQ(c.Report(), TImportLines{});
}

// A dialog given up or refusing its file leaves the set as it was: not recalculated (which
// marked an opened set changed), no undo step, the load flags never set.
TEST(ImportCommand, ACancelledOrRefusedDialogAndAnEditCancelLeaveTheSetAlone) {
    FakeWindow w;
    Prepared p;
    p.answer = false;
    auto c = command(p);
    c.RunImport(w, TImportDialogClass::Import2015GV, false);
    EXPECT_TRUE(w.documents.empty());
    EXPECT_TRUE(w.undo.empty());
    EXPECT_EQ(w.recalcs, 0);
    // Even the menus stay untouched, so the command has to return before its closing steps and not
    // merely skip the loading.
    EXPECT_EQ(w.menuUpdates, 0);
    EXPECT_FALSE(w.flags);

    FakeWindow busy;
    busy.cancelEdit = true;
    auto c2 = command(Prepared{});
    c2.RunImport(busy, TImportDialogClass::Import2015, false);
    EXPECT_TRUE(busy.documents.empty());
    EXPECT_EQ(busy.recalcs, 0);
}

TEST(ImportCommand, JointReturnIntoASingleParentSetCarriesJointSumsAndDropsTheSpouse) {
    FakeWindow w;
    w.way = 2;
    w.documents.push_back({u"old"});
    // The window has the taxpayer's PIT/D but no "PITD_M", so both spouses' amounts have one place
    // to go.
    w.calculators = {u"PITD"};
    Prepared p;
    p.docs.clear();
    p.spos = 3;
    p.links = {u"1_NIP_PESEL=111", u"2_NIP_PESEL=222", u"1_nazwisko=Nowak"};
    // The taxpayer's 10,000 and the spouse's 20,000 make the 30,000 expected in field 19. The
    // relief of 5,000 exists only on the spouse's side and goes to field 28 by itself.
    p.amounts.P37_WydatkiMieszkanioweDoOdliczeniaWLatachNastepnych = 10'000;
    p.amounts.P37_WydatkiMieszkanioweDoOdliczeniaWLatachNastepnych_M = 20'000;
    p.amounts.P36_UlgiMieszkanioweDoOdliczeniaWLatachNastepnych_M = 5'000;
    p.amounts.Suma = 35'000;
    auto c = command(p);
    c.RunImport(w, TImportDialogClass::Import2015, false);
    // The line starting with "2_" is gone, and the remaining "1_" lines keep their order.
    EXPECT_EQ(w.linkData, (TImportLines{u"1_NIP_PESEL=111", u"1_nazwisko=Nowak"}));
    EXPECT_EQ((w.amounts[{u"PITD", 19}]), 30'000);
    EXPECT_EQ((w.amounts[{u"PITD", 28}]), 5'000);
    const TImportLines& r = c.Report();
    EXPECT_NE(std::find(r.begin(), r.end(), u"Przeniesiono dane identyfikacyjne:"), r.end());
    // The imported value stands as a report line of its own, without its key.
    EXPECT_NE(std::find(r.begin(), r.end(), u"111"), r.end());
    EXPECT_NE(std::find(r.begin(), r.end(),
                        u"Przeniesiono kwoty ze wspólnego rozliczenia małżonków do PIT/D do poz. "
                        u"19 i 28."),
              r.end());
}

TEST(ImportCommand, HousingTotalThresholdAndTheMissingPITD) {
    TRKwoty k;
    // The limit is inclusive: a total of 10 counts as something to carry over and 9 does not.
    k.Suma = 10;
    EXPECT_TRUE(HasHousingAmounts(k));
    k.Suma = 9;
    EXPECT_FALSE(HasHousingAmounts(k));

    FakeWindow w;
    // The open document keeps this from being an empty window, yet it has no calculators, so the
    // amounts have no PIT/D to go to.
    w.documents.push_back({u"old"});
    Prepared p;
    p.docs.clear();
    p.spos = 1;
    p.amounts.Suma = 10;
    auto c = command(p);
    std::vector<std::u16string> shown;
    c.OnMessage = [&](std::u16string_view caption, std::u16string_view text) {
        shown.push_back(std::u16string(caption) + u"|" + std::u16string(text));
    };
    c.RunImport(w, TImportDialogClass::Import2015, false);
    const std::u16string text = u"Są kwoty do przeniesienia. Jeśli odliczasz wydatki mieszkaniowe "
                                u"dołącz załącznik PIT/D i ponów import.";
    EXPECT_EQ(shown, std::vector<std::u16string>{u"UWAGA !|" + text});
    // The warning is both shown as a message and kept as the last line of the report.
    EXPECT_EQ(c.Report().back(), text);

    // Only the spouse's PIT/D: nothing is written and nothing said.
    w.calculators = {u"PITD_M"};
    // The callback appends to this list, so the message of the first run has to be removed before
    // the second is judged.
    shown.clear();
    c.RunImport(w, TImportDialogClass::Import2015, false);
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(w.amounts.empty());
}

TEST(ImportCommand, CarryOverTableByWays) {
    TRKwoty k;
    // The amounts are spread over different forms on purpose: 1 and 10 are expenses, 2 and 20
    // reliefs, with the larger ones on the spouse's side. A result thus shows whose amounts went
    // in: 11 and 22 mean both, 1 and 2 the taxpayer alone, 10 and 20 the spouse alone.
    k.P28_WydatkiMieszkanioweDoOdliczeniaWLatachNastepnych = 1;
    k.P36_UlgiMieszkanioweDoOdliczeniaWLatachNastepnych = 2;
    k.P28_WydatkiMieszkanioweDoOdliczeniaWLatachNastepnych_M = 10;
    k.P37_UlgiMieszkanioweDoOdliczeniaWLatachNastepnych_M = 20;
    struct Case {
        int spos, target;
        bool zDanychMal;
        int64_t e, r;
        const char16_t* line;
    } cases[] = {
        {3, 1, false, 11, 22, u"ze wspólnego rozliczenia małżonków"},
        {4, 1, true, 10, 20, u"z rozliczenia małżonka "},
        {4, 2, false, 1, 2, u"z rozliczenia podatnika "},
        {4, 3, false, 11, 22, u"z rozliczenia podatnika i małżonka"},
        {1, 3, false, 1, 2, u"rozliczenia podatnika do"},
    };
    // With source 4 and target 1 the flag for the spouse's data picks 10 and 20, while target 3
    // takes both sides and gives 11 and 22. With source 1 only 1 and 2 are carried, even into
    // target 3.
    for (const Case& c : cases) {
        const auto carry = HousingCarry(k, c.spos, c.target, c.zDanychMal);
        ASSERT_TRUE(carry) << c.spos;
        EXPECT_EQ(carry->Expenses, c.e) << c.spos << c.target;
        EXPECT_EQ(carry->Reliefs, c.r) << c.spos << c.target;
        EXPECT_NE(carry->ReportLine.find(c.line), std::u16string::npos);
        EXPECT_TRUE(carry->ReportLine.ends_with(u"do PIT/D do poz. 19 i 28."));
    }
    // A pair of ways outside the table yields no value, so callers must test the result before
    // using it.
    EXPECT_FALSE(HousingCarry(k, 4, 6, false));
}

TEST(ImportCommand, LinkLinesFollowTheCheckBoxes) {
    const TImportLines both{u"1_a=1", u"2_b=2"};
    // The first flag moves the taxpayer's data to the spouse: the prefix turns from "1_" to "2_"
    // and the rest of the line stays.
    EXPECT_EQ(RewriteLinkLines({u"1_a=1"}, 1, 3, true, false, false), TImportLines{u"2_a=1"});
    // The second flag swaps the two prefixes. The lines keep their places, so the result starts
    // with "2_".
    EXPECT_EQ(RewriteLinkLines(both, 3, 4, false, true, false), (TImportLines{u"2_a=1", u"1_b=2"}));
    // The third flag takes the spouse's lines alone and turns them into the taxpayer's.
    EXPECT_EQ(RewriteLinkLines(both, 4, 1, false, false, true), TImportLines{u"1_b=2"});
    // With no flag set, a joint source going into target 1 loses the spouse's lines.
    EXPECT_EQ(RewriteLinkLines(both, 3, 1, false, false, false), TImportLines{u"1_a=1"});
    // A source way of 0 leaves the lines as they came.
    EXPECT_EQ(RewriteLinkLines(both, 0, 3, false, false, false), both);
}

TEST(ImportCommand, ImporterPathCutsTheTextAndRecordsAStepForWhatItBrought) {
    FakeWindow w;
    TSelectionOutcome outcome{true, true, u"[BEGINDATA]\r\n[ENDDATA]\r\n[EXTDATA]1_a=1\r\n"};
    // The outcome is captured by reference, so the changes made to it further down reach the later
    // runs of the same command.
    auto c = command(Prepared{}, [&](IImportTarget&, bool) { return outcome; });
    c.RunImport(w, TImportDialogClass::Import2015, true);
    ASSERT_EQ(w.documents.size(), 1u);
    // The text is split at its line ends and cut before "[EXTDATA]"; no empty line is left from
    // the final line break.
    EXPECT_EQ(w.documents[0], (TImportLines{u"[BEGINDATA]", u"[ENDDATA]"}));
    EXPECT_EQ(w.undo.size(), 1u);

    // Into the open set: link data and the documents' fields go to the window's calculators.
    outcome.CreateNew = false;
    c.RunImport(w, TImportDialogClass::Import2015, true);
    EXPECT_EQ(w.linkData, TImportLines{u"1_a=1"});
    // The document lines are merged into the open set, so the count of loaded texts checked next
    // stays at one.
    EXPECT_EQ(w.merged, (TImportLines{u"[BEGINDATA]", u"[ENDDATA]"}));
    EXPECT_EQ(w.documents.size(), 1u);

    // One step for each run that brought data: the load into the empty window and then the merge.
    EXPECT_EQ(w.undo.size(), 2u);

    // A selection given up, or refusing its file, brings nothing: no calculation, no step.
    outcome.Made = false;
    // The earlier runs have already calculated, so the cancelled one is measured against this
    // count and not against zero.
    const int before = w.recalcs;
    c.RunImport(w, TImportDialogClass::Import2015, true);
    EXPECT_EQ(w.undo.size(), 2u);
    EXPECT_EQ(w.recalcs, before);
    EXPECT_FALSE(w.flags);
}

TEST(ImportCommand, ReportEscapesImportedDataAndReadsAsPlainText) {
    FakeWindow w;
    Prepared p;
    // The value holds both a tag and an ampersand, so it would change the report's markup if it
    // were written unescaped.
    p.links = {u"1_nazwisko=<b>Nowak & syn</b>"};
    auto c = command(p);
    c.RunImport(w, TImportDialogClass::Import2015, false);
    EXPECT_NE(
        std::find(c.Report().begin(), c.Report().end(), u"&lt;b&gt;Nowak &amp; syn&lt;/b&gt;"),
        c.Report().end());
    // Real tags disappear and the break at the end adds no blank line, while the escaped "<b>" of
    // the second line comes back as visible text.
    EXPECT_EQ(ReportText({u"<b>W zeznaniu <u>podatnika</u> X.</b><br>", u"&lt;b&gt; &amp;"}),
              u"W zeznaniu podatnika X.\n<b> &");
}

} // namespace
} // namespace vimo::app
