/*
 * Checks the rules for employment costs as plain functions on amounts, with no form or set
 * involved. The two answers, number of employments and commuting, choose a limit kind; the kind
 * gives a limit; entered costs are cut to it; the result is weighed against the tickets. An empty
 * optional runs through the whole chain and means "nothing entered" or "no limit applies", which
 * is not the same as zero.
 */
#include "engine/forms/pitskala/EmploymentCosts.h"

#include <gtest/gtest.h>

using namespace pitskala;

namespace {

// Limits of kinds 6 to 9 for 2016.
Kwota limitOfKind(int kind) {
    // A kind outside 6 to 9 gives a limit of zero, which is not the same as having no limit.
    switch (kind) {
    case 6:
        return zl(2502, 56);
    case 7:
        return zl(1668, 72);
    case 8:
        return zl(2002, 5);
    case 9:
        return zl(1335);
    default:
        return 0;
    }
}

// Joins the two functions under test: the answers give a kind, the kind an amount. When no kind
// matches, an empty limit is passed on instead of calling limitOfKind.
KwotaOpt capped(KwotaOpt entered, std::optional<IloscSP> ilosc, std::optional<InfoDojazd> dojazd) {
    const auto kind = employmentCostLimitKind(ilosc, dojazd);
    return limitEmploymentCosts(entered,
                                kind ? std::optional<Kwota>(limitOfKind(*kind)) : std::nullopt);
}

struct KindCase {
    std::optional<IloscSP> ilosc;
    std::optional<InfoDojazd> dojazd;
    std::optional<int> kind;
};

TEST(EmploymentCosts, LimitKindFollowsTheAnswers) {
    // A missing number of employments counts as one when commuting is given, and a missing
    // commuting answer counts as "without". With neither answer the kind is 9, the lowest limit.
    const KindCase cases[] = {
        {IloscSP::ZWieluSP, InfoDojazd::ZDojazdem, 6},
        {IloscSP::ZJednegoSP, InfoDojazd::ZDojazdem, 7},
        {std::nullopt, InfoDojazd::ZDojazdem, 7},
        {IloscSP::ZWieluSP, InfoDojazd::BezDojazdu, 8},
        {IloscSP::ZWieluSP, std::nullopt, 8},
        {IloscSP::ZJednegoSP, InfoDojazd::BezDojazdu, 9},
        {IloscSP::ZJednegoSP, std::nullopt, 9},
        {std::nullopt, std::nullopt, 9},
        // no number of employments with "no commuting" matches no case
        {std::nullopt, InfoDojazd::BezDojazdu, std::nullopt},
    };
    for (const KindCase& c : cases) {
        // An unanswered question is shown as -1 in the trace.
        SCOPED_TRACE(testing::Message() << "ilosc=" << (c.ilosc ? int(*c.ilosc) : -1)
                                        << " dojazd=" << (c.dojazd ? int(*c.dojazd) : -1));
        EXPECT_EQ(employmentCostLimitKind(c.ilosc, c.dojazd), c.kind);
    }
}

TEST(EmploymentCosts, EnteredCostsAreCappedAtTheChosenLimit) {
    EXPECT_EQ(capped(zl(3000), IloscSP::ZWieluSP, InfoDojazd::ZDojazdem), zl(2502, 56));
    EXPECT_EQ(capped(zl(3000), std::nullopt, std::nullopt), zl(1335));
    EXPECT_EQ(capped(zl(1000), IloscSP::ZJednegoSP, InfoDojazd::BezDojazdu), zl(1000));
    // Costs equal to the limit pass unchanged.
    EXPECT_EQ(capped(zl(1335), IloscSP::ZJednegoSP, InfoDojazd::BezDojazdu), zl(1335));
    EXPECT_EQ(capped(std::nullopt, IloscSP::ZWieluSP, InfoDojazd::ZDojazdem), std::nullopt);
    // Without a matching limit the result is empty: the entered 3000 is not let through uncapped.
    EXPECT_EQ(capped(zl(3000), std::nullopt, InfoDojazd::BezDojazdu), std::nullopt);
}

TEST(EmploymentCosts, CostsTakeTheLargerOfCappedCostsAndTickets) {
    // capped costs win a tie
    EXPECT_EQ(employmentCosts(zl(1335), zl(1335), std::nullopt), zl(1335));
    EXPECT_EQ(employmentCosts(zl(1335), zl(2000), zl(100)), zl(2100));
    EXPECT_EQ(employmentCosts(zl(1335), zl(100), zl(100)), zl(1435));
    // Nothing entered stays empty and does not become zero.
    EXPECT_EQ(employmentCosts(std::nullopt, std::nullopt, std::nullopt), std::nullopt);
    EXPECT_EQ(employmentCosts(std::nullopt, zl(50), std::nullopt), zl(50));
}

// The first argument is false for a PIT-37. The foreign part is then dropped, even when there is
// no domestic amount for it to stand in for.
TEST(EmploymentCosts, Pit37ShowsOnlyTheDomesticPart) {
    EXPECT_EQ(domesticAndForeign(false, zl(1000), zl(500)), zl(1000));
    EXPECT_EQ(domesticAndForeign(false, std::nullopt, zl(500)), std::nullopt);
    EXPECT_EQ(domesticAndForeign(true, zl(1000), zl(500)), zl(1500));
    EXPECT_EQ(domesticAndForeign(true, std::nullopt, zl(500)), zl(500));
    EXPECT_EQ(domesticAndForeign(true, std::nullopt, std::nullopt), std::nullopt);
}

TEST(EmploymentCosts, CapInformationNamesTheLimitKind) {
    // The text stops at a space, ready for the amount to be appended.
    EXPECT_EQ(employmentCapInfoPrefix(6),
              u"Kwotę kosztów uzyskania przychodu ograniczono do przysługującego limitu kosztów z "
              u"wielu stosunków pracy z dojazdem w wysokości ");
    EXPECT_EQ(employmentCapInfoPrefix(9),
              u"Kwotę kosztów uzyskania przychodu ograniczono do przysługującego limitu kosztów z "
              u"jednego stosunku pracy w wysokości ");
    EXPECT_TRUE(employmentCapInfoPrefix(5).empty());
}

} // namespace
