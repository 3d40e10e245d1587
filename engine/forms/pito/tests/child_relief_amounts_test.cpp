/*
 * Checks the amounts of the child relief on a PIT-37, from the single month up to the column's
 * total, and then the income limits that apply to one child. Podatnik enters tax and income and
 * calculates once; Kryterium builds on it with one child claimed all year, a chosen criterion and
 * a new income. Tests add claims with caly(), call run() again and compare to the grosz. The
 * expected figures rest on monthly amounts of 92,67 for the first and second child, 166,67 for the
 * third and 225,00 for the fourth.
 */
#include "pito_fixture.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::pito;
using namespace vimo::pito::test;

namespace {

// A single taxpayer's PIT-37 with room enough for any relief.
struct Podatnik : Zeznanie {
    // The largest relief claimed in these tests is 6924,12, far below the tax of 50000, so the tax
    // does not cut the amounts. The run() here means that tests edit an already calculated return.
    Podatnik() : Zeznanie(TPITORodzajZeznania::PIT37) {
        form->Podatek->SetValue(zl(50000));
        dochod(zl(40000));
        run();
    }
    // The amount due for child k in one column. The part taken by another carer is typed below it,
    // in ppPrzyslug.
    TPITO_PrzyslugOdliczenieZTytUlgiNaDzieci* d(int32_t k, int32_t AColumn = 1) const {
        return claim(k, AColumn)->PrzyslugOdliczenie;
    }
    // The column's total of the children's amounts, taken after the other carer's part is
    // deducted: with a part of 500 it falls from 1112,04 to 612,04.
    TPITO_ppUlgaNaDzieci* max(int32_t AColumn = 1) const {
        return kol(AColumn)->UlgaNaDzieci->ppUlgaNaDzieci;
    }
};

TEST(ChildReliefAmountsTest, OneChildAllYearGivesTwelveMonthlyAmounts) {
    Podatnik z;
    z.caly(1);
    z.run();
    // 12 x 92,67 = 1112,04. With one child the section's highest amount, the amount due, the
    // column's total and the relief row must all agree.
    EXPECT_EQ(z.claim(1)->MaxKwUlgiNaDzieckoZSekcji->Value(), gr(111204));
    EXPECT_EQ(z.d(1)->Value(), gr(111204));
    EXPECT_EQ(z.max()->Value(), gr(111204));
    EXPECT_EQ(z.kol(1)->UlgaNaDzieci->Value(), gr(111204));
    EXPECT_EQ(z.annex->OdliczeniaOdPodatku->LiczbaDzieci->Value(), 1);
}

TEST(ChildReliefAmountsTest, ThirdAndFourthChildGetTheHigherMonthlyAmounts) {
    Podatnik z;
    for (int32_t k = 1; k <= 4; ++k)
        z.caly(k);
    z.run();
    EXPECT_EQ(z.d(1)->Value(), gr(111204));
    EXPECT_EQ(z.d(2)->Value(), gr(111204));
    // 12 x 166,67 = 2000,04 for the third child and 12 x 225,00 = 2700,00 for the fourth; the four
    // together give 6924,12.
    EXPECT_EQ(z.d(3)->Value(), gr(200004));
    EXPECT_EQ(z.d(4)->Value(), gr(270000));
    EXPECT_EQ(z.max()->Value(), gr(111204 * 2 + 200004 + 270000));
    EXPECT_EQ(z.annex->OdliczeniaOdPodatku->LiczbaDzieci->Value(), 4);
}

TEST(ChildReliefAmountsTest, ChildrenAreNumberedMonthByMonthAcrossAnnexes) {
    Podatnik z;
    // The first two children are claimed from June only: in January to May the third child
    // (on a second annex) is the first one.
    for (int32_t k = 1; k <= 2; ++k) {
        z.caly(k);
        // caly() ticks the whole year, so that tick is taken off before June to December are
        // ticked one by one.
        z.claim(k)->OdliczenieCalyRok->SetValue(false);
        for (int32_t m = 6; m <= 12; ++m)
            z.claim(k)->OdliczenieMiesiacami->GetMiesiac(m)->SetValue(true);
    }
    TPITO* second = z.form->Lista->AddPITO();
    z.caly(1, 1, second);
    z.run();
    auto* third = z.claim(1, 1, second);
    // Miesiace counts from 0 while GetMiesiac counts from 1, so index 0 is January and index 5 is
    // June, the month in which the other two children join and this one becomes the third.
    EXPECT_EQ(third->NrDzieckaMiesiacami->Miesiace[0]->Value(), 1);
    EXPECT_EQ(third->NrDzieckaMiesiacami->Miesiace[5]->Value(), 3);
    // 5 x 92,67 + 7 x 166,67
    EXPECT_EQ(third->PrzyslugOdliczenie->Value(), gr(5 * 9267 + 7 * 16667));
    // 7 x 92,67 = 648,69 for a child claimed from June. The total below is 2 x 648,69 + 1630,04 =
    // 2927,42 and, like the number of children, takes in the second annex.
    EXPECT_EQ(z.d(1)->Value(), gr(7 * 9267));
    EXPECT_EQ(z.annex->OdliczeniaOdPodatku->LiczbaDzieci->Value(), 3);
    EXPECT_EQ(z.max()->Value(), gr(2 * 7 * 9267 + 5 * 9267 + 7 * 16667));
}

// The rows of a child's months answer the month's caption whether it was given when the row was
// made (the boxes of the months) or is made when asked (the child's number and the highest amount
// of each month); a caption set later is the row's own.
TEST(ChildReliefAmountsTest, EveryMonthRowAnswersItsMonthsCaption) {
    Podatnik z;
    z.caly(1);
    z.run();
    auto* claim = z.claim(1);
    const char16_t* const months[12] = {u"Miesiac 1", u"Miesiac 2",  u"Miesiac 3",  u"Miesiac 4",
                                        u"Miesiac 5", u"Miesiac 6",  u"Miesiac 7",  u"Miesiac 8",
                                        u"Miesiac 9", u"Miesiac 10", u"Miesiac 11", u"Miesiac 12"};
    for (size_t m = 0; m < 12; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(claim->OdliczenieMiesiacami->Miesiace[m]->Caption(), months[m]);
        EXPECT_EQ(claim->NrDzieckaMiesiacami->Miesiace[m]->Caption(), months[m]);
        EXPECT_EQ(claim->MaxKwUlgiNaDzieckoMiesiacami->Miesiace[m]->Caption(), months[m]);
    }
    claim->NrDzieckaMiesiacami->Miesiace[3]->SetCaption(u"Kwiecień");
    claim->MaxKwUlgiNaDzieckoMiesiacami->Miesiace[11]->SetCaption(u"Grudzień");
    EXPECT_EQ(claim->NrDzieckaMiesiacami->Miesiace[3]->Caption(), u"Kwiecień");
    EXPECT_EQ(claim->MaxKwUlgiNaDzieckoMiesiacami->Miesiace[11]->Caption(), u"Grudzień");
    // The neighbouring row keeps its default, so a caption set on one month does not spread to the
    // others.
    EXPECT_EQ(claim->NrDzieckaMiesiacami->Miesiace[4]->Caption(), u"Miesiac 5");
}

TEST(ChildReliefAmountsTest, OtherCarersPartIsTakenOff) {
    struct Case {
        int64_t part;
        int64_t expected; // grosze
    };
    // 1112,04 - 500 leaves 612,04, while a part of 1200 exceeds the amount due and the result
    // stops at 0 instead of going negative.
    for (const Case& c : {Case{500, 61204}, Case{1200, 0}}) {
        SCOPED_TRACE(c.part);
        Podatnik z;
        z.caly(1);
        z.d(1)->ppPrzyslug->SetValue(zl(c.part));
        z.run();
        EXPECT_EQ(z.d(1)->Value(), gr(c.expected));
        // A result of zero must still count as a filled field, not as a blank one.
        EXPECT_FALSE(z.d(1)->Empty());
        EXPECT_EQ(z.max()->Value(), gr(c.expected));
    }
}

// Each tick is calculated before the next is typed, so a run has one new box to decide by. March
// alone clears the year and gives 92,67; the year ticked again clears March and gives 1112,04.
TEST(ChildReliefAmountsTest, LastTypedBoxWinsBetweenTheYearAndMonths) {
    Podatnik z;
    z.caly(1);
    z.run();
    z.claim(1)->OdliczenieMiesiacami->GetMiesiac(3)->SetValue(true);
    z.run();
    EXPECT_FALSE(z.claim(1)->OdliczenieCalyRok->Value());
    EXPECT_EQ(z.d(1)->Value(), gr(9267));
    z.claim(1)->OdliczenieCalyRok->SetValue(true);
    z.run();
    EXPECT_FALSE(z.claim(1)->OdliczenieMiesiacami->GetMiesiac(3)->Value());
    EXPECT_EQ(z.d(1)->Value(), gr(111204));
}

TEST(ChildReliefAmountsTest, MethodOneTakesTheTypedAmounts) {
    Podatnik z;
    z.caly(1);
    z.caly(2);
    // The method is calculated first and the amounts are typed afterwards. The total is then 1000
    // + 200 = 1200 and not the 2 x 1112,04 that two whole years would give.
    z.annex->OdliczeniaOdPodatku->pp1UlgaNaDzieci->Pod->UstawMetode(
        TMetodaUlgiNaDzieci::Samodzielnie);
    z.run();
    EXPECT_EQ(MetodaUlgiNaDzieci(z.annex), TMetodaUlgiNaDzieci::Samodzielnie);
    z.d(1)->SetValue(zl(1000));
    z.d(2)->SetValue(zl(200));
    z.run();
    EXPECT_EQ(z.max()->Value(), zl(1200));
}

// ---- the one-child income test ----

struct Kryterium : Podatnik {
    // ADochod replaces the 40000 entered by Podatnik. An empty AKryterium leaves the choice
    // untouched, which is a case of its own and differs from criterion 0. Checking of all errors
    // is switched on before the run whose messages the tests read.
    explicit Kryterium(std::optional<int32_t> AKryterium, Amount ADochod) {
        caly(1);
        dochod(ADochod);
        if (AKryterium)
            annex->OdliczeniaOdPodatku->pp3UlgaNaDzieci->Pod->UstawKryterium(AKryterium);
        form->SetCheckAllErrors(true);
        run();
    }
};

const std::u16string kNiezamezny =
    u"Ponieważ kwota dochodów wykazana na PIT i pomniejszona o składki ZUS przekracza limit "
    u"56000,00 zł odliczenie ulgi na dziecko nie przysługuje.";
const std::u16string kMalzonkowie =
    u"Ponieważ kwota dochodów rodziców/opiekunów wykazana na PIT i pomniejszona o składki ZUS "
    u"przekracza limit 112000,00 zł odliczenie ulgi na dziecko nie przysługuje.";

// One grosz decides: 56000,01 takes the relief to a filled-in 0,00 with the message, while
// 56000,00 keeps the full 1112,04 without it.
TEST(ChildIncomeCriterionTest, NotMarriedLimitIsInclusive) {
    {
        Kryterium z(2, gr(5600001));
        EXPECT_EQ(z.annex->OdliczeniaOdPodatku->pp3UlgaNaDzieci->Kryterium(), 2);
        EXPECT_EQ(z.d(1)->Value(), zl(0));
        EXPECT_FALSE(z.d(1)->Empty());
        EXPECT_EQ(z.max()->Value(), zl(0));
        EXPECT_FALSE(z.max()->Empty());
        EXPECT_TRUE(HasMessage(*z.kol(1)->UlgaNaDzieci, kNiezamezny, errInfo))
            << (Texts(*z.kol(1)->UlgaNaDzieci).empty()
                    ? std::string("none")
                    : std::string(Texts(*z.kol(1)->UlgaNaDzieci)[0].begin(),
                                  Texts(*z.kol(1)->UlgaNaDzieci)[0].end()));
    }
    {
        Kryterium z(2, zl(56000));
        EXPECT_EQ(z.d(1)->Value(), gr(111204));
        EXPECT_EQ(z.max()->Value(), gr(111204));
        EXPECT_FALSE(HasMessage(*z.kol(1)->UlgaNaDzieci, kNiezamezny, errInfo));
    }
}

// Criterion 0 is tested against 112000,00, again with the limit itself still allowed and one grosz
// more refused.
TEST(ChildIncomeCriterionTest, MarriedLimitCountsBothColumns) {
    {
        Kryterium z(0, zl(112000));
        EXPECT_EQ(z.max()->Value(), gr(111204));
        EXPECT_FALSE(HasMessage(*z.kol(1)->UlgaNaDzieci, kMalzonkowie, errInfo));
    }
    {
        Kryterium z(0, gr(11200001));
        EXPECT_EQ(z.max()->Value(), zl(0));
        EXPECT_TRUE(HasMessage(*z.kol(1)->UlgaNaDzieci, kMalzonkowie, errInfo));
    }
    {
        // Social contributions typed on the return lower the income tested.
        Kryterium z(0, gr(11200001));
        // 112000,01 less 0,01 is exactly the limit, so the relief returns in full.
        z.form->SkladkaZUS[0]->SetValue(gr(1));
        z.run();
        EXPECT_EQ(z.max()->Value(), gr(111204));
    }
}

TEST(ChildIncomeCriterionTest, NoCriterionChosenPassesWithTheLowMessageOn41c) {
    // The income is far above both limits, yet the relief stays at 1112,04: without a chosen
    // criterion the test counts as passed, and the message on the copy says so.
    Kryterium z(std::nullopt, zl(500000));
    EXPECT_EQ(z.max()->Value(), gr(111204));
    auto* copy = z.annex->OdliczeniaOdPodatku->pp3UlgaNaDzieci->Pod;
    EXPECT_TRUE(HasMessage(*copy,
                           u"Nie zaznaczono kwadratu w poz. " + copy->NumerPola() +
                               u", program przyjął, że spełnione jest kryterium dochodowe "
                               u"warunkujące prawo do ulgi w przypadku wychowywania jednego "
                               u"dziecka.",
                           errLow));
}

TEST(ChildIncomeCriterionTest, TwoChildrenAreNotTested) {
    Kryterium z(2, zl(500000));
    // The constructor has already calculated with one child and criterion 2. After the second
    // child is added, Kryterium() must have no value, and the income of 500000 no longer matters.
    z.caly(2);
    z.run();
    EXPECT_FALSE(z.annex->OdliczeniaOdPodatku->pp3UlgaNaDzieci->Kryterium());
    EXPECT_EQ(z.max()->Value(), gr(2 * 111204));
}

} // namespace
