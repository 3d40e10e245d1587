#include "PIT28TestSet.h"

using namespace vimo;
using namespace vimo::pit28_test;

namespace {

TKwota2Nieujemna* DG30Polska(TPIT28A* A) {
    return A->PIT28A_PrzychDG[0].czesci[0];
}

TEST(PIT28RevenueTest, OwnBusinessComesFromEveryEnabledPIT28A) {
    Zestaw z;
    DG30Polska(z.A())->SetValue(Gr(10000));
    DG30Polska(z.A())->SetValue(Gr(5025));
    TPIT28A* disabled = z.A();
    DG30Polska(disabled)->SetValue(Gr(99900));
    disabled->SetEnabled(false);
    z.Run();
    const TPIT28Wiersz& dg30 = z.pit->PIT28_PrzychDG[st30];
    EXPECT_EQ(dg30.czesci[czPp1Polska]->Value(), Gr(15025));
    EXPECT_EQ(dg30.wiersz->Value(), Gr(15025));
    EXPECT_TRUE(dg30.czesci[czPp1Zagranica]->Empty());
    EXPECT_TRUE(z.pit->PIT28_PrzychSP[st30].wiersz->Empty());

    // An add-back counts in the row and in the Polish, not exempt total of the rate.
    dg30.czesci[4]->SetValue(Zl(10));
    z.Run();
    EXPECT_EQ(dg30.wiersz->Value(), Gr(16025));
    EXPECT_EQ(z.pit->PIT28_PrzychRazem[st30].czesci[czPp1Polska]->Value(), Gr(16025));
    EXPECT_TRUE(z.pit->PIT28_PrzychRazem[st30].czesci[czPp1Zagranica]->Empty());
    EXPECT_EQ(z.pit->PIT28_PrzychRazem30(), z.pit->PIT28_PrzychRazem[st30].wiersz);
}

TEST(PIT28RevenueTest, TypedCarriedAmountWithoutAnnexNamesPIT28A) {
    Zestaw z;
    TKwota2Nieujemna* p20a = z.pit->PIT28_PrzychDG[st30].czesci[czPp1Polska];
    p20a->SetValue(Zl(100));
    z.Run();
    EXPECT_TRUE(HasMessage(
        *p20a,
        u"Nie załączono załącznika(-ów) PIT-28/A. Do poz. " + p20a->NumerPola() +
            u16(" zostanie przeniesiona kwota z załącznika(-ów) PIT-28/A - proszę załączyć "
                "PIT-28/A i wypełnić na nim odpowiednie pozycje."),
        errHigh));
}

TEST(PIT28RevenueTest, NoAnnexLeavesEveryRevenueEmpty) {
    Zestaw z;
    z.Run();
    EXPECT_TRUE(z.pit->PIT28_OgolemPrzychodDG->Empty());
    EXPECT_TRUE(z.pit->PIT28_RazemOgolemPrzychody->Empty());
    EXPECT_TRUE(z.pit->PIT28_Art17PrzychodyOgolem->Empty());
    for (TPFProcent* s : z.pit->PIT28_UdzialProcentowyPrzychRazem)
        EXPECT_TRUE(s->Empty());
}

TEST(PIT28SharesTest, SharesOfTheRatesInTheWholeRevenue) {
    {
        Zestaw z;
        DG30Polska(z.A())->SetValue(Zl(1000));
        z.Run();
        EXPECT_EQ(z.pit->PIT28_PrzychRazem[st30].wiersz->Value(), Zl(1000));
        EXPECT_EQ(z.pit->PIT28_RazemOgolemPrzychody->Value(), Zl(1000));
        EXPECT_TRUE(z.pit->PIT28_Art17PrzychodyOgolem->Empty());
        for (size_t r = 0; r < kPIT28Stawki; ++r) {
            SCOPED_TRACE(r);
            EXPECT_EQ(z.pit->PIT28_UdzialProcentowyPrzychRazem[r]->Empty(), r != st30);
            EXPECT_TRUE(z.pit->PIT28_UdzialProcentowyPrzychart17[r]->Empty());
        }
        EXPECT_EQ(z.pit->PIT28_UdzialProcentowyPrzychRazem[st30]->Value(), 100.0L);
    }
    {
        Zestaw z;
        TPIT28A* a = z.A();
        DG30Polska(a)->SetValue(Zl(600));
        a->PIT28A_PrzychNajem85.czesci[0]->SetValue(Zl(400));
        z.Run();
        EXPECT_EQ(z.pit->PIT28_UdzialProcentowyPrzychRazem[st30]->Value(), 60.0L);
        EXPECT_EQ(z.pit->PIT28_UdzialProcentowyPrzychRazem[st85]->Value(), 40.0L);
        EXPECT_EQ(z.pit->PIT28_PrzychNajem85.czesci[0]->Value(), Zl(400));
        EXPECT_EQ(z.pit->PIT28_OgolemPrzychodNajem->Value(), Zl(400));
    }
    {
        Zestaw z;
        TPIT28A* a = z.A();
        DG30Polska(a)->SetValue(Zl(100));
        a->PIT28A_PrzychDG[1].czesci[0]->SetValue(Zl(200));
        z.Run();
        EXPECT_NEAR(static_cast<double>(z.pit->PIT28_UdzialProcentowyPrzychRazem[st30]->Value()),
                    33.33, 1e-9);
    }
    {
        // Nothing to share: the 2,0 % share is 0,00 and the others stay empty.
        Zestaw z;
        TPIT28A* a = z.A();
        DG30Polska(a)->SetValue(Zl(0));
        a->PIT28A_PrzychSprzedProdRosliZwierz20.czesci[0]->SetValue(Zl(0));
        z.Run();
        EXPECT_EQ(V(z.pit->PIT28_PrzychRazem[st20].wiersz), Zl(0));
        EXPECT_EQ(V(z.pit->PIT28_PrzychRazem[st30].wiersz), Zl(0));
        EXPECT_FALSE(z.pit->PIT28_UdzialProcentowyPrzychRazem[st20]->Empty());
        EXPECT_EQ(z.pit->PIT28_UdzialProcentowyPrzychRazem[st20]->Value(), 0.0L);
        EXPECT_TRUE(z.pit->PIT28_UdzialProcentowyPrzychRazem[st30]->Empty());
    }
}

TEST(PIT28RevenueTest, PartnershipRowsTakeOnlyPIT28B) {
    Zestaw z;
    TPIT28B* b = z.B();
    auto* blok = b->PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki1;
    blok->PIT28B_Udzial->SetValue(50);
    blok->PIT28B_Przych[3].czesci[pp2Zagranica]->SetValue(Zl(300));
    z.Run();
    EXPECT_EQ(V(z.pit->PIT28_PrzychSP[st100].czesci[czPp2Zagranica]), Zl(150));
    EXPECT_EQ(V(z.pit->PIT28_PrzychRazem[st100].czesci[czPp2Zagranica]), Zl(150));
    EXPECT_TRUE(z.pit->PIT28_PrzychDG[st100].wiersz->Empty());
}

} // namespace
