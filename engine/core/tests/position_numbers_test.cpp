#include "engine/core/PositionNumbers.h"

#include <gtest/gtest.h>

#include <iterator>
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

// Counts the questions that reach it; knows two paths, fails on a third.
int gAsked = 0;
std::u16string Counted(std::u16string_view AAnalytic) {
    ++gAsked;
    if (AAnalytic == u"PITBR.Zly")
        throw std::runtime_error("tabela");
    if (AAnalytic == u"PITBR.Pole")
        return u"18";
    if (AAnalytic == u"PIT36.PIT36PIT37.Podatnik.PIT36_OdliczZTytKosztKwalifikWRokuPodatk.Kwota")
        return u"163";
    return u"";
}

TEST(PositionNumbers, ANumberGivenIsGivenAgainUntilTheNextRegistration) {
    const std::u16string longPath =
        u"PIT36.PIT36PIT37.Podatnik.PIT36_OdliczZTytKosztKwalifikWRokuPodatk.Kwota";
    const struct {
        bool reRegister; // the same lookup registered again first
        std::u16string_view path;
        std::u16string_view number;
        int asked; // questions that reach the lookup
    } steps[] = {
        {true, u"PITBR.Pole", u"18", 1},  {false, u"PITBR.Pole", u"18", 0},
        {false, longPath, u"163", 1},     {false, longPath, u"163", 0},
        {false, u"PITBR.Inne", u"", 1},   {false, u"PITBR.Inne", u"", 1},
        {false, u"PITBR.Zly", u"", 1},    {false, u"PITBR.Zly", u"", 1},
        {false, u"PITBR.Pole", u"18", 0}, {true, u"PITBR.Pole", u"18", 1},
        {false, longPath, u"163", 1},     {false, longPath, u"163", 0},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        if (steps[i].reRegister)
            RejestrujNumeryPolWgSciezki(&Counted);
        gAsked = 0;
        EXPECT_EQ(NumerPolaWgSciezki(steps[i].path), steps[i].number) << i;
        EXPECT_EQ(gAsked, steps[i].asked) << i;
    }
    // Another lookup answers for itself at once.
    RejestrujNumeryPolWgSciezki(&Known);
    EXPECT_EQ(NumerPolaWgSciezki(longPath), u"");
    EXPECT_EQ(NumerPolaWgSciezki(u"PITBR.Pole"), u"18");
    RejestrujNumeryPolWgSciezki(nullptr);
    EXPECT_EQ(NumerPolaWgSciezki(u"PITBR.Pole"), u"");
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
