#pragma once

// What the tax-return window's menus and start panel open outside their own code: pages of
// the program's text archives (through the help window, which its own unit installs), the
// about, welcome and tips windows, e-filing and the organisation chooser (each installed by the
// part of the program that builds it), and web pages and mail links, which only ever open with
// the schemes http, https and mailto.

#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class QUrl;
class QWidget;

namespace vimo::app {

class TForm_PITWindow;

struct TPITWindowHooks {
    // Shows page of archive (such as "teksty.hta") in the help window; false when it cannot.
    std::function<bool(QWidget* owner, std::u16string_view archive, std::u16string_view page)>
        ShowHTMLForm;
    // The about window on its first page.
    std::function<void(QWidget* owner)> ShowAbout;
    // The welcome window (made once, shown again).
    std::function<void(QWidget* owner)> ShowWelcome;
    // The tips window ("Różne porady", "Czy wiesz, że ... ?").
    std::function<void(QWidget* owner)> ShowTips;
    // "Zeznania do Urzędu".
    std::function<void(TForm_PITWindow* window)> DataToUS;
    // The organisation panel's commands: "ShowDefaultOPPInfo", "l_SpisOppClick".
    std::function<void(TForm_PITWindow* window, std::u16string_view command)> OPPCommand;
    // The edition's information panel ("index.html" of "infoTop.hta") on the start panel.
    std::function<void(TForm_PITWindow* window)> ShowInfoTop;
    // The help of a form (its project file, such as "PIT37_23.ZrDEF") through a document
    // window's frame; false when it has none.
    std::function<bool(QWidget* owner, std::u16string_view projectFile)> OpenHelpToDoc;
};
TPITWindowHooks& PITWindowHooks();

// The notice told when a text of the program is not available.
inline constexpr std::u16string_view kTextNotAvailable =
    u"W tej wersji programu tekst jest jeszcze niedostępny. \nSprawdź czy jest dostępna "
    u"aktualizacja programu - menu \"Pomoc / Program w internecie / Aktualizuj program\".";

// Shows a page of an archive through the help window; without one, or when it fails, the
// notice above is told.
bool ShowPITPage(QWidget* owner, std::u16string_view archive, std::u16string_view page);

// The help of the form of symbol (such as "PIT37_23"): nothing while no document window is
// open, the notice when the help cannot be shown.
void OpenHelpToDoc(QWidget* owner, std::u16string_view symbol);

// The table of tax treaties of the year (2015 or 2016) in the help window; the notice for
// another year or when it cannot be shown.
bool ShowTaxTreatiesTable(QWidget* owner, int32_t year);

// Opens a web page or mail link with the desktop's programs; any scheme other than http, https
// and mailto is refused. LinkOpener, when set, opens instead (tests). The link goes to
// BrowserLauncher; when that program cannot be started, or ends reporting a failure (no
// browser set up), the person is told so, with the address to open by hand.
bool OpenWebLink(const QString& url);
std::function<bool(const QUrl&)>& LinkOpener();
// The program that hands a link to the desktop's browser or mail program ("xdg-open").
std::string& BrowserLauncher();
// The maker's page of path (such as "/forum12/").
QString MakerPage(std::u16string_view path);
// The update-history page of this program's version.
QString UpdateHistoryPage();

// The setting naming the update server the version query goes to ("https://host[:port]").
inline constexpr std::u16string_view kUpdateServerParam = u"UpdateServer";
// The update server of the settings; unset or empty, the maker's server.
std::u16string UpdateServerAddress();

} // namespace vimo::app
