// The text rules of the modules that need no document: payment-order boxes, the free text's
// break, the two-decimals rule and the business annexes' tables.

#include "desktop/calc/modules/ModuleClasses.h"
#include "desktop/calc/modules/PaymentSlip.h"
#include "desktop/calc/modules/USPW.h"

#include <gtest/gtest.h>

namespace vimo::calc::modules {
namespace {

std::u16string repeat(char16_t c, size_t n) {
    return std::u16string(n, c);
}

TEST(PaymentSlip, ARecipientIsSplitBeforeTheStreet) {
    // 60 characters, "UL." at position 30.
    const std::u16string text = repeat(u'A', 29) + u"UL." + repeat(u'B', 28);
    ASSERT_EQ(text.size(), 60u);
    // The street mark wins over the length limit: "UL." starts at position 30, so the cut falls
    // after 29 characters, although the first part could run on to 54. The mark itself opens the
    // second part.
    const auto [first, second] = SplitSlipText(text, kLookBackUSP1);
    EXPECT_EQ(first, repeat(u'A', 29));
    EXPECT_EQ(second, u"UL." + repeat(u'B', 28));
    // Any letter case names the street.
    EXPECT_EQ(SplitSlipText(repeat(u'A', 29) + u"ul." + repeat(u'B', 28), kLookBackUSP1).first,
              repeat(u'A', 29));
}

TEST(PaymentSlip, WithoutAStreetTheLookBackFindsABlank) {
    // A blank at position 40 only: outside USP1_3's look-back (44 to 54), inside USP5_3's
    // (34 to 54).
    const std::u16string text = repeat(u'X', 39) + u" " + repeat(u'Y', 20);
    const auto usp1 = SplitSlipText(text, kLookBackUSP1);
    // With no blank between 44 and 54 the text is cut hard at 54. The first part keeps the 39 X,
    // the blank and 14 Y, and the remaining 6 Y go to the second.
    EXPECT_EQ(usp1.first, text.substr(0, 54));
    EXPECT_EQ(usp1.second, text.substr(54));
    const auto usp5 = SplitSlipText(text, kLookBackUSP5);
    // The wider look-back reaches the blank at 40 and cuts just after it. The blank stays at the
    // end of the first part, so the second starts directly with the 20 Y.
    EXPECT_EQ(usp5.first, text.substr(0, 40));
    EXPECT_EQ(usp5.second, repeat(u'Y', 20));
    // A blank at 50 serves both; the nearest to 54 wins.
    const std::u16string near = repeat(u'X', 45) + u" " + repeat(u'X', 3) + u" " + repeat(u'Y', 10);
    // The blanks stand at positions 46 and 50, both inside the 44 to 54 look-back. Taking 50 fills
    // the first part as far as possible.
    EXPECT_EQ(SplitSlipText(near, kLookBackUSP1).first, near.substr(0, 50));
    // A short text is both parts.
    EXPECT_EQ(SplitSlipText(u"krótki", kLookBackUSP1).second, u"krótki");
}

TEST(PaymentSlip, AmountsArePaddedForTheBox) {
    // Blanks are dropped first and the remaining length, comma included, chooses the padding: up
    // to 10 characters get two stars, 11 get one, 12 none. Padded text therefore never exceeds 12
    // characters here, and an amount of 13 is replaced by words instead of being cut, which would
    // show a wrong sum.
    const struct {
        std::u16string_view in, out;
    } cases[] = {
        {u"1 234,56", u"**1234,56"},           {u"1234567,89", u"**1234567,89"}, // 10 characters
        {u"12 345 678,90", u"*12345678,90"},                                     // 11
        {u"123 456 789,01", u"123456789,01"},                                    // 12
        {u"1 234 567 890,12", u"duża kwota!"},                                   // 13
    };
    for (const auto& c : cases)
        EXPECT_EQ(SlipAmountText(c.in), c.out) << std::string(c.in.begin(), c.in.end());
}

TEST(PaymentSlip, ATaxNumberLosesItsDashesOnlyWhenItChecks) {
    // The check digit is the weighted sum of the first nine digits modulo 11. For 123456321 with
    // weights 6, 5, 7, 2, 3, 4, 5, 6, 7 the sum is 118, and 118 mod 11 is 8, the last digit. The
    // same number ending in 9 is refused below.
    EXPECT_EQ(ValidNipDigits(u"123-456-32-18"), u"1234563218");
    // The 3-2-2-3 grouping is accepted as well as 3-3-2-2, and surrounding blanks do not matter.
    EXPECT_EQ(ValidNipDigits(u" 123-45-63-218 "), u"1234563218");
    EXPECT_EQ(ValidNipDigits(u"123-456-32-19"), u"");
    EXPECT_EQ(ValidNipDigits(u"1234563218"), u"1234563218");
    EXPECT_EQ(ValidNipDigits(u"12-3456-3218"), u""); // dashes in the wrong places
    // Eleven digits are refused even though the first ten form a valid number; the result is
    // empty, not a shortened number.
    EXPECT_EQ(ValidNipDigits(u"12345632181"), u"");
}

TEST(PaymentSlip, AccountNumbersAreGrouped) {
    const std::u16string account = u"12345678901234567890123456";
    const std::u16string grouped = AccountInGroups(account);
    EXPECT_EQ(grouped, u"12 3456 7890 1234 5678 9012 3456");
    // 26 digits make one group of two and six groups of four, so six blanks are added: 26 + 6 =
    // 32.
    EXPECT_EQ(grouped.size(), 32u);
    // The country prefix, blanks and dashes are removed before grouping, so every way of typing
    // the account ends in the same text.
    EXPECT_EQ(AccountInGroups(u"PL 12-3456-7890-1234-5678-9012-3456"), grouped);
    // A text too short to be an account comes back as it was typed.
    EXPECT_EQ(AccountInGroups(u"1234"), u"1234");
}

TEST(PaymentSlip, LineBreakRunsBecomeOneBlank) {
    EXPECT_EQ(JoinLineBreaks(u"a\r\n\r\nb\nc"), u"a b c");
}

TEST(FreeText, TheBreakAfterTheSixteenthCharacterIsInsertedOnce) {
    const std::u16string once = TextWithBreak(u"0123456789ABCDEFrest of the text");
    EXPECT_EQ(once, u"0123456789ABCDEF\nrest of the text");
    // Running the rule on its own result must change nothing, otherwise each further pass would
    // add another break.
    EXPECT_EQ(TextWithBreak(once), once);
    // Exactly 16 characters leave nothing to put on a second line, so no break is added at the
    // end.
    EXPECT_EQ(TextWithBreak(u"0123456789ABCDEF"), u"0123456789ABCDEF");
    // A break typed elsewhere is the text's own: nothing more is inserted.
    EXPECT_EQ(TextWithBreak(u"ab\r\ncdefghijklmnopqrstuvwxyz"), u"ab\r\ncdefghijklmnopqrstuvwxyz");
}

TEST(TwoDecimals, GroszeArePaddedToTwoPlaces) {
    EXPECT_EQ(TwoDecimalsText(u"12,5"), u"12,50");
    EXPECT_EQ(TwoDecimalsText(u"12"), u"12,00");
    EXPECT_EQ(TwoDecimalsText(u"3"), u"3,00");
    EXPECT_EQ(TwoDecimalsText(u"12,34"), u"12,34");
    // An empty amount stays empty and does not turn into ",00".
    EXPECT_EQ(TwoDecimalsText(u""), u"");
    // Cut to 30 characters before padding, never longer than 30 after it.
    const std::u16string long35(35, u'7');
    // 35 digits are cut to 30; adding ",00" would make 33, so the padding is left out.
    EXPECT_EQ(TwoDecimalsText(long35, 30), std::u16string(30, u'7'));
    // 27 digits plus the three characters of ",00" fill the limit of 30 exactly, the longest whole
    // number that is still padded.
    EXPECT_EQ(TwoDecimalsText(std::u16string(27, u'7'), 30), std::u16string(27, u'7') + u",00");
}

TEST(Identifier, SeparatorsAndSurroundingBlanksGo) {
    EXPECT_EQ(IdentifierWithoutSeparators(u" 123-456-32-18 "), u"1234563218");
}

TEST(BusinessTables, FortyFiveDepartmentsUnderTheHeader) {
    const TTabWyboruDyn& t = DepartmentTable();
    ASSERT_EQ(t.size(), 46u);
    EXPECT_EQ(t[0].o, u"Numer działu");
    EXPECT_EQ(t[0].d, 2);
    EXPECT_EQ(t[0].w, u"");
    EXPECT_EQ(t[1].w, u"01");
    // The codes have gaps: row 45 holds 84, so a row index cannot be used as a department number.
    EXPECT_EQ(t[45].w, u"84");
    EXPECT_EQ(t[45].o, u"Pozostała hodowla poza gospodarstwem rolnym, Psy rasowe");
}

TEST(BusinessTables, TheCountryDictionaryHas248CountriesInCapitalsWithoutTheEmirates) {
    const TTabWyboruDyn& byName = CountryDictionary(false);
    const TTabWyboruDyn& byCode = CountryDictionary(true);
    ASSERT_EQ(byName.size(), 249u);
    ASSERT_EQ(byCode.size(), 249u);
    EXPECT_EQ(byName[0].o, u"Słownik krajów");
    EXPECT_EQ(byName[0].d, 2);
    for (size_t i = 1; i < byCode.size(); ++i) {
        EXPECT_NE(byCode[i].w, u"AE");
        // Both tables list the countries in the same row order. The name is in o when the code is
        // in w, and in w in the table by name, so an index found in one serves the other.
        EXPECT_EQ(byCode[i].o, byName[i].w);
    }
    EXPECT_EQ(byCode[1].w, u"AF");
    EXPECT_EQ(byName[1].w, u"AFGANISTAN");
}

} // namespace
} // namespace vimo::calc::modules

