/*
 * Checks the calculated fields and messages of the PIT-8C form by filling a real form tree and
 * reading it back. Each test builds a root, sets typed fields, calls Drain and only then looks at
 * values and messages, since results are expected once the form has settled. Two table-driven
 * suites cover the scholarship limits and the income or loss from the group totals. The remaining
 * tests follow single rules, such as the choice on taxable securities.
 */
#include "engine/core/tests/test_tree.h"
#include "engine/forms/pit8c/PIT8C.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::test;

namespace {

// Compared with the whole text of the message, so a change of wording in the form has to be
// repeated here.
const std::u16string kLimit = u"Kwota wolna na podstawie art. 21 ust. 1 pkt 40b ustawy przekracza "
                              u"roczny limit zwolnienia w wysokości 3800 zł.";

// Amount keeps four decimals, so one grosz is 100 raw units: gr(380001) is raw 38000100, or
// 3800.01 zł.
Amount gr(int64_t grosze) { return Amount::fromRaw(grosze * 100); }

class PIT8CTest : public testing::Test {
protected:
    // Drained once before the test body, so later expectations reflect the test's own edits and
    // not work left over from building the tree.
    void SetUp() override {
        form = NewRoot<TPIT8C>(nullptr, true, u"", kdPod);
        Drain(*form);
    }
    NodePtr<TPIT8C> form;
    pit8c::TPIT8C_Stypendium& s() { return *form->PIT8C_Stypendium; }
};

// Amounts here are in grosze, so that a case can sit one grosz away from the limit: 120000 stands
// for 1200.00 zł.
struct ScholarshipCase {
    const char* name;
    int64_t paid, free;
    int64_t after;
    bool limitMessage, abovePaidMessage;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures in place
// of the raw bytes of the struct.
void PrintTo(const ScholarshipCase& c, std::ostream* os) { *os << c.name; }

class Scholarship : public testing::TestWithParam<ScholarshipCase> {};

TEST_P(Scholarship, AmountAfterTheFreePartAndItsLimits)
{
    const auto& c = GetParam();
    auto form = NewRoot<TPIT8C>(nullptr, true, u"", kdPod);
    auto& s = *form->PIT8C_Stypendium;
    s.PIT8C_WyplaconaKwStypendium->SetValue(gr(c.paid));
    s.PIT8C_KwWolnaStypendium->SetValue(gr(c.free));
    // Zero and not empty, so the block is complete and the exact counts below see nothing but the
    // messages on the free part.
    s.PIT8C_StypendiumZalPobranaPrzezPlatnika->SetValue(zl(0));
    Drain(*form);
    EXPECT_EQ(s.PIT8C_KwStypendiumPoOdliczKwWolnej->Value(), gr(c.after));
    EXPECT_EQ(HasMessage(*s.PIT8C_KwWolnaStypendium, kLimit, errHigh), c.limitMessage);
    // The position number is read from the field, so renumbering the form does not break the
    // expectation.
    const std::u16string above = u"Kwot wolna na podstawie art. 21 ust. 1 pkt 40b ustawy nie może "
                                 u"przekroczyć wypłaconej kwoty stypendium z poz. " +
                                 s.PIT8C_WyplaconaKwStypendium->NumerPola() + u".";
    EXPECT_EQ(HasMessage(*s.PIT8C_KwWolnaStypendium, above, errHigh), c.abovePaidMessage);
    // The exact count proves that no further message joined the expected ones, which HasMessage
    // alone would not show.
    const int expected = (c.limitMessage ? 1 : 0) + (c.abovePaidMessage ? 1 : 0);
    EXPECT_EQ(s.PIT8C_KwWolnaStypendium->ErrorCount(), expected);
    EXPECT_EQ(s.PIT8C_WyplaconaKwStypendium->ErrorCount(), 0);
}

// The first two cases sit on both sides of 3800.00 zł. In the third, 1500.00 is under that limit
// but above the 1000.00 paid, so only the other message appears and the result stops at 0.
const ScholarshipCase kScholarshipCases[] = {
    {"at_the_limit", 500000, 380000, 120000, false, false},
    {"one_grosz_above_the_limit", 500000, 380001, 119999, true, false},
    {"free_part_above_paid", 100000, 150000, 0, false, true},
};

// The case name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(PIT8C, Scholarship, testing::ValuesIn(kScholarshipCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PIT8CTest, OnlyTheAdvanceTypedAsksForThePaidAndFreeAmounts)
{
    s().PIT8C_StypendiumZalPobranaPrzezPlatnika->SetValue(zl(12));
    Drain(*form);
    EXPECT_TRUE(HasMessage(*s().PIT8C_WyplaconaKwStypendium,
                           u"Nie podano wypłaconej kwoty stypendium.", errLow));
    EXPECT_EQ(s().PIT8C_KwWolnaStypendium->ErrorCount(), 1);
    // Nothing to subtract from must give an empty field, not 0.
    EXPECT_TRUE(s().PIT8C_KwStypendiumPoOdliczKwWolnej->Empty());
}

// Whole zł here, unlike the grosze of ScholarshipCase. An absent value means a field left
// untouched on input and a field expected to be empty on output.
struct CapitalCase {
    const char* name;
    std::optional<int64_t> revenue, costs, other;
    std::optional<int64_t> income, loss;
};

void PrintTo(const CapitalCase& c, std::ostream* os) { *os << c.name; }

class CapitalGains : public testing::TestWithParam<CapitalCase> {};

TEST_P(CapitalGains, IncomeOrLossFromTheGroupTotals)
{
    const auto& c = GetParam();
    auto form = NewRoot<TPIT8C>(nullptr, true, u"", kdPod);
    // Spread over two groups: the totals add the groups in their order.
    if (c.revenue)
        form->PIT8C_ZbycieInstrFin->Przychod->SetValue(zl(*c.revenue));
    if (c.costs)
        form->PIT8C_ObjecieUdzialowSpolka->Koszt->SetValue(zl(*c.costs));
    if (c.other)
        form->PIT8C_ZbyciePapierWartosc->InnyKoszt->SetValue(zl(*c.other));
    Drain(*form);
    // Keeps "empty" and "zero" apart, which a comparison through Value() could blur.
    auto asAmount = [](std::optional<int64_t> v) {
        return v ? std::optional<Amount>{zl(*v)} : std::nullopt;
    };
    EXPECT_EQ(form->PIT8C_DochodRazemArt30bUst2->NullableValue(), asAmount(c.income));
    EXPECT_EQ(form->PIT8C_StrataRazemArt30bUst2->NullableValue(), asAmount(c.loss));
    EXPECT_EQ(form->PIT8C_InnyKosztUzyskPrzychRazemArt30bUst2->NullableValue(), asAmount(c.other));
}

// The "equal" case expects 0 in both results, while "loss" and "income" expect the opposite field
// to be empty. The second case repeats the first with 30 of other costs and must give the same
// loss.
const CapitalCase kCapitalCases[] = {
    {"loss", 100, 150, std::nullopt, std::nullopt, 50},
    {"other_costs_take_no_part", 100, 150, 30, std::nullopt, 50},
    {"income", 150, 100, std::nullopt, 50, std::nullopt},
    {"equal", 100, 100, std::nullopt, 0, 0},
    {"nothing", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(PIT8C, CapitalGains, testing::ValuesIn(kCapitalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PIT8CTest, TaxablePartOfSecuritiesFollowsTheChoice)
{
    auto* revenue = form->PIT8C_PrzychodZbyciePapierWartoscArt19;
    auto* choice = form->PIT8C_InformPrzychodPapierWartoscAOpodatk;
    auto* taxable = form->PIT8C_PrzychodOpodatkZbyciePapierWartoscArt19;
    revenue->SetValue(zl(1000));
    choice->PodlegaOpodatkCalosc->SetValue(true);
    Drain(*form);
    EXPECT_EQ(taxable->NullableValue(), zl(1000));
    EXPECT_TRUE(taxable->IsResultField());

    // The previous answer is not unset by the test, so the result also depends on the new answer
    // taking over from it.
    choice->NIEPodlegaOpodatk->SetValue(true);
    Drain(*form);
    EXPECT_TRUE(taxable->Empty());

    // Switching to "in part" must not bring back the earlier 1000; the user has to type the
    // amount, and until then a low-level message asks for it.
    choice->PodlegaOpodatkCzesc->SetValue(true);
    Drain(*form);
    EXPECT_TRUE(taxable->Empty());
    const std::u16string czesc = choice->PodlegaOpodatkCzesc->NumerPola();
    EXPECT_TRUE(HasMessage(*taxable,
                           u"W poz. " + czesc +
                               u" zaznaczono kwadrat \"podlega opodatkowaniu w części\" a nie "
                               u"podano kwoty przychodu podlegającej opodatkowaniu w poz. " +
                               taxable->NumerPola() + u".",
                           errLow));

    taxable->SetValue(zl(1000));
    form->PIT8C_KosztZbyciePapierWartoscArt19->SetValue(zl(5)); // releases the short lock
    Drain(*form);
    EXPECT_EQ(taxable->Value(), zl(1000));
    EXPECT_FALSE(taxable->IsResultField());
    // Shared by the two messages that follow: one for a part equal to the whole revenue, one for a
    // part above it.
    const std::u16string tail = u" zaznaczono kwadrat \"podlega opodatkowaniu w części\" a kwota z "
                                u"poz. " + taxable->NumerPola();
    EXPECT_TRUE(HasMessage(*taxable,
                           u"W poz. " + czesc + tail + u" jest równa kwocie z poz. " +
                               revenue->NumerPola() + u".",
                           errMid));
    // 1200 exceeds the 1000 of revenue, so the wording changes from "equal" to "exceeds" at the
    // same severity.
    taxable->SetValue(zl(1200));
    Drain(*form);
    EXPECT_TRUE(HasMessage(*taxable,
                           u"W poz. " + czesc + tail + u" przekracza kwotę z poz. " +
                               revenue->NumerPola() + u".",
                           errMid));
}

TEST_F(PIT8CTest, OnlyAPositiveRevenueAsksForTheChoice)
{
    const std::u16string ask = u"Nie określono informacji czy przychód z odpłatnego zbycia papierów "
                               u"wartościowych wykazany na PIT-8C podlega opodatkowaniu.";
    auto* choice = form->PIT8C_InformPrzychodPapierWartoscAOpodatk;
    // A typed zero is not an empty field, yet it must not ask for the choice; 1 zł is enough to do
    // so.
    form->PIT8C_PrzychodZbyciePapierWartoscArt19->SetValue(zl(0));
    Drain(*form);
    EXPECT_FALSE(HasMessage(*choice->PodlegaOpodatkCalosc, ask, errLow));
    form->PIT8C_PrzychodZbyciePapierWartoscArt19->SetValue(zl(1));
    Drain(*form);
    for (int32_t i = 0; i < choice->EnumCount(); ++i)
        EXPECT_TRUE(HasMessage(*choice->GetItems(i), ask, errLow));
}

TEST_F(PIT8CTest, KindOfRevenueWithoutAmountNamesTheKindsPosition)
{
    // The middle row has a kind but no amount, so it gets the message and adds nothing to the
    // total of 25 and 4.
    auto* row = form->PIT8C_InforPrzychodArt20Ust1[1];
    row->PIT8C_RodzajPrzychod->SetValue(u"nagroda");
    form->PIT8C_InforPrzychodArt20Ust1[0]->PIT8C_KwPrzychodArt20Ust1->SetValue(zl(25));
    form->PIT8C_InforPrzychodArt20Ust1[2]->PIT8C_KwPrzychodArt20Ust1->SetValue(zl(4));
    Drain(*form);
    EXPECT_TRUE(HasMessage(*row->PIT8C_KwPrzychodArt20Ust1,
                           u"Nie podano kwoty przychodu pomimo podania rodzaju przychodu w poz. " +
                               row->PIT8C_RodzajPrzychod->NumerPola() + u".",
                           errLow));
    EXPECT_EQ(form->PIT8C_RazemPrzychodArt20Ust1->Value(), zl(29));
}

} // namespace
