/*
 * Checks how a document turns numbered fields into text lines and reads them back, and how a set
 * joins its documents and writes them to a file. Each test builds its own documents, so no field
 * carries over from one test to the next. Lines gives the field lines alone, while textOf collects
 * the full block with its headers, in which hasLine looks for one exact line. The locale is the
 * one state of the whole process that is changed here, and its test sets it to "C" before reading
 * back.
 */
#include "base/setdocs/SetDocs.h"

#include "platform/PolishError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

using namespace vimo;
using namespace vimo::app;

namespace {

std::vector<std::u16string> textOf(TDoc& d) {
    std::vector<std::u16string> lines;
    d.SaveToStrings(lines);
    return lines;
}

bool hasLine(const std::vector<std::u16string>& lines, std::u16string_view line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace

// Amounts are whole numbers counted in ten-thousandths: 12345000 / 10000 is 1234.5, written as
// 1234.50, and -5000 is -0.50. GetKwota has to return the same whole number that was set.
TEST(TDoc, AmountsAreWrittenWithTwoDecimalsAndZeroIsLeftOutUnlessNZIsOff) {
    TDoc d;
    d.SetKwota(37, 0);
    EXPECT_TRUE(d.Lines().empty());
    d.SetKwota(37, 12345000); // 1234.5
    d.SetKwota(38, -5000);    // -0.50
    EXPECT_EQ(d.Lines(), (std::vector<std::u16string>{u"37=1234.50", u"38=-0.50"}));
    EXPECT_EQ(d.GetKwota(37), 12345000);
    EXPECT_EQ(d.GetKwota(38), -5000);
    // Zero on an existing line removes it.
    d.SetKwota(37, 0);
    EXPECT_EQ(d.Lines(), std::vector<std::u16string>{u"38=-0.50"});
    // With NZ off a zero gets a line of its own: an amount as "0.00", a plain number as "0".
    d.NZ = false;
    d.SetKwota(39, 0);
    d.SetNumer(40, 0);
    EXPECT_EQ(d.Lines(), (std::vector<std::u16string>{u"38=-0.50", u"39=0.00", u"40=0"}));
    // A field that was never set reads as zero, the same as one left out for being zero.
    EXPECT_EQ(d.GetKwota(99), 0);
}

TEST(TDoc, FloatsInTheFixedScientificShape) {
    TDoc d;
    d.SetFloat(1, 1.5L);
    d.SetFloat(2, -0.00125L);
    d.SetFloat(3, 0);
    EXPECT_EQ(d.GetData(1), u" 1.50000000000000E+0000");
    // The width is fixed: one place for the sign (a space when positive), "1.", 14 decimals, "E",
    // the exponent's sign and 4 digits make 1 + 2 + 14 + 1 + 1 + 4 = 23.
    EXPECT_EQ(d.GetData(1).size(), 23u);
    EXPECT_EQ(d.GetData(2), u"-1.25000000000000E-0003");
    EXPECT_TRUE(d.GetData(3).empty());
    EXPECT_DOUBLE_EQ(static_cast<double>(d.GetFloat(2)), -0.00125);
}

TEST(TDoc, TextsAreQuotedWithInnerQuotesDoubledAndReadBack) {
    TDoc d;
    // Unlike a zero, an empty text is stored, as a bare pair of quotes.
    d.SetTekst(5, u"");
    EXPECT_EQ(d.GetData(5), u"\"\"");
    EXPECT_EQ(d.GetTekst(5), u"");
    const std::u16string quoted = u"Firma \"Las\", sp. z o.o.";
    d.SetTekst(6, quoted);
    EXPECT_EQ(d.GetData(6), u"\"Firma \"\"Las\"\", sp. z o.o.\"");
    EXPECT_EQ(d.GetTekst(6), quoted);
    // Data without quotes around it is returned as it stands.
    d.SetData(7, u"plain");
    EXPECT_EQ(d.GetTekst(7), u"plain");
    EXPECT_EQ(d.GetTekst(8), u"");
}

TEST(TDoc, YesNoSetsAsDigitStrings) {
    TDoc d;
    TBits bits;
    bits.set(0).set(2);
    d.SetTak(10, bits);
    EXPECT_EQ(d.GetData(10), u"101");
    // The leftmost digit is bit 0, and only "1" sets a bit: "1102" gives bits 0 and 1, while the
    // "2" in the place of bit 3 counts as not set.
    d.SetData(11, u"1102");
    const TBits read = d.GetTak(11);
    EXPECT_TRUE(read.test(0));
    EXPECT_TRUE(read.test(1));
    EXPECT_EQ(read.count(), 2u);
    // An empty set leaves no data, so it also removes the "101" written before.
    d.SetTak(10, TBits{});
    EXPECT_TRUE(d.GetData(10).empty());
}

TEST(TDoc, NumbersAndIdentifiers) {
    TDoc d;
    d.SetNumer(1, 65535);
    EXPECT_EQ(d.GetNumer(1), 65535);
    // A text that is not wholly a number reads as 0, not as the 12 it begins with.
    d.SetData(2, u"12x");
    EXPECT_EQ(d.GetNumer(2), 0);
    d.AddMDID(u"A");
    // Neither a repeated nor an empty identifier adds a line, so three calls leave one MDID line.
    d.AddMDID(u"A");
    d.AddMDID(u"");
    d.AddLDID(u"L");
    const auto lines = textOf(d);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::u16string& l) { return l.starts_with(u"MDID"); }),
              1);
    EXPECT_TRUE(hasLine(lines, u"MDID1=A"));
    EXPECT_TRUE(hasLine(lines, u"LDID1=L"));
    TDoc other;
    EXPECT_NE(d.Id(), other.Id());
    // The part of the identifier before the first "-" is the process number. Its digits are ASCII,
    // so they can be widened to UTF-16 one by one.
    EXPECT_EQ(
        d.Id().substr(0, d.Id().find(u'-')), std::u16string(u"") + [] {
            std::string pid = std::to_string(getpid());
            return std::u16string(pid.begin(), pid.end());
        }());
}

