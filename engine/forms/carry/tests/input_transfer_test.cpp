/*
 * Checks that a calculation run copies amounts from information forms into the item lists of the
 * annual returns. A test builds a form set, types amounts on the source forms, calls Calc() and
 * then reads the target field both as text items of the form "description=amount" and as a total.
 * Nothing moves between forms until Calc() runs, so an expectation placed before it sees the
 * earlier state. Later runs rebuild the carried item from the forms present at that moment and
 * leave typed items alone.
 */
#include "carry_test_set.h"

#include "engine/forms/pit38/PIT38.h"
#include "engine/forms/pit40a11a/PIT40A11A.h"
#include "engine/forms/pit8c/PIT8C.h"
#include "engine/forms/pitskala/EmploymentSection.h"
#include "engine/forms/pitskala/PensionBusinessSections.h"

using namespace vimo;
using namespace vimo::test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class InputTransfer : public CarrySet {
protected:
    TPFKwotowe* PrzychodSP(TPITSkala* S, TKogoDane AKogo = kdPod) {
        return S->DochodyStosunekPracy->DochodyOsoby(AKogo)
            ->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj;
    }
    TPIT11* Pit11(Amount APrzychod, TKogoDane AKogo = kdPod) {
        auto* f = Add<TPIT11>(AKogo);
        f->SPKraj->PrzychodSP->SetValue(APrzychod);
        return f;
    }
};

TEST_F(InputTransfer, TwoPit11GiveOneItemWithTheirSumAndADeletedFormLeavesIt) {
    TPITSkala* s = Skala();
    Pit11(zl(1000));
    TPIT11* drugi = Pit11(zl(500));
    Calc();
    EXPECT_THAT(Items(PrzychodSP(s)), ElementsAre("Dane z PIT-11=1500"));
    EXPECT_EQ(PrzychodSP(s)->Value(), zl(1500));

    Remove(drugi);
    Calc();
    EXPECT_THAT(Items(PrzychodSP(s)), ElementsAre("Dane z PIT-11=1000"));
    EXPECT_EQ(PrzychodSP(s)->Value(), zl(1000));
}

// The typed 200 and the carried 1000 add up to 1200. After the form changes to 300 the total is
// 500, which shows that the carried item is replaced, not appended, while the typed one stays
// first.
TEST_F(InputTransfer, AnItemTheUserTypedSurvivesEveryRun) {
    TPITSkala* s = Skala();
    PrzychodSP(s)->Sumator().SetValue(TSumator::EncodeText({{u"premia", u"200", false}}));
    TPIT11* f = Pit11(zl(1000));
    Calc();
    EXPECT_EQ(PrzychodSP(s)->Value(), zl(1200));
    f->SPKraj->PrzychodSP->SetValue(zl(300));
    Calc();
    EXPECT_THAT(Items(PrzychodSP(s)), ElementsAre("premia=200", "Dane z PIT-11=300"));
    EXPECT_EQ(PrzychodSP(s)->Value(), zl(500));
}

TEST_F(InputTransfer, OnlyThePersonsOwnFormsReachThePersonsColumn) {
    // The joint set has to be in place before Skala() and Pit11() run, because both add their
    // forms to the current set.
    set = NewRoot<TCarryZestaw>(rroMalzonkowRazem, true, std::u16string());
    TPITSkala* s = Skala();
    Pit11(zl(1000), kdPod);
    Pit11(zl(700), kdMal);
    Calc();
    EXPECT_EQ(PrzychodSP(s, kdPod)->Value(), zl(1000));
    EXPECT_EQ(PrzychodSP(s, kdMal)->Value(), zl(700));
}

TEST_F(InputTransfer, WithoutAReturnNothingIsCarried) {
    Pit11(zl(1000));
    Calc();
    TPITSkala* s = Skala();
    // Adding the return does not fill it: the PIT-11 was already there during the first run, yet
    // its item appears after the next Calc().
    EXPECT_THAT(Items(PrzychodSP(s)), IsEmpty());
    Calc();
    EXPECT_THAT(Items(PrzychodSP(s)), ElementsAre("Dane z PIT-11=1000"));
}

