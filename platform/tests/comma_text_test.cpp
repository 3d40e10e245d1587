#include "platform/CommaText.h"

#include "platform/TextCodec.h"

#include <gtest/gtest.h>

using namespace vimo;

namespace {

using Items = std::vector<std::u16string>;

// The one comma-text reading: every part that splits comma texts (settings, lists, print
// layouts, form documents, the engine's sum lists) gets these results.
TEST(CommaText, SplitsByTheOneRule) {
    const struct {
        std::u16string text;
        Items items;
    } cases[] = {
        {u"", {}},
        {u"   ", {}},
        {u"a", {u"a"}},
        {u"a,b,c", {u"a", u"b", u"c"}},
        // Blanks outside quotes separate too; blanks around a separator are skipped.
        {u"a b", {u"a", u"b"}},
        {u"  a ,  b  ", {u"a", u"b"}},
        {u"a\tb\r\nc", {u"a", u"b", u"c"}},
        // Empty items: between commas, at the start, and a comma right at the end.
        {u"a,,b", {u"a", u"", u"b"}},
        {u",a", {u"", u"a"}},
        {u"a,", {u"a", u""}},
        {u",", {u"", u""}},
        // A comma followed by blanks only ends the text without an empty item.
        {u"a, ", {u"a"}},
        // Quotes keep blanks and commas; a doubled quote inside is one quote.
        {u"\"a b\",c", {u"a b", u"c"}},
        {u"\"x,y\"", {u"x,y"}},
        {u" \"x\"\"y\" , z", {u"x\"y", u"z"}},
        {u"\"\"", {u""}},
        {u"\"\",\"\"", {u"", u""}},
        // What follows a closing quote starts the next item; an unclosed quote runs to the end.
        {u"\"ab\"cd,e", {u"ab", u"cd", u"e"}},
        {u"\"open, to the end", {u"open, to the end"}},
        // Doubled quotes at a quoted item's ends, side by side, and where the text ends.
        {u"\"\"\"a\"\"\",\"b\"\"\"\"c\"", {u"\"a\"", u"b\"\"c"}},
        {u"\"ab\"\"", {u"ab\""}},
        {u"\"ab\"\"\"", {u"ab\""}},
        {u"\"a long caption, of a box; with \"\"quotes\"\" and ŻÓŁW\",x",
         {u"a long caption, of a box; with \"quotes\" and ŻÓŁW", u"x"}},
        // A quote inside an unquoted item is kept as it is.
        {u"a\"b", {u"a\"b"}},
        // The text ends at a zero character.
        {std::u16string(u"a,b\0c,d", 7), {u"a", u"b"}},
        {std::u16string(u"\0a", 2), {}},
        // Non-ASCII letters are ordinary characters.
        {u"Łódź,\"Żółć gęś\"", {u"Łódź", u"Żółć gęś"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitCommaText(c.text), c.items) << utf16ToUtf8(c.text);
}

// Page lists split their items at ";" by the same rule; a comma is then an ordinary character.
TEST(CommaText, AnotherDelimiterFollowsTheSameRule) {
    EXPECT_EQ(SplitDelimitedText(u"1;S 2 ;;\"a;b\";", u';'),
              (Items{u"1", u"S", u"2", u"", u"a;b", u""}));
    EXPECT_EQ(SplitDelimitedText(u"1,2;3", u';'), (Items{u"1,2", u"3"}));
}

// The two readings side by side on the texts where they part: the string-list reading
// separates at blanks too and starts a new item after a closing quote; the hand-over's comma
// list keeps blanks and the rest of a quoted item. Both end at a zero character.
TEST(CommaText, StringListAndHandOverListReadings) {
    const struct {
        std::u16string text;
        Items stringList;
        Items handOver;
    } cases[] = {
        {u"", {}, {}},
        {u" ", {}, {u" "}},
        {u"100, 200", {u"100", u"200"}, {u"100", u" 200"}},
        {u"a b,c", {u"a", u"b", u"c"}, {u"a b", u"c"}},
        {u"a,", {u"a", u""}, {u"a", u""}},
        {u"a, ", {u"a"}, {u"a", u" "}},
        {u",,", {u"", u"", u""}, {u"", u"", u""}},
        {u"\"x\"\"y\",\"3,0\"", {u"x\"y", u"3,0"}, {u"x\"y", u"3,0"}},
        {u"\"ab\"cd,e", {u"ab", u"cd", u"e"}, {u"abcd", u"e"}},
        {u"\"\"", {u""}, {u""}},
        {u"XML=<a b=\"1\"/>,UPO=x",
         {u"XML=<a", u"b=\"1\"/>", u"UPO=x"},
         {u"XML=<a b=\"1\"/>", u"UPO=x"}},
        {std::u16string(u"a\0b,c", 5), {u"a"}, {u"a"}},
        {std::u16string(u"\"a\0\",b", 6), {u"a"}, {u"a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.text));
        EXPECT_EQ(SplitCommaText(c.text), c.stringList);
        EXPECT_EQ(SplitCommaList(c.text), c.handOver);
    }
}

// Each writer quotes what its own reading would otherwise split or lose, so every list comes
// back whole; the string-list writer also quotes blanks, the hand-over's does not.
TEST(CommaText, WritersGiveTheirListsBack) {
    const struct {
        Items items;
        std::u16string stringList;
        std::u16string handOver;
    } cases[] = {
        {{}, u"", u""},
        {{u""}, u"\"\"", u""},
        {{u"a", u"", u"b"}, u"a,,b", u"a,,b"},
        {{u"a b", u"c"}, u"\"a b\",c", u"a b,c"},
        {{u"x\"y", u"3,0"}, u"\"x\"\"y\",\"3,0\"", u"\"x\"\"y\",\"3,0\""},
        {{u"\"\"a\"", u"b\""}, u"\"\"\"\"\"a\"\"\",\"b\"\"\"", u"\"\"\"\"\"a\"\"\",\"b\"\"\""},
        {{u"\tz", u"Łódź"}, u"\"\tz\",Łódź", u"\tz,Łódź"},
        {{u"", u""}, u",", u","},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.stringList));
        EXPECT_EQ(MakeCommaText(c.items), c.stringList);
        EXPECT_EQ(SplitCommaText(MakeCommaText(c.items)), c.items);
        EXPECT_EQ(JoinCommaList(c.items), c.handOver);
        if (c.items.size() != 1) {
            EXPECT_EQ(SplitCommaList(JoinCommaList(c.items)), c.items);
        }
    }
}

} // namespace
