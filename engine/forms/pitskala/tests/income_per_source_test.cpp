/*
 * Checks how revenue and costs of a single source turn into either income or loss, and how amounts
 * typed in the annexes PIT/B, PIT/ZG and PIT/M reach the return. Each test makes a set, adds a
 * return, types into the return or its annexes and calculates; nothing is carried over before that
 * calculation. A surplus fills the income field and leaves the loss empty, a shortfall does the
 * reverse. Later steps in some tests change the same return and calculate again, so their results
 * depend on what was typed earlier.
 */
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/OtherIncomeSections.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PensionBusinessSections.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

// Both kinds of revenue and both kinds of costs enter one difference: (1000 + 500) - (200 + 250) =
// 1050. Equal sums give zero in both fields, while a return with nothing typed leaves both empty.
// With 100 - 300 the loss is the positive 200 and the income is empty, not zero.
TEST(IncomePerSource, RightsIncomeAndLoss) {
    struct Case {
        const char* name;
        // An amount without a value is not typed at all, which keeps an untouched field apart from
        // one holding zero.
        std::optional<int> r, r50, k, k50;
        std::optional<Amount> income, loss;
    };
    const Case cases[] = {
        {"income", 1000, 500, 200, 250, Zl(1050), std::nullopt},
        {"equal", 700, std::nullopt, 700, std::nullopt, Zl(0), Zl(0)},
        {"nothing typed", {}, {}, {}, {}, std::nullopt, std::nullopt},
        {"loss", 100, std::nullopt, 300, std::nullopt, std::nullopt, Zl(200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto set = NewSet(Rodzaj::Podatnika);
        TPITSkala* form = set.AddPITSkala(kdPod);
        SetPIT37(form);
        auto* p = form->DochodyPrawa->GetDochody(kdPod);
        if (c.r)
            Type(p->PIT36PIT37_PrzychPrawa->PIT36PIT37_ppKrajPrzychPrawa, *c.r);
        if (c.r50)
            Type(p->PIT36PIT37_PrzychPrawa50ProcKoszty->PIT36PIT37_ppKrajPrzychPrawa50ProcKoszty,
                 *c.r50);
        if (c.k)
            Type(p->PIT36PIT37_KosztyPrawa->PIT36PIT37_ppKrajKosztyPrawa, *c.k);
        if (c.k50)
            Type(p->PIT36PIT37_KosztyPrawa50Proc->PIT36PIT37_ppKrajKosztyPrawa50Proc, *c.k50);
        Calculate(set.get());
        EXPECT_EQ(p->PIT36PIT37_DochodPrawa->NullableValue(), c.income);
        EXPECT_EQ(p->PIT36PIT37_StrataPrawa->NullableValue(), c.loss);
    }
}

// The revenue and costs are typed only in the PIT/B; the return has to take them over and work out
// 5000 - 7000 itself, as a loss of 2000 with no income.
TEST(IncomePerSource, BusinessLossFromPitb) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    TPITB* b = form->VimoB->GetVimoB(kdPod)->AddPITB();
    // The annex pointer is dereferenced right below, so the test must stop here if none was added.
    ASSERT_NE(b, nullptr);
    Type(b->PITB_DaneDotyczaceDzialalnosciGospodarczej1->PITB_PrzychDG->PITB_ppKrajPrzychDG, 5000);
    Type(b->PITB_DaneDotyczaceDzialalnosciGospodarczej1->PITB_KosztyDG->PITB_ppKrajKosztyDG, 7000);
    Calculate(set.get());
    auto* dg = form->DochodyDG->GetDochody(kdPod);
    EXPECT_EQ(dg->PIT36_PrzychDG->PIT36_pp1PrzychDG->NullableValue(), Zl(5000));
    EXPECT_EQ(dg->PIT36_DochodDG->NullableValue(), std::nullopt);
    EXPECT_EQ(dg->PIT36_StrataDG->NullableValue(), Zl(2000));
}

// One return is taken through both kinds in turn. The annex with its 300 stays in place after the
// switch, so the PIT-37 results show that the amount is left out, not that it is gone.
TEST(IncomePerSource, OtherSourcesOnBothReturns) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    auto* inne = form->DochodyInneZrodla->GetDochody(kdPod);
    TPITZG* zg = form->VimoZG->GetVimoZG(kdPod)->AddPITZG();
    ASSERT_NE(zg, nullptr);
    // The 300 typed in this annex field arrives on the return as foreign costs, as the first check
    // below shows, and not as revenue.
    Type(zg->PIT36->InneZrodla->PITZG_BDochodInneZrodlaIEmer->PITZG_pp8BInneZrodla, 300);
    Calculate(set.get());
    // PIT-36 with foreign costs only: no income, a loss of those costs
    EXPECT_EQ(inne->PIT36PIT37_KosztyInneZrodla->PIT36_ppZagrKosztyInneZrodla->NullableValue(),
              Zl(300));
    EXPECT_EQ(inne->PIT36PIT37_DochodInneZrodla->PIT36_DochodPozostaleInneZrodla->NullableValue(),
              std::nullopt);
    EXPECT_EQ(inne->PIT36PIT37_StrataInneZrodla->NullableValue(), Zl(300));

    // PIT-37 ignores the foreign costs: no domestic costs, no loss
    SetPIT37(form);
    Calculate(set.get());
    EXPECT_EQ(inne->PIT36PIT37_StrataInneZrodla->NullableValue(), std::nullopt);
    Type(inne->PIT36PIT37_PrzychInneZrodla->PIT36PIT37_ppKrajPrzychInneZrodla, 100);
    Type(inne->PIT36PIT37_KosztyInneZrodla->PIT36PIT37_ppKrajKosztyInneZrodla, 150);
    Calculate(set.get());
    EXPECT_EQ(inne->PIT36PIT37_DochodInneZrodla->NullableValue(), std::nullopt);
    // 150 - 100 = 50 from the domestic amounts alone; with the annex's 300 counted the loss would
    // be 350.
    EXPECT_EQ(inne->PIT36PIT37_StrataInneZrodla->NullableValue(), Zl(50));
}

