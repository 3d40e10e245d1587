// What the child relief and the IKZE total read of the person's other returns in the set.

#include "scale_return_fixture.h"

#include "engine/forms/pit36l/PIT36L.h"
#include "engine/forms/pit38/PIT38.h"
#include "engine/forms/pitskala/EmploymentSection.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::pito;
using namespace vimo::pito::scale_test;

namespace {

// The income that decides the one-child relief is assembled in three stages, each ended by a run:
// the forms empty, the forms filled, and then a loss in place of the business income. The relief
// itself is checked in the last two.
TEST(ChildIncomeSourcesTest, IncomeOfPIT36LAndPIT38CountsInTheOneChildTest) {
    Skala z;
    z.podatek(50000);
    z.dochod(30000);
    z.caly(1);
    auto* pit36l = z.set->AddForm<TPIT36L>(kdPod);
    auto* pit38 = z.set->AddForm<TPIT38>(kdPod);
    ASSERT_NE(pit36l, nullptr);
    ASSERT_NE(pit38, nullptr);
    auto* income = z.kol(1)->UlgaNaDzieci->DochodWarunkujacy;
    z.run();
    // Adding the two returns changes nothing while their fields are blank, so the condition still
    // equals the 30000 of the scale return.
    EXPECT_EQ(income->NullableValue(), Zl(30000));

    Type(pit36l->PIT36L_DochodDG, 20000);
    Type(pit36l->PIT36L_DochodDSPR, 1000);
    // Both are computed on the real return: held as typed.
    pit36l->PIT36L_DochodDG->SetCalcLockByUser(true);
    pit36l->PIT36L_DochodDSPR->SetCalcLockByUser(true);
    Type(pit36l->PIT36L_pp1SkladkiZUS, 3000);
    Type(pit38->PrzychodyPIT8C->PIT38_PrzychPIT8C, 18000);
    Type(pit38->PrzychodyPIT8C->PIT38_KosztyPIT8C, 0);
    Type(z.form->PITOPozycja(TPITOPozycjaZeznania::SkladkaZUS, kdPod), 500);
    z.run();
    // Contributions lower the income whichever form they were typed on: 30000 + 21000 + 18000 -
    // 500 - 3000 = 65500. The 21000 is the sum of both PIT-36L incomes, 20000 and 1000.
    EXPECT_EQ(income->NullableValue(), Zl(30000 + 21000 + 18000 - 500 - 3000));

    // Above the limit of a person who is not married: no relief.
    z.annex->OdliczeniaOdPodatku->pp3UlgaNaDzieci->Pod->UstawKryterium(2);
    z.run();
    EXPECT_EQ(z.kol(1)->UlgaNaDzieci->ppUlgaNaDzieci->NullableValue(), Zl(0));

    // A business loss counts as nothing, not as a negative income.
    pit36l->PIT36L_DochodDG->SetValue(Amount::fromUnits(-50000));
    z.run();
    // The 1000 of the second PIT-36L income disappears together with the loss. The two are netted
    // first, -50000 + 1000 = -49000, and the floor at zero is applied to that sum, which leaves
    // 30000 + 18000 - 500 - 3000 = 44500.
    EXPECT_EQ(income->NullableValue(), Zl(30000 + 18000 - 500 - 3000));
    // At 44500 the relief is back at its full 1112,04 zł, so the limit for this criterion lies
    // between 44500 and the 65500 that gave zero.
    EXPECT_EQ(z.kol(1)->UlgaNaDzieci->ppUlgaNaDzieci->NullableValue(), gr(111204));
}

TEST(ChildIncomeSourcesTest, OtherPersonsReturnsDoNotCount) {
    Skala z(Rodzaj::Osobno);
    z.podatek(50000);
    z.dochod(30000);
    z.caly(1);
    // The PIT-38 belongs to the spouse. Had its 8000 been counted, the taxpayer's condition would
    // read 38000 instead of 30000.
    auto* pit38 = z.set->AddForm<TPIT38>(kdMal);
    ASSERT_NE(pit38, nullptr);
    Type(pit38->PrzychodyPIT8C->PIT38_PrzychPIT8C, 8000);
    Type(pit38->PrzychodyPIT8C->PIT38_KosztyPIT8C, 0);
    z.run();
    EXPECT_EQ(z.kol(1)->UlgaNaDzieci->DochodWarunkujacy->NullableValue(), Zl(30000));
}

// The constant stops at the opening bracket, so the comparison does not depend on the person's
// details or on the wording after them.
const std::u16string kMaloletni =
    u"Wpłaty dokonywane przez małoletniego na IKZE nie mogą przekroczyć dochodów uzyskanych "
    u"przez niego w danym roku z pracy wykonywanej na podstawie umowy o pracę. Popraw "
    u"wprowadzone dane. Suma wpłat na IKZE danej osoby fizycznej (";

// Stops at the first text that begins with the prefix. A node without messages gives false, and an
// empty prefix would match whatever text comes first.
bool MaKomunikat(TFormNode& ANode, const std::u16string& APrefix) {
    for (const std::u16string& text : Texts(ANode))
        if (text.starts_with(APrefix))
            return true;
    return false;
}

TEST(MinorIkzeTest, PaymentsOfAMinorAreCappedByTheIncomeFromEmployment) {
    struct Case {
        int64_t revenue, costs, payments;
        bool message;
    };
    // Employment income is revenue less costs. For 3000 - 1000 = 2000, a payment of 2500 is
    // reported while exactly 2000 passes. With costs above revenue even 10 is too much. The last
    // case stays within both the 10000 earned and the general 4866 limit.
    for (const Case& c : {Case{3000, 1000, 2500, true}, Case{3000, 1000, 2000, false},
                          Case{1000, 3000, 10, true}, Case{10000, 0, 4866, false}}) {
        SCOPED_TRACE(c.payments);
        Skala z;
        z.set->SetCheckAllErrors(true);
        z.dochod(20000);
        z.annex->DaneIdentyfikacyjne->Kolumna1->DataUrodzenia->SetValue(EncodeDate(2005, 3, 1));
        auto* job = z.form->DochodyStosunekPracy->DochodyOsoby(kdPod);
        TypeOver(z.set.get(), job->PIT36PIT37_PrzychSP, c.revenue);
        TypeOver(z.set.get(), job->PIT36PIT37_KosztySP, c.costs);
        Type(z.col(1)->WplatyNaIKZE->Kwota(), c.payments);
        z.run();
        // The total keeps the payments as typed even when they exceed the cap. The breach shows up
        // as a message and not as a reduced amount.
        EXPECT_EQ(WplatyNaIKZEOgolem(*z.set.get())->Podatnik->WplatyNaIKZEOgolem->NullableValue(),
                  Zl(c.payments));
        EXPECT_EQ(MaKomunikat(*z.set.get(), kMaloletni), c.message);
    }
}

} // namespace
