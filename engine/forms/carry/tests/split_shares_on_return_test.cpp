// The shares of the input-form splits as the scale return takes them: the rows of contributions
// and the tax additions receive the carried items, and the return computes on with them.

#include "carry_test_set.h"

#include "engine/forms/pit28/PIT28.h"
#include "engine/forms/pit40a11a/PIT40A11A.h"
#include "engine/forms/pitskala/EmploymentSection.h"
#include "engine/forms/pitskala/IncomeDeductions.h"
#include "engine/forms/pitskala/OtherIncomeSections.h"
#include "engine/forms/pitskala/PersonTotals.h"
#include "engine/forms/pitskala/TaxBase.h"
#include "engine/forms/pitskala/TaxComputation.h"
#include "engine/forms/pitskala/TaxDeductions.h"

using namespace vimo;
using namespace vimo::test;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

// Fixture for a scale return filled from input forms. A test adds forms through the set, types
// amounts into them, runs Calc(), then reads both the split kept on the person (Pod() or Mal())
// and the rows of the return that received it. Values change only with a calculation, so each
// later edit, such as a typed item or a removed form, is followed by another Calc() before the
// next expectations.
class SharesOnReturn : public CarrySet {
protected:
    // The first Calc() runs before the kind of return and the way of taxation are chosen, so these
    // choices enter the results only with the caller's own Calc(). The cast in the conditional is
    // needed because its two branches point to different item types.
    TPITSkala* Zeznanie(bool APit36 = false, TKogoDane AKogo = kdPod) {
        TPITSkala* s = set->AddForm<TPITSkala>(AKogo);
        Calc();
        (APit36 ? static_cast<TEnumItem*>(s->PITSkala_CzymJestem->JestemPIT36)
                : s->PITSkala_CzymJestem->JestemPIT37)
            ->SetValue(true);
        s->PIT36PIT37_SposOpodatkowania->OpodatkowIndywidualne->SetValue(true);
        return s;
    }
    // An employment PIT-11: income = revenue − costs.
    TPIT11* Pit11(Amount APrzychod, Amount AKoszty, std::optional<Amount> AZus,
                  std::optional<Amount> AZdrow, TKogoDane AKogo = kdPod) {
        auto* f = Add<TPIT11>(AKogo);
        f->SPKraj->PrzychodSP->SetValue(APrzychod);
        f->SPKraj->KosztUstawaSP->SetValue(AKoszty);
        // An absent contribution leaves its field untouched instead of writing a zero, so a test
        // can feed social insurance alone or health alone.
        if (AZus)
            f->SkladkaZUS->SetValue(*AZus);
        if (AZdrow)
            f->SkladkaZdrowotna->SetValue(*AZdrow);
        return f;
    }
    // The social insurance row sits in the column of one person, so a joint return has one for
    // each spouse. The helper gives the whole node: its Value() is the amount deducted, while its
    // pp child holds the list of items.
    static TPIT36PIT37_SkladkaZUS* Zus(TPITSkala* S, TKogoDane AKogo = kdPod) {
        return pitskala_nodes::StratyOsoby(S, AKogo)->PIT36PIT37_SkladkaZUS;
    }
    static TPIT36PIT37_SkladkaZdrowotna* Zdrow(TPITSkala* S, TKogoDane AKogo = kdPod) {
        return S->OdliczeniaOdPodatkuMalzonkow->OdliczeniaOdPodatkuOsoby(AKogo)
            ->PIT36PIT37_SkladkaZdrowotna;
    }
    static TPFKwotowe* Podatek(TPITSkala* S) { return S->ObliczeniePodatku->PIT36PIT37_Podatek; }
};

