// The person's notices about contributions a return could not deduct and about deduction shares
// that have no PIT/O to go to.

#include "carry_test_set.h"

#include "engine/core/PositionNumbers.h"
#include "engine/forms/pit28/PIT28.h"
#include "engine/forms/pit36l/PIT36L.h"
#include "engine/forms/pit40a11a/PIT40A11A.h"
#include "engine/forms/pitskala/IncomeDeductions.h"
#include "engine/forms/pitskala/TaxBase.h"
#include "engine/forms/pitskala/TaxComputation.h"
#include "engine/forms/pitskala/TaxDeductions.h"

using namespace vimo;
using namespace vimo::test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The fixture builds a PIT-37 with individual taxation and sources whose contributions exceed what
// can be deducted. Most of the notices checked here appear only after Podsumowanie(true).
class ShortfallNotices : public CarrySet {
protected:
    TPITSkala* Zeznanie() {
        TPITSkala* s = set->AddForm<TPITSkala>(kdPod);
        Calc();
        s->PITSkala_CzymJestem->JestemPIT37->SetValue(true);
        s->PIT36PIT37_SposOpodatkowania->OpodatkowIndywidualne->SetValue(true);
        return s;
    }
    // An omitted contribution leaves its field untouched instead of writing zero. The fixed costs
    // of 1335 are what turn a revenue of 1835 into an income of 500.
    TPIT11* Pit11(Amount APrzychod, std::optional<Amount> AZus, std::optional<Amount> AZdrow) {
        auto* f = Add<TPIT11>();
        f->SPKraj->PrzychodSP->SetValue(APrzychod);
        f->SPKraj->KosztUstawaSP->SetValue(zl(1335));
        if (AZus)
            f->SkladkaZUS->SetValue(*AZus);
        if (AZdrow)
            f->SkladkaZdrowotna->SetValue(*AZdrow);
        return f;
    }
    // The switch alone changes nothing that a test can read; the Calc() after it brings the
    // messages up to date.
    void Podsumowanie(bool AOn) {
        set->SetKomunikatyNaZakladcePodsumowaniaAktywne(AOn);
        Calc();
    }
};

TEST_F(ShortfallNotices, SocialInsuranceLeftOnTheScaleReturnPointsToPit28) {
    TPITSkala* s = Zeznanie();
    auto* pit28 = Add<TPIT28>();
    pit28->PIT28_RazemOgolemPrzychody->SetValue(zl(1000));
    // The lock keeps the typed total through the following runs, where it would otherwise be
    // calculated from the form's rows.
    pit28->PIT28_RazemOgolemPrzychody->SetCalcLockByUser(true);
    // Income 500, R 3000: the scale return takes 2000 and can deduct 500 of it.
    Pit11(zl(1835), zl(3000), std::nullopt);
    Calc();
    auto* zgloszone =
        pitskala_nodes::StratyOsoby(s, kdPod)->PIT36PIT37_SkladkaZUS->PIT36PIT37_ppSkladkaZUS;
    // The notices below depend on this split, so the test stops here if the scale return takes
    // another share of the 3000.
    ASSERT_EQ(zgloszone->Value(), zl(2000));
    // Of the 3000 the scale return took 2000, which leaves 1000. Deducting exactly that on the
    // PIT-28 means it has no shortfall of its own and can be suggested as the place for the rest.
    pit28->PIT28_SkladkiZUS->SetValue(zl(1000));
    pit28->PIT28_SkladkiZUS->SetCalcLockByUser(true);
    Calc();
    // The shortfall already exists at this point, but the summary notices have not been switched
    // on.
    EXPECT_THAT(Teksty(zgloszone, errMid), IsEmpty());

    Podsumowanie(true);
    EXPECT_THAT(Teksty(zgloszone, errMid),
                ElementsAre(u"Uwaga: na zezn. PIT-37 nie udało się odliczyć całej kwoty składek "
                            u"na ubezpieczenia społeczne - możesz spróbować odliczyć pozostałą "
                            u"część na zezn. PIT-28 (jeśli takie składasz do urzędu)."));

    // Both returns fall short: nowhere to move the rest.
    pit28->PIT28_SkladkiZUS->SetValue(zl(400));
    // With 400 deducted out of 1000 the PIT-28 falls short too, so neither return may point to the
    // other.
    pit28->PIT28_SkladkiZUS->SetCalcLockByUser(true);
    Calc();
    EXPECT_THAT(Teksty(zgloszone, errMid), IsEmpty());
    EXPECT_THAT(Teksty(pit28->PIT28_ppSkladkiZUS, errMid), IsEmpty());
}

