#include "platform/TextCodec.h"

#include <gtest/gtest.h>

using namespace vimo;

TEST(TextCodec, Cp1250RoundTripsEveryPolishLetter) {
    const std::u16string letters = u"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ";
    const std::string bytes = utf16ToCp1250(letters);
    EXPECT_EQ(bytes, "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF");
    EXPECT_EQ(cp1250ToUtf16(bytes), letters);
    EXPECT_TRUE(isCp1250Representable(letters));
}

TEST(TextCodec, Cp1250EveryByteRoundTrips) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(utf16ToCp1250(cp1250ToUtf16(all)), all);
}

TEST(TextCodec, UnmappableCharacterBecomesQuestionMark) {
    EXPECT_EQ(utf16ToCp1250(u"a\u4E2Db"), "a?b");
    EXPECT_FALSE(isCp1250Representable(u"\u4E2D"));
}

TEST(TextCodec, Utf8RoundTripIncludingSurrogatePairs) {
    const std::u16string text = u"Zażółć gęślą jaźń \U0001F600";
    EXPECT_EQ(utf8ToUtf16(utf16ToUtf8(text)), text);
    EXPECT_EQ(utf16ToUtf8(u"ł"), "\xC5\x82");
}

TEST(TextCodec, InvalidUtf8BecomesReplacement) {
    EXPECT_EQ(utf8ToUtf16("a\xFF"
                          "b"),
              u"a\uFFFDb");
    EXPECT_EQ(utf8ToUtf16("a\xC5"), u"a\uFFFD");
}

