/*
 * Types expenses into the taxpayer's column of the annex, runs the calculation and checks how much
 * of each is deducted and which note explains a cut. The typed amount or sum sits in the node
 * returned by Kwota(), and the deduction node above it holds the result. An amount is first held
 * to its own limit, if it has one, and then to the room left in the income set by dochod() after
 * the deductions of earlier rows. Tests with an earlier rehabilitation deduction show that shared
 * room shrinking. Both income and expenses have to be set before run().
 */
#include "pito_fixture.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::pito;
using namespace vimo::pito::test;

namespace {

// The income of 100000 is far above the expenses, so only the limits of the single kinds act. The
// sum is 150 + 2280 + 2280 = 4710.
TEST(RehabilitationTest, MedicinesAboveTheMonthlyThresholdAndCappedKinds) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    z.dochod(zl(100000));
    auto* rehab = z.col(1)->Rehabilitacyjne->Kwota();
    // Array indexes start at 0, so index 2 is March, while the class name checked below carries
    // 03. Medicines count above 100 a month: 250 gives 150, and 80 gives nothing.
    rehab->Leki[2]->SetValue(zl(250));
    rehab->Leki[3]->SetValue(zl(80));
    rehab->SamochodOsobowy->SetValue(zl(3000));
    // Exactly at the limit, so it passes whole, while the 3000 typed for the car is cut to the
    // same 2280.
    rehab->Przewodnik->SetValue(zl(2280));
    z.run();
    EXPECT_EQ(rehab->LekiDoOdliczenia[2]->Value(), zl(150));
    EXPECT_EQ(rehab->LekiDoOdliczenia[3]->Value(), zl(0));
    // A month with an expense below the threshold holds a typed-in zero result, whereas a month
    // with no expense stays empty. Value() alone would not tell the two apart.
    EXPECT_FALSE(rehab->LekiDoOdliczenia[3]->Empty());
    EXPECT_TRUE(rehab->LekiDoOdliczenia[0]->Empty());
    EXPECT_EQ(rehab->SamochodOsobowyDoOdliczenia->Value(), zl(2280));
    EXPECT_EQ(rehab->PrzewodnikDoOdliczenia->Value(), zl(2280));
    EXPECT_TRUE(rehab->PiesAsystujacyDoOdliczenia->Empty());
    EXPECT_EQ(rehab->Value(), zl(150 + 2280 + 2280));
    EXPECT_EQ(z.col(1)->Rehabilitacyjne->Value(), zl(4710));
    EXPECT_EQ(rehab->LekiDoOdliczenia[2]->ClassName(), u"TPITO_ppLeki03DoOdliczenia");
    EXPECT_EQ(rehab->Leki[2]->Caption(), u"Kwota (podatnika) wydana na leki (marzec)");
}

// The sum keeps the full 5000 and only the deduction drops to the 4000 of income, so the user
// still sees what was entered. Comparing the whole list of texts also proves that the sum carries
// no second message.
TEST(RehabilitationTest, SumAboveTheIncomeBaseIsCutWithTheNoteOnTheSum) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    z.dochod(zl(4000));
    auto* rehab = z.col(1)->Rehabilitacyjne->Kwota();
    rehab->OdliczeniaRehabilitacyjneBezLimitu->SetValue(zl(5000));
    z.run();
    EXPECT_EQ(rehab->Value(), zl(5000));
    EXPECT_EQ(z.col(1)->Rehabilitacyjne->Value(), zl(4000));
    EXPECT_EQ(Texts(*rehab),
              std::vector<std::u16string>{
                  u"Skorygowano kwotę odliczenia podatnika z poz. " + rehab->NumerPola() +
                  u" do wysokości dochodu podatnika po odliczeniu dochodu "
                  u"zwolnionego, strat i składek na ubezpieczenie społeczne z "
                  u"zeznania PIT-37."});
}

// Emptiness is read straight after the income is set, with no run(), so income alone must not turn
// these fields into zeros.
TEST(RehabilitationTest, NothingTypedLeavesSumAndDeductionEmpty) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    z.dochod(zl(4000));
    EXPECT_TRUE(z.col(1)->Rehabilitacyjne->Kwota()->Empty());
    EXPECT_TRUE(z.col(1)->Rehabilitacyjne->Empty());
}

// One row of the table for InternetTest. Amounts are in whole zlotys and go through zl(). The note
// names the one message expected, and None means that all three must be absent.
struct InternetCase {
    const char* name;
    int64_t base;
    int64_t expenses;
    bool item1;
    bool item2;
    int64_t expected;
    enum Note { None, Cap, Base, Refused } note;
};

class InternetTest : public testing::TestWithParam<InternetCase> {};

