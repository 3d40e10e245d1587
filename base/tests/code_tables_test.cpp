/*
 * Checks the code tables from three sides: the parsed rows, the exported functions that return a
 * table, test a code or describe it, and the parser's answer to damaged text. The small helpers
 * turn the raw results of the exported functions into ordinary strings, so the tests can compare
 * them directly. Kind numbers have gaps, and asking for a kind without a table is a normal case
 * with its own expected result.
 */
#include "base/text/CodeTables.h"
#include "base/text/TextHelpers.h"

#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <map>

using namespace vimo;

namespace {

// Puts the returned BSTR into a temporary holder and copies the text out before the holder is
// destroyed.
std::u16string take(BSTR text) {
    return BstrHolder(text).str();
}

// The block is zero-terminated and belongs to the caller, who releases it with free. A null result
// becomes the text "(null)", so a missing table can be told from an empty one.
std::u16string table(int32_t kind) {
    char16_t* block = DajTabWyboru(kind);
    if (!block)
        return u"(null)";
    std::u16string text(block);
    std::free(block);
    return text;
}

// The holder keeps the argument alive until the call has returned.
uint8_t hasCode(int32_t kind, const char* code) {
    BstrHolder arg(u16(code));
    return CzyJestKod(kind, arg.get());
}

std::u16string description(int32_t kind, const char* code) {
    BstrHolder arg(u16(code));
    return take(DajOpisKodu(kind, arg.get()));
}

} // namespace

TEST(CodeTables, EveryBuiltInTableHasItsRowCountAndHeading) {
    // kind -> rows including the heading, and whether there is a heading.
    const std::map<int32_t, std::pair<size_t, bool>> expected = {
        {1, {4, true}},   {2, {3, false}},  {3, {3, false}},   {4, {2, false}},   {5, {2, false}},
        {6, {2, false}},  {7, {2, false}},  {8, {2, false}},   {9, {2, false}},   {10, {2, false}},
        {11, {3, false}}, {12, {13, true}}, {13, {2, false}},  {14, {2, false}},  {15, {6, true}},
        {16, {19, true}}, {17, {4, true}},  {18, {4, true}},   {19, {2, false}},  {20, {2, false}},
        {21, {2, false}}, {22, {2, false}}, {23, {2, false}},  {24, {2, false}},  {25, {2, false}},
        {26, {2, false}}, {27, {2, false}}, {28, {2, false}},  {29, {18, true}},  {30, {9, true}},
        {31, {19, true}}, {32, {19, true}}, {33, {6, true}},   {34, {6, true}},   {35, {5, true}},
        {36, {28, true}}, {37, {9, true}},  {38, {2, false}},  {39, {65, true}},  {40, {2, false}},
        {41, {2, false}}, {42, {2, false}}, {43, {2, false}},  {44, {36, true}},  {45, {2, false}},
        {46, {2, false}}, {47, {2, false}}, {48, {9, true}},   {49, {4, true}},   {50, {8, true}},
        {51, {7, true}},  {98, {5, true}},  {99, {6, true}},   {100, {28, true}}, {101, {7, true}},
        {102, {3, true}}, {103, {6, true}}, {104, {13, true}}, {105, {11, true}}, {106, {4, true}},
        {107, {4, true}}, {108, {3, true}}, {109, {6, true}},  {110, {7, true}},  {111, {15, true}},
        {112, {7, true}}, {113, {4, true}}, {114, {6, true}},  {115, {3, true}},  {116, {4, true}},
        {117, {3, true}}, {118, {7, true}}, {119, {3, true}},  {120, {4, true}},  {121, {4, true}},
        {122, {4, true}}, {123, {5, true}}, {124, {1, false}}, {200, {94, true}},
    };
    std::vector<int32_t> kinds;
    for (const auto& [kind, shape] : expected)
        kinds.push_back(kind);
    // std::map iterates in ascending order, so this also requires the kinds to be listed in
    // ascending order, with none extra.
    EXPECT_EQ(builtinCodeTableKinds(), kinds);
    for (const auto& [kind, shape] : expected) {
        SCOPED_TRACE(kind);
        const auto* rows = builtinCodeTable(kind);
        ASSERT_NE(rows, nullptr);
        EXPECT_EQ(rows->size(), shape.first);
        // Flag 2 marks a heading, which can only be the first row; the loop below requires 0 in
        // the others.
        EXPECT_EQ(rows->front().flag == 2, shape.second);
        for (size_t i = 1; i < rows->size(); ++i) {
            const auto& row = (*rows)[i];
            EXPECT_EQ(row.flag, 0);
            // A described code starts its description: "code - ...".
            if (!row.code.empty()) {
                // The three extra characters are the separator: code "N" compares the first 1 + 3
                // characters with "N - ".
                EXPECT_EQ(row.description.substr(0, row.code.size() + 3), row.code + u" - ");
            }
        }
    }
}

