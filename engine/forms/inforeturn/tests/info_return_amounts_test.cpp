/*
 * Checks the amount rules on whole złoty values, above all where an empty position must not turn
 * into 0 or the reverse.
 */
#include "engine/forms/inforeturn/InfoReturnAmounts.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

// Scales whole złoty to the 1/10,000 units of OptAmount, so zl(25) is 250000.
constexpr int64_t zl(int64_t whole) {
    return whole * 10000;
}

TEST(InfoReturnAmounts, SumIsEmptyOnlyWhenEveryPartIs) {
    EXPECT_EQ(SumaWypelnionych({std::nullopt, std::nullopt}), std::nullopt);
    EXPECT_EQ(SumaWypelnionych({std::nullopt, OptAmount{0}}), OptAmount{0});
    EXPECT_EQ(SumaWypelnionych({zl(25), std::nullopt, zl(4)}), OptAmount{zl(29)});
}

struct DifferenceCase {
    OptAmount a;
    OptAmount b;
    OptAmount nonNegative;
    OptAmount surplus;
};

TEST(InfoReturnAmounts, DifferencesKeepEmptyApartFromZero) {
    // Both functions get the same pair and part only when b is larger: 1,000 and 1,500 give 0 in
    // one and nothing in the other.
    const DifferenceCase cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {zl(10000), zl(1335), zl(8665), zl(8665)},
        {zl(1000), zl(1500), OptAmount{0}, std::nullopt},
        {zl(100), zl(100), OptAmount{0}, OptAmount{0}},
        {std::nullopt, zl(10), OptAmount{0}, std::nullopt},
        {zl(10), std::nullopt, zl(10), zl(10)},
    };
    for (const auto& c : cases) {
        // An empty side shows as -1 in the trace, a value no row uses as an amount.
        SCOPED_TRACE(c.a.value_or(-1));
        SCOPED_TRACE(c.b.value_or(-1));
        EXPECT_EQ(RoznicaNieujemna(c.a, c.b), c.nonNegative);
        EXPECT_EQ(NadwyzkaLubPusta(c.a, c.b), c.surplus);
    }
}

} // namespace
} // namespace vimo
