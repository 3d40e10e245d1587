// The settlement conversion as the previous-year engine offers it, and the engines refusing
// each other's sets.

#include "engine/tests/InterfaceHelpers.h"
#include "engine/transfer/include/DataTransferIntf2015.h"
#include "platform/Bstr.h"
#include "platform/DynamicLibrary.h"

#include <gtest/gtest.h>

#include <string>

using namespace vimo;
using namespace vimo::dti2015;
using namespace vimo::years_test;

namespace {

using CheckFn = uint8_t (*)(IDataTransferSet*, uint8_t, BSTR*);
using TransformFn = IDataTransferSet* (*)(IDataTransferSet*, uint8_t);

// Holds both engine libraries side by side in one process, which the test of foreign sets needs.
// Load results aren't checked here; tests assert isLoaded() before they look up exports.
struct Engines {
    DynamicLibrary previous;
    DynamicLibrary current;
    // The object is created on first use and never deleted, so the libraries stay loaded until the
    // process ends and exported function pointers and engine objects keep their code.
    static Engines& get() {
        static auto* e = [] {
            auto* engines = new Engines;
            engines->previous.tryLoad(std::string(VIMO_LIB_DIR) + "/libVimoCalc2015ZOQ.so");
            engines->current.tryLoad(VIMO_ENGINE_LIB);
            return engines;
        }();
        return *e;
    }
};

class PreviousYearConversion : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so a library that didn't load is
    // reported with its error and not through a call to a null pointer.
    void SetUp() override {
        ASSERT_TRUE(lib().isLoaded()) << lib().lastError();
        create_ = lib().get<CreateDataTransferSetFn>("CreateDataTransferSet");
        check_ = lib().get<CheckFn>("CheckConvertRodzajRozliczenia");
        transform_ = lib().get<TransformFn>("TransformZestawToRodzajRozliczenia");
    }
    static DynamicLibrary& lib() { return Engines::get().previous; }

    CreateDataTransferSetFn create_ = nullptr;
    CheckFn check_ = nullptr;
    TransformFn transform_ = nullptr;
};

TEST_F(PreviousYearConversion, ASpousesFormStopsTheTaxpayerAloneSettlement) {
    auto joint = own(create_(rrMalzonkowRazem));
    ASSERT_TRUE(joint);
    // The last argument is 1 where a form is to be made and 0 where the tests just look for an
    // existing one.
    auto pit38 = own(joint->GetPIT38(kogo_malzonka, 1));
    ASSERT_TRUE(pit38);
    BstrHolder text;
    // A refusal is the return value 0, with the reason written to the text; the spouse's PIT-38
    // alone is enough to cause it.
    EXPECT_EQ(check_(joint.get(), rrPodatnika, text.put()), 0);
    EXPECT_EQ(text.str(), u"W rozliczeniu występują dane uniemożliwiające rozliczenie "
                          u"indywidualne:\r\n - formularze małżonka.");
}

TEST_F(PreviousYearConversion, TransformMakesANew2015SetAndLeavesTheSourceAlone) {
    auto joint = own(create_(rrMalzonkowRazem));
    auto pit38 = own(joint->GetPIT38(kogo_malzonka, 1));
    ASSERT_TRUE(pit38);
    // Counted after the PIT-38 is made, so the comparison at the end includes it.
    const int32_t forms = joint->FormCount();

    auto separate = own(transform_(joint.get(), rrMalzonkowOsobno));
    ASSERT_TRUE(separate);
    EXPECT_NE(separate.get(), joint.get());
    EXPECT_EQ(separate->GetRodzajRozliczenia(), rrMalzonkowOsobno);
    EXPECT_TRUE(answers(separate.get(), IID_IDataTransferSet));
    // Looked up with 0, so a result means the conversion itself brought the form over.
    EXPECT_TRUE(own(separate->GetPIT38(kogo_malzonka, 0)));

    EXPECT_EQ(joint->GetRodzajRozliczenia(), rrMalzonkowRazem);
    EXPECT_EQ(joint->FormCount(), forms);
    // Comparing pointers shows that the source still hands out the very same form object, not a
    // replacement with equal content.
    EXPECT_EQ(own(joint->GetPIT38(kogo_malzonka, 0)).get(), pit38.get());
}

// A set of one engine handed to the other's exports is a foreign object there: the engines
// share a process but no objects.
TEST_F(PreviousYearConversion, EachEngineRefusesTheOthersSets) {
    // SetUp has checked the previous-year engine only.
    ASSERT_TRUE(Engines::get().current.isLoaded()) << Engines::get().current.lastError();
    auto createCurrent =
        Engines::get().current.get<dti::CreateDataTransferSetFn>("CreateDataTransferSet");
    auto checkCurrent = Engines::get().current.get<CheckFn>("CheckConvertRodzajRozliczenia");
    auto transformCurrent =
        Engines::get().current.get<TransformFn>("TransformZestawToRodzajRozliczenia");

    auto current = own(createCurrent(dti::rrMalzonkowRazem));
    auto previous = own(create_(rrMalzonkowRazem));
    ASSERT_TRUE(current);
    ASSERT_TRUE(previous);
    // The two years declare separate interface types, so a cast is needed to pass the set at all.
    // It converts nothing: the engine receives the other engine's object and has to recognise it
    // as foreign itself.
    auto* currentAsPrevious = reinterpret_cast<IDataTransferSet*>(current.get());
    // The text argument is null here because only the answer matters. A foreign set gives 0 from
    // the check and a null set from the transform, in both directions.
    EXPECT_EQ(check_(currentAsPrevious, rrMalzonkowOsobno, nullptr), 0);
    EXPECT_EQ(transform_(currentAsPrevious, rrMalzonkowOsobno), nullptr);
    EXPECT_EQ(checkCurrent(previous.get(), rrMalzonkowOsobno, nullptr), 0);
    EXPECT_EQ(transformCurrent(previous.get(), rrMalzonkowOsobno), nullptr);
    // Each still converts its own.
    EXPECT_EQ(check_(previous.get(), rrMalzonkowOsobno, nullptr), 1);
    // Without these positive checks, an engine that refused every set would pass the test. The
    // cast only fits CheckFn, which is declared with the 2015 interface; the object goes back to
    // the engine that made it.
    EXPECT_EQ(checkCurrent(reinterpret_cast<IDataTransferSet*>(current.get()), rrMalzonkowOsobno,
                           nullptr),
              1);
}

} // namespace
