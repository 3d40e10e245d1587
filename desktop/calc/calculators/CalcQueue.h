#pragma once

// The order in which a calculator visits its document's fields, and the field links of a
// document (lines "long symbol=link keys").

#include "desktop/calc/calculators/CalcTypes.h"

#include <string>
#include <utility>
#include <vector>

namespace vimo::calc {

class TCalcQueue {
public:
    // Appends (Symbol, Field) unless Symbol is empty.
    void Add(TFormulField* field, std::u16string_view symbol);
    // The same with a key made for the queue, which it takes.
    void AddKey(TFormulField* field, std::u16string&& symbol);
    // A field's entry of the default queue, ordered as its QueueKey for the width: its symbol and
    // subsymbol are kept, the blanks before them only counted, so the queue costs what the
    // fields' names cost and not their number times the longest name.
    void AddField(TFormulField* field, size_t width);
    TFormulField* GetField(int32_t index) const { return FItems.at(size_t(index)).field; }
    // The key as given; for an entry of AddField the symbol and subsymbol, without the blanks.
    const std::u16string& Key(int32_t index) const { return FItems.at(size_t(index)).key; }
    int32_t Count() const noexcept { return static_cast<int32_t>(FItems.size()); }
    void Clear() { FItems.clear(); }
    // Text order without regard to case (of the keys with their blanks); equal keys keep their
    // order.
    void Sort();

private:
    struct Entry {
        std::u16string key;
        TFormulField* field = nullptr;
        size_t blanks = 0; // before the key, counted, not stored
    };
    std::vector<Entry> FItems;
};

// Whether the key is its own upper-cased text (formdoc::UpperText) for certain: ASCII characters
// but small letters.
bool KeyInCapitals(std::u16string_view key) noexcept;

// The key of a field in the default queue: the symbol padded on the left with blanks to
// width characters, followed by the subsymbol, so numeric symbols sort in numeric order. The
// queue orders its fields by this key without making it (TCalcQueue::AddField).
std::u16string QueueKey(const TFormulField& field, size_t width);

class TFieldLinkList {
public:
    int32_t Add(std::u16string_view fieldLongSymbol, std::u16string_view linkSymbol);
    void Clear();
    int32_t Count() const noexcept { return static_cast<int32_t>(FLines.size()); }
    const std::u16string& Line(int32_t i) const { return FLines.at(size_t(i)); }
    std::u16string GetLongSymbols(int32_t index) const;
    std::u16string GetLinkSymbols(int32_t index) const;
    // Among several lines with the key, the one added last; empty when none.
    std::u16string LinkSymbolByLongSymbol(std::u16string_view longSymbol) const;
    std::u16string LongSymbolByLinkSymbol(std::u16string_view linkSymbol) const;

private:
    using Index = std::vector<std::pair<std::u16string, int32_t>>;
    static void insert(Index& index, std::u16string key, int32_t line);
    static int32_t find(const Index& index, std::u16string_view key);

    std::vector<std::u16string> FLines;
    Index SortList;  // by the whole link-symbols text
    Index SortList2; // by the long symbol
};

} // namespace vimo::calc
