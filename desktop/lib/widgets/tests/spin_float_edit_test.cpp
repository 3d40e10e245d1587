/*
 * Checks the number field in two layers: the plain functions that parse and format its text, and
 * the widget that uses such text while keys, focus, clipboard, buttons and mouse act on it. Events
 * are sent straight to the widget and handled before the helper returns, so a test can compare the
 * text at once. Repeating steps are driven by moving the fixture's tick source forward, not by
 * waiting. The separators come from the process-wide format settings, which the fixture sets to a
 * decimal comma.
 */
#include "QtTestMain.h"
#include "desktop/lib/OlderRoutines.h"
#include "desktop/lib/widgets/QtText.h"
#include "desktop/lib/widgets/SpinFloatEdit.h"
#include "desktop/lib/widgets/SpinFloatText.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSpinBox>

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::widgets;

namespace {

void typeKey(TSpinFloatEdit& e, int key, const QString& text = {},
             Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent ev(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(&e, &ev);
}

// Sends key code 0, so the field can only know the character from the event's text.
void typeChar(TSpinFloatEdit& e, char16_t c) {
    typeKey(e, 0, QString(QChar(c)));
}

void focus(TSpinFloatEdit& e, bool in) {
    QFocusEvent ev(in ? QEvent::FocusIn : QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(&e, &ev);
}

// Bases are built before members, so AppInit runs before the edit, a widget, which needs an
// application to exist. ticks is declared before edit and so outlives it.
struct SpinEdit : AppInit, ::testing::Test {
    SpinEdit() { ProcessFormatSettings().DecimalSeparator = u','; }
    TTickSource ticks;
    TSpinFloatEdit edit;
};

} // namespace

// Empty or blank text counts as 0. The last argument is the thousands separator, here a blank,
// which is skipped: "1 234,25" gives 1234.25. A second comma, a sign at the end or a letter makes
// the text no number.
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
            try {
                ParseSpinNumber(c.text, u',', u' ');
                // Reached only when nothing was thrown; without it a wrongly accepted text would
                // pass unnoticed.
                ADD_FAILURE() << "accepted " << utf16ToUtf8(c.text);
            } catch (const PolishError& e) {
                EXPECT_EQ(e.text(), u"'" + c.text + u"' nie jest dozwoloną liczbą");
            }
        }
    }
    EXPECT_EQ(FormatSpinNumber(1234567.5L, 2, true, u',', u' '), u"1 234 567,50");
    EXPECT_EQ(FormatSpinNumber(1234567.5L, 2, false, u',', u' '), u"1234567,50");
    // The sign does not count as a digit when grouping, so three digits after a minus get no
    // separator.
    EXPECT_EQ(FormatSpinNumber(-999.0L, 0, true, u',', u' '), u"-999");
    EXPECT_EQ(FormatSpinNumber(125, 1, false, u'.', u' '), u"125.0");
}

