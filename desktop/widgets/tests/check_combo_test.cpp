/*
 * Checks the comma-separated list of checked texts, first through the free functions that add,
 * remove and quote an entry, then through the combo box that shows the list as its text. The order
 * of checking, not the order of the items, decides that text. The remaining tests send mouse and
 * key events straight to a small check box and count its toggles, its callbacks and the events
 * that reach the widget under it.
 */
#include "QtTestMain.h"
#include "base/program/UiServices.h"
#include "desktop/widgets/CheckCombo.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::widgets;

TEST(CheckedTextList, AddsInCheckingOrderAndCutsOneEntry) {
    std::u16string list;
    for (std::u16string_view t : {u"a", u"c", u"b"})
        EXPECT_EQ(AddCheckedText(list, t), TCheckedAdd::Added);
    EXPECT_EQ(list, u"a,c,b");
    EXPECT_EQ(AddCheckedText(list, u"c"), TCheckedAdd::AlreadyThere);
    EXPECT_EQ(QuotedCheckedText(list, qsSingle), u"'a','c','b'");
    EXPECT_EQ(QuotedCheckedText(list, qsDouble), u"\"a\",\"c\",\"b\"");
    EXPECT_EQ(QuotedCheckedText(u"", qsSingle), u"");

    struct Case {
        std::u16string list, remove, after;
        bool removed;
    } cases[] = {
        {u"a,c,b", u"c", u"a,b", true}, {u"a,c,b", u"a", u"c,b", true},
        {u"a,c,b", u"b", u"a,c", true}, {u"a", u"a", u"", true},
        {u"ab,b", u"b", u"ab", true},   {u"a,c,b", u"x", u"a,c,b", false},
        {u"", u"a", u"", false},
    };
    // Each case is copied because removal edits the list in place. Entries match as a whole:
    // removing b from "ab,b" must leave "ab" alone.
    for (Case c : cases) {
        EXPECT_EQ(RemoveCheckedText(c.list, c.remove), c.removed);
        EXPECT_EQ(c.list, c.after);
    }

    // One more text must leave the list below 1256 characters.
    std::u16string full(1250, u'x');
    // The comma counts as well: 1250 + 1 + 4 = 1255 still fits, while five letters make 1256 and
    // are refused with the list left as it was.
    EXPECT_EQ(AddCheckedText(full, u"abcd"), TCheckedAdd::Added);
    std::u16string tight(1250, u'x');
    EXPECT_EQ(AddCheckedText(tight, u"abcde"), TCheckedAdd::NoRoom);
    EXPECT_EQ(tight.size(), 1250u);
}

TEST(CheckedComboBox, ChecksShowInTheEditAndAFullListRefusesMore) {
    testApp();
    // Records what the combo reports to the user, so the refusal further down can be read from its
    // entries.
    RecordingUiServices ui;
    TCheckedComboBox combo;
    int changes = 0;
    combo.OnChange = [&](TCheckedComboBox*) { ++changes; };
    combo.SetItems({u"a"_qs, u"b"_qs, u"c"_qs, u"c"_qs});
    combo.SetChecked(0, true);
    combo.SetChecked(2, true);
    combo.SetChecked(1, true);
    EXPECT_EQ(combo.Text(), u"a,c,b"_qs);
    EXPECT_EQ(combo.CheckedCount(), 3);
    EXPECT_EQ(changes, 3);
    // Items 2 and 3 are both "c". The list holds texts, not item numbers, so the second one could
    // not be told apart and its check does not stay.
    combo.SetChecked(3, true);
    EXPECT_EQ(combo.CheckedCount(), 3) << "a second equal text is not added";
    EXPECT_FALSE(combo.IsChecked(3));
    // The quotes appear only in the text read out; the checks stay, and the plain list is back
    // once the style is qsNone.
    combo.QuoteStyle = qsSingle;
    EXPECT_EQ(combo.Text(), u"'a','c','b'"_qs);
    combo.QuoteStyle = qsNone;
    combo.SetChecked(2, false);
    EXPECT_EQ(combo.Text(), u"a,b"_qs);
    combo.SetChecked(0, false);
    EXPECT_EQ(combo.Text(), u"b"_qs);

    // A click in the drop-down list works the same way.
    combo.FListBox->item(0)->setCheckState(Qt::Checked);
    // An item checked again goes to the end; its earlier place in front of b is not remembered.
    EXPECT_EQ(combo.Text(), u"b,a"_qs);

    // 1250 + 1 + 5 = 1256, exactly one character too many for both checks.
    combo.SetItems({QString(1250, u'x'), u"yyyyy"_qs});
    EXPECT_TRUE(combo.Text().isEmpty()) << "new items clear every check";
    combo.SetChecked(0, true);
    combo.SetChecked(1, true);
    // One entry in all also shows that the refused duplicate further up raised no message.
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].text, u"Brak miejsca na więcej zaznaczeń.");
    EXPECT_EQ(combo.Text(), QString(1250, u'x'));
    EXPECT_FALSE(combo.IsChecked(1));

    combo.SetCheckedAll();
    EXPECT_EQ(combo.CheckedCount(), 2);
    combo.SetUnCheckedAll();
    EXPECT_TRUE(combo.Text().isEmpty());

    // Neither 5 nor 51 is taken over, as the count reads 6 afterwards, while 50 is accepted.
    for (int lines : {5, 51})
        combo.SetDropDownLines(lines);
    EXPECT_EQ(combo.DropDownLines(), 6);
    combo.SetDropDownLines(50);
    EXPECT_EQ(combo.DropDownLines(), 50);
    TZOQCheckedComboBox own;
    EXPECT_EQ(own.CapSelectAll, u"&Zaznacz wszystko"_qs);
}

// A click on the square is the square's alone: the page under it, which opens the editor of a
// field clicked, hears neither the press nor the release, so the square toggles once.
TEST(SizeCheckBox, AClickTogglesOnceAndStaysWithTheSquare) {
    testApp();
    // Qt offers a mouse event that a widget ignores to its parent, so these counters show what the
    // box let through.
    struct Page : QWidget {
        int presses = 0, releases = 0;
        void mousePressEvent(QMouseEvent*) override { ++presses; }
        void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
    } page;
    TSizeCheckBox box(&page);
    int clicks = 0;
    box.OnClick = [&](TSizeCheckBox*) { ++clicks; };
    for (bool after : {true, false}) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&box, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&box, &release);
        EXPECT_EQ(box.isChecked(), after);
    }
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(page.presses, 0);
    EXPECT_EQ(page.releases, 0);
    // Another button is no click of the square: it goes on to the page (its menu).
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &right);
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(page.presses, 1);
}

TEST(SizeCheckBox, DisabledIgnoresTheMouseButTakesSpace) {
    testApp();
    QWidget parent;
    TSizeCheckBox box(&parent);
    EXPECT_EQ(box.size(), QSize(13, 13));
    int clicks = 0;
    box.OnClick = [&](TSizeCheckBox*) { ++clicks; };
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // No release follows: the press alone toggles the box.
    QApplication::sendEvent(&box, &press);
    EXPECT_TRUE(box.isChecked());
    box.SetEnabled(false);
    QApplication::sendEvent(&box, &press);
    EXPECT_TRUE(box.isChecked()) << "a click does not toggle a disabled box";
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, u" "_qs);
    QApplication::sendEvent(&box, &space);
    EXPECT_FALSE(box.isChecked()) << "Space does";
    // Three calls against two toggles: OnClick does not by itself mean that the state has changed.
    EXPECT_EQ(clicks, 3);
}
