/*
 * Drives the foreign income of the return through both methods: progression, fed by part A of the
 * PIT/ZG annexes, and proportional, fed by part B and the tax paid abroad. Amounts go from an
 * annex to the matching row of the return, through the cost limits, into the income of a source
 * and the total of the person's column. The proportional method then turns income and tax paid
 * into a credit against the tax. Type gets just a field, so a recalculation has to follow it;
 * TypeOver also gets the set, and results are read straight after it.
 */
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/OtherIncomeSections.h"
#include "engine/forms/pitskala/PersonalActivitySection.h"
#include "engine/forms/pitskala/TaxComputation.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"
#include "engine/forms/pitskala/tests/TaxTestHelpers.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

// Root of the progression method in one person's column; its own value is the total over the
// sources of income.
TPIT36_DochodyOsiagnieteZaGranica* Progres(TPITSkala* AForm, TKogoDane AKolumna = kdPod) {
    return AForm->ObliczeniePodatkuMalzonkow->GetObliczeniePodatku(AKolumna)
        ->PIT36_DochodyOsiagnieteZaGranica;
}

// Root of the proportional method in the same kind of column. Its own value is the credit: the
// smaller of the tax paid abroad and the foreign income's share of the computed tax, or empty when
// there is no foreign income.
TPIT36_PodatekZaplaconyZaGranica* Proporcja(TPITSkala* AForm, TKogoDane AKolumna = kdPod) {
    return AForm->ObliczeniePodatkuMalzonkow->GetObliczeniePodatku(AKolumna)
        ->PIT36_PodatekZaplaconyZaGranica;
}

TEST(ForeignIncome, DefaultsComputeFromPitzg) {
    auto set = NewSet(Rodzaj::Razem);
    TPITSkala* form = set.AddPITSkala(kdPod);
    // After this helper and one calculation, both methods are set to be computed by the program,
    // in both columns of a joint return. The tests that expect sums from the annexes start from
    // this state.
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
    // Part A of the person's PIT/ZG carries the amounts of the progression method.
    TPITZG* zg = form->VimoZG->GetVimoZG(kdPod)->AddPITZG();
    // ASSERT ends the test here if no annex was added; the lines below dereference it.
    ASSERT_NE(zg, nullptr);
    auto* zgPrawa = zg->PIT36->Prawa->PITZG_ADochodPrawa;
    Type(zgPrawa->PITZG_ppAPrzychPrawa, 10000);
    Type(zgPrawa->PITZG_ppAKosztyPrawa, 2000);
    Type(zgPrawa->PITZG_ppAKosztyPrawa50Proc, 5000);
    auto* zgSp = zg->PIT36->StosunekPracy->PITZG_ADochodSP->PITZG_ppASPBezAutors50Proc;
    Type(zgSp->PrzychSP, 30000);
    Type(zgSp->KosztySPKw, 1500);
    Type(zgSp->KosztySPBilety, 2000);
    auto* zgDg = zg->PIT36->DG->PITZG_ADochodDG;
    Type(zgDg->PITZG_ppAPrzychDG, 1000);
    Type(zgDg->PITZG_ppAKosztyDG, 1500);

    auto* prawa = Progres(form)->PIT36_ZagranicaDochodPrawaAutorskieMetProgres;
    auto* sp = Progres(form)->PIT36_ZagranicaDochodSPMetProgres;
    auto* a = sp->PIT36_ZagranicaSPBezAutors50ProcMetProgres;
    auto* answers = a->PIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres;
    // One employment without commuting goes with the 1335 limit checked below, so both answers are
    // set before the calculation.
    answers->PIT36_ZagranicaKosztySPIloscSPMetProgres->ZJednegoSP->SetValue(true);
    answers->PIT36_ZagranicaKosztySPInfoDojazdMetProgres->BezDojazdu->SetValue(true);
    auto* dg = Progres(form)->PIT36_ZagranicaDochodDGMetProgres;
    Calculate(set.get());

    EXPECT_EQ(prawa->PIT36_ZagranicaPrzychodPrawaAutorskieMetProgres->NullableValue(), Zl(10000));
    // Both kinds of cost reduce the revenue: 10000 - 2000 - 5000 = 3000.
    EXPECT_EQ(prawa->NullableValue(), Zl(3000));
    EXPECT_EQ(a->PIT36_ZagranicaKosztySPKwPoLimicieMetProgres->NullableValue(), Zl(1335));
    // Of the capped costs and the tickets the larger is deducted, not their sum: 2000 beats 1335,
    // so 30000 - 2000 = 28000.
    EXPECT_EQ(sp->NullableValue(), Zl(28000));
    // 1000 - 1500 would be -500. A loss is shown as 0 and takes nothing from the other sources, so
    // the total is 3000 + 28000 = 31000.
    EXPECT_EQ(dg->NullableValue(), Zl(0));
    EXPECT_EQ(Progres(form)->NullableValue(), Zl(31000));

    Type(zgPrawa->PITZG_ppAKosztyPrawa50Proc, 9000);
    Calculate(set.get());
    // Costs of 2000 + 9000 now exceed the revenue of 10000, so the income stops at 0 instead of
    // -1000.
    EXPECT_EQ(prawa->NullableValue(), Zl(0));

    SetPIT37(form);
    Calculate(set.get());
    // The annex amounts are still typed, but on a PIT-37 the income and the total become empty,
    // not 0.
    EXPECT_EQ(prawa->NullableValue(), std::nullopt);
    EXPECT_EQ(Progres(form)->NullableValue(), std::nullopt);
}

