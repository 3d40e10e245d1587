// What the conditional defaults of a map read from the calc tree.

#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/pit11/PIT11.h"
#include "engine/forms/pit28/PIT28.h"
#include "engine/transfer/maps/FieldMap.h"

#include <gtest/gtest.h>

namespace vimo::transfer::maps {
namespace {

// Builds small calc trees and checks that ContextOf reads its flags from a node's surroundings:
// joint from the kind the set was created with, underPIT28 from the form the node hangs below.
TEST(MapContext, JointSettlementComesFromTheSetOfForms) {
    for (auto kind : {rroPodatnika, rroMalzonkowRazem, rroMalzonkowOsobno}) {
        SCOPED_TRACE(static_cast<int>(kind));
        auto set = NewRoot<TZestawFormularzy>(kind);
        auto* pit11 = set->AddForm<TPIT11>(kdPod);
        // Spouses who settle separately must give false as well, so being married is not enough.
        EXPECT_EQ(ContextOf(*pit11).joint, kind == rroMalzonkowRazem);
        EXPECT_FALSE(ContextOf(*pit11).underPIT28);
    }
}

TEST(MapContext, AnAnnexKnowsWhetherItsMainReturnIsAPIT28) {
    auto set = NewRoot<TZestawFormularzy>(rroPodatnika);
    auto* pit28 = set->AddForm<TPIT28>(kdPod);
    auto* annex = NewNode<TZalacznik>(pit28, true, std::u16string(u"Załącznik"));
    EXPECT_TRUE(ContextOf(*annex).underPIT28);
    EXPECT_FALSE(ContextOf(*annex).underPIT36);
    // The PIT-28 is still in the set here; only the annex's own parent form may count.
    auto* pit11 = set->AddForm<TPIT11>(kdPod);
    auto* other = NewNode<TZalacznik>(pit11, true, std::u16string(u"Załącznik"));
    EXPECT_FALSE(ContextOf(*other).underPIT28);
}

} // namespace
} // namespace vimo::transfer::maps
