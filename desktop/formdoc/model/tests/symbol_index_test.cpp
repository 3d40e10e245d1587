#include "desktop/formdoc/model/FormulFieldList.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace vimo::formdoc;

namespace {

struct Fields {
    std::vector<std::unique_ptr<TFormulField>> owned;
    TFormulFieldList list;
    TFormulField* add(const char16_t* symbol, const char16_t* sub, int32_t tab = 0,
                      const char16_t* ext = u"") {
        auto f = std::make_unique<TFormulField>();
        f->SetSymbol(symbol);
        f->SetSubSymbol(sub);
        f->TabIndex = tab;
        f->SetExtSymbol(ext);
        list.Add(f.get());
        owned.push_back(std::move(f));
        return owned.back().get();
    }
};

} // namespace

TEST(SymbolIndex, BoxesAndBitsFieldOfOneSymbol) {
    Fields s;
    TFormulField* box1 = s.add(u"6", u"1");
    TFormulField* bits = s.add(u"6", u"");
    TFormulField* box2 = s.add(u"6", u"2");
    EXPECT_EQ(s.list.FieldBySymbol(u"6"), box2);
    EXPECT_EQ(s.list.FieldBySymbol(u"6", u"", true), bits);
    EXPECT_EQ(s.list.FieldByLongSymbol(u"6/2"), box2);
    EXPECT_EQ(s.list.FieldByLongSymbol(u"6/1"), box1);
    EXPECT_EQ(s.list.FieldBySymbol(u"6", u"", false, true), bits);
    EXPECT_EQ(s.list.FieldBySymbol(u"7"), nullptr);
    TFormulFieldList group;
    EXPECT_TRUE(s.list.FieldsBySymbol(u"6", u"", &group));
    EXPECT_EQ(group.Count(), 3);
    EXPECT_FALSE(s.list.FieldsBySymbol(u"6", u"", nullptr));
}

TEST(SymbolIndex, LookupsIgnoreCase) {
    Fields s;
    TFormulField* f = s.add(u"12", u"", 0, u"12a");
    EXPECT_EQ(s.list.FieldByExtSymbol(u"12A"), f);
    TFormulField* g = s.add(u"A1", u"x");
    EXPECT_EQ(s.list.FieldByLongSymbol(u"a1/X"), g);
    EXPECT_EQ(s.list.FieldByExtSymbol(u"A1\\X"), g);
    f->SetExtSymbol(u"13b");
    EXPECT_EQ(s.list.FieldByExtSymbol(u"12a"), f) << "a field outside a document keeps its key";
}

TEST(SymbolIndex, ToEditSkipsHiddenFields) {
    Fields s;
    TFormulField* editable = s.add(u"9", u"1");
    TFormulField* hidden = s.add(u"9", u"2");
    hidden->Hidden = true;
    EXPECT_EQ(s.list.FieldBySymbol(u"9"), hidden);
    EXPECT_EQ(s.list.FieldBySymbol(u"9", u"", false, false, true), editable);
}

TEST(SymbolIndex, TabOrderIsNumeric) {
    Fields s;
    TFormulField* ten = s.add(u"a", u"", 10);
    TFormulField* two = s.add(u"b", u"", 2);
    EXPECT_EQ(s.list.NextFieldByTab(nullptr), two);
    EXPECT_EQ(s.list.NextFieldByTab(two), ten);
    EXPECT_EQ(s.list.NextFieldByTab(ten), nullptr);
    EXPECT_EQ(s.list.PrevFieldByTab(ten), two);
    EXPECT_EQ(s.list.PrevFieldByTab(nullptr), ten);
    EXPECT_EQ(TabKey(2, 0), u"   2   0");
}

TEST(SymbolIndex, RemovingOneOfTwoKeepsTheOther) {
    Fields s;
    TFormulField* first = s.add(u"5", u"");
    TFormulField* second = s.add(u"5", u"");
    s.list.Remove(second);
    EXPECT_EQ(s.list.FieldBySymbol(u"5"), first);
    EXPECT_EQ(s.list.Count(), 1);
    EXPECT_EQ(s.list.Add(first), -1);
    EXPECT_EQ(s.list.Add(nullptr), -1);
}

