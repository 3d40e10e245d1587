/*
 * Tests the frame's check for a newer program version against a local HTTPS server. The fixture
 * replaces the question dialog, the news page and the browser call with hooks that record what
 * reached them, and requests are counted from the server's log, so a test can tell asking,
 * fetching and showing apart. The user's decision is kept in the settings AutoUpdate and
 * AutoUpdateQuery, which start empty in each test. Time moves just when a test advances the tick
 * source. The later fixture adds a loaded form and real key events to find out when the question
 * may interrupt the user.
 */
#include "base/net/InternetSettings.h"
#include "base/net/VersionList.h"
#include "base/net/tests/test_server.h"
#include "base/program/UiServices.h"
#include "base/settings/ApliParams.h"
#include "desktop/docwindow/dialogs/UpdateQuestion.h"
#include "desktop/docwindow/edit/FormulEditManager.h"
#include "desktop/docwindow/frame/FormulWindowFrame.h"
#include "desktop/docwindow/frame/tests/FrameTestSupport.h"
#include "desktop/docwindow/frame/tests/SetFixture.h"
#include "desktop/htmlview/HtmlForm.h"
#include "desktop/htmlview/HtmlFrame.h"
#include "desktop/widgets/QtText.h"
#include "desktop/widgets/TickTimer.h"
#include "platform/TextCodec.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTextBlock>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::docwindow;

