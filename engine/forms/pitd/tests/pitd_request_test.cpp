// The spouses' request of the PIT/D annex: the second amount of a pair completes the first up
// to the total, the checks keep the pair within it, and the separation ruling keeps the spouse
// off the annex.

#include "engine/forms/pitd/tests/PITDTestSet.h"

namespace vimo {
namespace {

using namespace pitd_test;

std::u16string SumaZaDuza(TPFKwotowe* A, TPFKwotowe* B, TPFKwotowe* T, std::u16string_view AKwota) {
    return u"Suma kwot z poz. " + A->NumerPola() + u" i " + B->NumerPola() +
           u" jest większa od kwoty z poz. " + T->NumerPola() + u" o " + std::u16string(AKwota) +
           u". Kwoty należy skorygować.";
}

TEST(PitdSpousesRequest, TheInterestPairFollowsTheAmountTypedLast) {
    ZPITD z;
    TPFKwotowe* T = z.pitd->PITD_OdliczOdDoch_Odsetki_PIT28;
    TPFKwotowe* A = z.Kolumna(kdPod)->PITD_KwotaOdliczOdDoch_Odsetki_PIT28;
    TPFKwotowe* B = z.Kolumna(kdMal)->PITD_KwotaOdliczOdDoch_Odsetki_PIT28;
    Type(T, 2000);
    Type(B, 500);
    z.Run();
    EXPECT_EQ(A->NullableValue(), Zl(1500));
    EXPECT_EQ(B->NullableValue(), Zl(500));

    Type(A, 2500);
    z.Run();
    EXPECT_EQ(B->NullableValue(), Zl(0));
    EXPECT_TRUE(Has(B, errMid, SumaZaDuza(A, B, T, u"500,00 zł")));
}

TEST(PitdSpousesRequest, SpouseDataAskForThePairAndALowerTotalKeepsTheFirstAmount) {
    ZPITD z;
    TPFKwotowe* T = z.pitd->PITD_OdliczOdDoch_Odsetki_PIT28;
    TPFKwotowe* A = z.Kolumna(kdPod)->PITD_KwotaOdliczOdDoch_Odsetki_PIT28;
    TPFKwotowe* B = z.Kolumna(kdMal)->PITD_KwotaOdliczOdDoch_Odsetki_PIT28;
    Type(T, 2000);
    z.DaneMalzonka();
    z.Run();
    const std::u16string brak = u"Podano dane małżonka i wypełniono poz. " + T->NumerPola() +
                                u" a nie wypełniono poz. " + A->NumerPola() + u" i/lub " +
                                B->NumerPola() + u".";
    EXPECT_TRUE(Has(B, errMid, brak));

    Type(B, 800);
    z.Run();
    EXPECT_EQ(A->NullableValue(), Zl(1200));
    EXPECT_FALSE(Has(B, errMid, brak));

    Type(T, 1000);
    z.Run();
    EXPECT_EQ(A->NullableValue(), Zl(1200));
    EXPECT_EQ(B->NullableValue(), Zl(0));
    EXPECT_TRUE(Has(B, errMid, SumaZaDuza(A, B, T, u"200,00 zł")));

    // Without all errors reported the missing pair is not asked for.
    ZPITD bez(Rodzaj::Podatnika, false);
    Type(bez.pitd->PITD_OdliczOdDoch_Odsetki_PIT28, 2000);
    bez.DaneMalzonka();
    bez.Run();
    EXPECT_FALSE(HasStarting(bez.Kolumna(kdMal)->PITD_KwotaOdliczOdDoch_Odsetki_PIT28, errMid,
                             u"Podano dane małżonka"));
}

TEST(PitdSpousesRequest, TheRemainderPairsAreSplitOnlyRightAfterTyping) {
    ZPITD z;
    TPITD* P = z.pitd;
    Type(P->PITD_OdliczBezPokryciaWDochodzie, 3000);
    Type(P->PITD_OdliczOdDoch_PrawaNabyte_PIT28, 1000);
    z.Run();
    TPFKwotowe* A = z.Kolumna(kdPod)->PITD_KwotaOdliczOdDoch_PrawaNabyte_PIT36PIT37;
    TPFKwotowe* B = z.Kolumna(kdMal)->PITD_KwotaOdliczOdDoch_PrawaNabyte_PIT36PIT37;
    Type(A, 1500);
    z.Run();
    EXPECT_EQ(B->NullableValue(), Zl(500));
    EXPECT_FALSE(A->IsResultField());
    EXPECT_FALSE(B->IsResultField());
    // A new total leaves the typed pair as it is and reports it.
    Clear(P->PITD_OdliczOdDoch_PrawaNabyte_PIT28);
    z.Run();
    EXPECT_EQ(P->PITD_OdliczOdDoch_PrawaNabyte_PIT36PIT37->NullableValue(), Zl(3000));
    EXPECT_EQ(B->NullableValue(), Zl(500));

    // The pair of the tax relief is re-split whenever it is filled.
    Type(P->PITD_KwotaOdliczBezPokryciaWLatachUbieglych, 900);
    TPFKwotowe* C = z.Kolumna(kdPod)->PITD_KwotaOdliczOdPod_PIT36PIT37;
    TPFKwotowe* D = z.Kolumna(kdMal)->PITD_KwotaOdliczOdPod_PIT36PIT37;
    Type(D, 100);
    z.Run();
    EXPECT_EQ(C->NullableValue(), Zl(800));
    Type(P->PITD_KwotaOdliczBezPokryciaWLatachUbieglych, 1000);
    z.Run();
    EXPECT_EQ(D->NullableValue(), Zl(200));
}

TEST(PitdSpousesRequest, JointTaxationForbidsTheSeparateReturnsAmounts) {
    ZPITD z(Rodzaj::Razem);
    SetWspolnie(z.form);
    TPITD* P = z.pitd;
    Type(P->PITD_OdliczOdDoch_Odsetki->PITD_ppKwotaUlgiObliczonaSamodzielnie, 2000);
    z.Run();
    TPFKwotowe* A = z.Kolumna(kdPod)->PITD_KwotaOdliczOdDoch_Odsetki_PIT36PIT37;
    TPFKwotowe* B = z.Kolumna(kdMal)->PITD_KwotaOdliczOdDoch_Odsetki_PIT36PIT37;
    Type(A, 1200);
    z.Run();
    EXPECT_TRUE(Has(A, errHigh,
                    u"W części \"Wniosek małżonków\" wypełniono pola, z których dane trafiają na "
                    u"odrębne zeznania PIT-36/PIT-37 a na zeznaniu wybrano rozliczenie wspólnie "
                    u"z małżonkiem (zaznaczony kwadrat 2 lub 3 w poz. " +
                        z.form->PoleSposobuOpodatkowania()->NumerPola() + u")."));
    EXPECT_TRUE(Has(B, errMid,
                    u"Wybrano rozliczenie małżonków RAZEM - w takiej sytuacji nie wypełnia się "
                    u"poz. " +
                        A->NumerPola() + u" i " + B->NumerPola() + u"."));
    EXPECT_FALSE(HasStarting(B, errHigh, u"W części"));
}

TEST(PitdSeparation, SpouseDataOrRequestAmountsAreReported) {
    const std::u16string separacja =
        u"Jeśli w stosunku do małżonków została orzeczona separacja (trwająca w roku podatkowym), "
        u"należy wypełnić dwa odrębne zeznania podatnika i nie podawać na PIT/D danych i kwot "
        u"małżonka.";
    ZPITD z;
    z.pitd->PITD_OrzeczenieSeparacji->SetValue(true);
    z.Run();
    EXPECT_FALSE(Has(z.pitd->PITD_OrzeczenieSeparacji, errHigh, separacja));
    Type(z.Kolumna(kdPod)->PITD_KwotaOdliczOdDoch_Odsetki_PIT28, 100);
    z.Run();
    EXPECT_TRUE(Has(z.pitd->PITD_OrzeczenieSeparacji, errHigh, separacja));

    // Request amounts without the spouse's data are reported on the spouse's date of birth.
    ZPITD bez;
    Type(bez.Kolumna(kdPod)->PITD_KwotaOdliczOdDoch_Odsetki_PIT28, 100);
    bez.Run();
    EXPECT_TRUE(Has(bez.pitd->PITD_DaneIdentyfikacyjne->Malzonek->DataUrodzenia, errLow,
                    u"Wypełniono część \"Wniosek małżonków\" a nie podano danych małżonka."));
}

} // namespace
} // namespace vimo
