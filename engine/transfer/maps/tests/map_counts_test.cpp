// Each map's registrations counted from its table, against the counts the printed forms give.

#include "engine/transfer/maps/FormMaps.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vimo::transfer::maps {
namespace {

TEST(MapCounts, PIT37HasItsNumbersBitsSubfieldsSelfEntriesAliasesAndDefaults) {
    const MapCounts c = CountRows(PIT37FieldMap());
    EXPECT_EQ(c.numbers + c.numbersWithUserSymbol, 145);
    EXPECT_EQ(c.yesNo + c.yesNoWithUserSymbol + c.bits, 48);
    EXPECT_EQ(c.subfields, 52);
    EXPECT_EQ(c.selfEntries, 10);
    EXPECT_EQ(c.aliases, 35);
    EXPECT_EQ(c.defaults, 15);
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
        if (r.kind == EntryKind::Bit && sets.insert(u"sub:" + lastSub).second)
            ++enumerationSets;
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
    int part = 0;
    int calls[3] = {0, 0, 0};
    for (const FieldMapRow& r : PIT36FieldMap().rows) {
        if (r.kind == EntryKind::Number && (r.number == 145 || r.number == 206))
            ++part;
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
    EXPECT_EQ(c.formLevel(), 314);
    EXPECT_EQ(c.subfields, 123);
    EXPECT_EQ(c.selfEntries, 42);
    EXPECT_EQ(c.subfieldLevel(), 165);
    EXPECT_EQ(c.aliases, 0);
}

struct InfoCounts {
    const char* name;
    const FieldMap& (*map)();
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

} // namespace
} // namespace vimo::transfer::maps
