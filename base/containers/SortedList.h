#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vimo {

enum TDuplicates : uint8_t { dupIgnore = 0, dupAccept = 1, dupError = 2 };

using TCompareProc = int32_t (*)(const void* item1, const void* item2);

// A list of untyped pointers kept sorted by Compare, with a policy for equal items.
class TSortedList {
public:
    TSortedList() = default;
    virtual ~TSortedList() = default;

    // With CompareProc set its answer; otherwise the items as signed integers.
    virtual int32_t Compare(const void* item1, const void* item2) const;

    bool Find(const void* item) const;
    // Bisection when sorted: Index is the first equal item (with dupAccept) or the place
    // where the item would be inserted. Unsorted: the first identical pointer.
    bool Find(const void* item, int32_t& index) const;
    // The index of the new item; -1 when dupIgnore refuses it. dupError raises PolishError.
    int32_t Add(void* item);
    // The former index of the removed item, or -1.
    int32_t Remove(const void* item);
    void Sort();

    int32_t Count() const noexcept { return static_cast<int32_t>(FItems.size()); }
    void* Items(int32_t index) const { return FItems.at(static_cast<size_t>(index)); }
    void Put(int32_t index, void* item) { FItems.at(static_cast<size_t>(index)) = item; }
    void Delete(int32_t index) { FItems.erase(FItems.begin() + index); }
    void Insert(int32_t index, void* item) { FItems.insert(FItems.begin() + index, item); }
    void Clear() noexcept { FItems.clear(); }

    TDuplicates Duplicates = dupAccept;
    bool Sorted = true;
    TCompareProc CompareProc = nullptr;

protected:
    // The message of the exception raised under dupError.
    explicit TSortedList(std::u16string_view duplicateMessage)
        : duplicateMessage_(duplicateMessage) {}

private:
    void quickSort(int32_t left, int32_t right);

    std::vector<void*> FItems;
    std::u16string_view duplicateMessage_ = u"Powtórzony element listy.";
};

// A sorted list of 32-bit integers stored in the pointer slots.
class TIntegerList : public TSortedList {
public:
    TIntegerList() = default;

    int32_t Compare(const void* item1, const void* item2) const override;

    int32_t Add(int32_t value) { return TSortedList::Add(toItem(value)); }
    std::vector<int32_t> Add(const std::vector<int32_t>& values);
    bool Find(int32_t value, int32_t& index) const {
        return TSortedList::Find(toItem(value), index);
    }
    int32_t GetItems(int32_t index) const { return fromItem(TSortedList::Items(index)); }
    // Replaces in place without sorting again.
    void SetItems(int32_t index, int32_t value) { Put(index, toItem(value)); }

    // "3,5,5"; writing clears the list and adds every element (PolishError on a bad one,
    // keeping the elements read before it).
    std::u16string CommaText() const;
    void SetCommaText(std::u16string_view text);

protected:
    explicit TIntegerList(std::u16string_view duplicateMessage) : TSortedList(duplicateMessage) {}

    static void* toItem(int32_t v) noexcept {
        return reinterpret_cast<void*>(static_cast<intptr_t>(v));
    }
    static int32_t fromItem(const void* p) noexcept {
        return static_cast<int32_t>(reinterpret_cast<intptr_t>(p));
    }
};

// The twins of the older library generation: another duplicate message, only the
// two-argument Find and no adding of several integers at once.
namespace zoq {

class TSortedList : public vimo::TSortedList {
public:
    TSortedList() : vimo::TSortedList(u"Powtórzony element w posortowanej liście.") {}
    bool Find(const void* item, int32_t& index) const {
        return vimo::TSortedList::Find(item, index);
    }
};

class TIntegerList : public vimo::TIntegerList {
public:
    TIntegerList() : vimo::TIntegerList(u"Powtórzony element w posortowanej liście.") {}
    int32_t Add(int32_t value) { return vimo::TIntegerList::Add(value); }
};

} // namespace zoq

// Splits a comma text by the program's one reading (CommaText.h, which holds the rule).
std::vector<std::u16string> SplitCommaText(std::u16string_view text);

} // namespace vimo
