/*
 * Tests the refund of child relief that the tax was too small to absorb, from the difference in
 * each spouse's column, through the cap by contributions, to the final refund or amount to pay.
 * The difference is either typed over directly or derived from a PIT/O annex, where the entitled
 * and the deducted relief are typed over instead. Type and SetValue take effect with the next
 * Calculate, while results are read straight after TypeOver. Other tests cover the questions put
 * to the user when a figure cannot be computed, the notices of corrections, and the choice shared
 * by spouses who file separately.
 */
#include "engine/core/PositionNumbers.h"
#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pito/PitoChildReliefChoices.h"
#include "engine/forms/pito/PitoChildren.h"
#include "engine/forms/pito/PitoTaxDeductions.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/ChildReliefRefund.h"
#include "engine/forms/pitskala/IncomeDeductions.h"
#include "engine/forms/pitskala/TaxDue.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"
#include "engine/forms/pitskala/tests/TaxTestHelpers.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

// Works for either person on any kind of return used here: on an individual return the kdMal
// column can still be read, and its difference is expected to be empty.
TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciOsoby* KolumnaZwrotu(TPITSkala* AForm,
                                                                TKogoDane AKolumna) {
    return AForm->DodatkowyZwrotZTytuluUlgiNaDzieci
        ->PITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciMalzonkow->GetDodatkowyZwrotZTytuluUlgiNaDzieci(
            AKolumna);
}

TEST(ChildReliefRefund, JointDifferenceCappedByTheContributions) {
    struct Case {
        int64_t c1, c2;
        std::optional<Amount> p;
        bool notice;
    };
    // The differences add up to 600 + 400 = 1000. Contributions of 400 + 200 = 600 cut that to 600
    // and raise a notice; 700 + 300 = 1000 is exactly enough, so nothing is cut and no notice may
    // appear.
    for (const Case& c : {Case{400, 200, Zl(600), true}, Case{700, 300, Zl(1000), false}}) {
        SCOPED_TRACE(c.c1);
        auto set = NewSet(Rodzaj::Razem);
        TPITSkala* form = set.AddPITSkala(kdPod);
        SetPIT37(form);
        SetWspolnie(form);
        Calculate(set.get());
        // The differences are typed over because the set has no PIT/O to compute them from.
        TypeOver(set.get(),
                 KolumnaZwrotu(form, kdPod)->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod,
                 600);
        TypeOver(set.get(),
                 KolumnaZwrotu(form, kdMal)->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod,
                 400);
        // The contributions come from the persons' social contributions on this return.
        Type(pitskala_nodes::StratyOsoby(form, kdPod)
                 ->PIT36PIT37_SkladkaZUS->PIT36PIT37_ppSkladkaZUS,
             c.c1);
        Type(pitskala_nodes::StratyOsoby(form, kdMal)
                 ->PIT36PIT37_SkladkaZUS->PIT36PIT37_ppSkladkaZUS,
             c.c2);
        Calculate(set.get());
        auto* p = form->DodatkowyZwrotZTytuluUlgiNaDzieci->PIT36PIT37_PrzyslugKwRoznicy;
        EXPECT_EQ(p->NullableValue(), c.p);
        // The notice belongs to the entitled amount, not to the columns, and names the
        // contribution totals of both spouses since the cap is their sum.
        const auto notes = MessagesStartingWith(p, u"W poz. ");
        ASSERT_EQ(notes.size(), c.notice ? 1u : 0u);
        if (c.notice) {
            EXPECT_EQ(notes[0].weight, errInfo);
            EXPECT_EQ(
                notes[0].text,
                u"W poz. " + p->NumerPola() +
                    u" skorygowano przysługującą kwotę różnicy do sumy kwot z poz. " +
                    KolumnaZwrotu(form, kdPod)->PIT36PIT37_SkladNaUbezpSpoleczIZdrow->NumerPola() +
                    u" i " +
                    KolumnaZwrotu(form, kdMal)->PIT36PIT37_SkladNaUbezpSpoleczIZdrow->NumerPola() +
                    u".");
        }
        // PIT-37: the total refund is the overpayment plus the entitled difference.
        EXPECT_EQ(form->DodatkowyZwrotZTytuluUlgiNaDzieci->PIT37_LacznaKwZwrotu->NullableValue(),
                  c.p);
    }
}