// No PIT-28 or PIT-36L is added here, yet both are named, so the notice lists possible returns and
// not those present in the set.
TEST_F(ShortfallNotices, HealthLeftOnTheScaleReturnListsTheOtherReturns) {
    TPITSkala* s = Zeznanie();
    Pit11(zl(10000), std::nullopt, zl(5000));
    Podsumowanie(true);
    auto* wiersz = s->OdliczeniaOdPodatkuMalzonkow->OdliczeniaOdPodatkuOsoby(kdPod)
                       ->PIT36PIT37_SkladkaZdrowotna;
    // Without a real shortfall the notice would have no cause, so this is checked before its text.
    ASSERT_LT(wiersz->Value(), zl(5000));
    EXPECT_THAT(Teksty(wiersz->PIT36PIT37_ppSkladkaZdrowotna, errMid),
                ElementsAre(u"Uwaga: na zezn. PIT-37 nie udało się odliczyć całej kwoty składki "
                            u"na ubezpieczenie zdrowotne - możesz spróbować odliczyć pozostałą "
                            u"część na zezn. PIT-28, PIT-36L (jeśli takie składasz do urzędu)."));
}

// The amounts are the same in both halves, 300 entered and 100 deducted, so a shortfall of 200
// exists each time. Only the way of settlement decides whether it is reported.
TEST_F(ShortfallNotices, HealthOnPit36LIsNotConsideredInAJointSettlement) {
    Nowy(rroMalzonkowRazem);
    auto* pit36l = Add<TPIT36L>();
    pit36l->PIT36L_ppSkladkaZdrowotna->SetValue(zl(300));
    pit36l->PIT36L_SkladkaZdrowotna->SetValue(zl(100));
    Podsumowanie(true);
    EXPECT_THAT(Teksty(pit36l->PIT36L_ppSkladkaZdrowotna, errMid), IsEmpty());

    Nowy(rroPodatnika);
    // Nowy() has started another set, so the pointer must be taken again and the notices switched
    // on once more.
    pit36l = Add<TPIT36L>();
    pit36l->PIT36L_ppSkladkaZdrowotna->SetValue(zl(300));
    pit36l->PIT36L_SkladkaZdrowotna->SetValue(zl(100));
    Podsumowanie(true);
    EXPECT_THAT(Teksty(pit36l->PIT36L_ppSkladkaZdrowotna, errMid),
                ElementsAre(u"Uwaga: na zezn. PIT-36L nie udało się odliczyć całej kwoty składki "
                            u"na ubezpieczenie zdrowotne - możesz spróbować odliczyć pozostałą "
                            u"część na zezn. PIT-36 / PIT-37, PIT-28 (jeśli takie składasz do "
                            u"urzędu)."));
}

TEST_F(ShortfallNotices, ADeductionShareWithoutAPitOIsReportedUnlessTheWizardRuns) {
    // The resolver answers 42 for any path, which makes the position number in the expected text
    // independent of the real form layout.
    RejestrujNumeryPolWgSciezki([](std::u16string_view) { return std::u16string(u"42"); });
    for (bool tulmer : {false, true}) {
        SCOPED_TRACE(tulmer);
        Nowy(rroPodatnika);
        set->SetTulmerAktywny(tulmer);
        Zeznanie();
        auto* f = Add<TPIT40A11A>();
        // With this title struck out the form counts as a PIT-40A; with none struck out its
        // deduction would not be carried at all.
        f->SkresleniePIT11A->SetValue(true);
        f->ZwrotPotracenieArt34Ust10Ust10b->SetValue(zl(800));
        Calc();
        // The share must reach the scale return in both passes. Otherwise the silence expected
        // while the flag is on could simply mean that there was nothing to report.
        ASSERT_EQ(Pod()->PodzialOdliczOdDochPrzychRazemPITWejsc->NaPIT36PIT37->Value(), zl(800));
        if (tulmer) {
            EXPECT_THAT(Teksty(set.get(), errMid), IsEmpty());
            continue;
        }
        EXPECT_THAT(Teksty(set.get(), errMid),
                    ElementsAre(u"Dane dot. dochodów/przychodów podatnika uległy zmianie w wyniku "
                                u"czego uległ również zmianie podział odliczeń wykazanych na "
                                u"PIT-40A/11A w poz. 42. Przejdź do Tulmera aby program mógł "
                                u"zaktualizować istnienie odpowiednich formularzy na "
                                u"rozliczeniu."));
    }
    // The resolver is registered outside the form set, so replacing the set does not remove it and
    // it has to be reset for later tests.
    RejestrujNumeryPolWgSciezki(nullptr);
}

} // namespace
