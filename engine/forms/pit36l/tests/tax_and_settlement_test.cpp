// PIT-36L tax (39 to 51): the foreign-tax credit, the health contribution, the art. 27g relief on
// a mirror of the set, the tax due, the advances of part M, the settlement and the flat-tax block.

#include "PIT36LTestSet.h"

#include "engine/core/PositionNumbers.h"

using namespace vimo;
using namespace vimo::pit36l_test;

namespace {

TEST(PIT36LTax, NineteenPerCentOfTheBase) {
    Zestaw36L z;
    z.PITB(Zl(100000), Zl(0));
    z.Run();
    EXPECT_EQ(z.pit->PIT36L_PodstawaObliczeniaPodatku->Value(), Zl(100000));
    EXPECT_EQ(z.pit->PIT36L_ObliczonyPodatek->Value(), Zl(19000));
    EXPECT_EQ(z.pit->PIT36L_Podatek->Value(), Zl(19000));
    EXPECT_EQ(z.pit->PIT36L_PodatekNalezny->Value(), Zl(19000));
    EXPECT_EQ(z.pit->PodatekNaleznyOPP(), Zl(19000));
}

TEST(PIT36LTax, ForeignTaxCreditIsLimitedToTheShareOfForeignIncome) {
    for (const auto& [podatek, zaliczony] :
         {std::pair{Zl(10000), Zl(7600)}, std::pair{Zl(5000), Zl(5000)}}) {
        Zestaw36L z;
        z.PITB(Zl(60000), Zl(0), Zl(50000), Zl(10000));
        z.PITZG(u"NIEMCY", std::nullopt, std::nullopt, podatek);
        z.Run();
        EXPECT_EQ(V(z.pit->PIT36L_PrzychDG->PIT36L_ppPrzychDGZZagr), Zl(50000));
        EXPECT_EQ(V(z.pit->PIT36L_KosztyDG->PIT36L_ppKosztyDGZZagr), Zl(10000));
        EXPECT_EQ(z.pit->PIT36L_DochodDG->Value(), Zl(100000));
        auto* p41 = z.pit->PIT36L_PodatekZaplaconyZaGranicaArt30cUst4i5;
        EXPECT_EQ(V(p41->PIT36L_ppPodatekZaplaconyZaGranicaArt30cUst4i5), podatek);
        EXPECT_EQ(V(p41->PIT36L_LimitPodatkuZaplaconZaGranicaArt30cUst4i5), Zl(7600));
        EXPECT_EQ(V(p41), zaliczony);
        EXPECT_EQ(z.pit->PIT36L_Podatek->Value(), Zl(19000) - zaliczony);
    }
}

TEST(PIT36LTax, ForeignTaxWithoutForeignRevenueCountsNothing) {
    Zestaw36L z;
    z.PITB(Zl(60000), Zl(0));
    z.PITZG(u"NIEMCY", std::nullopt, std::nullopt, Zl(1000));
    z.Run();
    auto* p41 = z.pit->PIT36L_PodatekZaplaconyZaGranicaArt30cUst4i5;
    EXPECT_EQ(V(p41), Zl(0));
    EXPECT_TRUE(HasMessage(*p41->PIT36L_ppPodatekZaplaconyZaGranicaArt30cUst4i5,
                           u"Nie wykazano w poz. " +
                               z.pit->PIT36L_PrzychDG->PIT36L_ppPrzychDGZZagr->NumerPola() +
                               u" kwoty przychodu uzyskanego za granicą, pomimo podania kwoty "
                               u"podatku.",
                           errMid));
}

TEST(PIT36LTax, TaxDueIsInWholeZloty) {
    Zestaw36L z;
    z.PITB(Zl(100000), Zl(0));
    z.pit->PIT36L_ppSkladkaZdrowotna->SetValue(Gr(1776550));
    z.Run();
    EXPECT_EQ(z.pit->PIT36L_PodatekPoOdliczeniu->Value(), Gr(123450));
    EXPECT_EQ(z.pit->PIT36L_PodatekNalezny->Value(), Zl(1235));
}

TEST(PIT36LTax, AdvancesOfPartMAgainstPosition17) {
    Zestaw36L z;
    z.All();
    z.PITB(Zl(100000), Zl(0));
    z.pit->PIT36L_ZaliczkaDG->SetValue(Zl(1000));
    z.pit->PIT36L_ZalArt44Ust1Pkt1->Miesiace[0]->SetValue(Zl(500));
    z.Run();
    TPFKwotowe* styczen = z.pit->PIT36L_ZalArt44Ust1Pkt1->GetKwotyWMiesiacach(1);
    EXPECT_EQ(styczen, z.pit->PIT36L_ZalArt44Ust1Pkt1->Miesiace[0]);
    EXPECT_EQ(styczen->GetCaption(),
              u"Należne zaliczki, o których mowa w art. 44 ust. 1 pkt 1 ustawy - Należna "
              u"zaliczka I");
    EXPECT_TRUE(HasMessage(*styczen,
                           u"Suma należnych zaliczek podatnika z części M różni się od kwoty "
                           u"wykazanej w poz. " +
                               z.pit->PIT36L_ZaliczkaDG->NumerPola() + u".",
                           errMid));
    // Once the months add up to 17 the message goes.
    z.pit->PIT36L_ZalArt44Ust1Pkt1->Miesiace[1]->SetValue(Zl(500));
    z.Run();
    EXPECT_FALSE(MaKomunikat(styczen, u"Suma należnych zaliczek", errMid));
}

TEST(PIT36LTax, AmountToPayAndOverpaymentAreNeverBothPositiveNorEmpty) {
    struct Przypadek {
        int64_t dochod, zaliczki, zagranica10;
    };
    for (const Przypadek& p : {Przypadek{100000, 5000, 0}, Przypadek{100000, 30000, 0},
                               Przypadek{0, 0, 0}, Przypadek{10000, 0, 5000}}) {
        Zestaw36L z;
        z.PITB(Zl(p.dochod), Zl(0));
        z.pit->PIT36L_SumaZaliczekWplaconych->SetValue(Zl(p.zaliczki));
        if (p.zagranica10)
            z.pit->PIT36L_PodatekZaplZaGranicaArt30aUst10->B->SetValue(Zl(p.zagranica10));
        z.Run();
        const Amount doZaplaty = z.pit->PIT36L_KwotaDoZaplaty->Value();
        const Amount nadplata = z.pit->PIT36L_Nadplata->Value();
        EXPECT_FALSE(z.pit->PIT36L_KwotaDoZaplaty->Empty());
        EXPECT_FALSE(z.pit->PIT36L_Nadplata->Empty());
        EXPECT_FALSE(doZaplaty > Amount() && nadplata > Amount());
        EXPECT_EQ(doZaplaty - nadplata,
                  z.pit->PIT36L_PodatekNalezny->Value() - Zl(p.zaliczki) - Zl(p.zagranica10));
    }
}

TEST(PIT36LBlock, FootnoteFourAndTheNoteOnPosition101) {
    RejestrujNumeryPolWgSciezki([](std::u16string_view ASciezka) -> std::u16string {
        return ASciezka.find(u"RoznicaPomZryczPodatkiemAPodZaplZaGranica") !=
                       std::u16string_view::npos
                   ? u"56"
                   : u"57";
    });
    Zestaw36L z;
    z.All();
    z.pit->PIT36L_ZryczPodObliczOdPrzychPozaRP->A->SetValue(Gr(10055));
    z.pit->PIT36L_PodatekZaplZaGranicaArt30aUst9->A->SetValue(Zl(150));
    z.pit->PIT36L_PodatekZaplZaGranicaArt30aUst10->A->SetValue(Zl(10));
    z.Run();
    // Cut to the flat tax: the correction is reported on U9 itself.
    auto* u9 = z.pit->PIT36L_PodatekZaplZaGranicaArt30aUst9;
    EXPECT_EQ(u9->Value(), Gr(10055));
    EXPECT_TRUE(MaKomunikat(u9, u"Przy obliczaniu wartości w poz. ", errInfo));
    auto* d2 = z.pit->PIT36L_RoznicaPomPodZaplZaGranicaAZryczPodatkiem;
    EXPECT_EQ(d2->Value(), Zl(10));
    EXPECT_EQ(z.pit->PIT36L_RoznicaPomZryczPodatkiemAPodZaplZaGranica->Value(), Zl(0));
    // A non-positive signed result is emptied on PIT-36L.
    EXPECT_TRUE(z.pit->PIT36L_RoznicaPomZryczPodatkiemAPodZaplZaGranica->Wynik->Empty());
    EXPECT_TRUE(z.pit->PIT36L_InneInformacje->Empty());

    z.pit->PIT36L_PodatekZaplZaGranicaArt30aUst10->A->SetValue(Gr(1025));
    z.Run();
    EXPECT_EQ(d2->Value(), Gr(1025));
    EXPECT_TRUE(HasMessage(*d2,
                           u"Kwota została obliczona z uwzględnieniem przypisu 4) - szczegóły w "
                           u"tekście pomocy dołączonym do pola.",
                           errInfo));
    EXPECT_EQ(z.pit->PIT36L_InneInformacje->Value(),
              u"Kwotę w poz. 57 obliczono z zastosowaniem przypisu 4).");
    EXPECT_EQ(z.pit->PIT36L_Nadplata->Value(), Gr(1025));
    RejestrujNumeryPolWgSciezki(nullptr);
}

// The relief of art. 27g: the tax less the tax of a mirror set whose PIT-36L keep only the PIT/ZG
// of countries of harmful tax competition.
struct UlgaArt27g : ::testing::Test {
    void SetUp() override { RejestrujPIT36L(); }
    static void PrzezProgram(TPIT36L* APit) {
        auto* sposob = APit->PIT36L_UlgaArt27g->PIT36L_pp1UlgaArt27g;
        sposob->UlgaAbolicyjnaObliczonaPrzezProgram->SetValue(true);
    }
};

TEST_F(UlgaArt27g, OnlyHarmfulCountriesGiveNoRelief) {
    Zestaw36L z;
    z.PITB(Zl(60000), Zl(0), Zl(50000), Zl(10000));
    TPITB* b = z.pit->PierwszyPITB();
    b->PITB_DaneDotyczaceDzialalnosciGospodarczej1->Kraj()->SetValue(u"ANDORA");
    z.PITZG(u"ANDORA", std::nullopt, std::nullopt, Zl(5000));
    PrzezProgram(z.pit);
    z.Run();
    EXPECT_EQ(z.pit->PIT36L_Podatek->Value(), Zl(14000));
    EXPECT_EQ(V(z.pit->PIT36L_UlgaArt27g->PIT36L_ppUlgaArt27g), Zl(0));
    EXPECT_EQ(V(z.pit->PIT36L_UlgaArt27g), Zl(0));
    EXPECT_EQ(z.set->Formularze().size(), 1u);
}

TEST_F(UlgaArt27g, EachSpouseMeasuresTheReliefOnOwnReturn) {
    Zestaw36L z(TEnumRodzajRozliczenia::rroMalzonkowOsobno);
    z.PITB(Zl(60000), Zl(0), Zl(50000), Zl(10000));
    z.PITZG(u"NIEMCY", std::nullopt, std::nullopt, Zl(5000));
    PrzezProgram(z.pit);
    TPIT36L* mal = z.set->AddForm<TPIT36L>(kdMal);
    Zestaw36L::PITB(mal, Zl(200000), Zl(0));
    PrzezProgram(mal);
    z.Run();
    // Taxpayer: 14 000 with the credit; the mirror without the German income taxes 60 000.
    EXPECT_EQ(z.pit->PIT36L_Podatek->Value(), Zl(14000));
    EXPECT_EQ(V(z.pit->PIT36L_UlgaArt27g->PIT36L_ppUlgaArt27g), Zl(14000 - 11400));
    EXPECT_EQ(V(z.pit->PIT36L_UlgaArt27g), Zl(2600));
    EXPECT_EQ(z.pit->PIT36L_PodatekNalezny->Value(), Zl(11400));
    EXPECT_EQ(mal->PIT36L_Podatek->Value(), Zl(38000));
    EXPECT_EQ(V(mal->PIT36L_UlgaArt27g->PIT36L_ppUlgaArt27g), Zl(0));
}

TEST_F(UlgaArt27g, ChoosingNoWayAsksForOne) {
    Zestaw36L z;
    z.PITB(Zl(10000), Zl(0));
    auto* ulga = z.pit->PIT36L_UlgaArt27g;
    ulga->PIT36L_ppUlgaArt27g->SetValue(Zl(5000));
    z.Run();
    EXPECT_TRUE(
        MaKomunikat(ulga->PIT36L_pp1UlgaArt27g, u"Nie wybrano sposobu obliczenia ulgi", errLow));
    // 45 follows 45b up to the tax less the health contribution.
    EXPECT_EQ(ulga->Value(), Zl(1900));
    EXPECT_TRUE(MaKomunikat(ulga, u"Skorygowano kwotę ulgi", errInfo));
}

} // namespace
