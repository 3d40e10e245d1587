/*
 * Drives the HTML frame and its windows through link clicks, direct calls and files, then compares
 * the shown text, the URL and the list of open windows. Pages come from strings, plain files and
 * .hta archives written to a temporary folder or registered in memory. HtmlFrameTest gives each
 * test a frame and a folder of its own, while HtmlFormTest works on the shared list of open forms
 * and empties it at the end. Command handlers, data providers, memory files and the current folder
 * are also shared by the whole process, so a test that changes one puts it back.
 */
#include "base/containers/MemFileBuffer.h"
#include "base/html/HtmlSources.h"
#include "base/resources/HTAFile.h"
#include "desktop/htmlview/HtmlForm.h"
#include "desktop/htmlview/HtmlFrame.h"
#include "desktop/widgets/QtText.h"
#include "desktop/widgets/tests/QtTestMain.h"
#include "desktop/widgets/tests/WebLinkCases.h"
#include "platform/TextCodec.h"

#include <QAction>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <string_view>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace vimo {
namespace {

namespace fs = std::filesystem;

struct TempDir {
    TempDir() {
        // The process id keeps parallel runs apart, and the object's address keeps apart two
        // folders alive in one process, such as cwd and program in the link table test.
        path = fs::temp_directory_path() / ("vimo_html_" + std::to_string(getpid()) + "_" +
                                            std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    void write(const std::string& name, const std::string& bytes) const {
        // The name may hold subfolders, as in "base/sub/x.htm", so they are made first. Binary
        // mode keeps bytes such as 0xB9 as they were given.
        fs::create_directories((path / name).parent_path());
        std::ofstream(path / name, std::ios::binary) << bytes;
    }
    // An empty name gives the folder itself, which SetPath needs.
    std::u16string u(const std::string& name = {}) const {
        return utf8ToUtf16((name.empty() ? path : path / name).string());
    }
    fs::path path;
};

std::u16string shownText(const TFrame_HTML& frame) {
    return FromQString(frame.Viewer1->toPlainText());
}

// Bases are built before members, so AppInit comes before the frame, which is a widget and needs a
// running Qt application.
struct HtmlFrameTest : AppInit, ::testing::Test {
    TFrame_HTML frame;
    TempDir dir;
};

// The handler is a free function and leaves its results in these globals, so a test sets calls to
// 0 before it counts.
std::u16string gotParams;
int calls = 0;
void recordCommand(TFrame_HTML*, const std::u16string& params) {
    gotParams = params;
    ++calls;
}

// The text after "?" reaches the handler as its parameters: "cmd:OpenHTA?123" gives "123". A
// command without a handler still counts as handled and must leave the viewer on its page, or the
// viewer would try to load "cmd:" as a document.
TEST_F(HtmlFrameTest, CommandLinksCallTheirHandlerAndUnknownOnesAreSwallowed) {
    RegisterHTMLCommand(u"OpenHTA", recordCommand);
    frame.OpenHTMLString(nullptr, u"<p>start</p>", u"");
    const QUrl before = frame.Viewer1->source();
    calls = 0;
    emit frame.Viewer1->anchorClicked(QUrl(QStringLiteral("cmd:OpenHTA?123")));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(gotParams, u"123");

    emit frame.Viewer1->anchorClicked(QUrl(QStringLiteral("cmd:Unknown?1")));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(frame.Viewer1->source(), before);
    EXPECT_TRUE(frame.HotSpotClick(u"cmd:Unknown", u""));

    UnregisterHTMLCommand(u"OpenHTA", recordCommand);
    // Once its handler is removed, a known name behaves like an unknown one: the click is handled,
    // but calls stays at 1.
    EXPECT_TRUE(frame.HotSpotClick(u"cmd:OpenHTA?9", u""));
    EXPECT_EQ(calls, 1);
}

// Only a link that starts with a web or mail scheme leaves the program, and as an address: a
// command, file or page link that merely holds "http:" stays inside.
TEST_F(HtmlFrameTest, OnlyWebAndMailLinksLeaveTheProgram) {
    QStringList opened;
    frame.OpenUrl = [&](const QUrl& url) {
        opened << url.toString();
        return true;
    };
    const struct {
        const char16_t* link;
        const char* opened;
    } cases[] = {
        {u"http://example.org/a", "http://example.org/a"},
        {u"HTTPS://example.org/b", "https://example.org/b"},
        {u"mailto:biuro@example.org", "mailto:biuro@example.org"},
        {u"cmd:Unknown?http://example.org", nullptr},
        {u"file:///usr/bin/env?http:", nullptr},
        {u"strona.htm#mailto:x", nullptr},
    };
    for (const auto& c : cases) {
        opened.clear();
        frame.HotSpotClick(c.link, u"_blank");
        if (c.opened)
            EXPECT_EQ(opened, QStringList{QString::fromLatin1(c.opened)});
        else
            EXPECT_TRUE(opened.isEmpty()) << opened.join(u' ').toStdString();
    }
}

// The frame opens exactly the links the program's link rule lets out, and ftp addresses too.
TEST_F(HtmlFrameTest, OpensTheLinksTheCommonRuleLetsOut) {
    for (const auto& c : widgets::test::kWebLinkCases) {
        // The frame lets ftp out in addition to the shared rule, so an ftp case must open whatever
        // its leaves flag says.
        const bool ftp = std::string_view(c.link).starts_with("ftp:");
        bool opened = false;
        frame.OpenUrl = [&](const QUrl&) { return opened = true; };
        frame.HotSpotClick(utf8ToUtf16(c.link), u"");
        EXPECT_EQ(opened, c.leaves || ftp) << c.link;
    }
}

// The page asked for is the second in the archive, so showing the first would fail. Byte 0xB9 is
// "ą" in Windows-1250, which makes this a check of the decoding as well.
TEST_F(HtmlFrameTest, ArchiveWithIndexFileOpensThatDocument) {
    dir.write("Pomoc.hta", makeHtaArchive({{u"a.htm", "<html><body><p>Strona A</p></body></html>"},
                                           {u"b.htm", "<p>Strona \xb9</p>"}}));
    ASSERT_TRUE(frame.OpenHTML(nullptr, dir.u("Pomoc.hta"), u"b.htm", u"", u""));
    EXPECT_TRUE(frame.HasArchive());
    EXPECT_EQ(shownText(frame), u"Strona ą");

    // A plain file closes the archive and gives the frame its folder.
    dir.write("plain.htm", "<p>Plik</p>");
    frame.OpenHTML(nullptr, dir.u("plain.htm"), u"", u"", u"");
    EXPECT_FALSE(frame.HasArchive());
    EXPECT_EQ(frame.URL(), u"plain.htm");
    EXPECT_EQ(shownText(frame), u"Plik");
}

// Both archives hold a p.htm with different text, so the shown text tells which one was opened:
// the file in the current folder or the one registered in memory.
TEST_F(HtmlFrameTest, AnArchiveNamedWithoutAFolderIsNeverTakenFromTheCurrentFolder) {
    dir.write("Wlasne.hta", makeHtaArchive({{u"p.htm", "<p>podrzucony</p>"}}));
    // The literal is split after \xb3 because the "a" that follows is a hex digit and would be
    // read as part of the escape.
    const std::string own = makeHtaArchive({{u"p.htm", "<p>w\xb3"
                                                       "asny</p>"}});
    TMemFileStream stream;
    stream.Data.assign(own.begin(), own.end());
    AddMemFile(u"Wlasne.hta", &stream);
    // The current folder belongs to the whole process, so it is put back before the check and
    // before the temporary folder is removed.
    const fs::path old = fs::current_path();
    fs::current_path(dir.path);
    frame.OpenHTML(nullptr, u"Wlasne.hta", u"p.htm", u"", u"");
    fs::current_path(old);
    DeleteMemFile(u"Wlasne.hta");
    EXPECT_EQ(shownText(frame), u"własny");
}

// Dots and backslashes are resolved before the folder is checked: "sub/../page.htm#a" ends at
// base/page.htm and is served without its anchor.
TEST_F(HtmlFrameTest, PlainPagesStayInsideTheirFolder) {
    dir.write("base/page.htm", "<p>w</p>");
    dir.write("base/sub/x.htm", "<p>x</p>");
    dir.write("secret.htm", "<p>tajne</p>");
    frame.SetPath(dir.u("base"));
    EXPECT_EQ(frame.RequestStream(u"page.htm"), "<p>w</p>");
    EXPECT_EQ(frame.RequestStream(u"sub/../page.htm#a"), "<p>w</p>");
    EXPECT_EQ(frame.RequestStream(u"sub\\x.htm"), "<p>x</p>");
    // secret.htm does exist one level above base, so an empty answer means refusal and not a
    // missing file. "sub/../../secret.htm" first returns to base and then leaves it.
    for (const char16_t* url : {u"../secret.htm", u"../../etc/passwd", u"sub/../../secret.htm",
                                u"/etc/passwd", u"..\\secret.htm"})
        EXPECT_EQ(frame.RequestStream(url), "") << FromQString(ToQString(url)).size();
}

// Setting handled claims the page, and returning false then reports that reading it failed. Other
// pages are left unclaimed.
bool failingProvider(const std::u16string& url, std::string&, bool& handled) {
    handled = url == u"bad.htm";
    return false;
}

TEST_F(HtmlFrameTest, AFailingProviderGivesTheReadErrorPage) {
    RegisterHTMLDataProc(failingProvider);
    frame.SetURL(u"bad.htm");
    EXPECT_EQ(shownText(frame), u"Błąd odczytu: bad.htm");
    UnregisterHTMLDataProc(failingProvider);
}

TEST_F(HtmlFrameTest, NoPrintHidesThePrintButtonItemAndSeparator) {
    frame.SetNoPrint(true);
    // The frame is never shown here, so isVisible() would be false in either case; isVisibleTo
    // tells whether the button itself was hidden.
    EXPECT_FALSE(frame.buttonPrint->isVisibleTo(&frame));
    EXPECT_FALSE(frame.miPrint->isVisible());
    EXPECT_FALSE(frame.N3->isVisible());
    EXPECT_TRUE(frame.miZoomOut->isVisible());
}

// Starting from 12 points, the sizes would be 9, 6 and, after zooming in, 9 again. The document's
// default font has to follow the stored size.
TEST_F(HtmlFrameTest, ZoomOutLowersTheFontByThreePointsEachTime) {
    const int start = frame.DefaultFontSize();
    frame.ZoomOut();
    EXPECT_EQ(frame.DefaultFontSize(), start - 3);
    frame.ZoomOut();
    EXPECT_EQ(frame.DefaultFontSize(), start - 6);
    EXPECT_EQ(frame.Viewer1->document()->defaultFont().pointSize(), start - 6);
    frame.ZoomIn();
    EXPECT_EQ(frame.DefaultFontSize(), start - 3);
}

TEST(HtmlLinkTable, IsReadBesideTheProgramNeverFromTheCurrentFolder) {
    TempDir cwd;
    TempDir program;
    const std::string table =
        makeHtaArchive({{u"LinkTable.htm", "wp_13in.htm=Umowy.hta\\index.html\r\n"}});
    cwd.write("TEKSTY.HTA", table);
    const fs::path old = fs::current_path();
    fs::current_path(cwd.path);
    // Only the current folder holds the table at this point, so the name must come back unmapped.
    EXPECT_EQ(LoadHtmlLinkTable(program.path.string()).Map(u"wp_13in.htm"), u"wp_13in.htm");
    program.write("TEKSTY.HTA", table);
    // With the table in the program's folder the same page is mapped, and the upper-case spelling
    // shows that letter case does not matter.
    EXPECT_EQ(LoadHtmlLinkTable(program.path.string()).Map(u"WP_13IN.htm"),
              u"Umowy.hta\\index.html");
    fs::current_path(old);
}

struct HtmlFormTest : AppInit, ::testing::Test {
    // The loop relies on a form leaving OpenForms when it is deleted. This body runs before dir
    // and the application base go away, so no window outlives them.
    ~HtmlFormTest() override {
        while (!TForm_HTML::OpenForms().empty())
            delete TForm_HTML::OpenForms().front();
    }
    TempDir dir;
};

TEST_F(HtmlFormTest, APlainFileReusesItsWindowUnlessAnotherTargetIsAsked) {
    dir.write("a.htm", "<html><head><title>Tytul</title></head><body>A</body></html>");
    TForm_HTML* first = ShowHTMLForm(nullptr, dir.u("a.htm"), u"", u"", false, false, false, u"");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Tytul"));
    EXPECT_EQ(ShowHTMLForm(nullptr, dir.u("a.htm"), u"", u"", false, false, false, u""), first);
    // The file is already open, but the target "MAIN2" asks for a window of its own. The first
    // true flag is what takes the print button away.
    TForm_HTML* other =
        ShowHTMLForm(nullptr, dir.u("a.htm"), u"", u"MAIN2", true, false, false, u"");
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first);
    EXPECT_FALSE(other->HTML->buttonPrint->isVisibleTo(other));
    EXPECT_EQ(TForm_HTML::OpenForms().size(), 2u);
}

TEST_F(HtmlFormTest, AnArchiveLinkOpensASecondWindowAtItsAnchor) {
    dir.write("Jeden.hta", makeHtaArchive({{u"a.htm", "<p>jeden</p>"}}));
    dir.write("Dwa.hta", makeHtaArchive({{u"b.htm", "<p>dwa</p><a name=\"k\"></a><p>koniec</p>"}}));
    TForm_HTML* first =
        ShowHTMLForm(nullptr, dir.u("Jeden.hta"), u"a.htm", u"", false, false, false, u"");
    ASSERT_NE(first, nullptr);
    // The link names an archive, a page in it and an anchor. The archive is found beside the first
    // one, and the page with its anchor becomes the URL of the new window.
    emit first->HTML->Viewer1->anchorClicked(QUrl(QStringLiteral("Dwa.hta/b.htm#k")));
    ASSERT_EQ(TForm_HTML::OpenForms().size(), 2u);
    TForm_HTML* second = TForm_HTML::OpenForms().back();
    // Both names are upper-cased, so a difference in letter case alone does not fail the test.
    EXPECT_EQ(toUpperPl(second->HTML->HTAFileName()), toUpperPl(dir.u("Dwa.hta")));
    EXPECT_EQ(second->HTML->URL(), u"b.htm#k");
    EXPECT_NE(FromQString(second->HTML->Viewer1->toPlainText()).find(u"dwa"), std::u16string::npos);
}

TEST_F(HtmlFormTest, TextWindowsShowTheTextWithTheCaption) {
    TForm_HTML* form =
        ShowHTMLTextForm(nullptr, u"Podstawa prawna", u"<p>Art. 1 &lt;x&gt;</p>", false, u"");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Podstawa prawna"));
    EXPECT_EQ(FromQString(form->HTML->Viewer1->toPlainText()), u"Art. 1 <x>");
    TForm_HTML* shown = ShowHTMLText(nullptr, u"<p>drugi</p>", u"", true);
    EXPECT_EQ(shown, form); // the first window without an archive
    EXPECT_TRUE(shown->HTML->NoHelpDoc());
}

// A help window opened from a modal dialog is used while the dialog waits: its "Zamknij" button,
// clicked through the window system, closes it. Each road that opens a window is tried.
TEST_F(HtmlFormTest, AHelpWindowOpenedFromAModalDialogTakesTheMouse) {
    dir.write("pomoc.htm", "<p>Pomoc</p>");
    using Open = std::function<TForm_HTML*(QWidget*)>;
    const std::pair<const char*, Open> roads[] = {
        {"file",
         [&](QWidget* owner) {
             return ShowHTMLForm(owner, dir.u("pomoc.htm"), u"", u"", false, false, false, u"");
         }},
        {"text", [](QWidget* owner) { return ShowHTMLText(owner, u"<p>Pomoc</p>", u"", false); }},
        {"own window",
         [](QWidget* owner) {
             // This road gets the form and shows it itself, as the click needs a visible window.
             TForm_HTML* form = ShowHTMLTextForm(owner, u"Pomoc", u"<p>Pomoc</p>", false, u"");
             form->show();
             return form;
         }},
    };
    for (const auto& road : roads) {
        const auto& open = road.second; // a lambda below takes it: no structured binding
        SCOPED_TRACE(road.first);
        QDialog dialog;
        dialog.resize(300, 200);
        // The owner passed on is a control inside the dialog, not the dialog itself, so the opener
        // has to find its way to the modal window.
        auto* button = new QToolButton(&dialog);
        // QPointer turns null if the form is deleted on closing, so the checks after exec() never
        // touch a dead window.
        QPointer<TForm_HTML> form;
        bool opened = false;
        // exec() blocks until the dialog ends, so the steps are queued to run inside its event
        // loop, while it is modal.
        QTimer::singleShot(0, &dialog, [&] {
            form = open(button);
            opened = form && form->isVisible();
            if (opened) {
                QApplication::processEvents();
                QToolButton* close = form->HTML->RxSpeedButton1;
                // The click goes to the window handle because a click sent straight to the widget
                // would skip Qt's modal blocking and pass even for a blocked window. The position
                // is therefore given in the form's coordinates.
                QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {},
                                  close->mapTo(form.data(), close->rect().center()));
                QApplication::processEvents();
            }
            // Runs whether or not the form opened; otherwise exec() would not return.
            dialog.reject();
        });
        dialog.exec();
        EXPECT_TRUE(opened);
        EXPECT_TRUE(!form || !form->isVisible()) << "the click did not reach the window";
        // The window lives on without the dialog.
        delete form.data();
    }
}

} // namespace
} // namespace vimo
