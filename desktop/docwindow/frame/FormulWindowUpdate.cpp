// The check for a newer program version: asked about once the window's form is active and the
// user is not at work in it (no field editor open, no key or click for a tick), so that the
// modal question never takes the keys meant for a field; then the
// version list fetched over HTTPS and the "Co nowego?" page, shown in the shared HTML window
// that belongs to this frame. The page's installer link opens the (https) address in the
// user's browser; nothing is downloaded or started by the program. A check the program makes by
// itself stays quiet when the server cannot be reached: nobody asked for it, and a computer
// without a connection would hear about it at every start. One the person agreed to ("Tak" to
// the question) says that it could not connect.

#include "base/net/VersionList.h"
#include "base/program/AppLog.h"
#include "base/program/UiServices.h"
#include "base/program/WaitCursor.h"
#include "base/settings/ApliParams.h"
#include "desktop/docwindow/dialogs/UpdateQuestion.h"
#include "desktop/docwindow/edit/FormulEditManager.h"
#include "desktop/docwindow/frame/FormulWindowFrame.h"
#include "desktop/formdoc/view/FormulScrollBox.h"
#include "desktop/htmlview/HtmlForm.h"
#include "desktop/widgets/QtText.h"
#include "platform/ScopeGuard.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QUrl>

#include <memory>