TEST(ForeignIncome, TotalSumsTheSourcesWithAPitzg) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    PrzygotujDomyslneDochodyZagraniczne(form);
    Calculate(set.get());
    // Amounts typed over the sums of the sources count only once the person has a PIT/ZG.
    auto* dg = Progres(form)->PIT36_ZagranicaDochodDGMetProgres;
    TypeOver(set.get(), dg->PIT36_ZagranicaPrzychodDGMetProgres, 5000);
    TypeOver(set.get(), dg->PIT36_ZagranicaKosztyDGMetProgres, 1000);
    auto* najem = Progres(form)->PIT36_ZagranicaDochodNajemMetProgres;
    TypeOver(set.get(), najem->PIT36_ZagranicaPrzychodNajemMetProgres, 700);
    // The source itself works without an annex, 5000 - 1000 = 4000, while the column total stays
    // empty until one is attached. The annex added below is left blank, so 4000 + 700 = 4700 comes
    // from the typed amounts alone; Calculate has to keep them and not replace them with the empty
    // annex sums.
    EXPECT_EQ(dg->NullableValue(), Zl(4000));
    EXPECT_EQ(Progres(form)->NullableValue(), std::nullopt);
    ASSERT_NE(form->VimoZG->GetVimoZG(kdPod)->AddPITZG(), nullptr);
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
    TPITZG* zg = form->VimoZG->GetVimoZG(kdPod)->AddPITZG();
    ASSERT_NE(zg, nullptr);
    // Just point 5 is over its limit: 1500 is admitted as 1335, the 5000 of points 2, 4, 6 and 8
    // passes whole, and the costs come to 1335 + 5000 = 6335.
    Type(zg->PIT36->DzialOsob->PITZG_ADochodDzialOsob->PITZG_ppAKosztyDzialOsob_Art13Pkt5Kw, 1500);
    Type(zg->PIT36->DzialOsob->PITZG_ADochodDzialOsob->PITZG_ppAKosztyDzialOsob_Art13Pkt2i4i6i8Kw,
         5000);
    set->SetCheckAllErrors(true);
    Calculate(set.get());
    EXPECT_EQ(koszty->PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProgres->NullableValue(),
              Zl(1335));
    EXPECT_EQ(koszty->NullableValue(), Zl(6335));
    // The whole progression node is searched, so a single match also shows that the notice is not
    // repeated on a nested row.
    EXPECT_EQ(MessagesStartingWith(Progres(form), u"Kwotę kosztów uzyskania przychodu z tytułu "
                                                  u"jednego stosunku prawnego art. 13 pkt 5")
                  .size(),
              1u);

    // Several payers lift the limit meant for one legal relationship, so the full 1500 is
    // admitted. The annex is not touched; the answer on the return alone changes the result.
    Progres(form)->PIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProgres->ZWieluSP->SetValue(
        true);
    Calculate(set.get());
    EXPECT_EQ(koszty->PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProgres->NullableValue(),
              Zl(1500));
}

