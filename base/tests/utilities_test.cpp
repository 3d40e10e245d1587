/*
 * Checks small helpers for paths, markup, strings, hex text, HTML lists, unique ids and geometry
 * by comparing their results with literal values. Most cases sit in local tables that a loop runs
 * through, and the input is added to the failure message so that a broken row can be found. The
 * tests share no state, so they can run in whatever order. Several rows pin down unusual results
 * for odd input, so a changed expectation here means a changed contract for callers.
 */
#include "base/containers/UniqueId.h"
#include "base/graphics/Geometry.h"
#include "base/settings/PathNames.h"
#include "base/text/HexText.h"
#include "base/text/HtmlList.h"
#include "base/text/MarkupEscape.h"
#include "base/text/StringRoutines.h"

#include "platform/TextCodec.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

TEST(PathNames, IncludePathDelimiter) {
    // The delimiter follows the path's own style: "/home/u" gains "/", while "dir", which has no
    // slash at all, gains a backslash. A lone letter is taken as a drive and becomes its root, but
    // "C:" stays as it is, because on Windows "C:" and "C:\" name different places.
    struct {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {{u"", u""},
                 {u"c", u"c:\\"},
                 {u"C:", u"C:"},
                 {u"C:\\", u"C:\\"},
                 {u"C:\\Data", u"C:\\Data\\"},
                 {u"dir", u"dir\\"},
                 {u"/home/u", u"/home/u/"},
                 {u"/home/u/", u"/home/u/"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.in));
        EXPECT_EQ(IncludePathDelimiter(c.in), c.out);
        // AddBackslash must agree with IncludePathDelimiter on the whole table, so in spite of its
        // name it ends "/home/u" with "/".
        EXPECT_EQ(AddBackslash(c.in), c.out);
    }
}

TEST(PathNames, CleanFileName) {
    // Forbidden characters are dropped, not replaced, while the drive colon, the backslashes and
    // Polish letters survive.
    EXPECT_EQ(CleanFileName(u"C:\\Da<ta>\\zł?y*na\"me.txt"), u16("C:\\Data\\złyname.txt"));
    EXPECT_EQ(CleanFileName(u"a|b"), u"ab");
}

// Names written with "/" or with "\\" (from Windows) are cut alike; an extension belongs to the
// name part only, and a name that starts with its only dot has none.
TEST(PathNames, FolderNameAndExtensionParts) {
    // In each row folder + name gives back the path, and so does stem + ext. The row "/a.b/c\\d"
    // shows that the last separator of either kind ends the folder and that a dot in a folder name
    // starts no extension.
    const struct {
        std::u16string path, folder, name, ext, stem;
    } cases[] = {
        {u"", u"", u"", u"", u""},
        {u"plik.PDF", u"", u"plik.PDF", u".PDF", u"plik"},
        {u"/home/u/Jan Kowalski.VIMO2016NG", u"/home/u/", u"Jan Kowalski.VIMO2016NG",
         u".VIMO2016NG", u"/home/u/Jan Kowalski"},
        {u"C:\\Dane\\PIT37_23.dig", u"C:\\Dane\\", u"PIT37_23.dig", u".dig", u"C:\\Dane\\PIT37_23"},
        {u"/a.b/c\\d", u"/a.b/c\\", u"d", u"", u"/a.b/c\\d"},
        {u"/home/u/.vimo", u"/home/u/", u".vimo", u"", u"/home/u/.vimo"},
        {u"/home/u/", u"/home/u/", u"", u"", u"/home/u/"},
        {u"a.tar.gz", u"", u"a.tar.gz", u".gz", u"a.tar"},
        {u"koniec.", u"", u"koniec.", u".", u"koniec"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.path));
        EXPECT_EQ(FileFolderOf(c.path), c.folder);
        EXPECT_EQ(FileNameOf(c.path), c.name);
        EXPECT_EQ(FileExtensionOf(c.path), c.ext);
        EXPECT_EQ(WithoutFileExtension(c.path), c.stem);
    }
}

