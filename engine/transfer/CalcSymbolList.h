#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vimo::transfer {

// The changed-field list of a form: entries in first-added order, each kept once.
class TCalcSymbolList {
public:
    void Add(std::u16string_view symbol);
    // Blanks the entry in place, so the positions of the others stay.
    void Remove(std::u16string_view symbol);
    void Clear();

    const std::vector<std::u16string>& Entries() const noexcept { return FList; }

private:
    // Every changed field of a calculation passes here, so the entries held are found through
    // an open-addressing table of their places in FList (linear probing, no heap entry per
    // symbol; a removal shifts the entries after it back).
    static size_t hashOf(std::u16string_view s) noexcept;
    // The slot holding symbol, or the empty slot where it would go.
    size_t slotOf(std::u16string_view symbol) const noexcept;
    void grow();

    std::vector<std::u16string> FList;
    // Place in FList plus one; 0 is an empty slot. A power of two, at most half full.
    std::vector<uint32_t> FSlots;
    size_t FHeld = 0;
};

} // namespace vimo::transfer
