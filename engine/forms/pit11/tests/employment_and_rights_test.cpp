/*
 * Checks how domestic employment amounts turn into costs and income, how the choice between 50%
 * and actual costs steers the row below it, and how the authors' rights section adds up. The
 * income cases run from a table, and the rest are single scenarios on the shared set. Expected
 * messages are built with NumerPola, so they follow the numbering of the form.
 */
#include "pit11_test_set.h"

using namespace vimo;
using namespace vimo::test;

namespace {

// Has the same name as the message number in vimo::pit11. The two do not clash because that
// namespace is not opened here.
const std::u16string kBrakZaliczki = u"Nie podano kwoty zaliczki pobranej przez płatnika. Jeśli "
                                     u"płatnik nie pobrał zaliczki, wpisz 0.";

// In the inputs nullopt means the position is never touched; in the expected values it means the
// position stays empty, which is not the same as 0.
struct IncomeCase {
    const char* name;
    std::optional<int64_t> revenue, costs;
    std::optional<int64_t> costs30, income31;
};

// Found by GoogleTest through the argument's namespace, so a failing case shows its name instead
// of raw bytes.
void PrintTo(const IncomeCase& c, std::ostream* os) {
    *os << c.name;
}

class EmploymentIncome : public PIT11Set, public testing::WithParamInterface<IncomeCase> {};

TEST_P(EmploymentIncome, CostsCopiedAndIncomeNeverNegative) {
    const auto& c = GetParam();
    auto& kraj = *pit11->SPKraj;
    if (c.revenue)
        kraj.PrzychodSP->SetValue(zl(*c.revenue));
    if (c.costs)
        kraj.KosztUstawaSP->SetValue(zl(*c.costs));
    CheckAll();
    auto opt = [](std::optional<int64_t> v) {
        return v ? std::optional<Amount>{zl(*v)} : std::nullopt;
    };
    EXPECT_EQ(pit11->SP->KosztySP->NullableValue(), opt(c.costs30));
    EXPECT_EQ(pit11->SP->DochodSP->NullableValue(), opt(c.income31));
    // The reminder about the advance must appear exactly when revenue was typed, so the empty case
    // also proves that it stays away.
    EXPECT_EQ(HasMessage(*pit11->SP->ZaliczkaSP, kBrakZaliczki, errLow), c.revenue.has_value());
}

const IncomeCase kIncomeCases[] = {
    {"revenue_and_costs", 10000, 1335, 1335, 8665},
    {"costs_above_revenue", 1000, 1500, 1500, 0},
    {"nothing", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
};

// The case name becomes part of the test name, so it has to be unique and free of spaces and
// dashes.
INSTANTIATE_TEST_SUITE_P(PIT11, EmploymentIncome, testing::ValuesIn(kIncomeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PIT11Set, HalfRevenueCapOfTheFiftyPercentCosts) {
    auto& kraj = *pit11->SPKraj;
    const std::u16string message = u"Kwota kosztów uzyskania przychodów przekracza 50% kwoty "
                                   u"przychodów z poz. " +
                                   kraj.Przychod50ProcKosztySPKraj->NumerPola() + u".";
    kraj.Przychod50ProcKosztySPKraj->SetValue(zl(2000));
    // One grosz above the limit: half of 2000.00 is 100000 grosze.
    kraj.Koszty50ProcSPKraj->SetValue(gr(100001));
    CheckAll();
    EXPECT_TRUE(HasMessage(*kraj.Koszty50ProcSPKraj, message, errMid));
    kraj.Koszty50ProcSPKraj->SetValue(zl(1000));
    Calc();
    EXPECT_FALSE(HasMessage(*kraj.Koszty50ProcSPKraj, message, errMid));
    // Revenue with 50 % costs counts in the income; the actual costs 35b do not.
    kraj.KosztyFaktSPKraj->SetValue(zl(300));
    Calc();
    EXPECT_EQ(pit11->SP->Koszty50ProcSP->Value(), zl(1000));
    EXPECT_EQ(pit11->SP->DochodSP->Value(), zl(1000));
}

// A change on the first form has to pass through two steps: the kind is carried to the second
// form, and each form then fills its own row.
TEST_F(PIT11Set, RowOfActualCostsFollowsTheCostKindOfEveryFormOfThePerson) {
    auto* second = set->AddForm<TPIT11>(kdPod);
    Calc();
    auto* kind1 = pit11->SP->RodzajStosKosztSP;
    auto* row1 = pit11->SP->WierszPrzychodKosztyZKosztamiFaktSP;
    auto* row2 = second->SP->WierszPrzychodKosztyZKosztamiFaktSP;
    EXPECT_TRUE(kind1->Procentowe->Value());
    EXPECT_TRUE(second->SP->RodzajStosKosztSP->Procentowe->Value());
    EXPECT_TRUE(row1->Empty());

    kind1->Faktyczne->SetValue(true);
    Calc();
    // Synchronisation carries the kind to the other form; both rows are proposed.
    EXPECT_TRUE(second->SP->RodzajStosKosztSP->Faktyczne->Value());
    EXPECT_TRUE(row1->GornePoz->Value());
    EXPECT_TRUE(row2->GornePoz->Value());
    // The proposed row stays an input, so the user can still choose the other item.
    EXPECT_FALSE(row1->IsResultField());

    // Going back must clear the proposals on both forms, not only on the one that was changed.
    kind1->Procentowe->SetValue(true);
    Calc();
    EXPECT_TRUE(second->SP->RodzajStosKosztSP->Procentowe->Value());
    EXPECT_TRUE(row1->Empty());
    EXPECT_TRUE(row2->Empty());
}

// The kind is never touched and stays at Procentowe, so a row filled by hand contradicts it.
TEST_F(PIT11Set, RowTypedWithLumpSumCostsIsReported) {
    auto* sp = pit11->SP;
    sp->WierszPrzychodKosztyZKosztamiFaktSP->DolnePoz->SetValue(true);
    Calc();
    EXPECT_TRUE(HasMessage(*sp->WierszPrzychodKosztyZKosztamiFaktSP,
                           u"Nie należy wypełniać poz. " +
                               sp->WierszPrzychodKosztyZKosztamiFaktSP->NumerPola() +
                               u" jeśli w poz. " + sp->RodzajStosKosztSP->NumerPola() +
                               u" zaznaczono kwadrat \"50%\".",
                           errMid));
}

TEST_F(PIT11Set, AuthorsRightsIncomeAndMissingRevenue) {
    auto* pr = pit11->PrAutor;
    CheckAll();
    // Without any entry the income stays empty, even with all checks on.
    EXPECT_TRUE(pr->DochodPrAutor->Empty());
    pr->Koszty50ProcPrAutorKraj->SetValue(zl(10));
    Calc();
    // Costs of 10 without revenue are enough to make the income appear, held at 0 instead of -10.
    EXPECT_EQ(pr->DochodPrAutor->NullableValue(), zl(0));
    EXPECT_TRUE(HasMessage(*pr->PrzychodZKoszt50ProcPrAutorKraj,
                           u"Nie podano kwoty przychodu w poz. " +
                               pr->PrzychodZKoszt50ProcPrAutorKraj->NumerPola() + u".",
                           errLow));
    pr->PrzychodPrAutorKraj->SetValue(zl(1000));
    pr->PrzychodZKoszt50ProcPrAutorKraj->SetValue(zl(500));
    Calc();
    // Both revenues count and only the 50% costs are taken off: 1000 + 500 - 10.
    EXPECT_EQ(pr->DochodPrAutor->Value(), zl(1490));
    EXPECT_TRUE(HasMessage(*pr->ZaliczkaPrAutor, kBrakZaliczki, errLow));
}

} // namespace
