#include "EngineSetLib.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace vimo;
using namespace vimo::dti;
using namespace vimo::enginetest;

namespace {

void typeBySymbol(IDataTransferForm* form, std::u16string_view symbol, std::u16string_view text) {
    auto item = own(form->FindItem(Arg(symbol)));
    ASSERT_TRUE(item) << std::string(symbol.begin(), symbol.end());
    item->SetAsText(Arg(text));
}

struct Expected {
    uint16_t nr;
    int64_t amount; // -1: empty
};

void expectAmounts(IDataTransferForm* form, const std::vector<Expected>& expected) {
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.nr);
        auto item = own(form->FindItem(e.nr));
        ASSERT_TRUE(item);
        if (e.amount < 0) {
            EXPECT_EQ(item->GetIsEmpty(), 1);
            continue;
        }
        EXPECT_EQ(item->GetIsEmpty(), 0);
        EXPECT_EQ(item->GetAsCurr(), e.amount);
    }
}

// The employment of the year as two PIT-11 of half a year each, filled by field number:
// revenue 29, the statutory costs 30a (1030), advances 33, social 70 and health 72. A wrapper
// takes its form with it when the host lets it go, so the host keeps them.
std::vector<ComPtr<IDataTransferPIT11>> twoPit11(IDataTransferSet* set) {
    std::vector<ComPtr<IDataTransferPIT11>> forms;
    for (int32_t i = 0; i < 2; ++i) {
        forms.push_back(own(set->GetPIT11(kogo_podatnika, i, 1)));
        IDataTransferPIT11* pit11 = forms.back().get();
        EXPECT_TRUE(pit11);
        if (!pit11)
            continue;
        type(pit11, 29, u"30000,00");
        type(pit11, 1030, u"667,50");
        type(pit11, 33, u"3000,00");
        type(pit11, 70, u"4113,00");
        type(pit11, 72, u"2000,00");
    }
    return forms;
}

// One employment for the whole year: revenue 60 000, standard costs 1 335, social
// contributions 8 226, health contributions 4 000 and advances 6 000. The scale of 2016 on the
// base B: 18 % of B less the tax-reducing amount 556,02.
// The positions of the case typed into the return: the costs, contributions and health
// contributions are computed from their parts, so the parts (38a, 99a, 116a) take the values.
void typedIntoTheReturn(IDataTransferForm* pit37) {
    type(pit37, 37, u"60000,00");
    type(pit37, 1038, u"1335,00");
    type(pit37, 41, u"6000,00");
    type(pit37, 1099, u"8226,00");
    type(pit37, 1116, u"4000,00");
}

struct Case {
    const char* name;
    TDataTransfer_RodzajRozliczenia kind;
    bool fromPit11;
    int64_t base, tax, taxAfterDeductions, taxDue, overpayment;
};

class WholePit37 : public EngineSetTest, public ::testing::WithParamInterface<Case> {};

TEST_P(WholePit37, CalculatesTheReturnFromIncomeToOverpayment) {
    const Case& c = GetParam();
    auto set = engine().newSet(c.kind);
    auto pit37 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT37));
    ASSERT_TRUE(pit37);
    std::vector<ComPtr<IDataTransferPIT11>> pit11;
    if (c.fromPit11)
        pit11 = twoPit11(set.get());
    else
        typedIntoTheReturn(pit37.get());
    set->Calculate();

    expectAmounts(pit37.get(), {
                                   {37, zl(60000)},  {38, zl(1335)},
                                   {39, zl(58665)},  {41, zl(6000)},
                                   {66, zl(58665)},  {99, zl(8226)},
                                   {103, zl(50439)}, {111, zl(50439)},
                                   {112, c.base},    {113, c.tax},
                                   {115, c.tax},     {116, zl(4000)},
                                   {120, -1},        {122, c.taxAfterDeductions},
                                   {126, c.taxDue},  {127, zl(6000)},
                                   {128, 0},         {129, c.overpayment},
                                   {134, -1},        {135, c.overpayment},
                               });
    // The results are the engine's; what came from the information returns too.
    for (uint16_t nr : {39, 113, 126, 129})
        EXPECT_EQ(own(pit37->FindItem(nr))->GetValueState(), vs_default) << nr;
    EXPECT_EQ(own(pit37->FindItem(uint16_t{1038}))->GetValueState(),
              c.fromPit11 ? vs_default : vs_user);
}

INSTANTIATE_TEST_SUITE_P(
    Settlements, WholePit37,
    ::testing::Values(
        // 18 % of 50 439 = 9 079,02; less 556,02.
        Case{"individual", rrPodatnika, false, zl(50439), zl(8523), zl(4523), zl(4523), zl(1477)},
        // Half the base, 25 219,50, rounds to 25 220; twice (4 539,60 - 556,02).
        Case{"joint", rrMalzonkowRazem, false, zl(25220), zl(7967, 16), zl(3967, 16), zl(3967),
             zl(2033)},
        Case{"individual from two PIT-11", rrPodatnika, true, zl(50439), zl(8523), zl(4523),
             zl(4523), zl(1477)}),
    [](const ::testing::TestParamInfo<Case>& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ' || ch == '-')
                ch = '_';
        return n;
    });

class Pit37SubFields : public EngineSetTest {};

