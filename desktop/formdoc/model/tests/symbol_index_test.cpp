#include "desktop/formdoc/model/FormulFieldList.h"

#include <gtest/gtest.h>

#include <memory>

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
