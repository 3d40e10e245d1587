// The scholarship total of a person of 2015: the part above the free limit, and empty, not 0,
// when nothing is above it.

#include "engine/forms/carry/tests/carry_test_set.h"

#include "engine/forms/pit8c/PIT8C.h"

using namespace vimo;
using namespace vimo::test;

namespace {

class PreviousYearScholarship : public CarrySet {};

TEST_F(PreviousYearScholarship, ATotalNotAboveTheLimitIsEmptied) {
    struct Case {
        int64_t wyplacone; // grosze
        std::optional<int64_t> oczekiwane;
    };
    auto* f = Add<TPIT8C>();
    for (const Case c : {Case{380000, std::nullopt}, Case{100000, std::nullopt}, Case{380001, 1},
                         Case{500000, 120000}}) {
        SCOPED_TRACE(c.wyplacone);
        f->PIT8C_Stypendium->PIT8C_WyplaconaKwStypendium->SetValue(gr(c.wyplacone));
        Calc();
        auto* suma = Pod()->LacznaKwWyplStypendiumArt21Ust1Pkt40b;
        EXPECT_EQ(suma->Empty(), !c.oczekiwane);
        if (c.oczekiwane) {
            EXPECT_EQ(suma->Value(), gr(*c.oczekiwane));
        }
    }
}

} // namespace
