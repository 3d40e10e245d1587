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