// Each spouse's annex feeds that spouse's own column: 1000 and the advance of 90 go to the
// taxpayer, 500 to the spouse, and the two are not added together on a joint return.
TEST(IncomePerSource, MinorsIncomeFromPitm) {
    auto set = NewSet(Rodzaj::Razem);
    TPITSkala* form = set.AddPITSkala(kdPod);
    SetWspolnie(form);
    TPITM* pod = form->VimoM->GetVimoM(kdPod)->AddPITM();
    TPITM* mal = form->VimoM->GetVimoM(kdMal)->AddPITM();
    ASSERT_NE(pod, nullptr);
    ASSERT_NE(mal, nullptr);
    Type(pod->Wiersze[3].przych, 1000);
    Type(pod->Wiersze[3].koszty, 0);
    Type(mal->Wiersze[3].przych, 500);
    Type(mal->Wiersze[3].koszty, 0);
    Type(pod->Wiersze[3].zal, 90);
    Calculate(set.get());
    auto* dzieci = form->DochodMaloletnichDzieciMalzonkow->GetDochody(kdPod);
    EXPECT_EQ(dzieci->PIT36_DochodMaloletnichDzieci->NullableValue(), Zl(1000));
    EXPECT_EQ(dzieci->PIT36_ZalMaloletnichDzieci->NullableValue(), Zl(90));
    EXPECT_EQ(form->DochodMaloletnichDzieciMalzonkow->GetDochody(kdMal)
                  ->PIT36_DochodMaloletnichDzieci->NullableValue(),
              Zl(500));
}

// The return sums a person's annexes, 1000 + 500 = 1500, until the user types another amount. That
// amount, 1200, survives the next calculation, and the disagreement is reported with high weight
// instead of being overwritten.
TEST(IncomePerSource, MinorsIncomeSumsThePersonsAnnexesAndKeepsTheUsersValueReported) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    TPIT36_VimoM* list = form->VimoM->GetVimoM(kdPod);
    // one PIT/M per person is the rule of the list; a second comes only from a saved set
    TPITM* first = list->AddPITM();
    ASSERT_NE(first, nullptr);
    // Naming the base class calls its own AddPITM, past the limit that TPIT36_VimoM sets, which is
    // how the test gets a second annex.
    TPITM* second = list->TVimoM::AddPITM();
    Type(first->Wiersze[3].przych, 1000);
    Type(first->Wiersze[3].koszty, 0);
    Type(second->Wiersze[3].przych, 500);
    Type(second->Wiersze[3].koszty, 0);
    Calculate(set.get());
    auto* field =
        form->DochodMaloletnichDzieciMalzonkow->GetDochody(kdPod)->PIT36_DochodMaloletnichDzieci;
    EXPECT_EQ(field->NullableValue(), Zl(1500));

    Type(field, 1200);
    Calculate(set.get());
    EXPECT_EQ(field->NullableValue(), Zl(1200));
    const auto msgs = MessagesStartingWith(form, u"Do poz. ");
    ASSERT_EQ(msgs.size(), 1u);
    // The search covers the whole form, so the node is checked as well: the message has to hang on
    // the field the user typed over.
    EXPECT_EQ(msgs[0].node, field);
    EXPECT_EQ(msgs[0].weight, errHigh);
    EXPECT_EQ(msgs[0].text, u"Do poz. " + field->NumerPola() +
                                u" zostanie przeniesiona kwota dochodu z załącznika PIT/M "
                                u"podatnika. Proszę wpisać kwotę dochodu w załączniku PIT/M "
                                u"podatnika.");
}

} // namespace
} // namespace vimo
