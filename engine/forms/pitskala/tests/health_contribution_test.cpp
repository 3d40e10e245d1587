/*
 * Checks how much of the paid health contributions is deducted from the tax. The deduction is the
 * smaller of the amount paid and the tax available; in a joint return the taxpayer is served first
 * and the spouse gets what remains. Each test first settles the form type and the way of taxation
 * with Calculate, then types over the tax to get a known cap, enters the contributions and
 * calculates again. Contributions paid abroad are checked separately against the whole
 * contribution.
 */
#include "engine/forms/pitskala/TaxComputation.h"
#include "engine/forms/pitskala/TaxDeductions.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"
#include "engine/forms/pitskala/tests/TaxTestHelpers.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

// The returned node holds the deducted amount and carries the correction notice; the amount paid
// is typed into its child PIT36PIT37_ppSkladkaZdrowotna.
TPIT36PIT37_SkladkaZdrowotna* Health(TPITSkala* AForm, TKogoDane AKolumna) {
    return AForm->OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(AKolumna)
        ->PIT36PIT37_SkladkaZdrowotna;
}

TEST(HealthContribution, IndividualCappedByTheTax) {
    struct Case {
        int64_t paid;
        std::optional<Amount> deducted;
        bool notice;
    };
    // With a tax of 500, paying 800 deducts 500 and gives a notice, paying 300 deducts all of it,
    // and paying exactly 500 is not a correction, so no notice appears.
    for (const Case& c :
         {Case{800, Zl(500), true}, Case{300, Zl(300), false}, Case{500, Zl(500), false}}) {
        SCOPED_TRACE(c.paid);
        auto set = NewSet(Rodzaj::Podatnika);
        TPITSkala* form = set.AddPITSkala(kdPod);
        Calculate(set.get());
        SetPIT37(form);
        SetIndywidualnie(form);
        Calculate(set.get());
        // Fixes the cap directly, so the test needs no income that would lead to this tax.
        TypeOver(set.get(), form->ObliczeniePodatku->PIT36PIT37_Podatek, 500);
        Type(Health(form, kdPod)->PIT36PIT37_ppSkladkaZdrowotna, c.paid);
        // The spouse column gets an amount on purpose: an empty result then means the column was
        // skipped, not that there was nothing to deduct.
        Type(Health(form, kdMal)->PIT36PIT37_ppSkladkaZdrowotna, 100);
        Calculate(set.get());
        EXPECT_EQ(Health(form, kdPod)->NullableValue(), c.deducted);
        // Column 2 of an individual return is not computed.
        EXPECT_EQ(Health(form, kdMal)->NullableValue(), std::nullopt);
        const auto notes = MessagesStartingWith(
            Health(form, kdPod), u"Skorygowano kwotę składek na ubezpieczenie zdrowotne podatnika");
        ASSERT_EQ(notes.size(), c.notice ? 1u : 0u);
        if (c.notice) {
            // A correction is information, not an error, and must point to the tax field that set
            // the cap.
            EXPECT_EQ(notes[0].weight, errInfo);
            EXPECT_NE(notes[0].text.find(form->ObliczeniePodatku->PIT36PIT37_Podatek->NumerPola()),
                      std::u16string::npos);
        }
    }
}

TEST(HealthContribution, JointSpouseTakesWhatIsLeft) {
    struct Case {
        // No value means that nothing is typed, which differs from typing 0.
        std::optional<int64_t> p1;
        int64_t p2;
        std::optional<Amount> s1, s2;
        bool notice;
    };
    // The tax is 1000. After the taxpayer's 600 there are 400 left, so a spouse who paid 600 is
    // cut to 400 with a notice, and one who paid 400 fits exactly. When the taxpayer has nothing,
    // the spouse may use the whole 1000 out of 1200.
    for (const Case& c :
         {Case{600, 600, Zl(600), Zl(400), true}, Case{600, 400, Zl(600), Zl(400), false},
          Case{std::nullopt, 1200, std::nullopt, Zl(1000), true}}) {
        SCOPED_TRACE(c.p2);
        auto set = NewSet(Rodzaj::Razem);
        TPITSkala* form = set.AddPITSkala(kdPod);
        Calculate(set.get());
        SetPIT37(form);
        SetWspolnie(form);
        Calculate(set.get());
        TypeOver(set.get(), form->ObliczeniePodatku->PIT36PIT37_Podatek, 1000);
        // Skipped when there is no value, so the field stays empty and the expected deduction is
        // empty, not zero.
        if (c.p1)
            Type(Health(form, kdPod)->PIT36PIT37_ppSkladkaZdrowotna, *c.p1);
        Type(Health(form, kdMal)->PIT36PIT37_ppSkladkaZdrowotna, c.p2);
        Calculate(set.get());
        EXPECT_EQ(Health(form, kdPod)->NullableValue(), c.s1);
        EXPECT_EQ(Health(form, kdMal)->NullableValue(), c.s2);
        EXPECT_EQ(MessagesStartingWith(Health(form, kdMal),
                                       u"Skorygowano kwotę składek na ubezpieczenie zdrowotne "
                                       u"małżonka do wysokości podatku z poz.")
                      .size(),
                  c.notice ? 1u : 0u);
    }
}

TEST(HealthContribution, ForeignPartAboveTheContribution) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    Calculate(set.get());
    SetPIT37(form);
    SetIndywidualnie(form);
    Calculate(set.get());
    set->SetCheckAllErrors(true);
    // A tax well above the 300 paid keeps the cap out of play, so only the comparison of the two
    // contributions is tested.
    TypeOver(set.get(), form->ObliczeniePodatku->PIT36PIT37_Podatek, 1000);
    auto* osoba = form->OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(kdPod);
    Type(osoba->PIT36PIT37_SkladkaZdrowotna->PIT36PIT37_ppSkladkaZdrowotna, 300);
    Type(osoba->PIT36PIT37_ZagraniczneSkladkaZdrowotna, 300);
    Calculate(set.get());
    EXPECT_TRUE(MessagesStartingWith(osoba, u"Zagraniczne składki").empty());
    // Foreign contributions are a part of the whole: 300 out of 300 was accepted above, 350 out of
    // 300 cannot be.
    Type(osoba->PIT36PIT37_ZagraniczneSkladkaZdrowotna, 350);
    Calculate(set.get());
    EXPECT_EQ(MessagesStartingWith(osoba, u"Zagraniczne składki na ubezpieczenie zdrowotne "
                                          u"podatnika przekraczają")
                  .size(),
              1u);
}

} // namespace
} // namespace vimo
