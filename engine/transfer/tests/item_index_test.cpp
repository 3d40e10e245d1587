// A form's item index by text key against a plain map of upper-cased keys: keys copied and keys
// held as views, replacements, held keys copied before their text changes, growth through
// thousands of keys, emptying, and the keys it hands on as shared keys.

#include "engine/transfer/DataTransferForm.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace vimo::transfer {
namespace {

// Items are only compared by address here.
std::array<std::byte, 512> itemPool;
TDataTransferItem* itemNo(size_t n) {
    return reinterpret_cast<TDataTransferItem*>(&itemPool[n % itemPool.size()]);
}

std::u16string folded(std::u16string_view s) {
    std::u16string r;
    for (char16_t c : s)
        r.push_back(foldCase(c));
    return r;
}

// Keys of 0 to 40 letters (word boundaries of the hash on either side), in both letter cases,
// Polish letters and path separators among them; few enough letters that keys repeat.
std::u16string randomKey(std::mt19937& rng) {
    static constexpr std::u16string_view letters = u"aAbBąĄłŁżŻ/_1";
    std::u16string key(rng() % 41, u'a');
    for (char16_t& c : key)
        c = letters[rng() % (key.size() < 3 ? 4 : letters.size())];
    return key;
}

void expectSameAnswers(const TItemIndex& index,
                       const std::map<std::u16string, TDataTransferItem*>& ref,
                       const std::vector<std::u16string>& asked) {
    ASSERT_EQ(index.size(), ref.size());
    for (const std::u16string& key : asked) {
        auto it = ref.find(folded(key));
        EXPECT_EQ(index.find(key), it == ref.end() ? nullptr : it->second)
            << std::string(key.begin(), key.end());
    }
}

TEST(ItemIndex, AnswersAsAPlainMapThroughAddsReplacementsAndCopiedViews) {
    std::mt19937 rng(2016);
    TItemIndex index;
    std::map<std::u16string, TDataTransferItem*> ref;
    // The texts a held key views: they stay put until the index is told to copy them.
    std::deque<std::u16string> held;
    std::vector<std::u16string> asked;
    for (size_t step = 0; step < 6000; ++step) {
        const std::u16string key = randomKey(rng);
        TDataTransferItem* item = itemNo(rng());
        asked.push_back(key);
        switch (rng() % 6) {
        case 0:
        case 1: {
            const bool expected = ref.try_emplace(folded(key), item).second;
            EXPECT_EQ(index.tryAdd(key, item), expected);
            break;
        }
        case 2: {
            const std::u16string& text = held.emplace_back(key);
            const bool expected = ref.try_emplace(folded(key), item).second;
            EXPECT_EQ(index.tryAddHeld(text, item), expected);
            break;
        }
        case 3:
            ref[folded(key)] = item;
            index.replace(key, item);
            break;
        case 4: {
            if (ref.contains(folded(key))) {
                EXPECT_THROW(index.add(key, item), PolishError);
            } else {
                ref.emplace(folded(key), item);
                index.add(key, item);
            }
            break;
        }
        default:
            // A held text about to change: the index copies it, then the text is overwritten.
            if (!held.empty()) {
                std::u16string& text = held[rng() % held.size()];
                index.copyHeldKey(text);
                text.assign(text.size(), u'#');
            }
            break;
        }
        if (step % 1000 == 999)
            expectSameAnswers(index, ref, asked);
    }
    expectSameAnswers(index, ref, asked);

    index.clear();
    ref.clear();
    expectSameAnswers(index, ref, asked);
    EXPECT_TRUE(index.tryAdd(u"Poz/Łódź", itemNo(1)));
    EXPECT_EQ(index.find(u"POZ/ŁÓDŹ"), itemNo(1));
    EXPECT_EQ(index.size(), 1u);
}

TEST(ItemIndex, HandsOnItsKeysAsPositionsInTheListOfItems) {
    std::vector<TDataTransferItem*> items;
    for (size_t i = 0; i < 300; ++i)
        items.push_back(itemNo(i));
    TItemIndex index;
    std::vector<std::u16string> keys;
    for (size_t i = 0; i < items.size(); ++i) {
        keys.push_back(u"Sekcja" + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) +
                       u"/pole" + std::u16string(i / 26 + 1, u'x'));
        ASSERT_TRUE(index.tryAdd(keys.back(), items[i]));
    }
    auto shared = index.keys(items);
    ASSERT_NE(shared, nullptr);
    ASSERT_EQ(shared->size(), items.size());
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(shared->at(keys[i]), i);

    // Another form of the shape answers the same keys through its own items.
    std::vector<TDataTransferItem*> others(items.rbegin(), items.rend());
    TItemIndex second;
    second.share(shared, others);
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(second.find(folded(keys[i])), others[i]);
        EXPECT_EQ(second.sharedPosition(keys[i]), static_cast<int64_t>(i));
    }
    EXPECT_FALSE(second.tryAdd(keys[7], itemNo(1)));
    EXPECT_TRUE(second.tryAdd(u"inny", itemNo(1)));
    EXPECT_EQ(second.size(), items.size() + 1);

    // An item the list does not hold: no shared keys.
    std::vector<TDataTransferItem*> fewer(items.begin(), items.end() - 1);
    EXPECT_EQ(index.keys(fewer), nullptr);
}

} // namespace
} // namespace vimo::transfer
