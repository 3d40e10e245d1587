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

// Advances that do not reach 48 and the amount to pay (part M typed without 17, or adding up to
// another sum) are named while the person types, without the check of every message; the
// reminder to fill part M changes no figure and waits for that check.
TEST(PIT36LTax, PartMAgainstPosition17WhileTyping) {
    struct Przypadek {
        const char* nazwa;
        std::optional<int64_t> p17;
        int64_t kwartal; // in months III, VI, IX and XII
        bool wszystkie;
        const char16_t* komunikat; // on month I, "%s" for the number of 17; none when null
        TErrorWeight waga;
    };
    const std::u16string bez17 =
        u"Wykazano należne zaliczki podatnika w części M a nie podano kwoty w poz. %s.";
    const std::u16string rozna =
        u"Suma należnych zaliczek podatnika z części M różni się od kwoty wykazanej w poz. %s.";
    const std::u16string wypelnij = u"Należy wypełnić część M, o ile nie uiszczano zaliczek w "
                                    u"formie uproszczonej na podstawie art. 44 ust. 6b ustawy.";
    const Przypadek przypadki[] = {
        {"part M alone", std::nullopt, 2000, false, bez17.c_str(), errMid},
        {"part M alone, every message", std::nullopt, 2000, true, bez17.c_str(), errMid},
        {"part M adding up to another sum", 6000, 2000, false, rozna.c_str(), errMid},
        {"part M adding up to 17", 8000, 2000, false, nullptr, errMid},
        {"17 without part M", 8000, 0, false, nullptr, errInfo},
        {"17 without part M, every message", 8000, 0, true, wypelnij.c_str(), errInfo},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        Zestaw36L z;
        z.All(p.wszystkie);
        z.PITB(Zl(43632), Zl(0));
        if (p.p17)
            z.pit->PIT36L_ZaliczkaDG->SetValue(Zl(*p.p17));
        if (p.kwartal)
            for (int miesiac : {3, 6, 9, 12})
                z.pit->PIT36L_ZalArt44Ust1Pkt1->GetKwotyWMiesiacach(miesiac)->SetValue(
                    Zl(p.kwartal));
        z.Run();
        TPFKwotowe* styczen = z.pit->PIT36L_ZalArt44Ust1Pkt1->GetKwotyWMiesiacach(1);
        std::vector<std::u16string> komunikaty;
        for (int32_t i = 0; i < styczen->ErrorCount(); ++i)
            komunikaty.push_back(styczen->Errors().GetError(i)->Text());
        if (!p.komunikat) {
            EXPECT_TRUE(komunikaty.empty()) << utf16ToUtf8(komunikaty.front());
            continue;
        }
        std::u16string oczekiwany(p.komunikat);
        if (const size_t at = oczekiwany.find(u"%s"); at != std::u16string::npos)
            oczekiwany.replace(at, 2, z.pit->PIT36L_ZaliczkaDG->NumerPola());
        EXPECT_TRUE(HasMessage(*styczen, oczekiwany, p.waga)) << utf16ToUtf8(oczekiwany);
        EXPECT_EQ(komunikaty.size(), 1u);
    }
}

// The year's advances typed into 48 count for nothing: 48 is 17 and 22 added up. The message on
// the typed 48 says where they go, in the default checking as in the check of every message.
TEST(PIT36LTax, AdvancesTypedIn48NameTheirPositions) {
    for (const bool wszystkie : {false, true}) {
        SCOPED_TRACE(wszystkie);
        Zestaw36L z;
        z.All(wszystkie);
        z.PITB(Zl(43632), Zl(0));
        z.Run();
        TPIT36L_SumaNaleznychZaliczekZaRok* p48 = z.pit->PIT36L_SumaNaleznychZaliczekZaRok;
        p48->SetValue(Zl(8000));
        z.Run();
        const std::u16string n17 = z.pit->PIT36L_ZaliczkaDG->NumerPola();
        const std::u16string n22 = z.pit->PIT36L_ZaliczkaDSPR->NumerPola();
        EXPECT_TRUE(HasMessage(*p48,
                               u"Do poz. " + p48->NumerPola() +
                                   u" zostanie przeniesiona suma należnych zaliczek z poz. " + n17 +
                                   u" i " + n22 +
                                   u". Należne zaliczki z pozarolniczej działalności "
                                   u"gospodarczej wpisz w poz. " +
                                   n17 +
                                   u" (a miesiąc po miesiącu w części M), z działów "
                                   u"specjalnych produkcji rolnej w poz. " +
                                   n22 + u".",
                               errHigh));
        EXPECT_FALSE(MaKomunikat(p48, u"W poz. ", errHigh));
        // Nothing of the typed 48 reaches the amount to pay.
        EXPECT_EQ(z.pit->PIT36L_KwotaDoZaplaty->Value(), Zl(8290));
    }
}

