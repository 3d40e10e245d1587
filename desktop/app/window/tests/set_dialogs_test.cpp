// The dialogs of saving and choosing sets offscreen: the save-name dialog with its checks and
// folder change, and the progress window of a catalogue rebuild with "Przerwij".

#include "base/formats/W7QFile.h"
#include "base/formats/tests/TempFolder.h"
#include "base/ini/IniFile.h"
#include "base/program/UiServices.h"
#include "base/settings/ApliParams.h"
#include "desktop/app/catalogue/ReturnCatalogue.h"
#include "desktop/app/catalogue/SavedReturnChoice.h"
#include "desktop/app/window/RebuildProgress.h"
#include "desktop/app/window/SaveSetDialog.h"
#include "desktop/app/window/SavedReturnDialog.h"
#include "desktop/docwindow/frame/tests/FrameTestSupport.h"
#include "desktop/formdoc/model/FormulFolders.h"
#include "desktop/widgets/QtUiServices.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace vimo;
using namespace vimo::app;
namespace fs = std::filesystem;

namespace {

// Each test gets a folder of its own and a recorder that answers the program's prompts from queued
// replies and logs what was asked. Since a modal dialog blocks its caller, a test queues its work
// with onModal first, then calls the function that opens the dialog, and checks the answer and the
// recorded entries once that call returns. The chosen folders live in settings that outlast a
// test, so they are cleared afterwards.
class SetDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        docwindow::test::testApp();
        // The closing slash is part of the value: file names are appended to it directly, and the
        // expected paths are compared with it included.
        folder = utf8ToUtf16(dir.string()) + u"/";
    }
    void TearDown() override {
        // The parameters outlive the fixture, so both the stored key and the cached folders go;
        // otherwise the next test could start from this test's temporary folder.
        GetApliParams().DeleteKey(u"UserFolders", u"DocumentsDir_def");
        formdoc::ResetFolderCaches();
    }
    // A PIT-38 of one person, as the catalogue reads it.
    void writeSet(const std::string& name, const std::u16string& id) {
        // The name may carry a subfolder, as in "inny/Nowak.VIMO2016NG"; the tests create that
        // folder before they call this.
        TW7QFile w(folder + utf8ToUtf16(name), true);
        w.Clear();
        w.AddBlock(std::vector<std::u16string>{u"[BEGINDATA]", u"[Files]",
                                               u"ProjectSymbol=PIT38_11A", u"[FormulData]",
                                               u"1=" + id, u"7=\"NOWAK\"", u"8=\"ANNA\"",
                                               u"[ENDDATA]"},
                   true, u"", false);
        w.Save();
    }

    RecordingUiServices ui;
    TempFolder tmp;
    // Declared after tmp because members are initialised in order of declaration and this one
    // reads tmp.
    const fs::path dir = tmp.path();
    std::u16string folder;
};

// Runs work on the modal dialog that exec() is about to show (events may be processed before
// it shows, such as by a rebuild's progress window: then it waits for the dialog).
template <typename Dialog, typename Work> void onModal(Work work, int attempts = 200) {
    // The zero timer fires only once an event loop runs, which is normally the dialog's own, so
    // this must be called before the blocking call. The work is copied into the timer, but locals
    // it captures by reference must still be alive when it runs.
    QTimer::singleShot(0, [work, attempts] {
        auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog && attempts > 0) {
            // A different modal widget, or none, counts as not there yet. With the default of 200
            // the check runs at most 201 times before the assertion below reports a missing
            // dialog.
            onModal<Dialog>(work, attempts - 1);
            return;
        }
        // Inside the lambda a failed assertion leaves only the lambda, so the work is skipped
        // while the test itself goes on.
        ASSERT_NE(dialog, nullptr);
        work(*dialog);
    });
}

} // namespace