TEST(ForeignIncome, TaxPaidAbroadCappedByTheShareOfTheTax) {
    struct Case {
        int64_t paid;
        // Must hold a value in each case, because the check of the final tax dereferences it.
        std::optional<Amount> credit;
    };
    // The limit is the computed tax times the foreign income over the income of both columns:
    // 10000 * 20000 / (60000 + 20000) = 2500. The cases lie above it, below it and exactly on it.
    // The spouse's 20000 counts in the divisor although the return is individual; with 60000 alone
    // the limit would be about 3333 and the 3000 would pass uncapped.
    for (const Case& c : {Case{3000, Zl(2500)}, Case{2000, Zl(2000)}, Case{2500, Zl(2500)}}) {
        SCOPED_TRACE(c.paid);
        // A new set for each case keeps the amounts typed over in one case out of the next.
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
        TypeOver(set.get(), p->PIT36_pp2PodatekZaplaconyZaGranica, c.paid);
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
    // Both columns get tax paid abroad and no foreign income. The credit must stay empty in both,
    // but just the taxpayer's column may complain.
    for (TKogoDane k : {kdPod, kdMal}) {
        Type(Proporcja(form, k)->PIT36_pp2PodatekZaplaconyZaGranica, 3000);
        // The program otherwise fills this field from the annexes, and there is none here, so the
        // typed amount is locked before the next Calculate.
        Proporcja(form, k)->PIT36_pp2PodatekZaplaconyZaGranica->SetCalcLockByUser(true);
    }
    Calculate(set.get());
    for (TKogoDane k : {kdPod, kdMal})
        EXPECT_EQ(Proporcja(form, k)->NullableValue(), std::nullopt);
    // Messages takes no prefix, so the size check also rules out a second message of another kind.
    // The complaint sits on the empty income, not on the tax that was typed.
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
    TypeOver(set.get(), p->PIT36_pp2PodatekZaplaconyZaGranica, 900);
    TypeOver(set.get(), form->RazemDochodyMalzonkow->GetDochody(kdPod)->PIT36PIT37_RazemDochod,
             50000);
    Type(form->ObliczeniePodatku->PIT36PIT37_DoliczeniaDoPodatku, 100);
    // This goes over the spouse's credit itself and not its parts, so that column needs no foreign
    // income to have one.
    TypeOver(set.get(), Proporcja(form, kdMal), 500);
    // The foreign income is the whole income, so the limit is 1000 * 50000 / 50000 = 1000 and the
    // 900 paid is credited in full. The tax would then be 1000 + 100 - 900 - 500 = -300, and is
    // shown as 0.
    EXPECT_EQ(p->NullableValue(), Zl(900));
    EXPECT_EQ(form->ObliczeniePodatku->PIT36PIT37_Podatek->NullableValue(), Zl(0));

    SetPIT37(form);
    Calculate(set.get());
    // PIT-37 has no credit: the computed tax plus additions
    EXPECT_EQ(form->ObliczeniePodatku->PIT36PIT37_Podatek->NullableValue(), Zl(1100));
}

// The proportional method takes the employment amounts the return shows, which come from part B
// of the person's PIT/ZG, and the tax paid abroad from the same annexes.
TEST(ForeignIncome, ProportionalEmploymentFromTheReturnRow) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    PrzygotujDomyslneDochodyZagraniczne(form);
    Calculate(set.get());
    SetIndywidualnie(form);
    Calculate(set.get());
    TPITZG* zg = form->VimoZG->GetVimoZG(kdPod)->AddPITZG();
    ASSERT_NE(zg, nullptr);
    auto* b = zg->PIT36->StosunekPracy->PITZG_BDochodSP->PITZG_ppBSPBezAutors50Proc;
    Type(b->PrzychSP, 30000);
    Type(b->KosztySPKw, 1500);
    Type(b->KosztySPBilety, 2000);
    Type(zg->PIT36->StosunekPracy->PITZG_PodatekSP, 1200);
    auto* sp = Proporcja(form)->PIT36_ZagranicaDochodSPMetProporcjon;
    auto* a = sp->PIT36_ZagranicaSPBezAutors50ProcProporcjon;
    auto* answers = a->PIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProporcjon;
    answers->PIT36_ZagranicaKosztySPIloscSPMetProporcjon->ZJednegoSP->SetValue(true);
    answers->PIT36_ZagranicaKosztySPInfoDojazdMetProporcjon->BezDojazdu->SetValue(true);
    Calculate(set.get());

    EXPECT_EQ(a->PIT36_ZagranicaPrzychodSPMetProporcjon->NullableValue(), Zl(30000));
    // The 1500 from the annex stays visible in its own row. The limit is applied in a separate
    // row, so the amount copied and the amount admitted can differ without one overwriting the
    // other.
    EXPECT_EQ(a->PIT36_ZagranicaKosztySPKwMetProporcjon->NullableValue(), Zl(1500));
    EXPECT_EQ(a->PIT36_ZagranicaKosztySPBiletyMetProporcjon->NullableValue(), Zl(2000));
    EXPECT_EQ(a->PIT36_ZagranicaKosztySPKwPoLimicieMetProporcjon->NullableValue(), Zl(1335));
    // The tickets of 2000 are larger than the capped 1335, so 30000 - 2000 = 28000.
    EXPECT_EQ(sp->NullableValue(), Zl(28000));
    // Employment is the one source filled in, so the foreign income of the method equals it.
    EXPECT_EQ(Proporcja(form)->PIT36_pp1PodatekZaplaconyZaGranica->NullableValue(), Zl(28000));
    EXPECT_EQ(Proporcja(form)->PIT36_pp2PodatekZaplaconyZaGranica->NullableValue(), Zl(1200));
    // The annex of the taxpayer is not the spouse's.
    EXPECT_EQ(Proporcja(form, kdMal)->PIT36_pp2PodatekZaplaconyZaGranica->NullableValue(),
              std::nullopt);

    // With the tickets no greater than the capped costs, the capped costs are taken and the
    // cap is noticed on the foreign income.
    Type(b->KosztySPBilety, 1000);
    Calculate(set.get());
    // 30000 - 1335 = 28665. The 1000 of tickets is dropped, not added to the capped costs.
    EXPECT_EQ(sp->NullableValue(), Zl(28665));
    EXPECT_EQ(MessagesStartingWith(Proporcja(form)->PIT36_pp1PodatekZaplaconyZaGranica,
                                   u"Kwotę kosztów uzyskania przychodu ograniczono do "
                                   u"przysługującego limitu kosztów z jednego stosunku pracy w "
                                   u"wysokości ")
                  .size(),
              1u);
}

