// The tax-return window's menus and start panel offscreen: pages of the text archives through
// the help window's hook (or the notice without one), web links limited to http, https and
// mailto, the start panel's links, and the recent files filled by saving.

#include "base/program/UiServices.h"
#include "base/resources/ResourceMan.h"
#include "base/settings/ApliParams.h"
#include "desktop/app/SetFiles.h"
#include "desktop/app/window/PITWindow.h"
#include "desktop/app/window/PITWindowLinks.h"
#include "desktop/docwindow/frame/tests/FrameTestSupport.h"
#include "desktop/formdoc/model/FormulData.h"
#include "platform/TextCodec.h"
#include "resources/compiled/FormResources.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace vimo;
using namespace vimo::app;
namespace fs = std::filesystem;

namespace {

// Each test gets a fresh window whose outward calls end in the fixture instead of on the desktop:
// help pages in pages, web links in links, messages in ui.entries. SetUp installs the hooks before
// it makes the window, and a test that needs other behaviour replaces a hook itself. The hooks are
// shared by the whole process, so TearDown empties the four set here or in the tests;
// BrowserLauncher is not among them and is put back by the test that changes it.
class PITWindowMenusTest : public ::testing::Test {
protected:
    void SetUp() override {
        docwindow::test::testApp();
        docwindow::SetProjectResourceModules({&programResources(), &formResources()});
        dir = folder.path();
        // Archive and page are joined with a bar so that one string comparison checks both, as in
        // "teksty.hta|qaa.html".
        PITWindowHooks().ShowHTMLForm = [this](QWidget*, std::u16string_view archive,
                                               std::u16string_view page) {
            pages.push_back(std::u16string(archive) + u"|" + std::u16string(page));
            return true;
        };
        LinkOpener() = [this](const QUrl& url) {
            links.push_back(url.toString());
            return true;
        };
        window = new TForm_PITWindow;
        window->resize(900, 700);
        window->show();
        // Lets the show and the resize be handled before a test looks for buttons or measures the
        // start panel.
        QApplication::processEvents();
    }
    void TearDown() override {
        // The installed lambdas capture the fixture or a test's local variables, so they must not
        // outlive the test.
        PITWindowHooks() = {};
        LinkOpener() = {};
        SaveSetDialog() = {};
        NewSetWizardRunner() = {};
        // The QPointer turns null when the window is deleted elsewhere, which keeps this from
        // deleting it twice.
        if (window) {
            window->FormulWindowFrame->SetNoSave(true);
            window->close();
            delete window.data();
        }
        docwindow::SetProjectResourceModules({});
    }
    // Searches the start panel at all depths by object name. The result is null when no push
    // button has that name, and the tests use it at once, so the name must match exactly.
    QPushButton* startLink(const char* name) {
        return window->StartPanel()->findChild<QPushButton*>(QString::fromUtf8(name));
    }

    // Made first and removed last, after the window and everything it saved.
    TempFolder folder;
    // Messages are recorded in entries in the order they come; answers to questions are queued in
    // choices before the action that asks.
    RecordingUiServices ui;
    QPointer<TForm_PITWindow> window;
    fs::path dir;
    std::vector<std::u16string> pages;
    std::vector<QString> links;
};

} // namespace

TEST_F(PITWindowMenusTest, TextEntriesOpenTheirPagesAndWithoutTheHelpWindowTellTheNotice) {
    // Each pair holds the name of a menu entry and the "archive|page" string its click has to
    // leave in pages.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"m_qaa", u"teksty.hta|qaa.html"},
        {u"menu_PDOF", u"pdof2016.hta|index.html"},
        {u"UmowyUPO", u"UmowyUPO2016.hta|indexUPO.html"},
        {u"Jakiewybraformularzepodatkowe1", u"teksty.hta|jakiform.htm"},
        {u"m_DlaFirm", u"teksty.hta|firmy.htm"},
        {u"m_WarunkiLic", u"teksty.hta|licencja.htm"},
    };
    for (const auto& [name, page] : cases) {
        QAction* action = window->MenuAction(name);
        ASSERT_NE(action, nullptr) << utf16ToUtf8(name);
        action->trigger();
        // Calling back() on an empty vector is undefined, so a hook that was not called has to
        // stop the test here.
        ASSERT_FALSE(pages.empty());
        EXPECT_EQ(pages.back(), page);
    }
    // The start panel's links run the same entries.
    startLink("Label14")->click();
    // The same page as for m_qaa, the first of the cases above.
    EXPECT_EQ(pages.back(), u"teksty.hta|qaa.html");
    startLink("Label21")->click();
    EXPECT_EQ(pages.back(), u"zpd2016.hta|index.html");

    // With the hook empty the entry has no window to show its page in, and the notice comes
    // instead. The entries are not cleared before the count, so exactly one also shows that the
    // pages opened earlier gave no message.
    PITWindowHooks().ShowHTMLForm = {};
    window->MenuAction(u"menu_DochZagr")->trigger();
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].caption, u"UWAGA !");
    EXPECT_EQ(ui.entries[0].text, kTextNotAvailable);
}

