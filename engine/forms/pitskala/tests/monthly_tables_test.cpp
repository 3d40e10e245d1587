/*
 * Checks the tables of monthly advances against the yearly advances of business and rental, and
 * the captions of the months. The Advances helper keeps one PIT-36 return with pointers to the
 * taxpayer's table and to both yearly positions. Tests type into either side, calculate, and look
 * at the first month, where the messages about the whole table are placed. The caption test needs
 * no calculation.
 */
#include "engine/forms/pitskala/MonthlyTables.h"
#include "engine/forms/pitskala/PensionBusinessSections.h"
#include "engine/forms/pitskala/tests/DeductionsTestSet.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

// The pointers are taken from d.form by the member initializers, so d must stay the first member.
struct Advances {
    Deductions d{false};
    TPIT36_NalezneZalArt44Ust1Osoby* table =
        pitskala_nodes::FormPart<TPIT36_NalezneZalArt44Ust1Malzonkow>(d.form)->GetNalezneZaliczki(
            kdPod);
    TPIT36_ZalDG* zal = d.form->DochodyDG->DochodyOsoby(kdPod)->PIT36_ZalDG;
    TPFKwotowe* najem = d.form->DochodyNajem->DochodyOsoby(kdPod)->PIT36_ZalNajem;

    // The comparison concerns the table as a whole, but its message hangs on month 1, whichever
    // month was typed.
    std::vector<Message> month1() const { return MessagesOn(table->GetKwotyWMiesiacach(1)); }
};

// Twelve months of 100 make the yearly 1200, so there is no message. Raising May to 150 makes the
// sum 1250, and the difference is reported on month 1, naming both the business and the rental
// position.
TEST(MonthlyTables, BusinessAdvancesAgreeWithTheMonths) {
    Advances a;
    Type(a.zal->PIT36_pp1ZalDG, 1200);
    for (int m = 1; m <= 12; ++m)
        Type(a.table->GetKwotyWMiesiacach(m), 100);
    a.d.calculate();
    EXPECT_TRUE(a.month1().empty());

    Type(a.table->GetKwotyWMiesiacach(5), 150);
    a.d.calculate();
    const auto msgs = a.month1();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].weight, errMid);
    EXPECT_EQ(Utf8(msgs[0].text),
              Utf8(u"Suma należnych zaliczek podatnika z części O.1 różni się od kwoty wykazanej "
                   u"w poz. " +
                   a.zal->PIT36_pp1ZalDG->NumerPola() + u" lub " + a.najem->NumerPola() + u"."));
}

// A missing table weighs less (errLow) than months without any yearly amount (errMid).
TEST(MonthlyTables, EmptyTableOrMissingYearlyAdvances) {
    {
        SCOPED_TRACE("yearly advance, empty table");
        Advances a;
        Type(a.zal->PIT36_pp1ZalDG, 1200);
        a.d.calculate();
        const auto msgs = a.month1();
        ASSERT_EQ(msgs.size(), 1u);
        EXPECT_EQ(msgs[0].weight, errLow);
        EXPECT_NE(msgs[0].text.find(u"Nie wypełniono części O.1"), std::u16string::npos);
    }
    {
        SCOPED_TRACE("months without a yearly advance");
        Advances a;
        Type(a.table->GetKwotyWMiesiacach(3), 300);
        a.d.calculate();
        const auto msgs = a.month1();
        ASSERT_EQ(msgs.size(), 1u);
        EXPECT_EQ(msgs[0].weight, errMid);
        EXPECT_EQ(Utf8(msgs[0].text),
                  Utf8(u"Wykazano należne zaliczki podatnika w części O.1 a nie podano kwoty w "
                       u"poz. " +
                       a.zal->PIT36_pp1ZalDG->NumerPola() + u" lub poz. " + a.najem->NumerPola() +
                       u"."));
    }
    {
        SCOPED_TRACE("months with the second business advance");
        Advances a;
        Type(a.table->GetKwotyWMiesiacach(3), 300);
        // The second business advance counts as a yearly amount too: 300 here matches the 300 of
        // March.
        Type(a.zal->PIT36_pp2ZalDG, 300);
        a.d.calculate();
        EXPECT_TRUE(a.month1().empty());
    }
}

// The month numeral is followed by its quarter in the table of advances, "XII / IV kwartał", but
// stands alone in the flat tax table.
TEST(MonthlyTables, MonthCaptionsNameTheQuarterInTheAdvanceTables) {
    Advances a;
    EXPECT_NE(a.table->GetKwotyWMiesiacach(3)->Caption().find(u"III / I kwartał"),
              std::u16string::npos);
    EXPECT_EQ(Utf8(a.table->GetKwotyWMiesiacach(12)->Caption()),
              "Należne zaliczki, o których mowa w art. 44 ust. 1 ustawy\r\nXII / IV kwartał\r\n"
              "Należna zaliczka");
    auto* flat =
        pitskala_nodes::FormPart<TPIT36_ZryczPodDochArt44Ust1bMalzonkow>(a.d.form)->GetZryczPodDoch(
            kdPod);
    EXPECT_EQ(Utf8(flat->GetKwotyWMiesiacach(3)->Caption()),
              "Zryczałtowany podatek dochodowy, o którym mowa w art. 44 ust. 1b ustawy\r\nIII\r\n"
              "Kwota podatku");
    // Months run from 1 to 12; a number outside that range gives a null pointer, which a caller
    // has to expect.
    EXPECT_EQ(flat->GetKwotyWMiesiacach(0), nullptr);
    EXPECT_EQ(flat->GetKwotyWMiesiacach(13), nullptr);
}

} // namespace
} // namespace vimo
