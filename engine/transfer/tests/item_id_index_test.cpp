#include "engine/transfer/ItemIdIndex.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace vimo::transfer {
namespace {

// Items are only compared by address here.
std::array<std::byte, 64> idItemPool;
TDataTransferItem* idItemNo(size_t n) {
    return reinterpret_cast<TDataTransferItem*>(&idItemPool[n % idItemPool.size()]);
}

// What the index must answer: every key held as text, letter case aside.
using Reference =
    std::unordered_map<std::u16string, TDataTransferItem*, CaseFoldHash, CaseFoldEqual>;

std::u16string numberText(int32_t id) {
    const std::string s = std::to_string(id);
    return std::u16string(s.begin(), s.end());
}

struct NodeKey {
    std::u16string className;
    int32_t id;
};
struct NumberKey {
    int32_t id;
};
using Key = std::variant<std::u16string, NodeKey, NumberKey>;

std::u16string textOf(const Key& k) {
    if (auto* t = std::get_if<std::u16string>(&k))
        return *t;
    if (auto* n = std::get_if<NodeKey>(&k))
        return TItemIdIndex::nodeKeyText(n->className, n->id);
    return numberText(std::get<NumberKey>(k).id);
}

enum class Op { TryAdd, Replace };

// Applies one operation to the index (through the entry the key's form calls for) and to the
// reference; both must agree on the answer.
void apply(TItemIdIndex& index, Reference& ref, Op op, const Key& key, TDataTransferItem* item) {
    const std::u16string text = textOf(key);
    if (op == Op::TryAdd) {
        const bool expected = ref.try_emplace(text, item).second;
        bool added = false;
        if (auto* n = std::get_if<NodeKey>(&key))
            added = index.tryAddNode(n->className, n->id, item);
        else if (auto* d = std::get_if<NumberKey>(&key))
            added = index.tryAddNumber(d->id, item);
        else
            added = index.tryAdd(text, item);
        EXPECT_EQ(added, expected) << "tryAdd of " << std::string(text.begin(), text.end());
        return;
    }
    if (auto it = ref.find(text); it != ref.end())
        it->second = item;
    else
        ref.emplace(text, item);
    if (auto* n = std::get_if<NodeKey>(&key))
        index.replaceNode(n->className, n->id, item);
    else
        index.replace(text, item);
}

void expectSameIdAnswers(const TItemIdIndex& index, const Reference& ref,
                         const std::vector<Key>& probes) {
    for (const Key& k : probes) {
        const std::u16string text = textOf(k);
        auto it = ref.find(text);
        TDataTransferItem* expected = it == ref.end() ? nullptr : it->second;
        EXPECT_EQ(index.find(text), expected) << std::string(text.begin(), text.end());
        if (auto* n = std::get_if<NodeKey>(&k)) {
            EXPECT_EQ(index.findNode(n->className, n->id), expected)
                << std::string(text.begin(), text.end());
        }
        if (auto* d = std::get_if<NumberKey>(&k)) {
            EXPECT_EQ(index.findNumber(d->id), expected) << std::string(text.begin(), text.end());
        }
    }
}

TEST(ItemIdIndex, KeysOfEveryShapeAnswerAsTexts) {
    // Look-alikes of the node shapes that are other keys: leading zeros, "-0", a number out of
    // range, another class with the same number, "_id" in another letter case, a class that
    // holds "_id" itself, Polish letters in either case.
    struct Step {
        Op op;
        Key key;
        size_t item;
    };
    const std::vector<Step> steps = {
        {Op::TryAdd, NodeKey{u"TPole", 5}, 1},
        {Op::TryAdd, std::u16string(u"tpole_ID5"), 2}, // the same key
        {Op::TryAdd, NumberKey{5}, 3},
        {Op::TryAdd, std::u16string(u"5"), 4},          // the same key
        {Op::TryAdd, std::u16string(u"05"), 5},         // another one
        {Op::TryAdd, std::u16string(u"TPole_id05"), 6}, // another one
        {Op::TryAdd, std::u16string(u"-0"), 7},
        {Op::TryAdd, NodeKey{u"TInna", 5}, 8},         // same number, other class
        {Op::TryAdd, std::u16string(u"TINNA_id5"), 9}, // the same as the one before
        {Op::Replace, std::u16string(u"tinna_id5"), 10},
        {Op::Replace, NodeKey{u"TPOLE", 5}, 11},
        {Op::TryAdd, NodeKey{u"TKlasa_id7", 8}, 12}, // "TKlasa_id7_id8"
        {Op::TryAdd, NodeKey{u"TKlasa", 7}, 13},
        {Op::TryAdd, std::u16string(u"TFoo_id2147483648"), 14},
        {Op::TryAdd, NodeKey{u"TFoo", 2147483647}, 15},
        {Op::TryAdd, NodeKey{u"TFoo", -12}, 16},
        {Op::TryAdd, std::u16string(u"57_parent"), 17},
        {Op::TryAdd, std::u16string(u"TForm_id57_parent"), 18},
        {Op::TryAdd, NodeKey{u"TŻółw", 3}, 19},
        {Op::TryAdd, std::u16string(u"tżółw_id3"), 20},
        {Op::Replace, std::u16string(u"9"), 21},
        {Op::Replace, std::u16string(u"TNowa_id9"), 22},
        {Op::TryAdd, std::u16string(u"_id4"), 23}, // a node key of an empty class
        {Op::TryAdd, NodeKey{u"", 4}, 24},
        {Op::TryAdd, std::u16string(u"TPole_id"), 25},
        {Op::TryAdd, std::u16string(u"TPole_i5"), 26},
    };
    TItemIdIndex index;
    Reference ref;
    std::vector<Key> probes;
    for (const Step& s : steps) {
        apply(index, ref, s.op, s.key, idItemNo(s.item));
        probes.push_back(s.key);
    }
    for (const char16_t* extra : {u"TPole_id6", u"6", u"TPole_id+5", u"+5", u"", u"TInna_ID05",
                                  u"TKlasa_id7_ID8", u"tfoo_id-12", u"TFoo_id-012", u"_ID4"})
        probes.push_back(std::u16string(extra));
    expectSameIdAnswers(index, ref, probes);

    index.clear();
    EXPECT_EQ(index.find(u"TPole_id5"), nullptr);
    EXPECT_EQ(index.find(u"5"), nullptr);
    EXPECT_EQ(index.find(u"57_parent"), nullptr);
    EXPECT_TRUE(index.tryAddNode(u"TInna", 5, idItemNo(1)));
    EXPECT_EQ(index.find(u"TINNA_ID5"), idItemNo(1));
}

TEST(ItemIdIndex, AgreesWithTextKeysThroughGrowth) {
    // Thousands of numbers (the table grows several times), a few classes per number, and the
    // same keys given in either form.
    std::mt19937 random(20261214);
    const std::vector<std::u16string> classes = {u"TPole", u"tpole", u"TInna", u"TZestaw_id1",
                                                 u"TŁąka"};
    auto randomKey = [&]() -> Key {
        const int32_t id = static_cast<int32_t>(random() % 3000) - 10;
        const std::u16string& cls = classes[random() % classes.size()];
        switch (random() % 5) {
        case 0:
            return NodeKey{cls, id};
        case 1:
            return NumberKey{id};
        case 2:
            return TItemIdIndex::nodeKeyText(cls, id);
        case 3:
            return numberText(id);
        default:
            return cls + u"_id0" + numberText(id);
        }
    };
    TItemIdIndex index;
    Reference ref;
    std::vector<Key> probes;
    for (size_t i = 0; i < 20000; ++i) {
        const Key key = randomKey();
        apply(index, ref, random() % 8 == 0 ? Op::Replace : Op::TryAdd, key, idItemNo(i));
        if (i % 50 == 0)
            probes.push_back(key);
    }
    for (size_t i = 0; i < 2000; ++i)
        probes.push_back(randomKey());
    expectSameIdAnswers(index, ref, probes);
}

// Texts equal without regard to letter case (Polish letters too) hash alike at every length
// (whole words of four characters and the rest), so an index keyed by them finds either form;
// texts that differ are told apart.
TEST(CaseFoldKeys, EqualTextsHashAlikeAndKeyedViewsFindEitherCase) {
    const std::pair<std::u16string_view, std::u16string_view> same[] = {
        {u"", u""},
        {u"a", u"A"},
        {u"pit37", u"PIT37"},
        {u"Żółw", u"żÓŁW"},
        {u"PIT37.PIT36PIT37.Podatnik.Kwota", u"pit37.pit36pit37.PODATNIK.kwota"},
        {u"ąćęłńóśźż_1", u"ĄĆĘŁŃÓŚŹŻ_1"},
        {u"Ulga.Żółć.Kwota", u"ULGA.ŻÓŁĆ.kwota"},
    };
    for (const auto& [a, b] : same) {
        EXPECT_TRUE(CaseFoldEqual{}(a, b)) << utf16ToUtf8(a);
        EXPECT_EQ(CaseFoldHash{}(a), CaseFoldHash{}(b)) << utf16ToUtf8(a);
        EXPECT_EQ(HashedKey(a).hash, HashedKey(b).hash) << utf16ToUtf8(a);
        EXPECT_TRUE(HashedKeyEqual{}(HashedKey(a), HashedKey(b))) << utf16ToUtf8(a);
    }
    const std::pair<std::u16string_view, std::u16string_view> different[] = {
        {u"pit37", u"pit38"}, {u"abcd", u"abcde"}, {u"ą", u"a"}, {u"Kwota.1", u"Kwota.2"}};
    for (const auto& [a, b] : different) {
        EXPECT_FALSE(CaseFoldEqual{}(a, b)) << utf16ToUtf8(a);
        EXPECT_FALSE(HashedKeyEqual{}(HashedKey(a), HashedKey(b))) << utf16ToUtf8(a);
    }
    const std::u16string stored = u"PIT37.Podatnik.Kwota";
    std::unordered_map<HashedKey, int, HashedKeyHash, HashedKeyEqual> keyed;
    keyed.emplace(HashedKey(stored), 37);
    EXPECT_EQ(keyed.count(HashedKey(u"pit37.podatnik.KWOTA")), 1u);
    EXPECT_EQ(keyed.count(HashedKey(u"pit37.podatnik.KWOT")), 0u);
}

} // namespace
} // namespace vimo::transfer
