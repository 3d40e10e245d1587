#include "engine/core/Amount.h"
#include "engine/core/DecimalText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

using namespace vimo;

namespace {

// What the value becomes when written with 15 significant digits and rounded to four decimals,
// halves to even: the rule every conversion to Amount follows.
int64_t decimalRoute(Extended v) {
    auto r = dec::toScaled(dec::fromExtended(v, 15), 4, dec::Mode::HalfEven);
    if (r)
        return *r;
    return v < 0 ? -std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::max();
}

struct KnownCase {
    Extended value;
    int64_t raw;
};

TEST(AmountFromExtendedTest, KnownValues) {
    const KnownCase cases[] = {
        {0.0L, 0},
        {-0.0L, 0},
        {2.675L, 26750},
        {1234.56L, 12345600},
        {-1234.56L, -12345600},
        // 50439 × 18 %: the product lies a hair off the exact tax.
        {50439 * 0.18L, 90790200},
        // Halves of the fourth decimal go to the even neighbour.
        {0.00005L, 0},
        {0.00015L, 2},
        {0.00025L, 2},
        {-0.00015L, -2},
        {12345.67895L, 123456790},
        {12345.67885L, 123456788},
        {1e-20L, 0},
        {0.1L + 0.2L, 3000},
        {1.0L / 3, 3333},
        {-2.0L / 3, -6667},
        {9999999999.9999L, 99999999999999},
        {1e15L, std::numeric_limits<int64_t>::max()},
        {-1e16L, -std::numeric_limits<int64_t>::max()},
    };
    for (const KnownCase& c : cases)
        EXPECT_EQ(Amount::fromExtended(c.value).raw, c.raw) << static_cast<double>(c.value);
}

// Amounts as the rules make them (typed amounts, sums, rates, shares, divisions) and values a
// step of the floating-point grid away from them: every one converts as the decimal route does.
TEST(AmountFromExtendedTest, AgreesWithTheDecimalRoute) {
    const Extended rates[] = {1.0L,   0.18L,     0.32L, 0.19L,    0.0775L, 0.09L,
                              0.015L, 1.0L / 12, 0.5L,  1.0L / 3, 0.01L,   100.0L};
    std::vector<Extended> values;
    uint64_t seed = 0x9E3779B97F4A7C15ull;
    auto next = [&seed] {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        return seed;
    };
    for (int i = 0; i < 4000; ++i) {
        // Up to a hundred million złoty with up to four decimals.
        const auto raw = static_cast<int64_t>(next() % 1000000000000ull);
        const Extended amount = static_cast<Extended>(raw) / 10000 * ((i & 1) ? -1 : 1);
        for (Extended rate : rates) {
            const Extended v = amount * rate;
            values.push_back(v);
            values.push_back(std::nextafter(v, 2 * v + 1));
            values.push_back(std::nextafter(v, -2 * v - 1));
            values.push_back(static_cast<Extended>(static_cast<double>(v)));
        }
        // A half of the fourth decimal, and just beside it.
        const Extended half = (static_cast<Extended>(raw % 100000000) + 0.5L) / 10000;
        values.push_back(half);
        values.push_back(std::nextafter(half, 0.0L));
        values.push_back(std::nextafter(half, 1e12L));
    }
    // Near the limit of the short way and beyond it.
    for (Extended v : {9999999999.99995L, 1e10L, 1e10L + 0.25L, 123456789012.3456L, 0.0001L,
                       0.00009999L, 1e-4L + 1e-19L, std::numeric_limits<Extended>::infinity(),
                       std::numeric_limits<Extended>::quiet_NaN()})
        values.push_back(v);
    int mismatches = 0;
    for (Extended v : values) {
        const int64_t expected = decimalRoute(v);
        if (Amount::fromExtended(v).raw != expected && ++mismatches <= 10)
            ADD_FAILURE() << "value " << static_cast<double>(v) << " expected " << expected;
    }
    EXPECT_EQ(mismatches, 0);
}

} // namespace

// Sums, differences and multiples of amounts never wrap: past the 64 bits they stop at the
// ceiling (which the field holding them reports), and a stopped amount stays stopped.
TEST(AmountArithmeticTest, SumsAndMultiplesStopAtTheCeilingInsteadOfWrapping) {
    constexpr int64_t top = kAmountCeiling;
    const Amount max = Amount::fromRaw(kFieldAmountLimit);
    struct Case {
        Amount result;
        int64_t raw;
    };
    const Case cases[] = {
        {max + max, 2 * kFieldAmountLimit},
        {max * 9000, 9000 * kFieldAmountLimit},
        {Amount::fromUnits(470'000'000'000'000) + Amount::fromUnits(470'000'000'000'000), top},
        {Amount::fromRaw(-top) - Amount::fromUnits(1), -top},
        {Amount::fromRaw(top) - Amount::fromRaw(-top), top},
        {max * 10000, top},
        {max * -10000, -top},
        {-Amount::fromRaw(std::numeric_limits<int64_t>::min()), top},
        {Amount::fromUnits(std::numeric_limits<int64_t>::max() / 1000), top},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result.raw, c.raw);
    Amount sum;
    for (int i = 0; i < 10000; ++i)
        sum += max;
    EXPECT_TRUE(sum.Stopped());
    EXPECT_FALSE((max * 9000).Stopped());
}
