/*
 * Tests the PIT-R amounts on whole form trees: a table of single-month cases, the total over
 * several months, the silence of the checks in the extended range, and the caption, version, year
 * and person of a new form. Each test builds a TPITR root, types into its fields and calls Drain
 * before reading results or messages. SetCheckAllErrors(true) is needed where the missing paid
 * amount is to be reported.
 */
#include "engine/core/tests/test_tree.h"
#include "engine/forms/pitr/PITR.h"

#include <gtest/gtest.h>

#include <optional>

using namespace vimo;
using namespace vimo::test;

namespace {

const std::u16string kLimitText = u"Kwota wolna od podatku dochodowego na podstawie art. 21 ust. 1 "
                                  u"pkt 17 ustawy przekracza miesięczny limit zwolnienia w "
                                  u"wysokości 2280,00 zł.";

// Raw amounts count hundredths of a grosz, so 12345 grosze, or 123.45 zł, is raw 1234500.
Amount gr(int64_t grosze) { return Amount::fromRaw(grosze * 100); }

// No value leaves the field untouched, which differs from typing 0.
void Wpisz(TPFKwotowe* AField, std::optional<int64_t> AZl)
{
    if (AZl)
        AField->SetValue(zl(*AZl));
}

// Amounts are whole złoty and nullopt stands for an empty field. The flags name the field on which
// each message is expected.
struct MonthCase {
    const char* name;
    std::optional<int64_t> paid, free16b, free17;
    std::optional<int64_t> result;
    bool sumMessageOn16b, sumMessageOn17, limitMessage, paidMissing;
};

// Lets GoogleTest print the case name in a failure instead of the bytes of the struct.
void PrintTo(const MonthCase& c, std::ostream* os) { *os << c.name; }

class MonthlyAmounts : public testing::TestWithParam<MonthCase> {};

TEST_P(MonthlyAmounts, ResultAndMessagesOfOneMonth)
{
    const MonthCase& c = GetParam();
    auto form = NewRoot<TPITR>(nullptr, true, u"", kdPod);
    form->SetCheckAllErrors(true);
    auto* march = form->InforKwWyplMiesiacami[2];
    Wpisz(march->KwWyplaconaKraj, c.paid);
    Wpisz(march->KwWolnaArt21Ust1Pkt16LitBKraj, c.free16b);
    Wpisz(march->KwWolnaArt21Ust1Pkt17Kraj, c.free17);
    Drain(*form);

    auto result = march->KwPoOdliczKwWolnychKraj->NullableValue();
    EXPECT_EQ(result, c.result ? std::optional<Amount>{zl(*c.result)} : std::nullopt);
    // March is the one month filled, so the total must equal its remainder, and be empty when that
    // is empty.
    EXPECT_EQ(form->RazemKwPoOdliczKwWolnychKraj->NullableValue(), result);

    // Position numbers come from the fields, so renumbering the form does not break the expected
    // text.
    const std::u16string sum =
        u"Suma kwot wolnych od podatku z poz. " +
        march->KwWolnaArt21Ust1Pkt16LitBKraj->NumerPola() + u" i poz. " +
        march->KwWolnaArt21Ust1Pkt17Kraj->NumerPola() + u" nie może przekroczyć kwoty wypłaconej z poz. " +
        march->KwWyplaconaKraj->NumerPola() + u".";
    EXPECT_EQ(HasMessage(*march->KwWolnaArt21Ust1Pkt16LitBKraj, sum, errHigh), c.sumMessageOn16b);
    EXPECT_EQ(HasMessage(*march->KwWolnaArt21Ust1Pkt17Kraj, sum, errHigh), c.sumMessageOn17);
    EXPECT_EQ(HasMessage(*march->KwWolnaArt21Ust1Pkt17Kraj, kLimitText, errHigh), c.limitMessage);
    EXPECT_EQ(HasMessage(*march->KwWyplaconaKraj, u"Nie podano kwoty wypłaconej.", errLow),
              c.paidMissing);
}

// In free_parts_above_paid, 500 + 2600 = 3100 exceeds 3000 and 2600 exceeds 2280, so both messages
// appear, on different fields. In only_17_above_paid the sum message moves to the pkt 17 field
// because the other part is empty.
const MonthCase kMonthCases[] = {
    {"within_limits", 3000, 500, 2000, 500, false, false, false, false},
    {"above_monthly_limit", 3000, 500, 2300, 200, false, false, true, false},
    {"free_parts_above_paid", 3000, 500, 2600, 0, true, false, true, false},
    {"only_17_above_paid", 1000, std::nullopt, 1500, 0, false, true, false, false},
    {"free_17_without_paid", std::nullopt, std::nullopt, 100, 0, false, false, false, true},
    {"paid_only", 700, std::nullopt, std::nullopt, 700, false, false, false, false},
    {"nothing", std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, false, false,
     false},
};

INSTANTIATE_TEST_SUITE_P(PITR, MonthlyAmounts, testing::ValuesIn(kMonthCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PITRTotal, SumsTheMonthsAndStaysEmptyWhenNoneIsFilled)
{
    auto form = NewRoot<TPITR>(nullptr, true, u"", kdPod);
    Drain(*form);
    for (auto* month : form->InforKwWyplMiesiacami)
        EXPECT_TRUE(month->KwPoOdliczKwWolnychKraj->Empty());
    EXPECT_TRUE(form->RazemKwPoOdliczKwWolnychKraj->Empty());

    // January leaves 3000.00 - 500.00 = 2500.00 and December 123.45, together 2623.45. Using the
    // first and last month covers both ends of the array.
    form->InforKwWyplMiesiacami[0]->KwWyplaconaKraj->SetValue(gr(300000));
    form->InforKwWyplMiesiacami[0]->KwWolnaArt21Ust1Pkt16LitBKraj->SetValue(gr(50000));
    form->InforKwWyplMiesiacami[11]->KwWyplaconaKraj->SetValue(gr(12345));
    Drain(*form);
    EXPECT_EQ(form->RazemKwPoOdliczKwWolnychKraj->Value(), gr(262345));
}

TEST(PITRTotal, ExtendedRangeComputesButReportsNothing)
{
    auto form = NewRoot<TPITR>(nullptr, true, u"", kdPod);
    form->SetCheckAllErrors(true);
    EXPECT_TRUE(form->Zakres->Uproszczony->Value());
    // 2600 is above both the 1000 paid and the 2280 limit, so the simplified range would report it
    // twice. Here just the remainder, cut to 0, may show.
    form->Zakres->Rozszerzony->SetValue(true);
    auto* jan = form->InforKwWyplMiesiacami[0];
    jan->KwWyplaconaKraj->SetValue(zl(1000));
    jan->KwWolnaArt21Ust1Pkt17Kraj->SetValue(zl(2600));
    Drain(*form);
    EXPECT_EQ(jan->KwPoOdliczKwWolnychKraj->Value(), zl(0));
    EXPECT_EQ(jan->KwWolnaArt21Ust1Pkt17Kraj->ErrorCount(), 0);
    EXPECT_EQ(jan->KwWolnaArt21Ust1Pkt16LitBKraj->ErrorCount(), 0);
}

TEST(PITRForm, CaptionVersionAndStructure)
{
    auto form = NewRoot<TPITR>(nullptr, true, u"PIT/R", kdMal);
    Drain(*form);
    EXPECT_EQ(form->Caption(), u"PIT-R");
    EXPECT_EQ(form->GetVersion(), u"18");
    EXPECT_EQ(form->RokPodatkowy->Value(), 2016);
    EXPECT_EQ(form->GetKogoDane(), kdMal);
}

} // namespace
