/*
 * Checks that losses of past years are cut twice: each typed loss to the income of its own source,
 * then their sum to the income less deductions. The tests type amounts into the return held by a
 * Deductions object, call calculate() and only then read the results, because capped amounts,
 * marks and messages come out of the calculation. FWystapieniaKorekt records which sources were
 * cut, and the wording of the message about the total differs with it.
 */
#include "engine/forms/pitskala/AdditionalInfo.h"
#include "engine/forms/pitskala/EmploymentSection.h"
#include "engine/forms/pitskala/PensionBusinessSections.h"
#include "engine/forms/pitskala/tests/DeductionsTestSet.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

// Exempt business income: a PIT/Z with the art. 44 ust. 7a exemption of this year.
void DochodZwolnionyDG(const Deductions& d, int64_t AZloty) {
    // A failed ASSERT leaves only this helper, so the calling test would go on without the
    // business income.
    ASSERT_NE(d.form->VimoB->GetVimoB(kdPod)->AddPITB(), nullptr);
    TPITZ* pitz = d.form->VimoZ->GetVimoZ(kdPod)->AddPITZ();
    ASSERT_NE(pitz, nullptr);
    Type(pitz->PITZ_PrzychodyZwolnione, AZloty);
    // Zero costs make the exempt income equal to AZloty, the bound the callers count on.
    Type(pitz->PITZ_KosztyZwolnione, 0);
    d.form->DodatkoweInformacje->GetDodatkoweInformacje(kdPod)
        ->PIT36_InfDodat_RokZwolnienieArt44Ust7a->SetValue(true);
}

// Enters domestic employment revenue only. The income follows from the calculation and may differ
// from AZloty, so a test that needs the exact income has to read it back.
void DochodSP(const Deductions& d, int64_t AZloty) {
    auto* sp = d.form->DochodyStosunekPracy->DochodyOsoby(kdPod);
    Type(sp->PIT36PIT37_PrzychSP->PIT36PIT37_ppPrzychSPKraj, AZloty);
}

TEST(PastYearLosses, ALossIsCutToTheIncomeOfItsSource) {
    Deductions d(false);
    DochodSP(d, 3000);
    auto* losses = d.losses();
    Type(losses->PIT36_ppStratyZLatUbieglychSP, 5000);
    d.calculate();
    // The cap is compared with the calculated income rather than with the 3000 typed as revenue.
    // The assertion below also guards the later uses of *income.
    const auto income =
        d.form->DochodyStosunekPracy->DochodyOsoby(kdPod)->PIT36PIT37_DochodSP->NullableValue();
    ASSERT_TRUE(income);
    EXPECT_EQ(losses->PIT36_StratyZLatUbieglychSP->NullableValue(), income);
    EXPECT_TRUE(losses->FWystapieniaKorekt.Contains(wkSP));
    const auto msgs = MessagesOn(losses->PIT36_ppStratyZLatUbieglychSP);
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].weight, errInfo);
    // The argument needs a name because the span passed to FormatText points at it.
    const TFormatArg arg = *income;
    EXPECT_EQ(Utf8(msgs[0].text),
              Utf8(u"Kwotę strat z lat ubiegłych ze stosunku: pracy, służbowego, spółdzielczego "
                   u"i z pracy nakładczej skorygowano do wysokości dochodu z tego źródła (tj. do "
                   u"kwoty " +
                   FormatText(u"%m", std::span<const TFormatArg>(&arg, 1)) + u")."));

    // A loss within the income is taken as typed and clears the mark.
    losses->PIT36_ppStratyZLatUbieglychSP->SetValue(*income);
    // The loss now equals the income exactly, which pins the boundary: only a loss above the
    // income is cut and reported.
    d.calculate();
    EXPECT_EQ(losses->PIT36_StratyZLatUbieglychSP->NullableValue(), income);
    EXPECT_FALSE(losses->FWystapieniaKorekt.Contains(wkSP));
    EXPECT_TRUE(MessagesOn(losses->PIT36_ppStratyZLatUbieglychSP).empty());

    // Clearing the entry empties the capped amount and the sum.
    losses->PIT36_ppStratyZLatUbieglychSP->SetEmpty(true);
    d.calculate();
    // Empty is not the same as zero here: with no loss typed, both fields must hold no value at
    // all.
    EXPECT_EQ(losses->PIT36_StratyZLatUbieglychSP->NullableValue(), std::nullopt);
    EXPECT_EQ(losses->PIT36_StratyZLatUbieglychOgol->NullableValue(), std::nullopt);
}

