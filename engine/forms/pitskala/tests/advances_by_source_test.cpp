/*
 * Checks the advance fields that stand beside the revenue of each source: the message for revenue
 * with no advance, the total of one person's advances, and the captions that depend on the kind of
 * return. Every case builds its own Deductions, types into one person's column, calculates and
 * reads the fields back. The message tests share one filter that goes by the opening words.
 */
#include "engine/forms/pitskala/EmploymentSection.h"
#include "engine/forms/pitskala/PensionBusinessSections.h"
#include "engine/forms/pitskala/PersonalActivitySection.h"
#include "engine/forms/pitskala/tests/DeductionsTestSet.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

// The prefix stops where the PIT-37 and PIT-36 wordings part, so one filter finds both; other
// messages on the node are ignored and the full text is left to the caller to compare.
std::vector<Message> MissingAdvance(TFormNode* ANode) {
    std::vector<Message> out;
    for (Message& m : MessagesOn(ANode))
        if (m.text.starts_with(u"Podano przychód, a nie podano kwoty"))
            out.push_back(m);
    return out;
}

// The third row repeats the first except for a typed 0, which shows that an entered zero counts as
// an answer while an empty field does not.
TEST(AdvancesBySource, RevenueWithoutItsAdvance) {
    struct Case {
        const char* name;
        bool pit37;
        bool advanceZero;
        const char16_t* text; // nullptr: no message
    };
    const Case cases[] = {
        {"PIT-37", true, false,
         u"Podano przychód, a nie podano kwoty zaliczki pobranej przez płatnika. Jeśli zaliczki "
         u"pobranej przez płatnika nie było, wpisz 0."},
        {"PIT-36", false, false,
         u"Podano przychód, a nie podano kwoty należnej zaliczki. Jeśli należnej zaliczki nie "
         u"było, wpisz 0."},
        {"advance typed 0", true, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Deductions d(c.pit37);
        auto* row = d.form->DochodyDzialOsob->DochodyOsoby(kdPod);
        Type(row->PIT36PIT37_PrzychDzialOsob->PIT36PIT37_ppKrajPrzychDzialOsob, 5000);
        if (c.advanceZero)
            Type(row->PIT36PIT37_ZalDzialOsob, 0);
        d.calculate();
        const auto msgs = MissingAdvance(row->PIT36PIT37_ZalDzialOsob);
        if (!c.text) {
            EXPECT_TRUE(msgs.empty());
            continue;
        }
        // ASSERT rather than EXPECT: it leaves the test before msgs[0] is read from an empty
        // vector.
        ASSERT_EQ(msgs.size(), 1u);
        EXPECT_EQ(msgs[0].weight, errLow);
        EXPECT_EQ(Utf8(msgs[0].text), Utf8(c.text));
    }
}

// The same revenue of 100 with an empty advance gives one message on a PIT-37 and none on a
// PIT-36, unlike the source in the test above, which asks on both.
TEST(AdvancesBySource, OtherSourcesAskForTheAdvanceOnPit37Only) {
    for (bool pit37 : {false, true}) {
        SCOPED_TRACE(pit37 ? "PIT-37" : "PIT-36");
        Deductions d(pit37);
        d.inneZrodla(100);
        d.calculate();
        auto* advance = d.form->DochodyInneZrodla->DochodyOsoby(kdPod)->PIT36PIT37_ZalInneZrodla;
        EXPECT_EQ(MissingAdvance(advance).size(), pit37 ? 1u : 0u);
    }
}

TEST(AdvancesBySource, SumOfThePersonsAdvances) {
    Deductions d(false);
    auto* total = d.form->RazemDochodyMalzonkow->DochodyOsoby(kdPod)->PIT36PIT37_RazemZal;
    d.calculate();
    // With no advance entered the total is empty, not 0.
    EXPECT_EQ(total->NullableValue(), std::nullopt);
    Type(d.form->DochodyDG->DochodyOsoby(kdPod)->PIT36_ZalDG->PIT36_pp1ZalDG, 1200);
    d.calculate();
    // One source filled in is enough for a total: the empty advances of the other sources add
    // nothing and do not keep it empty.
    EXPECT_EQ(total->NullableValue(), Zl(1200));
    EXPECT_EQ(Utf8(total->Caption()), "RAZEM\r\nNależna zaliczka, w tym zaliczka pobrana przez "
                                      "płatnika");
}

TEST(AdvancesBySource, CaptionsFollowTheForm) {
    Deductions d(false);
    auto* sp = d.form->DochodyStosunekPracy->DochodyOsoby(kdPod)->PIT36PIT37_ZalSP;
    auto* emer = d.form->DochodyEmerytura->DochodyOsoby(kdPod)->PIT36PIT37_ZalEmer;
    d.calculate();
    EXPECT_EQ(Utf8(sp->Caption()), "Należna zaliczka, w tym zaliczka pobrana przez płatnika");
    // The kind is switched on a form already calculated; sp and emer still point to the same
    // nodes, and their captions must change in place with the next pass.
    SetPIT37(d.form);
    d.calculate();
    EXPECT_EQ(Utf8(sp->Caption()), "Zaliczka pobrana przez płatnika");
    EXPECT_EQ(Utf8(emer->Caption()), "Emerytury - renty oraz inne krajowe świadczenia, o których "
                                     "mowa w art. 34 ust. 7 ustawy\r\nZaliczka pobrana przez "
                                     "płatnika");
}

} // namespace
} // namespace vimo
