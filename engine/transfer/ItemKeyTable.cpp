/*
 * Keeps entries in the order they were added and finds them through a table of their places.
 * Look-up and adding share one probe, which stops at the key or at the empty slot where it
 * belongs.
 */
#include "engine/transfer/ItemKeyTable.h"

namespace vimo::transfer {

// Needs a table that is not empty, and ends because half of it stays empty. Callers see to the
// first by checking for entries or growing beforehand.
size_t TItemKeyTable::slotOf(std::u16string_view key, size_t hash) const noexcept {
    const size_t mask = FSlots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const uint32_t at = FSlots[i];
        if (at == 0)
            return i;
        const Entry& e = FEntries[at - 1];
        if (e.hash == hash && CaseFoldEqual{}(e.key, key))
            return i;
    }
}

const TItemKeyTable::Entry* TItemKeyTable::find(const HashedKey& key) const noexcept {
    if (FEntries.empty())
        return nullptr;
    const uint32_t at = FSlots[slotOf(key.text, key.hash)];
    return at == 0 ? nullptr : &FEntries[at - 1];
}

TItemKeyTable::Entry* TItemKeyTable::find(const HashedKey& key) noexcept {
    return const_cast<Entry*>(static_cast<const TItemKeyTable*>(this)->find(key));
}

std::pair<TItemKeyTable::Entry*, bool> TItemKeyTable::tryAdd(const HashedKey& key,
                                                             TDataTransferItem* item) {
    // Growing moves the slots, so it must come before the probe.
    if ((FEntries.size() + 1) * 2 > FSlots.size())
        grow();
    const size_t slot = slotOf(key.text, key.hash);
    if (FSlots[slot] != 0)
        return {&FEntries[FSlots[slot] - 1], false};
    FEntries.push_back(Entry{key.text, key.hash, item});
    FSlots[slot] = static_cast<uint32_t>(FEntries.size());
    return {&FEntries.back(), true};
}

void TItemKeyTable::grow() {
    // A form's index holds from a few keys to a thousand and more.
    const size_t slots = FSlots.empty() ? 64 : FSlots.size() * 2;
    FSlots.assign(slots, 0);
    // Room for every entry until the next growth: 64 slots take 32 entries, and the 33rd doubles
    // the table. Entry pointers thus hold until grow or clear.
    FEntries.reserve(slots / 2);
    const size_t mask = slots - 1;
    for (size_t n = 0; n < FEntries.size(); ++n) {
        size_t i = FEntries[n].hash & mask;
        while (FSlots[i] != 0)
            i = (i + 1) & mask;
        FSlots[i] = static_cast<uint32_t>(n + 1);
    }
}

void TItemKeyTable::clear() noexcept {
    FEntries.clear();
    FSlots.clear();
}

} // namespace vimo::transfer
