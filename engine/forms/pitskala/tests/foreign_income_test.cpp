#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/OtherIncomeSections.h"
#include "engine/forms/pitskala/TaxComputation.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"
#include "engine/forms/pitskala/tests/TaxTestHelpers.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

TPIT36_DochodyOsiagnieteZaGranica* Progres(TPITSkala* AForm, TKogoDane AKolumna = kdPod) {
    return AForm->ObliczeniePodatkuMalzonkow->GetObliczeniePodatku(AKolumna)
        ->PIT36_DochodyOsiagnieteZaGranica;
}

TPIT36_PodatekZaplaconyZaGranica* Proporcja(TPITSkala* AForm, TKogoDane AKolumna = kdPod) {
    return AForm->ObliczeniePodatkuMalzonkow->GetObliczeniePodatku(AKolumna)
        ->PIT36_PodatekZaplaconyZaGranica;
}

TEST(ForeignIncome, DefaultsComputeFromPitzg) {
    auto set = NewSet(Rodzaj::Razem);
    TPITSkala* form = set.AddPITSkala(kdPod);
    PrzygotujDomyslneDochodyZagraniczne(form);
    Calculate(set.get());
    for (TKogoDane k : {kdPod, kdMal}) {
        SCOPED_TRACE(static_cast<int>(k));
        EXPECT_TRUE(Progres(form, k)->PIT36_ppDochodyOsiagnieteZaGranica->PrzezProgram());
        EXPECT_TRUE(Proporcja(form, k)->PIT36_pp1aPodatekZaplaconyZaGranica->PrzezProgram());
    }
}

TEST(ForeignIncome, IncomeBySourceUnderProgression) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    PrzygotujDomyslneDochodyZagraniczne(form);
    Calculate(set.get());
    auto* prawa = Progres(form)->PIT36_ZagranicaDochodPrawaAutorskieMetProgres;
    Type(prawa->PIT36_ZagranicaPrzychodPrawaAutorskieMetProgres, 10000);
    Type(prawa->PIT36_ZagranicaKosztyPrawaAutorskieMetProgres, 2000);
    Type(prawa->PIT36_Zagranica50ProcKosztyPrawaAutorskieMetProgres, 5000);

    auto* sp = Progres(form)->PIT36_ZagranicaDochodSPMetProgres;
    auto* a = sp->PIT36_ZagranicaSPBezAutors50ProcMetProgres;
    Type(a->PIT36_ZagranicaPrzychodSPMetProgres, 30000);
    Type(a->PIT36_ZagranicaKosztySPKwMetProgres, 1500);
    Type(a->PIT36_ZagranicaKosztySPBiletyMetProgres, 2000);
    auto* answers = a->PIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres;
    answers->PIT36_ZagranicaKosztySPIloscSPMetProgres->ZJednegoSP->SetValue(true);
    answers->PIT36_ZagranicaKosztySPInfoDojazdMetProgres->BezDojazdu->SetValue(true);

    auto* dg = Progres(form)->PIT36_ZagranicaDochodDGMetProgres;
    Type(dg->PIT36_ZagranicaPrzychodDGMetProgres, 1000);
    Type(dg->PIT36_ZagranicaKosztyDGMetProgres, 1500);
    Calculate(set.get());

    EXPECT_EQ(prawa->NullableValue(), Zl(3000));
    EXPECT_EQ(a->PIT36_ZagranicaKosztySPKwPoLimicieMetProgres->NullableValue(), Zl(1335));
    EXPECT_EQ(sp->NullableValue(), Zl(28000));
    EXPECT_EQ(dg->NullableValue(), Zl(0));
    // Without any PIT/ZG of the person the computed total stays empty.
    EXPECT_EQ(Progres(form)->NullableValue(), std::nullopt);

    Type(prawa->PIT36_Zagranica50ProcKosztyPrawaAutorskieMetProgres, 9000);
    Calculate(set.get());
    EXPECT_EQ(prawa->NullableValue(), Zl(0));

    SetPIT37(form);
    Calculate(set.get());
    EXPECT_EQ(prawa->NullableValue(), std::nullopt);
    EXPECT_EQ(Progres(form)->NullableValue(), std::nullopt);
}

TEST(ForeignIncome, TotalSumsTheSourcesWithAPitzg) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    PrzygotujDomyslneDochodyZagraniczne(form);
    Calculate(set.get());
    ASSERT_NE(form->VimoZG->GetVimoZG(kdPod)->AddPITZG(), nullptr);
    auto* dg = Progres(form)->PIT36_ZagranicaDochodDGMetProgres;
    Type(dg->PIT36_ZagranicaPrzychodDGMetProgres, 5000);
    Type(dg->PIT36_ZagranicaKosztyDGMetProgres, 1000);
    auto* najem = Progres(form)->PIT36_ZagranicaDochodNajemMetProgres;
    Type(najem->PIT36_ZagranicaPrzychodNajemMetProgres, 700);
    Calculate(set.get());
    EXPECT_EQ(Progres(form)->NullableValue(), Zl(4700));
    EXPECT_TRUE(Progres(form)->IsResultField());
}

