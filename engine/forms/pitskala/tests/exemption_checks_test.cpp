/*
 * Calls two rule functions directly with literal arguments, so no form or set has to be built. One
 * takes a year with three flags and returns a finding, the other takes six flags and returns a yes
 * or no. The flags are told apart by position alone, so reordering them would still compile while
 * changing what a case means.
 */
#include "engine/forms/pitskala/ExemptionChecks.h"

#include <gtest/gtest.h>

using namespace pitskala;

namespace {

TEST(ExemptionChecks, YearOfTheExemptionMustLieInTheFiveYears) {
    struct Case {
        std::optional<int> year;
        ExemptionYearFinding finding;
    };
    // Both edges are pinned from either side: 2011 and 2015 pass, 2010 and 2016 do not.
    const Case cases[] = {
        {2010, ExemptionYearFinding::OutsideFiveYears},
        {2011, ExemptionYearFinding::None},
        {2015, ExemptionYearFinding::None},
        {2016, ExemptionYearFinding::OutsideFiveYears},
        {std::nullopt, ExemptionYearFinding::YearMissing},
    };
    for (const Case& c : cases) {
        // A missing year shows as 0 in the trace.
        SCOPED_TRACE(c.year.value_or(0));
        EXPECT_EQ(checkExemptionYear(true, true, c.year, true), c.finding);
    }
    // not on a PIT-37, not without the box, the range only in all-messages mode
    EXPECT_EQ(checkExemptionYear(false, true, 2010, true), ExemptionYearFinding::None);
    EXPECT_EQ(checkExemptionYear(true, false, 2010, true), ExemptionYearFinding::None);
    EXPECT_EQ(checkExemptionYear(true, true, 2010, false), ExemptionYearFinding::None);
}

TEST(ExemptionChecks, SpouseDataCountsTypedValuesOnly) {
    EXPECT_TRUE(countsAsSpouseData({false, false, false, false, false, false}));
    EXPECT_FALSE(countsAsSpouseData({false, false, true, false, false, false}));
    EXPECT_FALSE(countsAsSpouseData({true, false, false, false, false, false}));
    // The first flag alone gives false; the second one turns that back to true.
    EXPECT_TRUE(countsAsSpouseData({true, true, false, false, false, false}));
    // a computed value counts only when the user's value was kept over it
    EXPECT_FALSE(countsAsSpouseData({false, false, false, true, false, false}));
    EXPECT_TRUE(countsAsSpouseData({false, false, false, true, true, false}));
    EXPECT_TRUE(countsAsSpouseData({false, false, false, true, false, true}));
}

} // namespace