TEST_F(PITWindowMenusTest, WebEntriesOpenTheMakersPagesAndOnlyWebAndMailLinksOpen) {
    // Without an edition panel the organisation menu stays.
    EXPECT_FALSE(window->InfoTopShown());
    EXPECT_TRUE(window->findChild<QMenu*>(QStringLiteral("m_OPP"))->menuAction()->isVisible());
    // The order of these four clicks matters, since the links are checked by index below.
    window->MenuAction(u"m_Forum1")->trigger();
    startLink("Label7")->click();
    window->MenuAction(u"m_OPPStrona")->trigger();
    window->MenuAction(u"menu_HistAppl")->trigger();
    ASSERT_EQ(links.size(), 4u);
    EXPECT_EQ(links[0], QStringLiteral("https://www.zoqkt.pl/forum12/"));
    EXPECT_EQ(links[1], QStringLiteral("https://www.zoqkt.pl/"));
    EXPECT_EQ(links[2], QStringLiteral("https://www.zoqkt.pl/opp/"));
    // Just the start is compared, because the value after "v=" is not fixed by this test.
    EXPECT_TRUE(
        links[3].startsWith(QStringLiteral("https://www.zoqkt.pl/link/vimo2016actualhist.php?v=")));

    // Starting from an empty list, the final count of two proves that none of the refused
    // addresses reached the opener.
    links.clear();
    EXPECT_TRUE(OpenWebLink(QStringLiteral("mailto:biuro@example.com")));
    // The scheme is accepted in capitals too; QUrl turns it into lower case when it parses the
    // address.
    EXPECT_TRUE(OpenWebLink(QStringLiteral("HTTP://example.com/a")));
    for (const char* refused :
         {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", "smb://serwer/udzial", ""})
        EXPECT_FALSE(OpenWebLink(QString::fromUtf8(refused))) << refused;
    EXPECT_EQ(links.size(), 2u);
}

// "Strona informacji o O.P.P." through the desktop's launcher: a launcher that is missing, or
// that ends with a failure (no browser set up), is told about with the address; one that
// hands the page on says nothing.
TEST_F(PITWindowMenusTest, AWebPageThatCannotBeOpenedIsToldAboutWithItsAddress) {
    // Without an opener the address goes to the program that BrowserLauncher names, which is the
    // path tested here.
    LinkOpener() = {};
    const std::string saved = BrowserLauncher();
    // Writes a shell script that does nothing but end with the given code. The temporary stream is
    // closed at the end of its statement, so the file is complete before it is run, and without
    // the execute permission every script would look like a launcher that cannot start.
    const auto script = [&](const char* name, int code) {
        const fs::path p = dir / name;
        std::ofstream(p) << "#!/bin/sh\nexit " << code << "\n";
        fs::permissions(p, fs::perms::owner_all);
        return p.string();
    };
    // The first launcher is a path where no file was made, the second starts and ends with code 3,
    // the third ends with 0. A message is expected for the first two.
    const struct {
        const char* name;
        std::string launcher;
        bool told;
    } cases[] = {
        {"no launcher", (dir / "brak-programu").string(), true},
        {"no browser set up", script("bez-przegladarki", 3), true},
        {"page handed on", script("przegladarka", 0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that the count below is that of one click.
        ui.entries.clear();
        BrowserLauncher() = c.launcher;
        window->MenuAction(u"m_OPPStrona")->trigger();
        // The launcher's end comes through the event loop.
        QElapsedTimer waited;
        waited.start();
        // The wait ends with the first message. Where one is expected, 10 seconds is an upper
        // limit; where none is, the loop runs its full 500 ms to give a wrong message time to
        // appear.
        while (ui.entries.empty() && waited.elapsed() < (c.told ? 10000 : 500)) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(5);
        }
        ASSERT_EQ(ui.entries.size(), c.told ? 1u : 0u);
        if (!c.told)
            continue;
        EXPECT_EQ(ui.entries[0].icon, UiServices::Icon::Warning);
        const std::u16string& text = ui.entries[0].text;
        // The message starts with the launcher's full path in brackets and ends with the address
        // on a line of its own, so the user can copy it.
        EXPECT_TRUE(
            text.starts_with(u"Nie udało się otworzyć strony w przeglądarce internetowej (" +
                             utf8ToUtf16(c.launcher) + u")"))
            << utf16ToUtf8(text);
        EXPECT_TRUE(text.ends_with(u"\nhttps://www.zoqkt.pl/opp/")) << utf16ToUtf8(text);
    }
    BrowserLauncher() = saved;
}

TEST_F(PITWindowMenusTest, CommandsGoToTheirHooksAndTheWelcomeLinkFollowsItsMenuEntry) {
    // The hooks share one list, so a single comparison checks both which hook ran and in what
    // order.
    std::vector<std::u16string> calls;
    PITWindowHooks().ShowAbout = [&](QWidget*) { calls.push_back(u"about"); };
    PITWindowHooks().ShowWelcome = [&](QWidget*) { calls.push_back(u"welcome"); };
    PITWindowHooks().ShowTips = [&](QWidget*) { calls.push_back(u"tips"); };
    // The organisation commands share one hook and differ by the string passed: the menu entry
    // sends ShowDefaultOPPInfo, the start panel's link l_SpisOppClick.
    PITWindowHooks().OPPCommand = [&](TForm_PITWindow* w, std::u16string_view command) {
        EXPECT_EQ(w, window.data());
        calls.emplace_back(command);
    };
    window->MenuAction(u"menu_Abaut")->trigger();
    window->MenuAction(u"m_OdAutora")->trigger();
    startLink("b_porady")->click();
    startLink("l_porady")->click();
    window->MenuAction(u"m_OPPInfo")->trigger();
    startLink("l_SpisOpp")->click();
    EXPECT_EQ(calls, (std::vector<std::u16string>{u"about", u"welcome", u"tips", u"tips",
                                                  u"ShowDefaultOPPInfo", u"l_SpisOppClick"}));

    EXPECT_FALSE(startLink("Label5")->isVisible());
    window->m_OdAutora->setVisible(true);
    // The link takes over its menu entry's visibility when the panel is laid out, so the layout is
    // run after the entry is shown.
    window->LayoutStartPanel();
    EXPECT_TRUE(startLink("Label5")->isVisible());
}

TEST_F(PITWindowMenusTest, TheStartPanelLiesBelowTheMenuAndFollowsTheWindowsSize) {
    const QWidget* bar = window->FormulWindowFrame->ControlBar;
    // The bar's lower edge is converted to window coordinates, because the bar may lie inside
    // other widgets. Its height as y is the first row below it, which is where the panel has to
    // begin.
    const int barBottom = bar->mapTo(window.data(), QPoint(0, bar->height())).y();
    EXPECT_EQ(window->StartPanel()->geometry().top(), barBottom);
    window->resize(1000, 760);
    // The second round picks up events that handling the resize may have posted.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(window->StartPanel()->width(), 1000);
    // QRect::bottom() is top plus height minus 1, so a panel reaching the window's edge would end
    // at 759. The expected 758 leaves one row free.
    EXPECT_EQ(window->StartPanel()->geometry().bottom(), 760 - 2);
}

// "Tak" to the save question of "Dołącz / odłącz" names the set's new file in the caption at
// once: the wizard that follows is shown under it, and cancelling it keeps it.
TEST_F(PITWindowMenusTest, TheCaptionNamesTheFileSavedBeforeTheSetIsChanged) {
    formdoc::TFormulData* d = window->LoadProject(u"PIT37_23", u"PIT37_23.ZrDEF", false);
    ASSERT_NE(d, nullptr);
    // An unchanged set would give no reason for the save question that is answered below.
    d->SetChanged(true);
    window->Files.DocumentsFolder = utf8ToUtf16(dir.string());
    // The answer is a bare name. The folder comes from DocumentsFolder and the extension is added
    // on saving, which gives "Przed zmianą.VIMO2016NG" in dir.
    SaveSetDialog() = [](std::u16string_view, bool) {
        return std::optional<TSaveSetAnswer>(TSaveSetAnswer{u"Przed zmianą", false, {}});
    };
    const QString named =
        QString::fromStdU16String(utf8ToUtf16((dir / "Przed zmianą").string()) + u" - ");
    QString underTheWizard;
    // Reads the caption while the wizard would be on screen; returning false cancels it.
    NewSetWizardRunner() = [&](TForm_PITWindow* owner, TDocumentList&, bool, TSettlementFlags&,
                               formdoc::TStrings&) {
        underTheWizard = owner->windowTitle();
        return false;
    };
    // Queued before the trigger, because the question is asked while the action runs.
    ui.choices.push_back(UiServices::Answer::Yes);
    window->FormulWindowFrame->Action(u"menu_Add")->trigger();
    ASSERT_EQ(window->Data().DataFileName(),
              utf8ToUtf16((dir / "Przed zmianą.VIMO2016NG").string()));
    EXPECT_TRUE(underTheWizard.startsWith(named)) << underTheWizard.toStdString();
    EXPECT_TRUE(window->windowTitle().startsWith(named)) << window->windowTitle().toStdString();
}

TEST_F(PITWindowMenusTest, ASavedSetIsOfferedAmongTheRecentFilesAndOpensFromThere) {
    ASSERT_NE(window->LoadProject(u"PIT37_23", u"PIT37_23.ZrDEF", false), nullptr);
    window->Files.DocumentsFolder = utf8ToUtf16(dir.string());
    SaveSetDialog() = [](std::u16string_view, bool) {
        return std::optional<TSaveSetAnswer>(TSaveSetAnswer{u"Ostatni", false, {}});
    };
    window->FormulWindowFrame->Action(u"menu_Save")->trigger();
    const std::u16string saved = utf8ToUtf16((dir / "Ostatni.VIMO2016NG").string());
    ASSERT_EQ(window->Data().DataFileName(), saved);
    // The caption names the set's file.
    EXPECT_TRUE(window->windowTitle().startsWith(
        QString::fromStdU16String(utf8ToUtf16((dir / "Ostatni").string()) + u" - ")));
    ASSERT_GT(GetApliParams().HistoryCount(), 0u);
    // The newest file stands at index 0.
    EXPECT_EQ(GetApliParams().GetHistoryItem(0), saved);

    // Empties the window and clears its modified state, so that the set found afterwards can have
    // come from the history entry alone.
    window->FormulWindowFrame->RemoveFormuls();
    window->FormulWindowFrame->SetModified(false);
    ASSERT_EQ(window->FormulDataList().Count(), 0);
    window->UpdateHistoryMenu();
    const QList<QAction*> entries = window->MenuHistory1->actions();
    ASSERT_FALSE(entries.isEmpty());
    // The menu text is a numbered mnemonic and the file name without its folder.
    EXPECT_EQ(entries.front()->text(), QStringLiteral("&1 Ostatni.VIMO2016NG"));
    entries.front()->trigger();
    EXPECT_EQ(window->FormulDataList().Count(), 1);
    EXPECT_EQ(window->Data().DataFileName(), saved);

    // More files than the menu shows: the whole list offers them all.
    for (int i = 0; i < 12; ++i)
        GetApliParams().AddHistory(utf8ToUtf16((dir / ("inny" + std::to_string(i))).string()));
    // Twelve other files were added after the set, so adding it again brings it back to the front.
    GetApliParams().AddHistory(saved);
    window->UpdateHistoryMenu();
    QAction* all = window->MenuHistory1->findChild<QAction*>(QStringLiteral("MenuHistoryAll"));
    ASSERT_NE(all, nullptr);
    int listed = 0;
    // Triggering the entry blocks inside the dialog's own event loop, so the checks are queued
    // first and run once that loop starts. The captured locals stay valid because trigger()
    // returns after the dialog is closed.
    QTimer::singleShot(0, [&] {
        auto* d = QApplication::activeModalWidget();
        ASSERT_NE(d, nullptr);
        auto* list = d->findChild<QListWidget*>(QStringLiteral("ListBox"));
        listed = list->count();
        // The newest file is preselected with its full path, so pressing OK opens the saved set.
        EXPECT_EQ(list->currentItem()->text().toStdU16String(), saved);
        d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    window->FormulWindowFrame->RemoveFormuls();
    window->FormulWindowFrame->SetModified(false);
    all->trigger();
    // Twelve added files and the set make 13; the history may hold more.
    EXPECT_GE(listed, 13);
    EXPECT_EQ(window->FormulDataList().Count(), 1);
    EXPECT_EQ(window->Data().DataFileName(), saved);
}
