// The previous-year engine's PIT/O annexes and its whole-złoty advances, driven through its
// exports as the importer drives them: one PIT/O list per return whichever person asks, a
// second annex that leaves the first one's amounts as the first annex computes them, and the
// advance of position 41 kept in whole złoty.

#include "engine/tests/InterfaceHelpers.h"
#include "engine/transfer/include/DataTransferIntf2015.h"
#include "platform/Bstr.h"
#include "platform/DynamicLibrary.h"

#include <gtest/gtest.h>

#include <string>

using namespace vimo;
using namespace vimo::dti2015;
using namespace vimo::years_test;

namespace previous_year_annexes {

template <class T> ComPtr<T> asInterface(IInterface* obj, const TGUID& iid) {
    void* p = nullptr;
    if (!obj || obj->QueryInterface(iid, &p) != S_OK)
        return {};
    return ComPtr<T>::attach(static_cast<T*>(p));
}

// Both engines stay loaded for the test program: objects of an engine never outlive its code.
DynamicLibrary& annexEngine(bool APreviousYear) {
    static auto* previous = [] {
        auto* l = new DynamicLibrary;
        l->tryLoad(std::string(VIMO_LIB_DIR) + "/libVimoCalc2015ZOQ.so");
        return l;
    }();
    static auto* current = [] {
        auto* l = new DynamicLibrary;
        l->tryLoad(VIMO_ENGINE_LIB);
        return l;
    }();
    return APreviousYear ? *previous : *current;
}

void typeInto(dti::IDataTransferForm* AForm, uint16_t ANumber, std::u16string_view AText) {
    auto item = own(AForm->FindItem(ANumber));
    ASSERT_TRUE(item) << ANumber;
    item->SetAsText(BstrHolder(AText).get());
}

// An amount scaled by 10,000; -1 when the form has no such item.
int64_t amountOf(dti::IDataTransferForm* AForm, uint16_t ANumber) {
    auto item = own(AForm->FindItem(ANumber));
    return item ? item->GetAsCurr() : -1;
}

int32_t countOf(dti::IDataTransferForm* AForm, uint16_t ANumber) {
    auto item = own(AForm->FindItem(ANumber));
    return item ? item->GetAsInt() : -1;
}

bool emptyAt(dti::IDataTransferForm* AForm, uint16_t ANumber) {
    auto item = own(AForm->FindItem(ANumber));
    return item && BstrHolder(item->GetAsText()).str().empty();
}

constexpr int64_t zl(int64_t AZlote) {
    return AZlote * 10000;
}

class PreviousYearAnnexes : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(annexEngine(true).isLoaded()) << annexEngine(true).lastError();
        create_ = annexEngine(true).get<CreateDataTransferSetFn>("CreateDataTransferSet");
        ASSERT_NE(create_, nullptr);
    }
    ComPtr<IDataTransferSet> newSet(TDataTransfer_RodzajRozliczenia AKind) {
        return own(create_(AKind));
    }
    CreateDataTransferSetFn create_ = nullptr;
};

// A PIT/O belongs to its return, not to a person: each return holds one list, whose annexes have
// the columns of both persons, so asking for the spouse's PIT/O answers the return's own list.
TEST_F(PreviousYearAnnexes, APitOListIsTheReturnsWhicheverPersonAsks) {
    struct Case {
        const char* what;
        TDataTransfer_RodzajRozliczenia settlement;
        TVimo kind;
        TKogoDanePIT filer;
    } cases[] = {
        {"PIT-37 of a single taxpayer", rrPodatnika, PIT37, kogo_podatnika},
        {"joint PIT-36", rrMalzonkowRazem, PIT36, kogo_podatnika},
        {"joint PIT-37", rrMalzonkowRazem, PIT37, kogo_podatnika},
        {"the spouse's own PIT-37", rrMalzonkowOsobno, PIT37, kogo_malzonka},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto set = newSet(c.settlement);
        ASSERT_TRUE(set);
        auto form = own(set->GetPIT(c.kind, c.filer, 0, 1));
        ASSERT_TRUE(form);
        auto lookup = asInterface<IDataTransferPITForm>(form.get(), IID_IDataTransferPITForm);
        ASSERT_TRUE(lookup);
        auto bySpouse = own(lookup->GetPIT(PITO, kogo_malzonka, 0, 1));
        ASSERT_TRUE(bySpouse);
        EXPECT_EQ(own(lookup->GetPIT(PITO, kogo_podatnika, 0, 0)).get(), bySpouse.get());
        EXPECT_EQ(own(lookup->GetPIT(PITO, 0, 0)).get(), bySpouse.get());
        // The annex is the filer's, whoever asked for it.
        EXPECT_EQ(bySpouse->KogoForm(), c.filer == kogo_podatnika ? dti::kdtPod : dti::kdtMal);
        // The taxpayer's second PIT/O is the list's second, with the number 2.
        auto second = own(lookup->GetPIT(PITO, kogo_podatnika, 1, 1));
        ASSERT_TRUE(second);
        EXPECT_NE(second.get(), bySpouse.get());
        EXPECT_EQ(own(lookup->GetPIT(PITO, kogo_malzonka, 1, 0)).get(), second.get());
        EXPECT_FALSE(own(lookup->GetPIT(PITO, kogo_malzonka, 2, 0)));
        set->Calculate();
        EXPECT_EQ(countOf(bySpouse.get(), 4), 1);
        EXPECT_EQ(countOf(second.get(), 4), 2);
        if (auto skala =
                asInterface<IDataTransferPITSkala>(form.get(), IID_IDataTransferPITSkala)) {
            EXPECT_EQ(skala->PITOCount(), 2);
        }
    }
}

