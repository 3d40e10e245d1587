/*
 * Lets the user choose last year's file and the way its data is taken over, and then runs the
 * reading. The window is a view of a TForm_Import2015 owned by the caller: fromModel copies its
 * state into the widgets, toModel copies the ticks back, and b_ImpClick stores the checked file
 * before it closes the dialog. ReadPreviousYearFile must come after an accepted dialog, because it
 * takes the path and the options from that same object. Errors of the reading end as messages
 * here.
 */
#include "desktop/imports/previous/Import2015Window.h"

#include "base/program/UiServices.h"
#include "base/setdocs/PreviousYearFile.h"
#include "base/settings/ApliParams.h"
#include "desktop/docwindow/edit/AutoComplementDict.h"
#include "desktop/imports/previous/PreviousYearData.h"
#include "desktop/imports/previous/PreviousYearFolder.h"
#include "desktop/widgets/QtText.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <filesystem>

namespace vimo::imports {

namespace fs = std::filesystem;

// Stops an empty name, a missing file and a folder while the dialog is still open. Other files
// that are no set pass here and are refused later by ReadFile, whose message ReadPreviousYearFile
// shows.
std::optional<std::u16string> CheckChosenFile(const std::u16string& fileName) {
    if (fileName.empty())
        return u"Aby importować dane z poprzedniego roku\nwybierz plik z danymi programu "
               u"Vimo2015!";
    const app::TPreviousYearFile examined = app::ExaminePreviousYearFile(fileName);
    if (examined.Kind == app::TPreviousYearFileKind::Missing)
        return u"Nie znalazłem pliku " + fileName + u"!";
    // A folder is no file that was not found.
    if (examined.Kind == app::TPreviousYearFileKind::Folder)
        return app::NotASetFileMessage(fileName, examined);
    return std::nullopt;
}

// Keeps a reference to the dialog object, which must therefore outlive the window. The widgets
// have the window as parent, so Qt deletes them with it.
TImport2015Window::TImport2015Window(TForm_Import2015& dialog, QWidget* owner)
    : QDialog(owner), FDialog(dialog) {
    setWindowTitle(QString::fromUtf8("Import danych z poprzedniego roku"));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QString::fromUtf8("Plik danych programu Vimo 2015"), this);
    layout->addWidget(Label1);
    auto* fileRow = new QHBoxLayout;
    e_FileName = new QLineEdit(this);
    e_FileName->setObjectName(QStringLiteral("e_FileName"));
    e_FileNameButton = new QPushButton(QStringLiteral("..."), this);
    fileRow->addWidget(e_FileName, 1);
    fileRow->addWidget(e_FileNameButton);
    layout->addLayout(fileRow);
    // Takes the pointers by reference to fill the members, and adds each label with its box below
    // it; the order of the calls is the order on the screen.
    auto box = [&](QLabel*& label, QCheckBox*& check, const char* l, const char* c,
                   const char* hint) {
        label = new QLabel(QString::fromUtf8(l), this);
        check = new QCheckBox(QString::fromUtf8(c), this);
        check->setToolTip(QString::fromUtf8(hint));
        layout->addWidget(label);
        layout->addWidget(check);
    };
    box(l_DaneZony, c_DaneZony, "Dane z importowanego rozliczenia podatnika lub osoby samotnej",
        "przenieś jako dane małżonka / żony",
        "Z importowanego zestawu formularzy dane podatnika przeniesie jako dane małżonka.");
    box(l_ZamienDane, c_ZamienDane,
        "Dane z importowanego rozliczenia małżonków (wspólnego lub osobnego)",
        "zamień miejscami - podatnika i małżonka",
        "Zamieni miejscami dane podatnika i małżonka\r\n- podatnik będzie jako małżonek i "
        "odwrotnie.");
    box(l_ZDanychMal, c_ZDanychMal,
        "Z importowanego rozliczenia małżonków (wspólnego lub osobnego)", "pobierz dane małżonka",
        "Z importowanego zestawu formularzy pobierze dane małżonka.");
    c_NewFormul =
        new QCheckBox(QString::fromUtf8("Twórz nowy, analogiczny zestaw formularzy "), this);
    c_NewFormul->setToolTip(QString::fromUtf8(
        "Tworzy nowy zestaw formularzy z analogicznymi formularzami jak w importowanym zestawie."));
    layout->addWidget(c_NewFormul);
    auto* buttons = new QHBoxLayout;
    b_Imp = new QPushButton(QStringLiteral("Importuj"), this);
    b_Imp->setDefault(true);
    b_Cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    buttons->addStretch();
    buttons->addWidget(b_Imp);
    buttons->addWidget(b_Cancel);
    layout->addLayout(buttons);