namespace vimo::calc::modules {
namespace {

// The keys a module lists when it has no form bound yet each name a navigation resource.
template <class Calc> std::vector<std::u16string> keysOf() {
    Calc calc;
    std::vector<std::u16string> keys;
    calc.DoFieldsOrder(keys);
    return keys;
}

TEST(NavigationResources, EveryListedKeyHasItsResource) {
    std::vector<std::vector<std::u16string>> lists{
        keysOf<TPolaFormulPIT16A_9>(),  keysOf<TPolaFormulPIT19A_8>(),
        keysOf<TPolaFormulPIT28_19A>(), keysOf<TPolaFormulPITD_26>(),
        keysOf<TPolaformulPIT2K_8B>(),  keysOf<TPolaFormulPIT36L_12>(),
        keysOf<TPolaFormulPIT38_11A>(), keysOf<TPolaFormulPIT39_7A>(),
        keysOf<TPolaFormulPITCFC_2>(),  keysOf<TPolaFormulZap3_3>(),
        keysOf<TPolaFormulORDZU_2B>(),  keysOf<TPolaFormulUSPW1_3>(),
        keysOf<TPolaFormulUSPW2_3>(),   keysOf<TPolaFormulPITB_14A>(),
        keysOf<TPolaFormulSSER_5>(),    keysOf<TPolaFormulSSEA_2>(),
        keysOf<TPolaFormulSERA_3>(),
    };
    size_t checked = 0;
    for (const auto& keys : lists) {
        EXPECT_FALSE(keys.empty());
        for (const std::u16string& key : keys) {
            EXPECT_TRUE(ResourceExists(FormResourceName(key), &ModuleResources()))
                << std::string(key.begin(), key.end());
            ++checked;
        }
    }
    // The 17 lists, each non-empty, would give only 17 checks; the higher floor also notices lists
    // that have shrunk to a single key.
    EXPECT_GE(checked, 25u);
}

} // namespace
} // namespace vimo::calc::modules