// PIT/O no. 1 of a PIT-37 with its deductions typed, calculated; then, as the importer reads a
// second PIT/O, annex no. 2 made (with a donation in its part D or none) and the set calculated
// again. Only annex no. 1 computes deductions from its own inputs, so they stay; the amounts
// given of the donations are the sum of part D over every PIT/O of the return, so they take in
// the second annex's donation.
TEST_F(PreviousYearAnnexes, ASecondPitOLeavesTheFirstOnesAmountsAsTheFirstComputesThem) {
    enum Second { kNone, kEmpty, kWithDonation };
    struct Row {
        const char* what;
        uint16_t number;
        int64_t none, empty, withDonation; // scaled amounts after each way
    } rows[] = {
        {"returned benefits typed (21a)", 1021, zl(100), zl(100), zl(100)},
        {"returned benefits deducted (21)", 21, zl(100), zl(100), zl(100)},
        {"internet expenses typed (25a)", 1025, zl(200), zl(200), zl(200)},
        {"internet relief (25)", 25, zl(200), zl(200), zl(200)},
        {"IKZE payments typed (29a)", 1029, zl(300), zl(300), zl(300)},
        {"IKZE deduction (29)", 29, zl(300), zl(300), zl(300)},
        {"pupils' training typed (36a)", 1036, zl(400), zl(400), zl(400)},
        {"pupils' training relief (36)", 36, zl(400), zl(400), zl(400)},
        {"other tax reliefs typed (46a)", 1046, zl(80), zl(80), zl(80)},
        {"other tax reliefs (46)", 46, zl(80), zl(80), zl(80)},
        {"medicines of January typed (19a)", 1019, zl(150), zl(150), zl(150)},
        {"rehabilitation deduction (19)", 19, zl(50), zl(50), zl(50)},
        {"donee 1's public-benefit donation (D.1.10a)", 1060, zl(50), zl(50), zl(50)},
        {"public-benefit donations given (11a)", 1011, zl(50), zl(50), zl(60)},
        {"public-benefit deduction (11)", 11, zl(50), zl(50), zl(60)},
        {"deductions from income in total (34)", 34, zl(700), zl(700), zl(710)},
        {"deductions from tax in total (48)", 48, zl(480), zl(480), zl(480)},
    };
    for (Second way : {kNone, kEmpty, kWithDonation}) {
        SCOPED_TRACE(static_cast<int>(way));
        auto set = newSet(rrPodatnika);
        auto pit37 = own(set->GetPIT(PIT37, kogo_podatnika, 0, 1));
        ASSERT_TRUE(pit37);
        auto skala = asInterface<IDataTransferPITSkala>(pit37.get(), IID_IDataTransferPITSkala);
        ASSERT_TRUE(skala);
        typeInto(pit37.get(), 37, u"50000,00");
        auto first = own(skala->GetDataTransferPITO(0, 1));
        ASSERT_TRUE(first);
        set->SetinitializingValues(1);
        for (auto [number, typed] : {std::pair<uint16_t, std::u16string_view>{1019, u"150,00"},
                                     {1021, u"100,00"},
                                     {1025, u"200,00"},
                                     {1029, u"300,00"},
                                     {1036, u"400,00"},
                                     {1046, u"80,00"},
                                     {1060, u"50,00"}})
            typeInto(first.get(), number, typed);
        set->SetinitializingValues(0);
        set->Calculate();
        // Held to the end: a wrapper that goes takes its annex with it.
        ComPtr<IDataTransferPITO> second;
        if (way != kNone) {
            second = own(skala->GetDataTransferPITO(1, 1));
            ASSERT_TRUE(second);
            if (way == kWithDonation) {
                set->SetinitializingValues(1);
                typeInto(second.get(), 1060, u"10,00");
                set->SetinitializingValues(0);
            }
            set->Calculate();
            // The later annex computes no deduction of its own.
            EXPECT_TRUE(emptyAt(second.get(), 11));
            EXPECT_TRUE(emptyAt(second.get(), 34));
            EXPECT_EQ(countOf(second.get(), 4), 2);
        }
        EXPECT_EQ(countOf(first.get(), 4), 1);
        for (const Row& row : rows) {
            const int64_t expected = way == kNone    ? row.none
                                     : way == kEmpty ? row.empty
                                                     : row.withDonation;
            EXPECT_EQ(amountOf(first.get(), row.number), expected) << row.what;
        }
    }
}