TEST(ForeignIncome, ProportionalPersonalActivityCappedPerPoint) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    PrzygotujDomyslneDochodyZagraniczne(form);
    Calculate(set.get());
    SetIndywidualnie(form);
    Calculate(set.get());
    TPITZG* zg = form->VimoZG->GetVimoZG(kdPod)->AddPITZG();
    ASSERT_NE(zg, nullptr);
    auto* b = zg->PIT36->DzialOsob->PITZG_BDochodDzialOsob;
    Type(b->PITZG_ppBPrzychDzialOsob, 5000);
    Type(b->PITZG_ppBKosztyDzialOsob_Art13Pkt5Kw, 1500);
    Type(b->PITZG_ppBKosztyDzialOsob_Art13Pkt2i4i6i8Kw, 500);
    set->SetCheckAllErrors(true);
    Calculate(set.get());

    // Here the rows for the points of art. 13 hang directly on the method's root, while the
    // progression method keeps them in a nested cost node.
    TPIT36_PodatekZaplaconyZaGranica* p = Proporcja(form);
    EXPECT_EQ(p->PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProporcjon->NullableValue(),
              Zl(1335));
    EXPECT_EQ(p->PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProporcjon->NullableValue(),
              std::nullopt);
    // Points 2, 4, 6 and 8 are never capped.
    EXPECT_EQ(p->PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt2i4i6i8KwMetProporcjon->NullableValue(),
              Zl(500));
    // 5000 - 1335 - 500 = 3165; the empty point 7 takes nothing away.
    EXPECT_EQ(p->PIT36_ZagranicaDochodDzialOsobMetProporcjon->NullableValue(), Zl(3165));
    EXPECT_EQ(p->PIT36_pp1PodatekZaplaconyZaGranica->NullableValue(), Zl(3165));
    // The prefix stops just before the quoted amount, so it pins the point of art. 13 and not the
    // figure.
    const auto notices = MessagesStartingWith(
        p->PIT36_pp1PodatekZaplaconyZaGranica,
        u"Kwotę kosztów uzyskania przychodu z tytułu jednego stosunku prawnego art. 13 pkt 5 "
        u"ustawy (tj. kwotę ");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].weight, errInfo);

    p->PIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProporcjon->ZWieluSP->SetValue(true);
    Calculate(set.get());
    EXPECT_EQ(p->PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProporcjon->NullableValue(),
              Zl(1500));
    // The 165 that the limit had cut off is now deducted as well, so the income falls from 3165 to
    // 5000 - 1500 - 500 = 3000.
    EXPECT_EQ(p->PIT36_ZagranicaDochodDzialOsobMetProporcjon->NullableValue(), Zl(3000));

    // Costs above the revenue give 0, not a negative income.
    Type(b->PITZG_ppBPrzychDzialOsob, 1000);
    Calculate(set.get());
    // 1000 - 1500 - 500 would be -1000.
    EXPECT_EQ(p->PIT36_ZagranicaDochodDzialOsobMetProporcjon->NullableValue(), Zl(0));
}

