// What the forms of the previous year lack or do differently, through the set's interfaces.

#include "engine/tests/InterfaceHelpers.h"
#include "engine/transfer/TransferSet.h"
#include "engine/transfer/tests/TestObjects.h"

#include <gtest/gtest.h>

namespace vimo::transfer {
namespace {

using test::Arg;
using test::str;

using vimo::years_test::own;

// Finds an item by the text it shows and not by its number. The first match in index order wins
// and null items are skipped. With no match the pointer is empty, so callers must test it before
// use.
ComPtr<IDataTransferItem> itemHolding(IDataTransferForm* form, std::u16string_view text) {
    for (int32_t i = 0; i < form->ItemCount(); ++i) {
        auto item = own(form->GetItem(i));
        if (item && str(item->GetAsString()) == text)
            return item;
    }
    return {};
}

// The forms are requested with the same arguments as the annexes that exist, so the null results
// come from the year and not from the way of asking.
TEST(PreviousYearForms, AScaleReturnHasNoPitBrOrPitDs) {
    ComPtr<IDataTransferSet> set(new TDataTransferSet(rrPodatnika));
    auto pit36 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT36));
    ASSERT_TRUE(pit36);
    EXPECT_FALSE(own(pit36->GetDataTransferPITBR(kogo_podatnika, 0, 1)));
    EXPECT_FALSE(own(pit36->GetDataTransferPITDS(kogo_podatnika, 0, 1)));
    EXPECT_EQ(pit36->PITBRCount(kogo_podatnika), 0);
    EXPECT_EQ(pit36->PITDSCount(kogo_podatnika), 0);
    // The other annexes are there.
    EXPECT_TRUE(own(pit36->GetDataTransferPITB(kogo_podatnika, 0, 1)));
    EXPECT_TRUE(own(pit36->GetDataTransferPITZG(kogo_podatnika, 0, 1)));
}

TEST(PreviousYearForms, ThePaymentOrderIsForThe2015PeriodAndTakesAnotherTypedOne) {
    ComPtr<IDataTransferSet> set(new TDataTransferSet(rrPodatnika));
    auto pit36 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT36));
    ASSERT_TRUE(pit36);
    auto usp = own(pit36->GetDataTransferUSP1(0, 1));
    ASSERT_TRUE(usp);
    set->Calculate();
    // The period is searched for only after the calculation, which fills it in. The item is kept,
    // because after the change to 14R its old text would no longer find it.
    auto period = itemHolding(usp.get(), u"15R");
    ASSERT_TRUE(period);

    set->SetCheckAllErrors(1);
    period->SetAsText(Arg(u"14R"));
    set->Calculate();
    EXPECT_EQ(str(period->GetAsString()), u"14R");
    // Other messages on the item are allowed. Only the one about a wrong entry is ruled out, by
    // its opening words.
    for (int32_t i = 0; i < period->ErrorCount(); ++i) {
        const std::u16string text = str(own(period->GetError(i))->GetText());
        EXPECT_EQ(text.find(u"Wpis w poz."), std::u16string::npos);
    }
}

} // namespace
} // namespace vimo::transfer
