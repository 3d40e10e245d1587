// The engine's archives linked with the previous year, as libVimoCalc2015ZOQ.so links them.

#include "engine/core/EngineYear.h"
#include "engine/core/TaxLimits.h"
#include "engine/transfer/FormKinds.h"
#include "engine/transfer/TransferSet.h"
#include "engine/transfer/include/DataTransferIntf2015.h"
#include "engine/transfer/tests/TestObjects.h"

#include <gtest/gtest.h>

namespace vimo::transfer {
namespace {

using test::Arg;

TEST(PreviousYearProfile, TheYearAndWhatItLacks) {
    EXPECT_EQ(TaxYear(), 2015);
    EXPECT_EQ(EngineYear().previousYear(), 2014);
    EXPECT_FALSE(EngineYear().hasPitBrAndPitDs);
    EXPECT_FALSE(EngineYear().hasOppRegister);
    EXPECT_FALSE(EngineYear().hasEFiling);
    EXPECT_FALSE(EngineYear().hasCalculationTree);
    // Limit lookups of the rules end at the year.
    EXPECT_EQ(TaxLimitValue(3, 2015), 4750.80L);
    EXPECT_EQ(TaxLimitValue(3, 2016), kTaxLimitNone);
}

// The kinds' table gives the 2015 TVimo of the importer's header member by member.
TEST(PreviousYearProfile, FormKindsFollowThe2015TVimo) {
    // The counts have to agree before the loop, which uses v as an index into the header's symbol
    // and caption arrays.
    ASSERT_EQ(VimoCount(), dti2015::kVimoCount);
    for (int v = 0; v < dti2015::kVimoCount; ++v) {
        SCOPED_TRACE(v);
        const std::optional<FormKind> kind = FormKindOfVimo(v);
        ASSERT_TRUE(kind);
        EXPECT_EQ(kindSymbol(*kind), dti2015::VimoSymbols[v]);
        EXPECT_EQ(VimoName(*kind), dti2015::VimoCaptions[v]);
        // The way back from the kind has to give the same number, so no two numbers can share a
        // kind.
        EXPECT_EQ(VimoOfFormKind(*kind), v);
    }
    // Valid numbers run from 0 to kVimoCount - 1, so the count itself is the first one without a
    // kind.
    EXPECT_FALSE(FormKindOfVimo(dti2015::kVimoCount));
    // These kinds exist in the enum but have no number in 2015, and the lookup answers with an
    // empty optional.
    for (FormKind absent : {FormKind::PITCFC, FormKind::PITBR, FormKind::PITDS, FormKind::PIT11,
                            FormKind::PITR, FormKind::PIT40A11A, FormKind::PIT8C, FormKind::ZAP3})
        EXPECT_FALSE(VimoOfFormKind(absent)) << kindSymbol(absent).size();
}

TEST(PreviousYearProfile, ANewSetGivesTheIncomeThatCausesNoTaxFor2015Only) {
    ComPtr<IDataTransferSet> hold(new TDataTransferSet(rrPodatnika));
    // hold keeps the object alive; set is only a view of it as the concrete class.
    auto& set = static_cast<TDataTransferSet&>(*hold.get());
    IDataTransferParams* params = set.Params();
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->GetDouble(Arg(u"LimitDochodNiePowodujacyZaplatyPodatku"), 2015), 3091.0);
    EXPECT_EQ(params->GetDouble(Arg(u"LimitDochodNiePowodujacyZaplatyPodatku"), 2016), 0.0);
}

} // namespace
} // namespace vimo::transfer
