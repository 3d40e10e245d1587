#pragma once

// The index of a transfer form's items by item identifier. Its keys are texts compared
// without regard to letter case, as in TItemIndex, but nearly all of them are made from a
// node: "<class>_id<number>" for a field and each of its ancestors, and "<number>" for the
// field itself. Those two shapes are held by the node's number in an open-addressing table
// (the class names in one buffer), so that registering an item makes no key text and no heap
// entry; every other key is held as text. A text given to a look-up is read into the same
// shapes, so every key answers exactly as if all of them were held as texts.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/transfer/CaseFoldKey.h"

namespace vimo::transfer {

class TDataTransferItem;

class TItemIdIndex {
public:
    // ---- any key, as text ----
    TDataTransferItem* find(std::u16string_view key) const;
    // Adds the key unless it is held; false (and nothing changed) when it is.
    bool tryAdd(std::u16string_view key, TDataTransferItem* item);
    // Sets the item of the key, adding the key when it is not held.
    void replace(std::u16string_view key, TDataTransferItem* item);

    // ---- the key "<className>_id<id>" ----
    TDataTransferItem* findNode(std::u16string_view className, int32_t id) const;
    bool tryAddNode(std::u16string_view className, int32_t id, TDataTransferItem* item);
    void replaceNode(std::u16string_view className, int32_t id, TDataTransferItem* item);

    // ---- the key "<id>" ----
    bool tryAddNumber(int32_t id, TDataTransferItem* item);
    TDataTransferItem* findNumber(int32_t id) const;

    void clear();

    // The text of the node key, as the index compares it.
    static std::u16string nodeKeyText(std::u16string_view className, int32_t id);

private:
    struct Slot {
        int32_t id = 0;
        bool used = false;
        uint32_t nameOffset = 0;
        uint32_t nameLength = 0;
        // The item of "<class>_id<id>" for the class named at nameOffset, and of "<id>".
        TDataTransferItem* nodeItem = nullptr;
        TDataTransferItem* numberItem = nullptr;
    };

    const Slot* slotOf(int32_t id) const noexcept;
    Slot& slotFor(int32_t id);
    void grow();
    std::u16string_view nameOf(const Slot& s) const noexcept {
        return std::u16string_view(FNames).substr(s.nameOffset, s.nameLength);
    }
    // Whether the node key of the slot is className's (letter case aside).
    bool holdsClass(const Slot& s, std::u16string_view className) const noexcept {
        return s.nodeItem && CaseFoldEqual{}(nameOf(s), className);
    }
    void setNode(Slot& s, std::u16string_view className, TDataTransferItem* item);

    std::vector<Slot> FSlots; // size 0 or a power of two, at most half full
    size_t FUsed = 0;
    std::u16string FNames;
    // Keys of no node shape, and node keys whose number holds a key of another class.
    std::unordered_map<std::u16string, TDataTransferItem*, CaseFoldHash, CaseFoldEqual> FTexts;
};

} // namespace vimo::transfer
