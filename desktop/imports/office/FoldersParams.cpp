/*
 * Builds a settings page of folder edits, fills it from the stored parameters and writes it back
 * on request. The constructor creates the widgets, loads their values and clears Modify last; text
 * changes in the visible edits after that set it. UpdateEnabled ties the two settings-file edits
 * to the radio buttons and check boxes. OnUse stores the values and then repeats the search for
 * the accounting-office program, which reads two of the folders just stored. ShowFoldersParams
 * wraps the page in a modal dialog and calls OnUse only after OK.
 */
#include "desktop/imports/office/FoldersParams.h"

#include "base/program/UiServices.h"
#include "base/settings/ApliParams.h"
#include "base/settings/Folders.h"
#include "desktop/imports/office/GravetFolders.h"
#include "desktop/imports/previous/PreviousYearFolder.h"
#include "desktop/widgets/PathEdit.h"
#include "desktop/widgets/QtText.h"
#include "platform/TextCodec.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <functional>
#include <initializer_list>
#include <tuple>

namespace vimo::imports {

namespace {

// The constructor reads and OnUse writes through these constants, so a value goes back to the
// place it came from.
struct FolderKey {
    const char16_t* section;
    const char16_t* key;
};

constexpr FolderKey kDocDir{u"UserFolders", u"DocumentsDir_def"};
constexpr FolderKey kPopDocDir{u"UserFolders", u"ImportPopDir"};
constexpr FolderKey kDefDir{u"Folders", u"DefinitionsDir_def"};
constexpr FolderKey kCorDir{u"Folders", u"CorrectsDir_def"};
// FindGravetFolders reads GVDir and GVDataDir by literals of its own, so a change of name here
// must be made there too.
constexpr FolderKey kGVDir{u"Folders", u"GVDir"};
constexpr FolderKey kGVDataDir{u"Folders", u"GVDataDir"};

} // namespace

// Keeps a reference to params, which must therefore outlive the page.
TFrame_FoldersParams::TFrame_FoldersParams(TApliParams& params, std::u16string programFolder,
                                           QWidget* parent)
    : QWidget(parent), FParams(params), FProgramFolder(std::move(programFolder)) {
    setWindowTitle(QStringLiteral("Foldery"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // A folder edit and its picker; the picker starts in the edit's folder, or in the folder
    // given when the edit is empty.
    const auto folderRow = [this](QWidget* parent, QLineEdit*& edit, QPushButton*& pick,
                                  const char* editName, const char16_t* dialogText,
                                  std::function<std::u16string()> initialFolder) {
        auto* row = new QHBoxLayout;
        edit = new widgets::TPathEdit(parent);
        edit->setObjectName(QString::fromLatin1(editName));
        pick = new QPushButton(QStringLiteral("..."), parent);
        // Skips the two characters of "e_", so "e_DocDir" gives a picker named "b_DocDir"; an edit
        // name must begin with such a prefix.
        pick->setObjectName(QStringLiteral("b_") + QString::fromLatin1(editName + 2));
        row->addWidget(edit, 1);
        row->addWidget(pick);
        connect(edit, &QLineEdit::textChanged, this, [this] { Modify = true; });
        const std::u16string caption = dialogText ? dialogText : u"";
        // The slot runs long after this call, so it holds copies of the pointer, the caption and
        // the function, not references to the parameters.
        QLineEdit* target = edit;
        connect(pick, &QPushButton::clicked, this, [target, caption, initialFolder] {
            std::u16string start = FromQString(target->text());
            // Rows given nullptr have an empty std::function, and calling that would throw.
            if (start.empty() && initialFolder)
                start = initialFolder();
            // No folder chosen leaves the edit as it was. A different one goes through setText,
            // whose textChanged sets Modify just as typing does.
            if (const auto folder = uiServices().selectFolder(caption, start))
                target->setText(ToQString(*folder));
        });
        return row;
    };
    const auto label = [](QWidget* parent, const char* name, const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), parent);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    // Overwritten by each of the first four rows, whose pickers need no later access. The
    // settings-file rows keep theirs in members so that they can be disabled.
    QPushButton* pick = nullptr;
    Label1 = label(this, "Label1", "Folder dokumentów:");
    form->addRow(Label1, folderRow(this, e_DocDir, pick, "e_DocDir", nullptr, nullptr));
    Label2 = label(this, "Label2", "Folder zeszłorocznych dokumentów: ");
    form->addRow(Label2, folderRow(this, e_PopDocDir, pick, "e_PopDocDir", nullptr, nullptr));
    l_GVDir = label(this, "l_GVDir", "Folder z programem Gravet:");
    // The function runs at the click, so the dialog starts from what the latest search left in
    // GravetLocation.
    form->addRow(l_GVDir,
                 folderRow(this, e_GVDir, pick, "e_GVDir", u"Wskaż folder z programam Gravet",
                           [] { return GravetLocation().GravetProgramDir; }));
    l_GVDataDir = label(this, "l_GVDataDir", "Folder danych programu Gravet:");
    form->addRow(l_GVDataDir, folderRow(this, e_GVDataDir, pick, "e_GVDataDir",
                                        u"Wskaż folder z danymi programu Gravet",
                                        [] { return GravetLocation().GravetDataDir; }));
    // Hidden and in no layout, these two edits only carry their stored values from the constructor
    // to OnUse, which writes all six folders.
    e_DefDir = new widgets::TPathEdit(this);
    e_DefDir->hide();
    e_CorDir = new widgets::TPathEdit(this);
    e_CorDir->hide();
    layout->addLayout(form);
    b_advenced = new QPushButton(QStringLiteral("Zaawansowane >>"), this);
    layout->addWidget(b_advenced);
    p_Advenced = new QWidget(this);
    auto* adv = new QVBoxLayout(p_Advenced);
    // A small button that shows a folder in a message titled by caption.
    const auto infoButton = [this](const char16_t* caption, std::string (*folder)()) {
        auto* b = new QPushButton(QStringLiteral("?"), p_Advenced);
        b->setToolTip(ToQString(caption));
        b->setAccessibleName(ToQString(caption));
        b->setFixedWidth(b->sizeHint().height());
        connect(b, &QPushButton::clicked, this, [caption, folder] {
            uiServices().message(caption, utf8ToUtf16(folder()), UiServices::Icon::Information);
        });
        return b;
    };
    const auto withInfo = [](QWidget* box, QPushButton* info) {
        auto* row = new QHBoxLayout;
        row->addWidget(box, 1);
        row->addWidget(info);
        return row;
    };
    adv->addWidget(
        new QLabel(QString::fromUtf8("Parametry programu są przechowywane w:"), p_Advenced));
    rg_parApp = new QButtonGroup(this);
    auto* radios = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(i == 0 ? "&1. Rejestrach" : "&2. Plikach"),
                                   p_Advenced);
        // The ids carry meaning: 0 is the registry and 1 the files. UpdateEnabled and OnUse
        // compare checkedId with 1.
        rg_parApp->addButton(b, i);
        radios->addWidget(b);
    }
    adv->addLayout(radios);
    l_UserAppData = label(p_Advenced, "l_UserAppData", "Folder pliku z parametrami użytkownika:");
    adv->addWidget(l_UserAppData);
    adv->addLayout(folderRow(p_Advenced, e_UserAppDataDir, b_UserAppDataDir, "e_UserAppDataDir",
                             nullptr, nullptr));
    c_DefUserAppDataDir = new QCheckBox(
        QString::fromUtf8("Domyślny - w \"Dane aplikacji\" dla użytkownika"), p_Advenced);
    b_InfoUserAppData = infoButton(u"Aktualny folder danych aplikacji użytkownika:",
                                   [] { return GetAppDataFolder(); });
    adv->addLayout(withInfo(c_DefUserAppDataDir, b_InfoUserAppData));
    l_LocalAppData = label(p_Advenced, "l_LocalAppData",
                           "Folder pliku z parametrami dla wszystkich użytkowników:");
    adv->addWidget(l_LocalAppData);
    adv->addLayout(folderRow(p_Advenced, e_LocalAppDataDir, b_LocalAppDataDir, "e_LocalAppDataDir",
                             nullptr, nullptr));
    c_DefLocalAppDataDir = new QCheckBox(
        QString::fromUtf8("Domyślny - w \"Dane aplikacji\" dla wszystkich użytkowników"),
        p_Advenced);
    b_InfoLocalAppData = infoButton(u"Aktualny folder danych aplikacji użytkowników:",
                                    [] { return GetCommonAppDataFolder(); });
    adv->addLayout(withInfo(c_DefLocalAppDataDir, b_InfoLocalAppData));
    p_Advenced->hide();
    layout->addWidget(p_Advenced);
    connect(b_advenced, &QPushButton::clicked, this, [this] { p_Advenced->show(); });
    // idClicked comes from the user's clicks and not from setChecked, so the constructor has to
    // call UpdateEnabled itself after loading.
    connect(rg_parApp, &QButtonGroup::idClicked, this, [this](int) { UpdateEnabled(); });
    // A check box alone gives its edit back exactly when it is cleared.
    for (const auto& [box, edit, picker] :
         {std::tuple{c_DefUserAppDataDir, e_UserAppDataDir, b_UserAppDataDir},
          std::tuple{c_DefLocalAppDataDir, e_LocalAppDataDir, b_LocalAppDataDir}}) {
        // Need not look at the radio buttons: UpdateEnabled disables both boxes while the registry
        // is chosen, so a user's click arrives only in file mode.
        connect(box, &QCheckBox::clicked, this, [box = box, edit = edit, picker = picker] {
            edit->setEnabled(!box->isChecked());
            picker->setEnabled(!box->isChecked());
        });
    }

