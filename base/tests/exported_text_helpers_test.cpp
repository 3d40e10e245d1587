/*
 * Checks the exported text helpers: Roman numerals, formatting by kind number, and cutting a range
 * out of a length-prefixed byte string. The first two return a BSTR, which takeBstr turns into an
 * ordinary string, while the last writes into a buffer supplied by the caller.
 */
#include "base/text/TextHelpers.h"

#include "platform/TextCodec.h"

#include <gtest/gtest.h>

using namespace vimo;

namespace {

// The holder takes the BSTR, and the returned string is a copy that outlives it.
std::u16string takeBstr(BSTR text) {
    BstrHolder holder(text);
    return holder.str();
}

} // namespace

TEST(ExportedTextHelpers, IntToRoman) {
    // Zero and negative numbers give empty text. Above 3999 the M is simply repeated, so 4000 is
    // MMMM.
    const std::pair<int32_t, std::u16string_view> cases[] = {
        {1994, u"MCMXCIV"},   {0, u""},   {-5, u""},          {4000, u"MMMM"},
        {3999, u"MMMCMXCIX"}, {4, u"IV"}, {1666, u"MDCLXVI"}, {40, u"XL"},
    };
    for (const auto& [n, roman] : cases) {
        SCOPED_TRACE(n);
        EXPECT_EQ(takeBstr(IntToRoman(n)), roman);
    }
}

TEST(ExportedTextHelpers, FormatujTekstByKind) {
    struct Case {
        int32_t kind;
        const char* text;
        const char* result;
    };
    // Kind 4 drops +48 and sets a dash after the area code when brackets or a prefix show where it
    // ends; a plain "601 234 567" only loses its spaces. Kind 6 pads on the left until a closing
    // letter stands fourth, so "12a" gets one space, but "123" has no letter and stays. The
    // unknown kind 99 returns the text untouched.
    const Case cases[] = {
        {4, "+48 (22) 123-45-67", "22-1234567"},
        {4, "+48 601 234 567", "0601-234567"},
        {4, "(022) 1234567", "022-1234567"},
        {4, "0-22 123 45 67", "022-1234567"},
        {4, "601 234 567", "601234567"},
        {4, "   ", ""},
        {1, "ab-12 3.4", "1234"},
        {2, "2016-05 .01", "2016/05/01"},
        {3, "12345678a9 1", "1234567891"},
        {3, "123456789 1", "1234567891"},
        {5, "12-34 5.6/7", "1234567"},
        {6, "12a", " 12a"},
        {6, "123a", "123a"},
        {6, "  a ", "   a"},
        {6, "123", "123"},
        {99, " bez zmian ", " bez zmian "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.text);
        // Starts at 0, so the 1 expected below must have been written by the call.
        uint8_t ok = 0;
        const std::u16string text = u16(c.text);
        BstrHolder arg(text);
        EXPECT_EQ(takeBstr(FormatujTekst(c.kind, arg.get(), &ok)), u16(c.result));
        EXPECT_EQ(ok, 1);
    }
}

TEST(ExportedTextHelpers, FormatujTekstHandlesOnlyTheFirst255Characters) {
    // Kind 1 keeps digits, so only the length limit can shorten this text.
    const std::u16string text(300, u'7');
    EXPECT_EQ(formatujTekst(1, text).size(), 255u);
}

TEST(ExportedTextHelpers, FormatTekstTakesBytesIndexToLast) {
    struct Case {
        uint8_t index;
        uint8_t last;
        const char* result;
    };
    // Positions count from 1 and include the last one. An index of 0 acts as 1, a last position of
    // 200 stops at the length 6, and a range that is reversed or starts past the end gives empty
    // text.
    const Case cases[] = {{2, 4, "BCD"},  {4, 2, ""}, {1, 6, "ABCDEF"},
                          {5, 200, "EF"}, {7, 9, ""}, {0, 2, "AB"}};
    // The first byte is the length and the text follows it without a terminator.
    const uint8_t s[] = {6, 'A', 'B', 'C', 'D', 'E', 'F'};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + ".." + std::to_string(c.last));
        // One length byte and up to 255 characters fill exactly 256 bytes.
        uint8_t result[256] = {};
        FormatTekst(s, c.index, c.last, result);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(result + 1), result[0]), c.result);
    }
}
