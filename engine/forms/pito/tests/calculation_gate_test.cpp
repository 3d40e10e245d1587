/*
 * Checks which positions of a PIT/O annex are calculated, and what becomes of an amount typed
 * where the calculation does not reach. The first tests type into a return, call run(), then read
 * both the value left on a position and the message attached to it. The table at the end asks
 * CzyWykonacObliczenia directly about one position per case. Results are read only after a run()
 * that follows the last input, because values and messages are settled there and not on SetValue.
 */
#include "pito_fixture.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::pito;
using namespace vimo::pito::test;

namespace {

const std::u16string kKwotaWNr1 = u"Kwotę odliczenia należy wpisać w załączniku PIT/O nr 1.";

// The position number is read from the field itself, so the same helper serves the typed input and
// the row above it. AField is dereferenced at once and must not be null.
std::u16string Niepotrzebnie(TPoleFormularza* AField) {
    return u"W poz. " + AField->NumerPola() + u" niepotrzebnie wpisano odliczenia małżonka.";
}

// The spouse's amount is tried at two levels. Typed on the input below the row, it leaves the row
// and its Kwota() empty and puts the message on the input; typed on the row itself, it is kept and
// the message stands on the row.
TEST(CalculationGateTest, SpouseDeductionOnAnIndividualPIT37IsNotCalculatedAndReported) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    z.dochod(zl(10000), 1);
    z.col(2)->Rehabilitacyjne->Kwota()->OdliczeniaRehabilitacyjneBezLimitu->SetValue(zl(300));
    z.run();
    auto* deduction = z.col(2)->Rehabilitacyjne;
    EXPECT_TRUE(deduction->Empty());
    EXPECT_TRUE(z.col(2)->Rehabilitacyjne->Kwota()->Empty());
    // The input itself is one of the spouse's inputs the annex has no place for.
    auto* input = z.col(2)->Rehabilitacyjne->Kwota()->OdliczeniaRehabilitacyjneBezLimitu;
    EXPECT_TRUE(HasMessage(*input, Niepotrzebnie(input), errMid));

    // The row was empty after the first run, so the 300 found after the second one can only be
    // this typed value: calculation neither clears nor replaces it.
    deduction->SetValue(zl(300));
    z.run();
    EXPECT_EQ(deduction->Value(), zl(300));
    EXPECT_TRUE(HasMessage(*deduction, Niepotrzebnie(deduction), errMid));
}

// Counterpart of the test above: the same 300 in the spouse's column, but with Wspolne set, comes
// up from the input into the row, and neither field carries an error.
TEST(CalculationGateTest, SpouseDeductionOnAJointReturnIsCalculatedWithoutMessage) {
    Zeznanie z(TPITORodzajZeznania::PIT36);
    z.form->Wspolne->SetValue(true);
    z.dochod(zl(10000), 1);
    auto* input = z.col(2)->Rehabilitacyjne->Kwota()->OdliczeniaRehabilitacyjneBezLimitu;
    input->SetValue(zl(300));
    z.run();
    EXPECT_EQ(z.col(2)->Rehabilitacyjne->Value(), zl(300));
    EXPECT_EQ(input->ErrorCount(), 0);
    EXPECT_EQ(z.col(2)->Rehabilitacyjne->ErrorCount(), 0);
}

TEST(CalculationGateTest, DeductionTypedOnASecondAnnexIsKeptAndSentToAnnexOne) {
    Zeznanie z(TPITORodzajZeznania::PIT36);
    z.dochod(zl(10000));
    TPITO* second = z.form->Lista->AddPITO();
    auto* internet = z.col(1, second)->UlgaInternetowa;
    z.col(1, second)->UlgaInternetowa->Kwota()->SetValue(zl(500));
    z.run();
    // The 500 typed one level down does not come up into the row on the second annex. The row gets
    // a value only when it is typed there directly, and then with the message pointing to annex
    // one.
    EXPECT_TRUE(internet->Empty());
    internet->SetValue(zl(500));
    z.run();
    EXPECT_EQ(internet->Value(), zl(500));
    EXPECT_TRUE(HasMessage(*internet, kKwotaWNr1, errMid));
    // Totals of later annexes are not computed either.
    EXPECT_TRUE(z.col(1, second)->RazemOdliczeniaOdDochodu->Empty());
}

// The box is ticked on the first annex and the identifier is typed on the second, so this shows
// that the switch reaches across annexes. The expected message quotes the number of the first
// annex's box although it hangs on the second annex's field.
TEST(CalculationGateTest, SwitchOfTheFirstAnnexRefusesTheSpousesIdentifierOnTheSecond) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    TPITO* second = z.form->Lista->AddPITO();
    z.annex->NieWypelniamDanychMalzonka->SetValue(true);
    z.run();
    auto* id = second->DaneIdentyfikacyjne->Kolumna2->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej;
    id->SetValue(u"12271402999");
    z.run();
    EXPECT_FALSE(second->CzyWykonacObliczenia(id));
    EXPECT_TRUE(HasMessage(*id,
                           u"W poz. " + z.annex->NieWypelniamDanychMalzonka->NumerPola() +
                               u" zaznaczono kwadrat \"Nie wypełniam danych małżonka na PIT/O\" "
                               u"a podano dane małżonka.",
                           errMid));
}

