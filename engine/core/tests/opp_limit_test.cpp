/*
 * Checks the plain functions behind the block, with no form or set: the limit in raw units and the
 * padding of a number.
 */
#include "engine/core/OppRules.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

TEST(OppLimit, OnePercentCutToTenGrosze) {
    struct Case {
        int64_t tax;
        int64_t limit;
    } const cases[] = {
        {12345600, 123000}, // 1234,56 -> 12,30
        {1000000, 10000},   // 100,00 -> 1,00
        {99900, 0},         // 9,99 -> 0,0999 -> 0,00
        {100000, 1000},     // 10,00 -> 0,10
        {0, 0},
        {-12345600, -123000}, // toward zero: a negative tax never gives a positive limit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tax);
        EXPECT_EQ(oppLimitUnits(c.tax), c.limit);
    }
}

TEST(OppLimit, KrsPaddedToTenDigits) {
    EXPECT_EQ(padKrs(u"12345"), u"0000012345");
    EXPECT_EQ(padKrs(u"0000012345"), u"0000012345");
    EXPECT_EQ(padKrs(u"123456789012"), u"123456789012");
    EXPECT_EQ(padKrs(u""), u"0000000000");
}

} // namespace
} // namespace vimo
