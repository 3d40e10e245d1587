#include "EngineSetLib.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace vimo;
using namespace vimo::dti;
using namespace vimo::enginetest;

namespace {

// The relief for one child of 2016 for a whole year: 12 x 92,67.
constexpr int64_t kUlgaNaDziecko = zl(1112, 4);

void tick(IDataTransferForm* form, std::u16string_view symbol) {
    auto item = own(form->FindItem(Arg(symbol)));
    ASSERT_TRUE(item) << std::string(symbol.begin(), symbol.end());
    item->SetAsBool(1);
}

ComPtr<IDataTransferItem> item(IDataTransferForm* form, uint16_t nr) {
    auto i = own(form->FindItem(nr));
    EXPECT_TRUE(i) << nr;
    return i;
}

int64_t amount(IDataTransferForm* form, uint16_t nr) {
    auto i = item(form, nr);
    return i ? i->GetAsCurr() : -1;
}

// A taxpayer filing alone: a PIT-37 with one PIT/O claiming the child relief for two children
// all year, and two PIT-11 of half a year each, everything filled by field number the way a
// host fills a new set.
class TaxpayerSet : public EngineSetTest {
protected:
    void SetUp() override {
        EngineSetTest::SetUp();
        set = engine().newSet(rrPodatnika);
        set->SetinitializingValues(1);
        pit37 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT37));
        ASSERT_TRUE(pit37);
        pito = own(pit37->GetDataTransferPITO(0, 1));
        ASSERT_TRUE(pito);
        for (int32_t i = 0; i < 2; ++i) {
            pit11.push_back(own(set->GetPIT11(kogo_podatnika, i, 1)));
            ASSERT_TRUE(pit11.back());
        }
        set->SetinitializingValues(0);

        for (auto& f : pit11) {
            type(f.get(), 29, u"30000,00");
            type(f.get(), 1030, u"667,50");
            type(f.get(), 33, u"3000,00");
            type(f.get(), 70, u"4113,00");
            type(f.get(), 72, u"2000,00");
        }
        // Children 1 and 2 of part E by their PESEL, each with the taxpayer's whole-year box.
        type(pito.get(), 151, u"12222212343");
        tick(pito.get(), u"155_1");
        type(pito.get(), 161, u"14311512341");
        tick(pito.get(), u"165_1");
        set->Calculate();
    }

    ComPtr<IDataTransferSet> set;
    ComPtr<IDataTransferPITSkala> pit37;
    ComPtr<IDataTransferPITO> pito;
    std::vector<ComPtr<IDataTransferPIT11>> pit11;
};

TEST_F(TaxpayerSet, ThePIT37IsCalculatedFromThePIT11WithTheChildReliefApplied) {
    // The annex: two children, the relief computed by the program for each and in total.
    EXPECT_EQ(item(pito.get(), 40)->GetAsInt(), 2);
    EXPECT_EQ(amount(pito.get(), 159), kUlgaNaDziecko);
    EXPECT_EQ(amount(pito.get(), 169), kUlgaNaDziecko);
    EXPECT_EQ(amount(pito.get(), 41), 2 * kUlgaNaDziecko);
    EXPECT_EQ(amount(pito.get(), 48), 2 * kUlgaNaDziecko);
    for (uint16_t pesel : {151, 161})
        EXPECT_EQ(item(pito.get(), pesel)->ErrorCount(), 0) << pesel;

    // Revenue, costs, advances and both contributions carried from the two PIT-11.
    const struct {
        uint16_t nr;
        int64_t value;
    } carried[] = {
        {37, zl(60000)}, {1038, zl(1335)}, {41, zl(6000)}, {1099, zl(8226)}, {1116, zl(4000)}};
    for (const auto& c : carried) {
        SCOPED_TRACE(c.nr);
        EXPECT_EQ(amount(pit37.get(), c.nr), c.value);
        EXPECT_EQ(item(pit37.get(), c.nr)->GetValueState(), vs_default);
    }
    // The scale tax of the single return (18 % of 50 439 less 556,02), less the health
    // contributions and the child relief, which the tax left after them holds whole.
    const struct {
        uint16_t nr;
        int64_t value;
    } computed[] = {
        {39, zl(58665)},     {99, zl(8226)},  {103, zl(50439)}, {112, zl(50439)},
        {113, zl(8523)},     {115, zl(8523)}, {116, zl(4000)},  {120, 2 * kUlgaNaDziecko},
        {122, zl(2298, 92)}, {126, zl(2299)}, {127, zl(6000)},  {128, 0},
        {129, zl(3701)},     {135, zl(3701)}};
    for (const auto& c : computed) {
        SCOPED_TRACE(c.nr);
        EXPECT_EQ(amount(pit37.get(), c.nr), c.value);
    }
    // Nothing of the relief is left over for the extra refund.
    EXPECT_EQ(item(pit37.get(), 134)->GetIsEmpty(), 1);
}

TEST_F(TaxpayerSet, TheAnnexStartsWithTheReliefComputedByTheProgram) {
    auto byProgram = own(pito->FindItem(Arg(u"1041_2")));
    ASSERT_TRUE(byProgram);
    EXPECT_EQ(byProgram->GetAsBool(), 1);
    EXPECT_EQ(own(pito->FindItem(Arg(u"1041_1")))->GetAsBool(), 0);
}

