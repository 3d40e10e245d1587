/*
 * Checks decimal rounding in two forms, floating-point numbers and 64-bit amounts counted in
 * 1/10,000 units. One table of cases drives both, with the amounts derived from the floating-point
 * values, so the two forms are held to the same rules. Separate tests cover exact halves in
 * amounts and the choice of a digit exponent for a rounding step.
 */
#include "base/text/Rounding.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

enum class Rule { Round, Trunc, Up };

// digits is a power of ten: -1 keeps tenths, 0 whole numbers, and 1 rounds to tens.
struct RoundingCase {
    Rule rule;
    int8_t digits;
    long double value;
    long double expected;
};

constexpr RoundingCase kCases[] = {
    {Rule::Round, -1, 0.25L, 0.3L},
    {Rule::Round, -1, -0.25L, -0.3L},
    {Rule::Round, 1, 15, 20},
    {Rule::Round, 1, 14, 10},
    {Rule::Round, 0, 2.5L, 3},
    {Rule::Round, 0, -2.5L, -3},
    {Rule::Round, 2, 150, 200},
    {Rule::Round, -2, 1.234L, 1.23L},
    {Rule::Trunc, -1, -2.39L, -2.3L},
    {Rule::Trunc, 1, 19, 10},
    {Rule::Trunc, 0, 2.99L, 2},
    {Rule::Up, 0, 2.01L, 3},
    {Rule::Up, 0, 2.0000000001L, 2},
    {Rule::Up, 0, -2.01L, -3},
    {Rule::Up, 1, 11, 20},
    {Rule::Up, 0, 2, 2},
};

long double apply(Rule rule, int8_t digits, long double v) {
    switch (rule) {
    case Rule::Round:
        return RoundNumber(digits, v);
    case Rule::Trunc:
        return TruncNumber(digits, v);
    default:
        return RoundUpNumber(digits, v);
    }
}

// The amount counterpart of apply; a is in 1/10,000 units, while digits still counts from the
// whole number.
int64_t applyCurrency(Rule rule, int8_t digits, int64_t a) {
    switch (rule) {
    case Rule::Round:
        return RoundCurrency(digits, a);
    case Rule::Trunc:
        return TruncCurrency(digits, a);
    default:
        return RoundUpCurrency(digits, a);
    }
}

TEST(DecimalRounding, FloatAndCurrencyFormsAgree) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "rule " << int(c.rule) << " digits " << int(c.digits)
                                        << " value " << double(c.value));
        EXPECT_NEAR(double(apply(c.rule, c.digits, c.value)), double(c.expected), 1e-12);
        // The 1e-9 rule cannot be expressed in 1/10,000 units, so that case is float-only.
        if (c.value == 2.0000000001L)
            continue;
        // The cast cuts towards zero, so half a unit is added with the sign of the value first:
        // -0.25 becomes -2500.5 and then -2500. Without it a product just short of a whole unit
        // would lose one.
        const auto scaled = static_cast<int64_t>(c.value * 10000 + (c.value < 0 ? -0.5L : 0.5L));
        const auto expected =
            static_cast<int64_t>(c.expected * 10000 + (c.expected < 0 ? -0.5L : 0.5L));
        EXPECT_EQ(applyCurrency(c.rule, c.digits, scaled), expected);
    }
}

TEST(DecimalRounding, CurrencyRoundsExactDecimalHalves) {
    // 1.005 zł has no exact binary form; the amount forms still see the half.
    EXPECT_EQ(RoundCurrency(-2, 10050), 10100);
    EXPECT_EQ(RoundCurrency(-2, -10050), -10100);
    // 10001 is 1.0001, and the single unit above 1.00 is enough to reach 1.01.
    EXPECT_EQ(RoundUpCurrency(-2, 10001), 10100);
    EXPECT_EQ(TruncCurrency(-4, 12345), 12345);
    // Four decimals are all an amount can hold, so rounding to a fifth leaves it unchanged.
    EXPECT_EQ(RoundCurrency(-5, 12345), 12345);
}

TEST(DecimalRounding, DigitExponentOfARoundingStep) {
    struct {
        uint8_t maxDecimals;
        double step;
        int32_t expected;
    } cases[] = {{2, 0, -2},     {2, 1, 0},      {2, 2, 1},    {2, 10, 1},
                 {2, 11, 2},     {2, 100, 2},    {2, 0.5, -1}, {2, 0.01, -2},
                 {2, 0.001, -2}, {4, 0.001, -3}, {2, -5, -2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.step);
        // Steps above 1 go up to the next power of ten: 2 gives 1 and 11 gives 2. Fractions give
        // the place of their first digit, but no finer than maxDecimals: 0.001 gives -2 with two
        // decimals and -3 with four. Zero and negative steps give -maxDecimals.
        EXPECT_EQ(GetDigitExponent(c.maxDecimals, c.step), c.expected);
        EXPECT_EQ(LeadingDigitExponent(c.maxDecimals, c.step), c.expected);
    }
}

} // namespace
} // namespace vimo
