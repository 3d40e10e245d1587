// The 2015 PIT/O: the choice not to fill the spouse's data is made in the set's general
// information, and the message on the spouse's data says so.

#include "engine/forms/pito/tests/pito_fixture.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::pito;
using namespace vimo::pito::test;

namespace {

TEST(PreviousYearPito, SpouseDataAgainstTheGeneralChoiceNameTheGeneralInformation) {
    const std::u16string kWybrano =
        u"W informacjach ogólnych wybrano \"Nie wypełniam danych małżonka na PIT/O\" a podano "
        u"dane małżonka.";
    Zeznanie z(TPITORodzajZeznania::PIT37);
    z.annex->NieWypelniamDanychMalzonka->SetValue(true);
    auto* nazwisko = z.annex->DaneIdentyfikacyjne->Kolumna2->Nazwisko;
    nazwisko->SetValue(u"KOWALSKA");
    z.run();
    EXPECT_TRUE(HasMessage(*nazwisko, kWybrano, errMid));
    // Without the choice the spouse's data are taken.
    z.annex->NieWypelniamDanychMalzonka->SetValue(false);
    z.run();
    EXPECT_FALSE(HasMessage(*nazwisko, kWybrano, errMid));
    EXPECT_TRUE(z.annex->CzyWykonacObliczenia(nazwisko));
}

} // namespace