TEST(ChildReliefRefund, NoPitoAnywhereLeavesNothingToRefund) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    SetPIT37(form);
    SetIndywidualnie(form);
    Calculate(set.get());
    auto* s = form->DodatkowyZwrotZTytuluUlgiNaDzieci;
    EXPECT_EQ(KolumnaZwrotu(form, kdPod)
                  ->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod->NullableValue(),
              std::nullopt);
    EXPECT_EQ(s->PIT36PIT37_PrzyslugKwRoznicy->NullableValue(), std::nullopt);
    // Overpayment and difference both empty: the total refund is 0, not empty.
    EXPECT_EQ(s->PIT37_LacznaKwZwrotu->NullableValue(), Zl(0));
    // Advances of 500 with no tax against them are an overpayment of 500. With the difference
    // still empty, the total refund equals the overpayment alone.
    TypeOver(set.get(), form->ObliczenieZobowiazaniaPodatkowego->PIT36PIT37_SumaNaleznychZaliczek,
             500);
    EXPECT_EQ(s->PIT37_LacznaKwZwrotu->NullableValue(), Zl(500));
}

TEST(ChildReliefRefund, Pit36AmountToPayReducedByTheDifference) {
    struct Case {
        int64_t p;
        std::optional<Amount> reduced, refund;
    };
    // The amount to pay is 100. A difference of 150 clears it and leaves 50 to refund, 100 clears
    // it exactly, and 40 lowers it to 60 with nothing to refund. Neither result goes below 0.
    for (const Case& c :
         {Case{150, Zl(0), Zl(50)}, Case{100, Zl(0), Zl(0)}, Case{40, Zl(60), Zl(0)}}) {
        SCOPED_TRACE(c.p);
        auto set = NewSet(Rodzaj::Podatnika);
        TPITSkala* form = set.AddPITSkala(kdPod);
        // SetPIT37 is left out on purpose: the form has to act as a PIT-36, which fills the
        // reduced amount and the refund in KwDoZaplaty and keeps the PIT-37 total empty.
        SetIndywidualnie(form);
        Calculate(set.get());
        TypeOver(set.get(), form->KwDoZaplaty->PIT36_KwotaDoZaplaty, 100);
        TypeOver(set.get(), form->DodatkowyZwrotZTytuluUlgiNaDzieci->PIT36PIT37_PrzyslugKwRoznicy,
                 c.p);
        EXPECT_EQ(form->KwDoZaplaty->PIT36_KwDoZaplatyPomnOPrzyslugKwRoznicy->NullableValue(),
                  c.reduced);
        EXPECT_EQ(form->KwDoZaplaty->PIT36_LacznaKwZwrotu->NullableValue(), c.refund);
        EXPECT_EQ(form->DodatkowyZwrotZTytuluUlgiNaDzieci->PIT37_LacznaKwZwrotu->NullableValue(),
                  std::nullopt);
    }
}

// A child's relief granted to a column of the annex and the relief the annex deducts there, both
// typed over (the annex computes them from the months and the tax).
void UlgaNaDziecko(TestSet& ASet, pito::TPITO* AAnnex, TKogoDane AKolumna, int64_t APrzyslugujaca,
                   int64_t AOdliczona) {
    // Writes to the annex's first child, which a newly added annex already has: the callers add no
    // child themselves. The annex must have been added before this runs.
    TypeOver(ASet.get(),
             AAnnex->Dzieci[0]->OdliczeniePIT->GetOdliczeniePIT(AKolumna)->PrzyslugOdliczenie,
             APrzyslugujaca);
    TypeOver(ASet.get(),
             AAnnex->OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(AKolumna)->UlgaNaDzieci,
             AOdliczona);
}

