#include "carry_test_set.h"

#include "engine/forms/pitskala/EmploymentSection.h"
#include "engine/forms/pitskala/OtherIncomeSections.h"

using namespace vimo;
using namespace vimo::test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class HalfCosts : public CarrySet {
protected:
    // Each call adds another PIT-11 for the taxpayer. The kind of costs has to match the field
    // that is filled, so both are set together.
    TPIT11* Autorskie(Amount APrzychod, Amount AKoszty, bool AProcent = true) {
        auto* f = Add<TPIT11>();
        f->PrAutor->PrzychodZKoszt50ProcPrAutorKraj->SetValue(APrzychod);
        if (AProcent) {
            f->PrAutor->Koszty50ProcPrAutorKraj->SetValue(AKoszty);
            f->PrAutor->RodzajStosKosztPrAutor->Procentowe->SetValue(true);
        } else {
            f->PrAutor->KosztyFaktPrAutorKraj->SetValue(AKoszty);
            f->PrAutor->RodzajStosKosztPrAutor->Faktyczne->SetValue(true);
        }
        return f;
    }
    TPIT11* Pracownicze(Amount APrzychod, Amount AKoszty) {
        auto* f = Add<TPIT11>();
        f->SPKraj->Przychod50ProcKosztySPKraj->SetValue(APrzychod);
        f->SPKraj->Koszty50ProcSPKraj->SetValue(AKoszty);
        f->SP->RodzajStosKosztSP->Procentowe->SetValue(true);
        return f;
    }
    TPFKwotowe* KosztyA(TPITSkala* S) {
        return S->DochodyPrawa->DochodyOsoby(kdPod)
            ->PIT36PIT37_KosztyPrawa50Proc->PIT36PIT37_ppKrajKosztyPrawa50Proc;
    }
    TPFKwotowe* KosztyS(TPITSkala* S) {
        return S->DochodyStosunekPracy->DochodyOsoby(kdPod)
            ->PIT36PIT37_KosztySP50Proc->PIT36PIT37_ppKosztySP50ProcKraj;
    }
    TPFKwotowe* PrzychodA(TPITSkala* S) {
        return S->DochodyPrawa->DochodyOsoby(kdPod)
            ->PIT36PIT37_PrzychPrawa50ProcKoszty->PIT36PIT37_ppKrajPrzychPrawa50ProcKoszty;
    }
};

// The costs add up to 50000 against a limit of 42764, so each part is scaled by 42764/50000: 30000
// becomes 25658.40 and 20000 becomes 17105.60. Revenue is carried uncut, and one information
// message is left on the set.
TEST_F(HalfCosts, CostsAboveTheLimitAreSharedInProportionAndTheSetIsTold) {
    TPITSkala* s = Skala();
    Autorskie(zl(60000), zl(30000));
    Pracownicze(zl(40000), zl(20000));
    CheckAll();
    EXPECT_THAT(Items(KosztyS(s)), ElementsAre("Dane z PIT-11=17105,6"));
    EXPECT_THAT(Items(KosztyA(s)), ElementsAre("Dane z PIT-11=25658,4"));
    EXPECT_THAT(Items(PrzychodA(s)), ElementsAre("Dane z PIT-11=60000"));
    const auto info = Teksty(set.get(), errInfo);
    ASSERT_EQ(info.size(), 1u);
    EXPECT_NE(info[0].find(u"kosztów uzyskania przychodów podatnika, dla których można "
                           u"zastosować 50% koszty"),
              std::u16string::npos);
    EXPECT_NE(info[0].find(u"w wysokości 42"), std::u16string::npos);
}

// 22764 and 20000 make exactly 42764, so the limit itself is still allowed: no scaling and no
// message.
TEST_F(HalfCosts, CostsExactlyAtTheLimitAreCarriedAsTheyAre) {
    TPITSkala* s = Skala();
    Autorskie(zl(60000), zl(22764));
    Pracownicze(zl(40000), zl(20000));
    CheckAll();
    EXPECT_THAT(Items(KosztyA(s)), ElementsAre("Dane z PIT-11=22764"));
    EXPECT_THAT(Items(KosztyS(s)), ElementsAre("Dane z PIT-11=20000"));
    EXPECT_THAT(Teksty(set.get(), errInfo), IsEmpty());
}

// One form has percentage costs and the other actual ones. Then neither the costs nor the revenue
// is carried, and the general cost row stays empty too.
TEST_F(HalfCosts, MixedPercentageAndActualCostsCarryNothing) {
    // Forms that disagree although the choices are kept equal (typed without synchronisation).
    set->SetSynchronizationEnabled(false);
    TPITSkala* s = Skala();
    Autorskie(zl(60000), zl(30000), true);
    auto* f = Add<TPIT11>();
    f->SPKraj->KosztyFaktSPKraj->SetValue(zl(4000));
    f->SP->RodzajStosKosztSP->Faktyczne->SetValue(true);
    CheckAll();
    EXPECT_THAT(Items(KosztyA(s)), IsEmpty());
    EXPECT_THAT(Items(PrzychodA(s)), IsEmpty());
    auto* general =
        s->DochodyPrawa->DochodyOsoby(kdPod)->PIT36PIT37_KosztyPrawa->PIT36PIT37_ppKrajKosztyPrawa;
    EXPECT_THAT(Items(general), IsEmpty());
}

// Both payers name the upper row, so their actual costs of 4000 and 1000 arrive there as one item
// of 5000, and the row for 50% costs gets nothing.
TEST_F(HalfCosts, ActualCostsGoToTheRowsThePayersNamed) {
    TPITSkala* s = Skala();
    TPIT11* a = Autorskie(zl(10000), zl(4000), false);
    TPIT11* b = Autorskie(zl(5000), zl(1000), false);
    a->PrAutor->WierszPrzychodKosztyZKosztamiFaktPrAutor->GornePoz->SetValue(true);
    b->PrAutor->WierszPrzychodKosztyZKosztamiFaktPrAutor->GornePoz->SetValue(true);
    Calc();
    auto* general =
        s->DochodyPrawa->DochodyOsoby(kdPod)->PIT36PIT37_KosztyPrawa->PIT36PIT37_ppKrajKosztyPrawa;
    EXPECT_THAT(Items(general), ElementsAre("Dane z PIT-11=5000"));
    EXPECT_THAT(Items(KosztyA(s)), IsEmpty());

    // Once a single payer names no row, the whole item disappears, not just that payer's 1000.
    b->PrAutor->WierszPrzychodKosztyZKosztamiFaktPrAutor->SetEmpty(true);
    Calc();
    EXPECT_THAT(Items(general), IsEmpty());
}

// The total must be empty, not zero, as long as there is no PIT-11 to sum.
TEST_F(HalfCosts, PersonTotalsOfHalfCostsAreEmptyWithoutPit11) {
    Calc();
    EXPECT_TRUE(Pod()->LaczneKoszty50ProcPrAutorKraj->Empty());
    Autorskie(zl(100), zl(50));
    Calc();
    EXPECT_EQ(Pod()->LaczneKoszty50ProcPrAutorKraj->Value(), zl(50));
}

} // namespace
