/*
 * Exercises personalActivityCosts directly, without building a return. The function gets the kind
 * of return, three groups of costs with limits, one group without a limit and the two limit
 * amounts; it gives back the costs and any cap for each limited group, and the sum for the row. A
 * table covers the combinations, and a separate test looks at the details recorded with a cap.
 */
#include "engine/forms/pitskala/PersonalActivityCosts.h"

#include <gtest/gtest.h>

using namespace pitskala;

namespace {

// The limits for one and for several relationships are passed in by the tests, so the expected
// values do not depend on any table of tax limits.
const Kwota kOne = zl(1335);
const Kwota kSeveral = zl(2002, 5);

// One row of the table: the inputs come first, then the expected results. A group lists domestic
// costs, foreign costs and whether there are several relationships; empty braces mean that nothing
// was given.
struct Art13Case {
    const char* name;
    bool pit36;
    Art13Group item5;
    Art13Group item7;
    Art13Group item2468;
    // No value means that the group had no costs; a typed zero must come back as zero.
    KwotaOpt item5Costs;
    KwotaOpt item7Costs;
    KwotaOpt row;
    // True where the group must carry cap information, that is, where its costs were above the
    // limit.
    bool item5Capped;
    bool item7Capped;
};

TEST(PersonalActivityCosts, EachGroupIsCappedOnItsOwn) {
    // In the case of groups not sharing limits, 2000 is cut to 1335 while 100 and 10 pass whole,
    // so the row is 1335 + 110 = 1445. A common limit would have cut the smaller groups too.
    const Art13Case cases[] = {
        {"one relationship above the limit",
         false,
         {zl(1500), {}, false},
         {},
         {},
         kOne,
         {},
         kOne,
         true,
         false},
        {"several relationships below their limit",
         false,
         {zl(1500), {}, true},
         {},
         {},
         zl(1500),
         {},
         zl(1500),
         false,
         false},
        {"below the limit",
         false,
         {zl(1000), {}, false},
         {},
         {},
         zl(1000),
         {},
         zl(1000),
         false,
         false},
        {"foreign part ignored on PIT-37",
         false,
         {zl(1000), zl(1000), false},
         {},
         {},
         zl(1000),
         {},
         zl(1000),
         false,
         false},
        {"domestic and foreign on PIT-36",
         true,
         {},
         {zl(1000), zl(1500), true},
         {},
         {},
         kSeveral,
         kSeveral,
         false,
         true},
        {"foreign only on PIT-36",
         true,
         {{}, zl(200), false},
         {},
         {},
         zl(200),
         {},
         zl(200),
         false,
         false},
        {"uncapped group alone",
         false,
         {},
         {},
         {zl(5000), {}, false},
         {},
         {},
         zl(5000),
         false,
         false},
        {"groups do not share limits",
         false,
         {zl(2000), {}, false},
         {zl(100), {}, false},
         {zl(10), {}, false},
         kOne,
         zl(100),
         kOne + zl(110),
         true,
         false},
        {"zero costs count as given",
         false,
         {zl(0), {}, false},
         {},
         {},
         zl(0),
         {},
         zl(0),
         false,
         false},
        {"nothing given", true, {}, {}, {}, {}, {}, {}, false, false},
    };
    for (const Art13Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Results in capped keep the order of the groups passed here. The third group is empty in
        // every case, so its costs must stay without a value.
        const Art13Costs r = personalActivityCosts(c.pit36, {c.item5, c.item7, Art13Group{}},
                                                   c.item2468, kOne, kSeveral);
        EXPECT_EQ(r.capped[0].costs, c.item5Costs);
        EXPECT_EQ(r.capped[1].costs, c.item7Costs);
        EXPECT_EQ(r.capped[2].costs, std::nullopt);
        EXPECT_EQ(r.row, c.row);
        EXPECT_EQ(r.capped[0].cap.has_value(), c.item5Capped);
        EXPECT_EQ(r.capped[1].cap.has_value(), c.item7Capped);
    }
}

// The recorded amount is the sum before the cut, 1000 + 1500 = 2500, since on the PIT-36 both
// parts count against one limit.
TEST(PersonalActivityCosts, CapInformationNamesDomesticPlusForeign) {
    const Art13Costs r = personalActivityCosts(true, {Art13Group{}, {zl(1000), zl(1500), true}, {}},
                                               Art13Group{}, kOne, kSeveral);
    ASSERT_TRUE(r.capped[1].cap);
    EXPECT_EQ(r.capped[1].cap->stated, zl(2500));
    EXPECT_EQ(r.capped[1].cap->limit, kSeveral);
    EXPECT_TRUE(r.capped[1].cap->several);
}

} // namespace