    auto value = [&](const FolderKey& k) {
        return ToQString(FParams.GetValues(k.section, k.key).value_or(u""));
    };
    e_DocDir->setText(value(kDocDir));
    // With nothing stored, the edit gets the folder from PreviousYearFolder. OnUse saves the
    // edit's text, so confirming the page stores this suggestion as if it had been typed.
    QString pop = value(kPopDocDir);
    if (pop.isEmpty())
        pop = ToQString(PreviousYearFolder(FParams, nullptr));
    e_PopDocDir->setText(pop);
    e_DefDir->setText(value(kDefDir));
    e_CorDir->setText(value(kCorDir));
    e_GVDir->setText(value(kGVDir));
    e_GVDataDir->setText(value(kGVDataDir));
    rg_parApp->button(FParams.ToIniFile ? 1 : 0)->setChecked(true);
    c_DefUserAppDataDir->setChecked(FParams.IniFileInUserAppDataFolder);
    c_DefLocalAppDataDir->setChecked(FParams.IniFileInLocalAppDataFolder);
    e_UserAppDataDir->setText(ToQString(FParams.UserIniFileDir));
    e_LocalAppDataDir->setText(ToQString(FParams.LocalIniFileDir));
    UpdateEnabled();
    // Must stay after the setText calls, because each one that changes the text of a connected
    // edit sets Modify.
    Modify = false;
}