TEST(ForeignIncome, TypedTotalsOfTheProportionalMethod) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    PrzygotujDomyslneDochodyZagraniczne(form);
    Calculate(set.get());
    SetIndywidualnie(form);
    set->SetCheckAllErrors(true);
    Calculate(set.get());
    TPIT36_PodatekZaplaconyZaGranica* p = Proporcja(form);
    // Typed tax paid abroad with no PIT/ZG: the annex is asked for.
    TypeOver(set.get(), p->PIT36_pp2PodatekZaplaconyZaGranica, 1000);
    auto missing =
        MessagesStartingWith(p->PIT36_pp2PodatekZaplaconyZaGranica,
                             u"Nie załączono załącznika(-ów) PIT/ZG podatnika. Do poz. ");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].weight, errHigh);

    // With a PIT/ZG whose total differs, the message names the annex's total instead.
    TPITZG* zg = form->VimoZG->GetVimoZG(kdPod)->AddPITZG();
    ASSERT_NE(zg, nullptr);
    Type(zg->PIT36->StosunekPracy->PITZG_PodatekSP, 1200);
    Calculate(set.get());
    // The annex holds 1200, but the typed 1000 stands: the difference is reported and not
    // corrected.
    EXPECT_EQ(p->PIT36_pp2PodatekZaplaconyZaGranica->NullableValue(), Zl(1000));
    // The message about the missing annex contains the same phrase further on in its text.
    // Matching from the start of the text keeps the two apart.
    EXPECT_EQ(MessagesStartingWith(p->PIT36_pp2PodatekZaplaconyZaGranica, u"Do poz. ").size(), 1u);

    // Typing the income while the annex holds the tax paid abroad: the empty income is reported.
    p->PIT36_pp1aPodatekZaplaconyZaGranica->DochodyOsiagnieteZaGranicaMetProporcjonSamodzielnie
        ->SetValue(true);
    Calculate(set.get());
    // The annex has tax but no income, so once the income is left to the user its row is empty,
    // and that row carries the message.
    const auto empty =
        MessagesStartingWith(p->PIT36_pp1PodatekZaplaconyZaGranica, u"Nie wypełniono poz. ");
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0].weight, errLow);
}