// A lettered part is indexed under its derived number (38a is 1038), the printed symbol is its
// user symbol only: the host reaches it by that number or through its position's parts.
TEST_F(Pit37SubFields, AreFoundByTheirDerivedNumberNotByThePrintedSymbol) {
    auto set = engine().newSet(rrPodatnika);
    auto pit37 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT37));
    auto costs = own(pit37->FindItem(uint16_t{38}));
    ASSERT_TRUE(costs);
    auto a = own(pit37->FindItem(uint16_t{1038}));
    ASSERT_TRUE(a);
    EXPECT_EQ(str(a->GetUserSymbol()), u"38a");
    EXPECT_EQ(str(a->GetSymbol()), u"1038");
    EXPECT_EQ(own(pit37->FindItem(Arg(u"1038"))).get(), a.get());
    EXPECT_EQ(own(pit37->FindItemByAnalytic(Arg(u"1038"))).get(), a.get());
    EXPECT_EQ(own(costs->GetSubField(0)).get(), a.get());
    EXPECT_FALSE(own(pit37->FindItem(Arg(u"38a"))));
    EXPECT_FALSE(own(pit37->FindItem(Arg(u"38A"))));
    for (uint16_t nr : {1099, 1116, 1132, 1134, 1137}) {
        SCOPED_TRACE(nr);
        auto part = own(pit37->FindItem(nr));
        ASSERT_TRUE(part);
        EXPECT_EQ(own(pit37->FindItem(Arg(str(part->GetSymbol())))).get(), part.get());
    }
    // Typed through the part, the position follows.
    typeBySymbol(pit37.get(), u"1099", u"1000,00");
    type(pit37.get(), 37, u"5000,00");
    set->Calculate();
    EXPECT_EQ(own(pit37->FindItem(uint16_t{99}))->GetAsCurr(), zl(1000));
}

// A part typed again after a calculation reaches its position and the totals as the first
// value did, without a full recalculation: after every write the return reads as one typed
// with that value from the start. The costs 38 are the entered costs 38a capped at the
// statutory limit; with the employment questions unanswered that is the limit of one
// employment without commuting, 1 335 zł, so 2 000 typed into 38a gives 1 335 in 38.
struct RetypedPart {
    uint16_t part;
    uint16_t position;
    std::vector<std::u16string> values;
    std::vector<int64_t> positionAmounts;
};

class Pit37RetypedParts : public EngineSetTest,
                          public ::testing::WithParamInterface<RetypedPart> {};

TEST_P(Pit37RetypedParts, EveryLaterValueReachesThePosition) {
    const RetypedPart& c = GetParam();
    auto set = engine().newSet(rrPodatnika);
    auto pit37 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT37));
    ASSERT_TRUE(pit37);
    typedIntoTheReturn(pit37.get());
    for (size_t i = 0; i < c.values.size(); ++i) {
        SCOPED_TRACE("write " + std::to_string(i + 1));
        type(pit37.get(), c.part, c.values[i]);
        set->Calculate();
        EXPECT_EQ(own(pit37->FindItem(c.position))->GetAsCurr(), c.positionAmounts[i]);
        if (c.part == 1038) {
            // A cap that took effect is told on the part the user typed, and only then.
            auto part = own(pit37->FindItem(c.part));
            bool capNote = false;
            for (int32_t e = 0; e < part->ErrorCount(); ++e)
                if (auto error = own(part->GetError(e)))
                    capNote = capNote ||
                              str(error->GetText())
                                  .starts_with(u"Kwotę kosztów uzyskania przychodu ograniczono");
            EXPECT_EQ(capNote, part->GetAsCurr() > c.positionAmounts[i]);
        }

        auto fresh = engine().newSet(rrPodatnika);
        auto freshPit37 = own(fresh->GetPITSkala(kogo_podatnika, 1, rp_PIT37));
        ASSERT_TRUE(freshPit37);
        typedIntoTheReturn(freshPit37.get());
        type(freshPit37.get(), c.part, c.values[i]);
        fresh->Calculate();
        for (uint16_t nr : {c.part, c.position, uint16_t{39}, uint16_t{99}, uint16_t{111},
                            uint16_t{116}, uint16_t{126}, uint16_t{129}}) {
            EXPECT_EQ(own(pit37->FindItem(nr))->GetAsCurr(),
                      own(freshPit37->FindItem(nr))->GetAsCurr())
                << nr;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Parts, Pit37RetypedParts,
    ::testing::Values(
        RetypedPart{
            1038, 38, {u"1000,00", u"1200,50", u"1000,00"}, {zl(1000), zl(1200, 50), zl(1000)}},
        RetypedPart{1038, 38, {u"2000,00", u"900,00", u"1335,01"}, {zl(1335), zl(900), zl(1335)}},
        RetypedPart{1099, 99, {u"7000,00", u"8226,00", u"7000,00"}, {zl(7000), zl(8226), zl(7000)}},
        RetypedPart{
            1116, 116, {u"3500,00", u"4000,00", u"3500,00"}, {zl(3500), zl(4000), zl(3500)}}),
    [](const ::testing::TestParamInfo<RetypedPart>& info) {
        return "Part" + std::to_string(info.param.part) + "_" + std::to_string(info.index);
    });

} // namespace
