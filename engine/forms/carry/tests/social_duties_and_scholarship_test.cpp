/*
 * Checks two totals kept with the person's data: the scholarship amount from PIT-8C forms and the
 * taxable civic duty revenue from PIT/R and PIT-11 forms. Both apply a limit to what the payers
 * report, the first for the year and the second for one month over all payers together. The civic
 * duty total is then carried into the scale return as an item. Tests change source fields, run
 * Calc() and compare the total, taking care to tell an empty field from a zero one.
 */
#include "carry_test_set.h"

#include "engine/forms/pit8c/PIT8C.h"
#include "engine/forms/pitr/PITR.h"
#include "engine/forms/pitskala/PersonalActivitySection.h"

using namespace vimo;
using namespace vimo::test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Scholarship : public CarrySet {};

TEST_F(Scholarship, TotalIsThePartAboveTheYearlyLimit) {
    struct Case {
        int64_t wyplacone; // grosze
        int64_t oczekiwane;
    };
    auto* f = Add<TPIT8C>();
    // The limit is 380000 grosze, so 380001 leaves 1 and 500000 leaves 120000. The same form is
    // reused, so the 100000 case also proves that an earlier excess is cleared.
    for (const Case c : {Case{380000, 0}, Case{380001, 1}, Case{100000, 0}, Case{500000, 120000}}) {
        SCOPED_TRACE(c.wyplacone);
        f->PIT8C_Stypendium->PIT8C_WyplaconaKwStypendium->SetValue(gr(c.wyplacone));
        Calc();
        EXPECT_EQ(Pod()->LacznaKwWyplStypendiumArt21Ust1Pkt40b->Value(), gr(c.oczekiwane));
        // Below the limit the total is a written zero, not an empty field.
        EXPECT_FALSE(Pod()->LacznaKwWyplStypendiumArt21Ust1Pkt40b->Empty());
    }
}

TEST_F(Scholarship, PayersAreCountedFromTheFormsWithScholarshipData) {
    auto* a = Add<TPIT8C>();
    // This form stays blank to the end, and so the answer is one payer although two forms exist.
    Add<TPIT8C>();
    Calc();
    auto* ilosc = Pod()->IloscPlatnikowStypendiumArt21Ust1Pkt40b;
    EXPECT_TRUE(ilosc->Empty());
    a->PIT8C_Stypendium->PIT8C_WyplaconaKwStypendium->SetValue(zl(100));
    Calc();
    EXPECT_TRUE(ilosc->JedenPlatnik->Value());
    const auto info = Teksty(set.get(), errInfo);
    ASSERT_EQ(info.size(), 1u);
    EXPECT_NE(info[0].find(u"formularzu PIT-8C podatnika ;"), std::u16string::npos);
}

TEST_F(Scholarship, WithoutPit8CTheTotalIsNotTouched) {
    Calc();
    EXPECT_TRUE(Pod()->LacznaKwWyplStypendiumArt21Ust1Pkt40b->Empty());
}

class SocialDuties : public CarrySet {
protected:
    // AMiesiac runs from 1 to 12 and is turned into a zero-based index.
    TPITR* PitR(int AMiesiac, Amount AWolna, Amount APoOdliczeniu) {
        auto* r = Add<TPITR>();
        auto* m = r->InforKwWyplMiesiacami[static_cast<size_t>(AMiesiac - 1)];
        // The payer's after-deduction amount is what was paid above the free amounts.
        m->KwWyplaconaKraj->SetValue(AWolna + APoOdliczeniu);
        m->KwWolnaArt21Ust1Pkt17Kraj->SetValue(AWolna);
        return r;
    }
    TPFKwotowe* Cel(TPITSkala* S) {
        return S->DochodyDzialOsob->DochodyOsoby(kdPod)
            ->PIT36PIT37_PrzychDzialOsob->PIT36PIT37_ppKrajPrzychDzialOsob;
    }
    TKwota2Nieujemna* Razem() { return Pod()->LacznaKwPodlegOpodatkObowiazkiSpolIObywatelKraj; }
};

// The free amounts of March add up to 2700. Above the monthly limit of 2280 that leaves 420,
// although neither payer exceeds the limit alone.
TEST_F(SocialDuties, FreeAmountsOfAllPayersAreCappedPerMonth) {
    TPITSkala* s = Skala();
    PitR(3, zl(1500), zl(0));
    PitR(3, zl(1200), zl(0));
    Calc();
    EXPECT_EQ(Razem()->Value(), zl(420));
    EXPECT_THAT(Items(Cel(s)), ElementsAre("Dane z PIT-11 lub/i PIT/R=420"));
}

// 1280 and 1000 give exactly 2280, so nothing is added for the limit and the total is 100 plus 50.
TEST_F(SocialDuties, FreeAmountsExactlyAtTheLimitAddOnlyWhatWasTaxedAlready) {
    Skala();
    PitR(5, zl(1280), zl(100));
    PitR(5, zl(1000), zl(50));
    Calc();
    EXPECT_EQ(Razem()->Value(), zl(150));
}

// A single payer goes through the same monthly calculation: 3000 less 2280 gives 720.
TEST_F(SocialDuties, OneMainPitRIsRecomputedAsWell) {
    TPITSkala* s = Skala();
    TPITR* r = PitR(2, zl(3000), zl(0));
    Calc();
    EXPECT_EQ(Razem()->Value(), zl(720));
    // The payer now leaves 2000 free: 1000 was taxed already and nothing is above the limit.
    r->InforKwWyplMiesiacami[1]->KwWolnaArt21Ust1Pkt17Kraj->SetValue(zl(2000));
    Calc();
    EXPECT_EQ(Razem()->Value(), zl(1000));
    (void)s;
}

// The same two PIT/R forms give 420 when they stand alone, so it is the added PIT-11 that empties
// the total.
TEST_F(SocialDuties, AnUncoveredPit11EmptiesTheTotalIsWarnedAndNothingIsCarried) {
    TPITSkala* s = Skala();
    PitR(3, zl(1500), zl(0));
    PitR(3, zl(1200), zl(0));
    auto* f = Add<TPIT11>();
    f->CzynSpol->PrzychodCzynnSpolKraj->SetValue(zl(800));
    Calc();
    EXPECT_TRUE(Razem()->Empty());
    EXPECT_THAT(Items(Cel(s)), IsEmpty());
    const auto warn = Teksty(f->CzynSpol->PrzychodCzynnSpolKraj, errLow);
    ASSERT_EQ(warn.size(), 1u);
    EXPECT_EQ(
        warn[0].substr(0, 40),
        std::u16string(u"Jeśli przychody z tyt. pełnienia obowiązków społecznych").substr(0, 40));
}

// With no PIT/R in the set the 800 goes straight from the PIT-11, under the same item description.
TEST_F(SocialDuties, WithoutPitRTheRevenueOfThePit11IsCarried) {
    TPITSkala* s = Skala();
    auto* a = Add<TPIT11>();
    a->CzynSpol->PrzychodCzynnSpolKraj->SetValue(zl(800));
    Calc();
    EXPECT_THAT(Items(Cel(s)), ElementsAre("Dane z PIT-11 lub/i PIT/R=800"));
}

} // namespace