namespace vimo::docwindow {

namespace {

constexpr char16_t kSetupLink[] = u"cmd:LoadSetup&";

std::u16string param(std::u16string_view key) {
    const TParamValue v = GetApliParams().GetParam(key);
    return v ? *v : std::u16string();
}

std::u16string upper(std::u16string_view text) {
    return FromQString(ToQString(text).toUpper());
}

// The versions of the process, made at the first check.
TListVersions& versionList() {
    static const auto list = std::make_unique<TListVersions>();
    return *list;
}

std::u16string shortDate(const std::u16string& isoDate) {
    QDate date = QDate::fromString(ToQString(isoDate), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        date = QDate(1899, 12, 30);
    return FromQString(QLocale::system().toString(date, QLocale::ShortFormat));
}

std::u16string attribute(std::u16string_view text) {
    std::u16string out;
    for (const char16_t c : text)
        out += c == u'"' ? std::u16string(u"&quot;") : std::u16string(1, c);
    return out;
}

bool openInBrowser(std::u16string_view url) {
    return QDesktopServices::openUrl(QUrl(ToQString(url)));
}

// Tells of every key and click that reaches a widget of the watched window.
class TUpdateInputWatch : public QObject {
public:
    TUpdateInputWatch(QWidget* frame, bool& seen) : FFrame(frame), FSeen(seen) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (watched->isWidgetType() &&
                static_cast<QWidget*>(watched)->window() == FFrame->window())
                FSeen = true;
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget* FFrame;
    bool& FSeen;
};

} // namespace

void TFrame_FormulWindow::connectUpdate() {
    Timer2.OnTimer = [this] { Timer2Timer(); };
    Timer2.SetEnabled(AutoUpdateActive);
    watchUpdateInput(AutoUpdateActive);
    if (QMenu* help = findChild<QMenu*>(QStringLiteral("m_Help"))) {
        QAction* update = addAction(help, "m_ActualApp", "Aktualizuj program przez internet");
        connect(update, &QAction::triggered, this, [this] { m_ActualAppClick(); });
    }
    if (QAction* params = Action(u"menu_Params"))
        connect(params, &QAction::triggered, this, [this] { menu_ApliParamsClick(); });
}

void TFrame_FormulWindow::m_ActualAppClick() {
    // The window of a tax return puts its own command here; the plain window only tells the
    // host which edition asks.
    std::u16string edition = DataDialogDefaultExt;
    if (OnGetInfoactURL)
        OnGetInfoactURL(this, edition);
}

void TFrame_FormulWindow::menu_ApliParamsClick() {
    jestautoUpdate = param(u"AutoUpdate") == u"2";
    if (OnShowApliParams)
        OnShowApliParams(this);
}

void TFrame_FormulWindow::SetAutoUpdateActive(bool v) {
    AutoUpdateActive = v;
    Timer2.SetEnabled(v);
    watchUpdateInput(v);
}

void TFrame_FormulWindow::watchUpdateInput(bool on) {
    FUpdateInputSeen = false;
    FUpdateQuietTicks = -1;
    if (!on) {
        FUpdateInputWatch.reset();
        return;
    }
    if (!FUpdateInputWatch)
        FUpdateInputWatch = std::make_unique<TUpdateInputWatch>(this, FUpdateInputSeen);
    qApp->installEventFilter(FUpdateInputWatch.get());
}

bool TFrame_FormulWindow::updateQuestionWouldInterrupt() {
    // A modal question popping up now would take the keys meant for the field.
    const bool typed = FUpdateInputSeen;
    FUpdateInputSeen = false;
    if (typed)
        FUpdateQuietTicks = 0;
    if (typed || QApplication::activePopupWidget())
        return true;
    const QWidget* form = window();
    for (TFormulEditManager* m : FormulEditManagers())
        if (m->IsEdit() && m->FormulScrollBox() && form->isAncestorOf(m->FormulScrollBox()))
            return true;
    // Someone who has started working pauses between steps (to read, to find the next box); a
    // second's pause is no sign they are done. Once keys or clicks came, wait for a longer calm.
    if (FUpdateQuietTicks >= 0 && ++FUpdateQuietTicks < kUpdateQuietTicksAfterInput)
        return true;
    return false;
}

void TFrame_FormulWindow::Timer2Timer() {
    Timer2.Stop();
    if (!AutoUpdateActive) {
        watchUpdateInput(false);
        return;
    }
    QWidget* form = window();
    if (!form || form == this || !form->isActiveWindow() || updateQuestionWouldInterrupt()) {
        Timer2.Start();
        return;
    }
    watchUpdateInput(false);
    // Without the query's address the check is off: nothing to ask about either.
    std::u16string address;
    if (OnGetInfoactURL)
        OnGetInfoactURL(this, address);
    if (address.empty())
        return;
    const std::u16string autoUpdate = param(u"AutoUpdate");
    const bool refused = !autoUpdate.empty() && autoUpdate != u"2";
    if (param(u"AutoUpdateQuery") == u"2") {
        if (!refused)
            PostCheckForUpdates(false);
        return;
    }
    if (refused)
        return;
    TPytanieOAktualizacje question(form);
    const int answer = UpdateQuestionExec ? UpdateQuestionExec(question) : question.exec();
    const bool remember = question.cb_Save->isChecked();
    if (answer == QDialog::Accepted)
        PostCheckForUpdates(false, true);
    else if (remember)
        GetApliParams().SetParam(u"AutoUpdate", u"1");
    if (remember)
        GetApliParams().SetParam(u"AutoUpdateQuery", u"2");
}

void TFrame_FormulWindow::PostCheckForUpdates(bool userAsked, bool agreed) {
    QMetaObject::invokeMethod(
        this, [this, userAsked, agreed] { CheckForUpdates(userAsked, agreed); },
        Qt::QueuedConnection);
}

std::u16string TFrame_FormulWindow::BuildWhatsNewPage(const TListVersions& list) {
    std::u16string html = u"<html>\r\n<head><title>Co nowego?</title><link rel=\"stylesheet\" "
                          u"href=\"UpgradeHistory.css\" type=\"text/css\"></head>\r\n<body>\r\n"
                          u"<small>\r\n<h3>Co nowego w programie?</h3>\r\n";
    if (list.Count() > 0)
        html += u"<p></p>\r\n<a href=\"" + std::u16string(kSetupLink) +
                attribute(list.Items(0).url) +
                u"\">Instalator aktualizacji do pobrania &gt;&gt;</a>\r\n<p></p>\r\n";
    html += u"<ul>\r\n";
    for (int32_t i = 0; i < list.Count(); ++i) {
        const TRecordVersion v = list.Items(i);
        html += u"<li>\r\n";
        html += i == 0 ? u"<b>Najnowsza wersja</b> " : u"wersja ";
        html += v.wersja + u" z dnia " + shortDate(v.data) + u": \r\n<ul>\r\n";
        if (!v.opis.empty())
            html += v.opis + u"\r\n";
        html += u"</ul>\r\n</li>\r\n";
    }
    html += u"</ul>\r\n</body>\r\n</html>\r\n";
    return html;
}

void TFrame_FormulWindow::CheckForUpdates(bool userAsked, bool agreed) {
    if (FCheckingUpdates)
        return;
    std::u16string address;
    if (OnGetInfoactURL)
        OnGetInfoactURL(this, address);
    if (address.empty())
        return;
    FCheckingUpdates = true;
    QWidget* form = window();
    auto* info = new QLabel(
        QString::fromUtf8("Trwa sprawdzanie dostępności\n\naktualizacji programu"), form);
    info->setObjectName(QStringLiteral("InfoPanel"));
    info->setTextFormat(Qt::PlainText);
    info->setAlignment(Qt::AlignCenter);
    info->setFrameShape(QFrame::Box);
    info->setAutoFillBackground(true);
    info->adjustSize();
    info->move((form->width() - info->width()) / 2, (form->height() - info->height()) / 2);
    info->show();
    const std::unique_ptr<QLabel> panel(info);
    auto done = ScopeGuard([this] { FCheckingUpdates = false; });

    TListVersions& list = versionList();
    bool fetched = false;
    std::u16string replyError;
    {
        const WaitCursorScope busy;
        fetched = FetchVersions
                      ? FetchVersions(UpdateProductId, address, list)
                      : FetchVersionList(UpdateProductId, u"", list, param(u"Internet_Settings"),
                                         address, &replyError);
    }
    if (!fetched && !replyError.empty()) {
        info->hide();
        uiServices().message(u"Uwaga!", replyError, UiServices::Icon::Error);
        return;
    }
    if (!fetched) {
        info->hide();
        if (!userAsked && !agreed) {
            SendToAppLog(u"Sprawdzanie aktualizacji: brak połączenia z serwerem " + address);
            return;
        }
        uiServices().message(
            u"Uwaga!",
            u"Wystąpił błąd połączenia z serwerem danych.\nProgram nie mógł pobrać "
            u"informacji o dostępności aktualizacji. Należy sprawdzić ustawienia "
            u"połaczenia internetowego i zapory internetowej (\"firewall\").",
            UiServices::Icon::Error);
        return;
    }
    try {
        if (!RunningVersion.empty())
            list.Filtr().FromVersion = RunningVersion;
        list.Filtruj();
        if (list.Count() > 0) {
            if (list.Items(list.Count() - 1).url.empty())
                throw std::runtime_error("no installer address");
            info->hide();
            const std::u16string html = BuildWhatsNewPage(list);
            if (ShowWhatsNew) {
                ShowWhatsNew(html);
                return;
            }
            showWhatsNewPage(html);
        } else if (userAsked) {
            info->hide();
            uiServices().message(FromQString(QApplication::applicationName()),
                                 u"Brak nowszej wersji programu.");
        }
    } catch (...) {
        info->hide();
        uiServices().message(u"Uwaga!",
                             u"Wystąpił błąd w pobranych danych o dostępności "
                             u"aktualizcji programu.\nProgram nie potrafi określić "
                             u"przyczyny błędu. Prosimy o zawiadomienie pomocy "
                             u"technicznej",
                             UiServices::Icon::Error);
    }
}

TForm_HTML* TFrame_FormulWindow::WhatsNewWindow() const {
    return FWhatsNew;
}

void TFrame_FormulWindow::showWhatsNewPage(const std::u16string& html) {
    TForm_HTML* form = ShowHTMLText(this, html, u"", true);
    FWhatsNew = form;
    // The window is shared: another text may be shown in it later, and it may outlive this
    // frame. Links other than the installer's keep the window's own handling.
    const QPointer<TFrame_FormulWindow> frame(this);
    form->OnHTMLViewer1HotSpotTargetClick = [frame](const std::u16string& URL,
                                                    const std::u16string&) {
        return frame && frame->DownloadSetup(URL);
    };
}

bool TFrame_FormulWindow::DownloadSetup(std::u16string_view link) {
    const std::u16string_view prefix(kSetupLink);
    if (link.size() < prefix.size() || upper(link.substr(0, prefix.size())) != upper(prefix))
        return false;
    const std::u16string_view url = link.substr(prefix.size());
    // Only a secure address goes to the browser; the program itself runs nothing it fetched.
    if (url.size() < 8 || upper(url.substr(0, 8)) != u"HTTPS://") {
        uiServices().message(u"Uwaga!", u"Adres instalatora aktualizacji jest nieprawidłowy.",
                             UiServices::Icon::Error);
        return true;
    }
    if (OpenUrl)
        OpenUrl(url);
    else
        openInBrowser(url);
    return true;
}

} // namespace vimo::docwindow
