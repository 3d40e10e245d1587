/*
 * Checks how a section bank cuts a list of lines into named sections, joins their lines with line
 * feeds and reports changes to its listeners. Each test builds a fresh bank, so no state passes
 * between them.
 */
#include "base/html/HtmlBank.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

const std::vector<std::u16string> kText = {u"#Intro", u"a", u"b", u"#END", u"#Next", u"c"};

TEST(HtmlBank, SectionsRunToTheNextHeaderAndAreFoundInAnyCase) {
    THTMLBank bank;
    bank.SetText(kText);
    EXPECT_EQ(bank.GetSection(u"INTRO"), u"a\nb");
    EXPECT_EQ(bank.GetSection(u"intro"), u"a\nb");
    EXPECT_EQ(bank.GetSection(u"NEXT"), u"c");
    // A header with no lines before the next one gives the same empty text as an unknown name.
    EXPECT_EQ(bank.GetSection(u"END"), u"");
    EXPECT_EQ(bank.GetSection(u"none"), u"");
}

TEST(HtmlBank, TheFirstSectionOfANameWinsAndLinesBeforeAnyHeaderBelongToNone) {
    THTMLBank bank;
    // The second header differs only in case, so "two" is not reachable by name, and a lone "#"
    // opens a section whose name is empty.
    bank.SetText({u"loose", u"#A", u"one", u"#a", u"two", u"#", u"empty name"});
    EXPECT_EQ(bank.GetSection(u"A"), u"one");
    EXPECT_EQ(bank.GetSection(u""), u"empty name");
}

TEST(HtmlBank, ChangeEventsRunInOrderOnlyWhenTheTextChanges) {
    THTMLBank bank;
    std::vector<int> calls;
    int a = 0, b = 0;
    bank.AddChangeEvent(&a, [&](THTMLBank* sender) {
        EXPECT_EQ(sender, &bank);
        calls.push_back(1);
    });
    bank.AddChangeEvent(&b, [&](THTMLBank*) { calls.push_back(2); });
    bank.SetText(nullptr); // empty stays empty
    EXPECT_TRUE(calls.empty());
    bank.SetText(kText);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    // Setting equal content again must add no call.
    bank.SetText(kText);
    EXPECT_EQ(calls.size(), 2u);
    bank.RemoveChangeEvent(&a);
    bank.SetText(nullptr);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(bank.GetSection(u"intro"), u"");
}

TEST(HtmlBank, OwnersAreToldWhenTheBankGoesAway) {
    bool freed = false;
    {
        THTMLBank bank;
        bank.AddChangeEvent(&freed, {}, [&](THTMLBank*) { freed = true; });
    }
    EXPECT_TRUE(freed);
}

} // namespace
} // namespace vimo
