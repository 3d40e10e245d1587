/*
 * Checks the description of the sources of past years' losses: the joined text built from each
 * person's own, and the messages that tie a description to a deducted loss. The Description helper
 * holds the return and gives access to both levels of text. Tests set a person's text or type a
 * loss, calculate, and then read the joined text or the messages; after a change they calculate
 * again, because messages are only compared with the state last calculated.
 */
#include "engine/forms/pitskala/LossesDescription.h"
#include "engine/forms/pitskala/tests/DeductionsTestSet.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

// The order of the members matters: joined is looked up through d.form, so d has to be declared,
// and thereby constructed, first.
struct Description {
    Deductions d;
    TPIT36_StratyZLatUbieglychOpis* joined = pitskala_nodes::OpisStrat(d.form);

    explicit Description(bool APit37 = false, Rodzaj ARodzaj = Rodzaj::Podatnika)
        : d(APit37, ARodzaj) {}
    // Gives the text one person types, which lies two levels below the joined one; the rules write
    // to the joined text, the tests to this one.
    TPIT36_ppStratyZLatUbieglychOpis* text(TKogoDane AKogo) const {
        return joined->PIT36_StratyZLatUbieglychOpisMalzonkow->StratyOpisOsoby(AKogo)
            ->PIT36_ppStratyZLatUbieglychOpis;
    }
};

// Each text is trimmed before joining and the comma appears only between two texts that still have
// content: "najem " and " prawa autorskie " give "najem, prawa autorskie". A text of spaces alone
// counts as none, so the joined field is empty.
TEST(LossesDescription, PersonsTextsTrimmedAndJoined) {
    const struct {
        const char16_t* taxpayer;
        const char16_t* spouse;
        const char16_t* joined; // nullptr: empty
    } cases[] = {
        {u"  najem  ", nullptr, u"najem"},
        {nullptr, u" działalność gospodarcza", u"działalność gospodarcza"},
        {u"najem ", u" prawa autorskie ", u"najem, prawa autorskie"},
        {u"   ", nullptr, nullptr},
        {nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(std::u16string(c.taxpayer ? c.taxpayer : u"-") + u" / " +
                          (c.spouse ? c.spouse : u"-")));
        Description s(false, Rodzaj::Razem);
        SetWspolnie(s.d.form);
        // A null pointer leaves the field untouched, unlike the case of three spaces, where a
        // value is really set.
        if (c.taxpayer)
            s.text(kdPod)->SetValue(c.taxpayer);
        if (c.spouse)
            s.text(kdMal)->SetValue(c.spouse);
        s.d.calculate();
        if (c.joined)
            EXPECT_EQ(Utf8(s.joined->Value()), Utf8(c.joined));
        else
            EXPECT_TRUE(s.joined->Empty());
    }
}

// A loss deducted asks for its sources; sources named without a loss ask for the loss.
TEST(LossesDescription, LossAndItsSourcesGoTogether) {
    {
        SCOPED_TRACE("loss without sources");
        Description s;
        s.d.inneZrodla(5000);
        Type(s.d.losses()->PIT36_ppStratyZLatUbieglychInneZrodla, 1000);
        s.d.calculate();
        const auto msgs = MessagesOn(s.text(kdPod));
        ASSERT_EQ(msgs.size(), 1u);
        EXPECT_EQ(msgs[0].weight, errLow);
        EXPECT_EQ(Utf8(msgs[0].text), "Brak wymienionych źródeł strat podatnika.");

        // Naming the sources has to clear the complaint without raising the opposite one about a
        // missing amount.
        s.text(kdPod)->SetValue(u"inne źródła");
        s.d.calculate();
        EXPECT_TRUE(MessagesOn(s.text(kdPod)).empty());
        EXPECT_TRUE(MessagesStartingWith(s.d.form, u"Nie wpisano kwoty w poz.").empty());
    }
    {
        SCOPED_TRACE("sources without a loss");
        Description s;
        s.d.inneZrodla(5000);
        s.text(kdPod)->SetValue(u"najem");
        s.d.calculate();
        TPIT36_StratyZLatUbieglych* losses = s.d.losses();
        // The message hangs on the row for other sources, yet the number it names is that of the
        // whole losses position above it.
        const auto msgs = MessagesOn(losses->PIT36_ppStratyZLatUbieglychInneZrodla);
        ASSERT_EQ(msgs.size(), 1u);
        EXPECT_EQ(msgs[0].weight, errLow);
        EXPECT_EQ(Utf8(msgs[0].text), Utf8(u"Nie wpisano kwoty w poz. " + losses->NumerPola() +
                                           u" lub niepotrzebnie wpisano tekst w poz. " +
                                           s.text(kdPod)->NumerPola() + u"."));
        EXPECT_TRUE(MessagesOn(s.text(kdPod)).empty());
    }
    {
        SCOPED_TRACE("neither, or not all messages asked for");
        Description s;
        s.d.calculate();
        EXPECT_TRUE(MessagesStartingWith(s.d.form, u"Brak wymienionych").empty());
        // This message belongs to the full check only: with that switched off, sources without a
        // loss pass in silence.
        s.d.set->SetCheckAllErrors(false);
        s.text(kdPod)->SetValue(u"najem");
        s.d.calculate();
        EXPECT_TRUE(MessagesStartingWith(s.d.form, u"Nie wpisano kwoty w poz.").empty());
    }
}

// A spouse's text has no place on an individual return. The message stands on the text itself and
// names the position of the way of taxation, the choice it conflicts with.
TEST(LossesDescription, SpouseTextOnAnIndividualReturnIsSpouseData) {
    Description s;
    SetIndywidualnie(s.d.form);
    s.text(kdMal)->SetValue(u"najem");
    s.d.calculate();
    const auto msgs = MessagesOn(s.text(kdMal));
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].weight, errMid);
    EXPECT_NE(msgs[0].text.find(s.d.form->PIT36PIT37_SposOpodatkowania->NumerPola()),
              std::u16string::npos);
}

} // namespace
} // namespace vimo
