/*
 * Exercises the error panel and its list box, with time driven by hand: a tick source is advanced
 * instead of waiting, so blinking and verification fall on exact ticks. The first fixture gives
 * each test a fresh panel. The second builds on it, registers a procedure that records the message
 * IDs it is called with, and sends mouse events to the list while the list is refilled around
 * them. The error procedures are plain functions and report through globals, so the call count and
 * the record of IDs are reset before use.
 */
#include "base/program/UiServices.h"
#include "desktop/errpanel/ErrPanel.h"
#include "desktop/errpanel/ErrPanelGlyphs.h"
#include "desktop/widgets/QtText.h"
#include "desktop/widgets/tests/QtTestMain.h"
#include "platform/PolishError.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace vimo;
using namespace vimo::widgets;

namespace {

int gCalls = 0;
TErrorProcAction gLastAction = epa_UserClick;
void countingProc(void*, const std::u16string&, TErrorProcAction action, const TArrayParams&) {
    ++gCalls;
    gLastAction = action;
}
// Must stay out of RegisterErrorProc: the test of the refusal depends on it.
void unregisteredProc(void*, const std::u16string&, TErrorProcAction, const TArrayParams&) {}

int btn_x(const QWidget* w) {
    return w->x();
}

// Members are built in the order declared and destroyed in reverse, so the panel goes first and
// the tick source and application outlive it.
struct ErrPanelTest : ::testing::Test {
    AppInit app;
    TTickSource ticks; // before the panel: its timers take their ticks from here
    TErrPanel panel;
    TErrListBox& box() { return *panel.ErrListBox(); }
};

} // namespace

TEST_F(ErrPanelTest, SameMessageTwiceIsKeptOnceAndIDsIgnoreCase) {
    int changes = 0;
    panel.OnErrChange = [&](TErrPanel*) { ++changes; };
    box().AddErr(u"a1", u"Błąd", emt_High, nullptr, {int64_t{1}});
    // An exact repeat neither adds a record nor raises OnErrChange, so changes stays at 1.
    box().AddErr(u"a1", u"Błąd", emt_High, nullptr, {int64_t{1}});
    EXPECT_EQ(box().ErrList.Count(), 1);
    EXPECT_EQ(changes, 1);
    // "A1" is taken as the same ID as "a1"; the differing text replaces the old one in the record
    // already there and counts as a second change.
    box().AddErr(u"A1", u"Inny", emt_High, nullptr, {int64_t{1}});
    EXPECT_EQ(box().ErrList.Count(), 1);
    EXPECT_EQ(box().ErrList.GetErrRec(0)->Text, u"Inny");
    EXPECT_EQ(changes, 2);
}

TEST_F(ErrPanelTest, HiddenMessageComesBackHidden) {
    box().AddErr(u"x", u"Tekst", emt_Mid, nullptr, {});
    box().SetItemIndex(0);
    box().HideErr(u"x");
    EXPECT_TRUE(box().DisplayedTexts().empty());
    // The hiding is remembered by ID beyond Clear: the message added again as "X" starts out
    // hidden although it was hidden as "x".
    box().Clear();
    box().AddErr(u"X", u"Tekst", emt_Mid, nullptr, {});
    EXPECT_FALSE(box().ErrList.GetErrRec(0)->Visible);
    EXPECT_TRUE(box().DisplayedTexts().empty());
    panel.SetShowingHidden(true);
    EXPECT_EQ(box().DisplayedTexts(), std::vector<std::u16string>{u"Tekst"});
}

TEST_F(ErrPanelTest, DisplayOrderBySeverityOrByAdding) {
    panel.SetShowInfo(true);
    box().AddErr(u"1", u"low", emt_Low, nullptr, {});
    box().AddErr(u"2", u"high", emt_High, nullptr, {});
    box().AddErr(u"3", u"info", emt_Info, nullptr, {});
    box().AddErr(u"4", u"mid", emt_Mid, nullptr, {});
    using V = std::vector<std::u16string>;
    // The order of adding was low, high, info, mid; sorting puts the heaviest first and
    // information last.
    EXPECT_EQ(box().DisplayedTexts(), (V{u"high", u"mid", u"low", u"info"}));
    panel.SetSortedErr(false);
    EXPECT_EQ(box().DisplayedTexts(), (V{u"low", u"high", u"info", u"mid"}));
    panel.SetShowInfo(false);
    EXPECT_EQ(box().DisplayedTexts(), (V{u"low", u"high", u"mid"}));
    // Information turned off for display is still held in the list, and ErrorCount finds it.
    EXPECT_EQ(box().ErrorCount(ErrTypes({emt_Info}), false, false), 1);
}