TEST(SymbolIndex, LongSymbols) {
    std::u16string symbol, sub;
    EXPECT_TRUE(SplitLongSymbol(u"10/1/2", symbol, sub));
    EXPECT_EQ(symbol, u"10");
    EXPECT_EQ(sub, u"1/2");
    EXPECT_FALSE(SplitLongSymbol(u"/1", symbol, sub));
    EXPECT_EQ(JoinLongSymbol(u"10", u""), u"10");
    EXPECT_EQ(JoinLongSymbol(u"10", u"1"), u"10/1");
}

TEST(SymbolIndex, ManyKeysInNoOrderAreFoundInAnyCase) {
    Fields s;
    std::vector<TFormulField*> made;
    // Symbols out of order, with Polish letters, as sub-field tables add them.
    for (int i = 0; i < 300; ++i) {
        const int n = (i * 137) % 300;
        std::u16string symbol = u"p\u0105" + TabKey(n, 0);
        made.push_back(s.add(symbol.c_str(), u"w"));
    }
    for (int i = 0; i < 300; ++i) {
        const int n = (i * 137) % 300;
        SCOPED_TRACE(n);
        const std::u16string upper = u"P\u0104" + TabKey(n, 0);
        EXPECT_EQ(s.list.FieldBySymbol(upper), made[static_cast<size_t>(i)]);
        EXPECT_EQ(s.list.FieldBySymbol(upper, u"W"), made[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(s.list.FieldBySymbol(u"P\u0104"), nullptr);
    s.list.Remove(made[5]);
    EXPECT_EQ(s.list.FieldBySymbol(made[5]->Symbol()), nullptr);
    EXPECT_EQ(s.list.FieldBySymbol(made[6]->Symbol()), made[6]);
}

// The index keeps its entries in blocks of its own and takes a removed entry's place for the
// next one of its size: keys of every length, from one letter to past what a block holds,
// removed and added again in turns, must keep their own texts and fields.
TEST(SymbolIndex, KeysOfEveryLengthSurviveRemovalsAndReuse) {
    TFieldIndex index;
    std::vector<std::unique_ptr<TFormulField>> fields;
    auto keyOf = [](size_t length, char16_t letter) {
        std::u16string key(length, letter);
        key[0] = u'k';
        return key;
    };
    std::vector<std::pair<std::u16string, TFormulField*>> listed;
    for (size_t round = 0; round < 3; ++round) {
        const char16_t letter = static_cast<char16_t>(u'a' + round);
        for (size_t length = 1; length <= 300; length += (length < 40 ? 1 : 37)) {
            fields.push_back(std::make_unique<TFormulField>());
            // Every other key with a Polish letter, which the entry holds upper-cased too.
            std::u16string key = keyOf(length, length % 2 ? letter : u'\u0105');
            index.Add(key, fields.back().get());
            listed.emplace_back(std::move(key), fields.back().get());
        }
        // Every third key listed so far goes, and its place is taken in the next round.
        for (size_t i = round; i < listed.size(); i += 3)
            if (listed[i].second) {
                index.RemoveEntry(listed[i].first, listed[i].second);
                listed[i].second = nullptr;
            }
    }
    size_t kept = 0;
    for (const auto& [key, field] : listed) {
        SCOPED_TRACE(key.size());
        int32_t at = -1;
        std::u16string upper = key;
        for (char16_t& c : upper)
            c = c == u'\u0105' ? u'\u0104'
                               : static_cast<char16_t>(c - 32 * (c >= u'a' && c <= u'z'));
        const bool found = index.Find(upper, at);
        if (!field)
            continue;
        ++kept;
        ASSERT_TRUE(found);
        // Keys of one length and letter from several rounds: the one added last comes first.
        bool seen = false;
        for (int32_t i = at; i < index.Count() && index.FoldedKey(i) == upper; ++i) {
            EXPECT_EQ(index.Key(i), index.Key(at));
            seen = seen || index.Field(i) == field;
        }
        EXPECT_TRUE(seen);
    }
    EXPECT_EQ(static_cast<size_t>(index.Count()), kept);
    index.Clear();
    EXPECT_EQ(index.Count(), 0);
    index.Add(u"after", fields.front().get());
    int32_t at = -1;
    EXPECT_TRUE(index.Find(u"AFTER", at));
    EXPECT_EQ(index.Key(at), u"after");
}

// A look-up by symbol and sub-symbol puts its key together upper-cased on the stack when it
// fits and in a string of its own when it does not: both must find the field the same way,
// whatever case the parts are asked in.
TEST(SymbolIndex, SymbolAndSubSymbolFoundInAnyCaseAtEveryKeyLength) {
    struct Case {
        size_t symbolLength;
        size_t subLength;
    };
    // Joined with the "!" between: 3, 39, 40, 41 and 81 characters.
    const Case cases[] = {{1, 1}, {19, 19}, {20, 19}, {20, 20}, {40, 40}, {0, 39}, {40, 0}};
    Fields s;
    std::vector<std::pair<Case, TFormulField*>> made;
    for (const Case& c : cases) {
        std::u16string symbol(c.symbolLength, u'\u0105');
        std::u16string sub(c.subLength, u'w');
        if (!symbol.empty())
            symbol[0] = u'a';
        made.emplace_back(c, s.add(symbol.c_str(), sub.c_str()));
    }
    for (const auto& [c, field] : made) {
        SCOPED_TRACE(testing::Message() << c.symbolLength << " + " << c.subLength);
        const std::u16string upperSymbol =
            c.symbolLength ? u"A" + std::u16string(c.symbolLength - 1, u'\u0104') : u"";
        const std::u16string upperSub(c.subLength, u'W');
        EXPECT_EQ(s.list.FieldBySymbol(field->Symbol(), field->SubSymbol(), true), field);
        EXPECT_EQ(s.list.FieldBySymbol(upperSymbol, upperSub, true), field);
        EXPECT_EQ(s.list.FieldBySymbol(upperSymbol, upperSub + u"X", true), nullptr);
    }
}

// Keys that share their first four characters, or are shorter than four, are ordered by the
// rest of their text: the index stays sorted as the texts are and finds each of them.
TEST(SymbolIndex, KeysOfOneHeadSortAsTheirTexts) {
    const std::u16string keys[] = {u"12",      u"1",     u"123",   u"1234",   u"1234!",
                                   u"1234!a",  u"1234!", u"12345", u"1234!B", u"1234!ą",
                                   u"1234!A0", u"123!",  u"1235",  u"12!"};
    TFieldIndex index;
    std::vector<std::unique_ptr<TFormulField>> fields;
    for (const std::u16string& key : keys) {
        fields.push_back(std::make_unique<TFormulField>());
        index.Add(key, fields.back().get());
    }
    ASSERT_EQ(static_cast<size_t>(index.Count()), std::size(keys));
    for (int32_t i = 1; i < index.Count(); ++i)
        EXPECT_TRUE(index.FoldedKey(i - 1) <= index.FoldedKey(i)) << i;
    for (size_t k = 0; k < std::size(keys); ++k) {
        SCOPED_TRACE(k);
        int32_t at = -1;
        ASSERT_TRUE(index.Find(keys[k], at));
        bool seen = false;
        for (int32_t i = at; i < index.Count() && index.FoldedKey(i) == index.FoldedKey(at); ++i)
            seen = seen || index.Field(i) == fields[k].get();
        EXPECT_TRUE(seen);
    }
}

namespace {

// A key of the given length with Polish letters in it, which the index upper-cases.
std::u16string keyOfLength(size_t length) {
    static const std::u16string letters = u"kąŻółw9ęŚ";
    std::u16string key;
    for (size_t i = 0; i < length; ++i)
        key += letters[i % letters.size()];
    return key;
}

// Keys of the shape of a sub-symbol's: "Z1!" and on.
std::u16string numberedKey(uint32_t n) {
    char16_t digits[16];
    size_t at = std::size(digits);
    digits[--at] = u'!';
    do
        digits[--at] = static_cast<char16_t>(u'0' + n % 10);
    while (n /= 10);
    digits[--at] = u'Z';
    return std::u16string(digits + at, std::size(digits) - at);
}

// Two keys of one hash, as enough keys make sure there are (these meet within a hundred
// thousand).
std::pair<std::u16string, std::u16string> keysOfOneHash() {
    std::vector<std::pair<uint32_t, uint32_t>> hashes; // hash, n
    hashes.reserve(200000);
    for (uint32_t n = 0; n < 200000; ++n)
        hashes.emplace_back(TFieldIndex::KeyHash(numberedKey(n)), n);
    std::sort(hashes.begin(), hashes.end());
    for (size_t i = 1; i < hashes.size(); ++i)
        if (hashes[i].first == hashes[i - 1].first)
            return {numberedKey(hashes[i - 1].second), numberedKey(hashes[i].second)};
    return {};
}

// Keys whose hashes end in the last slots of any table of up to 1,024 (from the end, 1 to 4)
// or in its first (0): a run of the last fills a small table's end and goes on at its start,
// past the first.
std::vector<std::u16string> keysAtTheEnd(size_t count, uint32_t fromEnd) {
    std::vector<std::u16string> keys;
    for (uint32_t n = 0; keys.size() < count; ++n)
        if (((TFieldIndex::KeyHash(numberedKey(n)) + fromEnd) & 1023) <= (fromEnd ? 3 : 0))
            keys.push_back(numberedKey(n));
    return keys;
}

} // namespace

// An index of more than a few keys answers an exact look-up from its hash table, and a
// position from its sorted entries. After every step below, every key asked in any case must
// get the same entry both ways, and it must be the one of its key added last that is still
// there: steps that remove the first of a key, a later one, a field's every entry, many keys
// at once (the table growing and emptying, keys moving back into emptied slots) and all.
TEST(FieldIndexHash, LookUpAnswersAsTheSortedSearchAfterEveryStep) {
    enum Op { Add, RemoveFirstOfKey, RemoveOldestOfKey, RemoveField, AddMany, RemoveMany, Clear };
    struct Step {
        Op op;
        std::u16string key;
        int field;
    };
    const auto [collideA, collideB] = keysOfOneHash();
    ASSERT_FALSE(collideA.empty());
    ASSERT_EQ(TFieldIndex::KeyHash(collideA), TFieldIndex::KeyHash(collideB));
    const std::vector<std::u16string> end = keysAtTheEnd(8, 4);
    const std::u16string start = keysAtTheEnd(1, 0).front();
    const std::vector<Step> steps = {
        // A small index: searched, no table yet.
        {Add, u"12", 0},
        {Add, u"ą1", 1},
        {Add, u"Ą1", 2}, // one key with the one before
        {Add, u"12", 3},
        {RemoveFirstOfKey, u"12", 3},
        // Past the few keys a search is kept for, the first look-up makes the smallest table
        // from the sorted keys, and later keys go into it: a run from its end to its start,
        // emptied in the middle and at its ends.
        {Add, end[0], 0},
        {Add, end[1], 0},
        {Add, start, 0},
        {Add, end[2], 0},
        {Add, end[3], 0},
        {Add, end[4], 0},
        {Add, end[5], 0},
        {Add, end[6], 0},
        {Add, end[7], 0},
        {RemoveFirstOfKey, end[2], 0},
        {RemoveFirstOfKey, end[0], 0},
        {RemoveFirstOfKey, end[7], 0},
        {RemoveFirstOfKey, end[4], 0},
        {Add, end[0], 1},
        {RemoveFirstOfKey, end[1], 0},
        {RemoveFirstOfKey, end[0], 1},
        {RemoveField, u"", 0},
        {Add, u"żółw", 0},
        {Add, u"ŻÓŁW", 1},
        {Add, u"Żółw", 2},
        {Add, keyOfLength(1), 3},
        {Add, keyOfLength(39), 4},
        {Add, keyOfLength(40), 5},
        {Add, keyOfLength(41), 6},
        {Add, keyOfLength(81), 7},
        {Add, u"12", 5},
        {Add, collideA, 1},
        {Add, collideB, 2},
        {Add, collideA, 3},
        {RemoveFirstOfKey, u"żółw", 2},  // the next of its key answers
        {RemoveOldestOfKey, u"żółw", 0}, // not the first: the answer stays
        {RemoveFirstOfKey, collideA, 3},
        {RemoveFirstOfKey, collideB, 2},
        {RemoveFirstOfKey, u"żółw", 1}, // the key's last entry
        {RemoveField, u"", 5},
        {AddMany, u"m", 6},
        {Add, u"m7", 7},
        {RemoveMany, u"m", 6},
        {Add, u"ą1", 0},
        {RemoveField, u"", 1},
        {RemoveMany, u"m", 6},
        {Clear, u"", 0},
        {Add, u"Ą1", 4},
        {AddMany, u"m", 2},
        {Add, collideB, 3},
        {RemoveOldestOfKey, u"m7", 2},
    };
    constexpr int kMany = 300;

    std::unique_ptr<TFormulField> fields[8];
    for (auto& f : fields)
        f = std::make_unique<TFormulField>();
    struct Listed {
        std::u16string folded;
        TFormulField* field;
        TFieldIndexEntry* entry;
    };
    std::vector<Listed> listed; // in the order added
    std::vector<std::u16string> asked = {u"", u"ABSENT", u"Ż", u"C"};
    TFieldIndex index;
    auto add = [&](const std::u16string& key, TFormulField* field) {
        listed.push_back({vimo::toUpperPl(key), field, index.Add(key, field)});
        for (const std::u16string& k : {key, vimo::toUpperPl(key), vimo::toLowerPl(key)})
            if (std::find(asked.begin(), asked.end(), k) == asked.end())
                asked.push_back(k);
    };
    auto manyKey = [](const std::u16string& head, int i) {
        return head + vimo::utf8ToUtf16(std::to_string(i));
    };
    auto agree = [&]() -> testing::AssertionResult {
        // The model's answers: each key's last entry added that is still there.
        std::map<std::u16string, const TFieldIndexEntry*> expected;
        for (const Listed& l : listed)
            expected[l.folded] = l.entry;
        for (const std::u16string& key : asked) {
            int32_t at = -1;
            const bool found = index.Find(key, at);
            const TFieldIndexEntry* first = index.First(key);
            const auto model = expected.find(vimo::toUpperPl(key));
            if (first != (model == expected.end() ? nullptr : model->second))
                return testing::AssertionFailure()
                       << "the look-up of a key of " << key.size() << " characters";
            if (found != (first != nullptr) ||
                (found && (index.Field(at) != first->field || index.Key(at) != first->key())))
                return testing::AssertionFailure()
                       << "the search and the look-up of a key of " << key.size() << " characters";
        }
        return testing::AssertionSuccess();
    };

    for (size_t s = 0; s < steps.size(); ++s) {
        const Step& step = steps[s];
        TFormulField* field = fields[step.field].get();
        switch (step.op) {
        case Add:
            add(step.key, field);
            break;
        case RemoveFirstOfKey:
        case RemoveOldestOfKey: {
            const std::u16string folded = vimo::toUpperPl(step.key);
            auto mine = [&](const Listed& l) { return l.folded == folded && l.field == field; };
            if (step.op == RemoveFirstOfKey) {
                // The field's entry a search meets first: its last one added.
                auto it = std::find_if(listed.rbegin(), listed.rend(), mine);
                ASSERT_NE(it, listed.rend()) << s;
                index.RemoveEntry(step.key, field);
                listed.erase(std::next(it).base());
            } else {
                auto it = std::find_if(listed.begin(), listed.end(), mine);
                ASSERT_NE(it, listed.end()) << s;
                index.RemoveEntry(it->entry);
                listed.erase(it);
            }
            break;
        }
        case RemoveField:
            index.Remove(field);
            std::erase_if(listed, [&](const Listed& l) { return l.field == field; });
            break;
        case AddMany:
            for (int i = 0; i < kMany; ++i)
                add(manyKey(step.key, (i * 7) % kMany), field);
            break;
        case RemoveMany:
            // Every other key that is still there, so that slots empty between full ones.
            for (int i = 0; i < kMany; i += 2) {
                const std::u16string folded = vimo::toUpperPl(manyKey(step.key, i));
                auto it = std::find_if(listed.rbegin(), listed.rend(), [&](const Listed& l) {
                    return l.folded == folded && l.field == field;
                });
                if (it == listed.rend())
                    continue;
                index.RemoveEntry(manyKey(step.key, i), field);
                listed.erase(std::next(it).base());
            }
            break;
        case Clear:
            index.Clear();
            listed.clear();
            break;
        }
        ASSERT_EQ(static_cast<size_t>(index.Count()), listed.size()) << "step " << s;
        ASSERT_TRUE(agree()) << "step " << s;
    }
}

// Fields listed, re-keyed and listed again (Relist keeps an entry that stays its key's first
// and makes the others anew), removed and cleared: the look-ups by symbol, by symbol and
// sub-symbol and by external symbol must answer as the sorted search (the first of the
// fields gathered by symbol) and as the model, the field listed or re-keyed last.
TEST(FieldIndexHash, RelistedAndRemovedFieldsAnswerAsTheSortedSearch) {
    enum Op { List, Rekey, Remove, Clear };
    struct Step {
        Op op;
        int field;
        std::u16string symbol;
        std::u16string sub;
    };
    const std::vector<Step> steps = {
        {List, 0, u"10", u""},
        {List, 1, u"10", u"1"},
        {List, 2, u"ż", u""},
        {List, 3, u"Ż", u"a"},
        {Rekey, 0, u"10", u""},  // its symbol's entry is not the first:
                                 // made anew
        {Rekey, 0, u"10", u"2"}, // the first of "10": its symbol's entry stays
        {Rekey, 2, u"ż", u"b"},  // the first of "Ż" by case only
        {Rekey, 1, u"11", u"1"}, // to a key of its own
        {Remove, 0, u"", u""},   // the first of "10" goes
        {Rekey, 3, u"10", u"1"}, // to the key another field left
        {List, 4, u"11", u"1"},  // over a relisted field
        {Remove, 4, u"", u""},   // and gone again: the relisted one answers
        {Clear, 0, u"", u""},
        {List, 1, u"Ą", u"ą"},
    };
    std::vector<std::unique_ptr<TFormulField>> fields;
    for (int i = 0; i < 5; ++i)
        fields.push_back(std::make_unique<TFormulField>());
    std::vector<std::unique_ptr<TFormulField>> fillers;
    TFormulFieldList list;
    std::vector<TFormulField*> order; // listed or re-keyed last, last
    auto listFillers = [&] {
        // Enough keys for the indexes to keep their tables.
        for (int i = 0; i < 12; ++i) {
            fillers.push_back(std::make_unique<TFormulField>());
            fillers.back()->SetSymbol(u"F" + vimo::utf8ToUtf16(std::to_string(i)));
            fillers.back()->SetSubSymbol(u"x");
            list.Add(fillers.back().get());
        }
    };
    listFillers();
    const std::vector<std::pair<std::u16string, std::u16string>> asked = {
        {u"10", u""}, {u"10", u"1"}, {u"10", u"2"}, {u"11", u"1"}, {u"Ż", u""},   {u"ż", u"A"},
        {u"ż", u"B"}, {u"ą", u""},   {u"Ą", u"Ą"},  {u"11", u""},  {u"F3", u"X"}, {u"12", u""}};
    auto expected = [&](const std::u16string& symbol, const std::u16string* sub) {
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            if (vimo::sameTextPl((*it)->Symbol(), symbol) &&
                (!sub || vimo::sameTextPl((*it)->SubSymbol(), *sub)))
                return *it;
        return static_cast<TFormulField*>(nullptr);
    };
    auto agree = [&]() -> testing::AssertionResult {
        for (const auto& [symbol, sub] : asked) {
            TFormulFieldList bySymbol;
            list.FieldsBySymbol(symbol, u"", &bySymbol);
            TFormulField* searched = bySymbol.Count() ? bySymbol.FormulField(0) : nullptr;
            TFormulField* model = symbol.starts_with(u'F') ? nullptr : expected(symbol, nullptr);
            TFormulField* found = list.FieldBySymbol(symbol);
            if (!symbol.starts_with(u'F') && (found != searched || found != model))
                return testing::AssertionFailure() << "by symbol " << vimo::utf16ToUtf8(symbol);
            TFormulField* bySub = list.FieldBySymbol(symbol, sub, true);
            if (!symbol.starts_with(u'F') && bySub != expected(symbol, &sub))
                return testing::AssertionFailure()
                       << "by symbol and sub-symbol " << vimo::utf16ToUtf8(symbol + u"/" + sub);
            if (bySub &&
                list.FieldByExtSymbol(sub.empty() ? symbol : symbol + u"\\" + sub) != bySub)
                return testing::AssertionFailure()
                       << "by external symbol " << vimo::utf16ToUtf8(symbol + u"\\" + sub);
            if (symbol.starts_with(u'F') && !found)
                return testing::AssertionFailure() << "a field listed first";
        }
        return testing::AssertionSuccess();
    };

    for (size_t s = 0; s < steps.size(); ++s) {
        const Step& step = steps[s];
        TFormulField* field = fields[static_cast<size_t>(step.field)].get();
        switch (step.op) {
        case List:
            field->SetSymbol(step.symbol);
            field->SetSubSymbol(step.sub);
            list.Add(field);
            order.push_back(field);
            break;
        case Rekey:
            field->SetSymbol(step.symbol);
            field->SetSubSymbol(step.sub);
            list.Relist(field);
            std::erase(order, field);
            order.push_back(field);
            break;
        case Remove:
            list.Remove(field);
            std::erase(order, field);
            break;
        case Clear:
            list.Clear();
            order.clear();
            listFillers();
            break;
        }
        ASSERT_TRUE(agree()) << "step " << s;
    }
}
