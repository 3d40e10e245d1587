/*
 * Exercises the whole TPIT40A11A form through its fields. A test types amounts or strike-outs,
 * calls Drain so that recalculation and error checks settle, and then reads values and messages;
 * assertions made before Drain would see stale state. The fixture supplies a fresh form without
 * strike-outs, while the parameterised suite builds its own form for each row of amounts.
 */
#include "engine/core/tests/test_tree.h"
#include "engine/forms/pit40a11a/PIT40A11A.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::test;

namespace {

const std::u16string kNoStrikeOut =
    u"Nie skreślono żadnej możliwości: \"PIT-40A\" lub \"PIT-11A\".";
const std::u16string kBothStruck = u"Skreślono jednocześnie: \"PIT-40A\" i \"PIT-11A\".";
const std::u16string kNoTax = u"Nie podano kwoty podatku należnego.";

class PIT40A11ATest : public testing::Test {
protected:
    void SetUp() override {
        // The form is a root without a parent. Draining it here means a test starts from a settled
        // form.
        form = NewRoot<TPIT40A11A>(nullptr, true, u"", kdPod);
        Drain(*form);
    }
    // Striking PIT-11A leaves PIT-40A standing, which is the condition for
    // TrybRocznegoObliczenia().
    void RoczneObliczenie() {
        form->SkresleniePIT11A->SetValue(true);
        Drain(*form);
    }
    NodePtr<TPIT40A11A> form;
};

TEST_F(PIT40A11ATest, TheTitleTypedLastWins)
{
    form->SkresleniePIT40A->SetValue(true);
    Drain(*form);
    EXPECT_TRUE(form->SkreslenieRoczneObliczPodatku->Value());
    EXPECT_FALSE(form->TrybRocznegoObliczenia());

    form->SkresleniePIT11A->SetValue(true);
    Drain(*form);
    EXPECT_FALSE(form->SkresleniePIT40A->Value());
    // The title cleared by its opponent stays an ordinary field, so it can be struck again, as the
    // last step does.
    EXPECT_FALSE(form->SkresleniePIT40A->IsResultField());
    EXPECT_TRUE(form->TrybRocznegoObliczenia());
    EXPECT_TRUE(form->SkreslenieInforOdOrgRentowego->Value());
    EXPECT_FALSE(form->SkreslenieRoczneObliczPodatku->Value());

    // Going back to the first title shows that the exclusion works in both directions.
    form->SkresleniePIT40A->SetValue(true);
    Drain(*form);
    EXPECT_FALSE(form->SkresleniePIT11A->Value());
    EXPECT_FALSE(form->TrybRocznegoObliczenia());
}

TEST_F(PIT40A11ATest, WithoutStrikeOutTheComputationIsInactiveAndReported)
{
    form->PrzychodEmerytKraj->SetValue(zl(20000));
    form->ZaliczkaEmerytKraj->SetValue(zl(1500));
    Drain(*form);
    EXPECT_TRUE(HasMessage(*form->SkresleniePIT40A, kNoStrikeOut, errLow));
    // The casts give the five different pointer types one common base, which a braced list in a
    // range-for needs.
    for (TPFKwotowe* f : {static_cast<TPFKwotowe*>(form->PodstObliczPodatku),
                          static_cast<TPFKwotowe*>(form->PodatekNalezny),
                          static_cast<TPFKwotowe*>(form->RoznicaPodatekNalAZaliczka),
                          static_cast<TPFKwotowe*>(form->RoznicaZaliczkaAPodatekNal),
                          static_cast<TPFKwotowe*>(form->ZaliczkaNaPodatekZNadplZapl)})
        EXPECT_TRUE(f->Empty()) << std::string(f->ClassName().begin(), f->ClassName().end());
    // The tax due is asked for only in the annual computation, so an empty one is no error here.
    EXPECT_FALSE(HasMessage(*form->PodatekNalezny, kNoTax, errLow));
}

TEST_F(PIT40A11ATest, BothTitlesStruckFromASavedFormAreReported)
{
    // Typed one after the other the second would clear the first; a user lock keeps both.
    form->SkresleniePIT40A->SetValue(true);
    // The lock has to be in place before the exclusion runs, otherwise the second title would
    // already have cleared this one.
    form->SkresleniePIT40A->SetCalcLockByUser(true);
    form->SkresleniePIT11A->SetValue(true);
    Drain(*form);
    EXPECT_TRUE(form->SkresleniePIT40A->Value());
    EXPECT_TRUE(HasMessage(*form->SkresleniePIT40A, kBothStruck, errMid));
    // Two strike-outs do not count as the annual computation, because that mode requires PIT-40A
    // to be left unstruck.
    EXPECT_FALSE(form->TrybRocznegoObliczenia());
}

// The inputs are plain amounts because each row types all four; the results are optional so that a
// row can expect an empty position.
struct AnnualCase {
    const char* name;
    Amount p38, p39, p42, p47;
    std::optional<Amount> p46, p48, p49, p50;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name instead of
// its bytes.
void PrintTo(const AnnualCase& c, std::ostream* os) { *os << c.name; }

class AnnualComputationOfTheForm : public testing::TestWithParam<AnnualCase> {};

TEST_P(AnnualComputationOfTheForm, PositionsFortySixToFifty)
{
    const AnnualCase& c = GetParam();
    auto form = NewRoot<TPIT40A11A>(nullptr, true, u"", kdPod);
    // The strike-out and the amounts are set before a single Drain, so the positions must come out
    // right without draining in between.
    form->SkresleniePIT11A->SetValue(true);
    form->PrzychodEmerytKraj->SetValue(c.p38);
    form->ZaliczkaEmerytKraj->SetValue(c.p39);
    form->ZwrotPotracenieArt34Ust10Ust10b->SetValue(c.p42);
    form->PodatekNalezny->SetValue(c.p47);
    Drain(*form);
    // NullableValue() keeps an empty position distinct from 0, which matters most for position 50.
    EXPECT_EQ(form->PodstObliczPodatku->NullableValue(), c.p46);
    EXPECT_EQ(form->RoznicaPodatekNalAZaliczka->NullableValue(), c.p48);
    EXPECT_EQ(form->RoznicaZaliczkaAPodatekNal->NullableValue(), c.p49);
    EXPECT_EQ(form->ZaliczkaNaPodatekZNadplZapl->NullableValue(), c.p50);
    EXPECT_FALSE(HasMessage(*form->PodatekNalezny, kNoTax, errLow));
}

// The first row types 20000.40 and expects 20000, which the bare computation does not round. In
// "to_pay", 1500 - 1200 = 300 and 1200 + 300 = 1500; in "overpaid", 1500 - 1200 = 300 and 1500 -
// 300 = 1200.
const AnnualCase kAnnualCases[] = {
    {"base_rounded_to_zloty", Amount::fromRaw(200004000), zl(1500), zl(0), zl(1500), zl(20000),
     zl(0), zl(0), std::nullopt},
    {"deduction_above_revenue", zl(20000), zl(1500), zl(25000), zl(1500), zl(0), zl(0), zl(0),
     std::nullopt},
    {"to_pay", zl(20000), zl(1200), zl(0), zl(1500), zl(20000), zl(300), zl(0), zl(1500)},
    {"overpaid", zl(20000), zl(1500), zl(0), zl(1200), zl(20000), zl(0), zl(300), zl(1200)},
    {"settled", zl(20000), zl(1200), zl(0), zl(1200), zl(20000), zl(0), zl(0), std::nullopt},
};

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(PIT40A, AnnualComputationOfTheForm, testing::ValuesIn(kAnnualCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PIT40A11ATest, MissingTaxDueIsReportedWithoutCheckAllErrors)
{
    // No amount is typed, so the strike-out alone is enough to demand the tax due.
    RoczneObliczenie();
    EXPECT_TRUE(HasMessage(*form->PodatekNalezny, kNoTax, errLow));
}

TEST_F(PIT40A11ATest, BenefitRowInTheAnnualComputationIsReportedOnItsFirstFilledField)
{
    RoczneObliczenie();
    form->ZaliczkaZasilekPieniezny->SetValue(zl(10));
    Drain(*form);
    // The number of the strike-out's field is read from the form, so the expected text follows its
    // numbering.
    const std::u16string text = u"Niepotrzebnie podano dane w wierszu \"Zasiłki pieniężne z "
                                u"ubezpieczenia społecznego\" (skreślono \"PIT-11A\" w poz. " +
                                form->SkresleniePIT11A->NumerPola() + u" - patrz przypisy).";
    EXPECT_TRUE(HasMessage(*form->ZaliczkaZasilekPieniezny, text, errMid));
    // Once the revenue is filled it is the first filled field of the row, so the message moves
    // there and leaves the advance.
    form->PrzychodZasilekPieniezny->SetValue(zl(500));
    Drain(*form);
    EXPECT_TRUE(HasMessage(*form->PrzychodZasilekPieniezny, text, errMid));
    EXPECT_FALSE(HasMessage(*form->ZaliczkaZasilekPieniezny, text, errMid));
}

TEST_F(PIT40A11ATest, MissingRevenueOnlyWithCheckAllErrorsMissingAdvanceAlways)
{
    const std::u16string noRevenue = u"Nie podano kwoty przychodu (dochodu).";
    const std::u16string noAdvance =
        u"Nie podano kwoty zaliczki pobranej i odprowadzonej przez płatnika. Jeśli płatnik nie "
        u"pobrał i nie odprowadził zaliczki, wpisz 0.";
    // Both rows have revenue without an advance, yet only the pension row demands one.
    form->PrzychodEmerytKraj->SetValue(zl(100));
    form->PrzychodZasilekPieniezny->SetValue(zl(100));
    Drain(*form);
    EXPECT_TRUE(HasMessage(*form->ZaliczkaEmerytKraj, noAdvance, errLow));
    EXPECT_FALSE(HasMessage(*form->ZaliczkaZasilekPieniezny, noAdvance, errLow));

    // Now the reverse: advances without revenue. That is reported only after
    // SetCheckAllErrors(true), with the data unchanged.
    form->PrzychodEmerytKraj->SetEmpty(true);
    form->PrzychodZasilekPieniezny->SetEmpty(true);
    form->ZaliczkaEmerytKraj->SetValue(zl(10));
    form->ZaliczkaZasilekPieniezny->SetValue(zl(10));
    Drain(*form);
    EXPECT_FALSE(HasMessage(*form->PrzychodEmerytKraj, noRevenue, errLow));
    form->SetCheckAllErrors(true);
    Drain(*form);
    EXPECT_TRUE(HasMessage(*form->PrzychodEmerytKraj, noRevenue, errLow));
    EXPECT_TRUE(HasMessage(*form->PrzychodZasilekPieniezny, noRevenue, errLow));
}

} // namespace