// Which positions are calculated, by main return, annex number and column.
struct GateCase {
    // Becomes the last part of the googletest name, so it must be unique in the table and contain
    // just letters, digits or underscores.
    const char* name;
    TPITORodzajZeznania kind;
    bool joint;
    // True asks about an annex added by the test, false about the one the fixture already holds.
    bool secondAnnex;
    // Picks the position from the annex.
    TFormNode* (*position)(TPITO*);
    bool calculated;
};

TFormNode* Year(TPITO* a) {
    return a->Rok;
}
TFormNode* Number(TPITO* a) {
    return a->NrZalacznika;
}
TFormNode* OwnIdentifier(TPITO* a) {
    return a->DaneIdentyfikacyjne->Kolumna1->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej;
}
TFormNode* OwnInternet(TPITO* a) {
    return a->OdliczeniaOdDochodu->Kolumna1->UlgaInternetowa;
}
TFormNode* SpouseInternet(TPITO* a) {
    return a->OdliczeniaOdDochodu->Kolumna2->UlgaInternetowa;
}
TFormNode* SpouseDonationTotal(TPITO* a) {
    return a->Obdarowani[0]->KwotaDarowiznyMalzonkow->Kolumna2->KwotaDarowizny;
}
// Takes the fifth recipient, so the annex must hold at least five entries in Obdarowani.
TFormNode* RecipientName(TPITO* a) {
    return a->Obdarowani[4]->NazwaObdarowanego;
}
TFormNode* ChildPesel(TPITO* a) {
    return a->Dzieci[0]->PESEL;
}
// An amount below a row, not the row itself. The answer expected is false even in the first
// annex's own column, where the row UlgaInternetowa gives true.
TFormNode* PlainInput(TPITO* a) {
    return a->OdliczeniaOdDochodu->Kolumna1->ZwrotSwiadczen->Kwota();
}

class GateTableTest : public testing::TestWithParam<GateCase> {};

TEST_P(GateTableTest, Answer) {
    const GateCase& c = GetParam();
    Zeznanie z(c.kind);
    z.form->Wspolne->SetValue(c.joint);
    // The extra annex is added before run(), so it takes part in the calculation whose answer is
    // tested.
    TPITO* annex = c.secondAnnex ? z.form->Lista->AddPITO() : z.annex;
    z.run();
    EXPECT_EQ(annex->CzyWykonacObliczenia(c.position(annex)), c.calculated);
}

using K = TPITORodzajZeznania;
// Cases are best read in pairs that differ in one condition: OwnInternet turns from true to false
// on the second annex, SpouseInternet from false to true with a joint return. SpouseDonationTotal
// also needs the joint return but stays calculated on the second annex.
INSTANTIATE_TEST_SUITE_P(
    Cases, GateTableTest,
    testing::Values(
        GateCase{"yearOnLaterAnnex", K::PIT37, false, true, Year, true},
        GateCase{"numberOnPIT28", K::PIT28, false, false, Number, true},
        GateCase{"ownIdentifierOnLaterAnnex", K::PIT36, false, true, OwnIdentifier, true},
        GateCase{"ownInternetAnnex1", K::PIT37, false, false, OwnInternet, true},
        GateCase{"ownInternetAnnex2", K::PIT37, false, true, OwnInternet, false},
        GateCase{"spouseInternetIndividual", K::PIT37, false, false, SpouseInternet, false},
        GateCase{"spouseInternetJoint", K::PIT36, true, false, SpouseInternet, true},
        GateCase{"spouseInternetPIT28", K::PIT28, false, false, SpouseInternet, false},
        GateCase{"ownInternetPIT28", K::PIT28, false, false, OwnInternet, true},
        GateCase{"spouseDonationIndividual", K::PIT37, false, false, SpouseDonationTotal, false},
        GateCase{"spouseDonationJointAnnex2", K::PIT37, true, true, SpouseDonationTotal, true},
        GateCase{"recipientOnLaterAnnex", K::PIT28, false, true, RecipientName, true},
        GateCase{"childOnPIT37", K::PIT37, false, true, ChildPesel, true},
        GateCase{"childOnPIT28", K::PIT28, false, false, ChildPesel, false},
        GateCase{"plainInputNeverComputed", K::PIT37, false, false, PlainInput, false}),
    [](const testing::TestParamInfo<GateCase>& info) { return info.param.name; });

} // namespace
