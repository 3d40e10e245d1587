#include "desktop/docwindow/edit/AdderItems.h"

#include <gtest/gtest.h>

using namespace vimo::docwindow;

TEST(AdderItems, AmountsAreTypedArithmeticAndSumUp) {
    struct Case {
        std::u16string text;
        long double value;
        bool error;
    } cases[] = {
        {u"1 000,50", 1000.5L, false}, {u"2*3", 6, false}, {u"", 0, false},
        {u"-20", -20, false},          {u"abc", 0, true},  {u"1,5+1,5", 3, false},
    };
    for (const Case& c : cases) {
        bool error = false;
        EXPECT_EQ(AdderAmount(c.text, error), c.value);
        EXPECT_EQ(error, c.error);
    }
    std::vector<TAdderRow> rows(kAdderRows);
    rows[0].Amount = u"1 000,50";
    rows[1].Amount = u"2*3";
    EXPECT_EQ(AdderSum(rows), 1006.5L);
    rows[2].Amount = u"-6";
    EXPECT_EQ(AdderSum(rows), 1000.5L) << "a negative amount lowers the sum";
    EXPECT_EQ(AdderAmountMessage(u"abc"),
              u"Kwota: abc jest nieprawidłowa. Należy poprawić lub usunąć !");
}

TEST(AdderItems, AnEmptyItemLeavesItsRowEmptyAndIsNotWrittenBack) {
    const std::u16string loaded = u"100=Czynsz,,50=Prąd";
    std::vector<TAdderRow> rows = LoadAddends(loaded);
    ASSERT_EQ(rows.size(), 99u);
    EXPECT_EQ(rows[0].Amount, u"100");
    EXPECT_EQ(rows[0].Description, u"Czynsz");
    EXPECT_TRUE(rows[1].Amount.empty() && rows[1].Description.empty());
    EXPECT_EQ(rows[2].Description, u"Prąd");
    const std::u16string back = AddendsText(rows);
    EXPECT_EQ(back, u"100=Czynsz,50=Prąd");
    EXPECT_NE(back, loaded) << "the window counts the dropped empty item as a change";

    // A description keeps everything after the first "=", blanks included.
    rows = LoadAddends(u"\"2*3=Opłata = za gaz\"");
    EXPECT_EQ(rows[0].Amount, u"2*3");
    EXPECT_EQ(rows[0].Description, u"Opłata = za gaz");
    EXPECT_EQ(AddendsText(rows), u"\"2*3=Opłata = za gaz\"");
    EXPECT_EQ(AddendsText(LoadAddends(u"")), u"");
}
