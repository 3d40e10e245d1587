#include "engine/core/PositionNumbers.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vimo {
namespace {

// Puts a lookup in place for one test and takes it away again.
struct Registered {
    explicit Registered(TNumerPolaWgSciezki ALookup) { RejestrujNumeryPolWgSciezki(ALookup); }
    ~Registered() { RejestrujNumeryPolWgSciezki(nullptr); }
};

std::u16string Known(std::u16string_view AAnalytic) {
    return AAnalytic == u"PITBR.Pole" ? u"18" : u"";
}

// A lookup that builds forms whose rules ask it again while it answers.
std::u16string AsksItself(std::u16string_view AAnalytic) {
    return u"[" + NumerPolaWgSciezki(AAnalytic) + u"]";
}

std::u16string Fails(std::u16string_view) {
    throw std::runtime_error("tabela");
}

TEST(PositionNumbers, AnswersThroughTheRegisteredLookup) {
    EXPECT_EQ(NumerPolaWgSciezki(u"PITBR.Pole"), u"");
    {
        Registered r(&Known);
        EXPECT_EQ(NumerPolaWgSciezki(u"PITBR.Pole"), u"18");
        EXPECT_EQ(NumerPolaWgSciezki(u"PITBR.Inne"), u"");
        EXPECT_EQ(NumerPolaWgSciezki(u""), u"");
    }
    EXPECT_EQ(NumerPolaWgSciezki(u"PITBR.Pole"), u"");
}

TEST(PositionNumbers, EveryRegistrationMovesTheVersion) {
    const uint64_t before = WersjaNumerowPol();
    const TNumerPolaWgSciezki lookups[] = {&Known, &Known, nullptr, &Fails, nullptr};
    uint64_t last = before;
    for (TNumerPolaWgSciezki lookup : lookups) {
        RejestrujNumeryPolWgSciezki(lookup);
        const uint64_t now = WersjaNumerowPol();
        EXPECT_NE(now, last);
        // Asking numbers leaves it as it is.
        (void)NumerPolaWgSciezki(u"PITBR.Pole");
        EXPECT_EQ(WersjaNumerowPol(), now);
        last = now;
    }
}

TEST(PositionNumbers, AskedAgainWhileAnsweringOrFailingGivesNoNumber) {
    {
        Registered r(&AsksItself);
        EXPECT_EQ(NumerPolaWgSciezki(u"PITBR.Pole"), u"[]");
        // The guard is released after the answer.
        EXPECT_EQ(NumerPolaWgSciezki(u"PITBR.Pole"), u"[]");
    }
    Registered r(&Fails);
    EXPECT_EQ(NumerPolaWgSciezki(u"PITBR.Pole"), u"");
}

} // namespace
} // namespace vimo
