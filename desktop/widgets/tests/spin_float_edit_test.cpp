/*
 * The tests check the functions that parse and format spin numbers, then the edit built on them,
 * by sending it key, focus and mouse events. Events are delivered synchronously, so a check can
 * follow directly on the event it concerns. Time for the repeating buttons comes from a tick
 * source that the tests advance by hand, which makes the delays exact and needs no waiting. The
 * widget tests start from a new edit with a comma as the process's decimal separator.
 */
#include "QtTestMain.h"
#include "base/program/OlderRoutines.h"
#include "desktop/widgets/QtText.h"
#include "desktop/widgets/SpinFloatEdit.h"
#include "desktop/widgets/SpinFloatText.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::widgets;

namespace {

// The key goes to the outer edit, not to the line edit inside it, so the outer one's handling and
// forwarding are part of what is tested. Only the press is sent, without a release.
void typeKey(TSpinFloatEdit& e, int key, const QString& text = {},
             Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent ev(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(&e, &ev);
}

void typeChar(TSpinFloatEdit& e, char16_t c) {
    // With key code 0 the character is known from the event's text alone.
    typeKey(e, 0, QString(QChar(c)));
}

// Sends the focus event itself, so no window needs to be shown or active.
void focus(TSpinFloatEdit& e, bool in) {
    QFocusEvent ev(in ? QEvent::FocusIn : QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(&e, &ev);
}

// AppInit is the first base, so it is set up before the edit, a widget that needs the application.
// The tick source is declared before the edit and therefore outlives it.
struct SpinEdit : AppInit, ::testing::Test {
    SpinEdit() { ProcessFormatSettings().DecimalSeparator = u','; }
    TTickSource ticks;
    TSpinFloatEdit edit;
};

} // namespace

// Empty and blank texts count as 0, and the thousand separator is skipped: "1 234,25" gives
// 1234.25. A second decimal separator, a sign at the end or a letter makes the text invalid.
TEST(SpinFloatText, ParsesOnlyNumbers) {
    struct Case {
        std::u16string text;
        long double value;
        bool ok;
    } cases[] = {
        {u"", 0, true},           {u"  ", 0, true},   {u"125", 125, true},
        {u"-12,5", -12.5L, true}, {u" +7", 7, true},  {u"1 234,25", 1234.25L, true},
        {u"1,2,3", 0, false},     {u"12-", 0, false}, {u"1a2", 0, false},
    };
    for (const Case& c : cases) {
        if (c.ok) {
            EXPECT_NEAR(static_cast<double>(ParseSpinNumber(c.text, u',', u' ')),
                        static_cast<double>(c.value), 1e-9);
        } else {
            // Caught by hand rather than with EXPECT_THROW, because the message matters too: it
            // must quote the text as it was given.
            try {
                ParseSpinNumber(c.text, u',', u' ');
                ADD_FAILURE() << "accepted " << utf16ToUtf8(c.text);
            } catch (const PolishError& e) {
                EXPECT_EQ(e.text(), u"'" + c.text + u"' nie jest dozwoloną liczbą");
            }
        }
    }
    EXPECT_EQ(FormatSpinNumber(1234567.5L, 2, true, u',', u' '), u"1 234 567,50");
    EXPECT_EQ(FormatSpinNumber(1234567.5L, 2, false, u',', u' '), u"1234567,50");
    // Three digits make one full group, and the minus sign must not cause a separator in front of
    // them.
    EXPECT_EQ(FormatSpinNumber(-999.0L, 0, true, u',', u' '), u"-999");
    EXPECT_EQ(FormatSpinNumber(125, 1, false, u'.', u' '), u"125.0");
}

TEST_F(SpinEdit, PrefixAndSuffixStayOutsideTheNumber) {
    edit.SetPrefix(u"ab");
    edit.SetSuffix(u" %");
    edit.SetDecimal(0);
    edit.SetValue(125);
    EXPECT_EQ(edit.Text(), u"ab125 %");
    // In "ab125 %" the number takes positions 2 to 4. Gaining the focus selects just that part, so
    // start 2 and length 3.
    focus(edit, true);
    EXPECT_EQ(edit.SelStart(), 2);
    EXPECT_EQ(edit.SelLength(), 3);

    // Backspace right after the prefix changes nothing; typing in the prefix neither.
    edit.SetSel(2, 0);
    typeKey(edit, Qt::Key_Backspace, QStringLiteral("\b"));
    edit.SetSel(0, 0);
    typeChar(edit, u'7');
    EXPECT_EQ(edit.Text(), u"ab125 %");
    // Delete in the suffix is refused; a digit at the number's end goes in.
    edit.SetSel(6, 0);
    typeKey(edit, Qt::Key_Delete);
    EXPECT_EQ(edit.Text(), u"ab125 %");
    // Position 5 lies right after the number and before the suffix, so it still counts as part of
    // the number: 125 becomes 1250.
    edit.SetSel(5, 0);
    typeChar(edit, u'0');
    EXPECT_EQ(edit.Text(), u"ab1250 %");
    EXPECT_EQ(static_cast<double>(edit.Value()), 1250.0);
    // A selection over the whole text is cut back to the number part before Backspace.
    edit.SetSel(0, 8);
    typeKey(edit, Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(edit.Text(), u"ab %");
    EXPECT_EQ(static_cast<double>(edit.Value()), 0.0);
}

// The separators are there for reading only: they go when the focus comes in and return when it
// leaves. The text shows two decimals although the test does not set them.
TEST_F(SpinEdit, ThousandsAreGroupedOnlyWithoutFocus) {
    ProcessFormatSettings().ThousandSeparator = u'\u00A0';
    edit.SetThousandSep(true);
    edit.SetValue(1234567.5L);
    EXPECT_EQ(edit.Text(), u"1\u00A0234\u00A0567,50");
    focus(edit, true);
    EXPECT_EQ(edit.Text(), u"1234567,50");
    focus(edit, false);
    EXPECT_EQ(edit.Text(), u"1\u00A0234\u00A0567,50");
}

TEST_F(SpinEdit, DecimalSeparatorAndSignTyping) {
    edit.SetDecimal(2);
    edit.SetValue(12.5L);
    focus(edit, true);
    ASSERT_EQ(edit.Text(), u"12,50");
    // "." under a Polish format is the comma; a second one moves the first.
    edit.SetSel(4, 0);
    typeChar(edit, u'.');
    EXPECT_EQ(edit.Text(), u"125,0");
    EXPECT_EQ(static_cast<double>(edit.Value()), 125.0);
    edit.SetSel(1, 0);
    typeChar(edit, u'.');
    EXPECT_EQ(edit.Text(), u"1,250");

    // A sign only at the very start, and only once.
    edit.SetSel(2, 0);
    typeChar(edit, u'-');
    EXPECT_EQ(edit.Text(), u"1,250");
    edit.SetSel(0, 0);
    typeChar(edit, u'-');
    EXPECT_EQ(edit.Text(), u"-1,250");
    EXPECT_DOUBLE_EQ(static_cast<double>(edit.Value()), -1.25);
    edit.SetSel(0, 0);
    typeChar(edit, u'+');
    EXPECT_EQ(edit.Text(), u"-1,250");
    // Letters never go in; Enter writes the number again.
    typeChar(edit, u'x');
    EXPECT_EQ(edit.Text(), u"-1,250");
    // Enter formats the value anew with the two decimals set above, which turns "-1,250" into
    // "-1,25".
    typeKey(edit, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(edit.Text(), u"-1,25");
}

TEST_F(SpinEdit, AKeyTheInnerEditDoesNotTakeGoesOnToTheWindowOnce) {
    edit.SetValue(125);
    // Such a key went back and forth between the edit and its inner edit until the stack ran out.
    for (const int key : {Qt::Key_F5, Qt::Key_Escape, Qt::Key_End, Qt::Key_Tab}) {
        QKeyEvent ev(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Tab ? "\t" : "");
        QApplication::sendEvent(&edit, &ev);
        if (key == Qt::Key_F5) {
            EXPECT_FALSE(ev.isAccepted()); // the window's, for its own commands
        }
    }
    // Moving keys still move the caret of the inner edit.
    typeKey(edit, Qt::Key_Home);
    EXPECT_EQ(edit.SelStart(), 0);
    typeKey(edit, Qt::Key_End);
    EXPECT_EQ(edit.SelStart(), static_cast<int32_t>(edit.Text().size()));
}

TEST_F(SpinEdit, PasteKeepsOnlyCharactersThatLeaveANumber) {
    edit.SetDecimal(0);
    edit.SetSuffix(u" %");
    focus(edit, true);
    // The one selected character is replaced by the paste. From "1a2b,5-" the letters fall out,
    // and so does the minus, which may stand only at the start, leaving "12,5". The setting of 0
    // decimals does not stop the typed fraction.
    edit.SetSel(0, 1);
    QApplication::clipboard()->setText(QStringLiteral("1a2b,5-"));
    typeKey(edit, Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
    EXPECT_EQ(edit.Text(), u"12,5 %");
    EXPECT_DOUBLE_EQ(static_cast<double>(edit.Value()), 12.5);

    // The selection covers all 6 characters. The clipboard gets the whole of it, suffix included,
    // but only the number is removed from the edit.
    edit.SetSel(0, 6);
    typeKey(edit, Qt::Key_X, QStringLiteral("\x18"), Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("12,5 %"));
    EXPECT_EQ(edit.Text(), u" %");
    EXPECT_EQ(static_cast<double>(edit.Value()), 0.0);
}

TEST_F(SpinEdit, StepsStayWithinLimitsAndRepeatWhileHeld) {
    // No limits while both are 0.
    edit.Step(-1000);
    EXPECT_EQ(static_cast<double>(edit.Value()), -1000.0);
    edit.SetValue(0);

    // Setting a minimum lifts the current 0 to 10 at once, whereas SetValue below may go outside
    // the limits. Steps are held within them: 198 + 5 stops at 200, and 12 - 5 stops at 10.
    edit.SetMin(10);
    EXPECT_EQ(static_cast<double>(edit.Value()), 10.0);
    edit.SetMax(200);
    edit.SetValue(5);
    EXPECT_EQ(static_cast<double>(edit.Value()), 5.0) << "Value may lie outside the limits";
    edit.Step(-1);
    EXPECT_EQ(static_cast<double>(edit.Value()), 10.0) << "stepping down lands on Min";
    edit.SetValue(198);
    edit.Step(5);
    EXPECT_EQ(static_cast<double>(edit.Value()), 200.0);
    edit.SetValue(12);
    edit.Step(-5);
    EXPECT_EQ(static_cast<double>(edit.Value()), 10.0);

    // Both limits back at 0 means no limits again, so the repeats below run freely.
    edit.SetMin(0);
    edit.SetMax(0);
    edit.SetValue(0);
    // The press itself adds 1. After 500 ticks the first repeat adds 5 (1 to 6), and further ones
    // follow at intervals of 100: 99 + 201 ticks bring three, so 6 + 15 = 21.
    edit.ButtonDown(true);
    EXPECT_EQ(static_cast<double>(edit.Value()), 1.0);
    ticks.Advance(499);
    EXPECT_EQ(static_cast<double>(edit.Value()), 1.0);
    ticks.Advance(1);
    EXPECT_EQ(static_cast<double>(edit.Value()), 6.0);
    ticks.Advance(99);
    EXPECT_EQ(static_cast<double>(edit.Value()), 6.0);
    ticks.Advance(201);
    EXPECT_EQ(static_cast<double>(edit.Value()), 21.0);
    edit.ButtonUp();
    ticks.Advance(1000);
    EXPECT_EQ(static_cast<double>(edit.Value()), 21.0);
    EXPECT_EQ(edit.PressState(), sbps_None);

    // Down from 21: the press takes 1, and the repeat at 500 ticks takes 5, leaving 15.
    edit.ButtonDown(false);
    ticks.Advance(500);
    EXPECT_EQ(static_cast<double>(edit.Value()), 15.0);
    edit.ButtonUp();
}

TEST_F(SpinEdit, TheMouseOnThePlusButtonRepeatsOnlyWhileOverIt) {
    edit.resize(80, 24);
    const QRect plus = edit.PlusRect();
    ASSERT_TRUE(plus.isValid());
    // Follows Qt's own events: a move names no changed button but has the left one held, and a
    // release has none held any more.
    const auto mouse = [&](QEvent::Type type, QPoint at) {
        QMouseEvent e(type, at, edit.mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(&edit, &e);
    };
    mouse(QEvent::MouseButtonPress, plus.center());
    EXPECT_EQ(static_cast<double>(edit.Value()), 1.0);
    EXPECT_EQ(edit.PressState(), sbps_Plus);
    mouse(QEvent::MouseMove, QPoint(2, 2));
    ticks.Advance(1000);
    EXPECT_EQ(static_cast<double>(edit.Value()), 1.0);
    // Coming back over the button adds nothing by itself, and the 1000 ticks spent outside are not
    // made up for: 500 more ticks bring one repeat, 1 + 5 = 6.
    mouse(QEvent::MouseMove, plus.center());
    ticks.Advance(500);
    EXPECT_EQ(static_cast<double>(edit.Value()), 6.0);
    mouse(QEvent::MouseButtonRelease, plus.center());
    EXPECT_EQ(edit.PressState(), sbps_None);
}

// The edit is 30 high. With a least button height of 7, two buttons fit above each other; with 40
// they do not, and they stand side by side.
TEST_F(SpinEdit, ButtonsStandOnTheChosenSideStackedOrSideBySide) {
    struct Case {
        TSpinButtonAlign align;
        int32_t minHeight;
        bool stacked;
    } cases[] = {
        {sba_Right, 7, true}, {sba_Left, 7, true}, {sba_Right, 40, false}, {sba_Left, 40, false}};
    edit.resize(120, 30);
    auto* line = edit.findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "align " << c.align << " min " << c.minHeight);
        edit.SetButtonAlign(c.align);
        edit.SetButtonMinHeight(c.minHeight);
        const QRect plus = edit.PlusRect();
        const QRect minus = edit.MinusRect();
        const QRect inner = line->geometry();
        EXPECT_EQ(edit.VerticalAlign(), c.stacked);
        EXPECT_EQ(plus.width(), plus.height()) << "a button is a square";
        EXPECT_EQ(minus.size(), plus.size());
        if (c.stacked) {
            EXPECT_EQ(plus.x(), minus.x());
            EXPECT_LT(plus.y(), minus.y()) << "plus above minus";
        } else {
            EXPECT_EQ(plus.y(), minus.y());
            EXPECT_EQ(plus.width(), inner.height()) << "side by side each is the box's height";
            // Right: minus then plus; left: plus then minus.
            EXPECT_EQ(plus.x() < minus.x(), c.align == sba_Left);
        }
        const QRect pair = plus.united(minus);
        EXPECT_FALSE(inner.intersects(pair)) << "the edit keeps to the side of the buttons";
        // QRect::right() is the last column inside the rectangle, so a neighbour without a gap
        // starts at right() + 1.
        if (c.align == sba_Left)
            EXPECT_EQ(inner.left(), pair.right() + 1);
        else
            EXPECT_EQ(inner.right() + 1, pair.left());
        // The widths add up to the width of the united rectangle only if the edit and the buttons
        // neither overlap nor leave a gap.
        EXPECT_EQ(inner.width() + pair.width(), inner.united(pair).width());
    }

    // Without AutoSize the edit fills the box; its text keeps clear of the buttons.
    edit.SetButtonAlign(sba_Left);
    edit.SetButtonMinHeight(7);
    edit.SetAutoSize(false);
    const QRect pair = edit.PlusRect().united(edit.MinusRect());
    EXPECT_TRUE(line->geometry().contains(pair));
    EXPECT_EQ(line->textMargins().left(), pair.width());
    EXPECT_EQ(line->textMargins().right(), 0);

    // The button under the mouse is the one drawn there, on whichever side.
    QWidget* buttons = edit.findChild<QWidget*>(QStringLiteral("FButton"));
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->geometry(), pair);
    // MinusRect is in the outer edit's coordinates, while this event goes straight to the child
    // that holds the buttons, so the child's position is subtracted.
    const QPoint at = edit.MinusRect().center() - buttons->pos();
    QMouseEvent press(QEvent::MouseButtonPress, at, buttons->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(buttons, &press);
    EXPECT_EQ(static_cast<double>(edit.Value()), -1.0);
    EXPECT_EQ(edit.PressState(), sbps_Minus);
    QMouseEvent release(QEvent::MouseButtonRelease, at, buttons->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(buttons, &release);
    EXPECT_EQ(edit.PressState(), sbps_None);
}
