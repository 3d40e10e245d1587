#include "engine/forms/pitskala/ChildReliefRefund.h"
#include "engine/forms/pitskala/TaxDue.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"
#include "engine/forms/pitskala/tests/TaxTestHelpers.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciOsoby* Kolumna(TPITSkala* AForm, TKogoDane AKolumna) {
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
    for (const Case& c : {Case{400, 200, Zl(600), true}, Case{700, 300, Zl(1000), false}}) {
        SCOPED_TRACE(c.c1);
        auto set = NewSet(Rodzaj::Razem);
        TPITSkala* form = set.AddPITSkala(kdPod);
        SetPIT37(form);
        SetWspolnie(form);
        Calculate(set.get());
        TypeOver(set.get(), Kolumna(form, kdPod)->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod,
                 600);
        TypeOver(set.get(), Kolumna(form, kdMal)->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod,
                 400);
        Type(Kolumna(form, kdPod)->PIT36PIT37_SkladNaUbezpSpoleczIZdrow, c.c1);
        Type(Kolumna(form, kdMal)->PIT36PIT37_SkladNaUbezpSpoleczIZdrow, c.c2);
        Calculate(set.get());
        auto* p = form->DodatkowyZwrotZTytuluUlgiNaDzieci->PIT36PIT37_PrzyslugKwRoznicy;
        EXPECT_EQ(p->NullableValue(), c.p);
        const auto notes = MessagesStartingWith(p, u"W poz. ");
        ASSERT_EQ(notes.size(), c.notice ? 1u : 0u);
        if (c.notice) {
            EXPECT_EQ(notes[0].weight, errInfo);
            EXPECT_EQ(notes[0].text,
                      u"W poz. " + p->NumerPola() +
                          u" skorygowano przysługującą kwotę różnicy do sumy kwot z poz. " +
                          Kolumna(form, kdPod)->PIT36PIT37_SkladNaUbezpSpoleczIZdrow->NumerPola() +
                          u" i " +
                          Kolumna(form, kdMal)->PIT36PIT37_SkladNaUbezpSpoleczIZdrow->NumerPola() +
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
    EXPECT_EQ(
        Kolumna(form, kdPod)->PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod->NullableValue(),
        std::nullopt);
    EXPECT_EQ(s->PIT36PIT37_PrzyslugKwRoznicy->NullableValue(), std::nullopt);
    // Overpayment and difference both empty: the total refund is 0, not empty.
    EXPECT_EQ(s->PIT37_LacznaKwZwrotu->NullableValue(), Zl(0));
    TypeOver(set.get(), form->ObliczenieZobowiazaniaPodatkowego->PIT36PIT37_SumaNaleznychZaliczek,
             500);
    EXPECT_EQ(s->PIT37_LacznaKwZwrotu->NullableValue(), Zl(500));
}

TEST(ChildReliefRefund, Pit36AmountToPayReducedByTheDifference) {
    struct Case {
        int64_t p;
        std::optional<Amount> reduced, refund;
    };
    for (const Case& c :
         {Case{150, Zl(0), Zl(50)}, Case{100, Zl(0), Zl(0)}, Case{40, Zl(60), Zl(0)}}) {
        SCOPED_TRACE(c.p);
        auto set = NewSet(Rodzaj::Podatnika);
        TPITSkala* form = set.AddPITSkala(kdPod);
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

} // namespace
} // namespace vimo
