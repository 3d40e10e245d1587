/*
 * Opens the pages and links that the window's commands ask for. Text pages go through hooks that
 * other units fill in, with a notice when a hook is unset or reports failure. Web and mail links
 * first pass a scheme check, then go to the replaceable opener or to an external launcher process.
 * The hooks, the opener and the launcher's name are static objects handed out by reference, so a
 * change made through one call is seen by later ones.
 */
#include "desktop/app/window/PITWindowLinks.h"
#include "desktop/widgets/QtText.h"

#include "base/program/UiServices.h"
#include "base/resources/AppConstants.h"
#include "base/resources/VersionInfo.h"
#include "base/settings/ApliParams.h"
#include "desktop/app/window/DocumentWindowForm.h"
#include "desktop/widgets/DialogRoutines.h"
#include "platform/Bstr.h"
#include "platform/TextCodec.h"

#include <QCoreApplication>
#include <QProcess>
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
    // The symbol becomes a project file name: "PIT37_23" asks for "PIT37_23.ZrDEF".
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

std::string& BrowserLauncher() {
    static std::string program = "xdg-open";
    return program;
}

namespace {

void TellLinkNotOpened(const QUrl& link) {
    const std::u16string address = FromQString(link.toDisplayString());
    // The scheme picks the wording, mail program or browser, throughout the message.
    const bool mail = link.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0;
    uiServices().message(
        u"UWAGA !",
        (mail ? u"Nie udało się przekazać adresu programowi pocztowemu"
              : u"Nie udało się otworzyć strony w przeglądarce internetowej") +
            std::u16string(u" (") + utf8ToUtf16(BrowserLauncher()) +
            u"): w systemie brak tego programu albo nie ustawiono w nim domyślnej " +
            (mail ? u"poczty" : u"przeglądarki") + u".\n\nAdres" + (mail ? u"" : u" strony") +
            u" do otwarcia samodzielnie:\n" + address,
        UiServices::Icon::Warning);
}

// The launcher runs on its own; its end is awaited through the event loop, so that a browser
// it keeps in the foreground does not hold the window. Its output goes where the program's
// does, so that a talkative browser cannot fill a pipe no one reads.
bool LaunchLink(const QUrl& link) {
    // Owned by the application, not by a window, so closing the window does not end the launch.
    auto* launcher = new QProcess(qApp);
    launcher->setProcessChannelMode(QProcess::ForwardedChannels);
    launcher->setStandardInputFile(QProcess::nullDevice());
    // A program that cannot be started never emits finished; that case is told below, so the
    // person gets one message.
    QObject::connect(launcher, &QProcess::finished, launcher,
                     [launcher, link](int code, QProcess::ExitStatus status) {
                         // Deleted later because this runs inside the object's own signal.
                         launcher->deleteLater();
                         if (status != QProcess::NormalExit || code != 0)
                             TellLinkNotOpened(link);
                     });
    // The address is one argument and no shell is involved, so "&" or "?" in it needs no quoting.
    launcher->start(QString::fromStdString(BrowserLauncher()), {link.toString(QUrl::FullyEncoded)});
    // Waits up to five seconds for the start alone. True does not yet mean that the page opened; a
    // later failure is told by the handler above.
    if (launcher->waitForStarted(5000))
        return true;
    delete launcher;
    TellLinkNotOpened(link);
    return false;
}

} // namespace

bool OpenWebLink(const QString& url) {
    const QUrl link(url, QUrl::StrictMode);
    // Checked ahead of LinkOpener too, so a replacement never receives a refused link.
    if (!widgets::IsWebOrMailLink(link))
        return false;
    if (LinkOpener())
        return LinkOpener()(link);
    return LaunchLink(link);
}

QString MakerPage(std::u16string_view path) {
    // Plain joining, so path brings its own leading slash.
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