TEST_F(SetDialogsTest, TheSaveDialogRefusesAnEmptyNameAndOffersTheRenameChoiceOnlyWhenAsked) {
    // Starts as the opposite of what is expected, so the later check also fails if the dialog's
    // work never ran.
    bool renameShown = true;
    onModal<TForm_ZapisFormularza>([&](TForm_ZapisFormularza& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Zapisz formularze"));
        EXPECT_EQ(d.e_Nazwa->text(), QStringLiteral("PIT-37; Jan Kowalski"));
        renameShown = d.c_RenameFile->isVisible();
        // Blanks alone count as an empty name: the dialog stays open and the refusal lands in the
        // recorder, which is why exactly one entry is expected after the second, accepted click.
        d.e_Nazwa->setText(QStringLiteral("   "));
        d.b_OK2->click();
        EXPECT_TRUE(d.isVisible());
        d.e_Nazwa->setText(QStringLiteral("Kowalscy"));
        d.b_OK2->click();
    });
    const std::optional<TSaveSetAnswer> answer =
        ShowSaveSetDialog(nullptr, u"PIT-37; Jan Kowalski", false);
    EXPECT_FALSE(renameShown);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->NewName, u"Kowalscy");
    EXPECT_FALSE(answer->RenameFile);
    EXPECT_TRUE(answer->Folder.empty());
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].caption, u"UWAGA !");
    EXPECT_EQ(ui.entries[0].text, u"Nie wpisano nazwy dla formularzy");

    onModal<TForm_ZapisFormularza>([&](TForm_ZapisFormularza& d) {
        renameShown = d.c_RenameFile->isVisible();
        // When renaming is offered, saving to a new file is the preselected choice, so the test
        // has to switch to renaming itself.
        EXPECT_TRUE(d.c_NewFile->isChecked());
        d.c_RenameFile->setChecked(true);
        d.b_OK2->click();
    });
    const std::optional<TSaveSetAnswer> renamed = ShowSaveSetDialog(nullptr, u"Stary", true);
    EXPECT_TRUE(renameShown);
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->NewName, u"Stary");
    EXPECT_TRUE(renamed->RenameFile);

    // Leaving through this button gives an empty optional, which a caller can tell apart from an
    // accepted name.
    onModal<TForm_ZapisFormularza>([](TForm_ZapisFormularza& d) { d.BitBtn4->click(); });
    EXPECT_FALSE(ShowSaveSetDialog(nullptr, u"Stary", false));
}

TEST_F(SetDialogsTest, AFolderChosenInTheSaveDialogBecomesTheUsersDocumentsFolder) {
    // The queued text stands for the person's choice in the folder prompt that the button opens.
    ui.textAnswers = {folder};
    onModal<TForm_ZapisFormularza>([&](TForm_ZapisFormularza& d) {
        d.b_Zmien->click();
        EXPECT_EQ(d.l_Dir->text().toStdU16String(), folder);
        d.b_OK2->click();
    });
    const std::optional<TSaveSetAnswer> answer = ShowSaveSetDialog(nullptr, u"Nowak", false);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Folder, folder);
    EXPECT_EQ(formdoc::GetDocumentsDir(false), folder);
    ASSERT_FALSE(ui.entries.empty());
    EXPECT_EQ(ui.entries[0].kind, RecordingUiServices::Kind::SelectFolder);
    EXPECT_EQ(ui.entries[0].caption, u"Wybór foldera z plikami danych formularzy");
}

// The documents folder of the settings need not exist before the first save: "Zmień folder"
// then opens the folder chooser at its nearest existing parent, not in the working folder.
TEST_F(SetDialogsTest, TheFolderChooserOfTheSaveDialogOpensNearTheDocumentsFolder) {
    widgets::QtUiServices qtUi;
    // The recorder would answer the prompt without a window, so real Qt services take its place to
    // bring up a QFileDialog. The previous services are kept and put back once the dialog has
    // closed.
    UiServices* const recording = setUiServices(&qtUi);
    // Neither "Vimo" nor "2016" is created, so the nearest existing parent is the test's folder
    // itself.
    const std::u16string missing = folder + u"Vimo/2016/";
    TApliParams& params = GetApliParams();
    params.SetSectionType(u"UserFolders", TRegSectionType::st_CurrentUser);
    params.SetValues(u"UserFolders", u"DocumentsDir_def", missing);
    formdoc::ResetFolderCaches();
    const QString working = QDir::currentPath();
    // Were the two folders the same, the last check could not tell the nearest parent from the
    // working folder.
    ASSERT_NE(working.toStdU16String() + u"/", folder);

    QString opened;
    QString shownBefore;
    onModal<TForm_ZapisFormularza>([&](TForm_ZapisFormularza& d) {
        shownBefore = d.l_Dir->text();
        // Queued before the click, because the click returns only after the chooser is closed; the
        // outer dialog is cancelled after that.
        onModal<QFileDialog>([&](QFileDialog& chooser) {
            opened = chooser.directory().absolutePath();
            chooser.reject();
        });
        d.b_Zmien->click();
        d.BitBtn4->click();
    });
    EXPECT_FALSE(ShowSaveSetDialog(nullptr, u"Nowak", false));
    setUiServices(recording);
    EXPECT_EQ(shownBefore.toStdU16String(), missing);
    EXPECT_EQ(opened.toStdU16String() + u"/", folder);
}

