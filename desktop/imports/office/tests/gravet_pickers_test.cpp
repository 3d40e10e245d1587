/*
 * Drives the person picker, the frame that links chosen persons and the folders settings page
 * without showing them: the tests set rows, click buttons or call the handlers, then read widgets
 * and results back. Messages and folder prompts end up in a RecordingUiServices object, which must
 * exist before the action it records. The linked lines, the selected persons and the found
 * location are reached through functions returning shared objects, so what one test leaves there
 * is seen by the next. Tests that use them set them up first, and the folder tests that fill the
 * location empty it at the end.
 */
#include "desktop/imports/office/GravetPersonPicker.h"

#include "base/settings/ApliParams.h"
#include "base/settings/Folders.h"
#include "desktop/imports/office/FoldersParams.h"
#include "desktop/imports/office/GravetFolders.h"

#include "base/formats/tests/TempFolder.h"
#include "base/program/UiServices.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace vimo::imports {
namespace {

namespace fs = std::filesystem;

// Qt needs an application object before the first widget is made, so the tests call this first.
// The function statics make one object for the whole run, and argc and argv are static because
// QApplication keeps using them after its constructor returns.
QApplication& app() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: input devices made by the events of a test outlive any exit order.
    static auto* a = new QApplication(argc, argv);
    return *a;
}

// One client folder holding one employee (id 7) and one variant (id 1), so that a single selected
// row is enough for a complete choice.
struct Data {
    TempFolder temp;
    std::u16string dir;
    Data() {
        const fs::path root = temp.path();
        // The folder has to exist before the streams below, since std::ofstream creates files but
        // no folders. Each stream is a temporary, so its file is closed at the end of its
        // statement and complete when a picker reads it.
        fs::create_directories(root / "DANE0001.OBS");
        std::ofstream(root / "sPodat.ini") << "[nazwy]\nDANE0001.OBS=Kowalski Jan\n";
        std::ofstream(root / "DANE0001.OBS" / "sPra.dta") << "[nazwy]\n7=Nowak Ewa\n";
        std::ofstream(root / "DANE0001.OBS" / "prac.dta")
            << "[prac_7]\nNIP_f=777\ndataUr=05-03-1970\n";
        std::ofstream(root / "DANE0001.OBS" / "danest.dta")
            << "[warianty]\n1=Podstawowy\n[wariant-1]\nPESEL=44051401359\nnazwisko=Kowalski\n";
        dir = utf8ToUtf16(root.string()) + u"/";
    }
};

TEST(GravetPersonPicker, TaxpayerAndEmployee) {
    app();
    // The picker gets no pointer to the recorder, so the recorder has to be in place before the
    // first message.
    RecordingUiServices ui;
    Data d;
    TResultWyborPodatLubPrac r;
    TForm_PodatList picker(r, false, false, d.dir);
    // With no client row selected the choice is refused with a message, and the dialog stays open.
    EXPECT_FALSE(picker.ChooseTaxpayer());
    EXPECT_EQ(ui.entries.back().caption, u"Uwaga !");
    EXPECT_EQ(ui.entries.back().text, u"Nie wybrano podatnika.");
    // Selecting the client row is what fills the employee list; nothing else is called between
    // this line and the count.
    picker.lb_Podatnicy->setCurrentRow(0);
    ASSERT_EQ(picker.lb_Pracownicy->count(), 1);
    ASSERT_TRUE(picker.ChooseTaxpayer());
    // The caption's number is the folder name without "DANE" and ".OBS": "DANE0001.OBS" gives
    // "0001", followed by ". " and the name from sPodat.ini.
    EXPECT_EQ(r.Caption, u"0001. Kowalski Jan");
    EXPECT_EQ(r.IdWariant, u"1");
    EXPECT_NE(std::find(r.DataList.begin(), r.DataList.end(), u"PESEL=44051401359"),
              r.DataList.end());
    // Choosing an employee reuses the same result object, so the caption grows by " / " and the
    // employee's name.
    picker.lb_Pracownicy->setCurrentRow(0);
    ASSERT_TRUE(picker.ChooseEmployee());
    EXPECT_EQ(r.Caption, u"0001. Kowalski Jan / Nowak Ewa");
    EXPECT_EQ(r.IdPrac, u"7");
    // Comparing the whole list also proves that the taxpayer's PESEL line is gone. The birth date
    // 05-03-1970 becomes 25632, the count of days from 30-12-1899: 25569 for 01-01-1970 plus 63.
    EXPECT_EQ(r.DataList, (TLines{u"nip=777", u"data_ur=25632"}));

    // Down typed in the client search moves the client list.
    picker.lb_Podatnicy->setCurrentRow(-1);
    // sendEvent delivers the key before it returns, so the row can be checked at once, without a
    // shown window or an event loop. From no row (-1) Down goes to row 0.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(picker.e_SzukajPodatnika, &down);
    EXPECT_EQ(picker.lb_Podatnicy->currentRow(), 0);

    // The restricted picker hides the employee panel and refuses an employee even when its method
    // is called directly. Without variants the taxpayer is still accepted, but no data lines are
    // read.
    TResultWyborPodatLubPrac only;
    TForm_PodatList taxpayers(only, true, true, d.dir);
    EXPECT_TRUE(taxpayers.p_Pracownicy->isHidden());
    taxpayers.lb_Podatnicy->setCurrentRow(0);
    EXPECT_FALSE(taxpayers.ChooseEmployee());
    ASSERT_TRUE(taxpayers.ChooseTaxpayer());
    EXPECT_TRUE(only.DataList.empty());
}

