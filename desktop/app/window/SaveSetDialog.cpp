/*
 * Asks under which name a set is saved, optionally whether its file is renamed, and lets the user
 * change the documents folder on the way. ShowSaveSetDialog fills the dialog, runs it modally and
 * copies the widgets into the answer only after acceptance; InstallSaveSetDialog puts it behind
 * the SaveSetDialog() hook. A new folder goes into the user's settings at once, so it stays even
 * when the dialog is then cancelled.
 */
#include "desktop/app/window/SaveSetDialog.h"
#include "desktop/widgets/QtText.h"

#include "base/program/UiServices.h"
#include "base/settings/ApliParams.h"
#include "desktop/formdoc/model/FormulFolders.h"
#include "desktop/widgets/DialogRoutines.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vimo::app {

TForm_ZapisFormularza::TForm_ZapisFormularza(QWidget* owner)
    : QDialog(owner), FFolder(formdoc::ReadDocumentsDir(false, GetApliParams())) {
    setObjectName(QStringLiteral("Form_ZapisFormularza"));
    setWindowTitle(QString::fromUtf8("Zapisz formularze"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QString::fromUtf8("Lokalizacja:"), this), 0, 0);
    l_Dir = new QLabel(ToQString(FFolder), this);
    l_Dir->setObjectName(QStringLiteral("l_Dir"));
    grid->addWidget(l_Dir, 0, 1);
    b_Zmien = widgets::NewDialogButton(this, "b_Zmien", "Zmień &folder");
    b_Zmien->setToolTip(QString::fromUtf8("Mozna zmienić folder z plikami formularzy."));
    grid->addWidget(b_Zmien, 0, 2);
    auto* nameLabel = new QLabel(QString::fromUtf8("N&azwa pliku:"), this);
    grid->addWidget(nameLabel, 1, 0);
    e_Nazwa = new QLineEdit(this);
    e_Nazwa->setObjectName(QStringLiteral("e_Nazwa"));
    e_Nazwa->setToolTip(QString::fromUtf8("Nazwa pliku formularzy (bez rozszerzenia!)"));
    e_Nazwa->setMinimumWidth(320);
    nameLabel->setBuddy(e_Nazwa);
    grid->addWidget(e_Nazwa, 1, 1, 1, 2);
    Label1 = new QLabel(QString::fromUtf8("Zapisz:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    grid->addWidget(Label1, 2, 0);
    c_NewFile = new QRadioButton(QString::fromUtf8("Jako &nowy plik"), this);
    c_NewFile->setObjectName(QStringLiteral("c_NewFile"));
    // Both radio buttons share a parent and so exclude each other. With this one checked at the
    // start, RenameFile comes out false when ShowSaveSetDialog hides the choice.
    c_NewFile->setChecked(true);
    grid->addWidget(c_NewFile, 2, 1);
    c_RenameFile = new QRadioButton(QString::fromUtf8("Zmień nazwę &pliku"), this);
    c_RenameFile->setObjectName(QStringLiteral("c_RenameFile"));
    grid->addWidget(c_RenameFile, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    b_OK2 = widgets::NewDialogButton(this, "b_OK2", "Zapisz");
    b_OK2->setDefault(true);
    BitBtn4 = widgets::NewDialogButton(this, "BitBtn4", "Anuluj");
    buttons->addWidget(b_OK2);
    buttons->addWidget(BitBtn4);
    grid->addLayout(buttons, 4, 0, 1, 3);

    // The name is what the dialog asks: its box comes first and has the keyboard when the dialog
    // opens, so that typing replaces the proposal and Enter saves under the typed name.
    setTabOrder(e_Nazwa, c_NewFile);
    setTabOrder(c_NewFile, c_RenameFile);
    setTabOrder(c_RenameFile, b_OK2);
    setTabOrder(b_OK2, BitBtn4);
    setTabOrder(BitBtn4, b_Zmien);
    e_Nazwa->setFocus();

    connect(b_OK2, &QPushButton::clicked, this, [this] { b_OK2Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    connect(b_Zmien, &QPushButton::clicked, this, [this] { b_ZmienClick(); });
}

void TForm_ZapisFormularza::b_OK2Click() {
    // Only the test trims the name; ShowSaveSetDialog returns the text as it was typed.
    if (e_Nazwa->text().trimmed().isEmpty()) {
        uiServices().message(u"UWAGA !", u"Nie wpisano nazwy dla formularzy");
        return;
    }
    accept();
}

void TForm_ZapisFormularza::b_ZmienClick() {
    const std::optional<std::u16string> folder =
        uiServices().selectFolder(u"Wybór foldera z plikami danych formularzy", FFolder);
    // Cancelling, or an empty path, leaves the settings and the shown folder as they were.
    if (!folder || folder->empty())
        return;
    TApliParams& params = GetApliParams();
    // The section is set to the current user before the value is written, so that the folder is
    // stored for this user.
    params.SetSectionType(u"UserFolders", TRegSectionType::st_CurrentUser);
    params.SetValues(u"UserFolders", u"DocumentsDir_def", *folder);
    // The caches are dropped between the write and the read below, so that the folder is not
    // answered from an earlier value.
    formdoc::ResetFolderCaches();
    // The folder is read back instead of copied from the choice, so the label and the answer show
    // what the settings now give.
    FFolder = formdoc::GetDocumentsDir(false, params);
    FFolderChanged = true;
    l_Dir->setText(ToQString(FFolder));
}

std::optional<TSaveSetAnswer> ShowSaveSetDialog(QWidget* window, std::u16string_view name,
                                                bool showRenameChoice) {
    // Without a window of its own the dialog belongs to the main form.
    TForm_ZapisFormularza dialog(window ? window : widgets::MainForm());
    dialog.e_Nazwa->setText(ToQString(name));
    dialog.e_Nazwa->selectAll();
    dialog.Label1->setVisible(showRenameChoice);
    dialog.c_NewFile->setVisible(showRenameChoice);
    dialog.c_RenameFile->setVisible(showRenameChoice);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    TSaveSetAnswer answer;
    answer.NewName = dialog.e_Nazwa->text().toStdU16String();
    answer.RenameFile = dialog.c_RenameFile->isChecked();
    // Folder stays unset unless it was changed, so the caller can tell a new folder from the one
    // already in use.
    if (dialog.FolderChanged())
        answer.Folder = dialog.Folder();
    return answer;
}

void InstallSaveSetDialog() {
    // The active window is looked up at each question, not at installation; when the program has
    // none active, the null leads to the main form.
    SaveSetDialog() = [](std::u16string_view proposal, bool showRenameChoice) {
        return ShowSaveSetDialog(QApplication::activeWindow(), proposal, showRenameChoice);
    };
}

} // namespace vimo::app