TEST(TDoc, DateTimeWrittenUnderAPolishLocaleReadsBackUnderTheCLocale) {
    TDoc d;
    const char* pl = std::setlocale(LC_ALL, "pl_PL.UTF-8");
    d.SetAsDateTime(3, 42736.5L);
    // The value is read under another locale than it was written in, so the stored text must use a
    // point whatever the locale's decimal sign is.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(d.GetData(3), u"42736.5");
    EXPECT_DOUBLE_EQ(static_cast<double>(d.GetAsDateTime(3)), 42736.5);
    d.SetData(4, u"42736,25"); // written by an older version under a decimal comma
    EXPECT_DOUBLE_EQ(static_cast<double>(d.GetAsDateTime(4)), 42736.25);
    d.SetData(5, u"jutro");
    EXPECT_THROW(d.GetAsDateTime(5), PolishError);
    (void)pl;
}

// The block is compared line by line, so the order of the sections and of the lines in them is
// part of the format. The summing note follows the amount on the same line, in quotes of its own.
TEST(TDoc, TheDataTextBlock) {
    TDoc d;
    d.SetSymbol(u"PIT37_23");
    d.SetId(u"X-1");
    d.SetAlias(u"PIT37_23");
    d.SetKwota(37, 600000000);
    d.SetKwota(41, 60000000);
    d.SetSumator(41, u"3000,3000");
    const auto lines = textOf(d);
    const std::vector<std::u16string> expected{u"[BEGINDATA]",
                                               u"[Files]",
                                               u"ProjectSymbol=PIT37_23",
                                               u"ProjectFileName=PIT37_23.ZrDEF",
                                               u"[PARAM]",
                                               u"ID=X-1",
                                               u"ALIAS=PIT37_23",
                                               u"SysValues=1",
                                               u"[FormulData]",
                                               u"37=60000.00",
                                               u"41=6000.00,\"as=3000,3000\"",
                                               u"[ENDDATA]"};
    EXPECT_EQ(lines, expected);
    // A name without the extension gets ".ZrDEF" added; the one set further down already has it
    // and is kept with its folder.
    d.SetProjectFileName(u"PITO_22");
    d.SetSysValues(false);
    const auto second = textOf(d);
    EXPECT_TRUE(hasLine(second, u"ProjectFileName=PITO_22.ZrDEF"));
    EXPECT_FALSE(hasLine(second, u"SysValues=1"));
    d.SetProjectFileName(u"/x/PITO_22.ZrDEF");
    EXPECT_TRUE(hasLine(textOf(d), u"ProjectFileName=/x/PITO_22.ZrDEF"));
}

TEST(TSetDocs, TwoDocumentsGiveTwoCompleteBlocksAndTheFileIsWindows1250) {
    TSetDocs set;
    auto* a = new TDoc;
    a->SetSymbol(u"PIT37_23");
    a->SetTekst(1, u"Łódź");
    auto* b = new TDoc;
    b->SetSymbol(u"PITO_22");
    set.Add(a);
    set.Add(b);
    std::vector<std::u16string> lines;
    set.SaveToStrings(lines);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), u"[BEGINDATA]"), 2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), u"[ENDDATA]"), 2);
    EXPECT_EQ(lines.front(), u"[BEGINDATA]");
    EXPECT_EQ(lines.back(), u"[ENDDATA]");
    // The second block starts on the very next line, with nothing between the two.
    const auto end = std::find(lines.begin(), lines.end(), u"[ENDDATA]");
    EXPECT_EQ(*(end + 1), u"[BEGINDATA]");

    // The process number in the name keeps test runs going on at the same time from sharing a
    // file.
    const auto file =
        std::filesystem::temp_directory_path() / ("setdocs_" + std::to_string(getpid()) + ".txt");
    set.SaveToFile(file.string());
    // Binary mode leaves the bytes as they are, so the check below sees the "\r\n" line end
    // itself.
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // A3 F3 64 9F is "Łódź" in Windows-1250. The plain "d" is written as \x64 because a letter d
    // right after \xF3 would be read as one more hexadecimal digit.
    EXPECT_NE(bytes.str().find("1=\"\xA3\xF3\x64\x9F\"\r\n"), std::string::npos);
    std::filesystem::remove(file);
    EXPECT_THROW(set.SaveToFile("/nonexistent-folder/x.txt"), PolishError);
    set.FreeDocs();
    EXPECT_EQ(set.Count(), 0);
}
