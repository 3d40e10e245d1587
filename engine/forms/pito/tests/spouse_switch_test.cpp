/*
 * Checks the switch saying that the spouse's data are not filled in, together with the basic
 * values of a new annex. Ticking it clears the spouse's identification, and it is reported when
 * separately settled spouses both have an annex. Whether it is synchronised depends on the annex's
 * place in the list and on the kind of settlement. The tests set fields or flags on a test return,
 * run it and read the annex.
 */
#include "pito_fixture.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::pito;
using namespace vimo::pito::test;

namespace {

TEST(SpouseSwitchTest, TickingTheSwitchEmptiesTheSpousesIdentificationExceptLockedFields) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    auto* spouse = z.annex->DaneIdentyfikacyjne->Kolumna2;
    spouse->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej->SetValue(u"12271402999");
    spouse->Nazwisko->SetValue(u"Kowalska");
    spouse->PierwszeImie->SetValue(u"Anna");
    // The lock is the one thing that sets the first name apart from the surname, and it decides
    // which of them survives the switch.
    spouse->PierwszeImie->SetCalcLockByUser(true);
    spouse->NrIdent->SkresleniePESEL->SetValue(true);
    z.run();
    // This run with the switch still unticked shows that the values hold by themselves, so their
    // later loss comes from the switch.
    EXPECT_EQ(spouse->Nazwisko->Value(), u"Kowalska");

    z.annex->NieWypelniamDanychMalzonka->SetValue(true);
    z.run();
    EXPECT_TRUE(spouse->NrIdent->NumerIdentyfikacyjnyOsobyFizycznej->Empty());
    EXPECT_TRUE(spouse->Nazwisko->Empty());
    // The box is checked through its value: cleared means back to false.
    EXPECT_FALSE(spouse->NrIdent->SkresleniePESEL->Value());
    EXPECT_EQ(spouse->PierwszeImie->Value(), u"Anna");
    // The taxpayer's own data stay.
    auto* own = z.annex->DaneIdentyfikacyjne->Kolumna1;
    // The switch is still ticked here, so the surname is typed and kept under the same rule that
    // emptied the spouse's.
    own->Nazwisko->SetValue(u"Kowalski");
    z.run();
    EXPECT_EQ(own->Nazwisko->Value(), u"Kowalski");
}

TEST(SpouseSwitchTest, SeparateSettlementWithAnnexesOfBothAsksToUntickTheSwitch) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    // There is no set of forms behind this return. These flags supply what the rule asks about the
    // settlement and about the annexes of both spouses.
    z.form->RozliczenieOsobne = true;
    z.form->MaPITOPodatnik = true;
    z.form->MaPITOMalzonek = true;
    z.annex->NieWypelniamDanychMalzonka->SetValue(true);
    z.run();
    EXPECT_TRUE(HasMessage(
        *z.annex->NieWypelniamDanychMalzonka,
        u"Jeżeli małżonkowie rozliczają się indywidualnie i każdy z nich korzysta z odliczeń, "
        u"załącznik PIT/O wypełnia i dołącza do swojego zeznania każdy z małżonków, podając w nim "
        u"dane identyfikacyjne obojga małżonków - odznacz przełącznik \"Nie wypełniam danych "
        u"małżonka\".",
        errMid));
}

TEST(SpouseSwitchTest, SwitchIsSynchronisedOnFirstAnnexesOnly) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    TPITO* second = z.form->Lista->AddPITO();
    z.run();
    EXPECT_TRUE(z.annex->NieWypelniamDanychMalzonka->Synchronization());
    EXPECT_FALSE(second->NieWypelniamDanychMalzonka->Synchronization());
    z.form->RozliczenieWspolne = true;
    // The settlement flag is a plain member, unlike the fields changed through SetValue, so the
    // switch is invalidated by hand to be evaluated again.
    z.annex->NieWypelniamDanychMalzonka->InvalidateBranch();
    z.run();
    EXPECT_FALSE(z.annex->NieWypelniamDanychMalzonka->Synchronization());
}

TEST(YearTest, ComputedAsTheTaxYear) {
    Zeznanie z(TPITORodzajZeznania::PIT28);
    EXPECT_EQ(z.annex->Rok->Value(), 2016);
    EXPECT_EQ(z.annex->Caption(), u"PIT/O");
    EXPECT_EQ(z.annex->Version, u"22");
}

} // namespace
