#include "desktop/app/settings/SettingsPages.h"

#include "base/settings/ApliParams.h"
#include "base/settings/Folders.h"
#include "desktop/formdoc/model/FormulFolders.h"
#include "desktop/imports/office/FoldersParams.h"
#include "platform/TextCodec.h"

#include <QVBoxLayout>

namespace vimo {

TFrame_FoldersParamsPage::TFrame_FoldersParamsPage(QWidget* owner) : TParamsFrame(owner) {
    setObjectName(QStringLiteral("TFrame_FoldersParams"));
    TApliParams& params = GetApliParams();
    // The user's folders are the user's own; the program's folders are shared by all users.
    params.SetSectionType(u"UserFolders", TRegSectionType::st_CurrentUser);
    params.SetSectionType(u"Folders", TRegSectionType::st_LocalMachine);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    Folders = new imports::TFrame_FoldersParams(params, utf8ToUtf16(GetProgramDir()), this);
    box->addWidget(Folders);
    box->addStretch();
    AddToDialog(owner, u"Foldery");
}

bool TFrame_FoldersParamsPage::OnUse() {
    const bool modified = Folders->OnUse();
    // Documents and templates are looked for in the folders just written.
    formdoc::ResetFolderCaches();
    return modified;
}

} // namespace vimo
