/*
 * Holds the rounding functions to tables of exact results, for doubles, for amounts kept as whole
 * ten-thousandths and for quotients of wide products. The table of doubles runs as a parameterized
 * suite, one test per row, while the other tables are walked in a loop inside their test. In the
 * directed modes, up means away from zero and down means towards it, for either sign.
 */
#include "engine/core/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

using namespace vimo;

namespace {

struct FloatCase {
    TRoundType type;
    double value;
    double precision;
    double expected;
};

// A halfway value goes away from zero: 1250 / 100 is 12.5, which becomes 13 and gives 1300. With
// rtUp the tiny remainder of 2.0000000001 counts as noise, so the result is 2 and not 3.
const FloatCase kFloatCases[] = {
    {rtNearest, 2.5, 1, 3},
    {rtNearest, -2.5, 1, -3},
    {rtNearest, 2.49, 1, 2},
    {rtUp, 2.01, 1, 3},
    {rtUp, -2.01, 1, -3},
    {rtUp, 2.0000000001, 1, 2},
    {rtUp, 2.0, 1, 2},
    {rtDown, -2.99, 1, -2},
    {rtDown, 2.99, 1, 2},
    {rtNearest, 1234.5, 100, 1200},
    {rtNearest, 1250, 100, 1300},
    {rtNearest, -1250, 100, -1300},
    // The decimal 2.675 lies slightly above the double that stands for it.
    {rtNearest, 2.675, 0.01, 2.68},
    {rtNearest, 1.005, 0.01, 1.01},
    {rtNearest, -1.005, 0.01, -1.01},
    {rtNearest, 0.1 + 0.2, 0.01, 0.3},
    {rtUp, 10.001, 0.01, 10.01},
    {rtDown, 10.019, 0.01, 10.01},
    {rtNone, 2.675, 0.01, 2.675},
    {rtNearest, 0.5, 1, 1},
    {rtNearest, 0.49999, 1, 0},
    {rtNearest, 123456.785, 0.01, 123456.79},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FloatCase.
void PrintTo(const FloatCase& c, std::ostream* os) {
    *os << "type " << static_cast<int>(c.type) << " value " << c.value << " precision "
        << c.precision;
}

class RoundFloatTest : public testing::TestWithParam<FloatCase> {};

TEST_P(RoundFloatTest, RoundsTheDecimalTheArgumentStandsFor) {
    const FloatCase& c = GetParam();
    // Compares the doubles exactly: the result must be the very double that the literal in the
    // table gives.
    EXPECT_EQ(RoundFloat(c.type, c.value, c.precision), c.expected)
        << "value " << c.value << " precision " << c.precision;
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundFloatTest, testing::ValuesIn(kFloatCases),
                         [](const testing::TestParamInfo<FloatCase>& info) {
                             // Test names must be unique, so the row number serves; a row inserted
                             // higher up renames those after it.
                             return "case" + std::to_string(info.index);
                         });

TEST(RoundCurrencyTest, RoundsExactFourDecimalAmounts) {
    struct Case {
        TRoundType type;
        // In ten-thousandths: 26750 is 2.6750, and a precision of 0.01 is a step of 100, so 267.5
        // steps round to 268 and give 26800.
        int64_t raw;
        double precision;
        int64_t expected;
    } cases[] = {
        {rtNearest, 26750, 0.01, 26800},
        {rtNearest, -26750, 0.01, -26800},
        {rtNearest, 1235000, 1, 1240000},
        {rtNearest, 1234999, 1, 1230000},
        {rtUp, 1230001, 1, 1240000},
        {rtDown, -1239999, 1, -1230000},
        {rtNearest, 12345000, 100, 12000000},
        {rtNearest, 12345, 0.0001, 12345},
        // Amounts on the grid already, near the ends of the range (one that cannot go up stays as
        // it is), and the largest unit.
        {rtUp, 26800, 0.01, 26800},
        {rtNearest, -1230000, 1, -1230000},
        {rtUp, 0, 1, 0},
        {rtDown, -26800, 0.01, -26800},
        {rtUp, 9223372036854775800, 0.01, 9223372036854775800},
        {rtNearest, -9223372036854775800, 0.01, -9223372036854775800},
        {rtUp, 9223372036854775801, 0.01, 9223372036854775801},
        {rtUp, 1000000000000000000, 1e14, 1000000000000000000},
        {rtNearest, 1500000000000000000, 1e14, 2000000000000000000},
        // A remainder below a billionth of the unit is none when rounding up.
        {rtUp, 1000000000000000001, 1e14, 1000000000000000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(RoundCurrency(c.type, Amount::fromRaw(c.raw), c.precision).raw, c.expected);
    }
}

TEST(RoundingHelpersTest, IntegerExponentDecimalsAndTruncation) {
    EXPECT_EQ(RoundToInteger(rtNearest, 12.7), 13);
    EXPECT_EQ(RoundToInteger(rtNearest, -12.5), -13);
    EXPECT_EQ(RoundToInteger(rtNone, -12.9), -12);
    EXPECT_EQ(PrecisionExponent(255, 0), -255);
    // The first argument bounds the decimals: 0.001 alone would give -3, but two decimals allow no
    // more than -2.
    EXPECT_EQ(PrecisionExponent(2, 0.001), -2);
    EXPECT_EQ(PrecisionExponent(255, 0.01), -2);
    EXPECT_EQ(PrecisionExponent(1, 0.01), -1); // no more decimals than allowed
    EXPECT_EQ(PrecisionExponent(0, 1), 0);
    // Between powers of ten the exponent moves away from zero: 0.5 gives -1 and 5 gives 1.
    EXPECT_EQ(PrecisionExponent(255, 0.5), -1);
    EXPECT_EQ(PrecisionExponent(255, 1), 0);
    EXPECT_EQ(PrecisionExponent(255, 5), 1);
    EXPECT_EQ(PrecisionExponent(255, 100), 2);
    EXPECT_EQ(DecimalCount(1.25), 2);
    EXPECT_EQ(DecimalCount(-1.25), 2);
    EXPECT_EQ(DecimalCount(3), 0);
    EXPECT_EQ(DecimalCount(12.1), 1);
    EXPECT_EQ(TruncToCurrency(1.23456789L).raw, 12345);
    EXPECT_EQ(TruncToCurrency(-1.23456789L).raw, -12345);
    EXPECT_EQ(TruncToCurrency(1.2345L).raw, 12345);
}

} // namespace

// A share of an amount (amount × amount / amount) is taken in 128 bits: a housing relief's
// share of a large joint income used to overflow the product.
TEST(RoundingTest, ShareOfAmountsRoundsHalvesToEvenWithoutOverflow) {
    struct Case {
        TWideAmount numerator;
        int64_t denominator;
        int64_t quotient;
    };
    // An exact half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Each product starts
    // with a TWideAmount so that the multiplication itself is wide, and a quotient too large for
    // an amount ends at kAmountCeiling with its sign.
    const Case cases[] = {
        {5, 2, 2},
        {7, 2, 4},
        {-5, 2, -2},
        {5, -2, -2},
        {TWideAmount{kFieldAmountLimit} * kFieldAmountLimit, kFieldAmountLimit, kFieldAmountLimit},
        {TWideAmount{kFieldAmountLimit} * 30'000'000, 2 * kFieldAmountLimit, 15'000'000},
        {TWideAmount{kFieldAmountLimit} * kFieldAmountLimit, 1, kAmountCeiling},
        {-TWideAmount{kFieldAmountLimit} * kFieldAmountLimit, 1, -kAmountCeiling},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZaokraglijDoParzystej(c.numerator, c.denominator), c.quotient);
}
