// The import dialogs as the window and the help contexts see them, with a small runner in
// place of the imports.

#include "desktop/calc/modules/ImportDialogs.h"

#include <gtest/gtest.h>

namespace vimo::calc::modules {
namespace {

// The dialogs are driven without a window: a test sets their check boxes and fields directly, and
// a runner set for the module plays the user and the source file. An import asks the runner for
// the folder, has it show the dialog and, once that is confirmed with a path, has it read the
// source into the dialog. What was read is then fitted to the persons of the open set by
// LinkDataForOpenSet, according to the ticked boxes.
TEST(ImportDialogs, EachClassHasItsHelpContext) {
    const struct {
        TImportDialogClass cls;
        int32_t context;
    } cases[] = {
        {TImportDialogClass::Import2015, 1013},
        {TImportDialogClass::Import2015GV, 1046},
        {TImportDialogClass::ImportPUZZLE, 1047},
        // Derived from the TaxPro/Puzzle import, it shares its topic.
        {TImportDialogClass::ImportPIT5zGV, 1047},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImportDialogHelpContext(*CreateImportDialog(c.cls)), c.context) << int(c.cls);
    // The help context can't tell this class from the one it derives from, as both give 1047, so
    // the type is checked too. The created dialog lives only to the end of this statement; a
    // pointer kept from it would dangle.
    EXPECT_NE(dynamic_cast<TForm_ImportPIT5zGV*>(
                  CreateImportDialog(TImportDialogClass::ImportPIT5zGV).get()),
              nullptr);
}

TEST(ImportDialogs, ThePersonCheckBoxesFollowTheOpenSet) {
    const struct {
        TTypRozliczenia kind;
        bool newSet, daneZony, zamienDane, zDanychMal;
    } cases[] = {
        {trNieznany, false, true, true, true},   {trPodatnika, false, false, false, true},
        {trSamotne, false, false, false, true},  {trWspolne, false, true, true, false},
        {trMalzonkow, false, true, true, false}, {trWspolneWdow, false, true, true, false},
        {trPodatnika, true, true, true, true},   {trWspolne, true, true, true, true},
    };
    // Every box is ticked before the kind is set, so a lost tick can be seen. For trPodatnika in
    // an open set c_DaneZony and c_ZamienDane go off; with c_NewFormul ticked all three stay on.
    for (const auto& c : cases) {
        TForm_Import2015 d;
        d.c_NewFormul.Checked = c.newSet;
        for (TImportCheckBox* b : {&d.c_DaneZony, &d.c_ZamienDane, &d.c_ZDanychMal})
            b->Checked = true;
        d.SetTypRozliczenia(c.kind);
        EXPECT_EQ(d.TypRozliczenia(), c.kind);
        EXPECT_EQ(d.c_DaneZony.Enabled, c.daneZony) << int(c.kind) << c.newSet;
        EXPECT_EQ(d.c_ZamienDane.Enabled, c.zamienDane) << int(c.kind) << c.newSet;
        EXPECT_EQ(d.c_ZDanychMal.Enabled, c.zDanychMal) << int(c.kind) << c.newSet;
        // A box that is switched off loses its tick; one left on keeps it.
        EXPECT_EQ(d.c_DaneZony.Checked, c.daneZony);
        EXPECT_EQ(d.c_ZDanychMal.Checked, c.zDanychMal);
    }
}

// Stands in for the user and the source file. It counts its calls and notes the state in which a
// dialog reaches ReadSource.
class FixtureRunner : public IImportDialogRunner {
public:
    std::u16string PreviousYearFolder() override { return u"/dane/2015/"; }
    bool ShowModal(TForm_Import2015& d) override {
        ++shown;
        d.DanePath = chosen;
        return confirm;
    }
    bool ReadSource(TForm_Import2015& d) override {
        ++read;
        // Noted before anything is added below, so a test sees what the dialog held when reading
        // began.
        seenKind = d.SposRozlicz;
        seenSum = d.RKwoty.Suma;
        d.LinkSymbolData.push_back(u"1_nazwisko=Kowalski");
        d.RKwoty.P37_UlgiMieszkanioweDoOdliczeniaWLatachNastepnych = 120 * 10000;
        // Added and not assigned, so a sum left from before would show in the total.
        d.RKwoty.Suma += 120 * 10000;
        return true;
    }
    std::u16string chosen = u"/dane/2015/kowalski.Vimo2015NG";
    bool confirm = true;
    int shown = 0, read = 0;
    TTypRozliczenia seenKind = trNieznany;
    // Starts at -1 so that a sum of 0 seen by ReadSource differs from no reading at all.
    int64_t seenSum = -1;
};

class ImportRun : public ::testing::Test {
protected:
    void SetUp() override { SetImportDialogRunner(&runner); }
    // TearDown also runs after a failed assertion, so the pointer is withdrawn before the runner
    // is destroyed with the fixture.
    void TearDown() override { SetImportDialogRunner(nullptr); }
    FixtureRunner runner;
};

TEST_F(ImportRun, AConfirmedDialogReadsItsSourceFromAFreshStart) {
    auto d = CreateImportDialog(TImportDialogClass::Import2015);
    // Leftovers of an earlier import. Both must be reset before reading: the runner sees
    // trPodatnika and 0, and the total ends at 1200000, not 1200005.
    d->SposRozlicz = trWspolne;
    d->RKwoty.Suma = 5;
    EXPECT_TRUE(d->ImportujZVimo2015());
    EXPECT_EQ(d->VimoPath, u"/dane/2015/");
    EXPECT_EQ(runner.shown, 1);
    EXPECT_EQ(runner.read, 1);
    EXPECT_EQ(runner.seenKind, trPodatnika);
    EXPECT_EQ(runner.seenSum, 0);
    EXPECT_EQ(d->RKwoty.Suma, 120 * 10000);
    EXPECT_EQ(d->LinkSymbolData.size(), 1u);
}

TEST_F(ImportRun, ACancelledDialogOrNoFileReadsNothing) {
    runner.confirm = false;
    auto d = CreateImportDialog(TImportDialogClass::ImportPUZZLE);
    EXPECT_FALSE(d->ImportujZVimo2015());
    runner.confirm = true;
    // The second attempt is confirmed but has no path. Both attempts show the dialog, and neither
    // reaches ReadSource.
    runner.chosen.clear();
    EXPECT_FALSE(d->ImportujZVimo2015());
    EXPECT_EQ(runner.shown, 2);
    EXPECT_EQ(runner.read, 0);
    EXPECT_FALSE(d->Docs.has_value());
}

// No runner is set here, so the import stops at once: a path is already given, yet even VimoPath
// stays empty.
TEST(ImportDialogs, WithoutTheImportsADialogImportsNothing) {
    auto d = CreateImportDialog(TImportDialogClass::Import2015GV);
    d->DanePath = u"/dane/plik";
    EXPECT_FALSE(d->ImportujZVimo2015());
    EXPECT_FALSE(d->CzytajDane2015());
    EXPECT_TRUE(d->VimoPath.empty());
    EXPECT_TRUE(d->LinkSymbolData.empty());
}

TEST(ImportDialogs, TheCheckBoxesMoveThePersonsOfTheLinkData) {
    const std::vector<std::u16string> both{u"1_nazwisko=Kowalski", u"2_nazwisko=Kowalska",
                                           u"1_UPR01_PESEL=12345678901"};
    const struct {
        bool daneZony, zamienDane, zDanychMal, joint;
        std::vector<std::u16string> out;
    } cases[] = {
        {false, false, false, true, both},
        {false, false, false, false, {u"1_nazwisko=Kowalski", u"1_UPR01_PESEL=12345678901"}},
        {true, false, false, true, {u"2_nazwisko=Kowalski", u"2_UPR01_PESEL=12345678901"}},
        {false,
         true,
         false,
         true,
         {u"2_nazwisko=Kowalski", u"1_nazwisko=Kowalska", u"2_UPR01_PESEL=12345678901"}},
        {false, false, true, false, {u"1_nazwisko=Kowalska"}},
    };
    // Only the leading person number changes; the rest of a symbol and the order of the lines
    // stay. c_DaneZony turns 1 into 2 and drops the old 2, c_ZamienDane swaps them, and
    // c_ZDanychMal turns 2 into 1 and drops the old 1. With no tick, a set that isn't joint loses
    // the lines of person 2.
    for (const auto& c : cases) {
        TForm_Import2015 d;
        d.LinkSymbolData = both;
        d.c_DaneZony.Checked = c.daneZony;
        d.c_ZamienDane.Checked = c.zamienDane;
        d.c_ZDanychMal.Checked = c.zDanychMal;
        EXPECT_EQ(LinkDataForOpenSet(d, c.joint), c.out)
            << c.daneZony << c.zamienDane << c.zDanychMal << c.joint;
    }
}

TEST(ImportDialogs, NoSettlementFoundCountsAsTheTaxpayersOwn) {
    TForm_Import2015 d;
    EXPECT_EQ(ImportedSettlement(d), trPodatnika);
    // A settlement that was found is passed on unchanged; the fallback applies only to a dialog
    // that holds none.
    d.SposRozlicz = trWspolneWdow;
    EXPECT_EQ(ImportedSettlement(d), trWspolneWdow);
}

} // namespace
} // namespace vimo::calc::modules
