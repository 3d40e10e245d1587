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

// A carried sub-position of the return, found in a set.
using TPrzeniesiona = std::function<TKwota2Nieujemna*(TPIT28&)>;

TKwota2Nieujemna* P22a(TPIT28& F) {
    return F.PIT28_PrzychDG[st85].czesci[czPp1Polska];
}

// A carried sub-position and what follows from it, as the return shows them: the position with
// its messages, the revenue 45 and 53, the due lump-sum 114 and the amount to pay 119.
struct TPoPozycji {
    std::optional<Amount> pozycja, p45, p53, p114, p119;
    std::vector<std::u16string> komunikaty;
    bool operator==(const TPoPozycji&) const = default;
};

TPoPozycji PoPozycji(TPIT28& F, TKwota2Nieujemna* APozycja) {
    return {V(APozycja),
            V(F.PIT28_RazemOgolemPrzychody),
            V(F.PIT28_Art17PrzychodyOgolem),
            V(F.PIT28_KwotaNaleznegoRyczaltu),
            V(F.PIT28_KwotaDoZaplaty),
            vimo::test::Texts(*APozycja)};
}

// A new return, with a PIT-28/A holding the amount given in its own business at 8,5 % from
// Poland (22a), or without annexes.
struct ZestawZAneksem : Zestaw {
    explicit ZestawZAneksem(std::optional<int64_t> AAnnex) {
        if (AAnnex) {
            annex = A();
            DG85Polska()->SetValue(Zl(*AAnnex));
        }
        Run();
    }
    TKwota2Nieujemna* DG85Polska() { return annex->PIT28A_PrzychDG[st85 - st30].czesci[pp1Polska]; }
    // Ticks box 1, 2 or 3 of 117 and calculates.
    void Odpowiedz(int ABox) {
        pit->PIT28_CzyZwolnienie->GetItems(ABox - 1)->SetValue(true);
        Run();
    }
    TPIT28A* annex = nullptr;
};

// An amount typed into a carried sub-position stays, with its red message, while it differs
// from the annexes, whichever field the person changes next: after each answer of 117 the
// return is what the same data typed afresh give, and the figures follow from the typed
// amount (8,5 % of 20 000 in 22a is a lump-sum of 1 700, all of it to pay without exemption).
TEST(PIT28RevenueTest, ATypedCarriedAmountStaysWhenAnotherFieldChanges) {
    const struct {
        const char* name;
        TPrzeniesiona pozycja;
        std::optional<int64_t> annex;
        std::u16string message; // its start
    } cases[] = {
        {"22a, no PIT-28/A", P22a, std::nullopt,
         u16("Nie załączono załącznika(-ów) PIT-28/A. Do poz. ")},
        {"22a, a PIT-28/A with another amount", P22a, 15000, u"Do poz. "},
        {"27a, partnership at 3,0 %, no PIT-28/B",
         [](TPIT28& F) { return F.PIT28_PrzychSP[st30].czesci[czPp1Polska]; }, std::nullopt,
         u16("Nie załączono załącznika(-ów) PIT-28/B. Do poz. ")},
        {"47a, art. 17 at 3,0 %, no annexes",
         [](TPIT28& F) { return F.PIT28_Przychart17[st30].czesci[czPp1Polska]; }, std::nullopt,
         u16("Nie załączono załącznika(-ów) PIT-28/A i/lub PIT-28/B. Do poz. ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZestawZAneksem z(c.annex);
        TKwota2Nieujemna* typed = c.pozycja(*z.pit);
        typed->SetValue(Zl(20000));
        z.Run();
        for (int box : {3, 1, 2, 3}) {
            SCOPED_TRACE(box);
            z.Odpowiedz(box);
            EXPECT_EQ(V(typed), Zl(20000));
            EXPECT_FALSE(typed->IsResultField()) << "a kept amount is the person's";
            EXPECT_TRUE(MaKomunikat(typed, c.message, errHigh));
            EXPECT_EQ(V(z.pit->PIT28_RazemOgolemPrzychody).value_or(Amount()) +
                          V(z.pit->PIT28_Art17PrzychodyOgolem).value_or(Amount()),
                      Zl(20000));
            if (typed == P22a(*z.pit)) {
                EXPECT_EQ(V(z.pit->PIT28_KwotaNaleznegoRyczaltu), Zl(1700));
                if (box == 3) {
                    EXPECT_EQ(V(z.pit->PIT28_KwotaDoZaplaty), Zl(1700));
                }
            }
            ZestawZAneksem afresh(c.annex);
            c.pozycja(*afresh.pit)->SetValue(Zl(20000));
            afresh.Odpowiedz(box);
            EXPECT_EQ(PoPozycji(*z.pit, typed), PoPozycji(*afresh.pit, c.pozycja(*afresh.pit)));
        }
    }
}

// A typed carried amount gives way to the annexes when the person empties it, or when the
// annexes come to the typed amount: from then on it follows them.
TEST(PIT28RevenueTest, ATypedCarriedAmountFollowsTheAnnexesOnceEmptiedOrMet) {
    {
        SCOPED_TRACE("emptied");
        ZestawZAneksem z(15000);
        P22a(*z.pit)->SetValue(Zl(20000));
        z.Odpowiedz(3);
        P22a(*z.pit)->SetEmpty(true);
        z.Run();
        z.Odpowiedz(1);
        EXPECT_EQ(V(P22a(*z.pit)), Zl(15000));
        EXPECT_EQ(P22a(*z.pit)->ErrorCount(), 0);
    }
    {
        SCOPED_TRACE("met by the annex");
        ZestawZAneksem z(15000);
        P22a(*z.pit)->SetValue(Zl(20000));
        z.Odpowiedz(3);
        z.DG85Polska()->SetValue(Zl(20000));
        z.Run();
        EXPECT_EQ(V(P22a(*z.pit)), Zl(20000));
        EXPECT_EQ(P22a(*z.pit)->ErrorCount(), 0);
        z.DG85Polska()->SetValue(Zl(25000));
        z.Run();
        EXPECT_EQ(V(P22a(*z.pit)), Zl(25000));
        EXPECT_EQ(P22a(*z.pit)->ErrorCount(), 0);
        EXPECT_EQ(V(z.pit->PIT28_RazemOgolemPrzychody), Zl(25000));
    }
}

} // namespace