TEST(ForeignIncome, ProgressionAmountsSummedOverTheAnnexes) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    PrzygotujDomyslneDochodyZagraniczne(form);
    Calculate(set.get());
    auto* najem = Progres(form)->PIT36_ZagranicaDochodNajemMetProgres;
    auto* emer = Progres(form)->PIT36_ZagranicaDochodEmerytRentMetProgres;
    // No annex: every sum is empty.
    EXPECT_EQ(najem->PIT36_ZagranicaPrzychodNajemMetProgres->NullableValue(), std::nullopt);
    TPITZG* first = form->VimoZG->GetVimoZG(kdPod)->AddPITZG();
    TPITZG* second = form->VimoZG->GetVimoZG(kdPod)->AddPITZG();
    ASSERT_NE(second, nullptr);
    Type(first->PIT36->Najem->PITZG_ADochodNajem->PITZG_ppAPrzychNajem, 100);
    // The pensions are entered in two steps, 800 in the second annex and 200 in the first after a
    // calculation. The sum must therefore pick up an amount added to an annex that was empty for
    // this source when last calculated.
    Type(second->PIT36->InneZrodla->PITZG_ADochodInneZrodlaIEmer->PITZG_pp1APrzychEmer, 800);
    Calculate(set.get());
    Type(first->PIT36->InneZrodla->PITZG_ADochodInneZrodlaIEmer->PITZG_pp1APrzychEmer, 200);
    Calculate(set.get());
    // An empty amount of the other annex adds nothing.
    EXPECT_EQ(najem->PIT36_ZagranicaPrzychodNajemMetProgres->NullableValue(), Zl(100));
    EXPECT_EQ(najem->NullableValue(), Zl(100));
    EXPECT_EQ(emer->NullableValue(), Zl(1000));
    // Rental and pensions together: 100 + 1000 = 1100.
    EXPECT_EQ(Progres(form)->NullableValue(), Zl(1100));
    // The spouse's sums do not see the taxpayer's annexes.
    EXPECT_EQ(Progres(form, kdMal)->PIT36_ZagranicaDochodEmerytRentMetProgres->NullableValue(),
              std::nullopt);

    SetPIT37(form);
    Calculate(set.get());
    // A PIT-37 empties the pensions; the other sums keep their values.
    EXPECT_EQ(emer->NullableValue(), std::nullopt);
    EXPECT_EQ(najem->PIT36_ZagranicaPrzychodNajemMetProgres->NullableValue(), Zl(100));
}

