// The flat-tax block of PIT-39 (the same algorithm serves PIT-36L): the creditable tax of
// art. 30a ust. 9, the two differences with their rows rounded to the grosz and to the złoty,
// the footnote message and the note kept in the other information.

#include "PIT39TestSet.h"

#include "engine/core/PositionNumbers.h"

using namespace vimo;
using namespace vimo::pit39_test;

namespace {

using Opt = std::optional<Amount>;

struct Wiersze {
    Opt Za = std::nullopt;
    Opt U9a = std::nullopt;
    Opt U10a = std::nullopt;
    Opt Zb = std::nullopt;
    Opt U9b = std::nullopt;
    Opt U10b = std::nullopt;
};

void Wpisz(TPIT39* F, const Wiersze& AW) {
    F->PIT39_ZryczPodatekOdDochArt30aUst1Pkt1_5->A->SetNullableValue(AW.Za);
    F->PIT39_PodatekZaplZaGranicaArt30aUst9->A->SetNullableValue(AW.U9a);
    F->PIT39_PodatekZaplZaGranicaArt30aUst10->A->SetNullableValue(AW.U10a);
    F->PIT39_ZryczPodatekOdDochArt30aUst1Pkt1_5->B->SetNullableValue(AW.Zb);
    F->PIT39_PodatekZaplZaGranicaArt30aUst9->B->SetNullableValue(AW.U9b);
    F->PIT39_PodatekZaplZaGranicaArt30aUst10->B->SetNullableValue(AW.U10b);
}

// Position numbers as the field maps would give them, so the note names a number.
struct NumeryPol {
    NumeryPol() {
        RejestrujNumeryPolWgSciezki([](std::u16string_view ASciezka) -> std::u16string {
            if (ASciezka.find(u"RoznicaPomZryczPodAPodZaplZaGranica") != std::u16string_view::npos)
                return u"34";
            if (ASciezka.find(u"RoznicaPomPodZaplZaGranicaAZryczPod") != std::u16string_view::npos)
                return u"35";
            return {};
        });
    }
    ~NumeryPol() { RejestrujNumeryPolWgSciezki(nullptr); }
};

TEST(FlatTaxBlock, DifferencesOfTheRows) {
    struct Przypadek {
        Wiersze w;
        Opt U9, W1, W2;
        Amount D1, D2;
    };
    const Przypadek przypadki[] = {
        // All six inputs empty: both differences 0,00, no signed result.
        {{}, std::nullopt, std::nullopt, std::nullopt, Zl(0), Zl(0)},
        // Tax abroad above the flat tax counts up to it.
        {{Zl(100), Zl(150)}, Zl(100), Zl(0), Zl(0), Zl(0), Zl(0)},
        {{Gr(10055), Zl(40), Zl(10)}, Zl(40), Gr(5055), Gr(-5055), Gr(5055), Zl(0)},
        // Row b goes to whole złoty: 600,40 -> 600.
        {{std::nullopt, std::nullopt, std::nullopt, Zl(1000), Gr(39960)},
         Gr(39960),
         Zl(600),
         Zl(-600),
         Zl(600),
         Zl(0)},
        // Rows of opposite sign offset each other.
        {{Gr(3025), std::nullopt, std::nullopt, std::nullopt, std::nullopt, Zl(50)},
         std::nullopt,
         Gr(-1975),
         Gr(1975),
         Zl(0),
         Gr(1975)},
    };
    for (const Przypadek& p : przypadki) {
        Zestaw39 z;
        Wpisz(z.pit, p.w);
        z.Run();
        EXPECT_EQ(V(z.pit->PIT39_PodatekZaplZaGranicaArt30aUst9), p.U9);
        EXPECT_EQ(V(z.pit->PIT39_ppWynikRoznicaPomZryczPodAPodZaplZaGranica), p.W1);
        EXPECT_EQ(V(z.pit->PIT39_ppWynikRoznicaPomPodZaplZaGranicaAZryczPod), p.W2);
        EXPECT_EQ(V(z.pit->PIT39_RoznicaPomZryczPodAPodZaplZaGranica), p.D1);
        EXPECT_EQ(V(z.pit->PIT39_RoznicaPomPodZaplZaGranicaAZryczPod), p.D2);
    }
}

TEST(FlatTaxBlock, TheDifferencesEnterTheAmountToPayAndTheOverpayment) {
    Zestaw39 z;
    z.pit->PIT39_ZryczPodDochArt29_30_30a->B->SetValue(Zl(200));
    Wpisz(z.pit, {std::nullopt, std::nullopt, Zl(500)});
    z.Run();
    EXPECT_EQ(z.pit->PIT39_ZryczPodDochArt29_30_30a->Value(), Zl(200));
    EXPECT_EQ(z.pit->PIT39_RoznicaPomPodZaplZaGranicaAZryczPod->Value(), Zl(500));
    EXPECT_EQ(z.pit->PIT39_KwotaDoZaplaty->Value(), Zl(0));
    EXPECT_EQ(z.pit->PIT39_Nadplata->Value(), Zl(300));
}

TEST(FlatTaxBlock, CorrectionOfTheTaxAbroadIsReportedOnItsRow) {
    Zestaw39 z;
    z.All();
    Wpisz(z.pit, {Zl(100), Zl(150)});
    z.Run();
    TPFKwotowe* u9a = z.pit->PIT39_PodatekZaplZaGranicaArt30aUst9->A;
    EXPECT_TRUE(MaKomunikat(u9a, u"Przy obliczaniu wartości w poz. ", errInfo));
}

TEST(FlatTaxBlock, GroszeInADifferenceGiveTheFootnoteAndTheNote) {
    NumeryPol numery;
    Zestaw39 z;
    z.All();
    TPIT39_InneInformacje* n = z.pit->PIT39_InneInformacje;
    n->SetValue(u"tel. 123");
    Wpisz(z.pit, {Gr(10055), Zl(40), Zl(10)});
    z.Run();
    TPFKwotowe* d1 = z.pit->PIT39_RoznicaPomZryczPodAPodZaplZaGranica;
    EXPECT_EQ(d1->Value(), Gr(5055));
    EXPECT_TRUE(HasMessage(*d1,
                           u"Kwota została obliczona z uwzględnieniem przypisu 3) - szczegóły w "
                           u"tekście pomocy dołączonym do pola.",
                           errInfo));
    const std::u16string nota = u"Kwotę w poz. 34 obliczono z zastosowaniem przypisu 3).";
    // Another calculation neither repeats nor loses the note; the user's text stays before it.
    z.pit->PIT39_DochPrzychWykazNaPodstArt45Ust3c->SetValue(Zl(1));
    z.Run();
    z.Run();
    EXPECT_EQ(n->Value(), u"tel. 123 " + nota);
    EXPECT_FALSE(n->HasValueNotEqualError());

    // A whole difference drops the note and leaves the user's text.
    z.pit->PIT39_ZryczPodatekOdDochArt30aUst1Pkt1_5->A->SetValue(Zl(100));
    z.Run();
    EXPECT_EQ(n->Value(), u"tel. 123");
    EXPECT_FALSE(MaKomunikat(d1, u"Kwota została obliczona", errInfo));
}

TEST(FlatTaxBlock, WholeRowBGivesNoFootnote) {
    NumeryPol numery;
    Zestaw39 z;
    z.All();
    Wpisz(z.pit, {std::nullopt, std::nullopt, std::nullopt, Zl(1000), Gr(39960)});
    z.Run();
    EXPECT_EQ(z.pit->PIT39_RoznicaPomZryczPodAPodZaplZaGranica->Value(), Zl(600));
    EXPECT_EQ(z.pit->PIT39_RoznicaPomZryczPodAPodZaplZaGranica->ErrorCount(), 0);
    EXPECT_TRUE(z.pit->PIT39_InneInformacje->Empty());
}

TEST(FlatTaxBlock, NoInputsNoNote) {
    NumeryPol numery;
    Zestaw39 z;
    z.All();
    z.Run();
    EXPECT_EQ(z.pit->PIT39_RoznicaPomZryczPodAPodZaplZaGranica->Value(), Zl(0));
    EXPECT_EQ(z.pit->PIT39_RoznicaPomPodZaplZaGranicaAZryczPod->Value(), Zl(0));
    EXPECT_TRUE(z.pit->PIT39_InneInformacje->Empty());
}

TEST(FlatTaxBlock, AlgorithmOnPlainAmounts) {
    const auto u9 = zrycz::ObliczU9(Zl(100), Zl(150), Zl(10), Zl(5));
    EXPECT_EQ(u9.U9, Zl(105));
    EXPECT_TRUE(u9.KorektaA);
    EXPECT_FALSE(u9.KorektaB);
    // Each note goes with the blank that joined it, so that recalculating never adds blanks.
    EXPECT_EQ(
        zrycz::TekstInnychInformacji(u"a N1 b N1", u"N1", u"N2", Zl(-1), Zl(0), Gr(50), Gr(50)),
        u"a b N2");
    EXPECT_EQ(
        zrycz::TekstInnychInformacji(u"N1", u"N1", u"N2", Gr(50), Gr(50), std::nullopt, Zl(0)),
        u"N1");
    EXPECT_EQ(
        zrycz::TekstInnychInformacji(u"x N2", u"N1", u"N2", Zl(3), Zl(3), std::nullopt, Zl(0)),
        u"x");
}

} // namespace