// SaveToOld sets the state that CheckChange compares with. It is called again before each step, so
// an addition, a removal and a new text under an old ID are each shown to count as a change by
// themselves.
TEST_F(ErrPanelTest, CheckChangeAfterSaveToOld) {
    box().AddErr(u"1", u"a", emt_Low, nullptr, {});
    box().AddErr(u"2", u"b", emt_Low, nullptr, {});
    panel.SaveToOld();
    EXPECT_FALSE(panel.CheckChange());
    box().AddErr(u"3", u"c", emt_Low, nullptr, {});
    EXPECT_TRUE(panel.CheckChange());
    panel.SaveToOld();
    box().RemoveErr(u"1");
    EXPECT_TRUE(panel.CheckChange());
    panel.SaveToOld();
    box().AddErr(u"2", u"b2", emt_Low, nullptr, {});
    EXPECT_TRUE(panel.CheckChange());
}

TEST_F(ErrPanelTest, HideOrGotoWithoutSelectionAsksToPointFirst) {
    RecordingUiServices ui;
    box().AddErr(u"1", u"a", emt_Low, nullptr, {});
    box().SetItemIndex(-1);
    panel.HideOrShowSelected();
    panel.Goto();
    // One entry from HideOrShowSelected and one from Goto; neither acts on the message, which the
    // last check finds still visible.
    ASSERT_EQ(ui.entries.size(), 2u);
    for (const auto& e : ui.entries) {
        EXPECT_EQ(e.caption, u"Uwaga !");
        EXPECT_EQ(e.text, u"Najpierw wskaż tekst w spisie błędów.");
    }
    EXPECT_TRUE(box().ErrList.GetErrRec(0)->Visible);
}

TEST_F(ErrPanelTest, UnregisteredProcedureIsRefused) {
    try {
        box().AddErr(u"1", u"a", emt_Low, unregisteredProc, {});
        // FAIL leaves the test at once, so the count below is checked only after the exception was
        // caught. It shows that a refused message leaves no record behind.
        FAIL() << "no exception";
    } catch (const PolishError& e) {
        EXPECT_EQ(e.text(), u"TErrRec.Create:Niezarejestrowana AErrorProc.");
    }
    EXPECT_EQ(box().ErrList.Count(), 0);
}

TEST_F(ErrPanelTest, GotoAndVerificationCallTheRegisteredProcedure) {
    RegisterErrorProc(countingProc, u"CountingProc");
    // The counter is a global that outlives a single test, so it is set back here.
    gCalls = 0;
    box().AddErr(u"1", u"a", emt_Low, countingProc, {int64_t{7}});
    box().SetItemIndex(0);
    panel.Goto();
    EXPECT_EQ(gCalls, 1);
    EXPECT_EQ(gLastAction, epa_UserClick);
    box().SetVerifyTime(u"1", 300);
    // The verification falls due on tick 300 exactly: 299 ticks give no further call, one more
    // makes the second.
    ticks.Advance(299);
    EXPECT_EQ(gCalls, 1);
    ticks.Advance(1);
    EXPECT_EQ(gCalls, 2);
    EXPECT_EQ(gLastAction, epa_Verification);
    // A verify time of 0 ends the verification; with no other message waiting for one, the timer
    // stops too.
    box().SetVerifyTime(u"1", 0);
    EXPECT_FALSE(box().VerifyTimer.Enabled());
}