// The number of payers of a point of art. 13 follows the annexes while the point has costs; a
// return that says one payer against an annex that says several is told to correct it.
TEST(ForeignIncome, PayersOfArt13DerivedFromTheAnnexes) {
    // Both methods go through the same steps; progression reads part A of the annex and the
    // proportional method part B.
    for (bool progression : {true, false}) {
        SCOPED_TRACE(progression ? "progression" : "proportional");
        auto set = NewSet(Rodzaj::Podatnika);
        TPITSkala* form = set.AddPITSkala(kdPod);
        PrzygotujDomyslneDochodyZagraniczne(form);
        Calculate(set.get());
        SetIndywidualnie(form);
        set->SetCheckAllErrors(true);
        Calculate(set.get());
        TPITZG* zg = form->VimoZG->GetVimoZG(kdPod)->AddPITZG();
        ASSERT_NE(zg, nullptr);
        auto* a = zg->PIT36->DzialOsob->PITZG_ADochodDzialOsob;
        auto* b = zg->PIT36->DzialOsob->PITZG_BDochodDzialOsob;
        // The two methods name different members here. Casting one branch to the base type gives
        // the conditional a single type, to which the other branch converts, so the checks below
        // can be shared.
        TPIT36_IloscStosunkowPrawnych* choice =
            progression
                ? static_cast<TPIT36_IloscStosunkowPrawnych*>(
                      Progres(form)->PIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProgres)
                : Proporcja(form)->PIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProporcjon;
        TPFKwotowe* admitted =
            progression
                ? static_cast<TPFKwotowe*>(
                      Progres(form)
                          ->PIT36_ZagranicaDochodDzialOsobMetProgres
                          ->PIT36_ZagranicaKosztyDzialOsobMetProgres
                          ->PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProgres)
                : Proporcja(form)->PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProporcjon;
        Calculate(set.get());
        // No costs of the point: no number of payers.
        EXPECT_TRUE(choice->Empty());

        TPITZG_IloscPodm* annexChoice = progression
                                            ? a->PITZG_ppAKosztyDzialOsob_Art13Pkt5IloscPodm
                                            : b->PITZG_ppBKosztyDzialOsob_Art13Pkt5IloscPodm;
        Type(progression ? a->PITZG_ppAKosztyDzialOsob_Art13Pkt5Kw
                         : b->PITZG_ppBKosztyDzialOsob_Art13Pkt5Kw,
             1500);
        Type(zg->PIT36->StosunekPracy->PITZG_PodatekSP, 100);
        Calculate(set.get());
        // Costs in the annex are enough to bring an answer. The test has set none so far, and the
        // return shows one payer, which limits the 1500 to 1335.
        EXPECT_TRUE(choice->ZJednegoSP->Value());
        EXPECT_EQ(admitted->NullableValue(), Zl(1335));

        // Changed on the annex alone. The return follows, as the test has not yet set an answer
        // there, and the full 1500 is admitted.
        annexChoice->ZKilkuStosunkowPrawnych->SetValue(true);
        Calculate(set.get());
        EXPECT_TRUE(choice->ZWieluSP->Value());
        EXPECT_EQ(admitted->NullableValue(), Zl(1500));

        // The order matters: the annex must already say several payers when the return is set to
        // one, since the note is about that contradiction. It is attached to the choice on the
        // return.
        choice->ZJednegoSP->SetValue(true);
        Calculate(set.get());
        const auto notes =
            MessagesStartingWith(choice, u"Przynajmniej na jednym załączniku PIT/ZG");
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0].weight, errMid);
    }
}

