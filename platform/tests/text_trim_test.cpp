/*
 * Checks two ways of trimming text, one taking blanks and control characters off both ends, the
 * other spaces alone, each as a view and as a string.
 */
#include "platform/TextTrim.h"

#include "platform/TextCodec.h"

#include <gtest/gtest.h>

using namespace vimo;

TEST(TextTrim, BlanksAndControlCharactersOrSpacesAlone) {
    struct Case {
        std::u16string_view text, trimmed, spaces;
    };
    // For a tab, a space, "a" and a line break, the first rule leaves "a"; the second changes
    // nothing, as neither end is a space.
    const Case cases[] = {
        {u"", u"", u""},
        {u"   ", u"", u""},
        {u"abc", u"abc", u"abc"},
        {u"  a b  ", u"a b", u"a b"},
        {u"\t a\r\n", u"a", u"\t a\r\n"},
        {u" \ta\t ", u"a", u"\ta\t"},
        {u"\x01x\x1F", u"x", u"\x01x\x1F"},
        // A no-break space is part of the value under either rule.
        {u"\u00A0x\u00A0", u"\u00A0x\u00A0", u"\u00A0x\u00A0"},
        {u" Zażółć ", u"Zażółć", u"Zażółć"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.text));
        EXPECT_EQ(trimmedView(c.text), c.trimmed);
        EXPECT_EQ(trimmed(c.text), c.trimmed);
        EXPECT_EQ(trimmedSpacesView(c.text), c.spaces);
        EXPECT_EQ(trimmedSpaces(c.text), c.spaces);
    }
}
