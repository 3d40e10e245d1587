// The interface unit stands on its own: a host includes it without the engine's internals.
#include "engine/transfer/include/DataTransferIntf.h"

#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>

namespace {

using namespace vimo::dti;

// Checked at compile time, so a change to the hierarchy stops the build instead of failing a test
// run.
static_assert(std::is_abstract_v<IDataTransferItem>);
static_assert(std::is_base_of_v<IDataTransfer, IDataTransferForm>);
static_assert(std::is_base_of_v<IDataTransferItem, IDataTransferBits>);
// A data member or a second polymorphic base would make the type larger than one pointer and fail
// here.
static_assert(sizeof(IDataTransferItem) == sizeof(void*), "an interface is one table pointer");

TEST(PublicHeader, IdentifiersAreTheDocumentedTexts) {
    struct Case {
        const vimo::TGUID& iid;
        const char* text;
    } cases[] = {
        {IID_IDataTransferItem, "{A869DFA3-EAB2-4122-9DEB-A2D590565E96}"},
        {IID_IDataTransferString, "{4C03DFEC-778E-48F5-B6B2-6645A85DD3FC}"},
        {IID_IDataTransferInt, "{DC2C941B-4C1C-4E4A-806D-25CAE5D4C085}"},
        {IID_IDataTransferFloat, "{FB01C807-2686-4B6A-9261-3DE40AC5AB38}"},
        {IID_IDataTransferCurr, "{9F0A3E83-3186-4DC7-A950-60CAB8D10532}"},
        {IID_IDataTransferDate, "{A3BE2FF5-8471-4FF9-9530-169DCFF43EB1}"},
        {IID_IDataTransferBits, "{38FEEE45-871C-42BA-8477-D6494BDE0348}"},
        {IID_IDataTransferBool, "{35ADF6BA-A0C9-41FD-82B0-AD23C69124D2}"},
        {IID_IDataTransferForm, "{6F204C56-A67C-42C6-9558-D763977C4A45}"},
        {IID_ICustomDataTransferSet, "{9F0DEE25-5BE4-4CB9-AAA7-07041FB29C09}"},
        {IID_IDataTransferSumator, "{F580064D-19B3-4382-8BBC-5C23E78C09FF}"},
        {IID_IDataTransferSumatorItem, "{253F7D0A-7FBC-4B76-BB3C-54FF5847AFD0}"},
        {IID_IKuvoLibInterface, "{B61377B6-1AA3-4AAE-8FB6-F57E2718D28C}"},
        {IID_IKuvoLibInterfaceEvents, "{DE523CF6-BAD8-4894-875C-6669A91042DD}"},
    };
    // The texts are compared exactly, so formatGuid must give the braces and upper-case hex
    // digits.
    for (const Case& c : cases)
        EXPECT_EQ(vimo::formatGuid(c.iid), c.text);
}

TEST(PublicHeader, BitSetLayoutAndArrayHandOver) {
    TSetOfByte s;
    s.include(0);
    // Bit n sits in byte n / 8 under the mask 1 << (n % 8): 9 gives byte 1 and 0x02, 255 gives
    // byte 31 and 0x80.
    s.include(9);
    s.include(255);
    // 256 is one past the last bit. It must not wrap round to bit 0, which is set here and would
    // make contains(256) answer true.
    s.include(256);
    EXPECT_EQ(s.bytes[0], 0x01);
    EXPECT_EQ(s.bytes[1], 0x02);
    EXPECT_EQ(s.bytes[31], 0x80);
    EXPECT_FALSE(s.contains(256));
    s.exclude(9);
    EXPECT_FALSE(s.contains(9));

    TWordDynArray a;
    a.data = static_cast<uint16_t*>(std::malloc(2 * sizeof(uint16_t)));
    a.data[0] = 105;
    // 65535 is the largest uint16_t, so a pass through a signed 16-bit type would show as a wrong
    // value.
    a.data[1] = 65535;
    a.count = 2;
    EXPECT_EQ(takeWordArray(a), (std::vector<uint16_t>{105, 65535}));
    // A default-made array has nothing to hand over and must give an empty vector.
    EXPECT_TRUE(takeWordArray(TWordDynArray{}).empty());
    EXPECT_TRUE(takeItems(TDataTransferItems{}).empty());
}

} // namespace
