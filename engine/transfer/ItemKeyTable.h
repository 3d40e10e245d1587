#pragma once

// The own keys of an item index: views of texts compared without regard to letter case, each
// with its item. The entries lie in one list in the order they were added, found through an
// open-addressing table of their places (linear probing), and each keeps its hash, so adding a
// key allocates nothing but the list's growth and growing hashes nothing again.

#include "engine/transfer/CaseFoldKey.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace vimo::transfer {

class TDataTransferItem;

class TItemKeyTable {
public:
    struct Entry {
        std::u16string_view key;
        size_t hash;
        TDataTransferItem* item;
    };

    // The entry of key, or nullptr.
    Entry* find(const HashedKey& key) noexcept;
    const Entry* find(const HashedKey& key) const noexcept;
    // Adds the key (a view that must stay valid while it is held) unless it is held: the entry
    // of key, and whether it was added.
    std::pair<Entry*, bool> tryAdd(const HashedKey& key, TDataTransferItem* item);
    void clear() noexcept;

    bool empty() const noexcept { return FEntries.empty(); }
    size_t size() const noexcept { return FEntries.size(); }
    // In the order the keys were added.
    const std::vector<Entry>& entries() const noexcept { return FEntries; }

private:
    // The slot holding key (hashed as hash), or the empty slot where it would go.
    size_t slotOf(std::u16string_view key, size_t hash) const noexcept;
    void grow();

    std::vector<Entry> FEntries;
    // Place in FEntries plus one; 0 is an empty slot. A power of two, at most half full.
    std::vector<uint32_t> FSlots;
};

} // namespace vimo::transfer
