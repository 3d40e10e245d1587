/*
 * Feeds ObliczRocznie with typed positions and compares its four results without building a form,
 * so the expected values are not yet rounded.
 */
#include "engine/forms/pit40a11a/RoczneObliczenie.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

// Raw amounts count ten-thousandths of a złoty: 20000 zł 40 gr is 200000000 + 4000 = 200004000.
constexpr int64_t zlote(int64_t whole, int64_t grosze = 0) {
    return whole * 10000 + grosze * 100;
}

struct Case {
    OptAmount p38, p39, p42, p47;
    OptAmount p46, p48, p49, p50;
};

TEST(AnnualComputation, BaseDifferencesAndFinalAdvance) {
    const Case cases[] = {
        // 38 = 20000.40 and 42 = 0: the base before its whole-złoty rounding
        {zlote(20000, 40), std::nullopt, OptAmount{0}, std::nullopt, zlote(20000, 40), 0, 0,
         std::nullopt},
        {zlote(20000, 40), std::nullopt, zlote(25000), std::nullopt, 0, 0, 0, std::nullopt},
        {std::nullopt, zlote(1200), std::nullopt, zlote(1500), 0, zlote(300), 0, zlote(1500)},
        {std::nullopt, zlote(1500), std::nullopt, zlote(1200), 0, 0, zlote(300), zlote(1200)},
        {std::nullopt, zlote(1200), std::nullopt, zlote(1200), 0, 0, 0, std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0, 0, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        // A failure prints positions 39 and 47 of its row; -1 stands for an empty input, which 0
        // could not do because 0 is a valid amount.
        SCOPED_TRACE(c.p39.value_or(-1));
        SCOPED_TRACE(c.p47.value_or(-1));
        const auto r = ObliczRocznie(c.p38, c.p39, c.p42, c.p47);
        EXPECT_EQ(r.podstawa, c.p46);
        EXPECT_EQ(r.doZaplaty, c.p48);
        EXPECT_EQ(r.nadplata, c.p49);
        EXPECT_EQ(r.zaliczkaKoncowa, c.p50);
    }
}

} // namespace
} // namespace vimo