// No other income is entered, so the 2500 typed can be cut to 2000 only if the exempt amount
// counts as income of the business source.
TEST(PastYearLosses, BusinessLossCountsTheExemptIncome) {
    Deductions d(false);
    DochodZwolnionyDG(d, 2000);
    Type(d.losses()->PIT36_ppStratyZLatUbieglychDG, 2500);
    d.calculate();
    EXPECT_EQ(d.losses()->PIT36_StratyZLatUbieglychDG->NullableValue(), Zl(2000));
}

// Each loss fits its own source, so 10000 + 2000 gives an uncut sum of 12000 and no source is
// marked. The total income is only 10000, so the second cut brings the result down to 10000, while
// the message quotes the 12000 from before that cut.
TEST(PastYearLosses, TheTotalIsCutToTheIncomeAndNamesTheLosses) {
    Deductions d(false);
    d.inneZrodla(10000);
    // Exempt business income bounds the business loss but is no part of the total income.
    DochodZwolnionyDG(d, 2000);
    auto* losses = d.losses();
    Type(losses->PIT36_ppStratyZLatUbieglychInneZrodla, 10000);
    Type(losses->PIT36_ppStratyZLatUbieglychDG, 2000);
    d.calculate();
    ASSERT_EQ(d.razemDochod()->NullableValue(), Zl(10000));
    EXPECT_EQ(losses->PIT36_StratyZLatUbieglychOgol->NullableValue(), Zl(12000));
    EXPECT_TRUE(losses->FWystapieniaKorekt.IsEmpty());
    EXPECT_EQ(losses->NullableValue(), Zl(10000));
    const auto msgs = MessagesStartingWith(losses, u"Łączną kwotę strat");
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].node, losses);
    EXPECT_EQ(msgs[0].weight, errInfo);
    const TFormatArg arg = Amount::fromUnits(12000);
    EXPECT_EQ(Utf8(msgs[0].text),
              Utf8(u"Łączną kwotę strat z lat ubiegłych podatnika (tj. kwotę " +
                   FormatText(u"%m", std::span<const TFormatArg>(&arg, 1)) +
                   u") skorygowano do wysokości dochodu pomniejszonego o odliczenia."));
}

// Both cuts apply: 3000 is first cut to the source's income of 1000, then to 1000 - 400 = 600. The
// message quotes 1000, the amount between the two cuts, and leaves out the word "kwotę" used when
// no source was cut.
TEST(PastYearLosses, TheTotalMessageListsTheCutSources) {
    Deductions d(false);
    d.inneZrodla(1000);
    auto* losses = d.losses();
    Type(losses->PIT36_ppStratyZLatUbieglychInneZrodla, 3000);
    Type(d.straty()->PIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a, 400);
    d.calculate();
    EXPECT_TRUE(losses->FWystapieniaKorekt.Contains(wkInneZrodla));
    EXPECT_EQ(losses->NullableValue(), Zl(600));
    const auto msgs = MessagesStartingWith(losses, u"Łączną kwotę strat");
    ASSERT_EQ(msgs.size(), 1u);
    const TFormatArg arg = Amount::fromUnits(1000);
    EXPECT_EQ(Utf8(msgs[0].text),
              Utf8(u"Łączną kwotę strat z lat ubiegłych podatnika (tj. " +
                   FormatText(u"%m", std::span<const TFormatArg>(&arg, 1)) +
                   u") skorygowano do wysokości dochodu pomniejszonego o odliczenia."));
}

TEST(PastYearLosses, LossesWithoutAnyIncomeAreReported) {
    Deductions d(false);
    Type(d.losses()->PIT36_ppStratyZLatUbieglychInneZrodla, 100);
    Type(d.straty()->PIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a, 100);
    d.calculate();
    const auto msgs = MessagesStartingWith(d.form, u"W poz. ");
    // Many messages may begin with "W poz. ", so the loop looks for one that matches in node,
    // weight and text together, and further messages do not fail the test.
    bool found = false;
    for (const Message& m : msgs)
        found = found ||
                (m.node == d.straty()->PIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a &&
                 m.weight == errMid && m.text.find(u"nie wystąpił dochód") != std::u16string::npos);
    EXPECT_TRUE(found);
}

} // namespace
} // namespace vimo