namespace {

class UpdateCheck : public ::testing::Test, public test::AppInit {
protected:
    // One server serves the whole suite, so its log keeps growing from test to test. Tests
    // therefore compare the request count with one taken beforehand rather than with a fixed
    // number.
    static void SetUpTestSuite() {
        server_ = new TestHttpsServer;
        ASSERT_TRUE(server_->start());
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    UpdateCheck() {
        form.resize(600, 400);
        auto* layout = new QVBoxLayout(&form);
        frame = new TFrame_FormulWindow(&form);
        layout->addWidget(frame);
        // The hook reads the member at the time of the call, so a test may change or empty the
        // address after the frame has been made.
        frame->OnGetInfoactURL = [this](TFrame_FormulWindow*, std::u16string& url) {
            url = server;
        };
        // Plays the user: sets the "remember" tick in the dialog and returns the chosen button
        // without running the dialog. Both members are read at the call, so tests set them before
        // the timer runs.
        frame->UpdateQuestionExec = [this](TPytanieOAktualizacje& q) {
            ++questions;
            q.cb_Save->setChecked(remember);
            return answer;
        };
        frame->ShowWhatsNew = [this](const std::u16string& html) { pages.push_back(html); };
        frame->OpenUrl = [this](std::u16string_view url) {
            opened.emplace_back(url);
            return true;
        };
        // The connection goes straight to the local server and accepts its certificate through the
        // server's own CA file. Without these settings the requests could fail for reasons the
        // tests are not about.
        TKuvoLIBInternetSettings s;
        s.FIgnoreProxy = true;
        s.CAFile = server_->caFile();
        GetApliParams().SetParam(u"Internet_Settings", s.asString());
        for (const char16_t* key : {u"AutoUpdate", u"AutoUpdateQuery"})
            GetApliParams().SetParam(key, u"");
    }
    ~UpdateCheck() override {
        // Goes through a copy, because deleting a form can change the list of open forms during
        // the loop. A news window can outlive its frame, so it has to be deleted here and not left
        // to the form.
        for (TForm_HTML* html : std::vector<TForm_HTML*>(TForm_HTML::OpenForms()))
            delete html;
        // The settings are shared by the whole process, so what a test stored must not reach the
        // next one.
        for (const char16_t* key : {u"AutoUpdate", u"AutoUpdateQuery", u"Internet_Settings"})
            GetApliParams().SetParam(key, u"");
        test::switchOffUpdateCheck();
    }
    // A key that is not set reads the same as one stored empty, which is what the tests compare
    // with.
    std::u16string param(const char16_t* key) {
        const TParamValue v = GetApliParams().GetParam(key);
        return v ? *v : std::u16string();
    }
    static size_t requests() {
        const std::string log = server_->log();
        size_t n = 0;
        // Each search starts one character after the previous hit, so every mention of the path in
        // the log is counted once.
        for (size_t at = log.find("/external/ask.php"); at != std::string::npos;
             at = log.find("/external/ask.php", at + 1))
            ++n;
        return n;
    }
    // The window's form is active and its second has passed; then the posted check runs.
    void timerRuns() {
        // The order matters: the window is made active first, then its second passes, and
        // processEvents finally runs the check that the timer has posted. A failed assertion here
        // leaves just this helper, and the calling test goes on.
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(form.isActiveWindow());
        ticks.Advance(1000);
        QCoreApplication::processEvents();
    }

    // Has to be running before a fixture object is made, since the default of the server member
    // asks it for its port.
    static TestHttpsServer* server_;
    // Declared before the form, so the tick source exists before the frame is made and is
    // destroyed after the form and the frame in it.
    widgets::TTickSource ticks;
    QWidget form;
    TFrame_FormulWindow* frame;
    std::u16string server = utf8ToUtf16("https://127.0.0.1:" + std::to_string(server_->port()));
    int questions = 0;
    bool remember = false;
    int answer = QDialog::Rejected;
    std::vector<std::u16string> pages;
    std::vector<std::u16string> opened;
};

TestHttpsServer* UpdateCheck::server_ = nullptr;

// AutoUpdate "1" means no checking. It has to hold both while the question is still undecided and
// when AutoUpdateQuery "2" says not to ask again.
TEST_F(UpdateCheck, ADecidedNoMeansNeitherQuestionNorRequest) {
    GetApliParams().SetParam(u"AutoUpdate", u"1");
    const size_t before = requests();
    timerRuns();
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(requests(), before);
    GetApliParams().SetParam(u"AutoUpdateQuery", u"2");
    // Arms the check again for the second half, since it otherwise runs once per window.
    frame->SetAutoUpdateActive(true);
    timerRuns();
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(requests(), before);
}

TEST_F(UpdateCheck, NieWithTheTickRemembersBothAnswers) {
    remember = true;
    answer = QDialog::Rejected;
    const size_t before = requests();
    timerRuns();
    EXPECT_EQ(questions, 1);
    // The refusal is stored as AutoUpdate "1", and the tick as AutoUpdateQuery "2", which keeps
    // the question from coming back.
    EXPECT_EQ(param(u"AutoUpdate"), u"1");
    EXPECT_EQ(param(u"AutoUpdateQuery"), u"2");
    EXPECT_EQ(requests(), before);
    // The check runs once per window.
    ticks.Advance(3000);
    EXPECT_EQ(questions, 1);
}

TEST_F(UpdateCheck, TakFindsANewerVersionAndItsLinkOpensOnlyInTheBrowser) {
    remember = true;
    answer = QDialog::Accepted;
    frame->RunningVersion = u"1.8.3.18";
    const size_t before = requests();
    timerRuns();
    EXPECT_EQ(questions, 1);
    // Agreeing leaves AutoUpdate empty, so an empty value together with AutoUpdateQuery "2" means
    // checking without a question.
    EXPECT_EQ(param(u"AutoUpdate"), u"");
    EXPECT_EQ(param(u"AutoUpdateQuery"), u"2");
    EXPECT_EQ(requests(), before + 1);
    ASSERT_EQ(pages.size(), 1u);
    const std::u16string link =
        u"<a href=\"cmd:LoadSetup&https://x/b.zip\">Instalator aktualizacji do pobrania "
        u"&gt;&gt;</a>";
    EXPECT_NE(pages[0].find(link), std::u16string::npos) << utf16ToUtf8(pages[0]);
    EXPECT_NE(pages[0].find(u"<b>Najnowsza wersja</b> 1.8.4.0 z dnia "), std::u16string::npos);
    EXPECT_NE(pages[0].find(u"<h3>Co nowego w programie?</h3>"), std::u16string::npos);

    // The command prefix is recognised in any letter case, and what follows it is handed on as the
    // address.
    EXPECT_TRUE(frame->DownloadSetup(u"CMD:LOADSETUP&https://x/b.zip"));
    EXPECT_EQ(opened, std::vector<std::u16string>{u"https://x/b.zip"});
    // Without the prefix the link is not the frame's to handle, hence false.
    EXPECT_FALSE(frame->DownloadSetup(u"https://x/b.zip"));
    RecordingUiServices ui;
    // A true result says that the command was taken, not that something was opened. The http and
    // file addresses are refused with a message each, so opened stays at one and the messages come
    // to two.
    EXPECT_TRUE(frame->DownloadSetup(u"cmd:LoadSetup&http://x/b.exe"));
    EXPECT_TRUE(frame->DownloadSetup(u"cmd:LoadSetup&file:///tmp/x.exe"));
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(ui.entries.size(), 2u);
}

TEST_F(UpdateCheck, ALastNewerEntryWithoutAnInstallerIsBrokenData) {
    frame->FetchVersions = [](std::u16string_view, std::u16string_view, TListVersions& list) {
        list.SetAsString(u"wersja,plik,opis,data,app\r\n9.0.0.1,https://x/n.zip,a,1244356608,"
                         u"VIMO2016NG\r\n9.0.0.0,,b,1244225536,VIMO2016NG\r\n");
        list.Filtr().Clear();
        return true;
    };
    RecordingUiServices ui;
    frame->CheckForUpdates(true);
    EXPECT_TRUE(pages.empty());
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].caption, u"Uwaga!");
    EXPECT_EQ(ui.entries[0].text, u"Wystąpił błąd w pobranych danych o dostępności aktualizcji "
                                  u"programu.\nProgram nie potrafi określić przyczyny błędu. "
                                  u"Prosimy o zawiadomienie pomocy technicznej");

