// The PIT-38 return: income, loss and tax at the typed rate, the proportional credit from the
// PIT/ZG annexes, the lump-sum differences with the note of the rounding footnote, the
// settlement, the PIT/ZG count and the annexes of a saved return.

#include "engine/core/PositionNumbers.h"
#include "engine/forms/pit38/PIT38.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

namespace vimo {
namespace {

using namespace pitskala_test;

// The whole sentence is compared, so the number must agree with the one Numery returns and the
// wording with the one the calculation writes.
const std::u16string kNota40 = u"Kwotę w poz. 40 obliczono z zastosowaniem przypisu 5).";
const std::u16string kNota41 = u"Kwotę w poz. 41 obliczono z zastosowaniem przypisu 5).";

// The numbers the field maps give the two differences; other paths are unknown here.
std::u16string Numery(std::u16string_view APath) {
    // The path must match the member names of the form letter for letter. Tests that quote other
    // positions ask the field for NumerPola instead of writing a number.
    if (APath == u"PIT38.PIT38_RoznicaPomZryczPodAPodZaplZaGranica.Kwota")
        return u"40";
    if (APath == u"PIT38.PIT38_RoznicaPomPodZaplZaGranicaAZryczPod.Kwota")
        return u"41";
    return {};
}

// A set with one PIT-38, calculated once before the test types anything. The number lookup is
// registered outside the set, so it is shared: two of these alive at the same time would lose it
// as soon as the first is destroyed.
struct Z38 {
    TestSet set = NewSet(Rodzaj::Podatnika);
    // Must stay declared after set, because members are initialised in order of declaration and
    // this one calls into the set.
    TPIT38* f = set->AddForm<TPIT38>(kdPod);
    explicit Z38(bool ACheckAll = true) {
        // The lookup and the message switch are both in place before the first calculation, so
        // even that run sees the numbers and the chosen level of checking.
        RejestrujNumeryPolWgSciezki(&Numery);
        set->SetCheckAllErrors(ACheckAll);
        Run();
    }
    // Clears the lookup so that a later test does not inherit these numbers. The body runs before
    // the members are destroyed, so the set goes last.
    ~Z38() { RejestrujNumeryPolWgSciezki(nullptr); }
    // Typing alone is not taken as enough: tests call this after each group of changes and only
    // then read results.
    void Run() const { Calculate(set.get()); }
    // Adds an annex and types only the amounts given. An omitted amount leaves its field empty,
    // which the rules treat differently from a typed 0, as the test without foreign revenue shows.
    TPITZG* ZG(std::optional<int64_t> APrzychod, std::optional<int64_t> AKoszty,
               std::optional<int64_t> APodatek) const {
        TPITZG* zg = f->VimoZG()->AddPITZG();
        TDochodyZG_PIT38* c3 = zg->PIT38;
        if (APrzychod)
            Type(c3->PITZG_DochodPapiery->PITZG_ppBPrzychPapiery, *APrzychod);
        if (AKoszty)
            Type(c3->PITZG_DochodPapiery->PITZG_ppBKosztyPapiery, *AKoszty);
        if (APodatek)
            Type(c3->PITZG_PodatekPapiery, *APodatek);
        return zg;
    }
    TPFKwotowe* P20() const { return f->PrzychodyPIT8C->PIT38_PrzychPIT8C; }
    TPFKwotowe* P21() const { return f->PrzychodyPIT8C->PIT38_KosztyPIT8C; }
    TPFKwotowe* P22b() const {
        return f->InnePrzychody->PIT38_InnePrzychody_Przych->PIT38_ppInnePrzychody_PrzychZZagranicy;
    }
    // The tax paid abroad as the annexes give it, before the limit is applied in the position
    // above it.
    TPFKwotowe* P32a() const {
        return f->PIT38_PodatekZaplZaGranicaArt30bUst5a5b
            ->PIT38_pp1PodatekZaplZaGranicaArt30bUst5a5b;
    }
    // Z1, U1 and V1 are the first parts of the tax, the tax paid abroad and the tax of ust. 10.
    // They belong to one row and may carry grosze.
    TPFKwotowe* Z1() const {
        return f->PIT38_ZryczPodatekOdDochArt30aUst1Pkt1_5
            ->PIT38_pp1ZryczPodatekOdDochArt30aUst1Pkt1_5;
    }
    // Z2 and V2 belong to the second row, which the tests use for whole złoty.
    TPFKwotowe* Z2() const {
        return f->PIT38_ZryczPodatekOdDochArt30aUst1Pkt1_5
            ->PIT38_pp2ZryczPodatekOdDochArt30aUst1Pkt1_5;
    }
    TPFKwotowe* U1() const {
        return f->PIT38_PodatekZaplZaGranicaArt30aUst9->PIT38_pp1PodatekZaplZaGranicaArt30aUst9;
    }
    TPFKwotowe* V1() const {
        return f->PIT38_PodatekZaplZaGranicaArt30aUst10->PIT38_pp1PodatekZaplZaGranicaArt30aUst10;
    }
    TPFKwotowe* V2() const {
        return f->PIT38_PodatekZaplZaGranicaArt30aUst10->PIT38_pp2PodatekZaplZaGranicaArt30aUst10;
    }
    // An empty field gives an empty string, so a test can compare the text without asking about
    // emptiness first.
    std::u16string Tekst61() const {
        return f->PIT38_InneInformacje->Empty() ? std::u16string()
                                                : f->PIT38_InneInformacje->Value();
    }
};

// Collects the messages of one weight from the node given, so a message placed on a neighbouring
// field is not found and the tests also check where it is shown.
std::vector<Message> Of(TFormNode* ANode, TErrorWeight AWeight) {
    std::vector<Message> out;
    for (int32_t i = 0; i < ANode->ErrorCount(); ++i) {
        TError* e = ANode->Errors().GetError(i);
        if (e->Weight() == AWeight)
            out.push_back({ANode, e->Weight(), e->Text()});
    }
    return out;
}

// The text must be equal in full; a message that merely contains it does not count.
bool Has(TFormNode* ANode, TErrorWeight AWeight, std::u16string_view AText) {
    for (const Message& m : Of(ANode, AWeight))
        if (m.text == AText)
            return true;
    return false;
}

// Follows one return from revenue to payment: 10 000 - 8 000 = 2 000, and 19 per cent of it is
// 380. With no credit and no lump-sum tax the same 380 is the tax due and the amount to pay.
TEST(Pit38Income, IncomeBaseAndTaxAtTheTypedRate) {
    Z38 z;
    TPIT38* f = z.f;
    Type(z.P20(), 10000);
    Type(z.P21(), 8000);
    f->PIT38_StawkaPodatku->SetValue(19.0L);
    z.Run();
    EXPECT_EQ(f->PIT38_RazemPrzych->NullableValue(), Zl(10000));
    EXPECT_EQ(f->PIT38_RazemKoszty->NullableValue(), Zl(8000));
    EXPECT_EQ(f->PIT38_RazemDochod->NullableValue(), Zl(2000));
    EXPECT_TRUE(f->PIT38_RazemStrata->Empty());
    EXPECT_EQ(f->PIT38_PodstawaObliczeniaPodatku->NullableValue(), Zl(2000));
    EXPECT_EQ(f->PIT38_PodatekOdDochArt30b->NullableValue(), Zl(380));
    EXPECT_EQ(f->PIT38_PodatekNalezny->NullableValue(), Zl(380));
    EXPECT_EQ(f->PIT38_KwotaDoZaplaty->NullableValue(), Zl(380));
    // The overpayment is a filled 0 here, unlike the loss above, which stays empty.
    EXPECT_EQ(f->PIT38_Nadplata->NullableValue(), Zl(0));
    // The 1 % block takes the tax due of the return.
    EXPECT_EQ(f->PodatekNaleznyOPP(), Amount::fromUnits(380));
    EXPECT_EQ(f->PIT38_OPP->PodatekNalezny(), Amount::fromUnits(380));

    // A loss: no income, no base, and the rate is not asked for.
    Type(z.P20(), 5000);
    Type(z.P21(), 6000);
    // The rate is cleared on purpose: only with an empty field can the test show that a loss
    // neither requires it nor reports it.
    f->PIT38_StawkaPodatku->SetEmpty(true);
    z.Run();
    EXPECT_TRUE(f->PIT38_RazemDochod->Empty());
    EXPECT_EQ(f->PIT38_RazemStrata->NullableValue(), Zl(1000));
    EXPECT_TRUE(f->PIT38_PodstawaObliczeniaPodatku->Empty());
    EXPECT_FALSE(f->PIT38_StawkaPodatku->Required());
    EXPECT_TRUE(Of(f->PIT38_StawkaPodatku, errLow).empty());

    // Equal amounts give both 0,00; nothing typed leaves them empty.
    Type(z.P21(), 5000);
    z.Run();
    EXPECT_EQ(f->PIT38_RazemDochod->NullableValue(), Zl(0));
    EXPECT_EQ(f->PIT38_RazemStrata->NullableValue(), Zl(0));
    // Emptying both fields is not the same as typing 0: the totals go back to empty, and so does
    // the tax due.
    z.P20()->SetEmpty(true);
    z.P21()->SetEmpty(true);
    z.Run();
    EXPECT_TRUE(f->PIT38_RazemDochod->Empty());
    EXPECT_TRUE(f->PIT38_RazemStrata->Empty());
    EXPECT_TRUE(f->PIT38_PodatekNalezny->Empty());
}

// A loss of 2 500 against an income of 2 000 gives a base of 0 and an error on the loss. The error
// must go once the loss fits within the income.
TEST(Pit38Income, PastLossesAboveTheIncome) {
    Z38 z;
    TPIT38* f = z.f;
    Type(z.P20(), 2000);
    Type(z.P21(), 0);
    Type(f->PIT38_StratyZLatUbieglych, 2500);
    z.Run();
    EXPECT_EQ(f->PIT38_PodstawaObliczeniaPodatku->NullableValue(), Zl(0));
    // The number of the income position is taken from the field, so the test holds whatever that
    // number is.
    const std::u16string text =
        FormatText(u"Kwota straty z lat ubiegłych przekracza dochód z poz. %s.",
                   TFormatArgs{f->PIT38_RazemDochod->NumerPola()});
    EXPECT_TRUE(Has(f->PIT38_StratyZLatUbieglych, errHigh, text));
    // Whole złoty: the base is rounded half away from zero.
    Type(f->PIT38_StratyZLatUbieglych, 500, 50);
    z.Run();
    // 2 000 - 500,50 = 1 499,50, a tie, which goes up to 1 500.
    EXPECT_EQ(f->PIT38_PodstawaObliczeniaPodatku->NullableValue(), Zl(1500));
    EXPECT_TRUE(Of(f->PIT38_StratyZLatUbieglych, errHigh).empty());
}

// The tax stays empty in both passes; only the message depends on the switch for checking all
// errors, so the last line compares its presence with that switch.
TEST(Pit38Income, TheRateIsRequiredForABaseAboveZero) {
    for (bool all : {true, false}) {
        SCOPED_TRACE(all);
        Z38 z(all);
        Type(z.P20(), 1000);
        Type(z.P21(), 0);
        z.Run();
        EXPECT_EQ(z.f->PIT38_PodstawaObliczeniaPodatku->NullableValue(), Zl(1000));
        EXPECT_TRUE(z.f->PIT38_PodatekOdDochArt30b->Empty());
        EXPECT_EQ(Has(z.f->PIT38_StawkaPodatku, errLow, u"Nie podano stawki podatku."), all);
    }
}

// The message is placed on the side that is missing: costs alone mark the revenue, and revenue
// alone marks the costs. A typed 0 counts as an answer, which is why other tests type 0 for costs.
TEST(Pit38Income, MissingRevenueOrCostsAreNamedWithEveryMessageOn) {
    Z38 z;
    Type(z.P21(), 100);
    z.Run();
    EXPECT_TRUE(Has(z.P20(), errLow,
                    u"Podano koszty uzyskania przychodu, a nie podano kwoty przychodu. Jeśli "
                    u"przychodu nie było, wpisz 0,00."));
    z.P21()->SetEmpty(true);
    Type(z.P20(), 100);
    z.Run();
    EXPECT_TRUE(Of(z.P20(), errLow).empty());
    EXPECT_TRUE(Has(z.P21(), errLow,
                    u"Podano przychód, a nie podano kwoty kosztów uzyskania przychodu. Jeśli "
                    u"kosztów uzyskania przychodu nie było, wpisz 0,00."));
}

// Revenue of 3 200 and 1 000 less costs of 200 gives 4 000, and the tax is 760. The foreign income
// is 1 000 - 200 = 800, so only 152 of the 200 paid abroad is credited and 608 remains due.
TEST(Pit38ForeignCredit, LimitedByTheShareOfTheForeignIncome) {
    Z38 z;
    TPIT38* f = z.f;
    z.ZG(1000, 200, 200);
    Type(z.P20(), 3200);
    Type(z.P21(), 0);
    f->PIT38_StawkaPodatku->SetValue(19.0L);
    z.Run();
    EXPECT_EQ(z.P22b()->NullableValue(), Zl(1000));
    EXPECT_EQ(f->PIT38_RazemDochod->NullableValue(), Zl(4000));
    EXPECT_EQ(f->PIT38_PodatekOdDochArt30b->NullableValue(), Zl(760));
    EXPECT_EQ(z.P32a()->NullableValue(), Zl(200));
    // 800 × 760 / 4 000
    EXPECT_EQ(f->PIT38_PodatekZaplZaGranicaArt30bUst5a5b->NullableValue(), Zl(152));
    EXPECT_EQ(f->PIT38_PodatekNalezny->NullableValue(), Zl(608));
    // Nobody typed this count; it comes from the one attached annex.
    EXPECT_EQ(f->PIT38_IloscPITZG->Value(), 1);

    // Below the limit the tax paid is taken whole.
    Type(f->VimoZG()->Item(0)->PIT38->PITZG_PodatekPapiery, 100);
    z.Run();
    // 100 is below the limit of 152, so it is credited in full and 760 - 100 = 660 remains.
    EXPECT_EQ(f->PIT38_PodatekZaplZaGranicaArt30bUst5a5b->NullableValue(), Zl(100));
    EXPECT_EQ(f->PIT38_PodatekNalezny->NullableValue(), Zl(660));
}

// Without foreign revenue there is no foreign income to share the tax with, so the 200 paid abroad
// gives a credit of 0 and an error on the revenue position.
TEST(Pit38ForeignCredit, TaxAbroadWithoutForeignRevenue) {
    Z38 z;
    TPIT38* f = z.f;
    // Both amounts are left out, not typed as 0, because the test is about an empty revenue.
    TPITZG* zg = z.ZG(std::nullopt, std::nullopt, 200);
    Type(z.P20(), 3000);
    Type(z.P21(), 0);
    f->PIT38_StawkaPodatku->SetValue(19.0L);
    z.Run();
    EXPECT_TRUE(z.P22b()->Empty());
    EXPECT_EQ(f->PIT38_PodatekZaplZaGranicaArt30bUst5a5b->NullableValue(), Zl(0));
    EXPECT_TRUE(Has(z.P22b(), errHigh,
                    u"Nie wykazano kwoty przychodu uzyskanego za granicą, pomimo podania kwoty "
                    u"podatku."));

    // Costs abroad above an empty revenue: the same.
    Type(zg->PIT38->PITZG_DochodPapiery->PITZG_ppBKosztyPapiery, 50);
    z.Run();
    EXPECT_EQ(f->PIT38_PodatekZaplZaGranicaArt30bUst5a5b->NullableValue(), Zl(0));
    // The count matters as well: costs and tax without revenue must still bring one message, not
    // two.
    EXPECT_EQ(Of(z.P22b(), errHigh).size(), 1u);

    // The annex itself names its missing revenue only with every message on, and raises nothing
    // higher: its part C.3 belongs to this return.
    auto* przychod = zg->PIT38->PITZG_DochodPapiery->PITZG_ppBPrzychPapiery;
    EXPECT_EQ(Of(przychod, errLow).size(), 1u);
    for (const Message& m : Messages(zg))
        EXPECT_NE(m.weight, errHigh) << Utf8(m.text);
    z.set->SetCheckAllErrors(false);
    // The annex was calculated under the old setting, so its branch is invalidated before the next
    // run to have its messages worked out again.
    zg->InvalidateBranch();
    z.Run();
    EXPECT_TRUE(Of(przychod, errLow).empty());
}

// Two messages share one position. Without an annex the typed 500 asks for one to be attached;
// with an annex that carries 1 000, the user is told to enter the revenue there.
TEST(Pit38ForeignCredit, TypedAmountsThatDifferFromTheAnnexes) {
    Z38 z;
    Type(z.P22b(), 500);
    z.Run();
    const std::u16string nr = z.P22b()->NumerPola();
    EXPECT_TRUE(Has(z.P22b(), errHigh,
                    FormatText(u"Nie załączono załącznika(-ów) PIT/ZG. Do poz. %s zostanie "
                               u"przeniesiona kwota z załącznika(-ów) PIT/ZG - proszę załączyć "
                               u"PIT/ZG i wypełnić na nim odpowiednie pozycje.",
                               TFormatArgs{nr})));
    z.ZG(1000, 200, 100);
    // Typed again after the annex is added, so that 500 stands against its 1 000.
    Type(z.P22b(), 500);
    z.Run();
    EXPECT_TRUE(Has(z.P22b(), errHigh,
                    FormatText(u"Do poz. %s zostanie przeniesiona kwota przychodu z "
                               u"załącznika(-ów) PIT/ZG. Proszę wpisać kwotę przychodu w "
                               u"załączniku(-ach) PIT/ZG.",
                               TFormatArgs{nr})));
}

// Covers a typed count with no annex, a count left to the calculation, and a typed count that
// disagrees with the annexes.
TEST(Pit38ForeignCredit, TheCountOfPitzgAnnexes) {
    Z38 z;
    TPIT38* f = z.f;
    f->PIT38_IloscPITZG->SetValue(2);
    z.Run();
    EXPECT_TRUE(Has(f->PIT38_IloscPITZG, errHigh,
                    u"Podano liczbę załączników PIT/ZG a faktycznie nie załączono do zestawu "
                    u"żadnego załącznika PIT/ZG."));
    // The typed 2 has to go first. It equals the number of annexes added next, so if it stayed,
    // the test could not tell a counted value from a typed one.
    f->PIT38_IloscPITZG->ResetValue();
    // The amounts hardly matter here; two annexes merely have to exist.
    z.ZG(1, 0, 0);
    z.ZG(1, 0, 0);
    z.Run();
    EXPECT_EQ(f->PIT38_IloscPITZG->Value(), 2);
    EXPECT_TRUE(Of(f->PIT38_IloscPITZG, errHigh).empty());
    f->PIT38_IloscPITZG->SetValue(1);
    z.Run();
    EXPECT_TRUE(Has(f->PIT38_IloscPITZG, errHigh,
                    u"Podano liczbę załączników niezgodną z ilością faktycznie załączonych PIT/ZG "
                    u"do tego PIT-38."));
}

// 150 paid abroad against a tax of 100 is cut to 100, which makes both differences 0. The user
// learns of the cut from an info message on the part that was typed.
TEST(Pit38LumpSum, TaxPaidAbroadIsLimitedByTheLumpSumTax) {
    Z38 z;
    TPIT38* f = z.f;
    Type(z.Z1(), 100);
    Type(z.U1(), 150);
    z.Run();
    EXPECT_EQ(f->PIT38_PodatekZaplZaGranicaArt30aUst9->NullableValue(), Zl(100));
    EXPECT_EQ(f->PIT38_RoznicaPomZryczPodAPodZaplZaGranica->NullableValue(), Zl(0));
    EXPECT_EQ(f->PIT38_RoznicaPomPodZaplZaGranicaAZryczPod->NullableValue(), Zl(0));
    // The arguments follow the order of the placeholders: the target position, the cut part with
    // its amount, then the limiting part with its amount.
    const TFormatArgs args{f->PIT38_PodatekZaplZaGranicaArt30aUst9->NumerPola(),
                           z.U1()->NumerPola(), Amount::fromUnits(150), z.Z1()->NumerPola(),
                           Amount::fromUnits(100)};
    EXPECT_TRUE(Has(z.U1(), errInfo,
                    FormatText(u"Przy obliczaniu wartości w poz. %s skorygowano kwotę z poz. %s "
                               u"(tj. kwotę %m) do wysokości kwoty z poz. %s (tj. kwoty %m).",
                               args)));
}

// Goes through the states of one return in turn, so each step also proves that the results and the
// note of the step before are gone.
TEST(Pit38LumpSum, DifferencesAndTheFootnoteNote) {
    Z38 z;
    TPIT38* f = z.f;
    auto* d40 = f->PIT38_RoznicaPomZryczPodAPodZaplZaGranica;
    auto* d41 = f->PIT38_RoznicaPomPodZaplZaGranicaAZryczPod;
    const std::u16string przypis =
        u"Kwota została obliczona z uwzględnieniem przypisu 5) - szczegóły w tekście pomocy "
        u"dołączonym do pola.";
    Type(z.Z1(), 100, 55);
    z.Run();
    // The second run on unchanged data must leave exactly one note in the text.
    z.Run();
    EXPECT_EQ(d40->NullableValue(), Zl(100, 55));
    EXPECT_TRUE(Has(d40, errInfo, przypis));
    EXPECT_EQ(z.Tekst61(), kNota40);
    EXPECT_EQ(f->PIT38_KwotaDoZaplaty->NullableValue(), Zl(100, 55));

    // The whole-złoty part alone: no note, and the note goes.
    z.Z1()->SetEmpty(true);
    Type(z.Z2(), 100);
    Type(z.V2(), 30);
    z.Run();
    // 100 - 30 = 70 has no grosze, so neither the message nor the note applies.
    EXPECT_EQ(d40->NullableValue(), Zl(70));
    EXPECT_TRUE(Of(d40, errInfo).empty());
    EXPECT_EQ(z.Tekst61(), u"");

    // Paid abroad above the tax: the excess in 41 and the overpayment.
    z.Z2()->SetEmpty(true);
    z.V2()->SetEmpty(true);
    Type(z.Z1(), 10);
    Type(z.U1(), 10);
    Type(z.V1(), 5);
    z.Run();
    // 10 - (10 + 5) = -5: the tax of ust. 10 is not cut to the lump-sum tax, so it can turn the
    // difference round.
    EXPECT_EQ(d41->NullableValue(), Zl(5));
    EXPECT_EQ(d40->NullableValue(), Zl(0));
    EXPECT_EQ(f->PIT38_Nadplata->NullableValue(), Zl(5));
    EXPECT_EQ(f->PIT38_KwotaDoZaplaty->NullableValue(), Zl(0));

    // 41 with grosze gets its own note.
    Type(z.V1(), 5, 25);
    z.Run();
    EXPECT_EQ(d41->NullableValue(), Zl(5, 25));
    // Comparing the whole text also shows that no note for 40 has been left beside the one for 41.
    EXPECT_EQ(z.Tekst61(), kNota41);

    // All six empty: both 0,00.
    for (TPFKwotowe* p : {z.Z1(), z.U1(), z.V1()})
        p->SetEmpty(true);
    // The second row was emptied earlier and its tax paid abroad was never typed, so nothing is
    // left in either row.
    z.Run();
    EXPECT_EQ(d40->NullableValue(), Zl(0));
    EXPECT_EQ(d41->NullableValue(), Zl(0));
    EXPECT_EQ(z.Tekst61(), u"");
}

// The calculation may add and remove only its own sentence; the telephone text typed by the user
// has to come through every run.
TEST(Pit38LumpSum, TheUsersTextStaysBesideTheNote) {
    Z38 z;
    z.f->PIT38_InneInformacje->SetValue(u"tel. 600 100 200");
    z.Run();
    Type(z.Z1(), 100, 55);
    z.Run();
    z.Run();
    EXPECT_EQ(z.Tekst61(), u"tel. 600 100 200 " + kNota40);
    EXPECT_TRUE(Of(z.f->PIT38_InneInformacje, errHigh).empty());
    Type(z.Z1(), 100);
    z.Run();
    z.Run();
    // The blank that joined the note stays behind here. UsunWszystkie in FlatTaxBlock.cpp takes it
    // away with the note, so the two must not be swapped without changing this expectation.
    EXPECT_EQ(z.Tekst61(), u"tel. 600 100 200 ");
    // The blank left behind takes the note again without a second one.
    Type(z.Z1(), 100, 10);
    z.Run();
    EXPECT_EQ(z.Tekst61(), u"tel. 600 100 200 " + kNota40);
}

// Checks rules, not exact amounts, over cases that pull both ways: plain tax, a deduction of 5 000
// above the tax of 1 900, lump-sum tax of 300 against 500 paid, and mixtures of these.
TEST(Pit38Settlement, ToPayAndOverpaymentAreNeverNegativeNorBothAboveZero) {
    struct Case {
        int64_t p20, rate, z2, v2, p33;
    };
    for (const Case& c :
         {Case{10000, 19, 0, 0, 0}, Case{10000, 19, 0, 0, 5000}, Case{0, 19, 300, 500, 0},
          Case{10000, 19, 300, 500, 100}, Case{1000, 19, 500, 100, 400}}) {
        SCOPED_TRACE(c.p33);
        Z38 z(false);
        TPIT38* f = z.f;
        Type(z.P20(), c.p20);
        Type(z.P21(), 0);
        f->PIT38_StawkaPodatku->SetValue(static_cast<Extended>(c.rate));
        Type(z.Z2(), c.z2);
        Type(z.V2(), c.v2);
        Type(f->PIT38_PodatekZaplZaGranicaArt30bUst5c, c.p33);
        z.Run();
        const Amount zaplata = f->PIT38_KwotaDoZaplaty->Value();
        const Amount nadplata = f->PIT38_Nadplata->Value();
        // Emptiness is checked separately, because an empty amount reads as 0 and would pass the
        // comparisons below.
        EXPECT_FALSE(f->PIT38_KwotaDoZaplaty->Empty());
        EXPECT_FALSE(f->PIT38_Nadplata->Empty());
        EXPECT_GE(zaplata, Amount());
        EXPECT_GE(nadplata, Amount());
        // Both may be 0 together; only two amounts above zero are ruled out.
        EXPECT_FALSE(zaplata > Amount() && nadplata > Amount());
    }
}

TEST(Pit38Settlement, MonthsSignatureAndAFilingCorrection) {
    Z38 z;
    TPIT38* f = z.f;
    EXPECT_EQ(f->PIT38_ZryczPodDochodArt44ust1b->GetKwotyWMiesiacach(12)->Caption(),
              u"Zryczałtowany podatek dochodowy, o którym mowa w art. 44 ust. 1b ustawy - Kwota "
              u"podatku XII");
    // Months run from 1 to 12, and a number just outside gives null instead of a field.
    EXPECT_EQ(f->PIT38_ZryczPodDochodArt44ust1b->GetKwotyWMiesiacach(0), nullptr);
    EXPECT_EQ(f->PIT38_ZryczPodDochodArt44ust1b->GetKwotyWMiesiacach(13), nullptr);
    // A name typed as the signature draws a message of middle weight, since the paper form needs a
    // handwritten one.
    f->PIT38_PodpisPodatnika->SetValue(u"Jan Kowalski");
    z.Run();
    EXPECT_TRUE(Has(f->PIT38_PodpisPodatnika, errMid,
                    u"Na formularzu papierowym podatnik powinien złożyć własnoręczny podpis."));
    EXPECT_FALSE(f->IsKorekta());
    // Ticking the correction is enough for IsKorekta; the form symbol and the version stay the
    // same.
    f->CelZlozenia->KorektaZeznania->SetValue(true);
    z.Run();
    EXPECT_TRUE(f->IsKorekta());
    EXPECT_EQ(f->SymbolFormularza(), u"PIT-38");
    EXPECT_EQ(f->Version, u"11a");
}

// The first set is destroyed at the end of the inner block, so whatever the second one shows has
// come through the saved document.
TEST(Pit38Reload, SavedAnnexesAreRebuilt) {
    pugi::xml_document doc;
    {
        Z38 z;
        z.ZG(1000, 200, 100);
        z.f->ORDZUy->AddORDZU();
        z.f->USPW1y->AddUSPW();
        Type(z.P20(), 123);
        // Calculated before saving, so that the document holds a finished return.
        z.Run();
        z.f->SaveToNode(doc, nullptr, true);
    }
    pugi::xml_node root = doc.document_element();
    ASSERT_TRUE(root);
    TestSet set = NewSet(Rodzaj::Podatnika);
    // The saved root is handed over while the form is added; nothing is typed into it afterwards.
    auto* form = set->AddForm<TPIT38>(kdPod, &root);
    ASSERT_NE(form, nullptr);
    Calculate(set.get());
    EXPECT_EQ(form->VimoZG()->Count(), 1);
    EXPECT_EQ(form->ORDZUy->Count(), 1);
    EXPECT_EQ(form->USPW1y->Count(), 1);
    EXPECT_EQ(form->PrzychodyPIT8C->PIT38_PrzychPIT8C->NullableValue(), Zl(123));
    // This 1 000 was typed only in the annex, so it proves that the annex came back with its
    // amounts and not just as a count.
    EXPECT_EQ(form->InnePrzychody->PIT38_InnePrzychody_Przych->NullableValue(), Zl(1000));
}

} // namespace
} // namespace vimo
