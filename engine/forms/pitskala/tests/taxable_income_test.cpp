/*
 * Checks how the taxable income of a PIT-36 is put together: income less deductions, with the
 * deductions cut to the income, plus the amounts that increase the base. It also fixes which PIT/O
 * annex supplies the deductions from income, and what happens to them when there is none.
 */
#include "engine/forms/pito/PitoIncomeDeductions.h"
#include "engine/forms/pitskala/tests/DeductionsTestSet.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

// Builds the expected message from the form's own position numbers, so the test does not depend on
// their numbering.
std::u16string CutText(const Deductions& d) {
    return u"W sumowaniu poz. " + d.podatek()->PIT36_DochodDoOpodatkowania->NumerPola() +
           u" skorygowano kwotę odliczeń do wysokości dochodu z poz. " +
           d.straty(kdPod)->PIT36PIT37_DochodPoOdliczeniach->NumerPola() + u" i " +
           d.straty(kdMal)->PIT36PIT37_DochodPoOdliczeniach->NumerPola() + u".";
}

TEST(TaxableIncome, DeductionsAboveTheIncomeKeepTheBaseIncreases) {
    struct Case {
        const char* name;
        std::optional<int> increase;
        Amount taxable;
    };
    // Income 1000, deductions 1200. A plain sum with the increase would give 1000 - 1200 + 300 =
    // 100; cutting the deductions to 1000 first gives 0 + 300 = 300. Without an increase the
    // result is 0 and not empty, and the message about the cut is expected in both cases.
    const Case cases[] = {
        {"with amounts increasing the base", 300, Amount::fromUnits(300)},
        {"without them", std::nullopt, Amount()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Deductions d(false);
        d.inneZrodla(1000);
        Type(d.odliczenia()->PIT36_OdliczZTytKosztKwalifikWRokuPodatk, 1200);
        if (c.increase) {
            auto* g = d.czescG();
            g->PIT36_UtrataPrawDoOdliczen->PIT36_UtrataPrawDoOdliczen_DodatkDzialan->Tak->SetValue(
                true);
            Type(g->PIT36_UtrataPrawDoOdliczen->PIT36_pp3UtrataPrawDoOdliczen, *c.increase);
        }
        d.calculate();
        auto* taxable = d.podatek()->PIT36_DochodDoOpodatkowania;
        EXPECT_EQ(taxable->NullableValue(), std::optional<Amount>(c.taxable));
        const auto msgs = MessagesOn(taxable);
        ASSERT_EQ(msgs.size(), 1u);
        EXPECT_EQ(msgs[0].weight, errInfo);
        EXPECT_EQ(Utf8(msgs[0].text), Utf8(CutText(d)));
    }
}

TEST(TaxableIncome, SumsTheIncomeLessTheDeductionsPlusTheIncreases) {
    Deductions d(false);
    d.inneZrodla(10000);
    Type(d.odliczenia()->PIT36_OdliczZTytKosztKwalifikWRokuPodatk, 1000);
    Type(d.zwrot()->PIT36PIT37_OdsetkiOdKredytu, 500);
    d.calculate();
    auto* taxable = d.podatek()->PIT36_DochodDoOpodatkowania;
    // 10000 - 1000 - 500 = 8500. The deductions fit within the income, so no message about a cut
    // may appear.
    EXPECT_EQ(taxable->NullableValue(), Zl(8500));
    EXPECT_TRUE(MessagesOn(taxable).empty());
}

TEST(TaxableIncome, NoPitoAnnexEmptiesTheAnnexDeductions) {
    Deductions d(false);
    d.inneZrodla(1000);
    d.calculate();
    EXPECT_EQ(d.odliczenia()->PIT36PIT37_OdliczeniaOdDochodu->NullableValue(), std::nullopt);
}

// The deductions of the PIT/O numbered 1, wherever it stands in the list.
TEST(TaxableIncome, DeductionsComeFromThePitoNumberedOne) {
    Deductions d(false);
    d.inneZrodla(10000);
    // The names follow the annex numbers and not the positions: the annex added first gets number
    // 2. Taking the first in the list would give 700 and a taxable income of 9300 in place of 400
    // and 9600.
    auto* second = d.form->VimoO->AddPITO();
    auto* first = d.form->VimoO->AddPITO();
    second->NrZalacznika->SetValue(2);
    first->NrZalacznika->SetValue(1);
    Type(second->OdliczeniaOdDochodu->OdliczeniaOdDochoduOsoby(kdPod)->RazemOdliczeniaOdDochodu,
         700);
    Type(first->OdliczeniaOdDochodu->OdliczeniaOdDochoduOsoby(kdPod)->RazemOdliczeniaOdDochodu,
         400);
    // The annex computes its number and its total: the typed values are locked.
    for (auto* annex : {second, first}) {
        annex->NrZalacznika->SetCalcLockByUser(true);
        annex->OdliczeniaOdDochodu->OdliczeniaOdDochoduOsoby(kdPod)
            ->RazemOdliczeniaOdDochodu->SetCalcLockByUser(true);
    }
    d.calculate();
    EXPECT_EQ(d.odliczenia()->PIT36PIT37_OdliczeniaOdDochodu->NullableValue(), Zl(400));
    EXPECT_EQ(d.podatek()->PIT36_DochodDoOpodatkowania->NullableValue(), Zl(9600));

    // With no annex numbered 1 the deductions keep what they had.
    first->NrZalacznika->SetValue(3);
    // Both annexes are still there, now numbered 2 and 3. This differs from having no annex at
    // all, where the deductions become empty.
    d.calculate();
    EXPECT_EQ(d.odliczenia()->PIT36PIT37_OdliczeniaOdDochodu->NullableValue(), Zl(400));
}

} // namespace
} // namespace vimo