    // A reply the list cannot read says the same.
    frame->FetchVersions = {};
    // With the hook removed the check goes to the server again, and this product id makes it
    // answer with something that is not a version list.
    frame->UpdateProductId = u"bad";
    frame->CheckForUpdates(true);
    ASSERT_EQ(ui.entries.size(), 2u);
    EXPECT_EQ(ui.entries[1].text, ui.entries[0].text);
}

TEST_F(UpdateCheck, NoNewerVersionIsReportedOnlyToAUserWhoAsked) {
    // Higher than the version the server offers, so there is nothing newer to report.
    frame->RunningVersion = u"9.0.0.0";
    RecordingUiServices ui;
    // The argument tells whether the user asked for the check. With false the outcome "nothing
    // newer" stays silent, with true it is told.
    frame->CheckForUpdates(false);
    EXPECT_TRUE(ui.entries.empty());
    frame->CheckForUpdates(true);
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].text, u"Brak nowszej wersji programu.");
    EXPECT_TRUE(pages.empty());
}

TEST_F(UpdateCheck, CheckingSwitchedOnInTheSettingsChecksAtOnce) {
    frame->RunningVersion = u"1.8.3.18";
    int dialogs = 0;
    // The dialog is replaced by a counter and changes nothing itself. The test stores the new
    // value afterwards, in the place of a choice made in the dialog.
    frame->OnShowApliParams = [&](TFrame_FormulWindow*) { ++dialogs; };
    frame->Action(u"menu_Params")->trigger();
    EXPECT_EQ(dialogs, 1);
    GetApliParams().SetParam(u"AutoUpdate", u"2");
    const size_t before = requests();
    // Applying the settings notices that checking has been switched on and posts a check, which
    // runs in processEvents. Applying them again finds no change, so the request count stays the
    // same.
    frame->ApliParamsUseAll();
    QCoreApplication::processEvents();
    EXPECT_EQ(requests(), before + 1);
    EXPECT_EQ(pages.size(), 1u);
    // Already on: no check of its own.
    frame->ApliParamsUseAll();
    QCoreApplication::processEvents();
    EXPECT_EQ(requests(), before + 1);
}

TEST_F(UpdateCheck, AnUnreachableServerIsReportedOnlyToAUserWhoAsked) {
    // Nothing is expected to listen on this port, so the connection fails at once and no outside
    // network is needed.
    server = u"https://127.0.0.1:1";
    RecordingUiServices ui;
    // The program's own check, made without asking anybody, stays quiet.
    frame->CheckForUpdates(false);
    EXPECT_TRUE(ui.entries.empty());
    // The progress panel must be gone after a failure too, not just after a reply.
    EXPECT_FALSE(form.findChild<QWidget*>(QStringLiteral("InfoPanel")));
    // Asked for from the menu, the failure is told.
    frame->CheckForUpdates(true);
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].caption, u"Uwaga!");
    EXPECT_EQ(ui.entries[0].text,
              u"Wystąpił błąd połączenia z serwerem danych.\nProgram nie mógł pobrać informacji "
              u"o dostępności aktualizacji. Należy sprawdzić ustawienia połaczenia internetowego "
              u"i zapory internetowej (\"firewall\").");
    EXPECT_EQ(ui.entries[0].icon, UiServices::Icon::Error);
    // Without an address the check is off.
    server.clear();
    frame->CheckForUpdates(true);
    EXPECT_EQ(ui.entries.size(), 1u);
}

