/*
 * Tests how social contributions typed by the user are limited by the income of the return, and
 * which messages explain it. Each test fills a Deductions fixture with income, types
 * contributions, calculates and compares the resulting amount with the messages on the typed
 * field. The typed amount and the deductible one are separate nodes, so a cut does not overwrite
 * the input.
 */
#include "engine/forms/pitskala/tests/DeductionsTestSet.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

// APosition goes in just before the final full stop, so a caller can append words to the number,
// as the PIT-36 test does.
std::u16string CutText(const std::u16string& AWord, const std::u16string& APosition) {
    return u"Skorygowano kwotę składki na ubezpieczenia społeczne " + AWord +
           u" do wysokości dochodu z poz. " + APosition + u".";
}

TEST(Contributions, CutToTheIncomeOnPit37) {
    Deductions d(true);
    d.inneZrodla(3000);
    auto* zus = d.straty()->PIT36PIT37_SkladkaZUS;
    Type(zus->PIT36PIT37_ppSkladkaZUS, 5000);
    d.calculate();
    EXPECT_EQ(zus->NullableValue(), Zl(3000));
    const auto msgs = MessagesOn(zus->PIT36PIT37_ppSkladkaZUS);
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].weight, errInfo);
    EXPECT_EQ(Utf8(msgs[0].text), Utf8(CutText(u"podatnika", d.razemDochod()->NumerPola())));
}

TEST(Contributions, WithinTheIncomeOrNotTyped) {
    Deductions d(true);
    d.inneZrodla(3000);
    auto* zus = d.straty()->PIT36PIT37_SkladkaZUS;
    d.calculate();
    // Contributions that were not typed stay empty instead of becoming 0. The next step types
    // exactly the income of 3000, which is still within the limit and raises no notice.
    EXPECT_EQ(zus->NullableValue(), std::nullopt);
    Type(zus->PIT36PIT37_ppSkladkaZUS, 3000);
    d.calculate();
    EXPECT_EQ(zus->NullableValue(), Zl(3000));
    EXPECT_TRUE(MessagesOn(zus->PIT36PIT37_ppSkladkaZUS).empty());
}

TEST(Contributions, Pit36RoomIsTheIncomeLessTheOtherDeductions) {
    Deductions d(false);
    d.inneZrodla(3000);
    d.dochodMaloletnich(500);
    Type(d.straty()->PIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a, 1000);
    auto* zus = d.straty()->PIT36PIT37_SkladkaZUS;
    Type(zus->PIT36PIT37_ppSkladkaZUS, 5000);
    d.calculate();
    // The income is 3000 + 500, and the exempt 1000 is taken off first, leaving room for 2500 of
    // the 5000 typed.
    EXPECT_EQ(zus->NullableValue(), Zl(2500));
    const auto msgs = MessagesOn(zus->PIT36PIT37_ppSkladkaZUS);
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(Utf8(msgs[0].text), Utf8(CutText(u"podatnika", d.razemDochod()->NumerPola() +
                                                                 u" pomniejszonego o odliczenia")));
}

TEST(Contributions, ForeignContributionsAboveTheContributions) {
    Deductions d(true);
    d.inneZrodla(3000);
    auto* s = d.straty();
    Type(s->PIT36PIT37_SkladkaZUS->PIT36PIT37_ppSkladkaZUS, 1000);
    Type(s->PIT36PIT37_ZagranicznaSkladkaZUS, 1200);
    d.calculate();
    const auto msgs = MessagesOn(s->PIT36PIT37_ZagranicznaSkladkaZUS);
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].weight, errMid);
    // 1200 - 1000 = 200. The argument is a named variable because the span only points to it and
    // needs its address.
    const TFormatArg excess = Amount::fromUnits(200);
    EXPECT_EQ(Utf8(msgs[0].text),
              Utf8(u"Zagraniczne składki na ubezpieczenia społeczne podatnika przekraczają "
                   u"składki na ubezpieczenia społeczne z poz. " +
                   s->PIT36PIT37_SkladkaZUS->NumerPola() + u" o " +
                   FormatText(u"%m", std::span<const TFormatArg>(&excess, 1)) +
                   u". Należy skorygować kwotę zagranicznych składek na ubezpieczenia "
                   u"społeczne podatnika."));
}

} // namespace
} // namespace vimo