TEST(ForeignIncome, PersonalActivityCostsCappedPerPoint) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    PrzygotujDomyslneDochodyZagraniczne(form);
    Calculate(set.get());
    auto* koszty =
        Progres(form)
            ->PIT36_ZagranicaDochodDzialOsobMetProgres->PIT36_ZagranicaKosztyDzialOsobMetProgres;
    Type(koszty->PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt5KwMetProgres, 1500);
    Type(koszty->PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt2i4i6i8KwMetProgres, 5000);
    set->SetCheckAllErrors(true);
    Calculate(set.get());
    EXPECT_EQ(koszty->PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProgres->NullableValue(),
              Zl(1335));
    EXPECT_EQ(koszty->NullableValue(), Zl(6335));
    EXPECT_EQ(MessagesStartingWith(Progres(form), u"Kwotę kosztów uzyskania przychodu z tytułu "
                                                  u"jednego stosunku prawnego art. 13 pkt 5")
                  .size(),
              1u);

    Progres(form)->PIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProgres->ZWieluSP->SetValue(
        true);
    Calculate(set.get());
    EXPECT_EQ(koszty->PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProgres->NullableValue(),
              Zl(1500));
}

TEST(ForeignIncome, TaxPaidAbroadCappedByTheShareOfTheTax) {
    struct Case {
        int64_t paid;
        std::optional<Amount> credit;
    };
    for (const Case& c : {Case{3000, Zl(2500)}, Case{2000, Zl(2000)}, Case{2500, Zl(2500)}}) {
        SCOPED_TRACE(c.paid);
        auto set = NewSet(Rodzaj::Podatnika);
        TPITSkala* form = set.AddPITSkala(kdPod);
        PrzygotujDomyslneDochodyZagraniczne(form);
        Calculate(set.get());
        SetIndywidualnie(form);
        Calculate(set.get());
        TypeOver(set.get(), form->ObliczeniePodatku->PIT36PIT37_ObliczonyPodatek, 10000);
        TypeOver(set.get(), form->RazemDochodyMalzonkow->GetDochody(kdPod)->PIT36PIT37_RazemDochod,
                 60000);
        TypeOver(set.get(), form->RazemDochodyMalzonkow->GetDochody(kdMal)->PIT36PIT37_RazemDochod,
                 20000);
        auto* p = Proporcja(form);
        TypeOver(set.get(), p->PIT36_pp1PodatekZaplaconyZaGranica, 20000);
        Type(p->PIT36_pp2PodatekZaplaconyZaGranica, c.paid);
        Calculate(set.get());
        EXPECT_EQ(p->NullableValue(), c.credit);
        // The tax of the return is the computed tax less the credit.
        EXPECT_EQ(form->ObliczeniePodatku->PIT36PIT37_Podatek->NullableValue(),
                  Amount::fromUnits(10000) - *c.credit);
    }
}

TEST(ForeignIncome, TaxPaidAbroadWithoutIncome) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    PrzygotujDomyslneDochodyZagraniczne(form);
    Calculate(set.get());
    SetIndywidualnie(form);
    Calculate(set.get());
    TypeOver(set.get(), form->ObliczeniePodatku->PIT36PIT37_ObliczonyPodatek, 10000);
    TypeOver(set.get(), form->RazemDochodyMalzonkow->GetDochody(kdPod)->PIT36PIT37_RazemDochod,
             80000);
    for (TKogoDane k : {kdPod, kdMal})
        Type(Proporcja(form, k)->PIT36_pp2PodatekZaplaconyZaGranica, 3000);
    Calculate(set.get());
    for (TKogoDane k : {kdPod, kdMal})
        EXPECT_EQ(Proporcja(form, k)->NullableValue(), std::nullopt);
    const auto own = Messages(Proporcja(form)->PIT36_pp1PodatekZaplaconyZaGranica);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].weight, errMid);
    EXPECT_EQ(Utf8(own[0].text),
              "Nie wykazano kwoty dochodu uzyskanego za granicą, pomimo podania kwoty podatku.");
    // The spouse column of an individual return says nothing.
    EXPECT_TRUE(Messages(Proporcja(form, kdMal)->PIT36_pp1PodatekZaplaconyZaGranica).empty());
}

TEST(ForeignIncome, TaxOfTheReturnNeverBelowZero) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    PrzygotujDomyslneDochodyZagraniczne(form);
    Calculate(set.get());
    SetIndywidualnie(form);
    Calculate(set.get());
    // PIT-36 with nothing at all: 0, not empty
    EXPECT_EQ(form->ObliczeniePodatku->PIT36PIT37_Podatek->NullableValue(), Zl(0));
    TypeOver(set.get(), form->ObliczeniePodatku->PIT36PIT37_ObliczonyPodatek, 1000);
    auto* p = Proporcja(form);
    TypeOver(set.get(), p->PIT36_pp1PodatekZaplaconyZaGranica, 50000);
    Type(p->PIT36_pp2PodatekZaplaconyZaGranica, 900);
    TypeOver(set.get(), form->RazemDochodyMalzonkow->GetDochody(kdPod)->PIT36PIT37_RazemDochod,
             50000);
    Type(form->ObliczeniePodatku->PIT36PIT37_DoliczeniaDoPodatku, 100);
    TypeOver(set.get(), Proporcja(form, kdMal), 500);
    EXPECT_EQ(p->NullableValue(), Zl(900));
    EXPECT_EQ(form->ObliczeniePodatku->PIT36PIT37_Podatek->NullableValue(), Zl(0));

    SetPIT37(form);
    Calculate(set.get());
    // PIT-37 has no credit: the computed tax plus additions
    EXPECT_EQ(form->ObliczeniePodatku->PIT36PIT37_Podatek->NullableValue(), Zl(1100));
}

} // namespace
} // namespace vimo
