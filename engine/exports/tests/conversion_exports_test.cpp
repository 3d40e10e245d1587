/*
 * Exercises the two exports that deal with changing a set's settlement kind: one answers whether
 * something stands in the way and writes the obstacle as text, the other returns a converted set.
 * SetUp looks both up by name in the engine library, and the tests call them through the stored
 * pointers. Null and foreign objects must be refused by both, and a successful transform must
 * leave the source set with its own kind and its return.
 */
#include "EngineSetLib.h"

#include "engine/settlement/include/SettlementExportsIntf.h"

#include "platform/TextCodec.h"

#include <tuple>
#include <utility>

using namespace vimo;
using namespace vimo::dti;
using namespace vimo::enginetest;

namespace {

class ConversionExports : public EngineSetTest {
protected:
    void SetUp() override {
        EngineSetTest::SetUp();
        check = engine().lib.find<CheckConvertRodzajRozliczeniaFn>("CheckConvertRodzajRozliczenia");
        transform = engine().lib.find<TransformZestawToRodzajRozliczeniaFn>(
            "TransformZestawToRodzajRozliczenia");
        // A fatal assertion in SetUp makes gtest skip the test body, so a missing export is
        // reported here instead of being called through a null pointer.
        ASSERT_TRUE(check && transform);
    }

    // The answer and the obstacle text of one check.
    std::pair<bool, std::u16string> Check(IDataTransferSet* set,
                                          TDataTransfer_RodzajRozliczenia kind) {
        BstrHolder text;
        const bool clean = check(set, uint8_t(kind), text.put()) != 0;
        return {clean, text.str()};
    }

    CheckConvertRodzajRozliczeniaFn check = nullptr;
    TransformZestawToRodzajRozliczeniaFn transform = nullptr;
};

// An object that only looks like a set.
TEST_F(ConversionExports, CheckAnswersTrueExactlyWhenTheObstacleTextIsBlank) {
    auto joint = engine().newSet(rrMalzonkowRazem);
    // The spouse's PIT-11 is the obstacle the check has to find, so its reference stays in a local
    // while the check runs.
    auto pit11 = own(joint->GetPIT11(kogo_malzonka, 0, 1));
    ASSERT_TRUE(pit11);
    auto [clean, text] = Check(joint.get(), rrPodatnika);
    EXPECT_FALSE(clean);
    EXPECT_NE(text.find(u"formularze małżonka."), std::u16string::npos) << utf16ToUtf8(text);

    auto alone = engine().newSet(rrPodatnika);
    std::tie(clean, text) = Check(alone.get(), rrOsobySamotnieWychowujacejDziecko);
    EXPECT_TRUE(clean);
    EXPECT_EQ(text, u"");

    // Nothing to convert to: no obstacle either.
    std::tie(clean, text) = Check(alone.get(), rrPodatnika);
    EXPECT_TRUE(clean);
    EXPECT_EQ(text, u"");
}

TEST_F(ConversionExports, ForeignOrMissingObjectsAreRefusedWithoutACrash) {
    ForeignSet foreign;
    // The cast changes nothing in the object: the export gets a pointer typed as a set and has to
    // find out for itself that it is not one.
    auto* asSet = reinterpret_cast<IDataTransferSet*>(&foreign);
    BstrHolder text;
    EXPECT_EQ(check(asSet, rrOsobySamotnieWychowujacejDziecko, text.put()), 0);
    EXPECT_EQ(text.str(), u"");
    EXPECT_EQ(check(nullptr, rrOsobySamotnieWychowujacejDziecko, text.put()), 0);
    EXPECT_EQ(check(nullptr, rrOsobySamotnieWychowujacejDziecko, nullptr), 0);
    EXPECT_EQ(transform(asSet, rrOsobySamotnieWychowujacejDziecko), nullptr);
    EXPECT_EQ(transform(nullptr, rrOsobySamotnieWychowujacejDziecko), nullptr);
}

TEST_F(ConversionExports, TransformMakesANewSetAndLeavesTheSourceAlone) {
    auto source = engine().newSet(rrPodatnika);
    auto pit37 = own(source->GetPITSkala(kogo_podatnika, 1, rp_PIT37));
    ASSERT_TRUE(pit37);
    EXPECT_EQ(transform(source.get(), rrUndefined), nullptr);
    // The set already has this kind. The check answers true with a blank text for the same pair,
    // so a true check does not promise that the transform returns a set.
    EXPECT_EQ(transform(source.get(), rrPodatnika), nullptr);
    EXPECT_EQ(transform(source.get(), 200), nullptr);

    auto converted = own(transform(source.get(), rrOsobySamotnieWychowujacejDziecko));
    ASSERT_TRUE(converted);
    EXPECT_NE(converted.get(), source.get());
    EXPECT_EQ(converted->GetRodzajRozliczenia(), rrOsobySamotnieWychowujacejDziecko);
    EXPECT_EQ(source->GetRodzajRozliczenia(), rrPodatnika);
    // The 0 asks for an existing return without making one, so a hit proves the source kept its
    // PIT-37.
    EXPECT_TRUE(own(source->GetPITSkala(kogo_podatnika, 0, rp_PIT37)));
}

} // namespace
