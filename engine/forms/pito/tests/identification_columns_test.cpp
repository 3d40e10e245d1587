#include "engine/core/NumberFormat.h"
#include "pito_fixture.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::pito;
using namespace vimo::pito::test;

namespace {

const std::u16string kBlednyPesel = u"Wpisano błędny numer PESEL.";

TEST(IdentificationColumns, AValidPeselProposesTheStrikeOutsAndTheBirthDate) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    auto* own = z.annex->DaneIdentyfikacyjne->Kolumna1;
    own->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej->SetValue(u"44051401359");
    z.run();
    EXPECT_TRUE(own->NrIdent->SkreslenieNIP->Value());
    EXPECT_FALSE(own->NrIdent->SkresleniePESEL->Value());
    EXPECT_EQ(own->DataUrodzenia->Value(), EncodeDate(1944, 5, 14));
    EXPECT_FALSE(own->DataUrodzenia->IsResultField());
    // The container answers by column and by person.
    EXPECT_EQ(z.annex->GetDaneIdentyfikacyjne(kdPod), own);
    EXPECT_EQ(z.annex->GetDaneIdentyfikacyjne(kdMal), z.annex->DaneIdentyfikacyjne->Kolumna2);
}

// The spouse's column is judged only when it holds data and the switch does not exclude them.
TEST(IdentificationColumns, TheSpousesColumnIsCheckedOnlyWithData) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    z.form->SetCheckAllErrors(true);
    z.run();
    auto* spouse = z.annex->DaneIdentyfikacyjne->Kolumna2;
    auto* id = spouse->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej;
    EXPECT_EQ(id->ErrorCount(), 0);
    EXPECT_EQ(spouse->Nazwisko->ErrorCount(), 0);

    id->SetValue(u"44051401358"); // PESEL-shaped, wrong check digit
    z.run();
    EXPECT_TRUE(HasMessage(*id, kBlednyPesel, errMid));

    // Behind the switch a value the user holds is reported by the gate only.
    id->SetCalcLockByUser(true);
    z.annex->NieWypelniamDanychMalzonka->SetValue(true);
    z.run();
    EXPECT_FALSE(HasMessage(*id, kBlednyPesel, errMid));
    EXPECT_EQ(id->ErrorCount(), 1);
}

} // namespace