TEST(GravetDataSelect, ChosenPersonsBecomeLinkLines) {
    app();
    // A line left from an earlier set. With both persons cleared, making the frame must empty the
    // list, or the old person's data would go into the new set.
    LinkedDataList() = {u"1_old=1"};
    SelectedTaxpayerData().Clear();
    SelectedSpouseData().Clear();
    TFrame_GVDataSelect frame;
    EXPECT_TRUE(LinkedDataList().empty());
    EXPECT_TRUE(frame.b_Clear1->isHidden());
    SelectedTaxpayerData().Caption = u"Kowalski";
    SelectedTaxpayerData().PodatPath = u"/x/";
    // Two translations follow each other here: "NIP_f" first becomes "nip", and ShowChoice then
    // writes it as "NIP_PESEL" behind the prefix, which gives "1_NIP_PESEL=123".
    SelectedTaxpayerData().DataList = TranslateGravetData({u"NIP_f=123", u"imie=Jan"});
    frame.ShowChoice(u"1_", SelectedTaxpayerData());
    EXPECT_EQ(frame.l_p->text(), QStringLiteral("Kowalski"));
    // The frame itself is never shown, so isVisible would be false for its children in any case;
    // isHidden tells whether the button was hidden explicitly.
    EXPECT_FALSE(frame.b_Clear1->isHidden());
    const TLines& l = LinkedDataList();
    EXPECT_NE(std::find(l.begin(), l.end(), u"1_NIP_PESEL=123"), l.end());
    EXPECT_NE(std::find(l.begin(), l.end(), u"1_imie=Jan"), l.end());
    // Clearing takes out both the "1_" lines and the stored choice, path included, so a frame made
    // later doesn't bring the person back.
    frame.b_Clear1Click();
    EXPECT_TRUE(LinkedDataList().empty());
    EXPECT_TRUE(SelectedTaxpayerData().PodatPath.empty());
}

