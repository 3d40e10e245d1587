// The list of pages to print: reading and writing its text, the default list of the forms, the
// ready-made orders with their stop marks, and the states of the order check boxes.
#include "desktop/printlayout/dialog/PagesToPrint.h"

#include "platform/PolishError.h"

#include <gtest/gtest.h>

namespace vimo::zerf2 {
namespace {

// Makes a form whose pages all count as filled; a test marks single ones empty afterwards.
// dualPages counts the groups of two-pages mode, not single pages.
TFormulPagesInfo formul(int pages, int dualPages = 0) {
    TFormulPagesInfo f;
    f.DefaultPagesEmpty.assign(static_cast<size_t>(pages), false);
    f.DualPagesEmpty.assign(static_cast<size_t>(dualPages), false);
    return f;
}

// Index 0 picks the form shown, so the list covers that form's pages alone and typed texts are
// kept with it.
TPagesToPrintList shownAlone(int pages, int dualPages = 0) {
    TPagesToPrintList list;
    list.Formuls.push_back(formul(pages, dualPages));
    list.FormulDataIndex = 0;
    return list;
}

std::vector<int32_t> numbers(const TPagesToPrint& pages) {
    std::vector<int32_t> out;
    for (const TRPagesToPrint& p : pages)
        out.push_back(p.PageNo);
    return out;
}

// Collects the numbers of the pages that have a stop in front of them, so {4} means a pause just
// before page 4.
std::vector<int32_t> stops(const TPagesToPrint& pages) {
    std::vector<int32_t> out;
    for (const TRPagesToPrint& p : pages)
        if (p.StopBeforePrint)
            out.push_back(p.PageNo);
    return out;
}

// WrittenBack is the normal form of Text, which often differs from what was typed.
struct TextCase {
    const char16_t* Text;
    std::vector<int32_t> Pages;
    std::vector<int32_t> StopsBefore;
    const char16_t* WrittenBack;
};

TEST(PagesToPrintText, ReadsAndWritesBackPagesRangesAndStops) {
    // A range may run downwards. An "s" also separates numbers, as in "1,2s3", and repeated ones
    // make one stop. A stop before the first page is dropped. Numbers outside 1 to 5 are left out,
    // and a stop in front of such a number passes to the next page kept: "1,s,9,2" becomes
    // "1,s,2". Three pages in sequence are written as a range, two are not.
    const TextCase cases[] = {
        {u"3..1", {3, 2, 1}, {}, u"3..1"},
        {u"s1,2", {1, 2}, {}, u"1,2"},
        {u"1,2s3", {1, 2, 3}, {3}, u"1,2,s,3"},
        {u"1..3,s,4,5", {1, 2, 3, 4, 5}, {4}, u"1..3,s,4,5"},
        {u" 5 , 1 .. 2 ", {5, 1, 2}, {}, u"5,1,2"},
        {u"1,s,s,2", {1, 2}, {2}, u"1,s,2"},
        {u"1,2,9,3", {1, 2, 3}, {}, u"1..3"},
        {u"1,s,9,2", {1, 2}, {2}, u"1,s,2"},
        {u"0,-1,2", {2}, {}, u"2"},
    };
    for (const TextCase& c : cases) {
        // Narrows each UTF-16 unit to a char, which keeps the trace readable because the case
        // texts are plain ASCII.
        SCOPED_TRACE(std::string(c.Text, c.Text + std::char_traits<char16_t>::length(c.Text)));
        TPagesToPrintList list = shownAlone(5);
        list.ApplyPagesText(c.Text);
        EXPECT_EQ(numbers(list.PagesToPrint()), c.Pages);
        EXPECT_EQ(stops(list.PagesToPrint()), c.StopsBefore);
        EXPECT_EQ(list.PagesText(), c.WrittenBack);
        // Slot 0 holds the form's own text for single-page mode, already in its normal form; slot
        // 1 is the one for two-pages mode.
        EXPECT_EQ(list.Formuls[0].PagesToPrint[0], c.WrittenBack);
    }
}

TEST(PagesToPrintText, EmptyTextRestoresTheDefaultListOfAllPages) {
    TPagesToPrintList list = shownAlone(4);
    list.ApplyPagesText(u"2,1");
    ASSERT_EQ(numbers(list.PagesToPrint()), (std::vector<int32_t>{2, 1}));
    // Blanks alone count as empty. The form's own text is cleared, while PagesText still describes
    // the default list in use.
    list.ApplyPagesText(u"  ");
    EXPECT_EQ(numbers(list.PagesToPrint()), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(list.Formuls[0].PagesToPrint[0], u"");
    EXPECT_EQ(list.PagesText(), u"1..4");
}

TEST(PagesToPrintText, BadNumberRaisesAndKeepsTheList) {
    TPagesToPrintList list = shownAlone(4);
    list.ApplyPagesText(u"3,4");
    // The lone "-" is no number. The error has to come before anything is replaced, so both the
    // list and the form's text stay at "3,4".
    EXPECT_THROW(list.ApplyPagesText(u"1,-,2"), PolishError);
    EXPECT_EQ(list.PagesText(), u"3,4");
    EXPECT_EQ(list.Formuls[0].PagesToPrint[0], u"3,4");
}

TEST(PagesToPrintText, TwoPagesModeKeepsTheHeadOfPageGroups) {
    TPagesToPrintList list = shownAlone(8, 4);
    list.DualPageMode = true;
    list.ApplyPagesText(u"[(1,2)(3,4)]1..4");
    // The groups at the head are kept apart from the pages to print: the body alone fills the
    // list, and the text written back puts a comma between the two.
    EXPECT_EQ(list.FParyStron, (TParyStron{{1, 2}, {3, 4}}));
    EXPECT_EQ(numbers(list.PagesToPrint()), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(list.PagesText(), u"[(1,2)(3,4)],1..4");
    EXPECT_EQ(list.Formuls[0].PagesToPrint[1], u"[(1,2)(3,4)],1..4");
    EXPECT_EQ(list.Formuls[0].PagesToPrint[0], u"");

    // A broken group ends the head; what stays of it is dropped, the body is read.
    list.ApplyPagesText(u"[(1,x)z(5)]2,1");
    EXPECT_EQ(list.FParyStron, (TParyStron{{1, 0}}));
    EXPECT_EQ(list.PagesText(), u"[(1,0)],2,1");

    // In single-page mode a bracket is no head.
    TPagesToPrintList single = shownAlone(8, 4);
    // The brackets are passed over here and the numbers inside them are read as ordinary pages,
    // hence 1, 2 and 3.
    single.ApplyPagesText(u"[(1,2)],3");
    EXPECT_TRUE(single.FParyStron.empty());
    EXPECT_EQ(numbers(single.PagesToPrint()), (std::vector<int32_t>{1, 2, 3}));
}

TEST(PagesToPrintDefault, CountsThroughTheFormsAndMarksEmptyPages) {
    TPagesToPrintList list;
    TFormulPagesInfo first = formul(3, 2);
    first.DefaultPagesEmpty[2] = true;
    first.DualPagesEmpty[1] = true;
    TFormulPagesInfo none;
    none.HasDefinition = false;
    list.Formuls = {first, none, formul(2, 1)};
    // Three pages, none for the form without a definition, and two more make 5.
    EXPECT_EQ(list.MaxPageNum(), 5);

    const TPagesToPrint pages = list.PagesToPrint();
    ASSERT_EQ(numbers(pages), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    // An empty page keeps its number but has neither index. PageIndex still counts its place, so
    // page 4 has index 3, while PageSetupIndex counts filled pages only and gives page 4 the value
    // 2.
    EXPECT_TRUE(pages[2].EmptyPage);
    EXPECT_EQ(pages[2].PageIndex, -1);
    EXPECT_EQ(pages[2].PageSetupIndex, -1);
    EXPECT_EQ(pages[3].PageIndex, 3);
    EXPECT_EQ(pages[3].PageSetupIndex, 2);
    EXPECT_EQ(pages[4].PageSetupIndex, 3);

    // Typed numbers: the last page of a form whose last page is empty stays empty.
    list.ApplyPagesText(u"3,5,1");
    const TPagesToPrint typed = list.PagesToPrint();
    EXPECT_TRUE(typed[0].EmptyPage);
    EXPECT_FALSE(typed[1].EmptyPage);
    EXPECT_EQ(typed[1].PageIndex, 4);
    EXPECT_EQ(typed[1].PageSetupIndex, 0);
    EXPECT_EQ(typed[2].PageSetupIndex, 1);

    // Two-pages mode counts the groups; an empty last group needs an empty last page too.
    list.SetDualPageMode(true);
    // Two groups of the first form and one of the last make 3.
    EXPECT_EQ(list.MaxPageNum(), 3);
    const TPagesToPrint dual = list.PagesToPrint();
    ASSERT_EQ(numbers(dual), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_TRUE(dual[1].EmptyPage);
    list.ApplyPagesText(u"2");
    EXPECT_TRUE(list.PagesToPrint()[0].EmptyPage);
}

TEST(PagesToPrintDefault, FormWithoutDefinitionHasNoPages) {
    TPagesToPrintList list;
    list.Formuls.resize(1);
    list.Formuls[0].HasDefinition = false;
    list.FormulDataIndex = 0;
    EXPECT_EQ(list.MaxPageNum(), 0);
    EXPECT_TRUE(list.PagesToPrint().empty());
    // There is one form, so index 3 is out of range; the answer is an empty list and not an error.
    list.FormulDataIndex = 3;
    EXPECT_TRUE(list.PagesToPrint().empty());
}

TEST(PagesToPrintOrder, OddFirstWithAndWithoutReversedEvenPages) {
    TPagesToPrintList list = shownAlone(5);
    // Reversing the even pages makes no sense without printing the odd ones first, so this switch
    // turns the other on as well. The stop falls between the two halves, where the paper is
    // turned.
    list.SetEvenInReverseOrderPrint(true);
    EXPECT_TRUE(list.OddFirstPrint);
    EXPECT_EQ(numbers(list.PagesToPrint()), (std::vector<int32_t>{1, 3, 5, 4, 2}));
    EXPECT_EQ(stops(list.PagesToPrint()), (std::vector<int32_t>{4}));
    EXPECT_EQ(list.Formuls[0].PagesToPrint[0], u"1,3,5,s,4,2");

    // Turning the reversal off leaves odd-first on: the even pages run upwards again and the stop
    // moves to page 2.
    list.SetEvenInReverseOrderPrint(false);
    EXPECT_EQ(numbers(list.PagesToPrint()), (std::vector<int32_t>{1, 3, 5, 2, 4}));
    EXPECT_EQ(stops(list.PagesToPrint()), (std::vector<int32_t>{2}));

    list.SetOddFirstPrint(false);
    EXPECT_EQ(list.PagesText(), u"1..5");

    // Four pages reversed: the stop stays on the first even page printed.
    TPagesToPrintList four = shownAlone(4);
    four.SetEvenInReverseOrderPrint(true);
    EXPECT_EQ(four.PagesText(), u"1,3,s,4,2");
}

TEST(PagesToPrintOrder, StopAfterEveryPageKeepsAHandMadeOrder) {
    TPagesToPrintList list = shownAlone(5);
    list.SetStopAllPages(true);
    // The first page carries a stop in the list too, but the text leaves it out: five stops are
    // written with four "s" marks.
    EXPECT_EQ(stops(list.PagesToPrint()), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(list.PagesText(), u"1,s,2,s,3,s,4,s,5");
    EXPECT_EQ(list.OrderBoxStates().StopAllPages, TOrderBoxState::Checked);
    list.SetStopAllPages(false);
    EXPECT_EQ(list.PagesText(), u"1..5");

    // An order that is neither natural nor ready-made must survive the switch; stops are added and
    // the pages keep their places.
    list.ApplyPagesText(u"2,1,3");
    list.SetStopAllPages(true);
    EXPECT_EQ(list.PagesText(), u"2,s,1,s,3");
    EXPECT_EQ(list.Formuls[0].PagesToPrint[0], u"2,s,1,s,3");

    // A default list made with the flag on stops everywhere.
    list.ApplyPagesText(u"");
    // Five stops again, so the flag marks the first page here as well.
    EXPECT_EQ(stops(list.PagesToPrint()).size(), 5u);
}

struct BoxCase {
    const char16_t* Text;
    TOrderBoxState OddFirst, EvenReversed, Stop;
};

TEST(PagesToPrintBoxes, StatesFollowTheOrderOfTheList) {
    using S = TOrderBoxState;
    // Gray means the list fits neither setting. "2,1,3" is no known order, so both order boxes are
    // gray. The single stop between odd and even pages belongs to that order and leaves the stop
    // box unchecked, while a single stop elsewhere, as in "1,2,s,3,4,5", grays it.
    const BoxCase cases[] = {
        {u"2,1,3", S::Grayed, S::Grayed, S::Unchecked},
        {u"1..5", S::Unchecked, S::Unchecked, S::Unchecked},
        {u"1,3,5,s,2,4", S::Checked, S::Unchecked, S::Unchecked},
        {u"1,3,5,s,4,2", S::Checked, S::Checked, S::Unchecked},
        {u"1,s,2,s,3,s,4,s,5", S::Unchecked, S::Unchecked, S::Checked},
        {u"1,2,s,3,4,5", S::Unchecked, S::Unchecked, S::Grayed},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(std::string(c.Text, c.Text + std::char_traits<char16_t>::length(c.Text)));
        TPagesToPrintList list = shownAlone(5);
        list.ApplyPagesText(c.Text);
        const TOrderBoxStates s = list.OrderBoxStates();
        EXPECT_EQ(s.OddFirst, c.OddFirst);
        EXPECT_EQ(s.EvenInReverseOrder, c.EvenReversed);
        EXPECT_EQ(s.StopAllPages, c.Stop);
    }
}

TEST(PagesToPrintBoxes, ShortListShowsTheFlagsAndTwoPagesModeGrays) {
    // One page is natural and ready-made at once: the boxes show the flags.
    TPagesToPrintList one = shownAlone(1, 1);
    // With one page the order cannot show whether odd-first is on, so the state has to come from
    // the flag.
    one.SetOddFirstPrint(true);
    EXPECT_EQ(one.OrderBoxStates().OddFirst, TOrderBoxState::Checked);
    EXPECT_EQ(one.OrderBoxStates().EvenInReverseOrder, TOrderBoxState::Unchecked);

    // Odd and even pages have no meaning for groups, so both order boxes are gray whatever the
    // flags say.
    one.SetDualPageMode(true);
    EXPECT_EQ(one.OrderBoxStates().OddFirst, TOrderBoxState::Grayed);
    EXPECT_EQ(one.OrderBoxStates().EvenInReverseOrder, TOrderBoxState::Grayed);
}

TEST(PagesToPrintOrder, FormsOwnListSurvivesUnlessTheOrderIsForced) {
    TPagesToPrintList list;
    list.Formuls = {formul(3, 2), formul(2, 1)};
    list.FormulDataIndex = 1;
    // The text is kept with form 1 and must still be there after other forms have been shown.
    list.ApplyPagesText(u"2,1");
    EXPECT_EQ(list.Formuls[1].PagesToPrint[0], u"2,1");

    list.FormulDataIndex = 0;
    // Clearing drops the built list, not the texts kept with the forms; the next reading builds it
    // anew for the index just set.
    list.ClearPagesToPrint();
    EXPECT_EQ(list.PagesText(), u"1..3");
    // Index -1 covers the forms together, 3 + 2 = 5 pages, and the second form's own "2,1" plays
    // no part in it.
    list.FormulDataIndex = -1;
    list.ClearPagesToPrint();
    EXPECT_EQ(list.PagesText(), u"1..5");

    list.FormulDataIndex = 1;
    list.ClearPagesToPrint();
    // Unforced, the arrangement respects the form's own text. Forced, it replaces both the list
    // and that text with the order the flags ask for.
    list.ArrangeOrderPages(false);
    EXPECT_EQ(list.PagesText(), u"2,1");
    list.ArrangeOrderPages(true);
    EXPECT_EQ(list.PagesText(), u"1,2");
    EXPECT_EQ(list.Formuls[1].PagesToPrint[0], u"1,2");
}

} // namespace
} // namespace vimo::zerf2
