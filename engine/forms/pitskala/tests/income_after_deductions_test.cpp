/*
 * Checks the income that remains once the deductions are taken off. Tests fill a return through
 * the Deductions helper, calculate it, and only then read the result field with its messages or
 * its caption. On a PIT-36 the total and the minors' income are lowered by the exempt income, the
 * losses and the contributions; the PIT-37 test has contributions alone. The result stops at zero
 * in both, but only the PIT-36 is expected to say so in a message.
 */
#include "engine/forms/pitskala/tests/DeductionsTestSet.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

// 10000 + 2000 - 1000 - 500 - 3000 = 7500. The minors' 2000 is not in razemDochod, which stays at
// 10000, so the result has to take it in separately.
TEST(IncomeAfterDeductions, Pit36SubtractsExemptIncomeLossesAndContributions) {
    Deductions d(false);
    d.inneZrodla(10000);
    d.dochodMaloletnich(2000);
    auto* s = d.straty();
    Type(s->PIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a, 1000);
    Type(d.losses()->PIT36_ppStratyZLatUbieglychInneZrodla, 500);
    Type(s->PIT36PIT37_SkladkaZUS->PIT36PIT37_ppSkladkaZUS, 3000);
    d.calculate();
    EXPECT_EQ(d.razemDochod()->NullableValue(), Zl(10000));
    EXPECT_EQ(d.losses()->NullableValue(), Zl(500));
    EXPECT_EQ(s->PIT36PIT37_SkladkaZUS->NullableValue(), Zl(3000));
    EXPECT_EQ(s->PIT36PIT37_DochodPoOdliczeniach->NullableValue(), Zl(7500));
    EXPECT_TRUE(MessagesOn(s->PIT36PIT37_DochodPoOdliczeniach).empty());
}

// Income of 12000 against deductions of 1000 + 500 + 12000 = 13500 would give -1500; the field
// shows zero and a single informational message explains the cut.
TEST(IncomeAfterDeductions, Pit36DeductionsAboveTheIncomeGiveZeroAndNameSixPositions) {
    Deductions d(false);
    d.inneZrodla(10000);
    d.dochodMaloletnich(2000);
    auto* s = d.straty();
    Type(s->PIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a, 1000);
    Type(d.losses()->PIT36_ppStratyZLatUbieglychInneZrodla, 500);
    // Typed over the computed contributions, so that the income rule sees them uncut.
    Type(s->PIT36PIT37_SkladkaZUS, 12000);
    d.calculate();
    auto* dpo = s->PIT36PIT37_DochodPoOdliczeniach;
    EXPECT_EQ(dpo->NullableValue(), Zl(0));
    const auto msgs = MessagesOn(dpo);
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].weight, errInfo);
    TPFKwotowe* minors = d.form->DochodMaloletnichDzieciMalzonkow->DochodyOsoby(kdPod)
                             ->PIT36_DochodMaloletnichDzieci;
    // The numbers are read from the fields themselves, so the test fixes which positions are named
    // and in what order, not how they are numbered.
    const std::u16string expected =
        u"W poz. " + dpo->NumerPola() + u" skorygowano sumę odliczeń z poz. " +
        s->PIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a->NumerPola() + u", " +
        s->PIT36_StratyZLatUbieglych->NumerPola() + u" i " + s->PIT36PIT37_SkladkaZUS->NumerPola() +
        u" do wysokości sumy dochodów z poz. " + d.razemDochod()->NumerPola() + u" i " +
        minors->NumerPola() + u".";
    EXPECT_EQ(Utf8(msgs[0].text), Utf8(expected));
}

// Empty and zero mean different things here: zero is left when deductions use up an income, empty
// when there was nothing to count.
TEST(IncomeAfterDeductions, Pit36WithNothingFilledIsEmpty) {
    Deductions d(false);
    d.calculate();
    EXPECT_EQ(d.straty()->PIT36PIT37_DochodPoOdliczeniach->NullableValue(), std::nullopt);
}

// 3000 - 3500 would be -500 and becomes zero, as on a PIT-36, but the field stays without a
// message.
TEST(IncomeAfterDeductions, Pit37ContributionsAboveTheIncomeGiveZeroWithoutMessage) {
    Deductions d(true);
    d.inneZrodla(3000);
    auto* s = d.straty();
    Type(s->PIT36PIT37_SkladkaZUS->PIT36PIT37_ppSkladkaZUS, 3500);
    d.calculate();
    EXPECT_EQ(s->PIT36PIT37_DochodPoOdliczeniach->NullableValue(), Zl(0));
    EXPECT_TRUE(MessagesOn(s->PIT36PIT37_DochodPoOdliczeniach).empty());
}

TEST(IncomeAfterDeductions, CaptionFollowsTheForm) {
    Deductions d(false);
    d.calculate();
    // The same field object is read before and after the switch to PIT-37, so its caption has to
    // change in place.
    auto* dpo = d.straty()->PIT36PIT37_DochodPoOdliczeniach;
    EXPECT_EQ(Utf8(dpo->Caption()), "Dochód po odliczeniu dochodu zwolnionego, strat i składek na "
                                    "ubezpieczenia społeczne");
    SetPIT37(d.form);
    d.calculate();
    EXPECT_EQ(Utf8(dpo->Caption()), "Dochód po odliczeniu składek na ubezpieczenia społeczne");
}

} // namespace
} // namespace vimo
