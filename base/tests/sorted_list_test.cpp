/*
 * Checks the sorted integer list and the pointer list: where new items go, what happens to
 * duplicates, searching, reading from comma text and sorting with a custom comparison. Both index
 * results and contents are compared, since callers rely on the returned positions.
 */
#include "base/containers/SortedList.h"

#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

// Reads the items through the list's own accessors, so comparisons see the order that callers see.
std::vector<int32_t> itemsOf(const TIntegerList& l) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < l.Count(); ++i)
        out.push_back(l.GetItems(i));
    return out;
}

TEST(SortedList, AddKeepsOrderAndPutsEqualsFirst) {
    TIntegerList l;
    EXPECT_EQ(l.Add(5), 0);
    EXPECT_EQ(l.Add(3), 0);
    EXPECT_EQ(l.Add(5), 1); // before the first 5
    EXPECT_EQ(itemsOf(l), (std::vector<int32_t>{3, 5, 5}));
    EXPECT_EQ(l.CommaText(), u"3,5,5");
    // Each index is the position at the moment of that insertion: -1 goes to 0, which makes four
    // items, and 9 then goes to 4.
    EXPECT_EQ(l.Add(std::vector<int32_t>{-1, 9}), (std::vector<int32_t>{0, 4}));
}

TEST(SortedList, DuplicatePolicies) {
    TIntegerList ignore;
    ignore.Duplicates = dupIgnore;
    ignore.Add(5);
    EXPECT_EQ(ignore.Add(5), -1);
    EXPECT_EQ(ignore.Count(), 1);

    TIntegerList strict;
    strict.Duplicates = dupError;
    strict.Add(5);
    try {
        // The exception must come before the list changes, which the count of 1 afterwards
        // confirms. The list in the zoq namespace behaves alike but has its own message.
        strict.Add(5);
        FAIL() << "no exception";
    } catch (const PolishError& e) {
        EXPECT_EQ(utf16ToUtf8(e.text()), "Powtórzony element listy.");
    }
    EXPECT_EQ(strict.Count(), 1);

    zoq::TIntegerList older;
    older.Duplicates = dupError;
    older.Add(5);
    try {
        older.Add(5);
        FAIL() << "no exception";
    } catch (const PolishError& e) {
        EXPECT_EQ(utf16ToUtf8(e.text()), "Powtórzony element w posortowanej liście.");
    }
    EXPECT_EQ(older.Count(), 1);
}

TEST(SortedList, FindGivesInsertionIndex) {
    TIntegerList l;
    l.SetCommaText(u"10, 20 30");
    // Starts at a value that is no valid index, so a Find that left it unset would show.
    int32_t index = -7;
    struct {
        int32_t value;
        bool found;
        // When the value is absent, index is where it would be inserted: 15 belongs at 1, between
        // 10 and 20, and 99 at 3, the end.
        int32_t index;
    } cases[] = {{5, false, 0}, {10, true, 0}, {15, false, 1}, {30, true, 2}, {99, false, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(l.Find(c.value, index), c.found);
        EXPECT_EQ(index, c.index);
    }
}

TEST(SortedList, CommaTextWriteSortsAndStopsAtBadElement) {
    TIntegerList l;
    l.SetCommaText(u"7, 2");
    EXPECT_EQ(itemsOf(l), (std::vector<int32_t>{2, 7}));
    // The old items are gone before the error: 4 was already added, x throws, and 1 is not
    // reached.
    EXPECT_THROW(l.SetCommaText(u"4,x,1"), PolishError);
    EXPECT_EQ(itemsOf(l), (std::vector<int32_t>{4}));
    l.SetCommaText(u"\"3\",1");
    EXPECT_EQ(itemsOf(l), (std::vector<int32_t>{1, 3}));
}

int32_t descending(const void* a, const void* b) {
    const auto x = reinterpret_cast<intptr_t>(a);
    const auto y = reinterpret_cast<intptr_t>(b);
    // Returns a positive number when a is smaller, which puts larger values first. Comparing
    // instead of subtracting avoids squeezing a pointer-sized difference into 32 bits.
    return x == y ? 0 : (x < y ? 1 : -1);
}

TEST(SortedList, UnsortedListAppendsAndSortUsesCompareProc) {
    TSortedList l;
    l.Sorted = false;
    int a = 0, b = 0, c = 0;
    l.Add(&b);
    l.Add(&a);
    l.Add(&c);
    l.Add(&a);
    int32_t index = 0;
    EXPECT_TRUE(l.Find(&a, index));
    // The order is b, a, c, a, so both Find and Remove take the first of the two equal pointers.
    EXPECT_EQ(index, 1);
    EXPECT_EQ(l.Remove(&a), 1);
    EXPECT_EQ(l.Count(), 3);
    EXPECT_EQ(l.Remove(&index), -1);

    TSortedList numbers;
    numbers.Sorted = false;
    // The integers are stored as pointer values and are not dereferenced; the repeated 1 checks
    // that sorting keeps equal items.
    for (intptr_t v : {4, 1, 3, 9, 1, 7})
        numbers.Add(reinterpret_cast<void*>(v));
    numbers.CompareProc = descending;
    numbers.Sort();
    std::vector<intptr_t> got;
    for (int32_t i = 0; i < numbers.Count(); ++i)
        got.push_back(reinterpret_cast<intptr_t>(numbers.Items(i)));
    EXPECT_EQ(got, (std::vector<intptr_t>{9, 7, 4, 3, 1, 1}));
    TSortedList empty;
    empty.Sort();
    EXPECT_EQ(empty.Count(), 0);
}

} // namespace
} // namespace vimo