// The comma in the text and the space in the second parameter would break the record apart if
// CommaText did not protect them. Visible and VerifyTime are set away from the plain record so
// that their loss would show.
TEST_F(ErrPanelTest, RecordTextRoundTrip) {
    TErrRec rec(u"ID1", u"Tekst, z przecinkiem", emt_Mid, u"Proc",
                {int64_t{5}, std::u16string(u"a b")});
    rec.VerifyTime = 200;
    rec.Visible = false;
    const TErrRec back(rec.CommaText());
    EXPECT_EQ(back.ID, u"ID1");
    EXPECT_EQ(back.Text, u"Tekst, z przecinkiem");
    EXPECT_EQ(back.ErrMsgType, emt_Mid);
    EXPECT_EQ(back.ErrorProcId, u"Proc");
    EXPECT_FALSE(back.Visible);
    EXPECT_TRUE(ParamsEqual(back.Params, rec.Params));
    EXPECT_EQ(back.VerifyTime, 200u);
}

TEST_F(ErrPanelTest, HighItemsBlinkBetweenRedAndBlack) {
    panel.resize(400, 100);
    panel.show();
    box().AddErr(u"1", u"a", emt_High, nullptr, {});
    QFont f;
    QColor c;
    struct Probe : TErrListBox {
        using TErrListBox::DoFontItem;
    };
    static_cast<Probe&>(box()).DoFontItem(0, f, c);
    EXPECT_EQ(c, QColor(Qt::red));
    EXPECT_TRUE(box().Blink.Enabled());
    // The colour depends on the blink phase at the moment of asking: the same item is red at first
    // and black after 1000 ticks.
    ticks.Advance(1000);
    static_cast<Probe&>(box()).DoFontItem(0, f, c);
    EXPECT_EQ(c, QColor(Qt::black));
}

TEST_F(ErrPanelTest, ButtonsInColumnsByThePanelHeight) {
    panel.show();
    panel.resize(400, 20); // lower than one button: a column each
    const int lefts[] = {btn_x(panel.btn_Goto), btn_x(panel.btn_Delete), btn_x(panel.c_InfoVisible),
                         btn_x(panel.c_DeletedVisible)};
    // Columns begin 3 from the left edge and follow at steps of 25: 3, 28, 53, 78.
    EXPECT_EQ(lefts[0], 3);
    EXPECT_EQ(lefts[1], 28);
    EXPECT_EQ(lefts[2], 53);
    EXPECT_EQ(lefts[3], 78);
    panel.resize(400, 100); // all four fit one column
    // The same step now runs downwards, so the fourth button has its top at 3 + 3 * 25 = 78. With
    // a single column the list starts at 27.
    EXPECT_EQ(panel.c_DeletedVisible->pos(), QPoint(3, 78));
    EXPECT_EQ(panel.ErrListBox()->x(), 27);
}

TEST_F(ErrPanelTest, BlinkingPaintsTheListYellowOnEvenTicks) {
    panel.resize(400, 100);
    panel.show();
    panel.Blink();
    // Read before the first tick, while the list still has its normal background, to compare with
    // once the blinking is over.
    const QColor window = box().palette().color(QPalette::Base);
    std::vector<bool> yellow;
    for (int tick = 1; tick <= 6; ++tick) {
        ticks.Advance(1000);
        yellow.push_back(box().palette().color(QPalette::Base) == QColor(255, 255, 0));
    }
    // Yellow shows on ticks 2 and 4. By tick 6 the blinking has ended: the normal background is
    // back and the timer is off.
    EXPECT_EQ(yellow, (std::vector<bool>{false, true, false, true, false, false}));
    EXPECT_EQ(box().palette().color(QPalette::Base), window);
    EXPECT_FALSE(panel.Timer1->Enabled());
}

TEST_F(ErrPanelTest, HidingTheLastItemLeavesNoSelection) {
    box().AddErr(u"1", u"a", emt_Low, nullptr, {});
    box().AddErr(u"2", u"b", emt_Low, nullptr, {});
    box().SetItemIndex(1);
    // The selected row is the last one; the selection is dropped, not moved to the row above.
    box().HideErr(u"2");
    EXPECT_EQ(box().ItemIndex(), -1);
    EXPECT_EQ(box().ItemCount(), 1);
}

