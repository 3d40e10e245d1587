/*
 * Checks the plain calculations behind the popups with tables of input and expected result,
 * without any window. The filter returns positions in the full list, the placement functions
 * return the top left corner for a window of a given size, and the date function fills a pattern.
 * None of them needs another to be called first.
 */
#include "desktop/docwindow/edit/PopupPlacement.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::docwindow;

TEST(PickListFilter, MatchesAnywhereIgnoringCaseBlanksAndPunctuation) {
    const std::vector<std::u16string> lines = {u"Jan Nowak", u"UL KOWALSKIEGO 5",
                                               u"ul. Kowalska 12/3", u"Łódź \"Centrum\"",
                                               u"PL. KOWALA"};
    struct Case {
        std::u16string search;
        std::vector<int> shown;
    } cases[] = {
        {u"", {0, 1, 2, 3, 4}},
        {u"ul. Kowal", {1, 2}},
        {u"kowal", {1, 2, 4}},         // anywhere in the line, not only at its start
        {u"123", {2}},                 // "12/3" loses its slash
        {u"łódź centrum", {3}},        // Polish letters are upper-cased too
        {u"`,\". /", {0, 1, 2, 3, 4}}, // only ignored characters: everything
        {u"Kraków", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PickListFilter(lines, c.search), c.shown)
            << std::string(c.search.begin(), c.search.end());
}

TEST(PopupPlacement, AtTheCursorStaysOnTheWorkArea) {
    const TRect work{0, 0, 1000, 800};
    const TSize size{428, 285};
    // Normally the window starts 50 left of and 10 above the cursor, with exact only 20 left. At y
    // 700 a height of 285 would pass 800, so it ends at the cursor: 700 - 285 = 415. The right
    // edge limits x to 1000 - 428 = 572.
    struct Case {
        vimo::TPoint cursor;
        bool exact;
        vimo::TPoint at;
    } cases[] = {
        {{300, 200}, false, {250, 190}}, {{300, 200}, true, {280, 200}},
        {{300, 700}, false, {250, 415}}, // would pass the bottom: opens above the cursor
        {{900, 200}, false, {572, 190}}, // would pass the right edge: pulled left
        {{10, 5}, false, {0, 0}},        // never negative
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceAtCursor(c.cursor, size, work, c.exact), c.at)
            << c.cursor.X << "," << c.cursor.Y;
}

TEST(PopupPlacement, UnderAControlOpensAboveItNearTheBottom) {
    const TRect work{0, 0, 1000, 800};
    const TSize size{428, 285};
    EXPECT_EQ(PlaceUnderControl({100, 300}, 20, size, work), (vimo::TPoint{100, 300}));
    // The point is the control's lower left corner and 20 its height: 700 - 20 - 285 = 395.
    EXPECT_EQ(PlaceUnderControl({100, 700}, 20, size, work), (vimo::TPoint{100, 395}));
    EXPECT_EQ(PlaceUnderControl({800, 300}, 20, size, work), (vimo::TPoint{572, 300}));
}

TEST(PopupPlacement, DatesFollowTheDocumentsPattern) {
    EXPECT_EQ(FormatDatePattern(2016, 2, 3, u"dd-MM-yyyy", u'-'), u"03-02-2016");
    EXPECT_EQ(FormatDatePattern(2016, 2, 3, u"dd-MM-yyyy", u'.'), u"03.02.2016");
    // The separator passed in replaces the one in the pattern, and mm means the month just as MM
    // does.
    EXPECT_EQ(FormatDatePattern(2016, 12, 31, u"yyyy/mm/dd", u'-'), u"2016-12-31");
    // Single letters give no leading zero, and yy keeps the last two digits of the year.
    EXPECT_EQ(FormatDatePattern(2016, 7, 9, u"d.M.yy", u'.'), u"9.7.16");
}