TEST_P(InternetTest, DeductionAndNote) {
    const InternetCase& c = GetParam();
    Zeznanie z(TPITORodzajZeznania::PIT37);
    z.dochod(zl(c.base));
    auto* col = z.col(1);
    col->UlgaInternetowa->Kwota()->SetValue(zl(c.expenses));
    // An unticked box is left untouched instead of being set to false, so these rows start from
    // the field's initial state.
    if (c.item1)
        col->OkresKorzystZUlgiInternet->ZaRokUbiegly->SetValue(true);
    if (c.item2)
        col->OkresKorzystZUlgiInternet->ZaLataPoprzRokUbiegly->SetValue(true);
    z.run();
    auto* deduction = col->UlgaInternetowa;
    auto* x = deduction->Kwota();
    EXPECT_EQ(deduction->Value(), zl(c.expected));
    const std::u16string cap = u"Skorygowano kwotę wydatków poniesionych z tytułu użytkowania "
                               u"sieci Internet podatnika do 760,00 zł.";
    const std::u16string base = u"Skorygowano kwotę odliczenia podatnika z poz. " + x->NumerPola() +
                                u" do wysokości dochodu podatnika po odliczeniu dochodu "
                                u"zwolnionego, strat i składek na ubezpieczenie społeczne z "
                                u"zeznania PIT-37.";
    const std::u16string refused =
        u"Odliczenie wydatków poniesionych z tytułu użytkowania sieci Internet podatnika nie "
        u"przysługuje, ponieważ w poz. " +
        col->OkresKorzystZUlgiInternet->NumerPola() + u" zaznaczono kwadrat nr 2.";
    // Comparing two booleans checks absence as well as presence: in the cutToBase row, 900 exceeds
    // both 760 and the base of 500, yet only the base note may appear. The notes about a cut sit
    // on the typed amount, the refusal on the deduction.
    EXPECT_EQ(HasMessage(*x, cap, errInfo), c.note == InternetCase::Cap);
    EXPECT_EQ(HasMessage(*x, base, errInfo), c.note == InternetCase::Base);
    EXPECT_EQ(HasMessage(*deduction, refused, errInfo), c.note == InternetCase::Refused);
}

// The rows cover each limit alone, neither limit, and item 2 with and without item 1, where item 2
// refuses the deduction both times. GoogleTest builds test names from the first field, so it must
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, InternetTest,
    testing::Values(InternetCase{"capped", 10000, 900, false, false, 760, InternetCase::Cap},
                    InternetCase{"cutToBase", 500, 900, false, false, 500, InternetCase::Base},
                    InternetCase{"withinBoth", 10000, 700, true, false, 700, InternetCase::None},
                    InternetCase{"item2Ticked", 10000, 700, false, true, 0, InternetCase::Refused},
                    InternetCase{"bothItems", 10000, 700, true, true, 0, InternetCase::Refused}),
    [](const testing::TestParamInfo<InternetCase>& info) { return info.param.name; });

// The room is 1000 - 1500 = -500. The deduction must stop at zero instead of going negative, and
// unlike the case of a room of exactly zero, no note is expected.
TEST(InternetTest, RoomBelowZeroGivesZeroWithoutNote) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    z.dochod(zl(1000));
    // A deduction above the base can only be the user's own, held against the computation.
    z.col(1)->Rehabilitacyjne->SetValue(zl(1500));
    // The lock keeps the 1500 through run(). There is no rehabilitation expense below it from
    // which the calculation could arrive at that amount.
    z.col(1)->Rehabilitacyjne->SetCalcLockByUser(true);
    z.col(1)->UlgaInternetowa->Kwota()->SetValue(zl(300));
    z.run();
    EXPECT_EQ(z.col(1)->UlgaInternetowa->Value(), zl(0));
    EXPECT_EQ(z.col(1)->UlgaInternetowa->Kwota()->ErrorCount(), 0);
}

// The rehabilitation row takes the whole 1000, leaving a room of 0. The note has the longer
// wording, which mentions the rows above, because they and not the income itself used up the room.
TEST(InternetTest, RoomExactlyUsedUpGivesZeroWithTheReducedNote) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    z.dochod(zl(1000));
    z.col(1)->Rehabilitacyjne->Kwota()->OdliczeniaRehabilitacyjneBezLimitu->SetValue(zl(1000));
    auto* x = z.col(1)->UlgaInternetowa->Kwota();
    x->SetValue(zl(300));
    z.run();
    EXPECT_EQ(z.col(1)->UlgaInternetowa->Value(), zl(0));
    EXPECT_EQ(Texts(*x), std::vector<std::u16string>{
                             u"Skorygowano kwotę odliczenia podatnika z poz. " + x->NumerPola() +
                             u" do wysokości dochodu podatnika po odliczeniu dochodu zwolnionego, "
                             u"strat i składek na ubezpieczenie społeczne z zeznania PIT-37 "
                             u"pomniejszonego o odliczenia z wierszy powyższych części B."});
}

