/*
 * Feeds a small made-up directory text to the wide and the 8-bit directory and checks what each
 * makes of it. Rows are written as Unicode, joined under a format header, turned into Windows-1250
 * and served through a chunk source, which is the way both directories take their input. The tests
 * go from joining chunks and parsing rows to table counts and then look-ups by account, name, head
 * and code. Several of them pin down places where the two directories differ on purpose of the
 * expected values, such as the last column, one account label and how loosely a name may match.
 */
#include "platform/TextCodec.h"
#include "taxoffices/AnsiDirectory.h"
#include "taxoffices/WideDirectory.h"

#include <gtest/gtest.h>

#include <map>

namespace vimo::taxoffices {
namespace {

// Row of format 2 from its filled columns (1-based); the rest stay empty.
std::u16string row(std::map<int, std::string> columns) {
    // Writes all 21 columns whatever is filled, so a row has 20 tabs: row({{1, "X"}}) is X, 20
    // tabs and CR LF. A column number above 21 would be dropped silently.
    std::u16string out;
    for (int c = 1; c <= 21; ++c) {
        if (c > 1)
            out += u'\t';
        if (auto it = columns.find(c); it != columns.end())
            out += u16(it->second);
    }
    return out + u"\r\n";
}

// The lengths matter: 26 digits are sought in the rows, while the 25 of the income account can be
// found through the account table alone.
const std::string kAlfaPit = "11112222333344445555666677";
const std::string kAlfaIncome = "1234567890123456789012345"; // 25 digits

// A directory with addresses and accounts, as a fuller text of the same format would have.
// Office B's PIT account begins with the code of office C; office D has no head.
std::string fixtureText() {
    std::u16string t = FormatHeader(TRowFormat::F2) + u"\r\n";
    // A province fills the first column only. It takes a line in the directory list but no place
    // in the tables.
    t += row({{1, "WOJEWÓDZTWO TESTOWE"}});
    // Alfa has an account in columns 6, 9, 10 and 20, which come out as konto1, rach_PIT, the PIT
    // standard label and rach_MAN-JNG. Column 21 holds the name in another grammatical form, so a
    // test can tell which column was matched.
    t += row({{1, "URZĄD SKARBOWY W ALFA"},
              {2, "ul. Długa 1"},
              {3, "00-001"},
              {4, "Alfa"},
              {5, "Bank A"},
              {6, kAlfaIncome},
              {7, "NACZELNIK URZĘDU SKARBOWEGO W ALFA"},
              {8, "0101"},
              {9, kAlfaPit},
              {10, "22223333444455556666777788"},
              {20, "99998888777766665555444433"},
              {21, "URZĄD SKARBOWY W ALFIE"}});
    t += row({{1, "URZĄD SKARBOWY W BECIE"},
              {2, "ul. Krótka 2"},
              {3, "00-002"},
              {4, "Beta"},
              {7, "NACZELNIK URZĘDU SKARBOWEGO W BECIE"},
              {8, "0202"},
              {9, "03030000000000000000000000"},
              {21, "URZĄD SKARBOWY W BECIE"}});
    // The one account is in column 11, so a listing for this office must be a single rach_CIT
    // line.
    t += row({{1, "URZĄD SKARBOWY W GAMMA"},
              {2, "ul. Nowa 3"},
              {3, "00-003"},
              {4, "Gamma"},
              {7, "NACZELNIK URZĘDU SKARBOWEGO W GAMMA"},
              {8, "0303"},
              {11, "44445555666677778888999900"},
              {21, "URZĄD SKARBOWY W GAMMIE"}});
    // Without column 7 there is no head, and without 3 and 4 no post code or town.
    t += row({{1, "URZĄD SKARBOWY W DELCIE"}, {2, "ul. Boczna 4"}, {8, "0404"}});
    return utf16ToCp1250(t);
}

TChunkSource chunksOf(std::vector<std::string> chunks) {
    // The lambda owns the strings and the views it returns point into them, so a view is good only
    // while this source object lives. Names count from 1: URVAD_1 is chunks[0].
    return [chunks = std::move(chunks)](std::string_view name) -> std::optional<std::string_view> {
        for (size_t i = 0; i < chunks.size(); ++i)
            if (name == "URVAD_" + std::to_string(i + 1))
                return std::string_view(chunks[i]);
        // This answer for a number past the last chunk is the one sign that the text has ended, as
        // the source offers no count.
        return std::nullopt;
    };
}

TChunkSource whole(const std::string& text) {
    return chunksOf({text});
}

// The description is put together as name, post code, town and street, which is not the order of
// the columns.
const std::u16string kAlfaDescription = u16("URZĄD SKARBOWY W ALFA 00-001 Alfa ul. Długa 1");

TEST(DirectoryText, ChunksJoinInNumberOrderAndAZeroEndsAChunk) {
    // The explicit length 3 is needed because a plain literal would stop at the zero. The x after
    // the zero is dropped, and reading goes on with the next chunk.
    EXPECT_EQ(ReadDirectoryText(chunksOf({"ab", std::string("c\0x", 3), "d"})), "abcd");
    EXPECT_EQ(ReadDirectoryText(chunksOf({})), "");
}

TEST(DirectoryText, RowsCutAcrossChunksReadAsTheWholeText) {
    const std::string text = fixtureText();
    // Searching from ALFIE, which stands in the last column of Alfa's row, finds the CR LF that
    // ends that same row.
    const size_t crlf = text.find("\r\n", text.find("ALFIE"));
    // One cut inside an office row, one between the CR and the LF that end the next row.
    const size_t inRow = text.find("ul. D") + 3;
    ASSERT_LT(inRow, crlf);
    // The second piece ends with the CR and the third begins with the LF. Together the three are
    // the text again, so any difference below comes from the joining.
    const auto cut = chunksOf(
        {text.substr(0, inRow), text.substr(inRow, crlf + 1 - inRow), text.substr(crlf + 1)});
    const TWideDirectory a(whole(text)), b(cut);
    EXPECT_EQ(a.DirectoryList()->Lines().Text(), b.DirectoryList()->Lines().Text());
    EXPECT_EQ(a.CodeList()->Lines().Text(), b.CodeList()->Lines().Text());
    const TAnsiDirectory c(whole(text)), d(cut);
    EXPECT_EQ(c.LineCount(), d.LineCount());
    // Stops the test on a mismatch, because the loop indexes both tables by one count.
    ASSERT_EQ(c.NameTable().Count(), d.NameTable().Count());
    for (int32_t i = 0; i < c.NameTable().Count(); ++i)
        EXPECT_STREQ(c.NameTable().records[i].o, d.NameTable().records[i].o);
}

TEST(DirectoryText, ProvinceRowsAreNoOfficesAndHeadlessOfficesStayOffHeadTables) {
    const TWideDirectory w(whole(fixtureText()));
    // Six lines are the header, one province and four offices. The tables hold a header record and
    // four offices, which makes 5, and those of heads lose Delta, which makes 4.
    EXPECT_EQ(w.DirectoryList()->Lines().Count(), 6);
    EXPECT_EQ(w.NameTable().Count(), 5);
    EXPECT_EQ(w.AccountTable().Count(), 5);
    EXPECT_EQ(w.HeadTable().Count(), 4);
    EXPECT_EQ(w.HeadAccountTable().Count(), 4);
    // The list of head codes keeps the office without a head, with nothing before the equals sign.
    EXPECT_EQ(w.HeadCodeList()->Lines().Strings(3), u"=0404");
    const TRTabWyboruWS& header = w.NameTable().records[0];
    EXPECT_EQ(std::u16string(header.w), u"");
    EXPECT_EQ(std::u16string(header.o), u16("Urzędy skarbowe"));
    EXPECT_EQ(header.d, kHeaderEntry);
    EXPECT_EQ(std::u16string(w.NameTable().records[1].w), kAlfaDescription);
    // Compares the two pointers and not the characters: both fields must share one string.
    EXPECT_EQ(w.NameTable().records[1].w, w.NameTable().records[1].o) << "one text for both";
    EXPECT_EQ(std::u16string(w.AccountTable().records[1].w), u16(kAlfaIncome));
    EXPECT_EQ(std::u16string(w.AccountTable().records[1].o), kAlfaDescription);
    const TAnsiDirectory a(whole(fixtureText()));
    EXPECT_EQ(a.NameTable().Count(), 5);
    EXPECT_EQ(a.HeadTable().Count(), 4);
}

TEST(DirectoryText, OnlyTheEightBitParserKeepsTheLastColumn) {
    const std::string text = fixtureText();
    // The literal is split because D is a hexadecimal digit and would otherwise be read as part of
    // the \xA5 escape, which is Ą in Windows-1250.
    const size_t start = text.find("URZ\xA5"
                                   "D SKARBOWY W ALFA");
    // Stops before the CR, since the parsers are given a row without its line end.
    const std::string line = text.substr(start, text.find('\r', start) - start);
    TUSRec w;
    TUSRecA a;
    ASSERT_TRUE(ParseRowWide(cp1250ToUtf16(line), TRowFormat::F2, w));
    ASSERT_TRUE(ParseRowAnsi(line, TRowFormat::F2, a));
    EXPECT_EQ(w.us_xsd, u"");
    EXPECT_EQ(cp1250ToUtf16(a.us_xsd), u16("URZĄD SKARBOWY W ALFIE"));
    EXPECT_EQ(w.kodUS, u"0101");
    EXPECT_EQ(OfficeDescription(w), kAlfaDescription);
    EXPECT_FALSE(ParseRowWide(u"WOJEWÓDZTWO\t\t\t", TRowFormat::F2, w));
}

TEST(DirectoryLookups, AccountsCountByTheirDigitsOnly) {
    const TWideDirectory d(whole(fixtureText()));
    // 26 digits are sought in the rows and give the bare office name.
    EXPECT_EQ(d.NameByAccount(u"1111-2222 3333 4444 5555 6666 77"), u16("URZĄD SKARBOWY W ALFA"));
    EXPECT_EQ(d.HeadByAccount(u16(kAlfaPit)), u16("NACZELNIK URZĘDU SKARBOWEGO W ALFA"));
    // Other lengths only through the account table, giving the description.
    EXPECT_EQ(d.NameByAccount(u16("12 3456 7890 1234 5678 9012 345")), kAlfaDescription);
    // With 27 digits the number is not cut to a known account; it finds nothing.
    EXPECT_EQ(d.NameByAccount(u16(kAlfaPit + "1")), u"");
    EXPECT_EQ(d.NameByAccount(u"abc"), u"") << "no digits, no office (not the table's header)";
    const TAnsiDirectory a(whole(fixtureText()));
    EXPECT_EQ(a.NameByAccount("1111-2222 3333 4444 5555 6666 77"), "URZ\xA5"
                                                                   "D SKARBOWY W ALFA");
}

TEST(DirectoryLookups, AllAccountsOfAnOffice) {
    const TWideDirectory d(whole(fixtureText()));
    // Columns without an account give no line, and no CR LF follows the last one.
    const std::u16string expected = u16("konto1=" + kAlfaIncome + "\r\nrach_PIT=" + kAlfaPit +
                                        "\r\nrach_PITSTD=22223333444455556666777788"
                                        "\r\nrach_MAN-JNG=99998888777766665555444433");
    // Outer blanks and letter case do not count, and the form of the name from column 21 is
    // accepted.
    EXPECT_EQ(d.AccountsByName(u16("  urząd skarbowy w alfie ")), expected);
    // Found through its code: the row whose code column holds 0303, not office B, whose PIT
    // account begins with those digits.
    EXPECT_EQ(d.AccountsByName(u16("URZĄD SKARBOWY W GAMMA 00-003 Gamma ul. Nowa 3")),
              u"rach_CIT=44445555666677778888999900");
    EXPECT_EQ(d.AccountsByName(u"nic takiego"), u"");
    const TAnsiDirectory a(whole(fixtureText()));
    // The 8-bit label is rach_PIT-STD, with a hyphen that the wide one lacks.
    EXPECT_EQ(a.AccountsByName(utf16ToCp1250(u16("urząd skarbowy w alfie"))),
              "konto1=" + kAlfaIncome + "\r\nrach_PIT=" + kAlfaPit +
                  "\r\nrach_PIT-STD=22223333444455556666777788"
                  "\r\nrach_MAN-JNG=99998888777766665555444433");
    // By a text holding the town, street and name.
    EXPECT_EQ(a.AccountsByName(utf16ToCp1250(u16("Gamma, ul. Nowa 3, URZĄD SKARBOWY W GAMMA"))),
              "rach_CIT=44445555666677778888999900");
}

TEST(DirectoryLookups, IncomeAccountByNameOrHead) {
    const TWideDirectory d(whole(fixtureText()));
    EXPECT_EQ(d.AccountByName(u16(" urząd skarbowy w alf")), u16(kAlfaIncome))
        << "a shortened name finds the first column that begins with it";
    EXPECT_EQ(d.AccountByHead(u16("naczelnik urzędu skarbowego w alfa")), u16(kAlfaIncome));
    const TAnsiDirectory a(whole(fixtureText()));
    const std::string description = utf16ToCp1250(kAlfaDescription);
    // Case is ignored here too, but the next check shows that one leading blank is enough to miss.
    EXPECT_EQ(a.AccountByName(UpperAnsi(description)), kAlfaIncome);
    EXPECT_EQ(a.AccountByName(" " + description), "") << "the 8-bit twin wants the whole text";
}

TEST(DirectoryLookups, CodesByDescriptionAndHead) {
    const TWideDirectory d(whole(fixtureText()));
    EXPECT_EQ(d.CodeByName(u16("urząd skarbowy w alfa 00-001 alfa ul. długa 1")), u"0101");
    // The missing blank after "ul." and the added floor must not prevent the match.
    EXPECT_EQ(d.CodeByName(u16("URZĄD SKARBOWY W BECIE 00-002 Beta ul.Krótka 2, I piętro")),
              u"0202");
    // A code answers the full description, unlike a 26-digit account, which answers the bare name.
    EXPECT_EQ(d.NameByCode(u"0202"), u16("URZĄD SKARBOWY W BECIE 00-002 Beta ul. Krótka 2"));
    EXPECT_EQ(d.HeadByCode(u"0303"), u16("NACZELNIK URZĘDU SKARBOWEGO W GAMMA"));
    EXPECT_EQ(d.CodeByHeadName(u16("naczelnik urzędu skarbowego w becie")), u"0202");
}

TEST(ShortStrings, AreCutTo255Characters) {
    // One length byte and 255 characters fill the buffer exactly, so the last of the 300 that is
    // kept lands in out[255].
    unsigned char out[256] = {};
    WriteShortString(out, std::string(300, 'x'));
    EXPECT_EQ(out[0], 255);
    EXPECT_EQ(out[255], 'x');
    WriteShortString(out, "abc");
    EXPECT_EQ(out[0], 3);
}

} // namespace
} // namespace vimo::taxoffices
