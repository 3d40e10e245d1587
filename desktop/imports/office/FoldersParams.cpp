#include "desktop/imports/office/FoldersParams.h"

#include "base/program/UiServices.h"
#include "base/settings/ApliParams.h"
#include "base/settings/Folders.h"
#include "desktop/imports/office/GravetFolders.h"
#include "desktop/imports/previous/PreviousYearFolder.h"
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

namespace vimo::imports {

namespace {

struct FolderKey {
    const char16_t* section;
    const char16_t* key;
};

constexpr FolderKey kDocDir{u"UserFolders", u"DocumentsDir_def"};
constexpr FolderKey kPopDocDir{u"UserFolders", u"ImportPopDir"};
constexpr FolderKey kDefDir{u"Folders", u"DefinitionsDir_def"};
constexpr FolderKey kCorDir{u"Folders", u"CorrectsDir_def"};
constexpr FolderKey kGVDir{u"Folders", u"GVDir"};
constexpr FolderKey kGVDataDir{u"Folders", u"GVDataDir"};

} // namespace

TFrame_FoldersParams::TFrame_FoldersParams(TApliParams& params, std::u16string programFolder,
                                           QWidget* parent)
    : QWidget(parent), FParams(params), FProgramFolder(std::move(programFolder)) {
    setWindowTitle(QStringLiteral("Foldery"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto folderEdit = [&](const char* label, const char16_t* dialogText) {
        auto* row = new QHBoxLayout;
        auto* edit = new QLineEdit(this);
        auto* pick = new QPushButton(QStringLiteral("..."), this);
        row->addWidget(edit, 1);
        row->addWidget(pick);
        form->addRow(QString::fromUtf8(label), row);
        connect(edit, &QLineEdit::textChanged, this, [this] { Modify = true; });
        const std::u16string caption = dialogText ? dialogText : u"";
        connect(pick, &QPushButton::clicked, this, [edit, caption] {
            if (const auto folder = uiServices().selectFolder(caption, FromQString(edit->text())))
                edit->setText(ToQString(*folder));
        });
        return edit;
    };
    e_DocDir = folderEdit("Folder dokumentów:", nullptr);
    e_PopDocDir = folderEdit("Folder zeszłorocznych dokumentów: ", nullptr);
    e_GVDir = folderEdit("Folder z programem Gravet:", u"Wskaż folder z programam Gravet");
    e_GVDataDir =
        folderEdit("Folder danych programu Gravet:", u"Wskaż folder z danymi programu Gravet");
    e_DefDir = new QLineEdit(this);
    e_DefDir->hide();
    e_CorDir = new QLineEdit(this);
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
        rg_parApp->addButton(b, i);
        radios->addWidget(b);
    }
    adv->addLayout(radios);
    adv->addWidget(
        new QLabel(QString::fromUtf8("Folder pliku z parametrami użytkownika:"), p_Advenced));
    e_UserAppDataDir = new QLineEdit(p_Advenced);
    c_DefUserAppDataDir = new QCheckBox(
        QString::fromUtf8("Domyślny - w \"Dane aplikacji\" dla użytkownika"), p_Advenced);
    b_InfoUserAppData = infoButton(u"Aktualny folder danych aplikacji użytkownika:",
                                   [] { return GetAppDataFolder(); });
    adv->addWidget(e_UserAppDataDir);
    adv->addLayout(withInfo(c_DefUserAppDataDir, b_InfoUserAppData));
    adv->addWidget(new QLabel(
        QString::fromUtf8("Folder pliku z parametrami dla wszystkich użytkowników:"), p_Advenced));
    e_LocalAppDataDir = new QLineEdit(p_Advenced);
    c_DefLocalAppDataDir = new QCheckBox(
        QString::fromUtf8("Domyślny - w \"Dane aplikacji\" dla wszystkich użytkowników"),
        p_Advenced);
    b_InfoLocalAppData = infoButton(u"Aktualny folder danych aplikacji użytkowników:",
                                    [] { return GetCommonAppDataFolder(); });
    adv->addWidget(e_LocalAppDataDir);
    adv->addLayout(withInfo(c_DefLocalAppDataDir, b_InfoLocalAppData));
    p_Advenced->hide();
    layout->addWidget(p_Advenced);
    connect(b_advenced, &QPushButton::clicked, this, [this] { p_Advenced->show(); });
    connect(rg_parApp, &QButtonGroup::idClicked, this, [this](int) { UpdateEnabled(); });
    for (const auto& pair : {std::pair{c_DefUserAppDataDir, e_UserAppDataDir},
                             std::pair{c_DefLocalAppDataDir, e_LocalAppDataDir}}) {
        QCheckBox* box = pair.first;
        QLineEdit* edit = pair.second;
        connect(box, &QCheckBox::clicked, this,
                [box, edit] { edit->setEnabled(!box->isChecked()); });
    }

    auto value = [&](const FolderKey& k) {
        return ToQString(FParams.GetValues(k.section, k.key).value_or(u""));
    };
    e_DocDir->setText(value(kDocDir));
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
    Modify = false;
}

void TFrame_FoldersParams::UpdateEnabled() {
    const bool files = rg_parApp->checkedId() == 1;
    c_DefUserAppDataDir->setEnabled(files);
    c_DefLocalAppDataDir->setEnabled(files);
    e_UserAppDataDir->setEnabled(files && !c_DefUserAppDataDir->isChecked());
    e_LocalAppDataDir->setEnabled(files && !c_DefLocalAppDataDir->isChecked());
}

bool TFrame_FoldersParams::OnUse() {
    const std::pair<const FolderKey*, QLineEdit*> folders[] = {
        {&kDocDir, e_DocDir}, {&kPopDocDir, e_PopDocDir}, {&kDefDir, e_DefDir},
        {&kCorDir, e_CorDir}, {&kGVDir, e_GVDir},         {&kGVDataDir, e_GVDataDir}};
    for (const auto& [key, edit] : folders)
        FParams.SetValues(key->section, key->key, FromQString(edit->text()));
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
    if (dialog.exec() != QDialog::Accepted)
        return false;
    page->OnUse();
    return true;
}

} // namespace vimo::imports
