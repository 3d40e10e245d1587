/*
 * Follows donations from the recipient blocks of part D to the deductions of part B. The amounts
 * typed in the blocks are summed by kind into a row's Kwota(), and the row's own value is what
 * remains after two ceilings: 6% of the income or revenue, and the income base. Rows under the 6%
 * limit draw on it in turn, so an earlier row can leave nothing for a later one. A cut leaves a
 * message on Kwota() that tells which ceiling applied.
 */
#include "pito_fixture.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::pito;
using namespace vimo::pito::test;

namespace {

// Types a donation into one block without recalculating, so the caller has to call run()
// afterwards. In these tests kind 0 feeds the public benefit row, 1 the worship row and 3 the
// separate acts row. An AColumn other than 1 selects the second column.
void Daruj(TPITO* AAnnex, size_t ABlock, int32_t AKind, Amount AValue, int32_t AColumn = 1) {
    auto* both = AAnnex->Obdarowani[ABlock]->KwotaDarowiznyMalzonkow;
    auto* column = AColumn == 1 ? both->Kolumna1 : both->Kolumna2;
    column->KwotaDarowizny->Rodzaj(AKind)->SetValue(AValue);
}

TEST(DonationsTest, SixPerCentLimitCutsPublicBenefitAndLeavesNothingForWorship) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    z.dochod(zl(10000));
    Daruj(z.annex, 0, 0, zl(1000));
    Daruj(z.annex, 1, 1, zl(100));
    z.run();
    auto* col = z.col(1);
    // 6% of 10000 is 600. Public benefit takes all of it from the 1000 given, so the 100 for
    // worship is cut to 0.
    EXPECT_EQ(col->Limit6ProcDarowizn->Value(), zl(600));
    EXPECT_EQ(col->MaxKwOdliczeniaOdDochodu->Value(), zl(10000));
    EXPECT_EQ(col->DarowiznaLimitowanaPozytekPubliczny->Kwota()->Value(), zl(1000));
    EXPECT_EQ(col->DarowiznaLimitowanaPozytekPubliczny->Value(), zl(600));
    EXPECT_EQ(col->DarowiznaLimitowanaKultReligijny->Kwota()->Value(), zl(100));
    EXPECT_EQ(col->DarowiznaLimitowanaKultReligijny->Value(), zl(0));
    // Zero and empty differ: something was given and cut to nothing, whereas a row with no
    // donation stays empty.
    EXPECT_FALSE(col->DarowiznaLimitowanaKultReligijny->Empty());

    auto* pp = col->DarowiznaLimitowanaPozytekPubliczny->Kwota();
    const std::u16string razem = z.form->RazemDochod[0]->NumerPola();
    // Comparing the whole list also proves that no second message was added.
    EXPECT_EQ(Texts(*pp),
              std::vector<std::u16string>{
                  u"Skorygowano kwotę odliczenia podatnika z poz. " + pp->NumerPola() +
                  u" do wysokości 6% dochodu podatnika z poz. " + razem + u" zeznania PIT-37."});
    auto* kult = col->DarowiznaLimitowanaKultReligijny->Kwota();
    // The longer ending says that the limit had already been reduced by the rows above.
    EXPECT_EQ(Texts(*kult),
              std::vector<std::u16string>{u"Skorygowano kwotę odliczenia podatnika z poz. " +
                                          kult->NumerPola() +
                                          u" do wysokości 6% dochodu podatnika z poz. " + razem +
                                          u" zeznania PIT-37 pomniejszonego o odliczenia z wierszy "
                                          u"powyższych części B."});
}

TEST(DonationsTest, IncomeBaseBelowTheSixPerCentLimitCutsWithTheIncomeNote) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    z.form->RazemDochod[0]->SetValue(zl(10000));
    // The base is set apart from the income: 6% of 10000 would allow 600, but the base of 400 is
    // lower and decides both the cut and the wording.
    z.form->DochodPoOdliczeniach[0]->SetValue(zl(400));
    Daruj(z.annex, 0, 0, zl(1000));
    z.run();
    auto* pp = z.col(1)->DarowiznaLimitowanaPozytekPubliczny;
    EXPECT_EQ(pp->Value(), zl(400));
    EXPECT_EQ(Texts(*pp->Kwota()),
              std::vector<std::u16string>{
                  u"Skorygowano kwotę odliczenia podatnika z poz. " + pp->Kwota()->NumerPola() +
                  u" do wysokości dochodu podatnika po odliczeniu dochodu zwolnionego, strat i "
                  u"składek na ubezpieczenie społeczne z zeznania PIT-37."});
}