TEST_F(ErrPanelTest, EachMessageShowsTheSignOfItsSeverityBeforeItsText) {
    panel.resize(600, 200);
    panel.SetShowInfo(true);
    panel.show();
    struct Case {
        TErrorMsgType type;
        const char16_t* text;
    };
    // Listed from the heaviest down, the order in which the sorted list shows them, so a row
    // number also indexes this table.
    const Case cases[] = {{emt_High, u"Wysoki"},
                          {emt_Mid, u"Średni"},
                          {emt_Low, u"Niski"},
                          {emt_Info, u"Informacja"}};
    for (const Case& c : cases)
        box().AddErr(c.text, c.text, c.type, nullptr, {});
    // Lets pending layout and paint events run before the list is grabbed.
    QApplication::processEvents();
    // Sorted by severity: the rows follow the table.
    const QImage shot = box().viewport()->grab().toImage();
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        const QModelIndex index = box().model()->index(row, 0);
        ASSERT_FALSE(index.data(Qt::DecorationRole).value<QIcon>().isNull());
        const QRect r = box().visualRect(index);
        // The middle of the sign left of the text carries the colour of the severity.
        bool found = false;
        const QColor want = SeverityColour(cases[row].type);
        // Looks through the 16 pixel columns from 2 past the left edge of the row for one exact
        // match. Smoothed edges blend colours, so the match comes from the solid inside of the
        // sign; for information this needs infoSign and SeverityColour to use the same grey.
        for (int x = r.left() + 2; x < r.left() + 18 && !found; ++x)
            for (int y = r.top(); y < r.bottom() && !found; ++y)
                found = shot.pixelColor(x, y) == want;
        EXPECT_TRUE(found);
    }
}

TEST_F(ErrPanelTest, TheButtonsShowPicturesAndTheHideButtonTurnsIntoShowForAHiddenMessage) {
    // A hidden message chosen while the panel is not yet shown: the panel shows with the
    // picture of showing it again, and that of hiding once a visible message is chosen.
    const QImage hide = ErrPanelGlyph("DELETE_GLYPH").pixmap(16, 16).toImage();
    const QImage restore = ErrPanelGlyph("UNDELETE_GLYPH").pixmap(16, 16).toImage();
    // Were the two pictures equal, the comparisons below could not tell hiding from showing.
    ASSERT_NE(hide, restore);
    box().AddErr(u"x", u"Tekst", emt_Mid, nullptr, {});
    box().AddErr(u"y", u"Inny", emt_Mid, nullptr, {});
    box().SetItemIndex(0);
    // With hidden messages shown, the message keeps its row after it is hidden and can be selected
    // again.
    panel.SetShowingHidden(true);
    panel.HideOrShowSelected();
    box().SetItemIndex(0);
    panel.UpdateButtons();
    EXPECT_EQ(panel.miDelete->text(), u"Uwidocznij tekst"_qs);
    panel.resize(300, 80);
    panel.show();
    QApplication::processEvents();
    for (QToolButton* b :
         {panel.btn_Goto, panel.btn_Delete, panel.c_InfoVisible, panel.c_DeletedVisible})
        EXPECT_FALSE(b->icon().isNull());
    for (QAction* a : panel.Menu->actions())
        EXPECT_FALSE(a->icon().isNull());
    // Icons are compared by their pixels, as separate calls of ErrPanelGlyph give separate icons.
    EXPECT_EQ(panel.btn_Delete->icon().pixmap(16, 16).toImage(), restore);
    EXPECT_EQ(panel.miDelete->icon().pixmap(16, 16).toImage(), restore);
    // Row 1 is the message that was never hidden, so the button and the menu item go back to
    // hiding.
    box().SetItemIndex(1);
    panel.UpdateButtons();
    EXPECT_EQ(panel.btn_Delete->icon().pixmap(16, 16).toImage(), hide);
    EXPECT_EQ(panel.miDelete->icon().pixmap(16, 16).toImage(), hide);
    EXPECT_EQ(panel.miDelete->text(), u"Ukryj tekst"_qs);
}