    fromModel();
    connect(e_FileNameButton, &QPushButton::clicked, this, [this] { Browse(); });
    connect(e_FileName, &QLineEdit::returnPressed, this, [this] { b_ImpClick(); });
    // The ticks are stored first, because fromModel would otherwise put the old state back over
    // the click. SetTypRozliczenia is called with the unchanged type, and fromModel then shows the
    // state it leaves. The clicked signal comes from the user and not from setChecked, so
    // fromModel does not start this again.
    connect(c_NewFormul, &QCheckBox::clicked, this, [this] {
        toModel();
        FDialog.SetTypRozliczenia(FDialog.TypRozliczenia());
        fromModel();
    });
    connect(b_Imp, &QPushButton::clicked, this, [this] { b_ImpClick(); });
    connect(b_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// A label is greyed out together with its box, so a choice that is not available looks so as a
// whole.
void TImport2015Window::fromModel() {
    auto show = [](QLabel* label, QCheckBox* check, const calc::modules::TImportCheckBox& m) {
        check->setEnabled(m.Enabled);
        check->setChecked(m.Checked);
        label->setEnabled(m.Enabled);
    };
    show(l_DaneZony, c_DaneZony, FDialog.c_DaneZony);
    show(l_ZamienDane, c_ZamienDane, FDialog.c_ZamienDane);
    show(l_ZDanychMal, c_ZDanychMal, FDialog.c_ZDanychMal);
    c_NewFormul->setEnabled(FDialog.c_NewFormul.Enabled);
    c_NewFormul->setChecked(FDialog.c_NewFormul.Checked);
    e_FileName->setText(ToQString(FDialog.DanePath));
}

// Copies the ticks alone; which boxes are enabled is decided in the dialog object and is not read
// back.
void TImport2015Window::toModel() {
    FDialog.c_DaneZony.Checked = c_DaneZony->isChecked();
    FDialog.c_ZamienDane.Checked = c_ZamienDane->isChecked();
    FDialog.c_ZDanychMal.Checked = c_ZDanychMal->isChecked();
    FDialog.c_NewFormul.Checked = c_NewFormul->isChecked();
}

void TImport2015Window::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The zero timer lets the window appear before the file choice opens on top of it. FShown
    // limits this to the first showing, as a show event can come again later.
    if (!FShown && e_FileName->text().isEmpty())
        QTimer::singleShot(0, this, [this] { Browse(); });
    FShown = true;
}

TSavedReturnChooser& SavedReturnChooser() {
    // Empty until someone assigns a function through the returned reference; Browse tests for that
    // before calling it.
    static TSavedReturnChooser chooser;
    return chooser;
}

void TImport2015Window::Browse() {
    // The chooser has three answers: a path goes into the edit, an empty path leaves the edit
    // alone, and no value falls through to the ordinary file dialog.
    if (SavedReturnChooser())
        if (const auto chosen = SavedReturnChooser()(this, FDialog.VimoPath)) {
            if (!chosen->empty())
                e_FileName->setText(ToQString(*chosen));
            return;
        }
    FileDialogRequest request;
    request.filter = u"Vimo 2015|*.VIMO2015NG|Wszystkie pliki (*.*)|*.*";
    request.defaultExt = u"Vimo2015NG";
    request.initialDir = FDialog.VimoPath;
    const auto files = uiServices().openFiles(request);
    // One file is imported, so the first one is taken; an empty list means a cancelled choice and
    // keeps the old text.
    if (!files.empty())
        e_FileName->setText(ToQString(files.front()));
}

// After a problem the window stays open with the cursor in the path, and the dialog object is
// unchanged because it is written below the check.
void TImport2015Window::b_ImpClick() {
    const std::u16string file = FromQString(e_FileName->text());
    if (const auto problem = CheckChosenFile(file)) {
        uiServices().message(u"UWAGA!", *problem, UiServices::Icon::Error);
        e_FileName->setFocus();
        return;
    }
    FDialog.DanePath = file;
    // The folder of the chosen file becomes the starting point of the next choice:
    // /home/a/x.Vimo2015NG gives /home/a.
    FDialog.VimoPath = utf8ToUtf16(fs::path(utf16ToUtf8(file)).parent_path().string());
    RememberPreviousYearFolder(FDialog.VimoPath);
    toModel();
    // Ends exec with Accepted, which ShowPreviousYearDialog returns as true.
    accept();
}

std::u16string PreviousYearFolderOfRun() {
    // The local variable owns the settings; the function below gets a bare pointer that is good
    // for the length of the call.
    auto previous = PreviousEditionSettings();
    return PreviousYearFolder(GetApliParams(), previous.get());
}

bool ShowPreviousYearDialog(TForm_Import2015& dialog) {
    // The window can live on the stack because exec returns after it is closed; the answers remain
    // in dialog.
    TImport2015Window window(dialog, QApplication::activeWindow());
    return window.exec() == QDialog::Accepted;
}

// Turns exceptions of the reading into a message and false, so the caller needs no handler of its
// own.
bool ReadPreviousYearFile(TForm_Import2015& dialog) {
    try {
        TPreviousYearReader reader(dialog);
        const bool read = reader.ReadFile(dialog.DanePath);
        // Added behind the lines already in Raport. A thrown error skips this step, so such a file
        // leaves its message and no report lines.
        dialog.Raport.insert(dialog.Raport.end(), reader.Report.begin(), reader.Report.end());
        return read;
    } catch (const PolishError& e) {
        uiServices().message(u"UWAGA!", e.text(), UiServices::Icon::Error);
    } catch (const std::exception& e) {
        uiServices().message(u"UWAGA!", utf8ToUtf16(e.what()), UiServices::Icon::Error);
    }
    return false;
}

void MigratePreviousDictionary() {
    auto previous = PreviousEditionSettings();
    // The migration runs first so that the dictionary loaded next can contain the words brought
    // over.
    MigrateDictionary(GetApliParams(), previous.get());
    docwindow::LoadAutoComplementDict();
}

} // namespace vimo::imports