// Advances due in 48 reach the amount to pay only through 51: while 51a is unanswered, or
// answered "Nie" with 51 left empty, 58 shows the tax due as if nothing had been paid (4 325
// beside 1 675 overpaid in 50). Each state is named on its position while the person types, not
// only in the check of every message; an answered 51a and a typed 51 have no message.
TEST(PIT36LTax, AdvancesLeftOutOf58AreNamedOn51WhileTyping) {
    enum class Odpowiedz { Brak, Tak, Nie };
    struct Przypadek {
        const char* nazwa;
        int64_t p17; // 48 is 17 here
        Odpowiedz p51a;
        std::optional<int64_t> p51;
        bool brakWyboru;   // "Nie dokonano wyboru w poz. 51a." on 51a
        bool brakKwoty51;  // "Nie podano sumy zaliczek wpłaconych…" on 51
        int64_t doZaplaty; // 58
    };
    const Przypadek przypadki[] = {
        {"51a unanswered", 6000, Odpowiedz::Brak, std::nullopt, true, false, 4325},
        {"51a Tak", 6000, Odpowiedz::Tak, std::nullopt, false, false, 0},
        {"51a Nie, 51 empty", 6000, Odpowiedz::Nie, std::nullopt, false, true, 4325},
        {"51a Nie, 51 typed", 6000, Odpowiedz::Nie, 5000, false, false, 0},
        {"no advances due", 0, Odpowiedz::Brak, std::nullopt, false, false, 4325},
    };
    const std::u16string brakKwoty = u"Nie podano sumy zaliczek wpłaconych przez podatnika. Jeśli "
                                     u"zaliczki nie były wpłacane, wpisz 0.";
    for (const Przypadek& p : przypadki)
        for (const bool wszystkie : {false, true}) {
            SCOPED_TRACE(std::string(p.nazwa) + (wszystkie ? ", every message" : ""));
            Zestaw36L z;
            z.All(wszystkie);
            // 22 763 of income: 4 324,97 of tax, 4 325 due.
            z.PITB(Zl(22763), Zl(0));
            if (p.p17)
                z.pit->PIT36L_ZaliczkaDG->SetValue(Zl(p.p17));
            auto* p51 = z.pit->PIT36L_SumaZaliczekWplaconych;
            if (p.p51a == Odpowiedz::Tak)
                p51->DodatkDzialan->Tak->SetValue(true);
            if (p.p51a == Odpowiedz::Nie)
                p51->DodatkDzialan->Nie->SetValue(true);
            if (p.p51)
                p51->SetValue(Zl(*p.p51));
            z.Run();
            ASSERT_EQ(z.pit->PIT36L_PodatekNalezny->Value(), Zl(4325));
            EXPECT_EQ(z.pit->PIT36L_KwotaDoZaplaty->Value(), Zl(p.doZaplaty));
            EXPECT_EQ(
                HasMessage(*p51->DodatkDzialan,
                           u"Nie dokonano wyboru w poz. " + p51->DodatkDzialan->NumerPola() + u".",
                           errLow),
                p.brakWyboru);
            EXPECT_EQ(HasMessage(*p51, brakKwoty, errLow), p.brakKwoty51);
        }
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