// With no other return in the set, nothing is shared out: the 8000 lowers the income to 60000 -
// 1335 - 8000 = 50665 and the 4000 comes off the tax.
TEST_F(SharesOnReturn, Pit37AloneDeductsTheWholeContributionsOfItsPit11) {
    TPITSkala* s = Zeznanie();
    Pit11(zl(60000), zl(1335), zl(8000), zl(4000));
    Calc();
    EXPECT_THAT(Items(Zus(s)->PIT36PIT37_ppSkladkaZUS),
                ElementsAre("kwota z formularzy wejściowych=8000"));
    EXPECT_EQ(Zus(s)->Value(), zl(8000));
    EXPECT_EQ(pitskala_nodes::StratyOsoby(s, kdPod)->PIT36PIT37_DochodPoOdliczeniach->Value(),
              zl(60000 - 1335 - 8000));
    EXPECT_THAT(Items(Zdrow(s)->PIT36PIT37_ppSkladkaZdrowotna),
                ElementsAre("kwota z formularzy wejściowych=4000"));
    // The next expectation holds only while the tax exceeds the 4000 of health contributions; with
    // a smaller tax the deduction would be cut and the test would fail for another reason.
    ASSERT_GT(Podatek(s)->Value(), zl(4000));
    EXPECT_EQ(Zdrow(s)->Value(), zl(4000));

    // The user's own item stays beside the carried one and both are deducted.
    Zus(s)->PIT36PIT37_ppSkladkaZUS->Sumator().SetValue(
        TSumator::EncodeText({{u"własne", u"500", false}}));
    // The second run must replace the carried item, not append another one, and must leave the
    // typed item alone: 500 + 8000 = 8500.
    Calc();
    EXPECT_THAT(Items(Zus(s)->PIT36PIT37_ppSkladkaZUS),
                ElementsAre("własne=500", "kwota z formularzy wejściowych=8000"));
    EXPECT_EQ(Zus(s)->Value(), zl(8500));
}