TEST_F(SpinEdit, PrefixAndSuffixStayOutsideTheNumber) {
    edit.SetPrefix(u"ab");
    edit.SetSuffix(u" %");
    edit.SetDecimal(0);
    edit.SetValue(125);
    EXPECT_EQ(edit.Text(), u"ab125 %");
    focus(edit, true);
    // In "ab125 %" the prefix takes positions 0 and 1, the number 2 to 4 and the suffix starts at
    // 5. Taking the focus selects just the number.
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
    edit.SetSel(5, 0);
    typeChar(edit, u'0');
    EXPECT_EQ(edit.Text(), u"ab1250 %");
    EXPECT_EQ(static_cast<double>(edit.Value()), 1250.0);
    // A selection over the whole text is cut back to the number part before Backspace.
    edit.SetSel(0, 8);
    typeKey(edit, Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(edit.Text(), u"ab %");
    // With its digits gone the field reads as 0, the same as parsing an empty text.
    EXPECT_EQ(static_cast<double>(edit.Value()), 0.0);
}

TEST_F(SpinEdit, ThousandsAreGroupedOnlyWithoutFocus) {
    ProcessFormatSettings().ThousandSeparator = u'\u00A0';
    edit.SetThousandSep(true);
    edit.SetValue(1234567.5L);
    // Two decimals appear although SetDecimal was not called, so 2 is the starting setting.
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
    // The caret stood after the 5 in "12,50". The old comma goes, leaving "1250", and the new one
    // comes in at the caret, after "125".
    EXPECT_EQ(edit.Text(), u"125,0");
    EXPECT_EQ(static_cast<double>(edit.Value()), 125.0);
    edit.SetSel(1, 0);
    typeChar(edit, u'.');
    // Again the old comma is dropped: "1250" with the caret after the 1 becomes "1,250".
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
    // Typing may leave more decimals than the setting allows; Enter formats the value -1.25 anew
    // with two, so the last 0 goes.
    typeKey(edit, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(edit.Text(), u"-1,25");
}

TEST_F(SpinEdit, PasteKeepsOnlyCharactersThatLeaveANumber) {
    edit.SetDecimal(0);
    edit.SetSuffix(u" %");
    focus(edit, true);
    // Selects the starting "0", so that the paste replaces it.
    edit.SetSel(0, 1);
    QApplication::clipboard()->setText(QStringLiteral("1a2b,5-"));
    typeKey(edit, Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
    // The letters are dropped, and so is the minus, which is not at the start. The pasted decimal
    // stays although the setting is 0 decimals, because text being edited is not formatted.
    EXPECT_EQ(edit.Text(), u"12,5 %");
    EXPECT_DOUBLE_EQ(static_cast<double>(edit.Value()), 12.5);

    edit.SetSel(0, 6);
    typeKey(edit, Qt::Key_X, QStringLiteral("\x18"), Qt::ControlModifier);
    // The cut copies the whole selection, suffix included, but removes only the number part.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("12,5 %"));
    EXPECT_EQ(edit.Text(), u" %");
    EXPECT_EQ(static_cast<double>(edit.Value()), 0.0);
}

TEST_F(SpinEdit, StepsStayWithinLimitsAndRepeatWhileHeld) {
    // No limits while both are 0.
    edit.Step(-1000);
    EXPECT_EQ(static_cast<double>(edit.Value()), -1000.0);
    edit.SetValue(0);

    edit.SetMin(10);
    // Setting a limit moves the value into it: 0 rises to 10. SetValue, below, does not.
    EXPECT_EQ(static_cast<double>(edit.Value()), 10.0);
    edit.SetMax(200);
    edit.SetValue(5);
    EXPECT_EQ(static_cast<double>(edit.Value()), 5.0) << "Value may lie outside the limits";
    edit.Step(-1);
    EXPECT_EQ(static_cast<double>(edit.Value()), 10.0) << "stepping down lands on Min";
    edit.SetValue(198);
    edit.Step(5);
    // 198 + 5 would be 203, so the step stops at Max.
    EXPECT_EQ(static_cast<double>(edit.Value()), 200.0);
    edit.SetValue(12);
    edit.Step(-5);
    // 12 - 5 would be 7, so the step stops at Min.
    EXPECT_EQ(static_cast<double>(edit.Value()), 10.0);

    // Both limits go back to 0, which lifts them for the repeat checks.
    edit.SetMin(0);
    edit.SetMax(0);
    edit.SetValue(0);
    edit.ButtonDown(true);
    // Pressing steps by 1 at once; repeats start only after 500 ms and step by 5.
    EXPECT_EQ(static_cast<double>(edit.Value()), 1.0);
    ticks.Advance(499);
    EXPECT_EQ(static_cast<double>(edit.Value()), 1.0);
    ticks.Advance(1);
    EXPECT_EQ(static_cast<double>(edit.Value()), 6.0);
    ticks.Advance(99);
    EXPECT_EQ(static_cast<double>(edit.Value()), 6.0);
    ticks.Advance(201);
    // 300 ms have passed since the first repeat. At one repeat each 100 ms that makes three more
    // steps of 5: 6 + 15 = 21.
    EXPECT_EQ(static_cast<double>(edit.Value()), 21.0);
    edit.ButtonUp();
    ticks.Advance(1000);
    EXPECT_EQ(static_cast<double>(edit.Value()), 21.0);
    EXPECT_EQ(edit.PressState(), sbps_None);

    edit.ButtonDown(false);
    ticks.Advance(500);
    // One step down at the press gives 20, and the first repeat 15.
    EXPECT_EQ(static_cast<double>(edit.Value()), 15.0);
    edit.ButtonUp();
}

TEST_F(SpinEdit, TheMouseOnThePlusButtonRepeatsOnlyWhileOverIt) {
    edit.resize(80, 24);
    QStyleOptionSpinBox opt;
    opt.initFrom(&edit);
    opt.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    // The style decides where the button lies, so the test asks it instead of assuming a place.
    // The widget needs its size first, as the answer depends on it.
    const QRect plus =
        edit.style()->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxUp, &edit);
    ASSERT_TRUE(plus.isValid());
    // A move has no button that caused it, yet the left one is still held; after a release none is
    // held. The two button arguments differ for this reason.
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
    mouse(QEvent::MouseMove, plus.center());
    ticks.Advance(500);
    // Just one repeat has come, so returning to the button starts the 500 ms wait again and the
    // time spent outside is not made up.
    EXPECT_EQ(static_cast<double>(edit.Value()), 6.0);
    mouse(QEvent::MouseButtonRelease, plus.center());
    EXPECT_EQ(edit.PressState(), sbps_None);
}
