/*
 * Table-driven tests for the functions that check, classify and build Polish identifiers, bank
 * account numbers and tax office accounts. Plain yes-or-no checks go through expectAll, which
 * receives the check as a function pointer and runs it over a list of texts. Functions with other
 * results keep a Case struct and a loop of their own. Many rows sit one digit, separator or blank
 * away from a good value, so the tables record which deviations a function accepts.
 */
#include "engine/core/IdentifierChecks.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

using namespace vimo;

namespace {

struct TextCase {
    const char16_t* text;
    bool expected;
};

// A check fits here only if it takes a std::u16string_view and returns bool. Each text becomes a
// view by a scan for its terminator, so a row needs a non-null, terminated literal.
void expectAll(bool (*check)(std::u16string_view), std::initializer_list<TextCase> cases) {
    for (const TextCase& c : cases) {
        // The quotes make outer spaces and an empty text visible in a failure message.
        SCOPED_TRACE("text '" + utf16ToUtf8(c.text) + "'");
        EXPECT_EQ(check(c.text), c.expected);
    }
}

// The weights 1, 3, 7, 9, repeated over the first ten digits of 44051401359, give 101, so the
// check digit is 10 - 1 = 9. The row ending in 8 differs in nothing else.
TEST(IdentifierChecks, PESEL) {
    expectAll(CheckPESEL, {
                              {u"44051401359", true},
                              {u"  44051401359  ", true},
                              {u"44051 401359", false},
                              {u"44051401358", false},
                              {u"4405140135", false},
                              {u"4405140135a", false},
                              {u"\t44051401359", false}, // only spaces are trimmed
                              {u"", false},
                          });
}

// With weights 6, 5, 7, 2, 3, 4, 5, 6, 7 the digits 123456321 sum to 118, and 118 mod 11 = 8 is
// the tenth digit. For 123456708 the sum is 175, which leaves 10.
TEST(IdentifierChecks, NIP) {
    expectAll(CheckNIP, {
                            {u"1234563218", true},
                            {u" 1234563218 ", true},
                            {u"123-456-32-18", true}, // 3-3-2-2
                            {u"123-45-63-218", true}, // 3-2-2-3
                            {u"123-456-3-218", true}, // 3-3-1-3
                            {u"123-45-632-18", true}, // 3-2-3-2
                            {u"123-456-321-8", false},
                            {u"12-3456-32-18", false},
                            {u"123-456-32218", false},
                            {u"123456321800", false},
                            {u"1234563219", false},
                            {u"123456321", false},
                            {u"", false},
                            // weighted sum leaves 10: no tenth digit can match
                            {u"1234567080", false},
                            {u"1234567081", false},
                        });
}

// Dates are day serials in which 0 falls on 30 December 1899, so earlier births are negative; 0 is
// also the answer for unusable text. The check digit plays no part: 02851012345 has the weighted
// sum 148 and would need a final 2, yet it yields a date. A letter after the date part still gives
// 0.
TEST(IdentifierChecks, BirthDateFromPESEL) {
    struct Case {
        const char16_t* text;
        double expected;
    };
    const Case cases[] = {
        {u"44051401359", 16206},  // 14 May 1944
        {u"02851012345", -35663}, // month code 85: 10 May 1802
        {u"02251012345", 37386},  // month code 25: 10 May 2002
        {u"441314", 0},           // month code 13
        {u"440514", 16206},       // six digits are enough
        {u"44023001359", 0},      // 30 February
        {u"44051", 0},
        {u"4405140135x", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.text));
        EXPECT_EQ(PESELToBirthDate(c.text), c.expected);
    }
    // These two bounds place the negative serial in the nineteenth century without relying on the
    // literal in the table.
    EXPECT_LT(PESELToBirthDate(u"02851012345"), EncodeDateSerial(1900, 1, 1));
    EXPECT_GE(PESELToBirthDate(u"02851012345"), EncodeDateSerial(1800, 1, 1));
}