// A NUL, a carriage return or a "[" written in more bytes than one used to read as that
// character, so that a value could hide a NUL or a line break from a check of its bytes.
TEST(TextCodec, OverlongUtf8IsNoCharacter) {
    const struct {
        const char* bytes;
        const char16_t* text;
    } cases[] = {
        {"a\xC0\x80"
         "b",
         u"a\uFFFD\uFFFDb"},
        {"\xC1\x9B", u"\uFFFD\uFFFD"},
        {"\xE0\x80\x8D", u"\uFFFD\uFFFD\uFFFD"},
        {"\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        // The shortest forms of the same characters read as ever.
        {"\xC2\x80", u"\u0080"},
        {"\xE0\xA0\x80", u"\u0800"},
        {"\xF0\x90\x80\x80", u"\U00010000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(utf8ToUtf16(c.bytes), c.text);
    }
}

TEST(TextCodec, Utf8CheckTakesWellFormedUtf8PieceByPiece) {
    const struct {
        const char* bytes;
        bool wellFormed;
        bool multiByte;
    } cases[] = {
        {"KOWALSKI", true, false},
        {"\xC5\xBB\xC3\x93\xC5\x81\xC4\x86", true, true}, // "ŻÓŁĆ" in UTF-8
        {"\xAF\xD3\xA3\xC6", false, true},                // the same in Windows-1250
        {"\xE2\x82\xAC \xF0\x9F\x98\x80", true, true},
        {"\xC0\x80", false, true},         // overlong NUL
        {"\xE0\x80\x8D", false, true},     // overlong CR
        {"\xED\xA0\x80", false, true},     // a surrogate
        {"\xF4\x90\x80\x80", false, true}, // past U+10FFFF
        {"\xC5", false, true},             // cut off at the end
        {"\x80", false, true},             // a continuation alone
        {"\xFF", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const std::string_view bytes = c.bytes;
        Utf8Check whole;
        whole.Add(bytes);
        EXPECT_EQ(whole.WellFormed(), c.wellFormed);
        EXPECT_EQ(whole.MultiByte(), c.multiByte);
        // Byte by byte, as chunks of a file may cut a sequence.
        Utf8Check pieces;
        for (size_t i = 0; i < bytes.size(); ++i)
            pieces.Add(bytes.substr(i, 1));
        EXPECT_EQ(pieces.WellFormed(), c.wellFormed);
        // Well-formed bytes decode without a replacement character.
        if (c.wellFormed) {
            EXPECT_EQ(utf8ToUtf16(bytes).find(u'\uFFFD'), std::u16string::npos);
        }
    }
}

// A text without a byte-order mark is not UTF-8 when its UTF-8 reading holds letters that
// Windows-1250 lacks and none of more bytes that it has: "GÓŁKA" in Windows-1250 (Ó Ł are
// D3 A3, U+04E3 in UTF-8) was read as UTF-8 and refused for a Cyrillic letter no one wrote.
TEST(TextCodec, AnUnmarkedTextIsUtf8OnlyWhenWindows1250HoldsItsLetters) {
    const struct {
        const char* bytes;
        const char* text; // UTF-8 of the text read
    } cases[] = {
        {"G\xD3\xA3KA", "GÓŁKA"},
        {"NOWAK G\xD3\xA3KA", "NOWAK GÓŁKA"},
        {"\xC5\xBB\xC3\x93\xC5\x81\xC4\x86", "ŻÓŁĆ"}, // UTF-8 of Polish letters
        {"\xAF\xD3\xA3\xC6", "ŻÓŁĆ"},                 // the same in Windows-1250
        {"KOWALSKI", "KOWALSKI"},
        {"\xEF\xBB\xBF\xD0\x94", "Д"},                     // a mark decides
        {"\xE2\x80\x9E\xE2\x80\x9D \xE2\x82\xAC", "„” €"}, // UTF-8 Windows-1250 holds
        // Polish letters of UTF-8 beside one Windows-1250 has not: the letter written stays,
        // for the output's refusal to name.
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA \xE4\xB8\xAD",
         "Łódź 中"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(utf16ToUtf8(textOfBytes(c.bytes)), c.text);
    }
    Utf8Check pieces;
    for (const char b : std::string_view("G\xD3\xA3KA"))
        pieces.Add(std::string_view(&b, 1));
    EXPECT_TRUE(pieces.WellFormed());
    EXPECT_TRUE(pieces.OutsideCp1250());
    EXPECT_FALSE(pieces.TakenAsUtf8());
}

TEST(TextCodec, TheFiveBytesWindows1250LeavesUndefined) {
    std::string undefined;
    for (int b = 0; b < 256; ++b)
        if (isCp1250UndefinedByte(static_cast<unsigned char>(b)))
            undefined += static_cast<char>(b);
    EXPECT_EQ(undefined, "\x81\x83\x88\x90\x98");
}

TEST(TextCodec, PolishCaseMapping) {
    EXPECT_EQ(toUpperPl(u"zażółć gęślą jaźń"), u"ZAŻÓŁĆ GĘŚLĄ JAŹŃ");
    EXPECT_EQ(toLowerPl(u"ZAŻÓŁĆ GĘŚLĄ JAŹŃ"), u"zażółć gęślą jaźń");
}

TEST(TextCodec, SameTextFoldsPolishOrAsciiLettersOnly) {
    struct Case {
        std::u16string_view a, b;
        bool pl, ascii;
    };
    const Case cases[] = {
        {u"PIT37_23", u"pit37_23", true, true},
        {u"Łódź", u"ŁÓDŹ", true, false},
        {u"łódź", u"LODZ", false, false},
        {u"HIDE", u"HIDE ", false, false},
        {u"", u"", true, true},
        {u"ß", u"SS", false, false},
        {u"a-b", u"A_B", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.a) + " / " + utf16ToUtf8(c.b));
        EXPECT_EQ(sameTextPl(c.a, c.b), c.pl);
        EXPECT_EQ(sameTextPl(c.b, c.a), c.pl);
        EXPECT_EQ(sameTextAscii(c.a, c.b), c.ascii);
    }
    // Every character of the Latin pages: equal by one rule exactly when the folded texts are.
    for (char16_t x = 0; x < 0x250; ++x)
        for (char16_t y : {toUpperPl(x), toLowerPl(x), char16_t(x + 1), char16_t(x + 32)})
            ASSERT_EQ(sameTextPl(std::u16string(1, x), std::u16string(1, y)),
                      toUpperPl(x) == toUpperPl(y) && toLowerPl(x) == toLowerPl(y))
                << int(x) << " " << int(y);
}
