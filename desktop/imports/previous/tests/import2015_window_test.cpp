/*
 * Drives the import window by calling its button handler directly, with messages recorded instead
 * of shown, and checks the folder and dictionary helpers on in-memory settings. Both tests pass
 * through the process-wide remembered folder, so the first one clears it before it ends.
 */
#include "desktop/imports/previous/Import2015Window.h"
#include "desktop/imports/previous/PreviousYearFolder.h"

#include "base/program/UiServices.h"
#include "base/settings/ApliParams.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>

#include "base/formats/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace vimo::imports {
namespace {

namespace fs = std::filesystem;

QApplication& app() {
    // QApplication keeps references to argc and argv, so they are static and live as long as the
    // application does.
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: input devices made by the events of a test outlive any exit order.
    static auto* a = new QApplication(argc, argv);
    return *a;
}

// Members are initialised in the order of declaration: temp has to stay before path, which is read
// from it.
struct TempDir {
    TempFolder temp;
    fs::path path = temp.path();
};

TEST(Import2015Window, ImportNeedsAnExistingFileAndKeepsTheBoxes) {
    app();
    RecordingUiServices ui;
    TempDir dir;
    const fs::path file = dir.path / "a.Vimo2015NG";
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before the window looks for it.
    std::ofstream(file) << "x";

    TForm_Import2015 dialog;
    dialog.c_NewFormul.Checked = true;
    dialog.SetTypRozliczenia(calc::modules::trWspolne);
    TImport2015Window w(dialog);
    w.b_ImpClick();
    // Asserted rather than expected, because entries[0] is read next and must exist.
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].caption, u"UWAGA!");
    EXPECT_EQ(ui.entries[0].text,
              u"Aby importować dane z poprzedniego roku\nwybierz plik z danymi programu Vimo2015!");
    w.e_FileName->setText(QStringLiteral("/nie/ma/takiego.Vimo2015NG"));
    w.b_ImpClick();
    EXPECT_EQ(ui.entries.back().text, u"Nie znalazłem pliku /nie/ma/takiego.Vimo2015NG!");
    // Rejected is also the result a QDialog starts with, so this shows that the failed attempt did
    // not accept the dialog.
    EXPECT_EQ(w.result(), QDialog::Rejected);
    // A folder is there, but is no file.
    w.e_FileName->setText(QString::fromStdString(dir.path.string()));
    w.b_ImpClick();
    EXPECT_EQ(ui.entries.back().text, u"\"" + utf8ToUtf16(dir.path.string()) +
                                          u"\" jest folderem, a nie plikiem: wskaż w nim zestaw "
                                          u"formularzy zapisany programem Vimo 2015 (plik "
                                          u"*.Vimo2015NG). Nic nie zaimportowano.");
    EXPECT_EQ(w.result(), QDialog::Rejected);

    w.c_ZamienDane->setChecked(true);
    w.e_FileName->setText(QString::fromStdString(file.string()));
    w.b_ImpClick();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.DanePath, utf8ToUtf16(file.string()));
    EXPECT_EQ(dialog.VimoPath, utf8ToUtf16(dir.path.string()));
    EXPECT_TRUE(dialog.c_ZamienDane.Checked);

    // The folder chosen last is offered first for the rest of the run.
    TApliParams current;
    // The settings are empty and there is no previous edition, so the folder can only come from
    // the one remembered by the accepted import.
    EXPECT_EQ(PreviousYearFolder(current, nullptr), utf8ToUtf16(dir.path.string()) + u"/");
    // Clears the shared static; otherwise the next test would get this folder and never reach the
    // previous edition's settings.
    RememberPreviousYearFolder({});
}

TEST(Import2015Window, PreviousEditionGivesTheFolderAndTheWords) {
    TempDir dir;
    TApliParams current, previous;
    previous.SetValues(u"UserFolders", u"DocumentsDir_Def", utf8ToUtf16(dir.path.string()));
    EXPECT_EQ(PreviousYearFolder(current, &previous), utf8ToUtf16(dir.path.string()) + u"/");
    // The setting keeps the path as it was read, without the closing slash that the returned
    // folder has.
    EXPECT_EQ(current.GetValues(u"UserFolders", u"ImportPopDir").value_or(u""),
              utf8ToUtf16(dir.path.string()));

    previous.SetValues(u"Dict", u"1", u"Kowalski,Nowak");
    EXPECT_TRUE(MigrateDictionary(current, &previous));
    EXPECT_EQ(current.GetValues(u"Dict", u"1").value_or(u""), u"Kowalski,Nowak");
    // This edition now holds "Kowalski,Nowak", so different words in the previous one must not be
    // copied.
    previous.SetValues(u"Dict", u"1", u"Inne");
    EXPECT_FALSE(MigrateDictionary(current, &previous));
}

} // namespace
} // namespace vimo::imports