// The amounts given of the donations are computed from part D. A value typed there with no
// donee behind it is the user's only while it is the last value typed: making a second PIT/O
// types nothing and keeps it, while typing any other value lets the sum of part D (empty) take
// its place.
TEST_F(PreviousYearAnnexes, AnAmountGivenTypedWithoutItsDoneesFollowsPartD) {
    enum Then { kNothing, kSecondAnnex, kAnotherValue };
    struct Case {
        Then then;
        bool kept;
    } cases[] = {{kNothing, true}, {kSecondAnnex, true}, {kAnotherValue, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.then));
        auto set = newSet(rrPodatnika);
        auto pit37 = own(set->GetPIT(PIT37, kogo_podatnika, 0, 1));
        auto skala = asInterface<IDataTransferPITSkala>(pit37.get(), IID_IDataTransferPITSkala);
        ASSERT_TRUE(skala);
        typeInto(pit37.get(), 37, u"50000,00");
        auto first = own(skala->GetDataTransferPITO(0, 1));
        ASSERT_TRUE(first);
        typeInto(first.get(), 1011, u"50,00");
        set->Calculate();
        ComPtr<IDataTransferPITO> second;
        if (c.then == kSecondAnnex)
            second = own(skala->GetDataTransferPITO(1, 1));
        else if (c.then == kAnotherValue)
            typeInto(first.get(), 1021, u"100,00");
        set->Calculate();
        if (c.kept) {
            EXPECT_EQ(amountOf(first.get(), 1011), zl(50));
        } else {
            EXPECT_TRUE(emptyAt(first.get(), 1011));
            EXPECT_TRUE(emptyAt(first.get(), 11));
        }
    }
}

// The advance of the employment income (position 41 of PIT-37, the taxpayer's) is an amount in
// whole złoty in both engines: typed grosze round to the nearest złoty, halves away from zero.
TEST(PreviousYearAdvances, TheEmploymentAdvanceIsKeptInWholeZloty) {
    struct Case {
        std::u16string_view typed;
        int64_t read;
    } cases[] = {
        {u"123,45", zl(123)}, {u"123,50", zl(124)},   {u"0,49", 0},
        {u"1000", zl(1000)},  {u"2499,99", zl(2500)},
    };
    // One run per case on a new set of either engine (their interfaces differ by year).
    const auto check = [&](auto* ASet, auto AKind) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.typed.begin(), c.typed.end()));
            auto pit37 = own(ASet->GetPIT(AKind, kogo_podatnika, 0, 1));
            ASSERT_TRUE(pit37);
            typeInto(pit37.get(), 37, u"50000,00");
            typeInto(pit37.get(), 41, c.typed);
            ASet->Calculate();
            EXPECT_EQ(amountOf(pit37.get(), 41), c.read);
            // Written as an amount with grosze, the same.
            auto item = own(pit37->FindItem(41));
            ASSERT_TRUE(item);
            item->SetAsCurr(c.read + 4500);
            ASet->Calculate();
            EXPECT_EQ(amountOf(pit37.get(), 41), c.read);
        }
    };
    for (bool previousYear : {true, false}) {
        SCOPED_TRACE(previousYear ? "2015" : "2016");
        DynamicLibrary& engine = annexEngine(previousYear);
        ASSERT_TRUE(engine.isLoaded()) << engine.lastError();
        if (previousYear) {
            auto create = engine.get<CreateDataTransferSetFn>("CreateDataTransferSet");
            ASSERT_NE(create, nullptr);
            check(own(create(rrPodatnika)).get(), PIT37);
        } else {
            auto create = engine.get<dti::CreateDataTransferSetFn>("CreateDataTransferSet");
            ASSERT_NE(create, nullptr);
            check(own(create(rrPodatnika)).get(), dti::PIT37);
        }
    }
}

} // namespace previous_year_annexes
