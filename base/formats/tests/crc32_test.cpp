/*
 * Pins blockCrc and TCRC32 to the CRC-32 without its final inversion, so no bytes at all give
 * FFFFFFFF rather than 0.
 */
#include "base/formats/CRC32.h"

#include <gtest/gtest.h>

using namespace vimo;

TEST(Crc32, KnownValuesAreTheComplementOfTheUsualCrc) {
    struct Case {
        std::string_view bytes;
        uint32_t crc;
    };
    // The usual CRC-32 of "123456789" is CBF43926; of "abc" 352441C2.
    const Case cases[] = {
        {"", 4294967295u},
        {"abc", 3403398717u},
        {"123456789", ~0xCBF43926u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bytes));
        EXPECT_EQ(blockCrc(c.bytes), c.crc);
    }
}

TEST(Crc32, AddingInPiecesEqualsAddingAtOnceAndClearRestarts) {
    TCRC32 crc;
    crc.add("ab");
    crc.add("c");
    EXPECT_EQ(crc.CRC(), 3403398717u);
    crc.Clear();
    EXPECT_EQ(crc.CRC(), 0xFFFFFFFFu);
    // Lines count as if each ended in CR LF, the last one included.
    crc.addLines({u"a", u"b"});
    EXPECT_EQ(crc.CRC(), blockCrc("a\r\nb\r\n"));
}
