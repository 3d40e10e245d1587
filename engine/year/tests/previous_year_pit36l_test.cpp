// The PIT-36L of 2015: the art. 27g relief with income from a territory excluded for part of
// the year, and the special agricultural production typed without PIT/DS.

#include "engine/forms/pit36l/tests/PIT36LTestSet.h"

using namespace vimo;
using namespace vimo::pit36l_test;

namespace {

using vimo::test::Zl;

const std::u16string kUwaga =
    u"UWAGA: dla dochodów uzyskanych w \"Gibraltar\" w okresie od 01.01.2015 r. do 18.05.2015 r. "
    u"nie można zastosować odliczenia ulgi, o której mowa w art. 27g ustawy. Program obliczył "
    u"ulgę z założeniem, że dochody na tym terytorium zostały uzyskane w całości poza tym "
    u"okresem. Jeśli założenie to nie jest prawdziwe, to oblicz ulgę samodzielnie.";

TEST(PreviousYearPit36L, ReliefComputedByTheProgramWarnsOfTheExcludedPeriod) {
    RejestrujPIT36L();
    for (const bool byProgram : {true, false}) {
        SCOPED_TRACE(byProgram);
        Zestaw36L z;
        z.All();
        z.PITB(Zl(60000), Zl(0), Zl(50000), Zl(10000));
        z.PITZG(u"Gibraltar", std::nullopt, std::nullopt, Zl(5000));
        z.PITZG(u"Niemcy", std::nullopt, std::nullopt, Zl(1000));
        auto* sposob = z.pit->PIT36L_UlgaArt27g->PIT36L_pp1UlgaArt27g;
        if (byProgram)
            sposob->UlgaAbolicyjnaObliczonaPrzezProgram->SetValue(true);
        else
            sposob->UlgaAbolicyjnaObliczonaSamodzielnie->SetValue(true);
        z.Run();
        EXPECT_EQ(MaKomunikat(sposob, kUwaga, errLow), byProgram);
        EXPECT_FALSE(MaKomunikat(sposob, u"UWAGA: dla dochodów uzyskanych w \"Niemcy\"", errLow));
    }
}

// The advances of the year typed where they do not reach the amount to pay are named while the
// person types, as in the current year's return: part M without 17, and 48 typed.
TEST(PreviousYearPit36L, AdvancesOutside17And22AreNamedWhileTyping) {
    RejestrujPIT36L();
    Zestaw36L z;
    z.PITB(Zl(43632), Zl(0));
    for (int miesiac : {3, 6, 9, 12})
        z.pit->PIT36L_ZalArt44Ust1Pkt1->GetKwotyWMiesiacach(miesiac)->SetValue(Zl(2000));
    z.Run();
    EXPECT_TRUE(HasMessage(*z.pit->PIT36L_ZalArt44Ust1Pkt1->GetKwotyWMiesiacach(1),
                           u"Wykazano należne zaliczki podatnika w części M a nie podano kwoty w "
                           u"poz. " +
                               z.pit->PIT36L_ZaliczkaDG->NumerPola() + u".",
                           errMid));
    TPIT36L_SumaNaleznychZaliczekZaRok* p48 = z.pit->PIT36L_SumaNaleznychZaliczekZaRok;
    p48->SetValue(Zl(8000));
    z.Run();
    EXPECT_TRUE(MaKomunikat(p48,
                            u"Do poz. " + p48->NumerPola() +
                                u" zostanie przeniesiona suma należnych zaliczek z poz. " +
                                z.pit->PIT36L_ZaliczkaDG->NumerPola() + u" i " +
                                z.pit->PIT36L_ZaliczkaDSPR->NumerPola() + u".",
                            errHigh));
}

TEST(PreviousYearPit36L, SpecialAgriculturalAmountsAreTakenAsTyped) {
    RejestrujPIT36L();
    Zestaw36L z;
    z.pit->PIT36L_PrzychDSPR->SetValue(Zl(10000));
    z.pit->PIT36L_KosztyDSPR->SetValue(Zl(4000));
    z.Run();
    EXPECT_EQ(V(z.pit->PIT36L_PrzychDSPR), Zl(10000));
    EXPECT_EQ(V(z.pit->PIT36L_KosztyDSPR), Zl(4000));
    EXPECT_EQ(V(z.pit->PIT36L_DochodDSPR), Zl(6000));
    // Costs above the revenue make a loss.
    z.pit->PIT36L_KosztyDSPR->SetValue(Zl(12500));
    z.Run();
    EXPECT_FALSE(V(z.pit->PIT36L_DochodDSPR).has_value());
    EXPECT_EQ(V(z.pit->PIT36L_StrataDSPR), Zl(2500));
}

} // namespace

namespace {

TEST(PreviousYearPit36L, HasNoListsOrCountsOfPitBrAndPitDs) {
    RejestrujPIT36L();
    Zestaw36L z;
    EXPECT_EQ(z.pit->VimoDS, nullptr);
    EXPECT_EQ(z.pit->PIT36L_VimoBR, nullptr);
    EXPECT_EQ(z.pit->PIT36L_IloscPITBR, nullptr);
    EXPECT_EQ(z.pit->PIT36L_IloscPITDS, nullptr);
    EXPECT_EQ(z.pit->PierwszyPITDS(), nullptr);
    EXPECT_EQ(z.pit->PierwszyPITBR(), nullptr);
    // The rules that asked the lists run without them; the only PIT/B can go again.
    z.All();
    z.PITB(Zl(60000), Zl(0), Zl(50000), Zl(10000));
    z.pit->PIT36L_PrzychDSPR->SetValue(Zl(100));
    z.Run();
    EXPECT_EQ(V(z.pit->PIT36L_PrzychDSPR), Zl(100));
    EXPECT_TRUE(z.pit->PIT36L_VimoB->RemoveItem(0));
    z.Run();
}

} // namespace
