/*
 * Implements a pointer list that finds, adds and removes by bisection while Sorted is set, and a
 * variant that keeps integers in the pointer slots. Everything that depends on order goes through
 * the virtual Compare, so the integer list reuses the search and the sort by overriding it.
 * Bisection relies on the items already being in order. Setting Sorted, changing CompareProc or
 * writing items by index does not reorder them, so call Sort afterwards.
 */
#include "base/containers/SortedList.h"

#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <charconv>
#include <utility>

namespace vimo {
namespace {

// Compares instead of subtracting, since a difference of distant values could overflow.
template <typename T> int32_t threeWay(T a, T b) {
    if (a == b)
        return 0;
    return a > b ? 1 : -1;
}

} // namespace

int32_t TSortedList::Compare(const void* item1, const void* item2) const {
    if (CompareProc)
        return CompareProc(item1, item2);
    return threeWay(reinterpret_cast<intptr_t>(item1), reinterpret_cast<intptr_t>(item2));
}

bool TSortedList::Find(const void* item) const {
    int32_t index = 0;
    return Find(item, index);
}

bool TSortedList::Find(const void* item, int32_t& index) const {
    if (!Sorted) {
        for (size_t i = 0; i < FItems.size(); ++i)
            if (FItems[i] == item) {
                index = static_cast<int32_t>(i);
                return true;
            }
        index = -1;
        return false;
    }
    bool found = false;
    int64_t low = 0;
    int64_t high = static_cast<int64_t>(FItems.size()) - 1;
    while (low <= high) {
        const int64_t middle = (low + high) / 2;
        const int32_t c = Compare(FItems[static_cast<size_t>(middle)], item);
        if (c < 0) {
            low = middle + 1;
            continue;
        }
        high = middle - 1;
        if (c == 0) {
            found = true;
            // With dupAccept the search goes on to the left for the first equal item; otherwise
            // this ends the loop at the match. For 5, 5, 5 the index is 0 with dupAccept and 1
            // without.
            if (Duplicates != dupAccept)
                low = middle;
        }
    }
    index = static_cast<int32_t>(low);
    return found;
}

// An unsorted list just appends and ignores the duplicate policy. In a sorted one an accepted
// duplicate goes before its equals, and dupError throws before anything is changed.
int32_t TSortedList::Add(void* item) {
    if (!Sorted) {
        FItems.push_back(item);
        return Count() - 1;
    }
    int32_t index = 0;
    if (Find(item, index)) {
        if (Duplicates == dupIgnore)
            return -1;
        if (Duplicates == dupError)
            throw PolishError(std::u16string(duplicateMessage_));
    }
    FItems.insert(FItems.begin() + index, item);
    return index;
}

// In a sorted list the item removed is one that compares equal, which need not be the same
// pointer. The list does not free what it points to.
int32_t TSortedList::Remove(const void* item) {
    int32_t index = -1;
    if (!Find(item, index))
        return -1;
    FItems.erase(FItems.begin() + index);
    return index;
}

void TSortedList::Sort() {
    if (FItems.size() > 1)
        quickSort(0, Count() - 1);
}

// Partitions around the middle item, recurses into the left part and loops on the right one. Equal
// items may change their order. The inner scans have no bounds check and stop only through
// Compare, so it must give a consistent order.
void TSortedList::quickSort(int32_t left, int32_t right) {
    while (left < right) {
        int32_t i = left;
        int32_t j = right;
        // The pivot is copied, because the swaps may move it to another slot.
        void* pivot = FItems[static_cast<size_t>((left + right) / 2)];
        do {
            while (Compare(FItems[static_cast<size_t>(i)], pivot) < 0)
                ++i;
            while (Compare(FItems[static_cast<size_t>(j)], pivot) > 0)
                --j;
            if (i <= j) {
                std::swap(FItems[static_cast<size_t>(i)], FItems[static_cast<size_t>(j)]);
                ++i;
                --j;
            }
        } while (i <= j);
        if (left < j)
            quickSort(left, j);
        left = i;
    }
}

// CompareProc is not consulted for integers.
int32_t TIntegerList::Compare(const void* item1, const void* item2) const {
    return threeWay(fromItem(item1), fromItem(item2));
}

// Each index is the position at the moment of insertion, and later values may shift it: adding 5,
// 3 to an empty list returns 0, 0. A value refused under dupIgnore gives -1.
std::vector<int32_t> TIntegerList::Add(const std::vector<int32_t>& values) {
    std::vector<int32_t> indexes;
    indexes.reserve(values.size());
    for (int32_t v : values)
        indexes.push_back(Add(v));
    return indexes;
}

std::u16string TIntegerList::CommaText() const {
    std::u16string out;
    for (int32_t i = 0; i < Count(); ++i) {
        if (i > 0)
            out += u",";
        out += utf8ToUtf16(std::to_string(GetItems(i)));
    }
    return out;
}

void TIntegerList::SetCommaText(std::u16string_view text) {
    Clear();
    for (const std::u16string& element : SplitCommaText(text)) {
        const std::string ascii = utf16ToUtf8(element);
        const char* b = ascii.data();
        const char* e = b + ascii.size();
        if (b != e && *b == '+')
            ++b;
        int32_t v = 0;
        auto [ptr, ec] = std::from_chars(b, e, v);
        if (b == e || ec != std::errc() || ptr != e)
            throw PolishError(u"\"" + element + u"\" nie jest poprawną liczbą całkowitą.");
        // Elements pass through the normal Add, so order and duplicate policy apply: "5,3" reads
        // back as "3,5" in a sorted list, and dupError can raise here too.
        Add(v);
    }
}

} // namespace vimo
