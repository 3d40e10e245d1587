/*
 * Keeps distinct strings in one vector of slots, searched by hash and then slot by slot. Add makes
 * room before it takes a slot reference, because growing replaces the vector.
 */
#include "desktop/calc/engine/SymbolsMet.h"

#include <utility>

namespace vimo::calc {

TSymbolsMet::TSymbolsMet(size_t expected) {
    size_t size = 16;
    // Doubling from 16 keeps the size a power of two, which the mask in slotOf needs; 10 expected
    // symbols give 32 slots.
    while (size < expected * 2)
        size *= 2;
    FSlots.resize(size);
}

size_t TSymbolsMet::hashOf(std::u16string_view s) noexcept {
    // FNV-1a over the characters.
    size_t h = 14695981039346656037ull;
    for (char16_t c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

TSymbolsMet::Slot& TSymbolsMet::slotOf(std::u16string_view symbol) {
    const size_t mask = FSlots.size() - 1;
    for (size_t i = hashOf(symbol) & mask;; i = (i + 1) & mask) {
        Slot& slot = FSlots[i];
        if (!slot.used || slot.text == symbol)
            return slot;
    }
}

bool TSymbolsMet::Add(std::u16string_view symbol) {
    // At most half the slots used, so that a free one ends every search.
    if ((FCount + 1) * 2 > FSlots.size())
        grow();
    Slot& slot = slotOf(symbol);
    if (slot.used)
        return false;
    slot.text.assign(symbol);
    slot.used = true;
    ++FCount;
    return true;
}

void TSymbolsMet::grow() {
    std::vector<Slot> old(FSlots.size() * 2);
    old.swap(FSlots);
    for (Slot& s : old)
        if (s.used) {
            // The mask changed with the size, so each text is placed afresh; FCount stays, as no
            // symbol is added.
            Slot& to = slotOf(s.text);
            to.text = std::move(s.text);
            to.used = true;
        }
}

} // namespace vimo::calc
