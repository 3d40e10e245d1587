#include "desktop/lib/CommaText.h"

#include "platform/TextCodec.h"

#include <gtest/gtest.h>

using namespace vimo;

namespace {

using Items = std::vector<std::u16string>;

// The one comma-text reading of the program: every part that splits comma texts (settings,
// lists, print layouts, form documents) gets these results.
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

} // namespace
