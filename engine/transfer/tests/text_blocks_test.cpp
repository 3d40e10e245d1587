// Kept texts stay what they were while thousands more are added and after the store is moved:
// short and empty texts, texts joined from parts, numbers written out, texts longer than a
// block.

#include "engine/transfer/TextBlocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace vimo::transfer {
namespace {

// Decimal digits and the minus sign are ASCII, so widening each char gives the right UTF-16 text.
std::u16string decimalText(int64_t n) {
    const std::string s = std::to_string(n);
    return {s.begin(), s.end()};
}

TEST(TextBlocks, KeptTextsStayAsTheyWereThroughGrowthAndMoves) {
    TextBlocks blocks;
    // Each view points into the store, while the string beside it is a separate copy to compare
    // with.
    std::vector<std::pair<std::u16string_view, std::u16string>> kept;
    // The smallest int64_t has no positive counterpart, so a writer that simply negates it would
    // overflow.
    const int64_t numbers[] = {0,    7,     -7,
                               1000, 1003,  std::numeric_limits<int64_t>::max(),
                               -1,   65535, std::numeric_limits<int64_t>::min()};
    for (int i = 0; i < 6000; ++i) {
        const std::u16string path = u"PIT36.PIT36PIT37.Podatnik.Pole" + decimalText(i) + u".Kwota";
        kept.emplace_back(blocks.keep(path), path);
        kept.emplace_back(blocks.keep({path, u"_parent"}), path + u"_parent");
        const int64_t n = numbers[i % std::size(numbers)];
        kept.emplace_back(blocks.keepDecimal(n), decimalText(n));
        // One part is itself a view into the store, so joining must read it correctly even if the
        // new text needs another block.
        kept.emplace_back(blocks.keep({blocks.keepDecimal(i), u"_", u"", u"ż"}),
                          decimalText(i) + u"_ż");
        if (i % 2000 == 1999) {
            // The long texts have 21999, 23999 and 25999 characters.
            const std::u16string longText(20000 + i, u'ł');
            kept.emplace_back(blocks.keep(longText), longText);
        }
    }
    EXPECT_TRUE(blocks.keep(u"").empty());
    EXPECT_TRUE(blocks.keep({u"", u""}).empty());

    // Compared only after all the adds, so a text moved or overwritten by later growth is caught.
    for (const auto& [view, text] : kept)
        ASSERT_EQ(view, text);
    // The views were taken before the move, so the move must hand over the character memory itself
    // and not a copy of it.
    const TextBlocks moved = std::move(blocks);
    for (const auto& [view, text] : kept)
        ASSERT_EQ(view, text);
}

TEST(TextBlocks, NumbersWrittenIntoABufferAsTheLibraryWritesThem) {
    for (int64_t n : {int64_t{0}, int64_t{5}, int64_t{-5}, int64_t{10}, int64_t{1234567890123},
                      std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()}) {
        // The longest result, the smallest int64_t, takes 20 characters: 19 digits and the sign.
        char16_t digits[24];
        EXPECT_EQ(DecimalInto(n, digits), decimalText(n));
    }
}

} // namespace
} // namespace vimo::transfer
