/*
 * Exercises the total of deductions from income and the other-deductions row, where a description
 * and an amount have to come together. Fields are filled on a fresh return, run() recalculates it,
 * and then values and messages are read from the same fields. A row's Kwota() is the amount typed
 * in, while the row's own value is the deduction granted from it, so one can be filled while the
 * other stays empty.
 */
#include "pito_fixture.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::pito;
using namespace vimo::pito::test;

namespace {

TEST(DeductionsTotalTest, SumsTheFilledRowsAndStaysEmptyWithoutAny) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    z.dochod(zl(100000));
    EXPECT_TRUE(z.col(1)->RazemOdliczeniaOdDochodu->Empty());

    // The donation of 100 and the internet expense of 760 make the 860 expected below. With an
    // income of 100000 the 6% donation limit is 6000, so the donation is not cut.
    z.annex->Obdarowani[0]->KwotaDarowiznyMalzonkow->Kolumna1->KwotaDarowizny->Rodzaj(0)->SetValue(
        zl(100));
    z.col(1)->UlgaInternetowa->Kwota()->SetValue(zl(760));
    z.run();
    EXPECT_EQ(z.col(1)->RazemOdliczeniaOdDochodu->Value(), zl(860));
    EXPECT_TRUE(z.col(2)->RazemOdliczeniaOdDochodu->Empty());
}

TEST(DeductionsTotalTest, TotalTypedOnASecondAnnexIsSentToAnnexOne) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    TPITO* second = z.form->Lista->AddPITO();
    // The second argument picks the annex; without it col() reads the return's first one.
    auto* total = z.col(1, second)->RazemOdliczeniaOdDochodu;
    total->SetValue(zl(10));
    z.run();
    EXPECT_TRUE(
        HasMessage(*total, u"Kwotę odliczenia należy wpisać w załączniku PIT/O nr 1.", errMid));
}

TEST(OtherDeductionsTest, DescriptionAndAmountMustComeTogether) {
    {
        // Joint return: one message naming both columns' amounts.
        Zeznanie z(TPITORodzajZeznania::PIT36);
        z.form->Wspolne->SetValue(true);
        z.form->SetCheckAllErrors(true);
        // A description with no amount in either column. The message is looked up on the
        // taxpayer's amount although it names both positions.
        z.annex->InneUlgiOdDochodu_opis->SetValue(u"ulga");
        z.run();
        auto* own = z.col(1)->InneUlgiOdDochodu->Kwota();
        auto* spouse = z.col(2)->InneUlgiOdDochodu->Kwota();
        EXPECT_TRUE(HasMessage(*own,
                               u"Nie podano kwoty ulgi w poz. " + own->NumerPola() + u" lub/i " +
                                   spouse->NumerPola() + u".",
                               errMid));
    }
    {
        // Individual PIT-37 with only the spouse's amount: the description check stays silent,
        // the gate reports the spouse's amount.
        Zeznanie z(TPITORodzajZeznania::PIT37);
        z.form->SetCheckAllErrors(true);
        auto* spouse = z.col(2)->InneUlgiOdDochodu->Kwota();
        spouse->SetValue(zl(100));
        z.run();
        EXPECT_EQ(z.annex->InneUlgiOdDochodu_opis->ErrorCount(), 0);
        // The typed 100 stays in Kwota(), but no deduction is granted from it.
        EXPECT_TRUE(z.col(2)->InneUlgiOdDochodu->Empty());
        EXPECT_TRUE(HasMessage(*spouse,
                               u"W poz. " + spouse->NumerPola() +
                                   u" niepotrzebnie wpisano odliczenia małżonka.",
                               errMid));
    }
    {
        Zeznanie z(TPITORodzajZeznania::PIT37);
        z.dochod(zl(1000));
        z.form->SetCheckAllErrors(true);
        // The reverse case: the amount is there and the description is missing, so the message
        // sits on the description.
        z.col(1)->InneUlgiOdDochodu->Kwota()->SetValue(zl(100));
        z.run();
        EXPECT_TRUE(
            HasMessage(*z.annex->InneUlgiOdDochodu_opis, u"Nie podano rodzaju ulgi.", errMid));
    }
}

} // namespace
