/*
 * Checks what part E of the PIT/O says when the spouse's column is filled in. Without joint
 * taxation, ticked boxes and typed amounts of the spouse are reported as unnecessary; with it they
 * are accepted. The tests reach a claim by section and column, where column 2 is the spouse, set
 * values, run the return and look for messages on the very node that was filled.
 */
#include "pito_fixture.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::pito;
using namespace vimo::pito::test;

namespace {

// The section is passed as a character and becomes a one-character string, so u'2' ends the text
// with "E.2.".
std::u16string Kwadraty(char16_t ASekcja) {
    return u"Niepotrzebnie zaznaczono kwadrat(-y) małżonka w części E." +
           std::u16string(1, ASekcja) + u".";
}

TEST(SpousePartETest, SpousesFirstTickedBoxOfEachSectionIsReportedWithoutJointTaxation) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    auto* months = z.claim(2, 2)->OdliczenieMiesiacami;
    months->GetMiesiac(3)->SetValue(true);
    months->GetMiesiac(7)->SetValue(true);
    auto* year = z.claim(5, 2)->OdliczenieCalyRok;
    year->SetValue(true);
    z.run();
    EXPECT_TRUE(HasMessage(*months->GetMiesiac(3), Kwadraty(u'2'), errLow));
    // One message per section is enough: month 3 carries it and month 7 stays clean. The box in
    // section 5 still gets its own.
    EXPECT_EQ(months->GetMiesiac(7)->ErrorCount(), 0);
    EXPECT_TRUE(HasMessage(*year, Kwadraty(u'5'), errLow));
    // The taxpayer's own boxes are his to tick.
    z.claim(1, 1)->OdliczenieCalyRok->SetValue(true);
    z.run();
    EXPECT_FALSE(HasMessage(*z.claim(1, 1)->OdliczenieCalyRok, Kwadraty(u'1'), errLow));
}

TEST(SpousePartETest, SpousesAmountsOfASectionAreNotNeeded) {
    Zeznanie z(TPITORodzajZeznania::PIT36);
    auto* part = z.claim(4, 2)->PrzyslugOdliczenie->ppPrzyslug;
    part->SetValue(zl(300));
    z.run();
    // An amount is reported differently from a box: the text names the field by its number and the
    // weight is errMid instead of errLow.
    EXPECT_TRUE(HasMessage(
        *part, u"W poz. " + part->NumerPola() + u" niepotrzebnie wpisano odliczenia małżonka.",
        errMid));
}

TEST(SpousePartETest, JointTaxationLetsTheSpouseClaim) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    // This switch is the one difference from the tests above. It has to be set before the run for
    // the spouse's entries to be accepted.
    z.form->Wspolne->SetValue(true);
    auto* year = z.claim(1, 2)->OdliczenieCalyRok;
    year->SetValue(true);
    auto* part = z.claim(1, 2)->PrzyslugOdliczenie->ppPrzyslug;
    part->SetValue(zl(300));
    z.run();
    EXPECT_FALSE(HasMessage(*year, Kwadraty(u'1'), errLow));
    EXPECT_FALSE(HasMessage(
        *part, u"W poz. " + part->NumerPola() + u" niepotrzebnie wpisano odliczenia małżonka.",
        errMid));
}

} // namespace
