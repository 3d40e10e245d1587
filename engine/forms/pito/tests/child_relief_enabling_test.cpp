/*
 * Checks when the income criteria and the split into halves are open for choice, and when a
 * missing method is reported. Whether a box is enabled is a result of the calculation, so the
 * tests set up the return, call run() and then read the boxes, often through Dostepne(). The later
 * tests change one return step by step to show that choices and messages also go away or come back
 * when the input changes.
 */
#include "pito_fixture.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::pito;
using namespace vimo::pito::test;

namespace {

// Which of the three income criteria (married all year, single parent, not married) can be
// chosen on 41c.
std::array<bool, 3> Dostepne(TPITO* AAnnex) {
    auto* copy = AAnnex->OdliczeniaOdPodatku->pp3UlgaNaDzieci->Pod;
    return {copy->DochodMalzonkowWZwiazkuPrzezCalyRok->Enabled(),
            copy->DochodOsSamotnieWychowujacejDziecko->Enabled(),
            copy->DochodOsNiePozostajacejWZwiazku->Enabled()};
}

struct WayCase {
    const char* name;
    bool joint;    // taxed jointly (box 2)
    bool single;   // taxed as a single parent (box 4)
    bool jointSet; // the set is settled jointly by the spouses
    // Expected state of the criteria, in the order Dostepne() returns them.
    std::array<bool, 3> enabled;
};

class IncomeCriterionEnablingTest : public testing::TestWithParam<WayCase> {};

TEST_P(IncomeCriterionEnablingTest, WayOfTaxationOpensTheCriteria) {
    const WayCase& c = GetParam();
    Zeznanie z(TPITORodzajZeznania::PIT37);
    z.form->Wspolne->SetValue(c.joint);
    z.form->Samotnie = c.single;
    z.form->RozliczenieWspolne = c.jointSet;
    // One child is claimed because with two the criteria close whatever the way of taxation, and
    // the cases could not be told apart.
    z.caly(1);
    z.run();
    EXPECT_EQ(Dostepne(z.annex), c.enabled);
    // The spouse's copy offers the same.
    auto* shared = z.annex->OdliczeniaOdPodatku->pp3UlgaNaDzieci;
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(shared->Mal->GetItems(i)->Enabled(), c.enabled[static_cast<size_t>(i)]) << i;
}

// The last case shows that the set decides too: a return that is not joint itself, but belongs to
// a jointly settled set, is left with the first criterion alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, IncomeCriterionEnablingTest,
    testing::Values(WayCase{"individual", false, false, false, {true, true, true}},
                    WayCase{"singleParent", false, true, false, {false, true, false}},
                    WayCase{"jointReturn", true, false, true, {true, false, false}},
                    WayCase{"individualInAJointSet", false, false, true, {true, false, false}}),
    [](const testing::TestParamInfo<WayCase>& info) { return info.param.name; });

TEST(IncomeCriterionEnablingTest, CriteriaCloseWhenTheTestDoesNotApply) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    z.caly(1);
    z.run();
    auto* row = z.kol(1)->UlgaNaDzieci;
    // DochodWarunkujacy on the relief row opens and closes together with the three criteria, so it
    // is checked after each change.
    EXPECT_TRUE(row->DochodWarunkujacy->Enabled());
    // Two children: no income test, nothing to choose.
    z.caly(2);
    z.run();
    EXPECT_EQ(Dostepne(z.annex), (std::array<bool, 3>{false, false, false}));
    EXPECT_FALSE(row->DochodWarunkujacy->Enabled());
    // Back to one child: the criteria open again.
    z.annex->Dzieci[1]->Imie->SetEmpty(true);
    z.annex->Dzieci[1]->Nazwisko->SetEmpty(true);
    z.annex->Dzieci[1]->DataUr->SetEmpty(true);
    // The claim is withdrawn along with the child's data. Dzieci counts from 0 and claim() from 1,
    // so index 1 and claim(2) are the same child.
    z.claim(2)->OdliczenieCalyRok->SetValue(false);
    z.run();
    EXPECT_EQ(Dostepne(z.annex), (std::array<bool, 3>{true, true, true}));
    EXPECT_TRUE(row->DochodWarunkujacy->Enabled());
    // The user's own amounts (method 1): no test either.
    z.annex->OdliczeniaOdPodatku->pp1UlgaNaDzieci->Pod->UstawMetode(
        TMetodaUlgiNaDzieci::Samodzielnie);
    z.run();
    EXPECT_EQ(Dostepne(z.annex), (std::array<bool, 3>{false, false, false}));
    EXPECT_FALSE(row->DochodWarunkujacy->Enabled());
}

TEST(HalfSplitEnablingTest, HalvesAreNoChoiceOutsideASeparateSettlement) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    z.caly(1);
    auto* halves = z.kol(1)->UlgaNaDzieci->pp2UlgaNaDzieci;
    // The tick is typed on an individual return; the calculation must both disable the box and
    // take the tick away again.
    halves->SetValue(true);
    z.run();
    EXPECT_FALSE(halves->Enabled());
    EXPECT_FALSE(halves->Value());
}

const std::u16string kBrakMetody =
    u"Nie określono sposobu obliczenia przysługujących kwot odliczeń w części E pomimo podania "
    u"danych w części(-ach) E na dołączonym(-ych) PIT/O.";

// Follows the message through its life: absent on an empty annex, present once a child is entered,
// gone when a method is chosen. On an individual return the spouse's copy stays without it.
TEST(MethodMissingTest, ChildrenWithoutAMethodAreReportedOn41a) {
    Zeznanie z(TPITORodzajZeznania::PIT37);
    z.form->SetCheckAllErrors(true);
    auto* method = z.annex->OdliczeniaOdPodatku->pp1UlgaNaDzieci;
    z.run();
    EXPECT_FALSE(HasMessage(*method->Pod, kBrakMetody, errLow));
    // An identifier alone, in the third section with the first two left empty, is enough to count
    // as data about children.
    z.annex->Dzieci[2]->PESEL->SetValue(u"12271402999");
    z.run();
    EXPECT_TRUE(HasMessage(*method->Pod, kBrakMetody, errLow));
    EXPECT_FALSE(HasMessage(*method->Mal, kBrakMetody, errLow));
    method->Pod->UstawMetode(TMetodaUlgiNaDzieci::PrzezProgram);
    z.run();
    EXPECT_FALSE(HasMessage(*method->Pod, kBrakMetody, errLow));
}

TEST(MethodMissingTest, JointSettlementReportsBothCopiesAndCountsTheSpousesClaim) {
    Zeznanie z(TPITORodzajZeznania::PIT36);
    z.form->SetCheckAllErrors(true);
    z.form->Wspolne->SetValue(true);
    z.form->RozliczenieWspolne = true;
    // A single month in the spouse's column, with no name or identifier given for the child, is
    // enough here to call for a method on both copies.
    z.claim(1, 2)->OdliczenieMiesiacami->GetMiesiac(2)->SetValue(true);
    z.run();
    auto* method = z.annex->OdliczeniaOdPodatku->pp1UlgaNaDzieci;
    EXPECT_TRUE(HasMessage(*method->Pod, kBrakMetody, errLow));
    EXPECT_TRUE(HasMessage(*method->Mal, kBrakMetody, errLow));
}

} // namespace