TEST(FoldersPage, ShowsAndWritesTheFoldersAndSearchesAgain) {
    app();
    TempFolder temp;
    fs::create_directories(temp.path() / "gv");
    // Writing an empty text still creates the file; its presence is what marks the program folder.
    std::ofstream(temp.path() / "gv" / "FORMUL.INI") << "";
    TApliParams params;
    params.SetValues(u"Folders", u"GVDir", u"/stare");
    params.SetValues(u"UserFolders", u"ImportPopDir", u"/rok2015");
    TFrame_FoldersParams page(params, utf8ToUtf16(temp.path().string()));
    EXPECT_EQ(page.e_GVDir->text(), QStringLiteral("/stare"));
    EXPECT_EQ(page.e_PopDocDir->text(), QStringLiteral("/rok2015"));
    // Filling the edits from the settings must not count as a change by the user.
    EXPECT_FALSE(page.Modify);
    EXPECT_FALSE(page.e_UserAppDataDir->isEnabled());
    // Button 1 keeps the settings in files, which is needed before the application data edit can
    // be enabled and which OnUse later stores as ToIniFile.
    page.rg_parApp->button(1)->click();
    page.c_DefUserAppDataDir->setChecked(false);
    // setChecked emits toggled but not clicked, so the state is refreshed by hand here.
    page.UpdateEnabled();
    EXPECT_TRUE(page.e_UserAppDataDir->isEnabled());
    page.e_GVDir->setText(QString::fromStdString((temp.path() / "gv").string()));
    // Starting from an empty location makes sure that GravetFound below can come only from the
    // search made by OnUse.
    GravetLocation() = {};
    EXPECT_TRUE(page.OnUse());
    EXPECT_EQ(params.GetValues(u"Folders", u"GVDir").value_or(u""),
              utf8ToUtf16((temp.path() / "gv").string()));
    EXPECT_TRUE(params.ToIniFile);
    EXPECT_TRUE(GravetLocation().GravetFound);
    // The location outlives this test, and its folder is removed with temp.
    GravetLocation() = {};
}

TEST(FoldersPage, EveryFolderEditHasItsPickerStartingInItsFolder) {
    app();
    TempFolder temp;
    TApliParams params;
    params.SetValues(u"UserFolders", u"DocumentsDir_def", u"/dokumenty");
    GravetLocation() = {};
    // The two accounting folders are set, while the settings give no GVDir or data folder, so
    // those edits stay empty and their pickers have to fall back to these paths.
    GravetLocation().GravetProgramDir = u"/gravet/";
    GravetLocation().GravetDataDir = u"/gravet/dane/";
    TFrame_FoldersParams page(params, utf8ToUtf16(temp.path().string()));
    page.b_advenced->click();
    page.rg_parApp->button(1)->click();
    page.c_DefUserAppDataDir->setChecked(false);
    page.c_DefLocalAppDataDir->setChecked(false);
    page.UpdateEnabled();
    const struct {
        const char* edit;
        const char16_t* caption;
        // An empty edit's picker starts where the accounting program was found; null: in the
        // edit's folder.
        const char16_t* start;
    } cases[] = {
        {"e_DocDir", u"", nullptr},
        {"e_GVDir", u"Wskaż folder z programam Gravet", u"/gravet/"},
        {"e_GVDataDir", u"Wskaż folder z danymi programu Gravet", u"/gravet/dane/"},
        {"e_UserAppDataDir", u"", nullptr},
        {"e_LocalAppDataDir", u"", nullptr},
    };
    // The widgets are found by object name: "e_DocDir" without its first two characters, behind
    // "b_", gives "b_DocDir". Renaming an edit or its button therefore breaks this loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        const QString name = QString::fromLatin1(c.edit);
        auto* edit = page.findChild<QLineEdit*>(name);
        auto* picker = page.findChild<QPushButton*>(QStringLiteral("b_") + name.mid(2));
        ASSERT_NE(edit, nullptr);
        ASSERT_NE(picker, nullptr);
        EXPECT_TRUE(picker->isEnabled());
        // Read before the click, because the answer replaces the edit's text. A recorder made anew
        // for each case keeps the count at one, and an answer containing the edit's own name shows
        // up a button wired to the wrong edit.
        const std::u16string before = edit->text().toStdU16String();
        RecordingUiServices ui;
        ui.textAnswers = {u"/wybrany/" + utf8ToUtf16(c.edit)};
        picker->click();
        ASSERT_EQ(ui.entries.size(), 1u);
        EXPECT_EQ(ui.entries[0].kind, RecordingUiServices::Kind::SelectFolder);
        EXPECT_EQ(ui.entries[0].caption, c.caption);
        EXPECT_EQ(ui.entries[0].text, c.start ? std::u16string(c.start) : before);
        EXPECT_EQ(edit->text(), QStringLiteral("/wybrany/") + name);
    }
    EXPECT_TRUE(page.Modify);
    // A picker cancelled leaves its edit as it was.
    RecordingUiServices cancel;
    // No answer is queued, which stands for cancelling. The prompt still starts in the folder
    // chosen in the loop above.
    page.b_UserAppDataDir->click();
    EXPECT_EQ(page.e_UserAppDataDir->text(), QStringLiteral("/wybrany/e_UserAppDataDir"));
    EXPECT_EQ(cancel.entries.at(0).text, u"/wybrany/e_UserAppDataDir");
    GravetLocation() = {};
}