TEST(IdentifierChecks, BirthDateAgainstPESEL) {
    // The fraction is a time of day, here 18:00, and must not affect the match; the next whole day
    // must.
    EXPECT_TRUE(CheckPESELBirthDate(u"44051401359", 16206.75));
    EXPECT_FALSE(CheckPESELBirthDate(u"44051401359", 16207));
    EXPECT_TRUE(CheckPESELBirthDate(u"44051401358", 1)); // no valid PESEL: nothing to compare
}

// Weights 8, 9, 2, 3, 4, 5, 6, 7 over 12345678 give 192, and 192 mod 11 = 5 is the ninth digit.
// With its dash dropped, 123456785-1234 leaves thirteen digits and still passes, while fifteen
// digits fail with or without the dash.
TEST(IdentifierChecks, REGON) {
    expectAll(CheckREGON, {
                              {u"123456785", true},
                              {u" 123456785 ", true},
                              {u"123456784", false},
                              {u"12345678512345", true}, // only nine digits are verified
                              {u"12345678512349", true},
                              {u"123456785-1234", true}, // dash at position 10 dropped
                              {u"123456785-123456", false},
                              {u"12345678", false},
                              {u"123456785123456", false},
                              {u"12345678a", false},
                          });
}

// Classification goes by shape alone: 4405140135 counts as a NIP with no regard to its check
// digit. Nothing is trimmed either, so a leading space turns a PESEL into twelve characters,
// unlike in CheckPESEL.
TEST(IdentifierChecks, IdentifierKind) {
    struct Case {
        const char16_t* text;
        TIdentifierKind expected;
    };
    const Case cases[] = {
        {u"", TIdentifierKind::Empty},
        {u"44051401359", TIdentifierKind::PeselShape},
        {u"1234563218", TIdentifierKind::NipShape},
        {u"123-456-32-18", TIdentifierKind::NipShape},
        {u"PL1234563218", TIdentifierKind::NipShape},
        {u"PL123-456-32-18", TIdentifierKind::NipShape},
        {u"123-456-3218", TIdentifierKind::Other},
        {u"12345", TIdentifierKind::Other},
        // twelve characters read as a NIP behind a two-character country prefix
        {u" 44051401359", TIdentifierKind::NipShape},
        {u"440514013591", TIdentifierKind::NipShape},
        {u"4405140135", TIdentifierKind::NipShape},
        {u"4405140135x", TIdentifierKind::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.text));
        EXPECT_EQ(IdentifierKind(c.text), c.expected);
    }
}

// An empty or blank text passes, unlike in the PESEL, NIP and REGON checks, so a caller that
// requires a code must test for presence itself.
TEST(IdentifierChecks, PostalCode) {
    expectAll(CheckPostalCode, {
                                   {u"", true},
                                   {u"   ", true},
                                   {u"00-950", true},
                                   {u"00 950", true},
                                   {u"00950", true},
                                   {u" 00-950 ", true},
                                   {u"00_950", false},
                                   {u"009-50", false},
                                   {u"0-0950", false},
                                   {u"00-9500", false},
                                   {u"0095a", false},
                               });
}

// A trailing tab is trimmed here, whereas CheckPESEL refuses a leading one.
TEST(IdentifierChecks, Email) {
    expectAll(CheckEmail, {
                              {u"jan.kowalski@example.pl", true},
                              {u"  jan_k-1@mail.example.com\t", true},
                              {u"jan@example", false},   // no dot at all
                              {u"jan.k@ex", true},       // a dot in the local part will do
                              {u"jan.k@e", false},       // domain too short
                              {u"jan@example.p", false}, // dot too near the end
                              {u"@example.pl", false},
                              {u"jan@", false},
                              {u"jan@@example.pl", false},
                              {u"jan kowalski@example.pl", false},
                              {u"jan@exąmple.pl", false},
                          });
}

