/*
 * Drives the import windows without a user: the tests fill the choice object or the widgets, call
 * the confirm method and read the refusals from the recording UI services. The windows take the
 * choice by reference, so a test can change it between two clicks and the next click checks the
 * new state. Each test creates the application first, then the recorder, then the window, because
 * widgets need a QApplication and the messages need a recorder in place.
 */
#include "desktop/imports/taxpro/ImportDialogs.h"

#include "base/program/UiServices.h"
#include "desktop/imports/office/GravetFormPicker.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "base/formats/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace vimo::imports {
namespace {

namespace fs = std::filesystem;

QApplication& app() {
    // QApplication keeps using argc and argv after its constructor returns, so both must live as
    // long as the application does.
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: input devices made by the events of a test outlive any exit order.
    static auto* a = new QApplication(argc, argv);
    return *a;
}

TEST(PuzzleWindow, ChecksBeforeImportAndTheExclusiveBoxes) {
    app();
    RecordingUiServices ui;
    TGravetChoice choice;
    TImportPuzzleWindow w(choice, false);
    EXPECT_FALSE(w.e_FileName_mal->isEnabled());
    EXPECT_FALSE(w.b_ImpClick());
    EXPECT_EQ(ui.entries.back().caption, u"UWAGA !");
    EXPECT_EQ(ui.entries.back().text, u"Wybierz dane do importowania.");
    // Two equal paths are refused although no box was clicked and the spouse's field is still
    // disabled, so the check goes by the choice and not by the widgets.
    choice.FFileName = {u"/a/1.dta", u"/a/1.dta"};
    EXPECT_FALSE(w.b_ImpClick());
    EXPECT_EQ(ui.entries.back().text, u"Dla podatnika i małżonka wybrano te same dane !.");
    choice.FFileName[1] = u"/a/2.dta";
    EXPECT_TRUE(w.b_ImpClick());

    w.c_CzyOsobne->click();
    EXPECT_TRUE(w.e_FileName_mal->isEnabled());
    EXPECT_EQ(w.Label1->text(), QString::fromUtf8("Mąż z TaxPro/Puzzle"));
    // Ticking one box must untick the other and update both flags in the choice; two flags left
    // set would ask for a joint and a separate return at once.
    w.c_CzyWspolne->click();
    EXPECT_FALSE(w.c_CzyOsobne->isChecked());
    EXPECT_TRUE(choice.c_CzyWspolne);
    EXPECT_FALSE(choice.c_CzyOsobne);
    EXPECT_EQ(w.Label1->text(), QString::fromUtf8("Podatnik z TaxPro/Puzzle"));

    // Without export files nothing can be chosen.
    const size_t said = ui.entries.size();
    EXPECT_FALSE(w.ChooseExportFile(w.e_FileName));
    ASSERT_EQ(ui.entries.size(), said + 1);
    EXPECT_NE(ui.entries.back().text.find(u"Nie znalazłem danych z programu TaxPro/Puzzle !"),
              std::u16string::npos);
}

// December is asked for before November, and a spouse with a December record needs the November
// one too. The test sets no text for the spouse, yet the last click passes, so there the records
// decide.
TEST(PuzzleWindow, IncomeBookNeedsBothMonthsOfAPerson) {
    app();
    RecordingUiServices ui;
    TGravetChoice choice;
    TImportPuzzleWindow w(choice, true);
    EXPECT_FALSE(w.b_ImpClick());
    EXPECT_EQ(ui.entries.back().text, u"Wybierz PIT-5 podatnika za grudzień.");
    choice.RecPIT5 = std::make_unique<TResultWyborFormularzaGV>();
    w.e_FileName->setText(QStringLiteral("grudzień"));
    EXPECT_FALSE(w.b_ImpClick());
    EXPECT_EQ(ui.entries.back().text, u"Wybierz PIT-5 podatnika za listopad.");
    choice.RecPIT5Listopad = std::make_unique<TResultWyborFormularzaGV>();
    w.e_FileNameListopad->setText(QStringLiteral("listopad"));
    choice.RecPIT5_mal = std::make_unique<TResultWyborFormularzaGV>();
    EXPECT_FALSE(w.b_ImpClick());
    EXPECT_EQ(ui.entries.back().text, u"Wybierz PIT-5 małżonka za listopad.");
    choice.RecPIT5Listopad_mal = std::make_unique<TResultWyborFormularzaGV>();
    EXPECT_TRUE(w.b_ImpClick());
}

TEST(GravetWindow, AReturnMustBeChosen) {
    app();
    RecordingUiServices ui;
    TForm_Import2015 dialog;
    TGravetChoice choice;
    TImportGravetWindow w(dialog, choice);
    EXPECT_FALSE(w.b_ImpClick());
    EXPECT_EQ(ui.entries.back().caption, u"UWAGA !");
    EXPECT_EQ(ui.entries.back().text, u"Wybierz zeznanie za 2015 rok.");
}

TEST(GravetFormPicker, ClientsFormsAndTheChoice) {
    app();
    RecordingUiServices ui;
    TempFolder folder;
    const fs::path root = folder.path();
    fs::create_directories(root / "DANE0001.OBS" / "ROK2015");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // picker reads it. The second client has no folder and is still listed, since the clients come
    // from this ini.
    std::ofstream(root / "sPodat.ini")
        << "[nazwy]\nDANE0001.OBS=Kowalski Jan\nDANE0002.OBS=Nowak\n";
    // A section names the form's symbol and a key its id, so the line "12=PIT-37 za 2015" comes
    // back as symbol PIT37_22, id 12 and that caption.
    std::ofstream(root / "DANE0001.OBS" / "ROK2015" / "DANEFORM.FRI")
        << "[PIT37_22]\n12=PIT-37 za 2015\n[PIT28_19]\n3=PIT-28 za 2015\n";
    TForm_PodatFormulList picker(utf8ToUtf16(root.string()) + u"/", 2015,
                                 {u"PIT28_19", u"PIT37_22"});
    ASSERT_EQ(picker.lb_Podatnicy->count(), 2);
    TResultWyborFormularzaGV r;
    EXPECT_FALSE(picker.Confirm(r));
    EXPECT_EQ(ui.entries.back().text, u"Nie wybrano podatnika.");
    picker.e_SzukajPodatnika->setText(QStringLiteral("kowal"));
    ASSERT_EQ(picker.lb_Podatnicy->count(), 1);
    picker.lb_Podatnicy->setCurrentRow(0);
    ASSERT_EQ(picker.lb_Formularze->count(), 2);
    EXPECT_FALSE(picker.Confirm(r));
    EXPECT_EQ(ui.entries.back().text, u"Nie wybrano formularza.");
    // Row 1 is PIT37_22 although the file has it first: the rows match the order of the symbols
    // given to the picker.
    picker.lb_Formularze->setCurrentRow(1);
    ASSERT_TRUE(picker.Confirm(r));
    EXPECT_EQ(r.SymbolFormul, u"PIT37_22");
    EXPECT_EQ(r.IdFormul, u"12");
    EXPECT_EQ(r.FormulCaption, u"PIT-37 za 2015");
    EXPECT_EQ(r.SubFolder, u"DANE0001.OBS");
    EXPECT_TRUE(r.FormulPath.ends_with(u"DANE0001.OBS/ROK2015/"));
}

} // namespace
} // namespace vimo::imports
