// The receipt of the last accepted filing, read out of a form's status record.

#include "engine/settlement/CurrentReceipt.h"
#include "engine/settlement/DIGXResources.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace vimo::efiling {
namespace {

// Builds status records in memory and checks which receipt ExtractCurrentUPO reads out of them.
// Record writes the key lines with the data in hexadecimal, and Zip packs data beforehand for the
// cases that need it. One test runs a table of records, readable and broken; the other checks the
// size limit of unpacking at its exact edge.
std::u16string Hex(std::string_view bytes) {
    const char* digits = "0123456789ABCDEF";
    std::u16string out;
    for (unsigned char c : bytes) {
        out += char16_t(digits[c >> 4]);
        out += char16_t(digits[c & 15]);
    }
    return out;
}

std::string Zip(std::string_view bytes) {
    // compressBound gives the largest size the stream can take. compress then stores the real
    // length in size, and the resize below cuts the unused zero bytes off the end.
    uLongf size = compressBound(uLong(bytes.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &size,
             reinterpret_cast<const Bytef*>(bytes.data()), uLong(bytes.size()));
    out.resize(size);
    return out;
}

std::u16string Record(std::u16string_view states, std::string_view data, bool zip = false) {
    // The zip argument only writes the flag; nothing is packed here. A caller that passes true
    // must hand in data already packed, or plain bytes on purpose, as the bad stream case does.
    return u"Type=1\r\nStates=" + std::u16string(states) + u"\r\nIdRefs=a\r\nzip=" +
           (zip ? u"1" : u"0") + u"\r\nData=" + Hex(data);
}

// States and receipts pair by place. In 100,200,300,200 the last 200 stands fourth, so r4 is
// taken; in 200,413 it stands first. With states 100,200 and only r1, the second place has no
// receipt and the answer is empty.
TEST(CurrentReceipt, TheReceiptOfTheLastAcceptedState) {
    struct Case {
        const char* name;
        std::u16string status;
        std::u16string receipt;
    } cases[] = {
        {"second and fourth accepted", Record(u"100,200,300,200", "r1,r2,r3,r4"), u"r4"},
        {"accepted then refused", Record(u"200,413", "only"), u"only"},
        {"accepted without data", u"Type=1\r\nStates=200\r\nData=", u""},
        {"nothing accepted", Record(u"100,413", "r1,r2"), u""},
        {"fewer receipts than states", Record(u"100,200", "r1"), u""},
        {"quoted receipt", Record(u"200", "\"a,b\",c"), u"a,b"},
        {"hexadecimal record", Hex(utf16ToCp1250(Record(u"100,200,300,200", "r1,r2,r3,r4"))),
         u"r4"},
        {"zipped with a UTF-8 mark",
         Record(u"200", Zip("\xEF\xBB\xBF<UPO>Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87</UPO>"), true),
         u"<UPO>Zażółć</UPO>"},
        {"zipped as it is", Record(u"200", Zip("x,y"), true), u"x"},
        {"bad hexadecimal", u"Type=1\r\nStates=200\r\nData=4G41", u""},
        {"bad record hexadecimal", u"5479ZZ", u""},
        {"bad zlib stream", Record(u"200", "not zlib", true), u""},
        {"zipped beyond the bound",
         Record(u"200", Zip(std::string(kMaxUnpackedData + 1, 'x')), true), u""},
        {"blanks stay in a receipt", Record(u"200", "<UPO a=\"1\"> x </UPO>,r2"),
         u"<UPO a=\"1\"> x </UPO>"},
        {"empty", u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExtractCurrentUPO(c.status), c.receipt);
    }
}

// Packed definitions and receipts are unpacked up to a fixed size: a small stream that would
// unpack beyond it is refused as an error instead of filling memory.
TEST(CurrentReceipt, PackedDataIsUnpackedWithinItsBound) {
    const std::string atBound = Zip(std::string(kMaxUnpackedData, 'x'));
    const std::string beyond = Zip(std::string(kMaxUnpackedData + 1, 'x'));
    EXPECT_EQ(Inflate(atBound).size(), kMaxUnpackedData);
    EXPECT_THROW(Inflate(beyond), PolishError);
    EXPECT_THROW(DIGXLines("zipdeflate:" + beyond), PolishError);
    // The second argument sets the limit for one call, and the limit itself is still allowed:
    // three bytes pass a limit of 3, four throw.
    EXPECT_EQ(Inflate(Zip("abc"), 3), "abc");
    EXPECT_THROW(Inflate(Zip("abcd"), 3), PolishError);
}

} // namespace
} // namespace vimo::efiling
