// The tax-return window answers its frame's update check (the server of the settings, the
// edition's product) and opens a document's help archive in the help window. No network: the
// version fetch is the frame's seam, and the timer runs on a driven clock.

#include "base/net/VersionList.h"
#include "base/program/UiServices.h"
#include "base/resources/AppConstants.h"
#include "base/resources/HTAFile.h"
#include "base/resources/ResourceMan.h"
#include "base/settings/ApliParams.h"
#include "desktop/app/help/BuiltInHelp.h"
#include "desktop/app/window/PITWindow.h"
#include "desktop/app/window/PITWindowLinks.h"
#include "desktop/docwindow/dialogs/UpdateQuestion.h"
#include "desktop/docwindow/frame/tests/FrameTestSupport.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/htmlview/HtmlForm.h"
#include "desktop/htmlview/HtmlFrame.h"
#include "desktop/widgets/QtText.h"
#include "desktop/widgets/TickTimer.h"
#include "platform/TextCodec.h"
#include "resources/compiled/FormResources.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPointer>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

using namespace vimo;
using namespace vimo::app;
namespace fs = std::filesystem;

namespace {

class PITWindowUpdateHelp : public ::testing::Test {
protected:
    void SetUp() override {
        docwindow::test::testApp();
        docwindow::SetProjectResourceModules({&programResources(), &formResources()});
        // Made under the driven clock, so that its update timer follows it.
        window = new TForm_PITWindow;
        window->resize(900, 700);
        window->show();
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
        frame().UpdateQuestionExec = [this](docwindow::TPytanieOAktualizacje& q) {
            ++questions;
            q.cb_Save->setChecked(false);
            return int(QDialog::Accepted);
        };
        frame().FetchVersions = [this](std::u16string_view product, std::u16string_view server,
                                       TListVersions&) {
            fetches.emplace_back(std::u16string(product), std::u16string(server));
            return true; // an empty reply: nothing newer
        };
    }
    void TearDown() override {
        PITWindowHooks() = {};
        for (TForm_HTML* form : std::vector<TForm_HTML*>(TForm_HTML::OpenForms()))
            delete form;
        if (window) {
            window->FormulWindowFrame->SetNoSave(true);
            window->close();
            delete window.data();
        }
        for (const char16_t* key : {u"AutoUpdateQuery", kUpdateServerParam.data()})
            GetApliParams().SetParam(key, u"");
        docwindow::test::switchOffUpdateCheck();
        docwindow::SetProjectResourceModules({});
    }
    docwindow::TFrame_FormulWindow& frame() { return *window->FormulWindowFrame; }
    // The check as it runs by itself: the timer's second passes, the queued check runs.
    void letTheTimerFire() {
        frame().SetAutoUpdateActive(true);
        ticks.Advance(1000);
        QApplication::processEvents();
    }
    // A PIT-37 shown on its tab: the current document, with its page view's editing.
    formdoc::TFormulData* openReturn() {
        formdoc::TFormulData* doc = window->LoadProject(u"PIT37_23", u"PIT37_23.ZrDEF", false);
        frame().RefreshControls();
        ticks.Advance(200);
        return doc;
    }
    std::u16string archive(const std::string& name) {
        std::ofstream(dir / name, std::ios::binary)
            << makeHtaArchive({{u"index.htm", "<p>Objasnienia do PIT-37</p><a name=\"poz12\"></a>"
                                              "<p>Poz. 12</p>"}});
        return utf8ToUtf16((dir / name).string());
    }

