// PIT-36L business income (13 to 22) and the deductions down to the tax base (23 to 38).

#include "PIT36LTestSet.h"

#include "engine/forms/pitbr/PITBR.h"

using namespace vimo;
using namespace vimo::pit36l_test;

namespace {

using Opt = std::optional<Amount>;

// With the five-year flag off, income is revenue minus costs. A surplus fills the income field and
// leaves the loss empty, a shortfall does the reverse, equal amounts give zero in both, and a row
// with no amounts leaves all four fields empty.
TEST(PIT36LIncome, BusinessIncomeFromThePITB) {
    struct Przypadek {
        // An empty optional means the field must hold no value at all, which is not the same as
        // zero.
        Opt przychod, koszty, p15, p16;
    };
    const Przypadek przypadki[] = {
        {Zl(120000), Zl(80000), Zl(40000), std::nullopt},
        {Zl(50000), Zl(50000), Zl(0), Zl(0)},
        {Zl(30000), Zl(50000), std::nullopt, Zl(20000)},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Przypadek& p : przypadki) {
        Zestaw36L z;
        z.PITB(p.przychod, p.koszty);
        z.Run();
        // The flag has to be off for these expectations to hold: once it is ticked, income follows
        // the PIT/Z instead, as the next test shows.
        EXPECT_FALSE(z.pit->PIT36L_InfDodat_5LatZwolnienieArt44Ust7a7f->Value());
        EXPECT_EQ(V(z.pit->PIT36L_PrzychDG), p.przychod);
        EXPECT_EQ(V(z.pit->PIT36L_KosztyDG), p.koszty);
        EXPECT_EQ(V(z.pit->PIT36L_DochodDG), p.p15);
        EXPECT_EQ(V(z.pit->PIT36L_StrataDG), p.p16);
    }
}

// Needs part C of the PIT/Z: the total income of art. 44 ust. 7f.
TEST(PIT36LIncome, TickedFiveYearFlagTakesTheIncomeOfPITZPartC) {
    Zestaw36L z;
    z.PITB(Zl(70000), Zl(20000), Zl(10000), Zl(4000));
    // The PIT/ZG names the same country as the PIT/B row but carries no amounts, so the foreign
    // 10000 and 4000 are typed in the PIT/B alone.
    z.PITZG(u"NIEMCY", std::nullopt, std::nullopt, std::nullopt);
    TPITZ* pitz = z.pit->PIT36L_VimoZ->AddPITZ();
    ASSERT_NE(pitz, nullptr);
    pitz->PITZ_LacznyDochodArt44Ust7f->SetValue(Zl(30000));
    z.Run();
    EXPECT_TRUE(z.pit->PIT36L_InfDodat_5LatZwolnienieArt44Ust7a7f->Value());
    EXPECT_EQ(V(z.pit->PIT36L_PrzychDG->PIT36L_ppPrzychDGZZagr), Zl(10000));
    EXPECT_EQ(V(z.pit->PIT36L_KosztyDG->PIT36L_ppKosztyDGZZagr), Zl(4000));
    // This is what remains of the PIT/Z total after the foreign result: 30000 - (10000 - 4000) =
    // 24000. The domestic 70000 and 20000 play no part in it.
    EXPECT_EQ(V(z.pit->PIT36L_PrzychDG->PIT36L_LacznyDochodPITZArt44Ust7F), Zl(24000));
    // The remainder is positive, so its loss counterpart stays empty.
    EXPECT_EQ(V(z.pit->PIT36L_KosztyDG->PIT36L_LacznaStrataPITZArt44Ust7F), std::nullopt);
    EXPECT_EQ(V(z.pit->PIT36L_DochodDG), Zl(30000));
    EXPECT_EQ(V(z.pit->PIT36L_StrataDG), std::nullopt);
}

// Contributions of 12000 against an income of 10000 are deducted only up to 10000, and the typed
// field gets an informational message.
TEST(PIT36LDeductions, SocialContributionsUpToTheIncome) {
    Zestaw36L z;
    z.PITB(Zl(10000), Zl(0));
    TPFKwotowe* p24a = z.pit->PIT36L_pp1SkladkiZUS;
    p24a->SetValue(Zl(12000));
    z.Run();
    EXPECT_EQ(z.pit->PIT36L_DochodDG->Value(), Zl(10000));
    EXPECT_EQ(z.pit->PIT36L_SkladkiZUS->Value(), Zl(10000));
    // The expected text breaks off inside the amount, so the check does not depend on how the rest
    // of 12000 is written.
    EXPECT_TRUE(
        MaKomunikat(p24a, u"Kwotę składek na ubezpieczenia społeczne (tj. kwotę 12", errInfo));
}

TEST(PIT36LDeductions, IKZEIsCutToTheYearlyLimit) {
    Zestaw36L z;
    z.PITB(Zl(100000), Zl(0));
    TPFKwotowe* p26a = z.pit->PIT36L_WplatyNaKontoIKZE->PIT36L_ppWplatyNaKontoIKZE;
    p26a->SetValue(Zl(6000));
    z.Run();
    EXPECT_EQ(z.pit->PIT36L_WplatyNaKontoIKZE->Value(), Zl(4866));
    // A named variable is needed because the span below points at it. Formatting the limit through
    // %m avoids spelling out the amount's written form here.
    const TFormatArg limit = Zl(4866);
    EXPECT_TRUE(HasMessage(*p26a,
                           u"Kwotę wpłat na indywidualne konto zabezpieczenia emerytalnego (IKZE) "
                           u"skorygowano do wysokości limitu " +
                               FormatText(u"%m", std::span<const TFormatArg>(&limit, 1)) + u".",
                           errInfo));
    // The deduction uses the cut amount, not the typed 6000.
    EXPECT_EQ(z.pit->PIT36L_DochodPoOdliczeniach->Value(), Zl(100000 - 4866));
}

// Lost reliefs of 5000 first reduce the business loss, and whatever the loss cannot absorb
// increases the tax base. A loss of 3000 takes 3000 and passes on 2000; a loss of 8000 takes all
// 5000 and keeps 3000.
TEST(PIT36LDeductions, LostReliefsAgainstTheBusinessLoss) {
    struct Przypadek {
        // Added to costs of 10000 against equal revenue, so zero means neither income nor loss.
        int64_t strata;
        Opt p33, p35, zwiekszenie, p32;
    };
    const Przypadek przypadki[] = {
        {3000, Zl(3000), std::nullopt, Zl(2000), Zl(2000)},
        {8000, Zl(5000), Zl(3000), Zl(0), Zl(0)},
        {0, std::nullopt, std::nullopt, Zl(5000), Zl(5000)},
    };
    for (const Przypadek& p : przypadki) {
        Zestaw36L z;
        z.PITB(Zl(10000), Zl(10000 + p.strata));
        z.pit->PIT36L_OdliczeniaDoKtorychUtraconoPrawo->PIT36L_ppOdliczeniaDoKtorychUtraconoPrawoDG
            ->SetValue(Zl(5000));
        z.Run();
        EXPECT_EQ(V(z.pit->PIT36L_ZmniejszenieStratyDG), p.p33);
        EXPECT_EQ(V(z.pit->PIT36L_StrataDGPoZmniejszeniach), p.p35);
        EXPECT_EQ(
            V(z.pit->PIT36L_ZwiekszeniePodstOpodatkowania->PIT36L_ZwiekszeniePodstOpodatkowaniaDG),
            p.zwiekszenie);
        // Only the business part was typed, so the total equals it.
        EXPECT_EQ(V(z.pit->PIT36L_ZwiekszeniePodstOpodatkowania), p.p32);
    }
}

TEST(PIT36LDeductions, QualifiedCostsCarriedToLaterYears) {
    Zestaw36L z;
    z.PITB(Zl(50000), Zl(0));
    TPITBR* br = z.pit->PIT36L_VimoBR->AddPITBR();
    ASSERT_NE(br, nullptr);
    br->PITBR_KwKosztKwalifikPozostDoOdliczZPoprzednLatArt26eUst8->SetValue(Zl(10000));
    auto* p30 = z.pit->PIT36L_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8;
    p30->DodatkDzialan->Tak->SetValue(true);
    z.pit->PIT36L_OdliczZTytKosztKwalifikWRokuPodatk->SetValue(Zl(4000));
    z.Run();
    EXPECT_EQ(br->PITBR_KwKosztKwalifikPodlegOdlicz->Value(), Zl(10000));
    // Of the 10000 available, 4000 is deducted this year and 6000 is carried on.
    EXPECT_EQ(V(p30), Zl(6000));
    EXPECT_EQ(z.pit->PIT36L_DochodDoOpodatkowania->Value(), Zl(46000));
}

// "Tak" in 29a before a PIT/BR gave 28 left 29 empty as the program's; "Nie" once 28 is there
// leaves 29 to the person, who is asked for it and types it.
TEST(PIT36LDeductions, AnAnswerChangedToNieLeaves29ToThePerson) {
    Zestaw36L z;
    z.PITB(Zl(50000), Zl(0));
    auto* p29 = z.pit->PIT36L_OdliczZTytKosztKwalifikWRokuPodatk;
    p29->DodatkDzialan->Tak->SetValue(true);
    // This run must come before the PIT/BR is added, so that 29 is already the program's field
    // when the answer changes.
    z.Run();
    EXPECT_FALSE(V(p29));
    EXPECT_TRUE(p29->IsResultField());
    TPITBR* br = z.pit->PIT36L_VimoBR->AddPITBR();
    ASSERT_NE(br, nullptr);
    br->PITBR_KwKosztKwalifikPozostDoOdliczZPoprzednLatArt26eUst8->SetValue(Zl(10000));
    p29->DodatkDzialan->Nie->SetValue(true);
    z.Run();
    // Without an amount in 28, an empty 29 below would prove nothing about the changed answer.
    ASSERT_TRUE(V(z.pit->PIT36L_KwKosztKwalifikWykazNaPITBR));
    EXPECT_FALSE(V(p29));
    EXPECT_FALSE(p29->IsResultField());
    p29->SetValue(Zl(4000));
    // Another run shows that calculation neither overwrites the typed amount nor takes the field
    // back.
    z.Run();
    EXPECT_EQ(V(p29), Zl(4000));
    EXPECT_FALSE(p29->IsResultField());
}

TEST(PIT36LDeductions, TheBaseIsRoundedToWholeZloty) {
    // Amounts in grosze: 40000.49 rounds down to 40000 and 40000.50 rounds up to 40001.
    const std::pair<Amount, Amount> przypadki[] = {{Gr(4000049), Zl(40000)},
                                                   {Gr(4000050), Zl(40001)}};
    for (const auto& [dochod, podstawa] : przypadki) {
        Zestaw36L z;
        z.PITB(dochod, Zl(0));
        z.Run();
        // The income keeps its grosze; rounding happens only in the base.
        EXPECT_EQ(z.pit->PIT36L_DochodDoOpodatkowania->Value(), dochod);
        EXPECT_EQ(z.pit->PIT36L_PodstawaObliczeniaPodatku->Value(), podstawa);
    }
}

} // namespace