TEST_F(SetDialogsTest, TheRebuildShowsItsWindowEveryTenthFileAndPrzerwijStopsIt) {
    for (int i = 0; i < 25; ++i) {
        char name[32];
        // The innermost modal widget is the one looked at, so with a chooser open over the save
        // dialog the type requested decides whose work runs.
        std::snprintf(name, sizeof name, "zestaw%02d.VIMO2016NG", i);
        // No dialog of the requested type yet means another turn of the event loop, not a failure.
        writeSet(name, u"9000000" + utf8ToUtf16(std::to_string(1000 + i)));
    }
    QWidget owner;
    // The counter is shared by all rebuilds in the process, so it is reset before its values are
    // used to time the stop.
    IndexedFileCounter() = 0;
    TRebuildProgress progress = RebuildProgressOf(&owner);
    std::vector<std::u16string> shown;
    // A copy of the original step is needed: the replacement below calls it, and going through
    // progress.Step would make it call itself.
    const TRebuildStep step = progress.Step;
    progress.Step = [&](const std::u16string& file) {
        TForm_TrwaSynchronizacja* window = RebuildProgressWindow();
        EXPECT_NE(window, nullptr);
        const bool stop = step(file);
        if (window && window->isVisible())
            shown.push_back(window->Label1->text().toStdU16String());
        // The click comes after this call's result was taken, so the twelfth file is still filed.
        // The thirteenth call then returns the stop, leaving the counter at 13 with twelve
        // persons.
        if (window && IndexedFileCounter() == 12)
            window->BitBtn1->click();
        return stop;
    };
    TSavedReturnChoice choice(folder, 2016, progress);
    EXPECT_EQ(RebuildProgressWindow(), nullptr);
    // Shown from the first file on, with the file of the 1st and the 11th step.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown.front(), folder + u"zestaw00.VIMO2016NG");
    EXPECT_NE(std::find(shown.begin(), shown.end(), folder + u"zestaw10.VIMO2016NG"), shown.end());
    // Stopped before the 13th file: twelve persons filed, the catalogue not marked rebuilt.
    EXPECT_EQ(IndexedFileCounter(), 13);
    EXPECT_EQ(choice.Persons().size(), 12u);
    EXPECT_LE(choice.SaveVersion(), 0);
}

TEST_F(SetDialogsTest, TheChoiceDialogChangesItsFolderAndMovesInTheListsFromTheFilters) {
    fs::create_directories(dir / "pusty");
    fs::create_directories(dir / "inny");
    writeSet("inny/Nowak.VIMO2016NG", u"90010112345");
    writeSet("inny/Nowak2.VIMO2016NG", u"90010112346");
    TForm_WyborFormularza dialog(nullptr, folder + u"pusty", 2016);
    EXPECT_EQ(dialog.ListBox->count(), 0);
    ui.textAnswers = {folder + u"inny"};
    // The handler is called directly on a dialog that was never run modally, so no onModal is
    // needed here.
    dialog.b_ZmienClick();
    // The answer had no closing slash; the dialog adds it before showing and storing the folder.
    EXPECT_EQ(dialog.l_Dir->text().toStdU16String(), folder + u"inny/");
    ASSERT_EQ(dialog.ListBox->count(), 2);
    EXPECT_EQ(formdoc::GetDocumentsDir(false), folder + u"inny/");

    dialog.ListBox->setCurrentRow(0);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and the row can be checked on the next line. Down moves the list from row 0 to 1, while a
    // letter stays in the filter box.
    QApplication::sendEvent(dialog.e_Szukaj, &down);
    EXPECT_EQ(dialog.ListBox->currentRow(), 1);
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(dialog.e_Szukaj, &letter);
    EXPECT_EQ(dialog.e_Szukaj->text(), QStringLiteral("a"));
}