    widgets::TTickSource ticks;
    RecordingUiServices ui;
    TempFolder folder;
    const fs::path& dir = folder.path();
    QPointer<TForm_PITWindow> window;
    int questions = 0;
    std::vector<std::pair<std::u16string, std::u16string>> fetches;
};

TEST_F(PITWindowUpdateHelp, TheAutomaticCheckAsksTheServerOfTheSettingsForThisEdition) {
    struct Case {
        std::optional<std::u16string> setting;
        std::u16string server;
    };
    const Case cases[] = {
        {std::nullopt, std::u16string(kMakerWebServer)},
        {u"", std::u16string(kMakerWebServer)},
        {u"https://127.0.0.1:9", u"https://127.0.0.1:9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.setting.value_or(u"(unset)")));
        GetApliParams().SetParam(u"AutoUpdate", u"");
        GetApliParams().SetParam(u"AutoUpdateQuery", u"");
        if (c.setting)
            GetApliParams().SetParam(kUpdateServerParam, *c.setting);
        questions = 0;
        fetches.clear();
        letTheTimerFire();
        EXPECT_EQ(questions, 1);
        ASSERT_EQ(fetches.size(), 1u);
        EXPECT_EQ(fetches[0].first, u"VIMO2016NG");
        EXPECT_EQ(fetches[0].second, c.server);
        // Nothing newer found by itself is not told.
        EXPECT_TRUE(ui.entries.empty());
    }

    // Switched off in the settings, nothing is asked or fetched.
    GetApliParams().SetParam(u"AutoUpdate", u"1");
    questions = 0;
    fetches.clear();
    letTheTimerFire();
    EXPECT_EQ(questions, 0);
    EXPECT_TRUE(fetches.empty());
}

TEST_F(PITWindowUpdateHelp, UpdatingOnRequestChecksAtOnceAndTellsWhenNothingIsNewer) {
    window->RunMenuEntry("m_ActualApp2");
    QApplication::processEvents();
    EXPECT_EQ(questions, 0);
    ASSERT_EQ(fetches.size(), 1u);
    EXPECT_EQ(fetches[0].second, std::u16string(kMakerWebServer));
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].text, u"Brak nowszej wersji programu.");
}

TEST_F(PITWindowUpdateHelp, UpdatingOnRequestShowsTheNewsInTheSharedHtmlWindow) {
    frame().RunningVersion = u"16.0.0.0";
    frame().FetchVersions = [](std::u16string_view, std::u16string_view, TListVersions& list) {
        list.SetAsString(u"wersja,plik,opis,data,app\r\n16.1.0.0,https://x/n.exe,Nowe opisy,"
                         u"1244356608,VIMO2016NG\r\n");
        return true;
    };
    std::vector<std::u16string> opened;
    frame().OpenUrl = [&](std::u16string_view url) {
        opened.emplace_back(url);
        return true;
    };
    window->RunMenuEntry("m_ActualApp2");
    QApplication::processEvents();
    ASSERT_EQ(TForm_HTML::OpenForms().size(), 1u);
    TForm_HTML* news = TForm_HTML::OpenForms().front();
    EXPECT_EQ(frame().WhatsNewWindow(), news);
    EXPECT_TRUE(news->isVisible());
    EXPECT_EQ(news->ParentControl, &frame());
    EXPECT_NE(FromQString(news->HTML->Viewer1->toPlainText()).find(u"Najnowsza wersja 16.1.0.0"),
              std::u16string::npos);
    EXPECT_TRUE(ui.entries.empty());
    // The installer's link goes to the frame; the browser gets its address.
    emit news->HTML->Viewer1->anchorClicked(QUrl(QStringLiteral("cmd:LoadSetup&https://x/n.exe")));
    EXPECT_EQ(opened, std::vector<std::u16string>{u"https://x/n.exe"});
}

TEST_F(PITWindowUpdateHelp, AServerOutOfReachIsToldToAUserWhoAskedOrSaidTak) {
    frame().FetchVersions = [this](std::u16string_view product, std::u16string_view server,
                                   TListVersions&) {
        fetches.emplace_back(std::u16string(product), std::u16string(server));
        return false;
    };
    GetApliParams().SetParam(u"AutoUpdate", u"");
    GetApliParams().SetParam(u"AutoUpdateQuery", u"");
    // "Tak" to the question at the first start: the person waits for an answer.
    letTheTimerFire();
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(fetches.size(), 1u);
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].caption, u"Uwaga!");
    EXPECT_NE(ui.entries[0].text.find(u"Wystąpił błąd połączenia z serwerem danych."),
              std::u16string::npos);

    window->RunMenuEntry("m_ActualApp2");
    QApplication::processEvents();
    EXPECT_EQ(fetches.size(), 2u);
    ASSERT_EQ(ui.entries.size(), 2u);
    EXPECT_EQ(ui.entries[1].text, ui.entries[0].text);
}

