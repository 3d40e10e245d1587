// The one table of form kinds against the public header's TVimo of the current year.

#include "engine/transfer/FormKinds.h"
#include "engine/transfer/FormWrappers.h"

#include <gtest/gtest.h>

namespace vimo::transfer {
namespace {

TEST(FormKindTable, FollowsTheCurrentYearsTVimo) {
    ASSERT_EQ(VimoCount(), kVimoCount);
    for (int v = 0; v < kVimoCount; ++v) {
        SCOPED_TRACE(v);
        const std::optional<FormKind> kind = FormKindOfVimo(v);
        ASSERT_TRUE(kind);
        EXPECT_EQ(kindSymbol(*kind), VimoSymbols[v]);
        EXPECT_EQ(VimoName(*kind), VimoCaptions[v]);
        EXPECT_EQ(VimoOfFormKind(*kind), v);
        EXPECT_EQ(kindInterfaceID(*kind), *VimoInterfaceIDs[v]);
    }
    EXPECT_FALSE(FormKindOfVimo(kVimoCount));
    EXPECT_FALSE(FormKindOfVimo(-1));
    // The kinds TVimo lacks close the table, each with its own symbol.
    for (FormKind extra : {FormKind::ZAP3, FormKind::USP4, FormKind::PITOP, FormKind::PITWZ}) {
        EXPECT_FALSE(VimoOfFormKind(extra));
        EXPECT_TRUE(VimoName(extra).empty());
    }
    EXPECT_EQ(kindSymbol(FormKind::PITWZ), u"PITWZ");
    for (int k = 0; k < kFormKindCount; ++k)
        EXPECT_EQ(static_cast<int>(kFormKindRows[k].kind), k) << "rows in the order of FormKind";
}

TEST(FormKindTable, EachYearAnswersItsOwnInterfaceIdentifiers) {
    EXPECT_EQ(YearFormIID(), IID_IDataTransferForm_);
    EXPECT_EQ(YearPITFormIID(), IID_IDataTransferPITForm);
    EXPECT_EQ(YearSetIID(), IID_IDataTransferSet);
}

} // namespace
} // namespace vimo::transfer
