/*
 * Checks the operation report from its public functions down to the window, the mail and the saved
 * file. Lines are added as a long operation would add them, and a tick source decides when the
 * window's reload timer fires. Page text can therefore be read only after the ticks have been
 * advanced, while the stored lines are there at once. Questions and file names are answered from
 * lists prepared in each test.
 */
#include "base/program/UiServices.h"
#include "desktop/app/help/Raport.h"
#include "desktop/widgets/QtText.h"
#include "desktop/widgets/TickTimer.h"
#include "desktop/widgets/tests/QtTestMain.h"
#include "platform/AtomicFile.h"
#include "platform/TextCodec.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace vimo {
namespace {

namespace fs = std::filesystem;

// The report is shared by the whole program, so each test begins by asking for a new heading and
// ends by clearing it. The clock can be replaced after StartRaport() because it is read only when
// the first line is added.
struct RaportTest : AppInit, ::testing::Test {
    RaportTest() {
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Vimo 2016 NG"));
        StartRaport();
        Raport().NowText = [] { return std::u16string(u"14-12-2026 10:00:00"); };
    }
    ~RaportTest() override {
        ClearRaport();
        // ClearRaport() only schedules the window's deletion. It is carried out here, while the
        // tick source is still alive, because members are destroyed after this body.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Needs an open window, and gives an old or empty text if the timer has not fired since the
    // last line.
    static std::u16string shown() {
        return FromQString(Raport().Window()->HTMLViewer1->toPlainText());
    }
    widgets::TTickSource ticks;
    RecordingUiServices ui;
};

// All 40 lines arrive at time 0: nothing is loaded at 9, one reload comes at 10, and none follows
// up to 60. That many lines also overflow the window, so there is a scroll range to test.
TEST_F(RaportTest, ABurstOfLinesCausesOneReloadScrolledToTheEnd) {
    for (int i = 0; i < 40; ++i)
        AddToRaport(u"Linia " + utf8ToUtf16(std::to_string(i)));
    Tform_Raport* window = Raport().Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->ReloadCount(), 0);
    ticks.Advance(9);
    EXPECT_EQ(window->ReloadCount(), 0);
    ticks.Advance(1);
    EXPECT_EQ(window->ReloadCount(), 1);
    ticks.Advance(50);
    EXPECT_EQ(window->ReloadCount(), 1);
    EXPECT_NE(shown().find(u"Linia 39"), std::u16string::npos);
    const QScrollBar* bar = window->HTMLViewer1->verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(Raport().Naglowek(), u"Raport: 14-12-2026 10:00:00");
}

// Markup written by the program stays active, so the first words are bold, while the same kind of
// text passed through RaportData() comes out as plain characters.
TEST_F(RaportTest, LinesKeepTheirMarkupButDataPartsShowAsText) {
    AddToRaport(u"<b>Utworzono:</b> PIT-37");
    AddToRaport(u"Nazwisko: " + RaportData(u"<a href=cmd:x>"));
    ticks.Advance(10);
    const QTextDocument* doc = Raport().Window()->HTMLViewer1->document();
    const QTextBlock first = doc->begin();
    EXPECT_TRUE(first.begin().fragment().charFormat().font().bold());
    EXPECT_NE(shown().find(u"Nazwisko: <a href=cmd:x>"), std::u16string::npos);
    EXPECT_FALSE(first.begin().fragment().charFormat().isAnchor());
}

TEST_F(RaportTest, ClosingTheWindowEmptiesTheReportAndANewLineOpensAFreshOne) {
    AddToRaport(u"stara");
    Tform_Raport* window = Raport().Window();
    window->close();
    // Carries out the deletion that closing has scheduled; after it the old window pointer must
    // not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Raport().Lines().empty());
    EXPECT_EQ(Raport().Window(), nullptr);
    AddToRaport(u"nowa");
    ASSERT_NE(Raport().Window(), nullptr);
    ticks.Advance(10);
    EXPECT_EQ(shown(), u"nowa\n"); // the line and its break
}

// The answers run No, Yes, Cancel. "No" still mails, only without the support address, so two
// bodies are recorded for three calls.
TEST_F(RaportTest, SendingMailsOnlyTheSelectionAndNothingWithoutASelectionStaysSelected) {
    AddToRaport(u"pierwsza");
    AddToRaport(u"druga");
    Tform_Raport* window = Raport().Window();
    ticks.Advance(10);
    std::vector<std::u16string> bodies;
    std::vector<std::u16string> subjects;
    window->SendMail = [&](const std::u16string&, const std::u16string& subject,
                           const std::u16string& body) {
        subjects.push_back(subject);
        bodies.push_back(body);
    };
    QTextCursor cursor(window->HTMLViewer1->document());
    cursor.setPosition(0);
    // Positions 0 to 4 select "pier", the first four letters of "pierwsza", and only these may
    // reach the first mail.
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    window->HTMLViewer1->setTextCursor(cursor);
    ui.choices = {UiServices::Answer::No, UiServices::Answer::Yes, UiServices::Answer::Cancel};
    window->SendReport();
    // A fresh cursor drops the selection, so the next mail must carry the whole text.
    window->HTMLViewer1->setTextCursor(QTextCursor(window->HTMLViewer1->document()));
    window->SendReport();
    window->SendReport();
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0], u"pier");
    EXPECT_EQ(bodies[1].substr(0, 8), u"pierwsza");
    EXPECT_NE(bodies[1].find(u"druga"), std::u16string::npos);
    EXPECT_EQ(subjects[0], u"Raport z programu: Vimo 2016 NG");
    EXPECT_FALSE(window->HTMLViewer1->textCursor().hasSelection());
    EXPECT_EQ(ui.entries[0].caption, u"Wysyłanie raportu.");
    EXPECT_EQ(ui.entries[0].buttons, UiServices::Buttons::YesNoCancel);
    EXPECT_EQ(ui.entries[0].defaultAnswer, UiServices::Answer::No);
}