TEST_F(PITWindowUpdateHelp, DocumentHelpOpensTheArchiveAtItsIndexAndBookmark) {
    formdoc::TFormulData* doc = openReturn();
    ASSERT_NE(doc, nullptr);
    doc->HelpFileName = archive("PIT37.hta");
    doc->HelpIndexFileName = u"index.htm";

    frame().UpdateMenuState();
    // "Pomoc do otwartego dokumentu" runs the frame's "Pomoc do dokumentu".
    window->RunMenuEntry("menu_HelpToPIT");
    ASSERT_EQ(TForm_HTML::OpenForms().size(), 1u);
    TForm_HTML* help = TForm_HTML::OpenForms().front();
    EXPECT_EQ(help->HTML->HTAFileName(), doc->HelpFileName);
    EXPECT_EQ(help->HTML->URL(), u"index.htm");
    EXPECT_NE(FromQString(help->HTML->Viewer1->toPlainText()).find(u"Objasnienia do PIT-37"),
              std::u16string::npos);
    EXPECT_FALSE(help->HTML->NoHelpDoc());

    // The help of an open form at a place reuses the window of its archive.
    frame().OpenHelpToDoc(u"PIT37_23", nullptr, u"poz12");
    ASSERT_EQ(TForm_HTML::OpenForms().size(), 1u);
    EXPECT_EQ(help->HTML->URL(), u"index.htm#poz12");
    EXPECT_TRUE(ui.entries.empty());
}

TEST_F(PITWindowUpdateHelp, ADocumentWithoutAReadableHelpArchiveGetsTheNotice) {
    formdoc::TFormulData* doc = openReturn();
    ASSERT_NE(doc, nullptr);
    doc->HelpIndexFileName = u"index.htm";
    frame().UpdateMenuState();
    // No archive named, an archive that is not there, a page the archive lacks.
    const std::pair<std::u16string, std::u16string> helps[] = {
        {u"", u"index.htm"},
        {utf8ToUtf16((dir / "brak.hta").string()), u"index.htm"},
        {archive("PIT37.hta"), u"brak.htm"},
    };
    for (const auto& [file, index] : helps) {
        SCOPED_TRACE(utf16ToUtf8(file));
        ui.entries.clear();
        doc->HelpFileName = file;
        doc->HelpIndexFileName = index;
        window->RunMenuEntry("menu_HelpToPIT");
        EXPECT_TRUE(TForm_HTML::OpenForms().empty());
        ASSERT_EQ(ui.entries.size(), 1u);
        EXPECT_EQ(ui.entries[0].text, kTextNotAvailable);
    }
}

TEST_F(PITWindowUpdateHelp, TheWizardsFormHelpGoesThroughTheTaxReturnWindow) {
    InstallPITWindow();
    const auto& open = PITWindowHooks().OpenHelpToDoc;
    ASSERT_TRUE(open);
    formdoc::TFormulData* doc = openReturn();
    ASSERT_NE(doc, nullptr);
    doc->HelpFileName = archive("PIT37.hta");
    doc->HelpIndexFileName = u"index.htm";

    // The open return's own help.
    EXPECT_TRUE(open(window, u"PIT37_23.ZrDEF"));
    ASSERT_EQ(TForm_HTML::OpenForms().size(), 1u);
    EXPECT_EQ(TForm_HTML::OpenForms().front()->HTML->HTAFileName(), doc->HelpFileName);
    EXPECT_TRUE(ui.entries.empty());

    // A form that is not open is read for its help (its page of the program's help) and goes
    // again.
    RegisterBuiltInHelpArchives();
    const int count = window->FormulDataList().Count();
    EXPECT_TRUE(open(window, u"PITO_22.ZrDEF"));
    EXPECT_EQ(window->FormulDataList().Count(), count);
    EXPECT_TRUE(ui.entries.empty());
    ASSERT_FALSE(TForm_HTML::OpenForms().empty());
    EXPECT_EQ(TForm_HTML::OpenForms().back()->HTML->HTAFileName(), u"Vimo2016NG.hta");
    EXPECT_EQ(TForm_HTML::OpenForms().back()->HTML->URL(), u"pito.htm");
}

} // namespace