TEST(ChildReliefRefund, DifferencesAreTheReliefTheAnnexesCouldNotDeduct) {
    struct Case {
        const char* name;
        bool joint;
        int64_t entitled1, deducted1, entitled2, deducted2;
        std::optional<Amount> d1, d2;
    };
    // The difference is the entitled relief less the deducted one: 1112 - 500 = 612 and, for the
    // spouse, 300 - 100 = 200. When 1112 of 1112 is deducted the field is left empty, so code that
    // reads it must not expect 0.
    const Case cases[] = {
        {"relief left over", false, 1112, 500, 0, 0, Zl(612), std::nullopt},
        {"all deducted: empty, not 0", false, 1112, 1112, 0, 0, std::nullopt, std::nullopt},
        {"individual return has no spouse column", false, 1112, 500, 300, 100, Zl(612),
         std::nullopt},
        {"joint return: both columns", true, 1112, 500, 300, 100, Zl(612), Zl(200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto set = NewSet(c.joint ? Rodzaj::Razem : Rodzaj::Podatnika);
        TPITSkala* form = set.AddPITSkala(kdPod);
        SetPIT37(form);
        if (c.joint)
            SetWspolnie(form);
        else
            SetIndywidualnie(form);
        pito::TPITO* annex = form->VimoO->AddPITO();
        // The annex is calculated once before its figures are typed over.
        Calculate(set.get());
        UlgaNaDziecko(set, annex, kdPod, c.entitled1, c.deducted1);
        if (c.joint)
            UlgaNaDziecko(set, annex, kdMal, c.entitled2, c.deducted2);
        Calculate(set.get());
        EXPECT_EQ(KolumnaZwrotu(form, kdPod)
                      ->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod->NullableValue(),
                  c.d1);
        EXPECT_EQ(KolumnaZwrotu(form, kdMal)
                      ->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod->NullableValue(),
                  c.d2);
    }
}

TEST(ChildReliefRefund, ByHandTheUserIsAskedForTheDifferenceAndTheChoice) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    SetPIT37(form);
    SetIndywidualnie(form);
    pito::TPITO* annex = form->VimoO->AddPITO();
    // Each test in these files that expects a message about a missing amount or choice runs with
    // this switched on; the notices of corrections are tested without it.
    set->SetCheckAllErrors(true);
    Calculate(set.get());
    // 1000 entitled less 400 deducted leaves 600, which is what makes the choice between computing
    // by hand and by the program necessary.
    UlgaNaDziecko(set, annex, kdPod, 1000, 400);
    Calculate(set.get());
    auto* d1 = KolumnaZwrotu(form, kdPod)->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod;
    auto* choice = d1->PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci;
    // Relief left over and no choice made.
    ASSERT_EQ(MessagesStartingWith(choice, u"Nie dokonano wyboru").size(), 1u);
    EXPECT_EQ(Utf8(MessagesStartingWith(choice, u"Nie dokonano wyboru")[0].text),
              Utf8(u"Nie dokonano wyboru w poz. " + choice->NumerPola() + u"."));

    // Choosing to compute by hand answers the first question but withdraws the program's figure,
    // although the annex would still give 600. The field is empty until the user types it, and a
    // request for the amount replaces the request for the choice.
    choice->KwDodatkZwrotUlgaNaDzieciObliczSamodzielnie->SetValue(true);
    Calculate(set.get());
    EXPECT_TRUE(MessagesStartingWith(choice, u"Nie dokonano wyboru").empty());
    EXPECT_EQ(d1->NullableValue(), std::nullopt);
    const auto asked = MessagesStartingWith(d1, u"Nie podano kwoty");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].weight, errLow);
    EXPECT_EQ(Utf8(asked[0].text),
              Utf8(u"Nie podano kwoty podatnika - różnicy między kwotą przysługującego odliczenia "
                   u"a kwotą odliczoną w zeznaniu podatkowym."));
    Type(d1, 600);
    Calculate(set.get());
    EXPECT_EQ(d1->NullableValue(), Zl(600));
    EXPECT_TRUE(MessagesStartingWith(d1, u"Nie podano kwoty").empty());
}

TEST(ChildReliefRefund, AllReturnsKnownLeavesNoSpouseShare) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    SetPIT37(form);
    SetIndywidualnie(form);
    pito::TPITO* annex = form->VimoO->AddPITO();
    Calculate(set.get());
    // The spouse's share is a child node of the entitled difference; it holds what the spouse
    // claims on a separate return.
    auto* e = form->DodatkowyZwrotZTytuluUlgiNaDzieci->PIT36PIT37_PrzyslugKwRoznicy
                  ->PIT36PIT37_ppPrzyslugKwRoznicy;
    EXPECT_EQ(e->NullableValue(), std::nullopt);
    // Once the user states that all returns are known, a spouse's return that is not in the set
    // cannot bring a share, so empty becomes 0.
    annex->OdliczeniaOdPodatku->pp1UlgaNaDzieci->Pod->UstawMetode(
        pito::TMetodaUlgiNaDzieci::WszystkiePITZnane);
    Calculate(set.get());
    EXPECT_EQ(e->NullableValue(), Zl(0));
}

TEST(ChildReliefRefund, TheSpousesShareIsAskedForWhenTheProgramCannotKnowIt) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    SetPIT37(form);
    SetIndywidualnie(form);
    set->SetCheckAllErrors(true);
    Calculate(set.get());
    auto* e = form->DodatkowyZwrotZTytuluUlgiNaDzieci->PIT36PIT37_PrzyslugKwRoznicy
                  ->PIT36PIT37_ppPrzyslugKwRoznicy;
    TypeOver(set.get(),
             KolumnaZwrotu(form, kdPod)->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod, 500);
    // A difference of 500 is not enough to ask: with no contributions yet the refund is limited to
    // nothing, and the spouse's share could not change it. The 300 typed next creates an amount
    // that the share could reduce.
    EXPECT_TRUE(MessagesStartingWith(e, u"Nie podano przysługującej kwoty").empty());
    Type(pitskala_nodes::StratyOsoby(form, kdPod)->PIT36PIT37_SkladkaZUS->PIT36PIT37_ppSkladkaZUS,
         300);
    Calculate(set.get());
    const auto asked = MessagesStartingWith(e, u"Nie podano przysługującej kwoty");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].weight, errLow);
    EXPECT_EQ(Utf8(asked[0].text),
              Utf8(u"Nie podano przysługującej kwoty różnicy z odrębnego PIT-36 / PIT-37 "
                   u"małżonka. Jeśli wskazanej kwoty nie ma, wpisz 0,00."));
    // A typed 0 is an answer, unlike an empty field, and ends the question.
    TypeOver(set.get(), e, 0);
    EXPECT_TRUE(MessagesStartingWith(e, u"Nie podano przysługującej kwoty").empty());
}

