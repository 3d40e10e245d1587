/*
 * Checks the functions that turn revenue and costs into an income or a loss, called directly on
 * optional amounts with no form or calculation pass. Missing amounts count as nothing in a sum,
 * but when no relevant amount is present the result is missing too, not 0.
 */
#include "engine/forms/pitskala/SourceIncome.h"

#include <gtest/gtest.h>

using namespace pitskala;

namespace {

const KwotaOpt none;

TEST(SourceIncome, IncomeAndLossOfOneSource) {
    struct Case {
        const char* name;
        KwotaOpt r1, r2, k1, k2;
        KwotaOpt income, loss;
    };
    // Both revenues and both costs are summed before subtracting: 1000 + 500 - 200 - 250 = 1050. A
    // balance of 0 from typed amounts yields 0 for income and loss alike, while any other balance
    // fills only one of them.
    const Case cases[] = {
        {"rights with 50% costs", zl(1000), zl(500), zl(200), zl(250), zl(1050), none},
        {"equal revenue and costs", zl(700), none, zl(700), none, zl(0), zl(0)},
        {"typed zeros", zl(0), zl(0), zl(0), zl(0), zl(0), zl(0)},
        {"nothing typed", none, none, none, none, none, none},
        {"loss", zl(5000), none, zl(7000), none, none, zl(2000)},
        {"costs only", none, none, zl(300), none, none, zl(300)},
        {"revenue only", zl(300), none, none, none, zl(300), none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const IncomeLoss r = sourceIncomeLoss({c.r1, c.r2}, {c.k1, c.k2});
        EXPECT_EQ(r.income, c.income);
        EXPECT_EQ(r.loss, c.loss);
    }
}

TEST(SourceIncome, OtherSourcesIgnoreForeignPartsOnPit37) {
    // PIT-36 with only foreign costs: no income, a loss of those costs
    EXPECT_EQ(otherSourcesIncome(none, none, none, zl(300)), none);
    EXPECT_EQ(otherSourcesLoss(true, none, none, none, zl(300)), zl(300));
    // PIT-37: the foreign costs are ignored and no domestic costs means no loss
    EXPECT_EQ(otherSourcesLoss(false, none, none, none, zl(300)), none);
    // On a PIT-37 the loss is domestic costs less domestic revenue: 150 - 100 = 50. Equal amounts
    // give 0, and a surplus of revenue gives no loss at all.
    EXPECT_EQ(otherSourcesLoss(false, zl(100), none, zl(150), none), zl(50));
    EXPECT_EQ(otherSourcesLoss(false, zl(150), none, zl(150), none), zl(0));
    EXPECT_EQ(otherSourcesLoss(false, zl(200), none, zl(150), none), none);
    EXPECT_EQ(otherSourcesIncome(zl(200), zl(100), zl(50), none), zl(250));
    EXPECT_EQ(otherSourcesIncome(zl(0), none, none, none), zl(0));
}

TEST(SourceIncome, PitzIncomeLessTheForeignBalanceOfPitb) {
    // income 3000 on PIT/Z, PIT/B foreign revenue 1000 and costs 400
    IncomeLoss r = pitzIncomeLoss(zl(3000), none, zl(1000), zl(400));
    EXPECT_EQ(r.income, zl(2400));
    EXPECT_EQ(r.loss, none);
    // The foreign balance also deepens a loss: -500 - (100 - 0) = -600.
    r = pitzIncomeLoss(none, zl(500), zl(100), none);
    EXPECT_EQ(r.income, none);
    EXPECT_EQ(r.loss, zl(600));
    r = pitzIncomeLoss(none, none, none, none);
    EXPECT_EQ(r.income, none);
    EXPECT_EQ(r.loss, none);
}

TEST(SourceIncome, BusinessIncomeWithAndWithoutExemption) {
    IncomeLoss r = businessIncomeLoss(false, zl(5000), zl(7000), none, none, none, none, none);
    EXPECT_EQ(r.income, none);
    EXPECT_EQ(r.loss, zl(2000));
    r = businessIncomeLoss(false, zl(5000), zl(5000), none, none, none, none, none);
    EXPECT_EQ(r.income, zl(0));
    EXPECT_EQ(r.loss, zl(0));
    // with the exemption the domestic amounts enter only through the PIT/Z result
    r = businessIncomeLoss(true, zl(9000), zl(1000), zl(100), none, zl(2400), none, none);
    // 100 of foreign revenue plus the PIT/Z income of 2400 makes 2500; the domestic balance of
    // 8000 has no part in it.
    EXPECT_EQ(r.income, zl(2500));
    EXPECT_EQ(r.loss, none);
    // With the exemption and no PIT/Z result, foreign revenue alone produces neither income nor
    // loss.
    r = businessIncomeLoss(true, none, none, zl(100), none, none, none, none);
    EXPECT_EQ(r.income, none);
    EXPECT_EQ(r.loss, none);
}

} // namespace
