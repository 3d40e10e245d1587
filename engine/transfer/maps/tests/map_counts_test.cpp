// Each map's registrations counted from its table, against the counts the printed forms give.

#include "engine/transfer/maps/FormMaps.h"
#include "engine/transfer/maps/SubfieldRows.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace vimo::transfer::maps {
namespace {

// Counts the rows of the forms' field maps by kind and compares the counts with fixed numbers, so
// a row lost or added shows here. Most checks go through CountRows; others walk the rows
// themselves to group bits into sets, to split PIT-36 at two position numbers and to compare the
// annexes' position numbers as sets. Row order matters in the grouping and splitting walks,
// because a computed bit belongs to the last subfield before it.
TEST(MapCounts, PIT37HasItsNumbersBitsSubfieldsSelfEntriesAliasesAndDefaults) {
    const MapCounts c = CountRows(PIT37FieldMap());
    EXPECT_EQ(c.numbers + c.numbersWithUserSymbol, 145);
    EXPECT_EQ(c.yesNo + c.yesNoWithUserSymbol + c.bits, 48);
    EXPECT_EQ(c.subfields, 52);
    EXPECT_EQ(c.selfEntries, 10);
    EXPECT_EQ(c.aliases, 35);
    EXPECT_EQ(c.defaults, 15);
    // 145 + 48 + 52 + 10 = 255, so aliases and defaults are counted beside the total, not in it.
    EXPECT_EQ(c.total(), 255);
}

TEST(MapCounts, PIT37BitsFormTwentySixSets) {
    // A bit set is named by the part of the bit's symbol before "_"; computed bits belong to
    // the enumeration subfield just registered.
    std::set<std::u16string> sets;
    int enumerationSets = 0;
    std::u16string lastSub;
    for (const FieldMapRow& r : PIT37FieldMap().rows) {
        if (r.kind == EntryKind::Subfield)
            lastSub = std::u16string(r.symbol);
        // insert reports true only for a new name, so several bits behind one subfield raise the
        // count once. The "sub:" prefix keeps these names apart from those cut from yes/no
        // symbols, which make up the other 26 - 15 = 11 sets.
        if (r.kind == EntryKind::Bit && sets.insert(u"sub:" + lastSub).second)
            ++enumerationSets;
        // Symbols such as 7_1 and 7_2 both give 7. Without an underscore find returns npos, and
        // the whole symbol becomes a set of its own.
        if (r.kind == EntryKind::YesNo)
            sets.insert(std::u16string(r.symbol.substr(0, r.symbol.find(u'_'))));
    }
    EXPECT_EQ(sets.size(), 26u);
    EXPECT_EQ(enumerationSets, 15);
}

TEST(MapCounts, PIT36HasItsNumbersBitsSubfieldsSelfEntriesAliasesAndDefaults) {
    const MapCounts c = CountRows(PIT36FieldMap());
    EXPECT_EQ(c.numbers + c.numbersWithUserSymbol, 342);
    EXPECT_EQ(c.yesNo + c.yesNoWithUserSymbol + c.bits, 78);
    EXPECT_EQ(c.subfields, 207);
    EXPECT_EQ(c.selfEntries, 69);
    EXPECT_EQ(c.aliases, 34);
    EXPECT_EQ(c.defaults, 17);
    EXPECT_EQ(c.total(), 696);
}

TEST(MapCounts, PIT36BitsFormFortyOneSets) {
    std::set<std::u16string> sets;
    std::u16string lastSub;
    for (const FieldMapRow& r : PIT36FieldMap().rows) {
        if (r.kind == EntryKind::Subfield)
            lastSub = std::u16string(r.symbol);
        if (r.kind == EntryKind::Bit)
            sets.insert(u"sub:" + lastSub);
        if (r.kind == EntryKind::YesNo)
            sets.insert(std::u16string(r.symbol.substr(0, r.symbol.find(u'_'))));
    }
    EXPECT_EQ(sets.size(), 41u);
}

// The three parts of the printed return: header and income up to 144, deductions and tax from
// 145, tax due and the closing positions from 206.
TEST(MapCounts, PIT36PartsOfThePrintedReturn) {
    // Index into calls. It moves on before the row is counted, so the row numbered 145 already
    // belongs to the second part. Each of the two numbers may start a part only once, since a
    // third step would index past the array.
    int part = 0;
    int calls[3] = {0, 0, 0};
    for (const FieldMapRow& r : PIT36FieldMap().rows) {
        if (r.kind == EntryKind::Number && (r.number == 145 || r.number == 206))
            ++part;
        // Aliases are left out as in total(), so the three parts add up to it: 343 + 140 + 213 =
        // 696.
        if (r.kind != EntryKind::Alias && r.kind != EntryKind::GroupAlias)
            ++calls[part];
    }
    EXPECT_EQ(part, 2);
    EXPECT_EQ(calls[0], 343);
    EXPECT_EQ(calls[1], 140);
    EXPECT_EQ(calls[2], 213);
}

TEST(MapCounts, PITOHasItsFormLevelAndSubfieldRegistrations) {
    const MapCounts c = CountRows(PITOFieldMap());
    EXPECT_EQ(c.numbers, 47);
    EXPECT_EQ(c.numbersWithUserSymbol, 86);
    EXPECT_EQ(c.yesNo, 5);
    EXPECT_EQ(c.yesNoWithUserSymbol, 160);
    EXPECT_EQ(c.bits, 16);
    // The form level takes in the computed bits: 47 + 86 + 5 + 160 + 16 = 314. Subfields and self
    // entries make up the other level, 123 + 42 = 165.
    EXPECT_EQ(c.formLevel(), 314);
    EXPECT_EQ(c.subfields, 123);
    EXPECT_EQ(c.selfEntries, 42);
    EXPECT_EQ(c.subfieldLevel(), 165);
    EXPECT_EQ(c.aliases, 0);
}

struct InfoCounts {
    const char* name;
    const FieldMap& (*map)();
    // The table fills these by position, and yesNoWithUser stands before yesNo here, the reverse
    // of AnnexCounts. The first five add up to total, for PIT-11 52 + 1 + 2 + 32 + 21 = 108.
    int numbers, numbersWithUser, yesNoWithUser, yesNo, subfields, total;
};

TEST(MapCounts, InformationReturnsHaveTheirEntryCounts) {
    const InfoCounts cases[] = {
        {"PIT-11", PIT11FieldMap, 52, 1, 2, 32, 21, 108},
        {"PIT-R", PITRFieldMap, 55, 0, 2, 0, 0, 57},
        {"PIT-40A/11A", PIT40A11AFieldMap, 18, 1, 6, 0, 0, 25},
        {"PIT-8C", PIT8CFieldMap, 31, 1, 2, 3, 8, 45},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const MapCounts c = CountRows(k.map());
        EXPECT_EQ(c.numbers, k.numbers);
        EXPECT_EQ(c.numbersWithUserSymbol, k.numbersWithUser);
        EXPECT_EQ(c.yesNoWithUserSymbol, k.yesNoWithUser);
        // Bits behind a lettered choice are plain yes/no entries with a computed symbol.
        EXPECT_EQ(c.yesNo + c.bits, k.yesNo);
        EXPECT_EQ(c.subfields + c.selfEntries, k.subfields);
        EXPECT_EQ(c.total(), k.total);
        EXPECT_EQ(c.aliases, 0);
    }
}

struct AnnexCounts {
    const char* name;
    const FieldMap& (*map)();
    int numbers, numbersWithUser, yesNo, yesNoWithUser, bits;
    // The three add up to the subfield count of CountRows; for PIT/B that is 41 + 11 + 0 = 52.
    int lettered, duplicates, withUser; // subfields: by letter, copies, by number and user symbol
    int total;
    // Not part of total. The initial 0 lets a table row leave it out, and it must stay last for
    // that to work.
    int defaults = 0;
};

TEST(MapCounts, AnnexesHaveTheirEntryCounts) {
    const AnnexCounts cases[] = {
        {"PIT/B", PITBFieldMap, 55, 0, 0, 0, 0, 41, 11, 0, 107},
        {"PIT/D", PITDFieldMap, 35, 0, 0, 4, 0, 13, 0, 0, 52},
        {"PIT-2K", PIT2KFieldMap, 17, 0, 4, 4, 0, 0, 0, 0, 25},
        {"ORD-ZU", ORDZUFieldMap, 11, 0, 0, 4, 0, 0, 0, 0, 15},
        {"SSE-R", SSERFieldMap, 68, 3, 7, 0, 6, 8, 0, 3, 95},
        {"SSE-R/A", SSERAFieldMap, 162, 2, 0, 0, 0, 0, 0, 3, 167},
        {"SSE/A", SSEAFieldMap, 37, 2, 0, 0, 0, 0, 0, 3, 42},
        // 35 form-level entries, 24 computed bits, 78 subfields; 14 answers a PIT-36 starts with.
        {"PIT/ZG", PITZGFieldMap, 33, 0, 0, 2, 24, 78, 0, 0, 137, 14},
        {"PIT/DS", PITDSFieldMap, 6, 58, 0, 0, 0, 0, 0, 0, 64},
        {"PIT/BR", PITBRFieldMap, 17, 33, 9, 0, 4, 2, 0, 0, 65},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const MapCounts c = CountRows(k.map());
        EXPECT_EQ(c.numbers, k.numbers);
        EXPECT_EQ(c.numbersWithUserSymbol, k.numbersWithUser);
        EXPECT_EQ(c.yesNo, k.yesNo);
        EXPECT_EQ(c.yesNoWithUserSymbol, k.yesNoWithUser);
        EXPECT_EQ(c.bits, k.bits);
        int duplicates = 0, withUser = 0;
        for (const FieldMapRow& r : k.map().rows) {
            duplicates += IsDuplicateRow(r);
            withUser += IsSubfieldWithUserSymbol(r);
        }
        // Lettered subfields have no test of their own and are what remains: for SSE-R 11
        // subfields less 3 with a user symbol leave 8. This holds only while no row is both a
        // duplicate and a subfield with a user symbol, as it would be taken off twice.
        EXPECT_EQ(c.subfields - duplicates - withUser, k.lettered);
        EXPECT_EQ(duplicates, k.duplicates);
        EXPECT_EQ(withUser, k.withUser);
        EXPECT_EQ(c.selfEntries, 0);
        EXPECT_EQ(c.aliases, 0);
        EXPECT_EQ(c.defaults, k.defaults);
        EXPECT_EQ(c.total(), k.total);
    }
}

// The repeated sections leave their gaps unused.
TEST(MapCounts, AnnexNumbersCoverThePrintedPositionsOnly) {
    // Rows with a user symbol are of kind Number too, so they are included: SSE-R gives 74 - 5 + 2
    // = 71 numbers, the 68 + 3 of its entry counts. A set hides a number registered twice; the
    // entry counts above catch that.
    auto numbers = [](const FieldMap& map) {
        std::set<int> out;
        for (const FieldMapRow& r : map.rows)
            if (r.kind == EntryKind::Number)
                out.insert(r.number);
        return out;
    };
    // Both ends are included, so range(4, 40) holds 37 numbers.
    auto range = [](int from, int to) {
        std::set<int> out;
        for (int n = from; n <= to; ++n)
            out.insert(n);
        return out;
    };
    EXPECT_EQ(numbers(PITBFieldMap()), range(1, 55));
    EXPECT_EQ(numbers(PITDFieldMap()), range(1, 35));
    std::set<int> pit2k = range(1, 18);
    pit2k.erase(9);
    EXPECT_EQ(numbers(PIT2KFieldMap()), pit2k);
    std::set<int> ordzu = range(1, 13);
    ordzu.erase(3);
    ordzu.erase(4);
    EXPECT_EQ(numbers(ORDZUFieldMap()), ordzu);
    std::set<int> sser = range(1, 74);
    for (int n : {2, 3, 7, 8, 14})
        sser.erase(n);
    sser.insert({120, 600});
    EXPECT_EQ(numbers(SSERFieldMap()), sser);
    std::set<int> ssera = range(1, 163);
    ssera.insert(600);
    EXPECT_EQ(numbers(SSERAFieldMap()), ssera);
    std::set<int> ssea = range(4, 40);
    ssea.insert({1, 600});
    EXPECT_EQ(numbers(SSEAFieldMap()), ssea);
    std::set<int> pitzg = range(1, 34);
    pitzg.erase(7);
    EXPECT_EQ(numbers(PITZGFieldMap()), pitzg);
    // PIT/DS leaves 14-16, 24-26, 34-43, 55-63, 75-83 and 95-104 unused.
    std::set<int> pitds = range(1, 13);
    // Only the first pair names its type; the others take it from the deduced list. With the first
    // 13 the ranges give 13 + 7 + 7 + 11 + 11 + 11 + 4 = 64 numbers, matching 6 + 58 in the entry
    // counts.
    for (auto [from, to] : {std::pair{17, 23}, {27, 33}, {44, 54}, {64, 74}, {84, 94}, {105, 108}})
        pitds.merge(range(from, to));
    EXPECT_EQ(numbers(PITDSFieldMap()), pitds);
    // PIT/BR leaves 7 and 19-21 to its yes/no entries and 33-41, 53-61 unused.
    std::set<int> pitbr = range(1, 18);
    pitbr.erase(7);
    for (auto [from, to] : {std::pair{22, 32}, {42, 52}, {62, 72}})
        pitbr.merge(range(from, to));
    EXPECT_EQ(numbers(PITBRFieldMap()), pitbr);
}

} // namespace
} // namespace vimo::transfer::maps