// The room is 1400 - 1000 = 400, so 400 of the 1000 is deducted. The typed amount carries the note
// and its field number.
TEST(ReturnedBenefitsTest, CutToTheRoomWithTheReducedNote) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    z.dochod(zl(1400));
    z.col(1)->Rehabilitacyjne->Kwota()->OdliczeniaRehabilitacyjneBezLimitu->SetValue(zl(1000));
    auto* x = z.col(1)->ZwrotSwiadczen->Kwota();
    x->SetValue(zl(1000));
    z.run();
    EXPECT_EQ(z.col(1)->ZwrotSwiadczen->Value(), zl(400));
    EXPECT_EQ(Texts(*x), std::vector<std::u16string>{
                             u"Skorygowano kwotę odliczenia podatnika z poz. " + x->NumerPola() +
                             u" do wysokości dochodu podatnika po odliczeniu dochodu zwolnionego, "
                             u"strat i składek na ubezpieczenie społeczne z zeznania PIT-37 "
                             u"pomniejszonego o odliczenia z wierszy powyższych części B."});
}

// The smaller of the yearly limit and the income decides: 5000 against 20000 of income gives 4866,
// and against 3000 gives 3000. The limit note sits on the typed amount but quotes the field number
// of the deduction.
TEST(IkzeTest, CappedAtTheYearlyLimitOrCutToTheRoom) {
    {
        Zeznanie z(TPITORodzajZeznania::PIT37);
        z.dochod(zl(20000));
        auto* x = z.col(1)->WplatyNaIKZE->Kwota();
        x->SetValue(zl(5000));
        z.run();
        EXPECT_EQ(z.col(1)->WplatyNaIKZE->Value(), zl(4866));
        EXPECT_EQ(Texts(*x),
                  std::vector<std::u16string>{
                      u"W poz. " + z.col(1)->WplatyNaIKZE->NumerPola() +
                      u" kwotę wpłat podatnika na indywidualne konto zabezpieczenia emerytalnego "
                      u"(IKZE) skorygowano do górnego limitu 4866,00 zł."});
    }
    {
        Zeznanie z(TPITORodzajZeznania::PIT37);
        z.dochod(zl(3000));
        z.col(1)->WplatyNaIKZE->Kwota()->SetValue(zl(5000));
        z.run();
        EXPECT_EQ(z.col(1)->WplatyNaIKZE->Value(), zl(3000));
        // 5000 is above both the limit and the room, but one message is expected, not one for
        // each.
        EXPECT_EQ(z.col(1)->WplatyNaIKZE->Kwota()->ErrorCount(), 1);
    }
}

// On PIT-37 the amount is still deducted in full and the message only warns. On PIT-36 the
// deduction is held against the business income.
TEST(NewTechnologiesTest, BusinessIncomeMessagesOnPIT37AndPIT36) {
    {
        Zeznanie z(TPITORodzajZeznania::PIT37);
        z.dochod(zl(20000));
        auto* x = z.col(1)->Technologie->Kwota();
        x->SetValue(zl(1000));
        z.run();
        EXPECT_EQ(z.col(1)->Technologie->Value(), zl(1000));
        EXPECT_TRUE(HasMessage(*x,
                               u"Kwotę wydatków podatnika na nabycie nowych technologii można "
                               u"odliczyć tylko od dochodów osiągniętych z pozarolniczej "
                               u"działalności gospodarczej.",
                               errMid));
    }
    {
        Zeznanie z(TPITORodzajZeznania::PIT36);
        z.dochod(zl(20000));
        // Business income of 500 is below the 1000 claimed, which raises the message although the
        // total income of 20000 would cover it. Here the message belongs to the deduction, not to
        // the typed amount as on PIT-37.
        z.form->DochodDG[0]->SetValue(zl(500));
        z.col(1)->Technologie->Kwota()->SetValue(zl(1000));
        z.run();
        auto* deduction = z.col(1)->Technologie;
        EXPECT_TRUE(HasMessage(*deduction,
                               u"Kwota w poz. " + deduction->NumerPola() +
                                   u" przekracza kwotę dochodu uzyskanego przez podatnika z "
                                   u"pozarolniczej działalności gospodarczej (wykazaną w części "
                                   u"D.1 na PIT-36).",
                               errMid));
    }
}

} // namespace