TEST(DonationsTest, SeparateActsAreCutOnlyByTheIncomeBase) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    z.dochod(zl(10000));
    Daruj(z.annex, 0, 0, zl(200));
    // 5000 is far above the 6% limit of 600 but fits in the base of 10000 even after the 200 for
    // public benefit, so it passes whole and without a message.
    Daruj(z.annex, 0, 3, zl(5000));
    z.run();
    EXPECT_EQ(z.col(1)->DarowiznaOdrebneUstawy->Value(), zl(5000));
    EXPECT_EQ(z.col(1)->DarowiznaOdrebneUstawy->Kwota()->ErrorCount(), 0);
}

TEST(DonationsTest, AmountsGivenAreSummedOverEveryAnnexAndBlockOfThePerson) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    z.dochod(zl(100000));
    TPITO* second = z.form->Lista->AddPITO();
    Daruj(z.annex, 0, 0, zl(100));
    Daruj(z.annex, 4, 0, zl(50));
    Daruj(second, 2, 0, zl(25));
    z.run();
    // Blocks 0 and 4 of the first annex and block 2 of the second give 100 + 50 + 25 = 175. The
    // block's own sum, checked next, stays at its 100.
    EXPECT_EQ(z.col(1)->DarowiznaLimitowanaPozytekPubliczny->Kwota()->Value(), zl(175));
    EXPECT_EQ(z.annex->Obdarowani[0]->KwotaDarowiznyMalzonkow->Kolumna1->KwotaDarowizny->Value(),
              zl(100));
    // Nothing given: the amounts and the deductions stay empty.
    EXPECT_TRUE(z.col(1)->DarowiznaLimitowanaKrwiodawstwo->Kwota()->Empty());
    EXPECT_TRUE(z.col(1)->DarowiznaLimitowanaKrwiodawstwo->Empty());
}

TEST(DonationsTest, TypedAmountGivenThatDiffersFromPartDIsReported) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    z.dochod(zl(10000));
    Daruj(z.annex, 0, 0, zl(100));
    z.run();
    auto* pp = z.col(1)->DarowiznaLimitowanaPozytekPubliczny->Kwota();
    // The first run computed 100 from part D. Typing 300 over it creates the difference that the
    // second run reports.
    pp->SetValue(zl(300));
    z.run();
    EXPECT_TRUE(HasMessage(*pp,
                           u"Kwota w poz. " + pp->NumerPola() +
                               u" zostanie obliczona na podstawie kwot wpisanych w części(-ach) "
                               u"D. Proszę wypełnić część(-ci) D na PIT/O.",
                           errMid));
}

TEST(DonationsTest, PIT28BasesUseRevenueLossesAndContributions) {
    Zeznanie z(TPITORodzajZeznania::PIT28);
    z.form->PIT28[0]->SetValue(zl(9000));
    z.form->PIT28[1]->SetValue(zl(1000));
    z.form->PIT28[2]->SetValue(zl(500));
    z.form->PIT28[3]->SetValue(zl(300));
    Daruj(z.annex, 0, 0, zl(1000));
    z.run();
    // The base is 9000 + 1000 - 500 - 300 = 9200. The 6% limit is taken before the subtractions,
    // from 9000 + 1000, which gives 600 and not 552.
    EXPECT_EQ(z.col(1)->MaxKwOdliczeniaOdDochodu->Value(), zl(9200));
    EXPECT_EQ(z.col(1)->Limit6ProcDarowizn->Value(), zl(600));
    EXPECT_EQ(z.col(1)->DarowiznaLimitowanaPozytekPubliczny->Value(), zl(600));
    auto* pp = z.col(1)->DarowiznaLimitowanaPozytekPubliczny->Kwota();
    EXPECT_EQ(Texts(*pp),
              std::vector<std::u16string>{
                  u"Skorygowano kwotę odliczenia podatnika z poz. " + pp->NumerPola() +
                  u" do wysokości 6% przychodu podatnika z poz. " + z.form->PIT28[0]->NumerPola() +
                  u" i " + z.form->PIT28[1]->NumerPola() + u" zeznania PIT-28."});
    EXPECT_TRUE(z.col(2)->MaxKwOdliczeniaOdDochodu->Empty());
}

} // namespace
