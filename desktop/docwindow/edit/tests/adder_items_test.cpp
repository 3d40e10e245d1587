/*
 * Checks the adder's logic without a window: reading typed amounts, summing rows, converting rows
 * to and from their stored text, and building the printed page. Text goes in and the exact text or
 * number is expected back, so these tests pin the stored format as well as the arithmetic.
 */
#include "desktop/docwindow/edit/AdderItems.h"

#include <gtest/gtest.h>

using namespace vimo::docwindow;

// Commas are decimal marks and blanks may group thousands. Empty text and "abc" both give 0, so
// only the error flag tells a blank row from a bad one.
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
    // 1000.5 + 6; the untouched rows add nothing. Values in halves are exact in binary, so
    // comparing with EXPECT_EQ is sound.
    EXPECT_EQ(AdderSum(rows), 1006.5L);
    rows[2].Amount = u"-6";
    EXPECT_EQ(AdderSum(rows), 1000.5L) << "a negative amount lowers the sum";
    EXPECT_EQ(AdderAmountMessage(u"abc"),
              u"Kwota: abc jest nieprawidłowa. Należy poprawić lub usunąć !");
}

TEST(AdderItems, AnEmptyItemLeavesItsRowEmptyAndIsNotWrittenBack) {
    const std::u16string loaded = u"100=Czynsz,,50=Prąd";
    std::vector<TAdderRow> rows = LoadAddends(loaded);
    // The row count is fixed, however few items the text holds.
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

TEST(AdderItems, ThePrintedListNamesTheDocumentAndShowsOnlyFilledRows) {
    // Rows 0 and 2 are filled and row 1 stays empty, so the page must show the numbers 1 and 3.
    // The total is 1000.5 - 6 = 994.5.
    std::vector<TAdderRow> rows(kAdderRows);
    rows[0] = {u"1 000,50", u"Czynsz <maj>"};
    rows[2] = {u"-2*3", u"Zwrot"};
    const std::u16string html =
        AdderPrintHtml(rows, 2, u"P_45", u"PIT-37 z: /dane/zestaw.VIMO2016NG");
    EXPECT_NE(html.find(u"content=\"text/html; windows-1250\""), std::u16string::npos);
    EXPECT_NE(html.find(u"<link rel=\"stylesheet\" href=\"ZOQ.CSS\" type=\"text/css\">"),
              std::u16string::npos);
    EXPECT_NE(html.find(u"<title>Wydruk sumatora</title>"), std::u16string::npos);
    EXPECT_NE(html.find(u"<body bgcolor=\"#FFFFFF\">"), std::u16string::npos);
    EXPECT_NE(html.find(u"\"zestaw\"<br>poz. P_45"), std::u16string::npos);
    EXPECT_NE(html.find(u"<table border=\"1\" cellspacing=\"0\" cellpadding=\"5\">"),
              std::u16string::npos);
    EXPECT_NE(html.find(u"Czynsz &lt;maj&gt;"), std::u16string::npos) << "descriptions escaped";
    EXPECT_NE(html.find(u">\n3</td>"), std::u16string::npos) << "rows keep their numbers";
    EXPECT_EQ(html.find(u">\n2</td>"), std::u16string::npos) << "an empty row is left out";
    EXPECT_NE(html.find(u"-6,00"), std::u16string::npos);
    EXPECT_NE(html.find(u"colspan=\"3\""), std::u16string::npos);
    EXPECT_NE(html.find(u"Suma: 994,50"), std::u16string::npos);
}

// The name is what stands between the last slash and the extension. Where that leaves nothing, as
// in the last two cases, the text comes back unchanged.
TEST(AdderItems, TheDocumentNameFallsBackToTheWholeTitle) {
    EXPECT_EQ(AdderDocumentName(u"/dane/zestaw.VIMO2016NG"), u"zestaw");
    EXPECT_EQ(AdderDocumentName(u"zestaw"), u"zestaw");
    EXPECT_EQ(AdderDocumentName(u"PIT-37 z: "), u"PIT-37 z: ");
    EXPECT_EQ(AdderDocumentName(u"/dane/.VIMO2016NG"), u"/dane/.VIMO2016NG");
}
