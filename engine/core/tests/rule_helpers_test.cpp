/*
 * Checks the rule helpers on plain values, without a form or a calculation pass. A missing amount
 * is an empty optional and is kept apart from zero throughout: the two lead to different results
 * in limits, incomes and losses. Most tests walk a table or compare single calls; those on
 * messages compare the Polish wording or its ending.
 */
#include "engine/core/RuleHelpers.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

using namespace vimo;

namespace {

// The half is added because the cast truncates and a product such as 1668.72 * 10000 may land just
// below the whole number. This suits amounts from zero up: -1.00 would become -9999.
Amount zl(double value) {
    return Amount::fromRaw(static_cast<int64_t>(value * 10000.0 + 0.5));
}

TEST(RuleHelpers, IdentifierFormats) {
    struct Case {
        const char16_t* text;
        bool nip;
        bool pesel;
    };
    // A NIP is ten digits, or 13 characters with dashes grouped 3-3-2-2 or 3-2-2-3; a PESEL is
    // eleven digits. The answer concerns the layout alone, not the check digit.
    const Case cases[] = {
        {u"1234567890", true, false},     {u"123-456-78-90", true, false},
        {u"123-45-67-890", true, false},  {u"123-456-7890a", false, false},
        {u"12-3456-78-90", false, false}, {u"123-456-789-0", false, false},
        {u"123x456y78z90", false, false}, {u"123-456x78-90", false, false},
        {u"12345678901", false, true},    {u"1234567890a", false, false},
        {u"123456789a", false, false},    {u"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.text));
        EXPECT_EQ(IsNIPFormat(c.text), c.nip);
        EXPECT_EQ(IsPESELFormat(c.text), c.pesel);
    }
    // Only the dash positions are looked at in the 13-character layouts.
    EXPECT_TRUE(IsNIPFormat(u"abc-def-gh-ij"));
}

TEST(RuleHelpers, AmountAboveLimit) {
    EXPECT_EQ(AmountAboveLimit(zl(130.50), zl(100.00)), zl(30.50));
    EXPECT_EQ(AmountAboveLimit(zl(100.00), zl(100.00)), zl(0));
    // Below the limit the excess is zero, not negative and not missing; a missing amount, as in
    // the next line, stays missing.
    EXPECT_EQ(AmountAboveLimit(zl(20.00), zl(100.00)), zl(0));
    EXPECT_EQ(AmountAboveLimit(std::nullopt, zl(100.00)), std::nullopt);
}

TEST(RuleHelpers, HarmfulTaxCountries) {
    // Letter case is ignored, but otherwise the name must match in full: the trailing blank
    // further down is enough for a refusal. The list applies to 2016 and 2017 here, and 2015 has
    // none.
    EXPECT_TRUE(IsHarmfulTaxCountry(u"panama", 2016));
    EXPECT_TRUE(IsHarmfulTaxCountry(u"PANAMA", 2017));
    EXPECT_TRUE(IsHarmfulTaxCountry(u"Wyspy Dziewicze-W.B.", 2016));
    EXPECT_FALSE(IsHarmfulTaxCountry(u"Panama", 2015));
    EXPECT_FALSE(IsHarmfulTaxCountry(u"Polska", 2016));
    EXPECT_FALSE(IsHarmfulTaxCountry(u"Panama ", 2016));

    // The old entry shows that the list is replaced: had the names been appended, there would be
    // 33 and the first would be this one.
    std::vector<std::u16string> list{u"stale"};
    HarmfulTaxCountries(2016, list);
    ASSERT_EQ(list.size(), 32u);
    EXPECT_EQ(list.front(), u"Andora");
    EXPECT_EQ(list.back(), u"Vanuatu");
    HarmfulTaxCountries(2015, list);
    EXPECT_TRUE(list.empty());
}

TEST(RuleHelpers, NetIncomeWithGreaterDeduction) {
    struct Case {
        const char* name;
        // The third amount is the ticket costs and the fourth the capped costs; the greater of the
        // two is deducted from the first, the revenue. So 1000 with 50 and 100 gives 900, and 1000
        // with 300 and 100 gives 700.
        EmploymentIncomeInput input;
        OptionalAmount expected;
    };
    const Case cases[] = {
        {"tickets below the capped costs",
         {zl(1000), std::nullopt, zl(50), zl(100), {}, {}, {}},
         zl(900)},
        {"tickets above the capped costs",
         {zl(1000), std::nullopt, zl(300), zl(100), {}, {}, {}},
         zl(700)},
        {"costs above the revenue", {zl(100), std::nullopt, zl(300), zl(100), {}, {}, {}}, zl(0)},
        {"tie takes the capped costs", {zl(1000), zl(100), zl(100), zl(100), {}, {}, {}}, zl(900)},
        {"50 % costs and author's rights",
         {zl(1000), zl(100), {}, zl(100), zl(200), zl(500), zl(50)},
         zl(1150)},
        {"all empty", {}, std::nullopt},
        {"only the capped costs", {{}, {}, {}, zl(100), {}, {}, {}}, std::nullopt},
    };
    // Costs above the revenue end at zero, as 100 - 300 does, while an input without any revenue
    // gives no result at all, even when capped costs are present.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NetIncomeWithGreaterDeduction(c.input), c.expected);
    }
}

TEST(RuleHelpers, EmploymentCostLimits) {
    using C = Commuting;
    using N = EmploymentCount;
    struct Case {
        C commuting;
        N count;
        int32_t kind;
        OptionalAmount limited2000;
    };
    // Commuting without a count is treated as one employment (kind 7), and a missing commuting
    // answer as no commuting (kinds 8 and 9). The exception is the last row: no commuting with no
    // count has kind 0, and then no amount comes out.
    const Case cases[] = {
        {C::With, N::Several, 6, zl(2000)},     {C::With, N::One, 7, zl(1668.72)},
        {C::With, N::None, 7, zl(1668.72)},     {C::Without, N::Several, 8, zl(2000)},
        {C::None, N::Several, 8, zl(2000)},     {C::Without, N::One, 9, zl(1335)},
        {C::None, N::One, 9, zl(1335)},         {C::None, N::None, 9, zl(1335)},
        {C::Without, N::None, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind);
        EXPECT_EQ(EmploymentCostsLimitKind(c.commuting, c.count), c.kind);
        EXPECT_EQ(LimitEmploymentCosts(c.commuting, c.count, zl(2000)), c.limited2000);
        EXPECT_EQ(LimitEmploymentCosts(c.commuting, c.count, std::nullopt), std::nullopt);
    }
    // The table's 2000 lies below both limits for several employments, so an amount above 2502.56
    // is needed to see that cap work.
    EXPECT_EQ(LimitEmploymentCosts(C::With, N::Several, zl(2600)), zl(2502.56));
    // The limit comes from the caller's table.
    EXPECT_EQ(LimitEmploymentCosts(C::With, N::One, zl(2000), [](int32_t) { return 10.0L; }),
              zl(10));
}

TEST(RuleHelpers, EmploymentCostsExceedLimitAndItsInformation) {
    using C = Commuting;
    using N = EmploymentCount;
    // Costs of 2000 were cut to 1668.72, so the limit is exceeded; costs of exactly 1668.72, as in
    // the next line, are not.
    EXPECT_TRUE(EmploymentCostsExceedLimit(C::With, N::One, zl(2000), {}, zl(1668.72)));
    EXPECT_FALSE(EmploymentCostsExceedLimit(C::With, N::One, zl(1668.72), {}, zl(1668.72)));
    EXPECT_TRUE(EmploymentCostsExceedLimit(C::None, N::None, zl(1400), {}, zl(1335)));
    // Several employments are never reported here.
    EXPECT_FALSE(EmploymentCostsExceedLimit(C::With, N::Several, zl(9000), {}, zl(2502.56)));
    // The ticket costs are the greater deduction: the cap does not matter.
    EXPECT_FALSE(EmploymentCostsExceedLimit(C::With, N::One, zl(2000), zl(2500), zl(1668.72)));
    EXPECT_FALSE(EmploymentCostsExceedLimit(C::With, N::One, std::nullopt, {}, {}));

    EXPECT_EQ(EmploymentCostsLimitInfo(C::With, N::One, zl(2000), {}, zl(1668.72)),
              u16("Kwotę kosztów uzyskania przychodu ograniczono do przysługującego limitu "
                  "kosztów z jednego stosunku pracy z dojazdem w wysokości 1668,72 zł."));
    // Unlike EmploymentCostsExceedLimit, the information also covers several employments: 2100 was
    // cut to 2002.05.
    EXPECT_EQ(EmploymentCostsLimitInfo(C::Without, N::Several, zl(2100), {}, zl(2002.05)),
              u16("Kwotę kosztów uzyskania przychodu ograniczono do przysługującego limitu "
                  "kosztów z wielu stosunków pracy w wysokości 2002,05 zł."));
    // No text when nothing was cut, nor when the tickets of 3000 outweigh the capped costs, as
    // below.
    EXPECT_EQ(EmploymentCostsLimitInfo(C::With, N::One, zl(1000), {}, zl(1000)), std::nullopt);
    EXPECT_EQ(EmploymentCostsLimitInfo(C::With, N::One, zl(2000), zl(3000), zl(1668.72)),
              std::nullopt);
}

TEST(RuleHelpers, DeductionMessages) {
    using F = DeductionMainForm;
    // Only the ending is compared, because that is where the form's name stands; the flag adds the
    // phrase about deductions from the rows above.
    EXPECT_TRUE(DeductionSourceInfoMessage(F::PIT28, false)->Def.ends_with(u"z zeznania PIT-28."));
    EXPECT_TRUE(DeductionSourceInfoMessage(F::PIT36, true)
                    ->Def.ends_with(u16("z zeznania PIT-36 pomniejszonego o odliczenia z wierszy "
                                        "powyższych części B.")));
    EXPECT_TRUE(DeductionSourceInfoMessage(F::PIT37, false)->Def.ends_with(u"z zeznania PIT-37."));
    // A form other than these three has no message, so a caller has to test the pointer before
    // reading Def.
    EXPECT_EQ(DeductionSourceInfoMessage(F::Other, false), nullptr);
    // Def is a format text: each %s awaits a value and %% stands for one percent sign.
    EXPECT_EQ(DeductionLimitInfoMessage(F::PIT28, false)->Def,
              u16("Skorygowano kwotę odliczenia podatnika z poz. %s do wysokości 6%% przychodu "
                  "podatnika z poz. %s i %s zeznania PIT-28."));
    EXPECT_TRUE(DeductionLimitInfoMessage(F::PIT36, false)->Def.ends_with(u"zeznania PIT-36."));
    EXPECT_TRUE(DeductionLimitInfoMessage(F::PIT37, true)
                    ->Def.ends_with(u16("zeznania PIT-37 pomniejszonego o odliczenia z wierszy "
                                        "powyższych części B.")));
    EXPECT_EQ(PersonWord(false), u16("małżonka"));
    EXPECT_EQ(AdvanceWording(true), u16("zaliczki pobranej przez płatnika"));
}

TEST(RuleHelpers, IncomeAndLoss) {
    EXPECT_EQ(ComputeIncome(zl(100), zl(40)), zl(60));
    // Equal amounts give zero both as income and as loss. Otherwise just one of the two has a
    // value: for 40 against 100 the income is empty and the loss helper, given 100 first, returns
    // 60.
    EXPECT_EQ(ComputeIncome(zl(100), zl(100)), zl(0));
    EXPECT_EQ(ComputeIncome(zl(40), zl(100)), std::nullopt);
    // Missing costs count as zero, but with the revenue missing too there is nothing to report.
    EXPECT_EQ(ComputeIncome(zl(40), std::nullopt), zl(40));
    EXPECT_EQ(ComputeIncome(std::nullopt, std::nullopt), std::nullopt);
    EXPECT_EQ(ComputeLoss(zl(100), zl(40)), zl(60));
    EXPECT_EQ(ComputeLoss(zl(100), zl(100)), zl(0));
    EXPECT_EQ(ComputeLoss(zl(40), zl(100)), std::nullopt);
}

} // namespace
