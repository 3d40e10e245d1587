#include "carry_test_set.h"

#include "engine/forms/pitskala/EmploymentSection.h"
#include "engine/forms/pitskala/IncomeDeductions.h"
#include "engine/forms/pitskala/PITSkalaParts.h"
#include "engine/forms/pitskala/TaxDeductions.h"

using namespace vimo;
using namespace vimo::test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The shares of the social and health contributions of the information returns that fall to
// the scale return land in the person's rows of it, and the return deducts them.
class ScaleReturnShares : public CarrySet {
protected:
    TPIT11* Pit11(Amount APrzychod, Amount AZus, Amount AZdrow, TKogoDane AKogo = kdPod) {
        auto* f = Add<TPIT11>(AKogo);
        f->SPKraj->PrzychodSP->SetValue(APrzychod);
        f->SkladkaZUS->SetValue(AZus);
        f->SkladkaZdrowotna->SetValue(AZdrow);
        return f;
    }
    static TPIT36PIT37_SkladkaZUS* Zus(TPITSkala* S, TKogoDane AKogo = kdPod) {
        return pitskala_nodes::FormPart<TOdliczeniaOdDochoduStratMalzonkow>(S)
            ->DochodyOsoby(AKogo)
            ->PIT36PIT37_SkladkaZUS;
    }
    static TPIT36PIT37_SkladkaZdrowotna* Zdrow(TPITSkala* S, TKogoDane AKogo = kdPod) {
        return S->OdliczeniaOdPodatkuMalzonkow->OdliczeniaOdPodatkuOsoby(AKogo)
            ->PIT36PIT37_SkladkaZdrowotna;
    }
};

TEST_F(ScaleReturnShares, BothSharesAreCarriedIntoThePersonsRowsAndDeducted) {
    TPITSkala* s = Skala();
    TPIT11* f = Pit11(zl(60000), zl(8226), zl(4000));
    Calc();
    EXPECT_THAT(Items(Zus(s)->PIT36PIT37_ppSkladkaZUS),
                ElementsAre("kwota z formularzy wejściowych=8226"));
    EXPECT_EQ(Zus(s)->Value(), zl(8226));
    EXPECT_THAT(Items(Zdrow(s)->PIT36PIT37_ppSkladkaZdrowotna),
                ElementsAre("kwota z formularzy wejściowych=4000"));
    EXPECT_EQ(Zdrow(s)->Value(), zl(4000));

    // A changed information return replaces the carried items; a removed one takes them away.
    f->SkladkaZdrowotna->SetValue(zl(3000));
    Calc();
    EXPECT_EQ(Zdrow(s)->Value(), zl(3000));
    Remove(f);
    Calc();
    EXPECT_THAT(Items(Zus(s)->PIT36PIT37_ppSkladkaZUS), IsEmpty());
    EXPECT_TRUE(Zus(s)->Empty());
    EXPECT_THAT(Items(Zdrow(s)->PIT36PIT37_ppSkladkaZdrowotna), IsEmpty());
    EXPECT_TRUE(Zdrow(s)->Empty());
}

TEST_F(ScaleReturnShares, EachSpouseOfAJointReturnFillsOwnColumn) {
    Nowy(rroMalzonkowRazem);
    TPITSkala* s = Skala();
    Pit11(zl(60000), zl(8226), zl(4000), kdPod);
    Pit11(zl(30000), zl(4113), zl(2000), kdMal);
    Calc();
    EXPECT_EQ(Zus(s, kdPod)->Value(), zl(8226));
    EXPECT_EQ(Zus(s, kdMal)->Value(), zl(4113));
    EXPECT_EQ(Zdrow(s, kdPod)->Value(), zl(4000));
    // Whether the spouse's column deducts depends on the way of taxation; the share is there.
    EXPECT_THAT(Items(Zdrow(s, kdMal)->PIT36PIT37_ppSkladkaZdrowotna),
                ElementsAre("kwota z formularzy wejściowych=2000"));
}

} // namespace