TEST(IdentifierChecks, AccountNumbers) {
    struct Case {
        const char16_t* text;
        // 0 means the number holds, -1 that its check digits are wrong, and -2 that the text does
        // not have the form of an account number.
        int8_t expected;
    };
    const Case cases[] = {
        {u"PL61 1090 1014 0000 0712 1981 2874", 0},
        {u"PL62 1090 1014 0000 0712 1981 2874", -1},
        {u"pl61 1090 1014 0000 0712 1981 2874", 0},
        {u"61 1090 1014 0000 0712 1981 2874", 0},
        {u"61109010140000071219812874", 0},
        {u"6110901014 0000071219812874", 0},
        {u"  PL61109010140000071219812874", 0},
        {u"61-1090-1014-0000-0712-1981-2874", 0},
        {u"62 1090 1014 0000 0712 1981 2874", -1},
        {u"abc", -2},
        {u"", -2},
        {u"P61 1090", -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.text));
        EXPECT_EQ(ValidateAccountNumber(c.text), c.expected);
    }
    EXPECT_TRUE(CheckAccountNumber(u""));
    // Only a result of -1 makes this check fail. Text that ValidateAccountNumber answers with -2,
    // the empty one included, passes.
    EXPECT_TRUE(CheckAccountNumber(u"abc"));
    EXPECT_TRUE(CheckAccountNumber(u" 61 1090 1014 0000 0712 1981 2874 "));
    EXPECT_FALSE(CheckAccountNumber(u"62 1090 1014 0000 0712 1981 2874"));
}

TEST(IdentifierChecks, IBANCheckDigits) {
    // The check digits are 98 minus the remainder modulo 97 of the account followed by 2521 (PL as
    // numbers) and 00. Here the remainder is 37, giving 61.
    EXPECT_EQ(IBANCheckDigitsText(u"109010140000071219812874"), u"61");
    EXPECT_EQ(IBANCheckDigits(u"", u"109010140000071219812874"), 61);
    EXPECT_EQ(IBANCheckDigits(u"pl", u"109010140000071219812874"), 61);
    EXPECT_EQ(IBANCheckDigits(u"POL", u"109010140000071219812874"), -1);
    // A value below ten keeps its leading zero in the text form.
    EXPECT_EQ(IBANCheckDigitsText(u"109010140000000010000004"), u"08");
}

// Case is ignored, and PIT matches with or without a form number, but GL must be the whole symbol.
// The short form cannot be derived from the full one: IND has 7000000 against -4.
TEST(IdentifierChecks, TaxOfficeAccounts) {
    struct Case {
        const char16_t* symbol;
        const char16_t* full;
        const char16_t* shortForm;
    };
    const Case cases[] = {
        {u"pit-37", u"3000000", u"-3"},
        {u"PIT", u"3000000", u"-3"},
        {u"PPL", u"3000000", u"-3"},
        {u"CIT-8", u"1000000", u"-1"},
        {u"VAT-7", u"2000000", u"-2"},
        {u"GL", u"2000000", u"-2"},
        {u"GLX", u"", u""},
        {u"IND", u"7000000", u"-4"},
        {u"PI", u"", u""},
        {u"", u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.symbol));
        EXPECT_EQ(TaxAccountSuffix(c.symbol, true), c.full);
        EXPECT_EQ(TaxAccountSuffix(c.symbol, false), c.shortForm);
    }
    EXPECT_EQ(TaxAccountNumber(u"10101010", u"PIT-37", false), u"10101010-3");
    // The full form is check digits, office number and suffix: 62, 10101010, 3000000. The 62 comes
    // from the IBAN rule, as 98 - 36. A symbol without a suffix, as in the next line, returns the
    // office number unchanged.
    EXPECT_EQ(TaxAccountNumber(u"10101010", u"PIT-37", true), u"62101010103000000");
    EXPECT_EQ(TaxAccountNumber(u"10101010", u"ZUS", true), u"10101010");
}

} // namespace
