/*
 * Checks the foreign tax credit and the exemption of 117 by comparing whole calculation passes
 * with amounts worked out by hand. Revenue is typed into a PIT-28/A, mostly at the 8,5 % rate, and
 * the results are read from the form after the pass. Table-driven tests build a fresh set for each
 * case, so nothing typed in one case affects the next. Empty and zero are treated as different
 * results throughout.
 */
#include "PIT28TestSet.h"

using namespace vimo;
using namespace vimo::pit28_test;

namespace {

// Annex rows are counted from st30, while the arrays of the form itself are indexed by the rate
// directly, as in PIT28_RyczaltStawki[st85].
TKwota2Nieujemna* DG85(TPIT28A* A, TPIT28BCzesc ACzesc) {
    return A->PIT28A_PrzychDG[st85 - st30].czesci[ACzesc];
}

// Revenue of 10 000 at 8,5 % gives 850, and 4 000 of it is foreign, so at most 850 x 0,4 = 340
// counts. Typed tax of 500 is cut to 340 and leaves 510; typed tax of 300 counts in full and
// leaves 550.
TEST(PIT28ForeignTaxTest, EachRateCountsUpToItsForeignShareOfTheLumpSum) {
    for (const auto& [typed, counted] : {std::pair{500, 340}, std::pair{300, 300}}) {
        SCOPED_TRACE(typed);
        Zestaw z;
        TPIT28A* a = z.A();
        DG85(a, pp1Polska)->SetValue(Zl(6000));
        DG85(a, pp1Zagranica)->SetValue(Zl(4000));
        z.pit->PIT28_ppPodatekZaplaconyZaGranicaPrzych[st85]->SetValue(Zl(typed));
        z.Run();
        EXPECT_EQ(z.pit->PIT28_RyczaltStawki[st85]->Value(), Zl(850));
        EXPECT_EQ(z.pit->PIT28_ppPodatekZaplaconyZaGranica->Value(), Zl(counted));
        EXPECT_EQ(z.pit->PIT28_PodatekZaplaconyZaGranica->Value(), Zl(counted));
        EXPECT_EQ(z.pit->PIT28_RyczaltOdPrzychodowEwidencjonowanych->Value(), Zl(850 - counted));
    }
}

// The tax is typed for the 3 % rate, which has no foreign revenue; the revenue at 8,5 % is
// domestic. The credit must be empty, not zero, and the full checking is on when the message is
// expected.
TEST(PIT28ForeignTaxTest, TaxWithoutForeignRevenueCountsNothing) {
    Zestaw z;
    DG85(z.A(), pp1Polska)->SetValue(Zl(10000));
    TKwota2Nieujemna* input = z.pit->PIT28_ppPodatekZaplaconyZaGranicaPrzych[st30];
    input->SetValue(Zl(10));
    z.All();
    z.Run();
    EXPECT_TRUE(z.pit->PIT28_PodatekZaplaconyZaGranica->Empty());
    EXPECT_TRUE(HasMessage(*input,
                           u16("Nie wykazano kwoty przychodu uzyskanego za granicą, pomimo "
                               "podania kwoty podatku (od przychodów objętych ryczałtem według "
                               "stawki 3,0%)."),
                           errMid));
}

TEST(PIT28ExemptionTest, ExemptPartOfTheDueLumpSum) {
    struct Case {
        const char* name;
        int64_t exempt;
        int64_t health;
        std::optional<int64_t> due, part;
    };
    // The exempt part is the due lump-sum times the exempt share. In the first row 4 000 of 10 000
    // is exempt, so 850 x 0,4 = 340; a contribution of 100 lowers the due amount to 750 and the
    // part to 300. With nothing exempt the field is empty.
    const Case cases[] = {
        {"no reductions", 4000, 0, 850, 340},
        {"health contribution: 114 x share", 4000, 100, 750, 300},
        // 388,20 / 850 = 0,4567 counts as 0,46: 750 x 0,46 = 345 (unrounded 342,53 -> 343).
        {"the share is taken to two decimals", 4567, 100, 750, 345},
        {"nothing exempt", 0, 0, 850, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Zestaw z;
        TPIT28A* a = z.A();
        // Exempt and taxed revenue always add up to 10 000, so the base and the lump-sum of 850
        // are the same in each case and only the share and the contribution vary.
        if (c.exempt > 0) {
            DG85(a, pp2Polska)->SetValue(Zl(c.exempt));
            DG85(a, pp1Polska)->SetValue(Zl(10000 - c.exempt));
        } else {
            DG85(a, pp1Polska)->SetValue(Zl(10000));
        }
        if (c.health > 0)
            z.pit->PIT28_ppSkladkaZdrowotna->SetValue(Zl(c.health));
        z.Run();
        EXPECT_EQ(z.pit->PIT28_PodstawaOpodatkowania[st85]->Value(), Zl(10000));
        EXPECT_EQ(z.pit->PIT28_Ryczalt->Value(), Zl(850));
        EXPECT_EQ(z.pit->PIT28_KwotaNaleznegoRyczaltu->Value(), Zl(*c.due));
        EXPECT_EQ(V(z.pit->PIT28_ppKwotaNaleznegoRyczaltu),
                  c.part ? std::optional(Zl(*c.part)) : std::nullopt);
    }
}

TEST(PIT28ExemptionTest, Box2ReducesTheAmountToPayByTheExemptPart) {
    Zestaw z;
    TPIT28A* a = z.A();
    DG85(a, pp2Polska)->SetValue(Zl(4000));
    DG85(a, pp1Polska)->SetValue(Zl(6000));
    z.pit->PIT28_CzyZwolnienie->TakKorzystZwolnienieOdCzesciPrzychPrzyRyczal->SetValue(true);
    // The paid amount is typed directly and 118a is left unanswered, so this also relies on the
    // pass keeping a typed 118. The result is 410 to pay, and the overpayment is an explicit 0.
    z.pit->PIT28_SumaZaliczekWplaconych->SetValue(Zl(100));
    z.Run();
    EXPECT_EQ(z.pit->PIT28_KwotaDoZaplaty->Value(), Zl(850 - 340 - 100));
    EXPECT_EQ(z.pit->PIT28_Nadplata->Value(), Zl(0));
}

// With no box of 117 chosen the amount to pay stays empty; revenue on the return makes that a
// message of the default checking, an empty return keeps it for the check of every message.
TEST(PIT28ExemptionTest, AnUnchosenExemptionBoxIsReportedWhenThereIsRevenue) {
    struct Case {
        const char* name;
        int64_t revenue;
        bool art17;
        bool box3;
        bool all;
        bool reported;
    };
    const Case cases[] = {
        {"revenue, default checking", 90035, false, false, false, true},
        {"art. 17 revenue alone, default checking", 10000, true, false, false, true},
        {"revenue, box 3 chosen", 90035, false, true, false, false},
        {"no revenue, default checking", 0, false, false, false, false},
        {"no revenue, every message", 0, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Zestaw z;
        if (c.revenue > 0 && c.art17)
            z.A()->PIT28A_Przychart17[kPIT28AArt17Stawka85].czesci[0]->SetValue(Zl(c.revenue));
        else if (c.revenue > 0)
            DG85(z.A(), pp1Polska)->SetValue(Zl(c.revenue));
        if (c.box3)
            z.pit->PIT28_CzyZwolnienie->NieKorzystZwolnieniePrzychPrzyRyczal->SetValue(true);
        // The checking mode has to be set before the pass, because the messages are collected
        // during it.
        z.All(c.all);
        z.Run();
        const std::u16string text = u16("Nie zaznaczono żadnego z kwadratów w poz. ") +
                                    z.pit->PIT28_CzyZwolnienie->NumerPola() + u".";
        // Comparing with the expected flag also tests that the message is absent, in the rows with
        // box 3 and with an empty return.
        EXPECT_EQ(HasMessage(*z.pit->PIT28_CzyZwolnienie, text, errMid), c.reported);
        // 90 035 x 8,5 % = 7 652,975, which is rounded to 7 653. The art. 17 row is left out
        // because its lump-sum is worked out in a different way.
        if (c.revenue > 0 && !c.art17) {
            EXPECT_EQ(z.pit->PIT28_KwotaNaleznegoRyczaltu->Value(), Zl(7653));
        }
    }
}

} // namespace
