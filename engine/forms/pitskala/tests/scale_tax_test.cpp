/*
 * Checks the tax computed from a tax base, first with the pitskala functions on plain amounts,
 * then through the fields of a calculated return. The form tests set the way of taxation, type the
 * base and recalculate before reading PIT36PIT37_ObliczonyPodatek. The result turns on whether the
 * base is taxed once or twice, whether a foreign pension is the only revenue, and whether foreign
 * income sets a rate. The ordinary-scale results here equal 18% of the base less 556.02 up to
 * 85528, plus 32% of what exceeds it.
 */
#include "engine/forms/pitskala/OtherIncomeSections.h"
#include "engine/forms/pitskala/ScaleTax.h"
#include "engine/forms/pitskala/TaxComputation.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"
#include "engine/forms/pitskala/tests/TaxTestHelpers.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;
using pitskala::zl;

enum class Sposob { Brak, Indywidualnie, Wspolnie, Zmarly, Samotnie };

// Brak ticks nothing, so the way of taxation stays as the settlement and the calculation left it.
void Choose(TPITSkala* AForm, Sposob ASposob) {
    auto* s = AForm->PIT36PIT37_SposOpodatkowania;
    switch (ASposob) {
    case Sposob::Brak:
        break;
    case Sposob::Indywidualnie:
        s->OpodatkowIndywidualne->SetValue(true);
        break;
    case Sposob::Wspolnie:
        s->OpodatkowWspolnieZMalzonkiemZyjacym->SetValue(true);
        break;
    case Sposob::Zmarly:
        s->OpodatkowWspolnieZMalzonkiemZmarlym->SetValue(true);
        break;
    case Sposob::Samotnie:
        s->OpodatkowJakoOsSamotnieWychowDzieci->SetValue(true);
        break;
    }
}

TEST(ScaleTax, ExactDecimalArithmetic) {
    const pitskala::Skala s;
    // Half a grosz in decimal is rounded away from zero, not lost to binary floating point.
    EXPECT_EQ(pitskala::hypotheticalTax(zl(30000, 25), s), zl(4844, 3));
    // The rate is a whole number of hundredths of a percent: 4844.03 / 30000.25 is 16.1466...%,
    // rounded to 1615. Where the tax is nothing, as for 3000, the rate is 0.
    EXPECT_EQ(pitskala::progressionRate(zl(30000, 25), s), 1615);
    EXPECT_EQ(pitskala::progressionRate(zl(100000), s), 1947);
    EXPECT_EQ(pitskala::progressionRate(zl(3000), s), 0);
    // The floored tax is the base less 17105.60 when that is below the scale tax: 17106 leaves
    // 0.40. With true the tax for one half is doubled: 20000 - 17105.60 = 2894.40, twice that is
    // 5788.80.
    EXPECT_EQ(pitskala::scaleTaxWithFloor(zl(17106), s, false), zl(0, 40));
    EXPECT_EQ(pitskala::scaleTaxWithFloor(zl(20000), s, true), zl(5788, 80));
}

TEST(ScaleTax, Pit37IndividualOnTheScale) {
    // The bases sit on both sides of each threshold. 3089 * 18% is 556.02, which the reduction
    // takes to 0, and 3090 is the first to leave a tax, 0.18. One zloty above 85528 adds 0.32
    // instead of 0.18.
    const std::pair<int64_t, std::optional<Amount>> cases[] = {
        {3089, Zl(0)},         {3090, Zl(0, 18)},      {3091, Zl(0, 36)},
        {85528, Zl(14839, 2)}, {85529, Zl(14839, 34)}, {100000, Zl(19470, 6)},
    };
    // One set serves all the cases, so each new base must also replace the tax left by the one
    // before.
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    Calculate(set.get());
    SetPIT37(form);
    SetIndywidualnie(form);
    Calculate(set.get());
    for (const auto& [base, tax] : cases) {
        SCOPED_TRACE(base);
        Type(form->ObliczeniePodatku->PIT36PIT37_PodstawaObliczeniaPodatku, base);
        Calculate(set.get());
        EXPECT_EQ(form->ObliczeniePodatku->PIT36PIT37_ObliczonyPodatek->NullableValue(), tax);
    }
    EXPECT_EQ(Utf8(form->ObliczeniePodatku->PIT36PIT37_ObliczonyPodatek->Caption()),
              "Obliczony podatek - zgodnie z art. 27 ust. 1 ustawy");
}

