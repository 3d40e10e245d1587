/*
 * Checks fields of the return that depend on foreign income or on an earlier exemption. The
 * employment revenue from abroad is filled from the person's annexes during Calculate, and typing
 * it with no annex attached gives an error naming the missing annex. The last test checks the
 * range of years accepted for the exemption. Each test, and each year, builds its own set, so no
 * state passes between them.
 */
#include "engine/forms/pitskala/AdditionalInfo.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/EmploymentSection.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

// The B branch of the annex, the one the foreign income warning tests use for the proportional
// method.
TPFKwotowe* ZGPrzychSP(TPITZG* AZalacznik) {
    return AZalacznik->PIT36->StosunekPracy->PITZG_BDochodSP->PITZG_ppBSPBezAutors50Proc->PrzychSP;
}

// Separates an empty sum from a zero one: no annex gives no value, 2500.50 on one of two annexes
// gives 2500.50, and a typed 0 gives 0.
TEST(ForeignSubFields, EmploymentRevenueIsTheSumOverThePersonsPitzg) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set->AddPITSkala(kdPod);
    auto* zagr =
        form->DochodyStosunekPracy->GetDochody(kdPod)->PIT36PIT37_PrzychSP->PIT36_ppPrzychSPZagr;
    Calculate(set.get());
    EXPECT_EQ(zagr->NullableValue(), std::nullopt);

    TPIT36_VimoZG* list = form->VimoZG->GetVimoZG(kdPod);
    TPITZG* first = list->AddPITZG();
    TPITZG* second = list->AddPITZG();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Only the second annex is filled. A sum that stopped at the first annex, or that became empty
    // because one annex is empty, would fail here.
    Type(ZGPrzychSP(second), 2500, 50);
    Calculate(set.get());
    EXPECT_EQ(zagr->NullableValue(), Zl(2500, 50));
    // The parent field has no other revenue, so it must equal its foreign part.
    EXPECT_EQ(form->DochodyStosunekPracy->GetDochody(kdPod)->PIT36PIT37_PrzychSP->NullableValue(),
              Zl(2500, 50));

    // A typed zero is an entered amount, so the field on the return must not fall back to empty.
    Type(ZGPrzychSP(second), 0);
    Calculate(set.get());
    EXPECT_EQ(zagr->NullableValue(), Zl(0));
}

TEST(ForeignSubFields, ATypedForeignAmountNamesThePitzg) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set->AddPITSkala(kdPod);
    auto* zagr =
        form->DochodyStosunekPracy->GetDochody(kdPod)->PIT36PIT37_PrzychSP->PIT36_ppPrzychSPZagr;
    Type(zagr, 100);
    Calculate(set.get());
    // The search starts at the form, while the text refers to the number of the revenue field.
    const auto msgs = MessagesStartingWith(form, u"Nie załączono załącznika(-ów) PIT/ZG");
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].weight, errHigh);
    EXPECT_EQ(msgs[0].text, u"Nie załączono załącznika(-ów) PIT/ZG podatnika. Do poz. " +
                                zagr->NumerPola() +
                                u" zostanie przeniesiona kwota z załącznika PIT/ZG podatnika - "
                                u"proszę załączyć PIT/ZG podatnika i wypełnić na nim odpowiednie "
                                u"pozycje.");
}

TEST(ForeignSubFields, ExemptionYearMustLieInTheFiveYears) {
    struct Case {
        int year;
        bool message;
    };
    // Both edges of the range are tried from each side: 2011 and 2015 are the first and last
    // accepted years, 2010 and 2016 the nearest rejected ones.
    const Case cases[] = {{2010, true}, {2011, false}, {2015, false}, {2016, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        auto set = NewSet(Rodzaj::Podatnika);
        set->SetCheckAllErrors(true);
        TPITSkala* form = set->AddPITSkala(kdPod);
        auto* info = form->DodatkoweInformacje->GetDodatkoweInformacje(kdPod);
        info->PIT36_InfDodat_5LatZwolnienieArt44Ust7a->SetValue(true);
        info->PIT36_RokZwolnieniaArt44Ust7a->SetValue(c.year);
        Calculate(set.get());
        // Searching from the form also finds messages of the nodes below it: the node checked
        // further down is the year field, not the form.
        const auto msgs = MessagesStartingWith(form, u"Zwolnienie podatnika, o którym mowa");
        ASSERT_EQ(msgs.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(msgs[0].weight, errLow);
            EXPECT_EQ(msgs[0].node, info->PIT36_RokZwolnieniaArt44Ust7a);
            EXPECT_EQ(msgs[0].text,
                      u"Zwolnienie podatnika, o którym mowa w art. 44 ust.7a ustawy, można "
                      u"doliczać przez 5 lat następujących bezpośrednio po roku, w którym "
                      u"podatnik korzystał ze zwolnienia.");
        }
    }
}

} // namespace
} // namespace vimo
