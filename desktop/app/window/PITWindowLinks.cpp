#include "desktop/app/window/PITWindowLinks.h"
#include "desktop/widgets/QtText.h"

#include "base/program/UiServices.h"
#include "base/resources/AppConstants.h"
#include "base/resources/VersionInfo.h"
#include "base/settings/ApliParams.h"
#include "desktop/app/window/DocumentWindowForm.h"
#include "desktop/widgets/DialogRoutines.h"
#include "platform/Bstr.h"

#include <QDesktopServices>
#include <QUrl>

namespace vimo::app {

TPITWindowHooks& PITWindowHooks() {
    static TPITWindowHooks hooks;
    return hooks;
}

bool ShowPITPage(QWidget* owner, std::u16string_view archive, std::u16string_view page) {
    const auto& show = PITWindowHooks().ShowHTMLForm;
    if (show && show(owner, archive, page))
        return true;
    uiServices().message(u"UWAGA !", kTextNotAvailable);
    return false;
}

void OpenHelpToDoc(QWidget* owner, std::u16string_view symbol) {
    if (FormWindows().empty())
        return;
    const auto& open = PITWindowHooks().OpenHelpToDoc;
    if (!open || !open(owner, std::u16string(symbol) + u".ZrDEF"))
        uiServices().message(u"UWAGA !", kTextNotAvailable);
}

bool ShowTaxTreatiesTable(QWidget* owner, int32_t year) {
    if (year != 2015 && year != 2016) {
        uiServices().message(u"UWAGA !", kTextNotAvailable);
        return false;
    }
    return ShowPITPage(owner, year == 2015 ? u"UmowyUPO2015.hta" : u"UmowyUPO2016.hta",
                       u"indexUPO.html");
}

std::function<bool(const QUrl&)>& LinkOpener() {
    static std::function<bool(const QUrl&)> opener;
    return opener;
}

bool OpenWebLink(const QString& url) {
    const QUrl link(url, QUrl::StrictMode);
    if (!widgets::IsWebOrMailLink(link))
        return false;
    if (LinkOpener())
        return LinkOpener()(link);
    return QDesktopServices::openUrl(link);
}

QString MakerPage(std::u16string_view path) {
    return ToQString(kMakerWebServer) + ToQString(path);
}

QString UpdateHistoryPage() {
    std::u16string version;
    if (ComPtr<IVersionInfo> info = GetVersionInfo(u""))
        version = BstrHolder(info->GetFileVersion()).str();
    return ToQString(actualHistoryLink(version));
}

std::u16string UpdateServerAddress() {
    const TParamValue server = GetApliParams().GetParam(kUpdateServerParam);
    if (!server || server->empty())
        return std::u16string(kMakerWebServer);
    return *server;
}

} // namespace vimo::app