// The typed base is already the half: 50000 * 18% - 556.02 = 8443.98, and twice that is 16887.96.
// Brak on a joint settlement must give the same doubled tax without any explicit choice.
TEST(ScaleTax, HalvedBaseIsTaxedTwice) {
    for (Sposob s : {Sposob::Wspolnie, Sposob::Zmarly, Sposob::Samotnie, Sposob::Brak}) {
        SCOPED_TRACE(static_cast<int>(s));
        // The single parent's way of taxation is tested on its own kind of settlement; the other
        // three run on a joint one.
        auto set = NewSet(s == Sposob::Samotnie ? Rodzaj::Samotnie : Rodzaj::Razem);
        TPITSkala* form = set.AddPITSkala(kdPod);
        Calculate(set.get());
        SetPIT37(form);
        Choose(form, s);
        Calculate(set.get());
        Type(form->ObliczeniePodatku->PIT36PIT37_PodstawaObliczeniaPodatku, 50000);
        Calculate(set.get());
        EXPECT_EQ(form->ObliczeniePodatku->PIT36PIT37_ObliczonyPodatek->NullableValue(),
                  Zl(16887, 96));
    }
}

TEST(ScaleTax, FloorWhenTheOnlyRevenueIsAForeignPension) {
    // The tax is the smaller of the scale tax and the base less 17105.60, and not below 0. For
    // 20000 that is 2894.40 against 3043.98, so the floor decides; for 21000 it is 3894.40 against
    // 3223.98, so the scale does.
    const std::pair<int64_t, std::optional<Amount>> cases[] = {
        {20000, Zl(2894, 40)}, {17000, Zl(0)}, {17106, Zl(0, 40)}, {21000, Zl(3223, 98)}};
    for (const auto& [base, tax] : cases) {
        SCOPED_TRACE(base);
        auto set = NewSet(Rodzaj::Podatnika);
        TPITSkala* form = set.AddPITSkala(kdPod);
        Calculate(set.get());
        SetIndywidualnie(form);
        Calculate(set.get());
        auto* inne = form->DochodyInneZrodla->GetDochody(kdPod)->PIT36PIT37_PrzychInneZrodla;
        // This must stay the only revenue on the return, because it is what brings the floor in.
        // The base is typed separately and need not match the 25000.
        TypeOver(set.get(), inne->PIT36_ppE1PrzychInneZrodla, 25000);
        Type(form->ObliczeniePodatku->PIT36PIT37_PodstawaObliczeniaPodatku, base);
        Calculate(set.get());
        EXPECT_EQ(form->ObliczeniePodatku->PIT36PIT37_ObliczonyPodatek->NullableValue(), tax);
    }
}

TEST(ScaleTax, FloorOnTheSpousesOwnSeparateReturn) {
    // The filer's own foreign pension counts on a return the spouse files separately too.
    auto set = NewSet(Rodzaj::Osobno);
    TPITSkala* form = set.AddPITSkala(kdMal);
    ASSERT_NE(form, nullptr);
    Calculate(set.get());
    SetIndywidualnie(form);
    Calculate(set.get());
    // kdPod selects the filer's own column, not a fixed person: on the return added for kdMal that
    // column reports kdMal as its owner. Asking for kdMal here would not test the filer's own
    // pension.
    auto* own = form->DochodyInneZrodla->GetDochody(kdPod);
    ASSERT_EQ(own->KogoDane(), kdMal);
    TypeOver(set.get(), own->PIT36PIT37_PrzychInneZrodla->PIT36_ppE1PrzychInneZrodla, 25000);
    Type(form->ObliczeniePodatku->PIT36PIT37_PodstawaObliczeniaPodatku, 20000);
    Calculate(set.get());
    EXPECT_EQ(form->ObliczeniePodatku->PIT36PIT37_ObliczonyPodatek->NullableValue(), Zl(2894, 40));
}

// A further 100 of revenue is enough to lose the floor: for a base of 20000 the tax goes from
// 2894.40 to 20000 * 18% - 556.02 = 3043.98. An amount in the spouse's column has this effect even
// on an individual return.
TEST(ScaleTax, AnyOtherRevenueTakesTheOrdinaryScale) {
    enum class Inna { E2, E4, Malzonek };
    for (Inna inna : {Inna::E2, Inna::E4, Inna::Malzonek}) {
        SCOPED_TRACE(static_cast<int>(inna));
        auto set = NewSet(Rodzaj::Podatnika);
        TPITSkala* form = set.AddPITSkala(kdPod);
        Calculate(set.get());
        SetIndywidualnie(form);
        Calculate(set.get());
        auto* own = form->DochodyInneZrodla->GetDochody(kdPod)->PIT36PIT37_PrzychInneZrodla;
        TypeOver(set.get(), own->PIT36_ppE1PrzychInneZrodla, 25000);
        if (inna == Inna::E2)
            TypeOver(set.get(), own->PIT36_ppE2PrzychInneZrodla, 100);
        else if (inna == Inna::E4)
            Type(own->PIT36_ppE4PrzychInneZrodla, 100);
        else
            Type(form->DochodyInneZrodla->GetDochody(kdMal)
                     ->PIT36PIT37_PrzychInneZrodla->PIT36PIT37_ppKrajPrzychInneZrodla,
                 100);
        // The base is typed, so the extra 100 does not change it and the difference in tax comes
        // from the choice of rule alone.
        Type(form->ObliczeniePodatku->PIT36PIT37_PodstawaObliczeniaPodatku, 20000);
        Calculate(set.get());
        EXPECT_EQ(form->ObliczeniePodatku->PIT36PIT37_ObliczonyPodatek->NullableValue(),
                  Zl(3043, 98));
    }
}