TEST_F(UpdateCheck, AFirstStartWithoutAConnectionSaysSoAfterTak) {
    // Nothing decided yet: the question comes; after "Tak" the person waits for an answer, and
    // a port of this computer that refuses the connection gets one.
    server = u"https://127.0.0.1:1";
    answer = QDialog::Accepted;
    {
        // The inner scope ends this recorder before the next one is made, so the messages of the
        // two starts are not mixed.
        RecordingUiServices ui;
        timerRuns();
        QCoreApplication::processEvents();
        EXPECT_EQ(questions, 1);
        ASSERT_EQ(ui.entries.size(), 1u);
        EXPECT_EQ(ui.entries[0].caption, u"Uwaga!");
        EXPECT_EQ(ui.entries[0].text,
                  u"Wystąpił błąd połączenia z serwerem danych.\nProgram nie mógł pobrać "
                  u"informacji o dostępności aktualizacji. Należy sprawdzić ustawienia "
                  u"połaczenia internetowego i zapory internetowej (\"firewall\").");
        EXPECT_EQ(ui.entries[0].icon, UiServices::Icon::Error);
        EXPECT_FALSE(form.findChild<QWidget*>(QStringLiteral("InfoPanel")));
        EXPECT_TRUE(pages.empty());
    }
    // "Tak" remembered: the later starts check without asking, and without a word.
    GetApliParams().SetParam(u"AutoUpdateQuery", u"2");
    frame->SetAutoUpdateActive(true);
    RecordingUiServices ui;
    timerRuns();
    QCoreApplication::processEvents();
    // The count runs over both starts: one question from the first and none from the second.
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(ui.entries.empty());
}

// A first start: the question must not come up while the user types, where it would take the
// keys meant for the field.
class UpdateQuestionWhileTyping : public UpdateCheck {
protected:
    UpdateQuestionWhileTyping() {
        frame->RunningVersion = u"9.0.0.0";
        doc = commands.LoadProject(u"", u"PITB_1", nullptr, true, false, true);
        frame->RefreshControls();
        ticks.Advance(200);
        // Replaces the hook of the base fixture to note also whether an editor was open at the
        // moment of asking, which the count alone would not show.
        frame->UpdateQuestionExec = [this](TPytanieOAktualizacje&) {
            ++questions;
            if (TFormulEditManager* em = frame->FormulEditManager(); em && em->IsEdit())
                askedWhileEditing = true;
            return int(QDialog::Rejected);
        };
        form.show();
        QApplication::setActiveWindow(&form);
    }
    // Types the text key by key into whatever has the focus, a little under half a second
    // between keys, as a user does.
    void type(const QString& text) {
        for (const QChar c : text) {
            ticks.Advance(400);
            // The focus is looked up for each key, so if something took it in between, the rest of
            // the text would go there and the field would come out short.
            QWidget* target = QApplication::focusWidget();
            ASSERT_TRUE(target);
            // Digits get their own key code, so '7' is sent as Key_0 + 7. Other characters share
            // Key_A, and the text carried by the event tells them apart.
            const int key = c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &press);
            QApplication::sendEvent(target, &release);
        }
    }

    // Made after the base fixture's constructor has run, so the frame it refers to already exists.
    test::TextSetCommands commands{*frame};
    formdoc::TFormulData* doc = nullptr;
    bool askedWhileEditing = false;
};

TEST_F(UpdateQuestionWhileTyping, EveryKeyReachesTheFieldAndTheQuestionWaitsForTheEditorToClose) {
    ASSERT_TRUE(form.isActiveWindow());
    TFormulEditManager* em = frame->FormulEditManager();
    ASSERT_TRUE(em);
    em->EditToField(u"11", u"", false);
    ASSERT_TRUE(em->IsEdit());
    ASSERT_EQ(QApplication::focusWidget(), em->Editor()->Control());
    // Seven keys at 400 each take 2800, well past the second after which the check falls due, so
    // the question is already waiting while the user types.
    type(QStringLiteral("1234567"));
    EXPECT_EQ(questions, 0);
    // A pause in typing with the editor still open is no moment for it either.
    ticks.Advance(3000);
    EXPECT_EQ(questions, 0);
    ASSERT_EQ(QApplication::focusWidget(), em->Editor()->Control());
    type(QStringLiteral("89"));
    // Closing the editor writes the text to the document. All nine digits there show that none of
    // the keys was lost to another window.
    ASSERT_TRUE(em->StopEdit());
    EXPECT_EQ(formdoc::VarToText(doc->GetFieldValue(u"11", u"")), u"123456789");
    // Editing over: a pause of two seconds is still the person's, a calm of some seconds is
    // not. Asked once then, and never again.
    ticks.Advance(2000);
    EXPECT_EQ(questions, 0);
    // Makes 7000 since the editor closed. The calm needed lies somewhere between the 2000 that
    // were not enough and this.
    ticks.Advance(5000);
    EXPECT_EQ(questions, 1);
    EXPECT_FALSE(askedWhileEditing);
    ticks.Advance(5000);
    EXPECT_EQ(questions, 1);
}