// The ticks are not advanced before saving, so the page on screen is still empty and the file
// proves that the stored lines are written.
TEST_F(RaportTest, TheSavedFileIsAWindows1250Page) {
    AddToRaport(u"Zażółć");
    const fs::path file =
        fs::temp_directory_path() / ("vimo_raport_" + std::to_string(getpid()) + ".html");
    ui.fileAnswers = {{utf8ToUtf16(file.string())}};
    Raport().Window()->Save();
    std::string bytes;
    ASSERT_TRUE(readWholeFile(file.string(), bytes));
    fs::remove(file);
    const std::string head = "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                             "charset=windows-1250\"><title>Vimo 2016 NG</title></head><body>";
    EXPECT_EQ(bytes.substr(0, head.size()), head);
    // The four bytes are "żółć" in windows-1250, one byte for each letter; in UTF-8 they would
    // take two each.
    EXPECT_NE(bytes.find("Za\xbf\xf3\xb3\xe6<br>"), std::string::npos);
    // The closing tags take 14 characters and the line end 2, which makes the 16 compared here.
    EXPECT_EQ(bytes.substr(bytes.size() - 16), "</body></html>\r\n");
    EXPECT_TRUE(Raport().Window()->isVisible());
}

// "y" gets index 0 because the silent "x" was never stored. It opens no window while hidden, and
// leaving hide mode opens one because a line is waiting.
TEST_F(RaportTest, SilentAndHiddenReports) {
    Raport().Silent = true;
    EXPECT_EQ(Raport().Add(u"x"), -1);
    Raport().Silent = false;
    Raport().SetHideMode(true);
    EXPECT_EQ(Raport().Add(u"y"), 0);
    EXPECT_EQ(Raport().Window(), nullptr);
    Raport().SetHideMode(false);
    ASSERT_NE(Raport().Window(), nullptr);
    EXPECT_TRUE(Raport().Window()->isVisible());
}

} // namespace
} // namespace vimo