TEST(ChildReliefRefund, ASpousesShareAboveTheContributionsLeavesNothing) {
    // The engine gives the return the printed numbers of the other returns' positions.
    RejestrujNumeryPolWgSciezki([](std::u16string_view AAnalytic) {
        return std::u16string(AAnalytic.starts_with(u"PIT37.") ? u"134" : u"");
    });
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    SetPIT37(form);
    SetIndywidualnie(form);
    Calculate(set.get());
    auto* p = form->DodatkowyZwrotZTytuluUlgiNaDzieci->PIT36PIT37_PrzyslugKwRoznicy;
    TypeOver(set.get(),
             KolumnaZwrotu(form, kdPod)->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod, 500);
    Type(pitskala_nodes::StratyOsoby(form, kdPod)->PIT36PIT37_SkladkaZUS->PIT36PIT37_ppSkladkaZUS,
         100);
    // The contributions of 100 limit both spouses together, and a share of 2000 already uses up
    // more than that. The result stops at 0 instead of going negative. This call also brings in
    // the 100 typed just before, without a separate Calculate.
    TypeOver(set.get(), p->PIT36PIT37_ppPrzyslugKwRoznicy, 2000);
    // The registration is not tied to this set, so it is withdrawn before the assertions: a
    // failing ASSERT_EQ leaves the test at once and would let the number 134 leak into later
    // tests. The notice has already been composed by then.
    RejestrujNumeryPolWgSciezki(nullptr);
    EXPECT_EQ(p->NullableValue(), Zl(0));
    const auto notes = MessagesStartingWith(p, u"W poz. ");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].weight, errInfo);
    EXPECT_EQ(Utf8(notes[0].text),
              Utf8(u"W poz. " + p->NumerPola() +
                   u" skorygowano kwotę do 0,00 - suma kwot z poz.  PIT-36 i poz. 134 PIT-37 "
                   u"każdego z małżonków nie może przekroczyć sumy kwot z poz. " +
                   KolumnaZwrotu(form, kdPod)->PIT36PIT37_SkladNaUbezpSpoleczIZdrow->NumerPola() +
                   u" i " +
                   KolumnaZwrotu(form, kdMal)->PIT36PIT37_SkladNaUbezpSpoleczIZdrow->NumerPola() +
                   u"."));
}

TEST(ChildReliefRefund, TheChoiceOfOneSpousesReturnCarriesOverToTheOther) {
    // Spouses filing separately have two returns in one set, and the choice has to agree on both.
    auto set = NewSet(Rodzaj::Osobno);
    TPITSkala* own = set.AddPITSkala(kdPod);
    TPITSkala* spouses = set.AddPITSkala(kdMal);
    for (TPITSkala* f : {own, spouses}) {
        SetPIT37(f);
        SetIndywidualnie(f);
    }
    Calculate(set.get());
    // Reads the kdPod column on both forms, since each separate return keeps its owner's figures
    // in the first column, also when the owner is the spouse.
    auto choice = [](TPITSkala* AForm) {
        return KolumnaZwrotu(AForm, kdPod)
            ->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod
            ->PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci;
    };
    // Typed on the spouse's return, the choice reaches the taxpayer's.
    choice(spouses)->KwDodatkZwrotUlgaNaDzieciObliczSamodzielnie->SetValue(true);
    Calculate(set.get());
    EXPECT_FALSE(choice(own)->Empty());
    EXPECT_TRUE(choice(own)->KwDodatkZwrotUlgaNaDzieciObliczSamodzielnie->Value());
    // Typed back on the taxpayer's, it reaches the spouse's.
    choice(own)->KwDodatkZwrotUlgaNaDzieciObliczPrzezProgram->SetValue(true);
    Calculate(set.get());
    EXPECT_TRUE(choice(spouses)->KwDodatkZwrotUlgaNaDzieciObliczPrzezProgram->Value());
}

} // namespace
} // namespace vimo
