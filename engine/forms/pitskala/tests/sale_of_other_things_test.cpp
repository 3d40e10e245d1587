/*
 * Checks how the return works out income and loss from the sale of other things. Amounts are typed
 * on the return or on a PIT/ZG annex, the set is recalculated, and the computed fields or messages
 * are read back. Each case starts from a Deductions set of its own, so nothing typed earlier
 * carries over. An empty field and a field holding 0 are different results here.
 */
#include "engine/forms/pitskala/ForeignTaxCredit.h"
#include "engine/forms/pitskala/SaleOfOtherThings.h"
#include "engine/forms/pitskala/TaxComputation.h"
#include "engine/forms/pitskala/tests/DeductionsTestSet.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

TPIT36_OdplatZbycInnychRzeczy* Sale(TPITSkala* AForm, TKogoDane AKogo = kdPod) {
    return AForm->DochodyOdplatZbycInnychRzeczy->GetDochody(AKogo);
}

TEST(SaleOfOtherThings, IncomeAndLossOfTheDomesticAmounts) {
    struct Case {
        const char* name;
        bool pit37;
        int64_t revenue, costs;
        // std::nullopt expects an empty field, which a computed 0 would not satisfy.
        std::optional<Amount> income, loss;
    };
    // Equal amounts fill both fields with 0, while any difference fills one and leaves the other
    // empty: 500 - 800 gives a loss of 300 and no income. On a PIT-37 the same 800 and 500 that
    // make an income of 300 give nothing.
    const Case cases[] = {
        {"equal", false, 1000, 1000, Zl(0), Zl(0)},
        {"loss", false, 500, 800, std::nullopt, Zl(300)},
        {"income", false, 800, 500, Zl(300), std::nullopt},
        {"PIT-37", true, 800, 500, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Deductions d(c.pit37);
        auto* s = Sale(d.form);
        Type(s->PIT36_PrzychOdplatZbycInnychRzeczy->PIT36_ppKrajPrzychOdplatZbycInnychRzeczy,
             c.revenue);
        Type(s->PIT36_KosztyOdplatZbycInnychRzeczy->PIT36_ppKrajKosztyOdplatZbycInnychRzeczy,
             c.costs);
        d.calculate();
        EXPECT_EQ(s->PIT36_DochodOdplatZbycInnychRzeczy->NullableValue(), c.income);
        EXPECT_EQ(s->PIT36_StrataOdplatZbycInnychRzeczy->NullableValue(), c.loss);
        if (c.pit37)
            EXPECT_FALSE(s->PIT36_PrzychOdplatZbycInnychRzeczy->NullableValue());
        else
            EXPECT_EQ(s->PIT36_PrzychOdplatZbycInnychRzeczy->NullableValue(), Zl(c.revenue));
    }
}

// The annex revenue of 500 reaches the foreign part of the section, and with costs of 800 the loss
// is 300. The income field stays empty, yet the proportional method's field must receive 0, not
// stay empty.
TEST(SaleOfOtherThings, AmountsFromAbroadComeFromPitzgAndFeedTheProportionalMethod) {
    Deductions d(false);
    TPITZG* zg = d.form->VimoZG->GetVimoZG(kdPod)->AddPITZG();
    ASSERT_NE(zg, nullptr);
    auto* b = zg->PIT36->InneZrodla->PITZG_BDochodInneZrodlaIEmer;
    Type(b->PITZG_pp5BInneZrodla, 500);
    Type(b->PITZG_pp6BInneZrodla, 800);
    d.calculate();
    auto* s = Sale(d.form);
    EXPECT_EQ(s->PIT36_PrzychOdplatZbycInnychRzeczy->PIT36_ppZagrPrzychOdplatZbycInnychRzeczy
                  ->NullableValue(),
              Zl(500));
    EXPECT_EQ(s->PIT36_StrataOdplatZbycInnychRzeczy->NullableValue(), Zl(300));
    EXPECT_FALSE(s->PIT36_DochodOdplatZbycInnychRzeczy->NullableValue());
    auto* prop = d.form->ObliczeniePodatkuMalzonkow->GetObliczeniePodatku(kdPod)
                     ->PIT36_PodatekZaplaconyZaGranica;
    EXPECT_EQ(prop->PIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProporcjon->NullableValue(),
              Zl(0));
}

TEST(SaleOfOtherThings, TypedAmountFromAbroadWithoutPitzgAsksForIt) {
    Deductions d(false);
    auto* zagr =
        Sale(d.form)->PIT36_PrzychOdplatZbycInnychRzeczy->PIT36_ppZagrPrzychOdplatZbycInnychRzeczy;
    Type(zagr, 100);
    d.calculate();
    const auto m = MessagesStartingWith(zagr, u"Nie załączono załącznika(-ów) PIT/ZG");
    // Exactly one message is expected, so a duplicate fails too. The field number in its text
    // comes from NumerPola(), which keeps the check independent of the numbering.
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].weight, errHigh);
    EXPECT_EQ(Utf8(m[0].text),
              Utf8(u"Nie załączono załącznika(-ów) PIT/ZG podatnika. Do poz. " + zagr->NumerPola() +
                   u" zostanie przeniesiona kwota z załącznika PIT/ZG podatnika - proszę "
                   u"załączyć PIT/ZG podatnika i wypełnić na nim odpowiednie pozycje."));
}

} // namespace
} // namespace vimo