TEST_F(TaxpayerSet, ChangesInTheInformationReturnsAndTheAnnexReachTheReturn) {
    // A larger advance on one PIT-11 raises the overpayment by the same amount.
    type(pit11[1].get(), 33, u"3500,00");
    set->Calculate();
    EXPECT_EQ(amount(pit37.get(), 41), zl(6500));
    EXPECT_EQ(amount(pit37.get(), 129), zl(4201));

    // One child for part of the year only: January to June, the relief shrinks to 6 months.
    auto wholeYear = own(pito->FindItem(Arg(u"165_1")));
    wholeYear->SetAsBool(0);
    for (int m = 1; m <= 6; ++m)
        own(pito->FindItem(Arg(u"167_" + std::u16string(1, char16_t(u'0' + m)))))->SetAsBool(1);
    set->Calculate();
    EXPECT_EQ(amount(pito.get(), 169), zl(556, 2));
    EXPECT_EQ(amount(pit37.get(), 120), kUlgaNaDziecko + zl(556, 2));
    EXPECT_EQ(amount(pit37.get(), 126), zl(2855));
    EXPECT_EQ(amount(pit37.get(), 129), zl(3645));
}

// The same annex in a joint set, the spouse with a PIT-11 of his own: each PIT-11 reaches its
// person's column, and the relief comes off the tax on half the joint base.
class JointSet : public EngineSetTest {};

TEST_F(JointSet, SpousesFilingJointlyEachCarryTheirOwnPIT11) {
    auto set = engine().newSet(rrMalzonkowRazem);
    set->SetinitializingValues(1);
    auto pit37 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT37));
    auto pito = own(pit37->GetDataTransferPITO(0, 1));
    auto own11 = own(set->GetPIT11(kogo_podatnika, 0, 1));
    auto spouse11 = own(set->GetPIT11(kogo_malzonka, 0, 1));
    set->SetinitializingValues(0);
    ASSERT_TRUE(pit37 && pito && own11 && spouse11);
    const struct {
        IDataTransferForm* form;
        const char16_t *revenue, *advance, *social, *health;
    } inputs[] = {{own11.get(), u"60000", u"6000", u"8226", u"4000"},
                  {spouse11.get(), u"30000", u"2000", u"4113", u"2000"}};
    for (const auto& in : inputs) {
        type(in.form, 29, in.revenue);
        type(in.form, 1030, u"1335");
        type(in.form, 33, in.advance);
        type(in.form, 70, in.social);
        type(in.form, 72, in.health);
    }
    type(pito.get(), 151, u"12222212343");
    tick(pito.get(), u"155_1");
    type(pito.get(), 161, u"14311512341");
    tick(pito.get(), u"165_1");
    set->Calculate();

    // Half of 50 439 + 24 552 is 37 495,50, rounded to 37 496; twice (6 749,28 - 556,02).
    const struct {
        uint16_t nr;
        int64_t value;
    } expected[] = {{37, zl(60000)},     {68, zl(30000)},  {99, zl(8226)},
                    {100, zl(4113)},     {103, zl(50439)}, {104, zl(24552)},
                    {111, zl(74991)},    {112, zl(37496)}, {113, zl(12386, 52)},
                    {116, zl(4000)},     {117, zl(2000)},  {120, 2 * kUlgaNaDziecko},
                    {122, zl(4162, 44)}, {126, zl(4162)},  {127, zl(8000)},
                    {129, zl(3838)},     {135, zl(3838)}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.nr);
        EXPECT_EQ(amount(pit37.get(), e.nr), e.value);
    }
    // The spouse claims nothing on the annex.
    EXPECT_EQ(item(pit37.get(), 121)->GetIsEmpty(), 1);
}

// A host that loads a stored set writes everything inside the loading bracket and calculates
// once at its end: the same return comes out.
class LoadedSet : public EngineSetTest {};

TEST_F(LoadedSet, ValuesWrittenWhileLoadingGiveTheSameReturn) {
    auto set = engine().newSet(rrPodatnika);
    auto pit37 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT37));
    auto pito = own(pit37->GetDataTransferPITO(0, 1));
    auto first = own(set->GetPIT11(kogo_podatnika, 0, 1));
    auto second = own(set->GetPIT11(kogo_podatnika, 1, 1));
    ASSERT_TRUE(pit37 && pito && first && second);
    set->SetLoadingData(1);
    for (IDataTransferForm* f : {static_cast<IDataTransferForm*>(first.get()),
                                 static_cast<IDataTransferForm*>(second.get())}) {
        type(f, 29, u"30000,00");
        type(f, 1030, u"667,50");
        type(f, 33, u"3000,00");
        type(f, 70, u"4113,00");
        type(f, 72, u"2000,00");
    }
    type(pito.get(), 151, u"12222212343");
    tick(pito.get(), u"155_1");
    type(pito.get(), 161, u"14311512341");
    tick(pito.get(), u"165_1");
    set->SetLoadingData(0);
    set->Calculate();
    EXPECT_EQ(amount(pit37.get(), 99), zl(8226));
    EXPECT_EQ(amount(pit37.get(), 116), zl(4000));
    EXPECT_EQ(amount(pit37.get(), 120), 2 * kUlgaNaDziecko);
    EXPECT_EQ(amount(pit37.get(), 126), zl(2299));
    EXPECT_EQ(amount(pit37.get(), 129), zl(3701));
}

} // namespace