TEST(ScaleTax, ForeignIncomeRaisesTheRate) {
    struct Case {
        const char* name;
        bool joint;
        int64_t taxable, foreignPod, base;
        // The rate is held as an Amount in percent, so Zl(17, 7) means 17.07%.
        std::optional<Amount> rate, tax;
    };
    const Case cases[] = {
        {"40000 + 60000", false, 40000, 60000, 40000, Zl(19, 47), Zl(7788)},
        {"20000 + 10000", false, 20000, 10000, 20000, Zl(16, 15), Zl(3230)},
        {"joint 80000 + 40000", true, 80000, 40000, 40000, Zl(17, 7), Zl(13656)},
        // The tax on the income for the rate is nothing: no rate, and the tax is 0.
        {"1000 + 2000", false, 1000, 2000, 1000, std::nullopt, Zl(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto set = NewSet(c.joint ? Rodzaj::Razem : Rodzaj::Podatnika);
        TPITSkala* form = set.AddPITSkala(kdPod);
        Calculate(set.get());
        if (c.joint)
            SetWspolnie(form);
        else
            SetIndywidualnie(form);
        Calculate(set.get());
        TObliczeniePodatku* t = form->ObliczeniePodatku;
        TypeOver(set.get(), t->PIT36_DochodDoOpodatkowania, c.taxable);
        TypeOver(set.get(),
                 form->ObliczeniePodatkuMalzonkow->GetObliczeniePodatku(kdPod)
                     ->PIT36_DochodyOsiagnieteZaGranica,
                 c.foreignPod);
        TypeOver(set.get(), t->PIT36PIT37_PodstawaObliczeniaPodatku, c.base);
        Calculate(set.get());
        EXPECT_EQ(t->PIT36PIT37_ObliczonyPodatek->StopaProcentowa(), c.rate);
        EXPECT_EQ(t->PIT36PIT37_ObliczonyPodatek->NullableValue(), c.tax);
    }
}

TEST(ScaleTax, RateOnlyUnderTheProgressionMethod) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    Calculate(set.get());
    SetIndywidualnie(form);
    Calculate(set.get());
    TObliczeniePodatku* t = form->ObliczeniePodatku;
    auto* foreign = form->ObliczeniePodatkuMalzonkow->GetObliczeniePodatku(kdPod)
                        ->PIT36_DochodyOsiagnieteZaGranica;
    TypeOver(set.get(), t->PIT36_DochodDoOpodatkowania, 40000);
    TypeOver(set.get(), foreign, 60000);
    TypeOver(set.get(), t->PIT36PIT37_PodstawaObliczeniaPodatku, 40000);
    Calculate(set.get());
    // The rate has to be there first, otherwise its absence after the foreign income drops to 0
    // would prove nothing about clearing it.
    ASSERT_EQ(t->PIT36PIT37_ObliczonyPodatek->StopaProcentowa(), Zl(19, 47));
    // A foreign income of 0 does not choose the progression method: the ordinary scale, no rate.
    TypeOver(set.get(), foreign, 0);
    Calculate(set.get());
    EXPECT_EQ(t->PIT36PIT37_ObliczonyPodatek->StopaProcentowa(), std::nullopt);
    EXPECT_EQ(t->PIT36PIT37_ObliczonyPodatek->NullableValue(), Zl(6643, 98));
}

TEST(ScaleTax, NothingToTaxLeavesTheFieldEmpty) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    Calculate(set.get());
    SetIndywidualnie(form);
    Calculate(set.get());
    // A repeated calculation on unchanged input must not put a 0 into the empty field.
    Calculate(set.get());
    EXPECT_EQ(form->ObliczeniePodatku->PIT36PIT37_ObliczonyPodatek->NullableValue(), std::nullopt);
    // A base with no revenue takes the ordinary scale.
    Type(form->ObliczeniePodatku->PIT36PIT37_PodstawaObliczeniaPodatku, 20000);
    Calculate(set.get());
    EXPECT_EQ(form->ObliczeniePodatku->PIT36PIT37_ObliczonyPodatek->NullableValue(), Zl(3043, 98));
}

} // namespace
} // namespace vimo