// HTML pages and print-layout XML escape text by the same rule; only attribute text (quotes
// on) turns the double quote into an entity.
TEST(MarkupEscape, EntitiesForMarkupCharacters) {
    // The last row shows that an entity already in the text is escaped again, so text must pass
    // through here exactly once.
    const struct {
        std::u16string text;
        bool quotes;
        std::u16string escaped;
    } cases[] = {
        {u"", true, u""},
        {u"Łódź 100%", true, u"Łódź 100%"},
        {u"<b>a & b</b>", true, u"&lt;b&gt;a &amp; b&lt;/b&gt;"},
        {u"say \"hi\"", true, u"say &quot;hi&quot;"},
        {u"say \"hi\"", false, u"say \"hi\""},
        {u"&amp;", false, u"&amp;amp;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeMarkup(c.text, c.quotes), c.escaped) << utf16ToUtf8(c.text);
}

TEST(StringRoutines, NameValueAndPadding) {
    // The split is at the first "=", so later ones stay in the value. Without "=" the whole text
    // is the name and the value is empty.
    EXPECT_EQ(GetValuePart(u"a=b=c"), u"b=c");
    EXPECT_EQ(GetNamePart(u"a=b=c"), u"a");
    EXPECT_EQ(GetNamePart(u"abc"), u"abc");
    EXPECT_EQ(GetValuePart(u"abc"), u"");
    EXPECT_EQ(ZeroPadLeft(u"7", 3), u"007");
    // The width is a minimum: text that is already longer is not cut.
    EXPECT_EQ(PadLeftWide(u"1234", 3), u"1234");
    EXPECT_EQ(PadLeftChar(u"x", 3, u'*'), u"**x");
    EXPECT_EQ(TrimCharSet(u"--a-b--", u"-"), u"a-b");
    EXPECT_EQ(TrimCharSet(u"---", u"-"), u"");
    // The escape takes four hex digits, so the text is "1 000", a no-break space and "000"; both
    // kinds of space go.
    EXPECT_EQ(RemoveSpaces(u"1 000\u00A0000"), u"1000000");
    EXPECT_EQ(RemoveChar(u"a,b,c", u','), u"abc");
    EXPECT_TRUE(CharInList(u'b', u"abc"));
    EXPECT_TRUE(SameStrArrays({u"a", u"b"}, {u"a", u"b"}));
    EXPECT_FALSE(SameStrArrays({u"a"}, {u"A"}));
}

// Data quoted in a message keeps it one readable line: 60 characters and the length, never
// half a character.
TEST(StringRoutines, ShortenedForMessage) {
    EXPECT_EQ(ShortenedForMessage(u"60000.00"), u"60000.00");
    const std::u16string sixty(60, u'7');
    EXPECT_EQ(ShortenedForMessage(sixty), sixty);
    EXPECT_EQ(ShortenedForMessage(sixty + u"8"), sixty + u"… (61 znaków)");
    // A pair of surrogates across the cut goes whole.
    const std::u16string pair = std::u16string(59, u'a') + u"\U0001F600" + u"b";
    EXPECT_EQ(ShortenedForMessage(pair), std::u16string(59, u'a') + u"… (62 znaków)");
}

TEST(StringRoutines, StrToIntVal) {
    // "$", "0x" and "x" each introduce hexadecimal digits. A clean "-17" keeps its sign, but
    // "-12ab", with letters behind the number, yields 12 without it.
    struct {
        const char16_t* text;
        int32_t expected;
    } cases[] = {{u"  42", 42}, {u"-17", -17},  {u"$FF", 255}, {u"0x10", 16},
                 {u"x1f", 31},  {u"-12ab", 12}, {u"", 0},      {u"+5", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.text));
        EXPECT_EQ(StrToIntVal(c.text), c.expected);
    }
}

TEST(StringRoutines, WrapTextLines) {
    // The second argument is the wanted number of lines, not a width. A break takes the place of a
    // space, so a single long word stays whole even when three lines are asked for.
    EXPECT_EQ(WrapTextLines(u"aaa bbb ccc ddd", 1), u"aaa bbb ccc ddd");
    EXPECT_EQ(WrapTextLines(u"aaaaaaaaaaaa", 3), u"aaaaaaaaaaaa");
    EXPECT_EQ(WrapTextLines(u"aaa bbb ccc ddd", 2), u"aaa bbb\r\nccc ddd");
    EXPECT_EQ(WrapTextLines(u"aa bb cc dd ee ff", 3), u"aa bb\r\ncc dd\r\nee ff");
}

TEST(StringRoutines, LinksAndMail) {
    EXPECT_EQ(StripUrlAnchor(u"page.htm#part?x=1"), u"page.htm");
    // Cutting at the anchor also removes a query that stands before it, yet a query without an
    // anchor is kept.
    EXPECT_EQ(StripUrlAnchor(u"page.htm?x=1#part"), u"page.htm");
    EXPECT_EQ(StripUrlAnchor(u"page.htm?x=1"), u"page.htm?x=1");
    EXPECT_EQ(GetUrlAnchor(u"page.htm#part?x=1"), u"part");
    EXPECT_EQ(GetUrlAnchor(u"page.htm#part"), u"part");
    // An anchor behind "?" is not reported, although StripUrlAnchor does cut such an address.
    EXPECT_EQ(GetUrlAnchor(u"page.htm?x#part"), u"");
    // A body alone still brings an empty "subject=" with it. CR LF shrinks to one %0A, and Polish
    // letters are left unescaped.
    EXPECT_EQ(MailToLink(u"a@b.pl", u"", u"Dzień dobry\r\nx"),
              u16("mailto:a@b.pl?subject=&body=Dzień%20dobry%0Ax"));
    EXPECT_EQ(MailToLink(u"a@b.pl", u"", u""), u"mailto:a@b.pl");
    EXPECT_EQ(MailToLink(u"a@b.pl", u"PIT 37", u""), u"mailto:a@b.pl?subject=PIT%2037");
}

TEST(HexText, HexadecimalForms) {
    // Starting from -1 proves that empty text really stores 0 and does not merely leave the
    // variable alone.
    int64_t v = -1;
    EXPECT_TRUE(TryHexToInt64(u"", v));
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(TryHexToInt64(u"ff10", v));
    EXPECT_EQ(v, 0xFF10);
    // A failed call still writes its output: the dash is passed over and both digits count, giving
    // 0xFF. Callers must look at the result before using the value.
    EXPECT_FALSE(TryHexToInt64(u"f-f", v));
    EXPECT_EQ(v, 0xFF);
    int32_t colour = 0;
    EXPECT_TRUE(TryStrToIntOrHex(u"#00FF00", colour));
    EXPECT_EQ(colour, 0xFF00);
    EXPECT_TRUE(TryStrToIntOrHex(u"-12", colour));
    EXPECT_EQ(colour, -12);
    EXPECT_FALSE(TryStrToIntOrHex(u"12a", colour));
    const unsigned char bytes[] = {0x00, 0xAB, 0x7F};
    EXPECT_EQ(BufferToHex(bytes, 3), "00AB7F");
    EXPECT_EQ(BufferToHex(bytes, 0), "");
    EXPECT_EQ(StrToUTF8Hex(u16("ż")), "C5BC");
    EXPECT_EQ(AnsiStrToUTF8Hex("\xBF"), "C5BC"); // "ż" in code page 1250
    EXPECT_EQ(UTF8HexToStr("C5BC41"), u16("żA"));
    EXPECT_EQ(EncodeUTF8(u16("ą")), "ą");
}

TEST(HtmlList, ItemsBecomeAList) {
    // Neighbouring "- " lines share one list, and its tags replace the line breaks around it; <BR>
    // appears only between two ordinary lines. A list that ends the text is closed too, as the
    // next case shows.
    EXPECT_EQ(TextToHtmlList(u"Uwagi:\r\n- jeden\r\n- dwa\r\nKoniec\r\nx"),
              u"Uwagi:<ul><li>jeden</li><li>dwa</li></ul>Koniec<BR>x");
    EXPECT_EQ(TextToHtmlList(u"A\r\n- b"), u"A<ul><li>b</li></ul>");
    EXPECT_EQ(TextToHtmlList(u"a\r\nb"), u"a<BR>b");
}

TEST(UniqueId, IdsDifferAndCarryTheirParts) {
    const std::u16string a = CreateUniqueID(true);
    const std::u16string b = CreateUniqueID(true);
    EXPECT_NE(a, b);
    EXPECT_EQ(std::count(a.begin(), a.end(), u'-'), 2);
    const std::u16string plain = CreateUniqueID(false);
    EXPECT_EQ(plain.find(u'-'), std::u16string::npos);
    const std::u16string older = GetUniqueID();
    // The part after the last dash is "0" in this older form.
    EXPECT_EQ(older.substr(older.rfind(u'-') + 1), u"0");
    // Counted in days from 1899-12-30, 42000 falls in December 2014, so a clock set later passes.
    EXPECT_GT(NowAsDateTime(), 42000.0);
}

TEST(Geometry, AnglesAndTurnedBounds) {
    EXPECT_NEAR(NormalizeAngle(370), 10, 1e-9);
    EXPECT_NEAR(NormalizeAngle(-90), 270, 1e-9);
    // A full turn gives 0 and not 360, so the upper end of the range is excluded.
    EXPECT_DOUBLE_EQ(NormalizeAngle(720), 0);
    int32_t w = 100, h = 50;
    TXForm t;
    // The sizes are both input and output: a quarter turn swaps 100 x 50 into 50 x 100.
    RotatedBoundsSize(w, h, t, 90);
    EXPECT_EQ(w, 50);
    EXPECT_EQ(h, 100);
    // With y' = x * eM12 + y * eM22 + eDy, the point x = 100 lands at -100 + 100 = 0. The shift by
    // the old width thus brings the turned picture back to non-negative coordinates.
    EXPECT_FLOAT_EQ(t.eM12, -1.0f);
    EXPECT_FLOAT_EQ(t.eDy, 100.0f);
    // The previous call overwrote both sizes, so they are set again.
    w = 100;
    h = 50;
    RotatedBoundsSize(w, h, t, 0);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 50);
}

} // namespace
} // namespace vimo
