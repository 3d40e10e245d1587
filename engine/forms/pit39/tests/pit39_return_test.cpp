// PIT-39: income and loss from the sale, the housing exemption, the tax and the credit of tax
// paid abroad, with the foreign parts carried from PIT/ZG.

#include "PIT39TestSet.h"

using namespace vimo;
using namespace vimo::pit39_test;

namespace {

// An empty optional means a field not typed, or one expected to stay empty; it is a different
// outcome from a typed or calculated 0.
struct Sprzedaz {
    std::optional<Amount> przychod, koszty, odpisy;
    std::optional<Amount> dochod, strata;
};

TEST(PIT39Return, IncomeAndLossOfTheSale) {
    // The third row fills both results: 40 000 − 50 000 + 20 000 is an income of 10 000, while the
    // loss ignores depreciation and is 50 000 − 40 000. Without depreciation, the fourth row has
    // the loss alone.
    const Sprzedaz przypadki[] = {
        {Zl(100000), Zl(60000), Zl(5000), Zl(45000), std::nullopt},
        {Zl(50000), Zl(50000), std::nullopt, Zl(0), Zl(0)},
        {Zl(40000), Zl(50000), Zl(20000), Zl(10000), Zl(10000)},
        {Zl(40000), Zl(50000), std::nullopt, std::nullopt, Zl(10000)},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Sprzedaz& p : przypadki) {
        // A new set for each row, so that no amount typed for the previous row takes part in the
        // calculation.
        Zestaw39 z;
        z.pit->PIT39_Przychod->PIT39_ppPrzychod->SetNullableValue(p.przychod);
        z.pit->PIT39_Koszty->PIT39_ppKoszty->SetNullableValue(p.koszty);
        z.pit->PIT39_SumaOdpisowAmortyzacyjnych->PIT39_ppSumaOdpisowAmortyzacyjnych
            ->SetNullableValue(p.odpisy);
        z.Run();
        EXPECT_EQ(V(z.pit->PIT39_Dochod), p.dochod);
        EXPECT_EQ(V(z.pit->PIT39_Strata), p.strata);
    }
}

TEST(PIT39Return, HousingExpensesExemptTheirShareOfTheIncome) {
    Zestaw39 z;
    z.pit->PIT39_Przychod->PIT39_ppPrzychod->SetValue(Zl(200000));
    z.pit->PIT39_Koszty->PIT39_ppKoszty->SetValue(Zl(150000));
    // The pointer is kept because the same field is typed again for the second half of the test.
    TPFKwotowe* wydatki =
        z.pit->PIT39_DochodZwolnionyArt21Ust1Pkt131->PIT39_ppWlasneCeleMieszkaniowe;
    wydatki->SetValue(Zl(80000));
    z.Run();
    EXPECT_EQ(z.pit->PIT39_Dochod->Value(), Zl(50000));
    // 80 000 of expenses is 40 % of the revenue of 200 000, so 40 % of the income of 50 000 is
    // exempt.
    EXPECT_EQ(z.pit->PIT39_DochodZwolnionyArt21Ust1Pkt131->Value(), Zl(20000));
    EXPECT_EQ(z.pit->PIT39_PodstawaObliczeniaPodatku->Value(), Zl(30000));
    EXPECT_EQ(z.pit->PIT39_PodatekOdDochArt30e->Value(), Zl(5700));
    EXPECT_EQ(z.pit->PIT39_PodatekNalezny->Value(), Zl(5700));
    EXPECT_EQ(z.pit->PodatekNaleznyOPP(), Zl(5700));
    EXPECT_EQ(z.pit->PIT39_KwotaDoZaplaty->Value(), Zl(5700));
    EXPECT_EQ(z.pit->PIT39_Nadplata->Value(), Zl(0));
    // Expenses below the revenue give no message, which sets this run apart from the next one.
    EXPECT_EQ(wydatki->ErrorCount(), 0);

    // Expenses above the revenue exempt the whole income, with the information message.
    wydatki->SetValue(Zl(250000));
    // Results do not follow a typed value by themselves here; the set is calculated again before
    // the second group of expectations.
    z.Run();
    EXPECT_EQ(z.pit->PIT39_DochodZwolnionyArt21Ust1Pkt131->Value(), Zl(50000));
    EXPECT_EQ(z.pit->PIT39_PodstawaObliczeniaPodatku->Value(), Zl(0));
    EXPECT_TRUE(MaKomunikat(wydatki, u"Wydatki poniesione na własne cele mieszkaniowe", errInfo));
}

TEST(PIT39Return, ForeignTaxWithoutForeignAmountsCountsNothing) {
    Zestaw39 z;
    z.pit->PIT39_Przychod->PIT39_ppPrzychod->SetValue(Zl(10000));
    TPFKwotowe* p28a =
        z.pit->PIT39_PodatekZaplZaGranicaArt30eUst8i9->PIT39_pp1PodatekZaplZaGranicaArt30eUst8i9;
    // All() is not called in this test, yet both messages below are expected.
    p28a->SetValue(Zl(500));
    z.Run();
    // Compared through V to tell 0 from an empty field: the credit is calculated and comes to
    // nothing.
    EXPECT_EQ(V(z.pit->PIT39_PodatekZaplZaGranicaArt30eUst8i9), Zl(0));
    EXPECT_TRUE(HasMessage(
        *p28a, u"Nie wykazano kwoty przychodu uzyskanego za granicą, pomimo podania kwoty podatku.",
        errHigh));
    // Typed without a PIT/ZG, the position is reported as differing from the carried amount.
    EXPECT_TRUE(MaKomunikat(p28a, u"Nie załączono załącznika(-ów) PIT/ZG. Do poz. ", errHigh));
}

TEST(PIT39Return, ForeignPartsComeFromTheEnabledPITZGAndLimitTheCredit) {
    Zestaw39 z;
    z.pit->PIT39_Przychod->PIT39_ppPrzychod->SetValue(Zl(50000));
    TPITZG* zg = z.pit->VimoZG->AddPITZG();
    ASSERT_NE(zg, nullptr);
    auto* nier = zg->PIT39->PITZG_DochodNieruchomosci;
    // The annex brings 50 000 − 20 000 = 30 000 of foreign income; with the domestic 50 000 that
    // makes the 80 000 expected below.
    nier->PITZG_ppBPrzychNieruchomosci->SetValue(Zl(50000));
    nier->PITZG_ppBKosztyNieruchomosci->SetValue(Zl(20000));
    // Chosen above the limit of 5 700, so the test shows the limit at work and not just the amount
    // carried over.
    zg->PIT39->PITZG_PodatekNieruchomosci->SetValue(Zl(9000));
    z.Run();
    EXPECT_EQ(z.pit->PIT39_Przychod->Value(), Zl(100000));
    EXPECT_EQ(z.pit->PIT39_Koszty->Value(), Zl(20000));
    EXPECT_EQ(z.pit->PIT39_Dochod->Value(), Zl(80000));
    EXPECT_EQ(z.pit->PIT39_PodatekOdDochArt30e->Value(), Zl(15200));
    EXPECT_EQ(z.pit->PIT39_IloscPITZG->Value(), 1);
    // Limit: 30 000 of foreign income in 80 000 of income, of a tax of 15 200: 5 700.
    EXPECT_EQ(z.pit->PIT39_PodatekZaplZaGranicaArt30eUst8i9->Value(), Zl(5700));
    // 15 200 of tax less the limited credit of 5 700, not less the 9 000 paid.
    EXPECT_EQ(z.pit->PIT39_PodatekNalezny->Value(), Zl(9500));
}

TEST(PIT39Return, ChecksOfTheTypedAmountsAndSignature) {
    Zestaw39 z;
    z.All();
    // Only costs are typed, yet the message is looked for on the revenue field, where the amount
    // is lacking.
    z.pit->PIT39_Koszty->PIT39_ppKoszty->SetValue(Zl(100));
    z.pit->PIT39_PodpisPodatnika->SetValue(u"Jan Kowalski");
    z.Run();
    EXPECT_TRUE(MaKomunikat(z.pit->PIT39_Przychod->PIT39_ppPrzychod,
                            u"Podano koszty uzyskania przychodu, a nie podano kwoty przychodu.",
                            errLow));
    EXPECT_TRUE(HasMessage(
        *z.pit->PIT39_PodpisPodatnika,
        u"Na formularzu papierowym podatnik powinien złożyć własnoręczny podpis.", errMid));
}

} // namespace
