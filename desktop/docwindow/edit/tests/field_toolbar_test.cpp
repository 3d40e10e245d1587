/*
 * Checks the narrow bar of buttons that belongs to an edit field. A bit set passed to SetButtons
 * decides which buttons show; the bar places them in a row and sizes itself to fit. A click comes
 * back through OnButtonClick with the button's number, not its place in the row.
 */
#include "desktop/docwindow/edit/FieldToolbar.h"

#include "desktop/docwindow/edit/tests/EditTestApp.h"

#include <QApplication>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vimo::docwindow;

namespace {

void toolbarApp() {
    test::editTestApp();
}

TToolbarButtons setOf(std::initializer_list<int> numbers) {
    TToolbarButtons set = 0;
    for (int n : numbers)
        set |= ToolbarButtonBit(n);
    return set;
}

} // namespace

TEST(FieldToolbar, ShownButtonsStandSideBySideFromOnePixel) {
    toolbarApp();
    TFrame_FieldToolbar bar;
    EXPECT_EQ(bar.size(), QSize(1, 1)) << "an empty set";

    bar.SetButtons(setOf({2, 4}));
    // Each button takes 14 pixels and the edge one on either side: 1 + 2 * 14 + 1 = 30.
    EXPECT_EQ(bar.size(), QSize(30, 18));
    EXPECT_FALSE(bar.b_Help->isHidden());
    EXPECT_FALSE(bar.b_SelectList->isHidden());
    EXPECT_TRUE(bar.b_Calendar->isHidden());
    EXPECT_TRUE(bar.b_Exclamation->isHidden());
    EXPECT_EQ(bar.b_Help->pos(), QPoint(1, 1));
    EXPECT_EQ(bar.b_SelectList->pos(), QPoint(15, 1));

    const int layouts = bar.LayoutCount();
    bar.SetButtons(setOf({2, 4}));
    EXPECT_EQ(bar.LayoutCount(), layouts) << "the same set is not laid out again";

    // Eight numbers show only seven buttons, 7 * 14 + 2 = 100, because 15 adds none. Numbers 2 to
    // 7 stand at 1 to 71, then 1 at 85.
    bar.SetButtons(setOf({1, 2, 3, 4, 5, 6, 7, 15}));
    EXPECT_EQ(bar.size(), QSize(100, 18));
    // The special function comes last though its number is the lowest.
    EXPECT_EQ(bar.b_Exclamation->pos(), QPoint(85, 1));
    EXPECT_EQ(bar.b_NoteField->pos(), QPoint(71, 1));
}

TEST(FieldToolbar, AClickReportsTheButtonsNumber) {
    toolbarApp();
    TFrame_FieldToolbar bar;
    // Sets all sixteen bits, so the buttons clicked below are shown.
    bar.SetButtons(0xFFFF);
    std::vector<int> clicked;
    bar.OnButtonClick = [&](TFrame_FieldToolbar* sender, int index) {
        EXPECT_EQ(sender, &bar);
        clicked.push_back(index);
    };
    bar.b_Exclamation->click();
    bar.b_NoteField->click();
    bar.b_Calendar->click();
    EXPECT_EQ(clicked, (std::vector<int>{1, 7, 3}));
    EXPECT_EQ(bar.b_SelectList->toolTip(), QStringLiteral("Otwiera listę do wyboru."));
}
