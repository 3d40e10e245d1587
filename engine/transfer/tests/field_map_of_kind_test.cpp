// Every kind of form of the year registers its positions by a map of its own; a calculation form
// of a class without a map is a programming error that stops a debug build.

#include "TestObjects.h"

#include "engine/core/FormStructure.h"
#include "engine/transfer/FieldMaps.h"
#include "engine/transfer/FormKinds.h"
#include "engine/transfer/FormWrappers.h"
#include "engine/transfer/TransferSet.h"
#include "engine/transfer/maps/FormMaps.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

namespace vimo::transfer {
namespace {

TEST(FieldMapOfKind, EveryKindOfTheYearHasAMap) {
    for (int k = 0; k < kFormKindCount; ++k) {
        const auto kind = static_cast<FormKind>(k);
        if (!KindInEngineYear(kind))
            continue;
        SCOPED_TRACE(utf16ToUtf8(kindSymbol(kind)));
        EXPECT_TRUE(maps::HasOwnFieldMap(kind) || !maps::TextMapOf(kind).empty());
    }
}

TEST(FieldMapOfKindDeathTest, AFormClassWithoutAMapStopsADebugBuild) {
#ifdef NDEBUG
    GTEST_SKIP() << "a release build registers nothing and keeps a message";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            ComPtr<IDataTransferSet> hold(new TDataTransferSet(rrPodatnika));
            auto& set = static_cast<TDataTransferSet&>(*hold.get());
            TDataTransferForm_* pit37 = set.getPITSkala(0, true, rp_PIT37);
            // A form node of a class that is no kind of form.
            auto* odd = pit37->calc()->CreateChild<TFormularz>();
            FieldMapOf(FormKind::PIT37)(*pit37, odd);
        },
        "without a field map");
#endif
}

} // namespace
} // namespace vimo::transfer