TEST(CodeTables, DajTabWyboruGivesTheLinesOrNull) {
    // Each row becomes "description=code" and CR LF. The heading has the character \x02 where the
    // others have their code, and a row without a code ends right after the equals sign.
    EXPECT_EQ(table(1), u16("Rodzaj dokumentu=\x02\r\n"
                            "  - nie wypełnione=\r\n"
                            "1 - dowód osobisty=1\r\n"
                            "2 - paszport=2\r\n"));
    EXPECT_EQ(table(52), u"(null)");
    EXPECT_EQ(table(0), u"(null)");
    EXPECT_EQ(table(124), u"10 - osoby objęte dowolnym ubezpieczeniem zdrowotnym=10\r\n");
    // Kind 125 gives a table although builtinCodeTableKinds does not list it. The 47 characters
    // are 40 of heading, "=", \x02, CR LF and the first three of the next row.
    EXPECT_EQ(table(125).substr(0, 47), u16("Kod terytorialny jednostki terenowej ZUS=\x02\r\n"
                                            "- n"));
}

TEST(CodeTables, CzyJestKod) {
    struct Case {
        int32_t kind;
        const char* code;
        uint8_t found;
    };
    // The comparison is exact, so "K" is found and "k" is not. An empty code is found when some
    // row has none, but kind 52 has no table at all and gives 0 even then.
    const Case cases[] = {
        {18, "K", 1}, {18, "k", 0},           {18, "", 1},          {18, "X", 0}, {33, "N", 1},
        {52, "", 0},  {32, "ŁÓDZKA RKCH", 1}, {125, "01 00 00", 1}, {125, "", 1}, {125, "99", 0},
        {16, "", 1}, // the heading row has no code
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " '" + c.code + "'");
        EXPECT_EQ(hasCode(c.kind, c.code), c.found);
    }
}

TEST(CodeTables, DajOpisKodu) {
    struct Case {
        int32_t kind;
        const char* code;
        const char* text;
    };
    // The first row with a matching code wins: in table 1 both the heading and the unfilled row
    // have an empty code, and the heading is returned. Table 2 has no heading, so the same search
    // reaches its unfilled row. Codes are not trimmed, as " N" shows, and kind 125 describes a
    // code without repeating it in front.
    const Case cases[] = {
        {33, "N", "N - NIP"},
        {18, "M", "M - mężczyzna"},
        {1, "", "Rodzaj dokumentu"},
        {2, "", "  - nie wypełnione"},
        {33, " N", ""},
        {52, "1", ""},
        {125, "01 00 00", "Oddział w Białymstoku"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " '" + c.code + "'");
        EXPECT_EQ(description(c.kind, c.code), u16(c.text));
    }
}

TEST(CodeTables, DamagedTableTextGivesPolishError) {
    // A # line is skipped, [7] opens table 7, and each row is flag|code|description, where the
    // code may be empty.
    const auto rows = parseCodeTables(u"# komentarz\n[7]\n0||  - nie wypełnione\n0|X|X - tak\n");
    ASSERT_EQ(rows.count(7), 1u);
    EXPECT_EQ(rows.at(7).size(), 2u);
    // In turn: a kind that is no number, one too large for 32 bits, an empty one, a missing
    // bracket, text after the bracket, a negative kind, a row before any table, and a row without
    // separators.
    for (const char16_t* text : {u"[x]\n", u"[99999999999]\n", u"[]\n", u"[12\n", u"[1]2\n",
                                 u"[-1]\n", u"0|X|bez tabeli\n", u"[1]\nwiersz\n"}) {
        SCOPED_TRACE(utf16ToUtf8(text));
        try {
            parseCodeTables(text);
            // Reached only when the parser did not throw; the failure is recorded and the
            // remaining texts are still tried.
            ADD_FAILURE() << "accepted";
        } catch (const PolishError& e) {
            // rfind with position 0 can match only at the start, so this is a prefix test.
            EXPECT_EQ(e.text().rfind(u16("Uszkodzona tabela kodów: "), 0), 0u);
        }
    }
}