TEST_F(SetDialogsTest, TheChoiceDialogsSearchBoxesAndButtonsSayWhatTheyDo) {
    fs::create_directories(dir / "pusty");
    TForm_WyborFormularza dialog(nullptr, folder + u"pusty", 2016);
    const auto hint = [&](const char* name) {
        auto* w = dialog.findChild<QWidget*>(QString::fromUtf8(name));
        // The marker keeps a widget that is missing apart from one whose hint is empty.
        return w ? w->toolTip() : QStringLiteral("<none>");
    };
    EXPECT_EQ(hint("e_Szukaj"), QString::fromUtf8("Wpisz dowolną część nazwy szukanego podatnika"));
    EXPECT_EQ(hint("e_Szukaj2"), QString::fromUtf8("Wpisz dowolną część nazwy szukanych danych"));
    EXPECT_EQ(hint("Button2"), QString::fromUtf8("Otwiera okno wyboru pliku z dysku"));
    EXPECT_TRUE(hint("Button1").startsWith(QString::fromUtf8("Aktualizuje listę podatników")));
    EXPECT_EQ(hint("BitBtn1"),
              QString::fromUtf8("Nieodwracalnie usuwa plik formularzy z dysku i listy."));
    // Alt+S reaches the file search through its label.
    const auto labels = dialog.findChildren<QLabel*>();
    const auto file = std::find_if(labels.begin(), labels.end(), [](QLabel* l) {
        return l->text() == QString::fromUtf8("&Szukaj formularz:");
    });
    ASSERT_NE(file, labels.end());
    EXPECT_EQ((*file)->buddy(), dialog.e_Szukaj2);
}

TEST_F(SetDialogsTest, AnImportChoosesAPreviousYearsSetFromTheImportFolder) {
    fs::create_directories(dir / "import");
    writeSet("import/Nowak.VIMO2015NG", u"90010112345");
    // The import folder has a key of its own, separate from the documents folder.
    GetApliParams().SetValues(u"UserFolders", u"ImportPopDir", folder + u"import/");
    onModal<TForm_WyborFormularza>([&](TForm_WyborFormularza& d) {
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Wybór zapisanych zeznań za rok: 2015"));
        EXPECT_EQ(d.l_Dir->text().toStdU16String(), folder + u"import/");
        // The year was given: no year box.
        EXPECT_FALSE(d.c_Rok->isVisibleTo(&d));
        EXPECT_EQ(d.c_Rok->currentText(), QStringLiteral("2015"));
        ASSERT_EQ(d.ListBox->count(), 1);
        d.ListBox->setCurrentRow(0);
        // "Zmień folder" of an import keeps the documents folder as it was.
        ui.textAnswers = {folder + u"import"};
        d.b_ZmienClick();
        // Changing the folder fills the list anew, so the row is selected again before the choice
        // is confirmed.
        d.ListBox->setCurrentRow(0);
        d.b_OK2Click();
    });
    EXPECT_EQ(ChooseSavedReturn(nullptr, 2015, true), folder + u"import/Nowak.VIMO2015NG");
    EXPECT_FALSE(AnyFileChosen());
    // The setting began with a closing slash and now lacks it, which shows that the folder change
    // was stored here, as answered.
    EXPECT_EQ(ImportFolder(), folder + u"import");
    EXPECT_NE(GetApliParams().GetValues(u"UserFolders", u"DocumentsDir_def").value_or(u""),
              folder + u"import");
    // TearDown clears only the documents folder, so this key has to be removed by the test that
    // set it.
    GetApliParams().DeleteKey(u"UserFolders", u"ImportPopDir");
}
