/*
 * Keeps the symbols in a vector in order of adding, with a hash table of places beside it for
 * finding them. Removing blanks the text and frees the slot but not the place, so a symbol added
 * again goes to the end.
 */
#include "engine/transfer/CalcSymbolList.h"

namespace vimo::transfer {

size_t TCalcSymbolList::hashOf(std::u16string_view s) noexcept {
    uint64_t h = 1469598103934665603ull;
    for (char16_t c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return static_cast<size_t>(h ^ (h >> 32));
}

size_t TCalcSymbolList::slotOf(std::u16string_view symbol) const noexcept {
    const size_t mask = FSlots.size() - 1;
    size_t i = hashOf(symbol) & mask;
    while (FSlots[i] != 0 && FList[FSlots[i] - 1] != symbol)
        i = (i + 1) & mask;
    return i;
}

void TCalcSymbolList::grow() {
    std::vector<uint32_t> old;
    old.swap(FSlots);
    FSlots.assign(old.empty() ? 64 : old.size() * 2, 0);
    const size_t mask = FSlots.size() - 1;
    for (uint32_t place : old) {
        if (place == 0)
            continue;
        size_t i = hashOf(FList[place - 1]) & mask;
        while (FSlots[i] != 0)
            i = (i + 1) & mask;
        FSlots[i] = place;
    }
}

void TCalcSymbolList::Add(std::u16string_view symbol) {
    // Growing must come before the search: an empty table has no valid mask, and probing stops
    // only at a free slot. With 64 slots, the 33rd symbol doubles the table (66 > 64).
    if ((FHeld + 1) * 2 > FSlots.size())
        grow();
    const size_t i = slotOf(symbol);
    if (FSlots[i] != 0)
        return;
    FList.emplace_back(symbol);
    FSlots[i] = static_cast<uint32_t>(FList.size());
    ++FHeld;
}

void TCalcSymbolList::Remove(std::u16string_view symbol) {
    if (FHeld == 0)
        return;
    size_t i = slotOf(symbol);
    if (FSlots[i] == 0)
        return;
    FList[FSlots[i] - 1].clear();
    if (--FHeld == 0) {
        Clear();
        return;
    }
    // Shifts back every later entry of the run whose home slot lies outside (i, j].
    const size_t mask = FSlots.size() - 1;
    // The range may wrap: with i = 62 and j = 1 of 64 slots, home 63 stays, home 62 moves into the
    // gap.
    for (size_t j = (i + 1) & mask; FSlots[j] != 0; j = (j + 1) & mask) {
        const size_t home = hashOf(FList[FSlots[j] - 1]) & mask;
        const bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
        if (stays)
            continue;
        FSlots[i] = FSlots[j];
        i = j;
    }
    FSlots[i] = 0;
}

void TCalcSymbolList::Clear() {
    FList.clear();
    FSlots.clear();
    FHeld = 0;
}

} // namespace vimo::transfer