// The answers on the foreign employments follow the annexes while the section has costs.
TEST(ForeignIncome, EmploymentAnswersDerivedFromTheAnnexes) {
    for (bool progression : {true, false}) {
        SCOPED_TRACE(progression ? "progression" : "proportional");
        auto set = NewSet(Rodzaj::Podatnika);
        TPITSkala* form = set.AddPITSkala(kdPod);
        PrzygotujDomyslneDochodyZagraniczne(form);
        Calculate(set.get());
        SetIndywidualnie(form);
        Calculate(set.get());
        TPITZG* zg = form->VimoZG->GetVimoZG(kdPod)->AddPITZG();
        ASSERT_NE(zg, nullptr);
        auto* sp = zg->PIT36->StosunekPracy;
        auto* a = sp->PITZG_ADochodSP->PITZG_ppASPBezAutors50Proc;
        auto* b = sp->PITZG_BDochodSP->PITZG_ppBSPBezAutors50Proc;
        // The answers sit under different members in the two methods. Pointers to the base types
        // let one set of checks serve both; each branch below must set all three before they are
        // used.
        TPIT36_IloscStosunkowPracy* ilosc = nullptr;
        TPIT36_InfoDojazd* dojazd = nullptr;
        TPIT36_DodatekZaRozlake* rozlaka = nullptr;
        if (progression) {
            auto* answers =
                Progres(form)
                    ->PIT36_ZagranicaDochodSPMetProgres->PIT36_ZagranicaSPBezAutors50ProcMetProgres
                    ->PIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres;
            ilosc = answers->PIT36_ZagranicaKosztySPIloscSPMetProgres;
            dojazd = answers->PIT36_ZagranicaKosztySPInfoDojazdMetProgres;
            rozlaka = answers->PIT36_ZagranicaKosztySPDodatekZaRozlakeMetProgres;
        } else {
            auto* answers = Proporcja(form)
                                ->PIT36_ZagranicaDochodSPMetProporcjon
                                ->PIT36_ZagranicaSPBezAutors50ProcProporcjon
                                ->PIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProporcjon;
            ilosc = answers->PIT36_ZagranicaKosztySPIloscSPMetProporcjon;
            dojazd = answers->PIT36_ZagranicaKosztySPInfoDojazdMetProporcjon;
            rozlaka = answers->PIT36_ZagranicaKosztySPDodatekZaRozlakeMetProporcjon;
        }
        Calculate(set.get());
        // No costs: no answers.
        EXPECT_TRUE(ilosc->Empty());
        EXPECT_TRUE(dojazd->Empty());

        Type(progression ? a->KosztySPKw : b->KosztySPKw, 1500);
        Calculate(set.get());
        // Costs alone give two answers, one employment and no commuting. The question about the
        // separation allowance stays open at this point.
        EXPECT_TRUE(ilosc->ZJednegoSP->Value());
        EXPECT_TRUE(dojazd->BezDojazdu->Value());
        EXPECT_TRUE(rozlaka->Empty());

        TPITZG_IloscSP* zgIlosc = progression
                                      ? a->PITZG_ppAKosztySPBezAutorskDodatkInf->KosztySPIloscSP
                                      : b->PITZG_ppBKosztySPBezAutorskDodatkInf->KosztySPIloscSP;
        TPITZG_InfoDojazd* zgDojazd =
            progression ? a->PITZG_ppAKosztySPBezAutorskDodatkInf->KosztySPInfoDojazd
                        : b->PITZG_ppBKosztySPBezAutorskDodatkInf->KosztySPInfoDojazd;
        // The answers are changed on the annex, not on the return, so the checks below show that
        // the return takes them over.
        zgIlosc->ZWieluSP->SetValue(true);
        Calculate(set.get());
        zgDojazd->ZDojazdem->SetValue(true);
        Calculate(set.get());
        EXPECT_TRUE(ilosc->ZWieluSP->Value());
        EXPECT_TRUE(dojazd->ZDojazdem->Value());
        // The test never sets this answer. It comes from the calculation, which fills in that no
        // allowance was paid.
        EXPECT_TRUE(rozlaka->NieBylWyplDodatekZaRozlake->Value());
    }
}

TEST(ForeignIncome, PersonWithPitzgMustChooseWhoComputesTheForeignIncome) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    set->SetCheckAllErrors(true);
    // The helper for the default choices is not called in this test, because it would settle the
    // very question that has to stay open.
    auto* choice = Progres(form)->PIT36_ppDochodyOsiagnieteZaGranica;
    // Recalculates at each call, so the count reflects the edit made just before it; the edits
    // themselves do not calculate.
    const auto noChoice = [&] {
        Calculate(set.get());
        return MessagesStartingWith(choice, u"Nie dokonano wyboru w poz.").size();
    };
    // Cleared explicitly, so that the first count of 0 is due to the absent annex and not to an
    // answer already present.
    choice->SetEmpty(true);
    EXPECT_EQ(noChoice(), 0u) << "no PIT/ZG, nothing to choose";

    // The question concerns an annex with income of art. 27 ust. 8.
    TPITZG* zg = form->VimoZG->GetVimoZG(kdPod)->AddPITZG();
    ASSERT_NE(zg, nullptr);
    // One rental amount in part A is enough to raise the question.
    Type(zg->PIT36->Najem->PITZG_ADochodNajem->PITZG_ppAPrzychNajem, 100);
    EXPECT_EQ(noChoice(), 1u);
    // Searched again because noChoice returns just the count, and the weight has to be read from
    // the message itself. No recalculation is needed in between.
    auto found = MessagesStartingWith(choice, u"Nie dokonano wyboru w poz.");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].weight, errMid);

    // Choosing to enter the income by hand is an answer too, so the message goes away although no
    // amount has been typed on the return.
    choice->DochodyOsiagnieteZaGranicaSamodzielnie->SetValue(true);
    EXPECT_EQ(noChoice(), 0u);
}

} // namespace
} // namespace vimo
