/*
 * Tests the splitting of input-form totals between the returns on two levels. The first tests call
 * the split rules directly with given capacities, so no forms are needed. The later ones build a
 * set, let it calculate, and look at the shares in the person's section, at the items carried into
 * the returns and at the errors for shares that do not fit the total. In the expected values an
 * empty share and a share of zero are distinct.
 */
#include "carry_test_set.h"

#include "engine/core/InputSplitRules.h"
#include "engine/forms/pit28/PIT28.h"
#include "engine/forms/pit36l/PIT36L.h"
#include "engine/forms/pit40a11a/PIT40A11A.h"
#include "engine/forms/pitskala/TaxBase.h"
#include "engine/forms/pitskala/TaxComputation.h"

#include <optional>

using namespace vimo;
using namespace vimo::test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Opt = std::optional<Amount>;

Opt Z(int64_t units) {
    return zl(units);
}

// The scale return is filled first, then PIT-28, and what fits nowhere goes back to the scale
// return. With 3000 and room for 500 and 1000, PIT-28 gets 1000 and the scale return 500 plus the
// remaining 1500.
TEST(SplitRules, SocialInsurance) {
    struct Case {
        const char* name;
        bool ma36, ma28;
        int64_t r, c36, c28;
        Opt x36, x28;
    };
    // A return that is not filed has an empty share, while a filed one that gets nothing has zero.
    const Case cases[] = {
        {"PIT-37 only", true, false, 3000, 0, 0, Z(3000), std::nullopt},
        {"PIT-36 income 1000, PIT-28 revenue 10000", true, true, 3000, 1000, 10000, Z(1000),
         Z(2000)},
        {"PIT-37 income 500, PIT-28 revenue 1000", true, true, 3000, 500, 1000, Z(2000), Z(1000)},
        {"scale return absorbs everything", true, true, 3000, 5000, 0, Z(3000), Z(0)},
        {"negative income counts as 0", true, true, 300, -100, 1000, Z(0), Z(300)},
        {"PIT-28 only", false, true, 3000, 0, 0, std::nullopt, Z(3000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TUdzialy u = PodzialSkladekZUS(
            zl(c.r), c.ma36, c.ma28, [&] { return zl(c.c36); }, [&] { return zl(c.c28); });
        EXPECT_EQ(u.X36, c.x36);
        EXPECT_EQ(u.X28, c.x28);
    }
}

// The same filling order as for social insurance, but here a return that receives nothing has an
// empty share even when it is filed.
TEST(SplitRules, DeductionsFromInputForms) {
    struct Case {
        const char* name;
        bool ma36, ma28;
        int64_t r, c36, c28;
        Opt x36, x28;
    };
    // With 800 and room for 300 and 200, PIT-28 gets 200 and the scale return keeps 600, above its
    // own capacity. When no return is filed, the amount is still shown on the scale side.
    const Case cases[] = {
        {"capacities 300 and 1000", true, true, 800, 300, 1000, Z(300), Z(500)},
        {"scale annex full", true, true, 800, 0, 1000, std::nullopt, Z(800)},
        {"PIT-28 annex full", true, true, 800, 300, 0, Z(800), std::nullopt},
        {"enough on the scale return", true, true, 800, 5000, 1000, Z(800), std::nullopt},
        {"PIT-28 too small", true, true, 800, 300, 200, Z(600), Z(200)},
        {"PIT-28 only", false, true, 800, 0, 0, std::nullopt, Z(800)},
        {"no return", false, false, 800, 0, 0, Z(800), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TUdzialy u = PodzialOdliczen(
            zl(c.r), c.ma36, c.ma28, [&] { return zl(c.c36); }, [&] { return zl(c.c28); });
        EXPECT_EQ(u.X36, c.x36);
        EXPECT_EQ(u.X28, c.x28);
    }
}

// What exceeds the tax of the filed returns goes to the scale return, or to PIT-36L when PIT-28
// and PIT-36L are filed without it. A tax of 1000 and a lump sum of 200 turn 1500 into 1300 and
// 200.
TEST(SplitRules, HealthContributionsOfOnePerson) {
    struct Case {
        const char* name;
        bool ma36, ma28, ma36l;
        int64_t r, c36, c28, c36l;
        Opt x36, x28, x36l;
    };
    const Case cases[] = {
        {"PIT-37 only", true, false, false, 1500, 0, 0, 0, Z(1500), std::nullopt, std::nullopt},
        {"tax 1000, lump 5000", true, true, false, 1500, 1000, 5000, 0, Z(1000), Z(500),
         std::nullopt},
        {"tax 1000, lump 200", true, true, false, 1500, 1000, 200, 0, Z(1300), Z(200),
         std::nullopt},
        {"three returns without tax", true, true, true, 300, 0, 0, 0, Z(300), Z(0), Z(0)},
        {"PIT-28 and PIT-36L without scale", false, true, true, 300, 0, 0, 0, std::nullopt, Z(0),
         Z(300)},
        {"PIT-28 only", false, true, false, 300, 0, 0, 0, std::nullopt, Z(300), std::nullopt},
        {"scale absorbs all", true, true, true, 300, 1000, 0, 0, Z(300), Z(0), Z(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPodatkiZdrowotne p;
        p.Ma36 = c.ma36;
        p.Ma28 = c.ma28;
        p.Ma36L = c.ma36l;
        // Capacities are set even for returns that are not filed; the flags above decide which
        // returns take part.
        p.C36 = zl(c.c36);
        p.C28 = zl(c.c28);
        p.C36L = zl(c.c36l);
        const TUdzialy u = PodzialSkladekZdrowotnychOsobno(zl(c.r), p);
        EXPECT_EQ(u.X36, c.x36);
        EXPECT_EQ(u.X28, c.x28);
        EXPECT_EQ(u.X36L, c.x36l);
    }
}

// The spouse's 1000 is reserved in the joint tax of 2500, which leaves 1500 for the taxpayer and
// sends 500 to PIT-28. With a joint tax of 3000 both totals fit exactly. In the last case the
// spouse finds only 400 left, so 600 is shown for PIT-28.
TEST(SplitRules, HealthContributionsOfSpousesFilingJointly) {
    // Taxpayer's R 2000, spouse's R 1000, joint tax 2500, taxpayer's lump-sum tax 3000.
    const TUdzialy t =
        PodzialSkladekZdrowotnychRazemPodatnik(zl(2000), zl(1000), zl(2500), zl(3000));
    EXPECT_EQ(t.X28, Z(500));
    EXPECT_EQ(t.X36, Z(1500));
    const TUdzialy all =
        PodzialSkladekZdrowotnychRazemPodatnik(zl(2000), zl(1000), zl(3000), zl(0));
    EXPECT_EQ(all.X36, Z(2000));
    EXPECT_EQ(all.X28, Z(0));
    const TUdzialy s = PodzialSkladekZdrowotnychRazemMalzonek(zl(1000), zl(400));
    EXPECT_EQ(s.X36, Z(400));
    EXPECT_EQ(s.X28, Z(600));
}

class SplitNodes : public CarrySet {
protected:
    // One PIT-11 feeds two splits, social insurance and health, so each test passes zero or a
    // token amount for the one it does not look at.
    TPIT11* Pit11Skladki(Amount AZus, Amount AZdrow) {
        auto* f = Add<TPIT11>();
        f->SkladkaZUS->SetValue(AZus);
        f->SkladkaZdrowotna->SetValue(AZdrow);
        return f;
    }
};

// With no other return to choose from, the scale return takes all 3000 although it has no income,
// and the share of the missing PIT-28 stays empty.
TEST_F(SplitNodes, SocialInsuranceWithTheScaleReturnOnlyGoesWhollyToIt) {
    Skala();
    TPIT11* f = Pit11Skladki(zl(3000), zl(100));
    Calc();
    auto* zus = Pod()->PodzialSkladekZUSRazemPITWejsc;
    EXPECT_EQ(zus->Razem->Value(), zl(3000));
    EXPECT_EQ(zus->NaPIT36PIT37->Value(), zl(3000));
    EXPECT_TRUE(zus->NaPIT28->Empty());
    // In automatic mode the share is a result; the test with the switch off checks the opposite.
    EXPECT_TRUE(zus->NaPIT36PIT37->IsResultField());

    // Removing the only source empties the total, and the calculated share must go with it instead
    // of staying behind.
    Remove(f);
    Calc();
    EXPECT_TRUE(zus->Razem->Empty());
    EXPECT_TRUE(zus->NaPIT36PIT37->Empty());
}

// The scale tax of 1000 takes the first part of 1500, and the other 500 fits in the lump-sum tax
// of 5000. The last check follows that share into the sum list of PIT-28.
TEST_F(SplitNodes, HealthSharesReachPit28) {
    TPITSkala* s = Skala(kdPod, true);
    // The tax before the deductions from tax is computed by the return; lock a typed value as
    // the user would.
    s->ObliczeniePodatku->PIT36PIT37_Podatek->SetValue(zl(1000));
    s->ObliczeniePodatku->PIT36PIT37_Podatek->SetCalcLockByUser(true);
    auto* pit28 = Add<TPIT28>();
    pit28->PIT28_RyczaltOdPrzychodowEwidencjonowanych->SetValue(zl(5000));
    pit28->PIT28_RyczaltOdPrzychodowEwidencjonowanych->SetCalcLockByUser(true);
    Pit11Skladki(zl(0), zl(1500));
    Calc();
    auto* zdrow = Pod()->PodzialSkladekZdrowotnychRazemPITWejsc;
    EXPECT_EQ(zdrow->NaPIT36PIT37->Value(), zl(1000));
    EXPECT_EQ(zdrow->NaPIT28->Value(), zl(500));
    EXPECT_TRUE(zdrow->NaPIT36L->Empty());
    EXPECT_THAT(Items(pit28->PIT28_ppSkladkaZdrowotna),
                ElementsAre("kwota z formularzy wejściowych=500"));
}

// The user assigns only 100 of the 3000. The rest is not distributed for them, and just the typed
// amount reaches PIT-28.
TEST_F(SplitNodes, TypedSharesStayWhenTheSwitchIsOffAndAreCarried) {
    Skala();
    auto* pit28 = Add<TPIT28>();
    Pit11Skladki(zl(3000), zl(0));
    Calc();
    auto* zus = Pod()->PodzialSkladekZUSRazemPITWejsc;
    // The switch is calculated on its own first, which clears the automatic shares and opens the
    // fields before anything is typed.
    zus->ObliczAuto->SetValue(false);
    Calc();
    zus->NaPIT28->SetValue(zl(100));
    Calc();
    EXPECT_EQ(zus->NaPIT28->Value(), zl(100));
    EXPECT_TRUE(zus->NaPIT36PIT37->Empty());
    EXPECT_FALSE(zus->NaPIT28->IsResultField());
    EXPECT_THAT(Items(pit28->PIT28_ppSkladkiZUS),
                ElementsAre("kwota z formularzy wejściowych=100"));
}

class SplitChecks : public CarrySet {
protected:
    TPodzialPITWejsc* Zus() { return Pod()->PodzialSkladekZUSRazemPITWejsc; }
    // Leaves a set with both returns, the automatic split off and the calculated shares cleared.
    // With no value for ARazem the PIT-11 is there but without contributions, so the total is
    // empty.
    void Przygotuj(std::optional<Amount> ARazem) {
        Skala();
        Add<TPIT28>();
        // A PIT-11 keeps the parts: without any input form they are emptied.
        auto* f = Add<TPIT11>();
        if (ARazem)
            f->SkladkaZUS->SetValue(*ARazem);
        Calc();
        Zus()->ObliczAuto->SetValue(false);
        Calc();
    }
};

// 600 and 500 exceed 1000, and the error is put on the first share only, so the user sees it once.
TEST_F(SplitChecks, PartsAboveTheTotal) {
    Przygotuj(zl(1000));
    Zus()->NaPIT36PIT37->SetValue(zl(600));
    Zus()->NaPIT28->SetValue(zl(500));
    Calc();
    const auto high = Teksty(Zus()->NaPIT36PIT37, errHigh);
    ASSERT_EQ(high.size(), 1u);
    EXPECT_EQ(high[0].substr(0, 19), std::u16string(u"Suma kwot \"z tego\" "));
    EXPECT_THAT(Teksty(Zus()->NaPIT28, errHigh), IsEmpty());

    // 600 and 400 make exactly 1000, which is accepted.
    Zus()->NaPIT28->SetValue(zl(400));
    Calc();
    EXPECT_THAT(Teksty(Zus()->NaPIT36PIT37, errHigh), IsEmpty());
    // One grosz more, 400.01, is already too much: the comparison allows no rounding margin.
    Zus()->NaPIT28->SetValue(gr(40001));
    Calc();
    EXPECT_EQ(Teksty(Zus()->NaPIT36PIT37, errHigh).size(), 1u);
}

// With no total to compare against, the error belongs to the share that was typed.
TEST_F(SplitChecks, PartsWithoutATotal) {
    Przygotuj(std::nullopt);
    Zus()->NaPIT28->SetValue(zl(100));
    Calc();
    const auto high = Teksty(Zus()->NaPIT28, errHigh);
    ASSERT_EQ(high.size(), 1u);
    EXPECT_EQ(high[0].substr(0, 30), std::u16string(u"Podano kwotę składek na ubezpi"));
}

// A total that is not split yet is a low-weight matter, so it stays silent during ordinary work
// and shows up only after CheckAll.
TEST_F(SplitChecks, ATotalWithoutPartsOnlyInTheModeOfAllErrors) {
    Przygotuj(zl(1000));
    Zus()->NaPIT36PIT37->SetEmpty(true);
    Zus()->NaPIT28->SetEmpty(true);
    Calc();
    EXPECT_THAT(Teksty(Zus()->Razem, errLow), IsEmpty());
    CheckAll();
    EXPECT_THAT(Teksty(Zus()->Razem, errLow),
                ElementsAre(u"Nie podano podziału łącznej kwoty składek na ubezpieczenia "
                            u"społeczne."));
}

} // namespace

namespace {

// Starts again with a joint set in place of the one from SetUp. The same amounts as in the rule
// test now pass through the forms: the taxpayer gets 1500 on the common return and 500 on PIT-28.
TEST_F(SplitNodes, HealthOfSpousesFilingJointlyFillsTheCommonTaxWithTheTaxpayersFirst) {
    Nowy(rroMalzonkowRazem);
    TPITSkala* s = Skala(kdPod, true);
    // The tax before the deductions from tax is computed by the return; lock a typed value as
    // the user would.
    s->ObliczeniePodatku->PIT36PIT37_Podatek->SetValue(zl(2500));
    s->ObliczeniePodatku->PIT36PIT37_Podatek->SetCalcLockByUser(true);
    auto* pit28 = Add<TPIT28>(kdPod);
    pit28->PIT28_RyczaltOdPrzychodowEwidencjonowanych->SetValue(zl(3000));
    pit28->PIT28_RyczaltOdPrzychodowEwidencjonowanych->SetCalcLockByUser(true);
    Add<TPIT11>(kdPod)->SkladkaZdrowotna->SetValue(zl(2000));
    Add<TPIT11>(kdMal)->SkladkaZdrowotna->SetValue(zl(1000));
    Calc();
    auto* pod = Pod()->PodzialSkladekZdrowotnychRazemPITWejsc;
    auto* mal = Mal()->PodzialSkladekZdrowotnychRazemPITWejsc;
    EXPECT_EQ(pod->NaPIT28->Value(), zl(500));
    EXPECT_EQ(pod->NaPIT36PIT37->Value(), zl(1500));
    EXPECT_TRUE(pod->NaPIT36L->Empty());
    // The common tax of 2500 less the taxpayer's 1500 leaves exactly the spouse's 1000. This holds
    // only if the taxpayer's share is carried before the spouse's is settled.
    EXPECT_EQ(mal->NaPIT36PIT37->Value(), zl(1000));
    EXPECT_TRUE(mal->NaPIT28->Empty());
}

} // namespace
