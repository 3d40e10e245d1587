#pragma once
// The lives of a tree's nodes as seen from outside the tree: a token a view keeps with the node
// it points at, which expires when the node goes.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vimo {

// The slots of the nodes of one tree that were asked for a token, one generation each. A node
// takes a slot when first asked; when it goes the slot's generation moves on (every token of
// the node expires) and the slot waits for the next node asked. The tree's root holds the
// table and so does every token, so a token outliving the whole tree still has a table to ask.
class TNodeLifeTable {
public:
    // A slot for a node: one a node that went gave back, or a new one.
    uint32_t Take() {
        if (FFreeHead != 0) {
            const uint32_t slot = FFreeHead - 1;
            FFreeHead = FSlots[slot].NextFree;
            FSlots[slot].NextFree = 0;
            return slot;
        }
        FSlots.push_back({});
        return static_cast<uint32_t>(FSlots.size() - 1);
    }
    // The slot's node went: its tokens expire and the slot is free again.
    void Give(uint32_t ASlot) noexcept {
        ++FSlots[ASlot].Generation;
        FSlots[ASlot].NextFree = FFreeHead;
        FFreeHead = ASlot + 1;
    }
    uint32_t Generation(uint32_t ASlot) const noexcept { return FSlots[ASlot].Generation; }
    size_t SlotCount() const noexcept { return FSlots.size(); }

private:
    struct TSlot {
        uint32_t Generation = 0;
        uint32_t NextFree = 0; // 1 + the next free slot; 0 ends the list
    };
    std::vector<TSlot> FSlots;
    uint32_t FFreeHead = 0; // 1 + the first free slot; 0: none
};

// What a view outside the tree keeps with a node: it expires when the node goes. Tokens of one
// node compare equal (neither is before the other); a token made empty is expired.
class TNodeLifeToken {
public:
    TNodeLifeToken() noexcept = default;
    TNodeLifeToken(std::shared_ptr<const TNodeLifeTable> ATable, uint32_t ASlot) noexcept
        : FTable(std::move(ATable)), FSlot(ASlot), FGeneration(FTable->Generation(ASlot)) {}

    bool expired() const noexcept { return !FTable || FTable->Generation(FSlot) != FGeneration; }
    bool owner_before(const TNodeLifeToken& AOther) const noexcept {
        if (FTable != AOther.FTable)
            return std::less<const TNodeLifeTable*>()(FTable.get(), AOther.FTable.get());
        if (FSlot != AOther.FSlot)
            return FSlot < AOther.FSlot;
        return FGeneration < AOther.FGeneration;
    }

private:
    std::shared_ptr<const TNodeLifeTable> FTable;
    uint32_t FSlot = 0;
    uint32_t FGeneration = 0;
};

} // namespace vimo
