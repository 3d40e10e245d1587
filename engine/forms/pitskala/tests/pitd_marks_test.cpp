/*
 * Checks that the two marks about the PIT/D, its owner and the form code, are given together.
 * Ticking just one puts a message on the other, unless a PIT/D is attached to the return. Marks
 * are set first and messages read after calculate().
 */
#include "engine/forms/pitskala/PitdMarksAndSignatures.h"
#include "engine/forms/pitskala/tests/DeductionsTestSet.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

struct Marks {
    // Must stay the first member: the two pointers below are initialised from d.form, and members
    // are initialised in the order of declaration.
    Deductions d{false};
    TPIT36PIT37_ZalacznikPITDDolacza* owner =
        pitskala_nodes::FormPart<TPIT36PIT37_ZalacznikPITDDolacza>(d.form);
    TPIT36PIT37_KodFormularzaDlaPITD* code =
        pitskala_nodes::FormPart<TPIT36PIT37_KodFormularzaDlaPITD>(d.form);
};

// Takes the ticked field first and the unanswered one second. The casts are unchecked, so both
// nodes have to be TPoleFormularza.
std::u16string MarkText(TFormNode* AFirst, TFormNode* ASecond) {
    return u"W poz. " + static_cast<TPoleFormularza*>(AFirst)->NumerPola() +
           u" zaznaczono jeden z kwadratów, a nie określono zaznaczenia w poz. " +
           static_cast<TPoleFormularza*>(ASecond)->NumerPola() + u".";
}

TEST(PitdMarks, OneMarkWithoutTheOther) {
    {
        SCOPED_TRACE("form code without the owner");
        Marks m;
        m.code->PIT36->SetValue(true);
        m.d.calculate();
        const auto msgs = MessagesOn(m.owner);
        ASSERT_EQ(msgs.size(), 1u);
        EXPECT_EQ(msgs[0].weight, errLow);
        EXPECT_EQ(Utf8(msgs[0].text), Utf8(MarkText(m.code, m.owner)));
        EXPECT_TRUE(MessagesOn(m.code).empty());
    }
    {
        SCOPED_TRACE("owner without the form code");
        // A fresh return is needed, since the code ticked in the block above would complete the
        // pair.
        Marks m;
        m.owner->Malzonek->SetValue(true);
        m.d.calculate();
        const auto msgs = MessagesOn(m.code);
        ASSERT_EQ(msgs.size(), 1u);
        EXPECT_EQ(Utf8(msgs[0].text), Utf8(MarkText(m.owner, m.code)));
    }
}

// The form code alone is ticked, which without the annex gives a message on the owner; here the
// attached PIT/D is the only difference.
TEST(PitdMarks, NoCrossCheckWithAPitdAttached) {
    Marks m;
    ASSERT_NE(m.d.form->VimoD->AddPITD(), nullptr);
    m.code->PIT36->SetValue(true);
    m.d.calculate();
    EXPECT_TRUE(MessagesOn(m.owner).empty());
}

} // namespace
} // namespace vimo