TEST(FoldersPage, TheSettingsFilesFoldersAreUsableOnlyWhileTheSettingsAreKeptInFiles) {
    app();
    TempFolder temp;
    TApliParams params;
    TFrame_FoldersParams page(params, utf8ToUtf16(temp.path().string()));
    page.b_advenced->click();
    // The labels and check boxes follow keptIn alone, while an edit and its button also need their
    // own "default" box cleared. Row {1, false, true} thus frees the user folder only.
    const struct {
        int keptIn; // 0 registers, 1 files
        bool userDefault, localDefault;
        bool labels, userEdit, localEdit;
    } cases[] = {
        {0, true, true, false, false, false}, {0, false, false, false, false, false},
        {1, true, true, true, false, false},  {1, false, true, true, true, false},
        {1, true, false, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.keptIn << c.userDefault << c.localDefault);
        page.rg_parApp->button(c.keptIn)->click();
        page.c_DefUserAppDataDir->setChecked(c.userDefault);
        page.c_DefLocalAppDataDir->setChecked(c.localDefault);
        page.UpdateEnabled();
        EXPECT_EQ(page.l_UserAppData->isEnabled(), c.labels);
        EXPECT_EQ(page.l_LocalAppData->isEnabled(), c.labels);
        EXPECT_EQ(page.c_DefUserAppDataDir->isEnabled(), c.labels);
        EXPECT_EQ(page.c_DefLocalAppDataDir->isEnabled(), c.labels);
        EXPECT_EQ(page.e_UserAppDataDir->isEnabled(), c.userEdit);
        EXPECT_EQ(page.b_UserAppDataDir->isEnabled(), c.userEdit);
        EXPECT_EQ(page.e_LocalAppDataDir->isEnabled(), c.localEdit);
        EXPECT_EQ(page.b_LocalAppDataDir->isEnabled(), c.localEdit);
    }
    // Clearing a check box alone gives its edit and picker back.
    page.c_DefUserAppDataDir->click();
    // The last case left files chosen and the user box checked, so the click clears it.
    // UpdateEnabled isn't called this time: the click alone must refresh the page.
    EXPECT_TRUE(page.e_UserAppDataDir->isEnabled());
    EXPECT_TRUE(page.b_UserAppDataDir->isEnabled());
}

TEST(FoldersPage, InfoButtonsShowTheApplicationDataFolders) {
    app();
    TempFolder temp;
    TApliParams params;
    TFrame_FoldersParams page(params, utf8ToUtf16(temp.path().string()));
    page.b_advenced->click();
    RecordingUiServices ui;
    page.b_InfoUserAppData->click();
    page.b_InfoLocalAppData->click();
    ASSERT_EQ(ui.entries.size(), 2u);
    // The two captions differ only in their last word, singular for the user's own folder and
    // plural for the common one, so swapped handlers would be caught here.
    EXPECT_EQ(ui.entries[0].caption, u"Aktualny folder danych aplikacji użytkownika:");
    EXPECT_EQ(ui.entries[0].text, utf8ToUtf16(GetAppDataFolder()));
    EXPECT_EQ(ui.entries[1].caption, u"Aktualny folder danych aplikacji użytkowników:");
    EXPECT_EQ(ui.entries[1].text, utf8ToUtf16(GetCommonAppDataFolder()));
    for (const auto& e : ui.entries)
        EXPECT_EQ(e.icon, UiServices::Icon::Information);
}

} // namespace
} // namespace vimo::imports
