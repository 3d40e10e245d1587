/*
 * Checks how the tax base is derived from income: taken whole for an individual return, halved for
 * a joint one, and rounded to full zlotys. It also covers the halving function by itself and a
 * PIT-37 whose deductions exceed the income.
 */
#include "engine/forms/pitskala/tests/DeductionsTestSet.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

TEST(TaxBase, Pit37HalvesTheIncomeForJointTaxation) {
    struct Case {
        const char* name;
        bool joint;
        // Zlotys and grosze; nullopt means that no income is entered at all, which is not the same
        // as entering 0.
        std::optional<std::pair<int, int>> income;
        std::optional<Amount> base;
    };
    // Half of 1001.00 is 500.50 and rounds up to 501; half of 1000.99 is 500.495 and rounds down
    // to 500. Without income a joint return gives 0, while an individual one leaves the base
    // empty.
    const Case cases[] = {
        {"joint 1001.00", true, std::pair{1001, 0}, Zl(501)},
        {"joint 1000.99", true, std::pair{1000, 99}, Zl(500)},
        {"individual 1001.00", false, std::pair{1001, 0}, Zl(1001)},
        {"joint, no income", true, std::nullopt, Zl(0)},
        {"individual, no income", false, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Deductions d(true, c.joint ? Rodzaj::Razem : Rodzaj::Podatnika);
        if (c.joint)
            SetWspolnie(d.form);
        else
            SetIndywidualnie(d.form);
        if (c.income)
            d.inneZrodla(c.income->first, c.income->second);
        d.calculate();
        EXPECT_EQ(d.podatek()->PIT36PIT37_PodstawaObliczeniaPodatku->NullableValue(), c.base);
    }
}

TEST(TaxBase, Pit36TakesTheTaxableIncome) {
    {
        SCOPED_TRACE("empty taxable income");
        Deductions d(false);
        SetIndywidualnie(d.form);
        d.calculate();
        EXPECT_EQ(d.podatek()->PIT36_DochodDoOpodatkowania->NullableValue(), std::nullopt);
        EXPECT_EQ(d.podatek()->PIT36PIT37_PodstawaObliczeniaPodatku->NullableValue(), std::nullopt);
    }
    {
        SCOPED_TRACE("joint, halved");
        Deductions d(false, Rodzaj::Razem);
        SetWspolnie(d.form);
        d.inneZrodla(1001);
        d.calculate();
        // The taxable income stays whole at 1001; the halving shows up only in the base, where
        // 500.50 becomes 501.
        EXPECT_EQ(d.podatek()->PIT36_DochodDoOpodatkowania->NullableValue(), Zl(1001));
        EXPECT_EQ(d.podatek()->PIT36PIT37_PodstawaObliczeniaPodatku->NullableValue(), Zl(501));
    }
}

TEST(TaxBase, HalvingTiesAtTheFourthDecimalGoToTheEvenDigit) {
    // An exact half needs no tie rule. The plain integers below are in the smallest unit, where an
    // odd number has no exact half and the even neighbour is taken.
    EXPECT_EQ(pitskala::halfOf(pitskala::zl(1001)), pitskala::zl(500, 50));
    EXPECT_EQ(pitskala::halfOf(3), 2); // 1.5 units -> 2
    EXPECT_EQ(pitskala::halfOf(5), 2); // 2.5 units -> 2
    EXPECT_EQ(pitskala::halfOf(-3), -2);
}

TEST(TaxBase, Pit37IncomeAfterDeductionsCutToTheIncome) {
    Deductions d(true, Rodzaj::Razem);
    SetWspolnie(d.form);
    d.inneZrodla(1000);
    // 1500 of deductions against 1000 of income would give -500. The result must stop at 0, with
    // an informational message that names the income positions of both spouses.
    Type(d.zwrot()->PIT36PIT37_WydatkiMieszkDoOdliczOdDochodu, 1500);
    d.calculate();
    auto* income = d.zwrot()->PIT37_DochodPoOdliczeniach;
    EXPECT_EQ(income->NullableValue(), Zl(0));
    const auto msgs = MessagesOn(income);
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].weight, errInfo);
    EXPECT_EQ(Utf8(msgs[0].text),
              Utf8(u"Obliczono dochód w poz. " + income->NumerPola() +
                   u" korygując kwotę odliczeń do wysokości sumy dochodów z poz. " +
                   d.straty(kdPod)->PIT36PIT37_DochodPoOdliczeniach->NumerPola() + u" i " +
                   d.straty(kdMal)->PIT36PIT37_DochodPoOdliczeniach->NumerPola() + u"."));
}

} // namespace
} // namespace vimo
