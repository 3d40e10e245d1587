/*
 * Checks the start window with its own-page archives, the tips window and the about window.
 * Archives are placed in memory under the name the start window looks for, and the marker files
 * inside them change how it appears. Time is driven by a tick source and posted events are
 * delivered by hand, so each test decides when a delayed show or a deletion takes place.
 */
#include "base/containers/MemFileBuffer.h"
#include "base/resources/HTAFile.h"
#include "base/settings/ApliParams.h"
#include "desktop/app/help/InfoWindows.h"
#include "desktop/htmlview/HtmlFrame.h"
#include "desktop/widgets/QtText.h"
#include "desktop/widgets/TickTimer.h"
#include "desktop/widgets/tests/QtTestMain.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>

#include <gtest/gtest.h>

namespace vimo {
namespace {

// Registers the bytes as an in-memory file, which the start window then finds by name as if it
// were the user's own archive.
void putArchive(std::u16string_view name, const std::string& bytes) {
    TMemFileStream stream;
    stream.Data.assign(bytes.begin(), bytes.end());
    AddMemFile(name, &stream);
}

// Deferred deletions need their own call because no event loop runs in the tests. Three rounds
// cover events that post further events while being handled.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The first-run state, the setting and the memory file outlive a test, so they are reset on the
// way in or cleaned up on the way out. "0" in OdAutora_Check lets the window appear and "1"
// switches it off.
struct OdAutoraTest : AppInit, ::testing::Test {
    OdAutoraTest() {
        ResetOdAutoraFirstRun();
        GetApliParams().SetParam(u"OdAutora_Check", u"0");
    }
    ~OdAutoraTest() override {
        delete OdAutoraForm();
        // The loop removes every entry held under the name, so no archive leaks into the next
        // test.
        while (GetMemFile(u"odAutora.hta"))
            DeleteMemFile(u"odAutora.hta");
        GetApliParams().SetParam(u"OdAutora_Check", u"");
        settle();
    }
    widgets::TTickSource ticks;
};

// The form is examined before settle(), which destroys it; after that the old pointer must not be
// used. The second window, opened by ShowOdAutora(), stays although the setting is still "1", and
// clearing its box writes "0" back.
TEST_F(OdAutoraTest, SwitchedOffItClosesAtOnceAndTheMenuStillOpensANewOne) {
    GetApliParams().SetParam(u"OdAutora_Check", u"1");
    Tform_OdAutora* form = CreateOdAutora();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->c_NoStart->isChecked());
    EXPECT_NE(FromQString(form->Frame_HTML1->Viewer1->toPlainText()).find(u"Witamy"),
              std::u16string::npos); // the built-in page
    settle();
    EXPECT_EQ(OdAutoraForm(), nullptr);

    Tform_OdAutora* again = ShowOdAutora();
    settle();
    ASSERT_EQ(OdAutoraForm(), again);
    EXPECT_TRUE(again->isVisible());
    again->c_NoStart->setChecked(false);
    EXPECT_EQ(GetApliParams().GetParam(u"OdAutora_Check"), u"0");
}

// Five bytes hold no archive, yet the entry exists, so the built-in page is not shown in its
// place. The form stays alive but hidden, with no page address.
TEST_F(OdAutoraTest, ATinyOwnArchiveOpensNoPageAndKeepsTheWindowHidden) {
    putArchive(u"odAutora.hta", "12345");
    Tform_OdAutora* form = CreateOdAutora();
    settle();
    ASSERT_EQ(OdAutoraForm(), form);
    EXPECT_TRUE(form->NoVisible);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->Frame_HTML1->URL().empty());
}

// AllVisible.txt is empty, so its presence alone overrides the "1" in the setting. The steps of
// 249 and 1 pin the delay to exactly 250.
TEST_F(OdAutoraTest, AllVisibleShowsTheWindowAfterAQuarterSecondWhateverTheSetting) {
    GetApliParams().SetParam(u"OdAutora_Check", u"1");
    putArchive(u"odAutora.hta",
               makeHtaArchive({{u"odAutora.htm", "<p>Nasza strona</p>"}, {u"AllVisible.txt", ""}}));
    Tform_OdAutora* form = CreateOdAutora();
    settle();
    ASSERT_EQ(OdAutoraForm(), form);
    EXPECT_FALSE(form->isVisible());
    ticks.Advance(249);
    EXPECT_FALSE(form->isVisible());
    ticks.Advance(1);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(FromQString(form->Frame_HTML1->Viewer1->toPlainText()), u"Nasza strona");
}

TEST_F(OdAutoraTest, NoFrameFitsTheWindowToThePageWithoutBorderOrCheckBox) {
    putArchive(u"odAutora.hta",
               makeHtaArchive({{u"odAutora.htm", "<p>Strona bez ramki</p><p>druga linia</p>"},
                               {u"NoFrame.txt", ""}}));
    Tform_OdAutora* form = CreateOdAutora();
    settle();
    ASSERT_EQ(OdAutoraForm(), form);
    EXPECT_TRUE(form->NoFrame());
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(form->c_NoStart->isVisibleTo(form));
    // The page size is fractional and rounded up, with 6 more pixels in height: a page of 200.4 by
    // 80.2 gives a window of 201 by 87.
    const QSizeF page = form->Frame_HTML1->Viewer1->document()->documentLayout()->documentSize();
    EXPECT_EQ(form->width(), static_cast<int>(std::ceil(page.width())));
    EXPECT_EQ(form->height(), static_cast<int>(std::ceil(page.height())) + 6);
}

TEST(Tips, TheArrowsWalkRoundTheTips) {
    testApp();
    auto* form = new TForm_Tips();
    ASSERT_GE(form->Tips().size(), 2u);
    // Pick replaces the random choice with the last index, so the walk starts at the end of the
    // ring: next wraps to the first tip, previous returns to the last, and another previous
    // reaches the one before it.
    form->Pick = [](size_t count) { return count - 1; };
    form->ShowRandomTip();
    EXPECT_EQ(form->CurrentTip(), form->Tips().back());
    form->NextTip();
    EXPECT_EQ(form->CurrentTip(), form->Tips().front());
    form->PreviousTip();
    EXPECT_EQ(form->CurrentTip(), form->Tips().back());
    form->PreviousTip();
    EXPECT_EQ(form->CurrentTip(), form->Tips()[form->Tips().size() - 2]);
    EXPECT_NE(FromQString(form->HTMLFrame->Viewer1->toPlainText()).find(u"Czy wiesz"),
              std::u16string::npos);
    EXPECT_FALSE(form->HTMLFrame->buttonPrint->isVisibleTo(form));
    EXPECT_EQ(TipsForm(), form);
    delete form;
    EXPECT_EQ(TipsForm(), nullptr);
}

// Only the fixed start of the name and the words before the date are compared, so the test
// survives a change of version or date.
TEST(About, ShowsTheProgramAndItsThreePages) {
    testApp();
    Tform_info form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("O programie"));
    EXPECT_EQ(form.PageControl1->count(), 3);
    EXPECT_EQ(form.PageControl1->currentIndex(), 0);
    EXPECT_TRUE(form.l_Apl->text().startsWith(QStringLiteral("Vimo2016 ZOQ")));
    EXPECT_TRUE(form.l_Version->text().contains(QStringLiteral(" z dnia: ")));
}

} // namespace
} // namespace vimo
