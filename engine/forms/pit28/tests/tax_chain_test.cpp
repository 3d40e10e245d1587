/*
 * Checks how a calculated return gets from revenue to the amount to pay: losses, deductions, tax
 * bases, the lump-sum per rate, the art. 17 tax, the exemption choice and the advances. A test
 * builds a Zestaw, usually puts revenue into a PIT-28/A annex, fills fields of the return itself
 * and calls Run before it reads results. A value set after Run shows in the results only after
 * another Run, as the last test does.
 */
#include "PIT28TestSet.h"

using namespace vimo;
using namespace vimo::pit28_test;

namespace {

// Own business revenue from Poland, not exempt, at a rate (index into the 3,0 % .. 20 % rows).
void DG(TPIT28A* A, size_t ARate, Amount AKwota) {
    // The annex's business rows start at 3,0 %, so st30 becomes index 0. The subtraction is
    // unsigned: a rate index below st30 would wrap and point outside the array.
    A->PIT28A_PrzychDG[ARate - st30].czesci[0]->SetValue(AKwota);
}

TEST(PIT28TaxChainTest, LossesAreCappedByTheRevenueOfTheirSource) {
    Zestaw z;
    DG(z.A(), st30, Zl(6000));
    TKwota2Nieujemna* p68a = z.pit->PIT28_pp2StratyZLatUbieglychDG;
    p68a->SetValue(Zl(10000));
    z.Run();
    // The typed loss stays in the pp2 field and pp1 gets the usable part: of 10 000 only 6 000
    // fits in the revenue, and that is what enters the total.
    EXPECT_EQ(z.pit->PIT28_pp1StratyZLatUbieglychDG->Value(), Zl(6000));
    EXPECT_EQ(z.pit->PIT28_StratyZLatUbieglych->Value(), Zl(6000));
    EXPECT_TRUE(MaKomunikat(p68a,
                            u16("Kwotę strat z lat ubiegłych z działalności gospodarczej (tj. "
                                "kwotę "),
                            errInfo));
}

TEST(PIT28TaxChainTest, ProcessedProductsLossIsNotTakenIn2016) {
    Zestaw z;
    DG(z.A(), st30, Zl(6000));
    TKwota2Nieujemna* p68c = z.pit->PIT28_pp2StratyZLatUbieglychSPPRiZ;
    p68c->SetValue(Zl(500));
    z.Run();
    // The rule and the message text below are tied to 2016, so the year that the set supplies is
    // checked as well.
    EXPECT_EQ(z.pit->PIT28_Rok->Value(), 2016);
    EXPECT_TRUE(z.pit->PIT28_StratyZLatUbieglych->Empty());
    EXPECT_TRUE(HasMessage(
        *p68c,
        u16("W zeznaniu składanym za 2016 r. nie wypełnia się poz. ") + p68c->NumerPola() +
            u16(". Podatnik ma prawo do odliczenia straty poniesionej w 2016 r. ze sprzedaży "
                "przetworzonych produktów roślinnych i zwierzęcych dopiero w rozliczeniach "
                "składanych za lata 2017-2021. Pozycja ta nie jest uwzględniona w dalszych "
                "obliczeniach."),
        errHigh));
}

TEST(PIT28TaxChainTest, DeductionsFollowTheTwoDecimalShares) {
    Zestaw z;
    TPIT28A* a = z.A();
    // The shares are 33,33 % and 66,67 %, so 1 000 splits into 333,30 and 666,70; shares in whole
    // percents would give 330 and 670. The base at 8,5 % is 6 667 - 666,70 = 6 000,30, which
    // rounds to 6 000.
    DG(a, st30, Zl(3333));
    DG(a, st85, Zl(6667));
    z.pit->PIT28_ppSkladkiZUS->SetValue(Zl(1000));
    z.Run();
    EXPECT_EQ(z.pit->PIT28_OdliczeniaOgolem->Value(), Zl(1000));
    EXPECT_EQ(z.pit->PIT28_OdliczenieOd[st30]->Value(), Gr(33330));
    EXPECT_EQ(z.pit->PIT28_OdliczenieOd[st85]->Value(), Gr(66670));
    EXPECT_EQ(z.pit->PIT28_PodstawaOpodatkowania[st85]->Value(), Zl(6000));
}

TEST(PIT28TaxChainTest, LumpSumPerRate) {
    struct Case {
        size_t rate;
        int64_t base;
        int64_t grosze;
    };
    // The lump-sum keeps its grosze: 8,5 % of 1 234 is 104,89, written here as 10489.
    const Case cases[] = {{st55, 10000, 55000}, {st85, 1234, 10489}, {st200, 100, 2000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        Zestaw z;
        DG(z.A(), c.rate, Zl(c.base));
        z.Run();
        EXPECT_EQ(z.pit->PIT28_PodstawaOpodatkowania[c.rate]->Value(), Zl(c.base));
        EXPECT_EQ(z.pit->PIT28_RyczaltStawki[c.rate]->Value(), Gr(c.grosze));
        EXPECT_EQ(z.pit->PIT28_Ryczalt->Value(), Gr(c.grosze));
    }
}

TEST(PIT28TaxChainTest, Art17TaxIsTheSmallerOfTheTwoMeasures) {
    struct Case {
        size_t rate;
        int64_t tax;
    };
    // On 10 000, five times the rate gives 10 000 at 20 % and 1 500 at 3,0 %, while 75 % of the
    // revenue is 7 500. Each case therefore ends on a different measure.
    for (const Case& c : {Case{st200, 7500}, Case{st30, 1500}}) {
        SCOPED_TRACE(c.tax);
        Zestaw z;
        // Unlike the business rows, the art. 17 rows include 2,0 %, so the rate index is used
        // without a shift.
        z.A()->PIT28A_Przychart17[c.rate].czesci[0]->SetValue(Zl(10000));
        z.Run();
        EXPECT_EQ(z.pit->PIT28_Art17PrzychodyOgolem->Value(), Zl(10000));
        EXPECT_EQ(z.pit->PIT28_PodstawaOpodatkowaniaArt17->Value(), Zl(10000));
        EXPECT_EQ(z.pit->PIT28_RyczaltArt17->Value(), Zl(c.tax));
        EXPECT_EQ(z.pit->PIT28_Ryczalt->Value(), Zl(c.tax));
    }
}

TEST(PIT28TaxChainTest, DueLumpSumIsNeverEmpty) {
    Zestaw z;
    z.Run();
    // Even without revenue the result must be a filled zero, which is why Empty is tested apart
    // from the value.
    EXPECT_FALSE(z.pit->PIT28_KwotaNaleznegoRyczaltu->Empty());
    EXPECT_EQ(z.pit->PIT28_KwotaNaleznegoRyczaltu->Value(), Amount());
}

TEST(PIT28TaxChainTest, AmountToPayFollowsTheExemptionChoice) {
    struct Case {
        int64_t paid;
        // The loop dereferences both, so a case must give each of them a number.
        std::optional<int64_t> toPay, over;
    };
    // 20 % of 5 000 is 1 000, and the 200 of credit to repay raises it to 1 200. Paying 900 leaves
    // 300 to pay; paying 1 500 leaves 300 over, and the opposite field holds zero.
    for (const Case& c : {Case{900, 300, 0}, Case{1500, 0, 300}}) {
        SCOPED_TRACE(c.paid);
        Zestaw z;
        DG(z.A(), st200, Zl(5000));
        z.pit->PIT28_CzyZwolnienie->NieKorzystZwolnieniePrzychPrzyRyczal->SetValue(true);
        z.pit->PIT28_KwotaSplatyKredytuPodatkowego->SetValue(Zl(200));
        z.pit->PIT28_SumaZaliczekWplaconych->SetValue(Zl(c.paid));
        z.Run();
        EXPECT_EQ(z.pit->PIT28_KwotaNaleznegoRyczaltu->Value(), Zl(1000));
        EXPECT_EQ(V(z.pit->PIT28_KwotaDoZaplaty), Zl(*c.toPay));
        EXPECT_EQ(V(z.pit->PIT28_Nadplata), Zl(*c.over));
    }
    Zestaw z;
    DG(z.A(), st200, Zl(5000));
    // The typed advance shows that box 1 keeps even the sum of advances empty and puts a message
    // on the advance.
    z.pit->PIT28_Zaliczka[0]->SetValue(Zl(10));
    z.pit->PIT28_CzyZwolnienie->TakKorzystZwolnienieOdCalosciPrzychPrzyRyczal->SetValue(true);
    z.Run();
    EXPECT_TRUE(z.pit->PIT28_KwotaDoZaplaty->Empty());
    EXPECT_TRUE(z.pit->PIT28_Nadplata->Empty());
    EXPECT_TRUE(z.pit->PIT28_SumaZaliczek->Empty());
    EXPECT_TRUE(MaKomunikat(z.pit->PIT28_Zaliczka[0], u"Zaznaczono kwadrat nr 1 w poz. ", errLow));
}

TEST(PIT28TaxChainTest, AdvancesAreCarriedInto118WhenAsked) {
    Zestaw z;
    DG(z.A(), st200, Zl(5000));
    // Box 1 would leave the sum of advances empty, so the test chooses no exemption.
    z.pit->PIT28_CzyZwolnienie->NieKorzystZwolnieniePrzychPrzyRyczal->SetValue(true);
    z.pit->PIT28_Zaliczka[0]->SetValue(Zl(100));
    z.pit->PIT28_Zaliczka[1]->SetValue(Zl(150));
    z.pit->PIT28_SumaZaliczekWplaconych_DodatkDzialan->Tak->SetValue(true);
    z.Run();
    EXPECT_EQ(z.pit->PIT28_SumaZaliczek->Value(), Zl(250));
    EXPECT_EQ(z.pit->PIT28_SumaZaliczekWplaconych->Value(), Zl(250));
    EXPECT_EQ(z.pit->PIT28_KwotaDoZaplaty->Value(), Zl(750));
    // The carried 250 must go away again when the answer changes, not stay behind as if it had
    // been typed.
    z.pit->PIT28_SumaZaliczekWplaconych_DodatkDzialan->Nie->SetValue(true);
    z.Run();
    EXPECT_TRUE(z.pit->PIT28_SumaZaliczekWplaconych->Empty());
}

} // namespace
