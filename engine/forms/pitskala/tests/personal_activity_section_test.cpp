/*
 * Runs the limits on personal activity costs through a whole return: revenue and costs are typed,
 * Calculate is called, and the costs, the income or loss and the messages are read back. The
 * number of relationships is an answer on the form, so the tests also cover a return where it was
 * not given.
 */
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PersonalActivitySection.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

TEST(PersonalActivitySection, Item5CostsAreCappedByTheRelationships) {
    struct Case {
        const char* name;
        int ilosc; // -1 not answered, 0 one, 1 several
        std::optional<Amount> costs;
        bool info;
        // How many messages asking for the number of relationships are expected.
        size_t askForNumber;
    };
    // The same 1500 is typed each time. Without an answer the limit for one relationship applies,
    // and the return both reports the cut and asks for the number.
    const Case cases[] = {
        {"one relationship", 0, Zl(1335), true, 0},
        {"several relationships", 1, Zl(1500), false, 0},
        {"not answered", -1, Zl(1335), true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new set, so an answer or message from the previous one cannot carry
        // over.
        auto set = NewSet(Rodzaj::Podatnika);
        set->SetCheckAllErrors(true);
        TPITSkala* form = set->AddPITSkala(kdPod);
        SetPIT37(form);
        auto* row = form->DochodyDzialOsob->GetDochody(kdPod);
        auto* koszty = row->PIT36PIT37_KosztyDzialOsob;
        auto* pkt5 = koszty->PIT36_ppKosztyDzialOsob_Art13Pkt5;
        Type(row->PIT36PIT37_PrzychDzialOsob->PIT36PIT37_ppKrajPrzychDzialOsob, 5000);
        Type(pkt5->PIT36PIT37_ppKosztyDzialOsob_Art13Pkt5KwKraj, 1500);
        // The value doubles as the index of the answer to tick; -1 leaves every answer untouched.
        if (c.ilosc >= 0)
            pkt5->PIT36PIT37_ppKosztyDzialOsob_Art13Pkt5IloscPodm->GetItems(c.ilosc)->SetValue(
                true);
        Calculate(set.get());
        EXPECT_EQ(pkt5->PIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt5Kw->NullableValue(), c.costs);
        EXPECT_EQ(koszty->NullableValue(), c.costs);
        // The income uses the capped costs: 5000 - 1335 = 3665 for one relationship, 5000 - 1500 =
        // 3500 for several. Every case expects costs, so the dereference is valid.
        EXPECT_EQ(row->PIT36PIT37_DochodDzialOsob->NullableValue(),
                  std::optional<Amount>(Amount::fromUnits(5000) - *c.costs));
        const auto info = MessagesStartingWith(form, u"Kwotę kosztów uzyskania przychodu z tytułu "
                                                     u"jednego stosunku prawnego art. 13 pkt 5");
        // Stops here on a wrong count, because info[0] is read below.
        ASSERT_EQ(info.size(), c.info ? 1u : 0u);
        if (c.info) {
            EXPECT_EQ(info[0].weight, errInfo);
            EXPECT_EQ(info[0].node, pkt5->PIT36PIT37_ppKosztyDzialOsob_Art13Pkt5KwKraj);
            EXPECT_NE(info[0].text.find(TaxLimitText(1, 2016)), std::u16string::npos);
        }
        EXPECT_EQ(MessagesStartingWith(form, u"Nie określono ilości stosunków prawnych").size(),
                  c.askForNumber);
    }
}

// Revenue alone must not turn missing costs into a zero. The same return is then calculated again
// with 4000 in the group without a limit, which passes whole and leaves a loss of 4000 - 100 =
// 3900.
TEST(PersonalActivitySection, NoCostsInAnyGroupLeaveTheRowEmpty) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set->AddPITSkala(kdPod);
    auto* row = form->DochodyDzialOsob->GetDochody(kdPod);
    Type(row->PIT36PIT37_PrzychDzialOsob->PIT36PIT37_ppKrajPrzychDzialOsob, 100);
    Calculate(set.get());
    EXPECT_EQ(row->PIT36PIT37_KosztyDzialOsob->NullableValue(), std::nullopt);

    auto* rest = row->PIT36PIT37_KosztyDzialOsob->PIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8;
    Type(rest->PIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwKraj, 4000);
    Calculate(set.get());
    EXPECT_EQ(row->PIT36PIT37_KosztyDzialOsob->NullableValue(), Zl(4000));
    EXPECT_EQ(row->PIT36PIT37_StrataDzialOsob->NullableValue(), Zl(3900));
}

} // namespace
} // namespace vimo
