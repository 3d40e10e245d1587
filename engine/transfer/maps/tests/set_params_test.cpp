// The engine constants a new set hands to the host through its parameter list.

#include "engine/transfer/TransferSet.h"
#include "engine/transfer/tests/TestObjects.h"

#include <gtest/gtest.h>

namespace vimo::transfer {
namespace {

using test::Arg;

TEST(SetParams, ANewSetGivesTheIncomeThatCausesNoTaxForItsYearOnly) {
    ComPtr<IDataTransferSet> hold(new TDataTransferSet(rrMalzonkowOsobno));
    auto& set = static_cast<TDataTransferSet&>(*hold.get());
    IDataTransferParams* params = set.Params();
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->GetDouble(Arg(u"LimitDochodNiePowodujacyZaplatyPodatku"), 2016), 3091.0);
    EXPECT_EQ(params->GetDouble(Arg(u"LimitDochodNiePowodujacyZaplatyPodatku"), 2015), 0.0);
    EXPECT_EQ(params->GetDouble(Arg(u"LimitDochodNiePowodujacyZaplatyPodatku"), 2017), 0.0);

    // A set made again for another kind of settlement makes its list again, filled.
    set.setRodzajRozliczenia(rrMalzonkowRazem);
    ASSERT_NE(set.Params(), nullptr);
    EXPECT_EQ(set.Params()->GetDouble(Arg(u"limitdochodniepowodujacyzaplatypodatku"), 2016),
              3091.0);
}

} // namespace
} // namespace vimo::transfer