namespace {

// The places the list was asked to go to, by message ID, and what going there does to the list
// (showing another document refills it in another order).
std::vector<std::u16string> gWent;
// Run by goingProc when set; a test puts a refill of the list here.
std::function<void()> gAfterGoing;
void goingProc(void*, const std::u16string& id, TErrorProcAction, const TArrayParams&) {
    // The ID is stored before the hook runs, since the hook may clear the list that the message
    // came from.
    gWent.push_back(id);
    if (gAfterGoing)
        gAfterGoing();
}

// The list's mouse gestures on a list that is refilled and sorted anew by going to a
// message (another document shown), by a refresh between the two clicks of a double click, or
// between the press and the release of a click.
struct ErrPanelGestureTest : ErrPanelTest {
    void SetUp() override {
        // The registration outlasts a single test, so it is made only when the procedure has no ID
        // yet.
        if (GetErrorProcId(goingProc).empty())
            RegisterErrorProc(goingProc, u"GoingProc");
        gWent.clear();
        gAfterGoing = nullptr;
        panel.resize(500, 200);
        panel.show();
        fill({u"A", u"B", u"C"});
    }
    // The hooks capture the fixture; one left set would point to a destroyed object.
    void TearDown() override { gAfterGoing = nullptr; }
    // Refills the list as the document window does: cleared and filled in one update.
    void fill(const std::vector<std::u16string>& ids) {
        box().BeginUpdate();
        box().Clear();
        for (const std::u16string& id : ids)
            box().AddErr(id, u"Komunikat " + id, emt_Mid, goingProc, {});
        box().EndUpdate();
        QApplication::processEvents();
    }
    QPoint rowCentre(int row) { return box().visualRect(box().model()->index(row, 0)).center(); }
    // The buttons argument holds the state after the event, as Qt has it: none on a release, the
    // left one on a press or double click. sendEvent delivers directly, so the list has handled
    // the event when this returns.
    void mouse(QEvent::Type type, const QPoint& at) {
        QMouseEvent e(type, at, box().viewport()->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(box().viewport(), &e);
    }
};

} // namespace

TEST_F(ErrPanelGestureTest, AClickOrDoubleClickGoesToTheMessageUnderThePointerAtTheFirstPress) {
    using V = std::vector<std::u16string>;
    const auto reversed = [this] { fill({u"C", u"B", u"A"}); };
    const auto withoutB = [this] { fill({u"A", u"C"}); };
    const auto shifted = [this] { fill({u"C", u"A", u"B"}); };
    struct Case {
        const char* name;
        int row;                            // pressed (the list starts A, B, C)
        std::function<void()> goingDoes;    // what going to a message does to the list
        std::function<void()> betweenPress; // between the press and its release
        std::function<void()> betweenClicks;
        bool doubleClick;
        V went;
    };
    // In the refresh between the clicks, row 2 is C at the first press, and the refill to C, A, B
    // puts B there; the second click must still go to C. In the last case B is gone and C has
    // moved up into row 1, so the second click goes nowhere and B is recorded once.
    const Case cases[] = {
        {"click", 0, nullptr, nullptr, nullptr, false, V{u"A"}},
        {"click, the list refilled before the release", 0, nullptr, shifted, nullptr, false,
         V{u"A"}},
        {"double click on a list that stays", 2, nullptr, nullptr, nullptr, true, V{u"C", u"C"}},
        {"double click, going refills the list in another order", 0, reversed, nullptr, nullptr,
         true, V{u"A", u"A"}},
        {"double click, a refresh between the clicks", 2, nullptr, nullptr, shifted, true,
         V{u"C", u"C"}},
        {"double click, the message gone between the clicks", 1, nullptr, nullptr, withoutB, true,
         V{u"B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill({u"A", u"B", u"C"});
        gWent.clear();
        gAfterGoing = c.goingDoes;
        // Taken once, before the press: the later events hit the same point even if another
        // message lies there by then.
        const QPoint at = rowCentre(c.row);
        mouse(QEvent::MouseButtonPress, at);
        if (c.betweenPress)
            c.betweenPress();
        mouse(QEvent::MouseButtonRelease, at);
        if (c.doubleClick) {
            if (c.betweenClicks)
                c.betweenClicks();
            // Qt sends a double click as press, release, double click, release; the double click
            // event stands in for the second press.
            mouse(QEvent::MouseButtonDblClick, at);
            mouse(QEvent::MouseButtonRelease, at);
        }
        EXPECT_EQ(gWent, c.went);
        // The message gone to is the one chosen in the list.
        if (box().ItemIndex() >= 0 && !c.went.empty()) {
            EXPECT_EQ(box().ItemID(), c.went.back());
        }
    }
}
