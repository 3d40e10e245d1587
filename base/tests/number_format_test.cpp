/*
 * Checks two ways of writing numbers: rounding a floating value to given decimals with grouped
 * thousands, and writing an integer amount exactly.
 */
#include "base/text/NumberFormat.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

TEST(NumberFormat, GroupsThousandsAndRoundsToTheDecimals) {
    struct Case {
        long double value;
        int decimals;
        std::u16string expected;
    };
    // The half in 0.125 is rounded away from zero to 0,13. -0.004 rounds to zero and must lose its
    // minus sign.
    const Case cases[] = {
        {1234567.5L, 2, u"1\u00A0234\u00A0567,50"},
        {1006.5L, 2, u"1\u00A0006,50"},
        {999, 0, u"999"},
        {-1000, 0, u"-1\u00A0000"},
        {0.125L, 2, u"0,13"},
        {-0.004L, 2, u"0,00"},
        {-12.345L, 1, u"-12,3"},
        {0, 2, u"0,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(double(c.value));
        EXPECT_EQ(FormatNumberGrouped(c.value, c.decimals), c.expected);
    }
}

TEST(NumberFormat, TakesOtherSeparators) {
    EXPECT_EQ(FormatNumberGrouped(1234.5L, 2, {u'.', u','}), u"1,234.50");
    // A zero thousand separator switches the grouping off.
    EXPECT_EQ(FormatNumberGrouped(1234.5L, 2, {u',', 0}), u"1234,50");
}

// Amounts in messages: exact, grosze always, further digits only when there are any, down to
// the most negative amount the type holds.
TEST(NumberFormat, AmountTextIsExact) {
    // The last four digits are the fraction: 12345678900 / 10000 is 1234567,89.
    EXPECT_EQ(AmountText(12345678900), u"1 234 567,89");
    EXPECT_EQ(AmountText(-12345678900), u"-1 234 567,89");
    EXPECT_EQ(AmountText(123450), u"12,345");
    EXPECT_EQ(AmountText(5), u"0,0005");
    EXPECT_EQ(AmountText(0), u"0,00");
    EXPECT_EQ(AmountText(10000, u'.'), u"1.00");
    // The positive counterpart of this value does not fit into int64_t, so simply negating it
    // would overflow.
    EXPECT_EQ(AmountText(INT64_MIN), u"-922 337 203 685 477,5808");
}

} // namespace
} // namespace vimo