void TFrame_FoldersParams::UpdateEnabled() {
    // The two folders of the settings files matter only while the settings are kept in files.
    const bool files = rg_parApp->checkedId() == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{l_UserAppData, l_LocalAppData,
                                                      c_DefUserAppDataDir, c_DefLocalAppDataDir})
        w->setEnabled(files);
    // With files chosen, the user box checked and the other cleared, user is false and local is
    // true, so just the all-users pair can be edited.
    const bool user = files && !c_DefUserAppDataDir->isChecked();
    e_UserAppDataDir->setEnabled(user);
    b_UserAppDataDir->setEnabled(user);
    const bool local = files && !c_DefLocalAppDataDir->isChecked();
    e_LocalAppDataDir->setEnabled(local);
    b_LocalAppDataDir->setEnabled(local);
}

// Stores the values whether or not they changed, an empty edit as an empty text. Modify is
// returned but not reset.
bool TFrame_FoldersParams::OnUse() {
    const std::pair<const FolderKey*, QLineEdit*> folders[] = {
        {&kDocDir, e_DocDir}, {&kPopDocDir, e_PopDocDir}, {&kDefDir, e_DefDir},
        {&kCorDir, e_CorDir}, {&kGVDir, e_GVDir},         {&kGVDataDir, e_GVDataDir}};
    for (const auto& [key, edit] : folders)
        FParams.SetValues(key->section, key->key, FromQString(edit->text()));
    // The order matters: FindGravetFolders returns at once while Done is true, and it takes GVDir
    // and GVDataDir from the parameters, so the loop above must have stored them first.
    GravetLocation().Done = false;
    FindGravetFolders(FParams, FProgramFolder);
    FParams.ToIniFile = rg_parApp->checkedId() == 1;
    FParams.IniFileInUserAppDataFolder = c_DefUserAppDataDir->isChecked();
    FParams.IniFileInLocalAppDataFolder = c_DefLocalAppDataDir->isChecked();
    FParams.UserIniFileDir = FromQString(e_UserAppDataDir->text());
    FParams.LocalIniFileDir = FromQString(e_LocalAppDataDir->text());
    return Modify;
}

bool ShowFoldersParams(TApliParams& params, std::u16string programFolder, QWidget* owner) {
    QDialog dialog(owner);
    dialog.setWindowTitle(QStringLiteral("Foldery"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* page = new TFrame_FoldersParams(params, std::move(programFolder), &dialog);
    layout->addWidget(page);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    auto* cancel = new QPushButton(QStringLiteral("Anuluj"), &dialog);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    // Cancelling or closing the window drops the edits, since the page stores its values only in
    // OnUse.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The result of OnUse is not used: true from here means confirmed, even when no text was
    // edited.
    page->OnUse();
    return true;
}

} // namespace vimo::imports
