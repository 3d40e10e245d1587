/*
 * Checks the limits and conflicts of the additional reduction of income and of the exempt income,
 * in the amounts left in the fields and in the messages put on them. Each test sets an income
 * through a Deductions fixture, types the competing amounts, calculates, and then picks messages
 * by the start of their text with Starting. Amounts above the room are cut to it, and the message
 * tells the person about it.
 */
#include "engine/forms/pitskala/tests/DeductionsTestSet.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

// Keeps the messages in the order the node reports them, which lets the tests index the result. It
// is empty when none begins with the prefix, so callers check the size before reading an element.
std::vector<Message> Starting(TFormNode* ANode, std::u16string_view APrefix) {
    std::vector<Message> out;
    for (Message& m : MessagesOn(ANode))
        if (std::u16string_view(m.text).starts_with(APrefix))
            out.push_back(m);
    return out;
}

TEST(ReductionAndExemption, ReductionAboveItsRoomByOneGrosz) {
    struct Case {
        const char* name;
        int grosze;
        size_t messages;
    };
    // An income of 1000 less interest of 200 leaves a room of 800. Typing 800.00 fits and gives no
    // message; 800.01 exceeds it and gives one, while the field ends at 800 in both cases.
    const Case cases[] = {{"equal to the room", 0, 0}, {"one grosz more", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Deductions d(false);
        d.inneZrodla(1000);
        auto* o = d.odliczenia();
        // The person's share of the credit interest comes from the return's amount.
        Type(d.zwrot()->PIT36PIT37_OdsetkiOdKredytu, 200);
        Type(o->PIT36_DodatkowaObnizkaDochod, 800, c.grosze);
        d.calculate();
        EXPECT_EQ(o->PIT36_DodatkowaObnizkaDochod->PIT36_ppDodatkowaObnizkaDochod->NullableValue(),
                  Zl(800));
        const auto msgs = Starting(o->PIT36_DodatkowaObnizkaDochod, u"Kwota obniżki");
        ASSERT_EQ(msgs.size(), c.messages);
        if (c.messages) {
            EXPECT_EQ(msgs[0].weight, errMid);
            EXPECT_NE(msgs[0].text.find(o->PIT36_ppOdsetkiOdKredytu->NumerPola() + u". Należy"),
                      std::u16string::npos);
        }
    }
}

TEST(ReductionAndExemption, ExemptionWithAReductionOrAnotherExemption) {
    Deductions d(false);
    d.inneZrodla(10000);
    auto* o = d.odliczenia();
    Type(o->PIT36_DodatkowaObnizkaDochod, 100);
    Type(o->PIT36_DochodZwolnionyOdPodatku, 100);
    Type(d.straty()->PIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a, 100);
    d.calculate();
    const auto msgs = Starting(o->PIT36_DochodZwolnionyOdPodatku, u"Jednocześnie wpisano");
    // The exemption conflicts with two other amounts at once and gets one message for each, the
    // other exemption first and the reduction second.
    ASSERT_EQ(msgs.size(), 2u);
    EXPECT_NE(msgs[0].text.find(u"dwóch różnych dochodów zwolnionych"), std::u16string::npos);
    EXPECT_NE(msgs[1].text.find(u"dochodu zwolnionego i dodatkowej obniżki"), std::u16string::npos);
    // The 100 typed is far below the income of 10000, so the message about the limit must stay
    // away even though the conflicts are reported.
    EXPECT_TRUE(Starting(o->PIT36_DochodZwolnionyOdPodatku, u"Kwota dochodu zwolnionego").empty());
}

TEST(ReductionAndExemption, ExemptionAboveItsRoom) {
    Deductions d(false);
    d.inneZrodla(1000);
    auto* o = d.odliczenia();
    Type(o->PIT36_DochodZwolnionyOdPodatku, 1500);
    d.calculate();
    // The 1500 typed is cut to the income of 1000.
    EXPECT_EQ(o->PIT36_DochodZwolnionyOdPodatku->PIT36_ppDochodZwolnionyOdPodatku->NullableValue(),
              Zl(1000));
    const auto msgs = Starting(o->PIT36_DochodZwolnionyOdPodatku, u"Kwota dochodu zwolnionego");
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].weight, errMid);
}

TEST(ReductionAndExemption, LostReliefTogetherWithTheExemption) {
    Deductions d(false);
    d.inneZrodla(10000);
    auto* o = d.odliczenia();
    Type(o->PIT36_DochodZwolnionyOdPodatku, 100);
    auto* typed = d.czescG()->PIT36_UtrataPrawDoOdliczen;
    Type(typed->PIT36_pp3UtrataPrawDoOdliczen, 500);
    d.calculate();
    // The conflict is only reported: the typed 500 stays as it was, and the message names both
    // positions.
    EXPECT_EQ(typed->NullableValue(), Zl(500));
    const auto msgs = Starting(typed, u"Nie można jednocześnie");
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(Utf8(msgs[0].text),
              Utf8(u"Nie można jednocześnie wpisać kwot w poz. " + typed->NumerPola() + u" oraz " +
                   o->PIT36_DochodZwolnionyOdPodatku->NumerPola() + u"."));
}

} // namespace
} // namespace vimo