// In the first case the scale return takes 1000 up to its income and PIT-28 takes the other 2000,
// well within its revenue of 10000. In the second the two can absorb only 500 + 1000 of the 3000:
// PIT-28 is filled to 1000, and the 1500 nobody can use stays with the scale return, which is
// carried 500 + 1500 = 2000.
TEST_F(SharesOnReturn, SocialInsuranceFillsTheScaleReturnUpToItsIncomeAndPit28TakesTheRest) {
    // x36 and x28 are the shares carried to each return and add up to 3000; odliczone36 is what
    // the scale return really deducts, which may be less than its share.
    struct Case {
        const char* name;
        bool pit36;
        int64_t dochod, przychod28;
        int64_t x36, x28, odliczone36;
    };
    // R = 3000 in every case; the scale return can deduct no more than its income.
    const Case cases[] = {
        {"PIT-36 income 1000, PIT-28 revenue 10000", true, 1000, 10000, 1000, 2000, 1000},
        {"PIT-37 income 500, PIT-28 revenue 1000", false, 500, 1000, 2000, 1000, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop adds its forms anew in every pass, so each case begins with its own set;
        // otherwise the PIT-11 and PIT-28 of the case before would count too.
        Nowy(rroPodatnika);
        TPITSkala* s = Zeznanie(c.pit36);
        auto* pit28 = Add<TPIT28>();
        pit28->PIT28_RazemOgolemPrzychody->SetValue(zl(c.przychod28));
        // The total is typed without detail rows beneath it, and the lock keeps the calculation
        // from replacing it.
        pit28->PIT28_RazemOgolemPrzychody->SetCalcLockByUser(true);
        // Revenue is the wanted income plus the costs: for the first case 2335 - 1335 = 1000.
        Pit11(zl(c.dochod + 1335), zl(1335), zl(3000), std::nullopt);
        Calc();
        auto* zus = Pod()->PodzialSkladekZUSRazemPITWejsc;
        EXPECT_EQ(zus->NaPIT36PIT37->Value(), zl(c.x36));
        EXPECT_EQ(zus->NaPIT28->Value(), zl(c.x28));
        EXPECT_THAT(Items(Zus(s)->PIT36PIT37_ppSkladkaZUS),
                    ElementsAre("kwota z formularzy wejściowych=" + std::to_string(c.x36)));
        EXPECT_THAT(Items(pit28->PIT28_ppSkladkiZUS),
                    ElementsAre("kwota z formularzy wejściowych=" + std::to_string(c.x28)));
        // In the second case this differs from the row above it: 2000 is listed, but only 500 is
        // deducted, because the income ends there.
        EXPECT_EQ(Zus(s)->Value(), zl(c.odliczone36));
    }
}

// The expected shares are written in terms of the tax the return computed, not as fixed amounts,
// so the test doesn't depend on the tax scale. The contributions of 20000 are meant to exceed that
// tax, while the locked lump-sum tax of 50000 leaves PIT-28 room for all the rest.
TEST_F(SharesOnReturn, HealthIsBoundedByTheTaxBeforeItsDeductionsNotByTheTaxDue) {
    TPITSkala* s = Zeznanie();
    auto* pit28 = Add<TPIT28>();
    pit28->PIT28_RyczaltOdPrzychodowEwidencjonowanych->SetValue(zl(50000));
    pit28->PIT28_RyczaltOdPrzychodowEwidencjonowanych->SetCalcLockByUser(true);
    Pit11(zl(30000), zl(1335), std::nullopt, zl(20000));
    Calc();
    const Amount podatek = Podatek(s)->Value();
    // With a tax of zero the shares below would match without showing that the tax is the bound.
    ASSERT_GT(podatek, Amount());
    auto* zdrow = Pod()->PodzialSkladekZdrowotnychRazemPITWejsc;
    // The deduction uses up the whole tax, so a bound taken from what is due afterwards would
    // shrink the very share that produced it.
    EXPECT_EQ(zdrow->NaPIT36PIT37->Value(), podatek);
    EXPECT_EQ(zdrow->NaPIT28->Value(), zl(20000) - podatek);
    EXPECT_EQ(Zdrow(s)->Value(), podatek);

    // A contribution the user typed on the return takes its part of the tax first.
    Zdrow(s)->PIT36PIT37_ppSkladkaZdrowotna->Sumator().SetValue(
        TSumator::EncodeText({{u"własna", u"100", false}}));
    Calc();
    // The typed 100 moves from one share to the other, so the two still add up to 20000. The
    // return deducts 100 + (podatek - 100), which is the same total as before.
    EXPECT_EQ(zdrow->NaPIT36PIT37->Value(), podatek - zl(100));
    EXPECT_EQ(zdrow->NaPIT28->Value(), zl(20000) - podatek + zl(100));
    EXPECT_EQ(Zdrow(s)->Value(), podatek);
}

// The order of the splits matters here: contributions are placed first and lower the income that
// the other deductions may use. Of the 800 to deduct, 500 fits the scale return and 300 goes to
// PIT-28, whose revenue of 1000 can hold it.
TEST_F(SharesOnReturn, DeductionsWithoutAnAnnexReadTheIncomeLeftAfterContributions) {
    Zeznanie();
    auto* pit28 = Add<TPIT28>();
    pit28->PIT28_RazemOgolemPrzychody->SetValue(zl(1000));
    pit28->PIT28_RazemOgolemPrzychody->SetCalcLockByUser(true);
    // Income 700, contributions 200: 500 left for the deductions of the scale return.
    Pit11(zl(2035), zl(1335), zl(200), std::nullopt);
    auto* f = Add<TPIT40A11A>();
    // Striking out one of the two names on the shared form says which one it is: with PIT-11A
    // crossed out it counts as a PIT-40A.
    f->SkresleniePIT11A->SetValue(true);
    f->ZwrotPotracenieArt34Ust10Ust10b->SetValue(zl(800));
    Calc();
    auto* odl = Pod()->PodzialOdliczOdDochPrzychRazemPITWejsc;
    auto* zus = Pod()->PodzialSkladekZUSRazemPITWejsc;
    EXPECT_EQ(zus->NaPIT36PIT37->Value(), zl(200));
    EXPECT_EQ(odl->NaPIT36PIT37->Value(), zl(500));
    EXPECT_EQ(odl->NaPIT28->Value(), zl(300));
}

// Each form gives a row labelled by the name left standing on it. The third form has neither name
// struck out, so its 5 gives no row and stays out of the tax. With no income in the set the tax
// consists of the additions alone: 120 + 30 = 150.
TEST_F(SharesOnReturn, RefundedHealthContributionsAreAddedToTheTax) {
    TPITSkala* s = Zeznanie();
    auto* pit40a = Add<TPIT40A11A>();
    pit40a->SkresleniePIT11A->SetValue(true);
    pit40a->ZwrotSkladkaZdrowotna->SetValue(zl(120));
    auto* pit11a = Add<TPIT40A11A>();
    pit11a->SkresleniePIT40A->SetValue(true);
    pit11a->ZwrotSkladkaZdrowotna->SetValue(zl(30));
    auto* obojetny = Add<TPIT40A11A>();
    obojetny->ZwrotSkladkaZdrowotna->SetValue(zl(5));
    Calc();
    auto* doliczenia = s->ObliczeniePodatku->PIT36PIT37_DoliczeniaDoPodatku;
    EXPECT_THAT(Items(doliczenia), ElementsAre("Dane z PIT-40A=120", "Dane z PIT-11A=30"));
    EXPECT_EQ(Podatek(s)->Value(), zl(150));

    // A row carried from a form has to vanish with that form at the next calculation.
    Remove(pit40a);
    Calc();
    EXPECT_THAT(Items(doliczenia), ElementsAre("Dane z PIT-11A=30"));
}

// Both spouses' refunds land in the one list of additions of the joint return, so the label gets
// the person's description appended. The order of the two rows is left open.
TEST_F(SharesOnReturn, OnAJointReturnEachSpousesRefundSaysWhoseItIs) {
    Nowy(rroMalzonkowRazem);
    TPITSkala* s = Skala();
    s->PIT36PIT37_SposOpodatkowania->OpodatkowWspolnieZMalzonkiemZyjacym->SetValue(true);
    for (auto [kogo, kwota] : {std::pair{kdPod, 120}, std::pair{kdMal, 70}}) {
        auto* f = Add<TPIT40A11A>(kogo);
        f->SkresleniePIT11A->SetValue(true);
        f->ZwrotSkladkaZdrowotna->SetValue(zl(kwota));
    }
    Calc();
    EXPECT_THAT(Items(s->ObliczeniePodatku->PIT36PIT37_DoliczeniaDoPodatku),
                UnorderedElementsAre(
                    "Dane z PIT-40A " + utf16ToUtf8(Pod()->Opis(dekDopKogoCzego)) + "=120",
                    "Dane z PIT-40A " + utf16ToUtf8(Mal()->Opis(dekDopKogoCzego)) + "=70"));
}

// The spouses share one tax, locked at 2500. The taxpayer's 2000 is placed first, which leaves 500
// of tax for the spouse; the other 500 of the spouse's 1000 goes to the spouse's own PIT-28, where
// 3000 of lump-sum tax can take it.
TEST_F(SharesOnReturn, JointHealthGivesTheSpouseWhatTheTaxpayersContributionsLeft) {
    Nowy(rroMalzonkowRazem);
    TPITSkala* s = Skala();
    s->PIT36PIT37_SposOpodatkowania->OpodatkowWspolnieZMalzonkiemZyjacym->SetValue(true);
    Podatek(s)->SetValue(zl(2500));
    Podatek(s)->SetCalcLockByUser(true);
    auto* pit28Mal = Add<TPIT28>(kdMal);
    pit28Mal->PIT28_RyczaltOdPrzychodowEwidencjonowanych->SetValue(zl(3000));
    pit28Mal->PIT28_RyczaltOdPrzychodowEwidencjonowanych->SetCalcLockByUser(true);
    Add<TPIT11>(kdPod)->SkladkaZdrowotna->SetValue(zl(2000));
    Add<TPIT11>(kdMal)->SkladkaZdrowotna->SetValue(zl(1000));
    Calc();
    auto* mal = Mal()->PodzialSkladekZdrowotnychRazemPITWejsc;
    EXPECT_EQ(Pod()->PodzialSkladekZdrowotnychRazemPITWejsc->NaPIT36PIT37->Value(), zl(2000));
    EXPECT_EQ(mal->NaPIT36PIT37->Value(), zl(500));
    EXPECT_EQ(mal->NaPIT28->Value(), zl(500));
    EXPECT_THAT(Items(Zdrow(s, kdMal)->PIT36PIT37_ppSkladkaZdrowotna),
                ElementsAre("kwota z formularzy wejściowych=500"));
    EXPECT_EQ(Zdrow(s, kdPod)->Value(), zl(2000));
    EXPECT_EQ(Zdrow(s, kdMal)->Value(), zl(500));
}

} // namespace