TEST_F(InputTransfer, Pit8CReachesPit38WithoutAScaleReturn) {
    auto* pit38 = Add<TPIT38>();
    auto* a = Add<TPIT8C>();
    auto* b = Add<TPIT8C>();
    a->PIT8C_PrzychodZbyciePapierWartoscArt19->SetValue(zl(900));
    a->PIT8C_KosztZbyciePapierWartoscArt19->SetValue(zl(100));
    a->PIT8C_InformPrzychodPapierWartoscAOpodatk->PodlegaOpodatkCalosc->SetValue(true);
    b->PIT8C_PrzychodZbyciePapierWartoscArt19->SetValue(zl(50));
    b->PIT8C_KosztZbyciePapierWartoscArt19->SetValue(zl(10));
    // This mark keeps the second form out of both sums, so the expected items are 900 and 100, not
    // 950 and 110.
    b->PIT8C_InformPrzychodPapierWartoscAOpodatk->NIEPodlegaOpodatk->SetValue(true);
    Calc();
    EXPECT_THAT(
        Items(pit38->InnePrzychody->PIT38_InnePrzychody_Przych->PIT38_ppInnePrzychody_Przych),
        ElementsAre("Dane z PIT-8C=900"));
    EXPECT_THAT(
        Items(pit38->InnePrzychody->PIT38_InnePrzychody_Koszty->PIT38_ppInnePrzychody_Koszty),
        ElementsAre("Dane z PIT-8C=100"));
    EXPECT_THAT(Items(pit38->PrzychodyPIT8C->PIT38_PrzychPIT8C), IsEmpty());
}

struct Skreslenia {
    bool pit40a, pit11a;
    const char* opis; // expected description, "" for nothing
};

class Pit40A11AActs : public InputTransfer, public testing::WithParamInterface<Skreslenia> {};

// The title left standing names the form: striking out PIT-11A alone makes it a PIT-40A, and the
// reverse. With both or neither struck out the kind is undecided, and the revenue, the health
// contribution and the deduction are all left out.
TEST_P(Pit40A11AActs, OnlyAFormWithExactlyOneTitleStruckOutCounts) {
    TPITSkala* s = Skala();
    auto* f = Add<TPIT40A11A>();
    f->SkresleniePIT40A->SetValue(GetParam().pit40a);
    f->SkresleniePIT11A->SetValue(GetParam().pit11a);
    f->PrzychodEmerytKraj->SetValue(zl(2400));
    f->SkladkaZdrowotna->SetValue(zl(90));
    f->ZwrotPotracenieArt34Ust10Ust10b->SetValue(zl(40));
    Calc();
    auto* przych = s->DochodyEmerytura->DochodyOsoby(kdPod)->PIT36PIT37_PrzychEmer;
    const std::string opis = GetParam().opis;
    auto* zdrow = Pod()->PodzialSkladekZdrowotnychRazemPITWejsc->Razem;
    auto* odlicz = Pod()->PodzialOdliczOdDochPrzychRazemPITWejsc->Razem;
    if (opis.empty()) {
        EXPECT_THAT(Items(przych), IsEmpty());
        EXPECT_TRUE(zdrow->Empty());
        EXPECT_TRUE(odlicz->Empty());
    } else {
        EXPECT_THAT(Items(przych), ElementsAre(opis + "=2400"));
        EXPECT_EQ(zdrow->Value(), zl(90));
        EXPECT_EQ(odlicz->Value(), zl(40));
    }
}

// The four rows are all the combinations of the two flags.
INSTANTIATE_TEST_SUITE_P(Cases, Pit40A11AActs,
                         testing::Values(Skreslenia{false, true, "Dane z PIT-40A"},
                                         Skreslenia{true, false, "Dane z PIT-11A"},
                                         Skreslenia{true, true, ""}, Skreslenia{false, false, ""}));

} // namespace
