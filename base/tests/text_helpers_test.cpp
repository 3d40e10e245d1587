/*
 * Checks the text conversions for number ranges, compressed settings text, dates, date patterns
 * and version texts. The range and compression tests also go back to the starting value, so both
 * directions must agree. Bad input is reported differently by each helper: range, unpacking and
 * date functions throw PolishError, the analyzer classes set FErr, and version comparison returns
 * a special number.
 */
#include "base/containers/IntRanges.h"
#include "base/text/CompressedText.h"
#include "base/text/DateText.h"
#include "base/text/TextConverters.h"
#include "base/text/VersionCompare.h"

#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace vimo {
namespace {

using Ints = std::vector<int32_t>;

TEST(IntRanges, TextToRanges) {
    struct {
        const char16_t* text;
        Ints expected;
    } cases[] = {
        {u"1..3,7", {1, 2, 3, 7}},  {u"5..3", {5, 4, 3}},
        {u"..2", {0, 1, 2}},        {u"1-3", {13}},
        {u" 4 , 5 ", {4, 5}},       {u"", {}},
        {u"-2..1", {-2, -1, 0, 1}}, {u"3..3", {3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.text));
        EXPECT_EQ(TextToIntRanges(c.text), c.expected);
    }
    // A dash without digits is no number, so it throws instead of being skipped.
    EXPECT_THROW(TextToIntRanges(u"1,-"), PolishError);
}

TEST(IntRanges, RangesToTextAndBack) {
    struct {
        Ints values;
        const char16_t* expected;
    } cases[] = {
        {{1, 2, 3, 5, 6, 8, 7, 6}, u"1..3,5,6,8..6"},
        {{4, 5}, u"4,5"},
        {{}, u""},
        {{7}, u"7"},
        {{3, 3}, u"3,3"},
        {{9, 8, 7, 1, 2, 3, 4}, u"9..7,1..4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.expected));
        EXPECT_EQ(IntRangesToText(c.values), c.expected);
        EXPECT_EQ(TextToIntRanges(IntRangesToText(c.values)), c.values);
    }
}

// The same text compressed once with Python: zlib.compress(text.encode("utf-16-le"), 9),
// then base64.b64encode.
constexpr char kPythonPacked[] = "eNqLYkhkqGH8zODEyM6owJDOIMkYzZjDwApkZwFlqhhdGAFq0gWR";

TEST(CompressedText, RoundTripsAndMatchesOtherZlibTools) {
    const std::u16string text = u16("Zażółć gęślą jaźń");
    const std::string packed = CompressStrToBase64(text);
    EXPECT_EQ(packed.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(DecompressStrFromBase64(packed), text);
    // The fixed text is only unpacked, not compared with our packed text, because zlib streams for
    // the same data may differ in their bytes.
    EXPECT_EQ(DecompressStrFromBase64(kPythonPacked), text);
    std::string broken = std::string(kPythonPacked);
    // Line breaks inside the Base64 text must be ignored, although our own packing writes none.
    broken.insert(10, "\r\n");
    EXPECT_EQ(DecompressStrFromBase64(broken), text);
    EXPECT_EQ(CompressStrToBase64(u""), "");
    EXPECT_EQ(DecompressStrFromBase64(""), u"");
    // This is valid Base64, but its bytes are no zlib stream.
    EXPECT_THROW(DecompressStrFromBase64("AAAA"), PolishError);
}

// A settings text that unpacks beyond its bound (a few KiB standing for 17 MB of text) is
// refused with its own reason, before it fills memory.
TEST(CompressedText, ATextThatUnpacksBeyondTheBoundIsRefused) {
    // 17 * 2^20 / 2 characters of two bytes each make 17 MiB. The size check that follows confirms
    // that the packed text itself is small, so only the unpacked size can cause the refusal.
    const std::string bomb = CompressStrToBase64(std::u16string((17u << 20) / 2, u'x'));
    EXPECT_LT(bomb.size(), 100000u);
    try {
        DecompressStrFromBase64(bomb);
        ADD_FAILURE() << "no error";
    } catch (const PolishError& e) {
        EXPECT_EQ(e.text(),
                  u16("Skompresowany tekst po rozpakowaniu przekracza dopuszczalny rozmiar."));
    }
}

TEST(CompressedText, PythonDecodesOurText) {
    // Looked up by the shell: an interpreter started only to see that it starts doubled the time.
    if (std::system("command -v python3 >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 not available";
    const std::u16string text = u16("Zażółć gęślą jaźń");
    const auto dir = std::filesystem::temp_directory_path();
    // The process id keeps test runs at the same time from sharing files.
    const auto in = dir / ("vimo_packed_" + std::to_string(::getpid()) + ".txt");
    const auto out = dir / ("vimo_unpacked_" + std::to_string(::getpid()) + ".txt");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Python reads the file.
    std::ofstream(in) << CompressStrToBase64(text);
    const std::string cmd = "python3 -c \"import zlib,base64,sys;"
                            "open(sys.argv[2],'wb').write(zlib.decompress(base64.b64decode("
                            "open(sys.argv[1]).read())).decode('utf-16-le').encode('utf-8'))\" " +
                            in.string() + " " + out.string();
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream f(out);
    std::string decoded((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(decoded, "Zażółć gęślą jaźń");
    std::filesystem::remove(in);
    std::filesystem::remove(out);
}

TEST(DateText, ReadsDatesAfterPatterns) {
    struct {
        const char16_t* text;
        const char16_t* pattern;
        // Holds a year, not a full date, and decides the century of two-digit years.
        int32_t today;
        int32_t y, m, d;
    } cases[] = {
        {u"05-11-2016", u"dd-mm-yyyy", 2016, 2016, 11, 5},
        {u"5.11.16", u"dd.mm.yyyy", 2016, 2016, 11, 5},
        {u"5.11.17", u"dd.mm.yyyy", 2016, 2017, 11, 5},
        {u"5.11.18", u"dd.mm.yyyy", 2016, 1918, 11, 5},
        {u"5.11.95", u"dd.mm.yyyy", 2016, 1995, 11, 5},
        {u"5.11.16", u"dd.mm.yy", 2016, 16, 11, 5},
        {u"2016/11/05", u"yyyy/mm/dd", 2016, 2016, 11, 5},
        {u"29-02-2016", u"DD-MM-YYYY", 2016, 2016, 2, 29},
        {u"", u"", 2016, 1900, 1, 1},
        {u"anything", u"", 2016, 1900, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.text) + " / " + utf16ToUtf8(c.pattern));
        EXPECT_EQ(DateTextToDate(c.text, c.pattern, c.today), EncodeDate(c.y, c.m, c.d));
    }
    // Dates are day counts from 30 December 1899, which is day 0.
    EXPECT_EQ(EncodeDate(2016, 11, 5), 42679);
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
    // A day or month that doesn't exist throws and isn't carried over into the next month.
    for (const char16_t* bad : {u"31-02-2016", u"29-02-2015", u"00-01-2016", u"01-13-2016"})
        EXPECT_THROW(DateTextToDate(bad, u"dd-mm-yyyy", 2016), PolishError) << utf16ToUtf8(bad);
}

TEST(DateText, AnalyzerCachesAndReportsErrors) {
    TDateAnalyze a;
    a.FDateFormat = u"dd-mm-yyyy";
    a.SetDateText(u"31-02-2016");
    // The analyzer doesn't throw: an impossible date gives 0 with FErr set to 1, and 0 is also a
    // real day number, so FErr must be looked at. A later good text clears it.
    EXPECT_EQ(a.ResultValue(), 0);
    EXPECT_EQ(a.FErr, 1);
    a.SetDateText(u"05-11-2016");
    EXPECT_EQ(a.ResultValue(), 42679);
    EXPECT_EQ(a.FErr, 0);

    TFormula f;
    f.SetFormula(u" 12.5e1 ");
    EXPECT_EQ(f.ResultValue(), 125);
    EXPECT_EQ(f.FErr, 0);
    // The decimal sign is a point whatever the Polish habit, so a comma is an error.
    f.SetFormula(u"12,5");
    EXPECT_EQ(f.ResultValue(), 0);
    EXPECT_EQ(f.FErr, 1);
    f.SetFormula(u"");
    EXPECT_EQ(f.ResultValue(), 0);
}

TEST(DateText, PatternInWords) {
    EXPECT_EQ(DateFormatInWords(u"dd-mm-yyyy", u"-"), u16("dzień-miesiąc-rok"));
    // The separator given as the second argument replaces the one in the pattern.
    EXPECT_EQ(DateFormatInWords(u"d.m.yy", u"/"), u16("dzień/miesiąc/rok"));
    EXPECT_EQ(DateFormatInWords(u"yyyy-mm-dd", u""), u16("rok-miesiąc-dzień"));
}

TEST(VersionText, ComparesVersionTexts) {
    struct {
        const char16_t* a;
        const char16_t* b;
        // -1, 0 and 1 give the order, and -2 means that one of the texts is no version, for
        // instance because the exact prefix V_ is absent.
        int32_t expected;
    } cases[] = {
        {u"V_1.0.0", u"V_1.0.1", -1},
        {u"V_2", u"V_1.9.9.9", 1},
        {u"V_1.0.0", u"1.0.0", -2},
        {u"V_1.0", u"V_1.0.0.0", 0},
        {u"V_1.2.3.4.9", u"V_1.2.3.4", 0},
        {u"V_1.x", u"V_1", -2},
        {u"v_1", u"V_1", -2},
        {u"V_$10", u"V_16", 0},
        {u"V_65537", u"V_1", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.a) + " vs " + utf16ToUtf8(c.b));
        EXPECT_EQ(CompareVersionText(c.a, c.b), c.expected);
    }
}

} // namespace
} // namespace vimo
