// The reliefs of the PIT/D annex: interest on a housing credit under the limit of the year the
// building was completed, housing expenses under the remaining limit, the housing-savings relief
// and the parts left for PIT-36/PIT-37.

#include "engine/forms/pitd/tests/PITDTestSet.h"

namespace vimo {
namespace {

using namespace pitd_test;

// The common beginning of the message about a part above its total; used to show that the message
// is absent.
constexpr std::u16string_view kPonadOdliczenia = u"Kwota z poz. ";

// Each row fills a new annex and compares the relief with a hand-computed amount, covering the
// limit of the year, the reduction for non-deductible expenses and the inputs that give no result.
TEST(PitdInterestRelief, FollowsTheLimitOfTheYearOfCompletion) {
    struct Case {
        const char* name;
        int32_t rok;
        // An unset value leaves the field untouched, which differs from typing 0: the row with
        // total expenses of 0 really enters zeros.
        std::optional<int64_t> kredyt, odsetki, niePodl, wydatki;
        // std::nullopt expects the relief to be empty, not 0.
        std::optional<Amount> wynik;
    };
    // In the first row the interest is scaled by limit over credit, giving 8 149.75. In the
    // fourth, the non-deductible quarter of 8 000 is 2 000, which leaves 6 000. Total expenses of
    // 0 cannot serve as a divisor, and the relief is expected to stay empty.
    const Case cases[] = {
        // 325 990 × 10 000 / 400 000
        {"credit above the limit", 2012, 400000, 10000, {}, {}, Zl(8149, 75)},
        {"credit within the limit", 2012, 300000, 10000, {}, {}, Zl(10000)},
        {"year without a limit", 2001, 400000, 10000, {}, {}, std::nullopt},
        // 8 000 − 50 000 × 8 000 / 200 000
        {"part of the credit not deductible", 2010, 100000, 8000, 50000, 200000, Zl(6000)},
        {"only the expenses given", 2010, {}, {}, 50000, 200000, std::nullopt},
        {"total expenses of 0", 2010, 100000, 8000, 0, 0, std::nullopt},
        // The non-deductible part above the total: the interest is taken whole.
        {"non-deductible part above the total", 2010, 100000, 8000, 300000, 200000, Zl(8000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new form for every row, so that amounts from the previous row cannot leak into this
        // one.
        ZPITD z;
        TPITD_OdliczOdDoch_Odsetki* p10 = z.pitd->PITD_OdliczOdDoch_Odsetki;
        p10->PITD_ppRokZakonczeniaInwestycji->SetValue(c.rok);
        const std::pair<TPFKwotowe*, std::optional<int64_t>> wpisy[] = {
            {p10->PITD_ppKwotaKredytu, c.kredyt},
            {p10->PITD_ppKwotaZaplaconychOdsetek, c.odsetki},
            {p10->PITD_ppKwotaKredytuNaWydatkiNiePodlOdlicz, c.niePodl},
            {p10->PITD_ppLacznaKwotaPoniesionychWydatkow, c.wydatki}};
        for (const auto& [pole, kwota] : wpisy)
            if (kwota)
                Type(pole, *kwota);
        z.Run();
        EXPECT_EQ(p10->NullableValue(), c.wynik);
        // The whole relief is left for PIT-36/PIT-37 while PIT-28 takes nothing.
        EXPECT_EQ(z.pitd->PITD_OdliczOdDoch_Odsetki_PIT36PIT37->NullableValue(), c.wynik);
    }
}

// The steps build on one form: first no year, then a year outside the range, then an amount that
// bypasses the calculation. Their order matters, since later steps keep the credit and interest
// typed at the start.
TEST(PitdInterestRelief, YearChecksAndTheSelfComputedAmount) {
    ZPITD z;
    TPITD_OdliczOdDoch_Odsetki* p10 = z.pitd->PITD_OdliczOdDoch_Odsetki;
    TPFNumeryczne* rok = p10->PITD_ppRokZakonczeniaInwestycji;
    Type(p10->PITD_ppKwotaKredytu, 400000);
    Type(p10->PITD_ppKwotaZaplaconychOdsetek, 10000);
    z.Run();
    EXPECT_TRUE(p10->Empty());
    EXPECT_TRUE(Has(rok, errMid, u"Nie wpisano roku zakończenia inwestycji mieszkaniowej."));

    // One year below the lower end of the range quoted in the message, so the boundary itself is
    // tested.
    rok->SetValue(2001);
    z.Run();
    EXPECT_TRUE(p10->Empty());
    EXPECT_TRUE(Has(rok, errMid,
                    u"Odliczenie stosuje się, jeżeli inwestycja dotyczy budynku mieszkalnego lub "
                    u"lokalu mieszkalnego, którego budowa została zakończona w latach "
                    u"2002-2016."));

    // An amount the taxpayer computed replaces the calculation.
    Type(p10->PITD_ppKwotaUlgiObliczonaSamodzielnie, 1234, 56);
    z.Run();
    // The year is still 2001, so the taxpayer's own amount must win even where the calculation
    // gives nothing.
    EXPECT_EQ(p10->NullableValue(), Zl(1234, 56));
}

TEST(PitdInterestRelief, ComparesTheYearWithTheReturnsPit2k) {
    ZPITD z;
    TPIT2K* pit2k = z.form->Vimo2K->AddPIT2K();
    // Stops the test here if no PIT-2K was added, because the pointer is used below.
    ASSERT_NE(pit2k, nullptr);
    TPITD_OdliczOdDoch_Odsetki* p10 = z.pitd->PITD_OdliczOdDoch_Odsetki;
    p10->PITD_ppRokZakonczeniaInwestycji->SetValue(2010);
    Type(p10->PITD_ppKwotaZaplaconychOdsetek, 5000);
    pit2k->PIT2K_RokZakonczeniaBudowy->SetValue(2009);
    z.Run();
    // The position number is taken from the field, so the test does not depend on how the form
    // numbers it.
    const std::u16string tekst = u"Rok zakończenia inwestycji wpisany w poz. " +
                                 p10->PITD_ppRokZakonczeniaInwestycji->NumerPola() +
                                 u" jest niezgodny z podanym w załączniku PIT-2K.";
    EXPECT_TRUE(Has(p10->PITD_ppRokZakonczeniaInwestycji, errMid, tekst));
    // With equal years the message must disappear, which also shows that a new run does not keep
    // messages of the earlier one.
    pit2k->PIT2K_RokZakonczeniaBudowy->SetValue(2010);
    z.Run();
    EXPECT_FALSE(Has(p10->PITD_ppRokZakonczeniaInwestycji, errMid, tekst));
}

// The same rule is checked for three reliefs: the rest is the total less the PIT-28 part and never
// goes below 0.
TEST(PitdParts, APit28PartAboveTheTotalLeavesNothingAndIsReported) {
    struct Case {
        const char* name;
        // The fields are reached through functions because the annex is created anew for each row.
        // The lambdas spell out their return type, since a deduced type of a derived field would
        // not convert to this pointer type.
        TPFKwotowe* (*suma)(TPITD*);
        TPFKwotowe* (*pit28)(TPITD*);
        TPFKwotowe* (*reszta)(TPITD*);
        // The totals are calculated, so 2 000 has to be entered in a field that feeds them.
        TPFKwotowe* (*zrodlo)(TPITD*); // what the total is typed into
    };
    const Case cases[] = {
        {"interest", [](TPITD* P) -> TPFKwotowe* { return P->PITD_OdliczOdDoch_Odsetki; },
         [](TPITD* P) -> TPFKwotowe* { return P->PITD_OdliczOdDoch_Odsetki_PIT28; },
         [](TPITD* P) -> TPFKwotowe* { return P->PITD_OdliczOdDoch_Odsetki_PIT36PIT37; },
         [](TPITD* P) -> TPFKwotowe* {
             return P->PITD_OdliczOdDoch_Odsetki->PITD_ppKwotaUlgiObliczonaSamodzielnie;
         }},
        {"acquired rights",
         [](TPITD* P) -> TPFKwotowe* { return P->PITD_OgolemDoOdliczeniaOdDochodu; },
         [](TPITD* P) -> TPFKwotowe* { return P->PITD_OdliczOdDoch_PrawaNabyte_PIT28; },
         [](TPITD* P) -> TPFKwotowe* { return P->PITD_OdliczOdDoch_PrawaNabyte_PIT36PIT37; },
         [](TPITD* P) -> TPFKwotowe* { return P->PITD_OdliczBezPokryciaWDochodzie; }},
        {"from tax", [](TPITD* P) -> TPFKwotowe* { return P->PITD_OgolemDoOdliczeniaOdPodatku; },
         [](TPITD* P) -> TPFKwotowe* { return P->PITD_OdliczOdPod_PIT28; },
         [](TPITD* P) -> TPFKwotowe* { return P->PITD_OdliczOdPod_PIT36PIT37; },
         [](TPITD* P) -> TPFKwotowe* { return P->PITD_KwotaOdliczBezPokryciaWLatachUbieglych; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZPITD z;
        Type(c.zrodlo(z.pitd), 2000);
        Type(c.pit28(z.pitd), 500);
        z.Run();
        EXPECT_EQ(c.suma(z.pitd)->NullableValue(), Zl(2000));
        // 2 000 less 500 leaves 1 500, and a part within the total raises no message.
        EXPECT_EQ(c.reszta(z.pitd)->NullableValue(), Zl(1500));
        EXPECT_FALSE(HasStarting(c.pit28(z.pitd), errMid, kPonadOdliczenia));

        Type(c.pit28(z.pitd), 3000);
        z.Run();
        // 2 000 less 3 000 is cut to 0. The field is expected to hold 0, not to be empty.
        EXPECT_EQ(c.reszta(z.pitd)->NullableValue(), Zl(0));
        const std::u16string n28 = c.pit28(z.pitd)->NumerPola();
        EXPECT_TRUE(Has(c.pit28(z.pitd), errMid,
                        u"Kwota z poz. " + n28 + u" jest większa od kwoty odliczeń z poz. " +
                            c.suma(z.pitd)->NumerPola() + u"! Należy zmniejszyć kwotę z poz. " +
                            n28 + u"."));
    }
    // Nothing filled: nothing left.
    ZPITD z;
    EXPECT_TRUE(z.pitd->PITD_OdliczOdDoch_Odsetki_PIT36PIT37->Empty());
    EXPECT_TRUE(z.pitd->PITD_OdliczOdPod_PIT36PIT37->Empty());
}

// Checks the smaller of the expenses and the unused limit in both checking modes, then the
// messages about a missing limit and a missing kind of expenses on a separate form.
TEST(PitdHousingExpenses, TheRemainingLimitCapsTheExpenses) {
    struct Case {
        const char* name;
        std::optional<int64_t> przyslugujacy, wykorzystany, wydatki;
        std::optional<Amount> wynik;
        // Expected only when some limit remains and it cuts the expenses. The rows that end at 0
        // do not expect it.
        bool info; // the cap is reported on 18c
    };
    // 70 000 less 65 000 leaves 5 000, which cuts 8 000 to 5 000. With 60 000 used, 10 000 remains
    // and 8 000 passes whole. Using 75 000 would leave a negative limit, which counts as 0.
    // Without expenses the result is empty even though a limit is given.
    const Case cases[] = {
        {"capped", 70000, 65000, 8000, Zl(5000), true},
        {"within the limit", 70000, 60000, 8000, Zl(8000), false},
        {"no limit given", {}, {}, 8000, Zl(0), false},
        {"used above granted", 70000, 75000, 8000, Zl(0), false},
        {"no expenses", 70000, 65000, {}, std::nullopt, false},
    };
    // The amounts must be the same in both modes; only the information message depends on checking
    // all errors.
    for (bool wszystkie : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (wszystkie ? ", all errors" : ""));
            ZPITD z(Rodzaj::Podatnika, wszystkie);
            TPITD_WydatkiMieszkaniowe* p18 = z.pitd->PITD_WydatkiMieszkaniowe;
            if (c.przyslugujacy)
                Type(p18->PITD_ppPrzyslugujacyLimitOdliczen, *c.przyslugujacy);
            if (c.wykorzystany)
                Type(p18->PITD_ppWykorzystanyLimitOdliczen, *c.wykorzystany);
            if (c.wydatki)
                Type(p18->PITD_ppPoniesioneWydatkiMieszkaniowe, *c.wydatki);
            z.pitd->PITD_WydatkiMieszkaniowe_opis->SetValue(u"budowa");
            z.Run();
            EXPECT_EQ(p18->NullableValue(), c.wynik);
            // Nothing else that enters this total is filled, so it must equal the housing relief,
            // including the empty case.
            EXPECT_EQ(z.pitd->PITD_OgolemDoOdliczeniaOdDochodu->NullableValue(), c.wynik);
            EXPECT_EQ(HasStarting(p18->PITD_ppPoniesioneWydatkiMieszkaniowe, errInfo,
                                  u"Pełna kwota wydatków mieszkaniowych poniesionych w 2016 roku"),
                      c.info && wszystkie);
        }
    }
    ZPITD z;
    TPITD_WydatkiMieszkaniowe* p18 = z.pitd->PITD_WydatkiMieszkaniowe;
    // Expenses alone, without a limit: the relief is 0, so the limit is asked for and the kind of
    // expenses is not.
    Type(p18->PITD_ppPoniesioneWydatkiMieszkaniowe, 8000);
    z.Run();
    EXPECT_TRUE(Has(p18->PITD_ppPrzyslugujacyLimitOdliczen, errLow,
                    u"Wpisano kwotę wydatków poniesionych w 2016 r. pomimo niepodania limitu "
                    u"przysługującego w latach 1992-2016."));
    // An amount above 0 asks for the kind of the expenses.
    EXPECT_FALSE(HasStarting(z.pitd->PITD_WydatkiMieszkaniowe_opis, errLow,
                             u"Nie wpisano rodzaju wydatków"));
    // The typed 8 000 stays the same, but the limit raises the relief from 0 to 8 000, and now the
    // missing kind is reported.
    Type(p18->PITD_ppPrzyslugujacyLimitOdliczen, 70000);
    z.Run();
    EXPECT_TRUE(HasStarting(z.pitd->PITD_WydatkiMieszkaniowe_opis, errLow,
                            u"Nie wpisano rodzaju wydatków"));
}

// The relief is the smallest of 30 % of the further expenses, the cap of 11 340 and what remains
// of 35 910 after the used limit and 19 % of the interest.
TEST(PitdHousingSavings, TheFixedRatesAndCaps) {
    struct Case {
        const char* name;
        std::optional<int64_t> wykorzystany, dalsze, odsetki;
        std::optional<Amount> wynik;
    };
    // 30 % of 50 000 is 15 000, so the cap applies. In the third row 35 910 less 30 000 less 1 900
    // leaves 4 010, lower than the cap. With 40 000 used the remainder would be negative and
    // becomes 0. Without further expenses the field stays empty, whatever else was typed.
    const Case cases[] = {
        {"30 % capped at 11 340", {}, 50000, {}, Zl(11340)},
        {"30 %", {}, 10000, {}, Zl(3000)},
        // 35 910 − 30 000 − 19 % × 10 000
        {"what is left of the limit", 30000, 50000, 10000, Zl(4010)},
        {"limit used up", 40000, 50000, {}, Zl(0)},
        {"no further expenses", 30000, {}, 10000, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZPITD z;
        TPITD_KwotaOdliczOdPodatku_KasaMieszkaniowa* p27 =
            z.pitd->PITD_KwotaOdliczOdPodatku_KasaMieszkaniowa;
        if (c.wykorzystany)
            Type(p27->PITD_ppWykorzystanyLimit_KasaMieszk, *c.wykorzystany);
        if (c.dalsze)
            Type(p27->PITD_ppKwotaDalszychWydatkow_KasaMieszk, *c.dalsze);
        if (c.odsetki)
            Type(p27->PITD_ppKwotaSplaconychOdsetek_KasaMieszk, *c.odsetki);
        z.Run();
        EXPECT_EQ(p27->NullableValue(), c.wynik);
        // No part was typed for PIT-28, so the whole relief passes to PIT-36/PIT-37, and an empty
        // relief leaves that field empty.
        EXPECT_EQ(z.pitd->PITD_OdliczOdPod_PIT36PIT37->NullableValue(), c.wynik);
    }
}

TEST(PitdHousingSavings, InterestAboveTheFullExpensesNamesTheExcessPlainly) {
    struct Case {
        // Whole złoty and grosze are given apart, so 9234 and 50 stand for 9 234.50.
        int64_t odsetki, grosze;
        const char16_t* nadwyzka;
    };
    // The excess keeps the general number format with a decimal comma.
    const Case cases[] = {{8500, 0, u"500"}, {9234, 50, u"1234,5"}, {8000, 1, u"0,01"}};
    // The expenses stay at 8 000 in every row, so the excess is the interest less 8 000: 500, then
    // 1 234.50, then 0.01. The last row guards the zero after the comma, and the second the
    // dropped final zero.
    for (const Case& c : cases) {
        ZPITD z;
        TPFKwotowe* p18c = z.pitd->PITD_WydatkiMieszkaniowe->PITD_ppPoniesioneWydatkiMieszkaniowe;
        TPFKwotowe* p27c = z.pitd->PITD_KwotaOdliczOdPodatku_KasaMieszkaniowa
                               ->PITD_ppKwotaSplaconychOdsetek_KasaMieszk;
        Type(p18c, 8000);
        Type(p27c, c.odsetki, c.grosze);
        z.Run();
        SCOPED_TRACE(Utf8(c.nadwyzka));
        // The comparison is exact, so a thousands separator, a decimal point or "1234,50" in place
        // of "1234,5" would fail the test.
        EXPECT_TRUE(Has(p27c, errMid,
                        u"Kwota spłaconych w 2016 r. odsetek od kredytu bankowego lub pożyczki z "
                        u"zakładu pracy otrzymanych w latach 1992-1993 na cele mieszkaniowe jest "
                        u"większa od pełnej kwoty wydatków mieszkaniowych poniesionych w 2016 r. "
                        u"(na zasadzie praw nabytych) wykazanych w poz. " +
                            p18c->NumerPola() + u" o " + c.nadwyzka + u" zł."));
        // The caption of 27c names 18c.
        EXPECT_NE(
            p27c->Caption().find(u"(zawierająca się w kwocie z poz. " + p18c->NumerPola() + u")"),
            std::u16string::npos);
    }
}

} // namespace
} // namespace vimo
