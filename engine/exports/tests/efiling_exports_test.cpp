/*
 * Drives the e-filing side of the engine library: the exports that make a sender, the one that
 * extracts a receipt from a saved state text, and the change tracking of a receipt form. The
 * exports are found by name inside the test that uses them, so a missing one fails just that test.
 */
#include "EngineSetLib.h"

#include "engine/settlement/include/SendToEDeklaracjeIntf.h"

#include <algorithm>

using namespace vimo;
using namespace vimo::dti;
using namespace vimo::efiling;
using namespace vimo::enginetest;

namespace {

class EFilingExports : public EngineSetTest {};

TEST_F(EFilingExports, EveryCallMakesANewSenderForSetsOfThisEngineOnly) {
    auto get = engine().lib.find<GetSendToEDeklaracjeFn>("GetSendToEDeklaracje");
    auto getInt = engine().lib.find<GetSendToEDeklaracjeIntFn>("GetSendToEDeklaracjeInt");
    ASSERT_TRUE(get && getInt);
    auto set = engine().newSet(rrPodatnika);
    auto first = own(get(set.get()));
    auto second = own(get(set.get()));
    ASSERT_TRUE(first && second);
    // Both senders are still held here, so different addresses really mean two objects and not one
    // address used twice.
    EXPECT_NE(first.get(), second.get());
    EXPECT_TRUE(answers(first.get(), IID_ISendToEDeklaracje));
    EXPECT_TRUE(answers(first.get(), IID_ICustomSendToEDeklaracje));

    ForeignSet foreign;
    EXPECT_EQ(get(reinterpret_cast<IDataTransferSet*>(&foreign)), nullptr);
    EXPECT_EQ(get(nullptr), nullptr);

    auto bare = own(getInt());
    ASSERT_TRUE(bare);
    EXPECT_TRUE(answers(bare.get(), IID_ISendToEDeklaracje));
    // Starts at -1 so that the 0 expected below must have been written by GetLastError.
    int32_t id = -1;
    BstrHolder text;
    EXPECT_EQ(bare->GetLastError(&id, text.put()), 0);
    EXPECT_EQ(id, 0);
}

TEST_F(EFilingExports, ExtractCurrentUPOReadsTheLastAcceptedReceipt) {
    using ExtractFn = BSTR (*)(const char16_t*);
    auto extract = engine().lib.find<ExtractFn>("ExtractCurrentUPO");
    ASSERT_TRUE(extract);
    // "r1,r2" in hexadecimal.
    EXPECT_EQ(str(extract(Arg(u"Type=1\r\nStates=200,200\r\nData=72312C7232"))), u"r2");
    EXPECT_EQ(str(extract(Arg(u"zz"))), u"");
    EXPECT_EQ(str(extract(nullptr)), u"");
}

TEST_F(EFilingExports, ReceiptTextItemsReportTheirChanges) {
    auto set = engine().newSet(rrPodatnika);
    auto receipt = own(set->GetUPOA(0, 1));
    ASSERT_TRUE(receipt);
    ComPtr<IDataTransferItem> numbered;
    for (int32_t i = 0; i < receipt->ItemCount() && !numbered; ++i)
        if (auto item = own(receipt->GetItem(i)); item->GetnrPola() != 0)
            numbered = item;
    // The changed list reports items by number, so the test needs an item whose number is not 0.
    ASSERT_TRUE(numbered);
    receipt->ClearModified();
    takeWordArray(receipt->GetCalcNrPolList());
    EXPECT_EQ(receipt->Modified(), 0);

    numbered->SetAsString(Arg(u"Pierwszy Urząd Skarbowy"));
    EXPECT_EQ(numbered->GetModified(), 1);
    EXPECT_EQ(receipt->Modified(), 1);
    const auto changed = takeWordArray(receipt->GetCalcNrPolList());
    EXPECT_NE(std::find(changed.begin(), changed.end(), numbered->GetnrPola()), changed.end());

    // The flag was 1 after the first write. Clearing it and writing the same text again shows that
    // an unchanged value does not count as a change.
    receipt->ClearModified();
    numbered->SetAsString(Arg(u"Pierwszy Urząd Skarbowy"));
    EXPECT_EQ(numbered->GetModified(), 0);
}

} // namespace
