// The page-order dialog and the print status window, offscreen.

#include "desktop/formdoc/print/qt/PrintInfo.h"
#include "desktop/formdoc/print/qt/SelectPagesForm.h"

#include "base/program/UiServices.h"
#include "platform/TextCodec.h"

#include "QtApp.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace vimo::formdoc {
namespace {

using test::app;

// Finds the button by its object name, so the dialog has to keep these names. A failed ASSERT
// leaves only this helper; the calling test goes on.
void Choose(TForm_SelectPages& d, const char* name) {
    auto* b = d.findChild<QRadioButton*>(QString::fromLatin1(name));
    ASSERT_NE(b, nullptr) << name;
    b->click();
}

// The choices are clicked in the order given. In a double booklet of 8 pages each pair adds up to
// 9: 8 and 1, 2 and 7. Six pages are filled up to 8, so the places of 8 and 7 stay empty, as in
// "[, 1],[ 2,]". Counts that make no booklet, here 6 and 1, give an empty text.
TEST(SelectPages, EveryChoiceRebuildsTheResult) {
    app();
    struct Case {
        int perSheet;
        std::vector<const char*> choices;
        int last;
        const char* result;
    } cases[] = {
        {2, {"rb_bookletDouble"}, 8, "[ 8, 1],[ 2, 7],[ 6, 3],[ 4, 5]"},
        {4, {"rb_BookletSingle"}, 8, "[ 7, 8,A=180 1,A=180 2],[ 3, 4, 5, 6]"},
        {2, {"rb_SeqPage", "rb_SeqRectoFirst"}, 8, "[1,2],[5,6],S [3,4],[7,8]"},
        {2, {"rb_SeqPage", "rb_SeqRectoFirstRev"}, 8, "[1,2],[5,6],S [7,8],[3,4]"},
        {2, {"rb_SeqPage", "rb_SeqRectoFirst", "rb_reSequential"}, 8, "[5,6],[1,2],S [7,8],[3,4]"},
        {2, {"rb_bookletDouble"}, 6, "[, 1],[ 2,],[ 6, 3],[ 4, 5]"},
        {6, {"rb_bookletDouble"}, 8, ""},
        {1, {"rb_bookletDouble"}, 8, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // A new dialog for each case, so no choice is carried over from the one before.
        TForm_SelectPages d;
        d.SetPageMin(1);
        d.SetPageMax(c.last);
        d.SetPagePerSheet(c.perSheet);
        for (const char* choice : c.choices)
            Choose(d, choice);
        EXPECT_EQ(utf16ToUtf8(d.Pages()), c.result);
    }
}

TEST(SelectPages, ARefusedCountOfPagesPerSheetIsExplainedAndBecomesOne) {
    app();
    // Handed to nobody: while it exists, the dialog's messages arrive in its entries.
    RecordingUiServices ui;
    TForm_SelectPages d;
    d.SetPageMin(1);
    d.SetPageMax(8);
    Choose(d, "rb_bookletDouble");
    d.SetPagePerSheet(3);
    EXPECT_EQ(d.PagePerSheet(), 1);
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].caption, u"Uwaga !");
    EXPECT_EQ(ui.entries[0].text,
              u"Na stronie kartki może być jedna strona dokumentu lub 2, 4, 6, 8 lub 10.");
    EXPECT_EQ(d.Pages(), u""); // one page per sheet side makes no booklet
    d.SetPagePerSheet(0);      // ignored
    EXPECT_EQ(ui.entries.size(), 1u);
}

// Open calls are counted: after two of them the first Close leaves the window visible and the
// second hides it. Text added before the first Open is dropped.
TEST(PrintStatus, StaysOpenUntilTheLastCloseAndStopsThePrint) {
    app();
    TPrintInfo info;
    info.AddText(u"przed otwarciem");
    EXPECT_TRUE(info.Lines().empty());
    int stops = 0;
    info.OnBreak = [&] { ++stops; };
    info.AutoBR = true;
    info.Open();
    info.Open();
    info.AddText(u"Strona 1");
    // AutoBR put the "<br>" at the end of the line.
    EXPECT_EQ(info.Lines(), std::vector<std::u16string>{u"Strona 1<br>"});
    info.Close();
    ASSERT_NE(info.Form(), nullptr);
    EXPECT_TRUE(info.Form()->isVisible());
    // The button only calls OnBreak; closing the window is still left to the second Close.
    info.Form()->findChild<QPushButton*>(QStringLiteral("BtnStop"))->click();
    EXPECT_EQ(stops, 1);
    info.Close();
    EXPECT_FALSE(info.Form()->isVisible());
}

} // namespace
} // namespace vimo::formdoc