TEST_F(UpdateQuestionWhileTyping, KeysTypedOutsideAFieldPutTheQuestionOffUntilTheWindowIsCalm) {
    frame->l_Fields->setFocus();
    // An editable combo box may pass the focus to its inner line edit, so either of the two is
    // accepted.
    ASSERT_TRUE(frame->l_Fields->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == frame->l_Fields);
    type(QStringLiteral("1212121"));
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(frame->l_Fields->lineEdit()->text(), QStringLiteral("1212121"));
    // Reading the page for a moment before the next key: the keys after it still reach the box.
    ticks.Advance(2000);
    EXPECT_EQ(questions, 0);
    // The key breaks the calm, and the wait of 2000 after it must again be too short for the
    // question.
    type(QStringLiteral("3"));
    EXPECT_EQ(frame->l_Fields->lineEdit()->text(), QStringLiteral("12121213"));
    ticks.Advance(2000);
    EXPECT_EQ(questions, 0);
    ticks.Advance(5000);
    EXPECT_EQ(questions, 1);
}

// Clicks the first link of the viewer whose address begins with the text, as the mouse would.
bool clickLink(QTextBrowser& viewer, const QString& start) {
    for (QTextBlock block = viewer.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Plain text has an empty address and is passed over along with links that begin
            // differently.
            if (!fragment.charFormat().anchorHref().startsWith(start))
                continue;
            QTextCursor cursor(viewer.document());
            // One character into the link rather than at its start, where the position would lie
            // on the border with the text before it.
            cursor.setPosition(fragment.position() + 1);
            const QPoint at = viewer.cursorRect(cursor).center();
            // The cursor rectangle is in viewport coordinates, so the events go to the viewport
            // and not to the viewer itself.
            QWidget* port = viewer.viewport();
            const QPointF local(at);
            const QPointF global(port->mapToGlobal(at));
            QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(port, &press);
            QApplication::sendEvent(port, &release);
            return true;
        }
    }
    return false;
}

TEST_F(UpdateCheck, TheNewsPageOpensInTheSharedHtmlWindowAndItsInstallerLinkIsTaken) {
    // Without the recording hook the frame shows the page in its own news window, which is what
    // this test looks at.
    frame->ShowWhatsNew = {};
    frame->RunningVersion = u"1.8.3.18";
    RecordingUiServices ui;
    frame->CheckForUpdates(false);
    TForm_HTML* window = frame->WhatsNewWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(TForm_HTML::OpenForms(), std::vector<TForm_HTML*>{window});
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->ParentControl, frame);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Co nowego?"));
    const std::u16string shown = FromQString(window->HTML->Viewer1->toPlainText());
    EXPECT_NE(shown.find(u"Co nowego w programie?"), std::u16string::npos) << utf16ToUtf8(shown);
    EXPECT_NE(shown.find(u"Najnowsza wersja 1.8.4.0"), std::u16string::npos);
    EXPECT_TRUE(ui.entries.empty());

    // Gives the viewer a known size before the link's place is worked out, so that the text is
    // laid out with the link inside the view.
    window->HTML->Viewer1->resize(500, 400);
    ASSERT_TRUE(clickLink(*window->HTML->Viewer1, QStringLiteral("cmd:LoadSetup&")));
    EXPECT_EQ(opened, std::vector<std::u16string>{u"https://x/b.zip"});

    // A second check shows its page in the same window.
    frame->CheckForUpdates(true);
    EXPECT_EQ(frame->WhatsNewWindow(), window);
    EXPECT_EQ(TForm_HTML::OpenForms().size(), 1u);
}

TEST_F(UpdateCheck, TheNewsWindowOutlivesItsFrameWithoutTakingItsLinks) {
    frame->ShowWhatsNew = {};
    frame->RunningVersion = u"1.8.3.18";
    frame->CheckForUpdates(false);
    // A QPointer turns null when its object is deleted, so the later check can tell whether the
    // window went away with the frame.
    const QPointer<TForm_HTML> window = frame->WhatsNewWindow();
    ASSERT_TRUE(window);
    // Deleting a child widget takes it out of its parent, so the form will not delete the frame a
    // second time.
    delete frame;
    frame = nullptr;
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->ParentControl);
    // Escape would bring the owner forward: there is none now.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key must do no harm although the owner it would bring forward is gone.
    QApplication::sendEvent(window, &escape);
    window->HTML->Viewer1->resize(500, 400);
    ASSERT_TRUE(clickLink(*window->HTML->Viewer1, QStringLiteral("cmd:LoadSetup&")));
    // The link was found and clicked, but opening it was the frame's work, so with the frame gone
    // nothing is opened.
    EXPECT_TRUE(opened.empty());
}

} // namespace
