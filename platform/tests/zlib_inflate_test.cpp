#include "platform/ZlibInflate.h"

#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>
#include <zlib.h>

using namespace vimo;

namespace {

std::string deflated(const std::string& bytes) {
    uLongf size = compressBound(bytes.size());
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size,
              reinterpret_cast<const Bytef*>(bytes.data()), bytes.size(), Z_BEST_COMPRESSION);
    out.resize(size);
    return out;
}

} // namespace

// The bound is exact: a stream that unpacks to the bound is read, one byte more is refused as
// too large (not as damaged), and the thrown reason names the limit.
TEST(ZlibInflate, StreamsAreUnpackedWithinTheirBound) {
    const std::string stream = deflated(std::string(3u << 20, 'x'));
    std::string out = "kept";
    EXPECT_EQ(inflateZlibStreamWithin(stream, out, (3u << 20) - 1), TInflateResult::TooLarge);
    EXPECT_EQ(out, "kept");
    EXPECT_EQ(inflateZlibStreamWithin(stream.substr(0, stream.size() - 2), out, 4u << 20),
              TInflateResult::Damaged);
    ASSERT_EQ(inflateZlibStreamWithin(stream, out, 3u << 20), TInflateResult::Ok);
    EXPECT_EQ(out.size(), 3u << 20);
    try {
        inflateZlibStreamOrThrow(stream, 2u << 20, u"Zawartość pliku");
        ADD_FAILURE() << "no error";
    } catch (const PolishError& e) {
        EXPECT_EQ(e.text(), u16("Zawartość pliku po rozpakowaniu przekracza dopuszczalny rozmiar "
                                "2 MB i nie zostanie odczytana."));
    }
}

// Damaged input of every kind is refused and leaves the output as it was.
TEST(ZlibInflate, DamagedStreamsLeaveTheOutputUntouched) {
    std::string flipped = deflated("a line of text, a line of text");
    flipped[flipped.size() - 3] ^= 0x55;
    for (const std::string& bad :
         {std::string(), std::string("not zlib"), flipped, deflated("text").substr(0, 4)}) {
        std::string out = "kept";
        EXPECT_EQ(inflateZlibStreamWithin(bad, out, 1u << 20), TInflateResult::Damaged);
        EXPECT_FALSE(inflateZlibStream(bad, out));
        EXPECT_EQ(out, "kept");
        EXPECT_THROW(inflateZlibStreamOrThrow(bad, 1u << 20, u"Odpowiedź serwera"), PolishError);
    }
    std::string out;
    ASSERT_TRUE(inflateZlibStream(deflated(std::string("a\0b", 3)), out));
    EXPECT_EQ(out, std::string("a\0b", 3));
}
