#include "platform/AmountRange.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

using namespace vimo;

// A number becomes the nearest 1/10,000 zł whatever rounding the thread is in; a field takes
// 99 999 999 999,99 zł at most, the conversion the 64 bits.
TEST(AmountRangeTest, NumbersBecomeAmountsWithinTheFieldRange) {
    struct Case {
        long double zloty;
        std::optional<int64_t> amount;
        std::optional<int64_t> field;
    };
    const Case cases[] = {
        {0, 0, 0},
        {1200.5L, 12005000, 12005000},
        {0.12346L, 1235, 1235},
        {-0.12344L, -1234, -1234},
        {99999999999.99L, kFieldAmountLimit, kFieldAmountLimit},
        {-99999999999.99L, -kFieldAmountLimit, -kFieldAmountLimit},
        {99999999999.991L, kFieldAmountLimit + 10, std::nullopt},
        {100000000000.0L, 1'000'000'000'000'000, std::nullopt},
        {470e12L, 4'700'000'000'000'000'000, std::nullopt},
        {922337203685478.0L, std::nullopt, std::nullopt},
        {1e30L, std::nullopt, std::nullopt},
        {std::numeric_limits<long double>::infinity(), std::nullopt, std::nullopt},
        {std::nanl(""), std::nullopt, std::nullopt},
    };
    const int mode = std::fegetround();
    for (int rounding : {FE_TONEAREST, FE_UPWARD, FE_TOWARDZERO}) {
        std::fesetround(rounding);
        for (const Case& c : cases) {
            EXPECT_EQ(AmountOfNumber(c.zloty), c.amount) << static_cast<double>(c.zloty);
            EXPECT_EQ(FieldAmountOf(c.zloty), c.field) << static_cast<double>(c.zloty);
        }
    }
    std::fesetround(mode);
}

// The sum of nine thousand fields at the limit still fits; past the 64 bits a sum stops at the
// ceiling, from either side, and negating the negative ceiling gives the positive one.
TEST(AmountRangeTest, CheckedSumsStopAtTheCeiling) {
    EXPECT_EQ(CheckedAmountMul(kFieldAmountLimit, 9000), 9000 * kFieldAmountLimit);
    EXPECT_FALSE(AmountStopped(CheckedAmountMul(kFieldAmountLimit, 9000)));
    EXPECT_EQ(CheckedAmountAdd(kAmountCeiling - 1, 5), kAmountCeiling);
    EXPECT_EQ(CheckedAmountAdd(-kAmountCeiling, -1), -kAmountCeiling);
    EXPECT_EQ(CheckedAmountSub(-kAmountCeiling, 1), -kAmountCeiling);
    EXPECT_EQ(CheckedAmountSub(kAmountCeiling, -kAmountCeiling), kAmountCeiling);
    EXPECT_EQ(CheckedAmountMul(-kFieldAmountLimit, 10000), -kAmountCeiling);
    EXPECT_EQ(CheckedAmountNeg(std::numeric_limits<int64_t>::min()), kAmountCeiling);
    EXPECT_TRUE(AmountStopped(CheckedAmountAdd(kAmountCeiling, -0)));
}
