#pragma once

// The fields of a document in the order made, with four case-insensitive indexes.

#include "desktop/formdoc/model/FormulField.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vimo::formdoc {

// One key of a sorted index: the key as given and, when upper-casing changes it, its
// upper-cased form, both in the one allocation of the entry.
struct TFieldIndexEntry {
    TFormulField* field;
    // The first four characters of the upper-cased key as one number that sorts as they do:
    // most keys differ there, and a look-up compares numbers before it compares texts.
    uint64_t head;
    uint32_t keyLength;
    // Of the upper-cased key, kept for the hash table, which is made and grown from it.
    uint32_t hash;
    bool ownFolded;
    const char16_t* text() const noexcept { return reinterpret_cast<const char16_t*>(this + 1); }
    std::u16string_view key() const noexcept { return {text(), keyLength}; }
    std::u16string_view folded() const noexcept {
        return {text() + (ownFolded ? keyLength : 0), keyLength};
    }
    static uint64_t Head(std::u16string_view folded) noexcept {
        uint64_t head = 0;
        for (size_t i = 0; i < 4; ++i)
            head = head << 16 | (i < folded.size() ? folded[i] : 0);
        return head;
    }
};

// A sorted index: among equal keys the field added last comes first. Beside the sorted
// entries, an index of more than a few keys that is asked for a key keeps a hash table of its
// upper-cased keys, each key's slot holding the entry a search of the key finds: exact
// look-ups go there, while positions (neighbours, iteration) still come from the sorted
// entries.
class TFieldIndex {
public:
    TFieldIndex() = default;
    ~TFieldIndex() { Clear(); }
    TFieldIndex(const TFieldIndex&) = delete;
    TFieldIndex& operator=(const TFieldIndex&) = delete;

    // The key is the parts joined; the entry lives until it is removed or the index cleared.
    TFieldIndexEntry* Add(std::u16string_view key, TFormulField* field);
    TFieldIndexEntry* Add(std::u16string_view a, std::u16string_view b, std::u16string_view c,
                          TFormulField* field);
    // Every entry of the field, wherever it sorts.
    void Remove(TFormulField* field);
    // The entries in their order.
    const std::vector<TFieldIndexEntry*>& Entries() const noexcept { return FItems; }
    // An entry of this index not placed in it yet (Reorder places it).
    TFieldIndexEntry* NewEntry(std::u16string_view key, TFormulField* field);
    // The index made of these entries in this order, each one already in it or made by
    // NewEntry; the entries not among them are freed, the hash table made again when asked.
    void Reorder(std::vector<TFieldIndexEntry*> items);
    // The first entry of the field under a key equal to this one.
    void RemoveEntry(std::u16string_view key, TFormulField* field);
    // That very entry, found by its own key.
    void RemoveEntry(TFieldIndexEntry* entry);
    // The key's position in the sorted entries, or where it would be.
    bool Find(std::u16string_view key, int32_t& index) const;
    bool Find(std::u16string_view a, std::u16string_view b, std::u16string_view c,
              int32_t& index) const;
    // The entry Find would give the position of, for a caller that wants only the field.
    const TFieldIndexEntry* First(std::u16string_view key) const;
    const TFieldIndexEntry* First(std::u16string_view a, std::u16string_view b,
                                  std::u16string_view c) const;
    void Clear();
    int32_t Count() const noexcept { return static_cast<int32_t>(FItems.size()); }
    std::u16string_view Key(int32_t i) const { return FItems[static_cast<size_t>(i)]->key(); }
    std::u16string_view FoldedKey(int32_t i) const {
        return FItems[static_cast<size_t>(i)]->folded();
    }
    TFormulField* Field(int32_t i) const { return FItems[static_cast<size_t>(i)]->field; }
    int32_t IndexOfField(const TFormulField* field) const;
    int32_t IndexOfEntry(const TFieldIndexEntry* entry) const;
    // Whether a look-up of the entry's key finds this very entry.
    bool FirstOfKey(const TFieldIndexEntry* entry) const;
    // The hash of an upper-cased key, as an entry keeps it.
    static uint32_t KeyHash(std::u16string_view folded) noexcept;
    // Below this many entries a look-up searches the sorted entries: a small list (a group of
    // fields gathered for a moment) makes no table.
    static constexpr size_t kHashedFrom = 8;

private:
    // Entries come from blocks of this index and go back to a free list of their size: a
    // document's indexes take thousands of small entries that all go with the document.
    class TEntryPool {
    public:
        TEntryPool() = default;
        TEntryPool(const TEntryPool&) = delete;
        TEntryPool& operator=(const TEntryPool&) = delete;
        void* Allocate(size_t bytes);
        void Free(void* memory, size_t bytes) noexcept;
        // Every block given back at once; only when no entry is in use.
        void Release() noexcept;
        static constexpr bool FromBlocks(size_t bytes) noexcept {
            return (bytes + kGrain - 1) / kGrain < kClasses;
        }

    private:
        static constexpr size_t kGrain = 16;
        static constexpr size_t kClasses = 16; // sizes up to 256 bytes from the blocks
        static constexpr size_t kBlock = 8192;
        struct TFree {
            TFree* next;
        };
        std::vector<std::unique_ptr<std::byte[]>> FBlocks;
        size_t FUsed = kBlock; // of the last block
        TFree* FFree[kClasses] = {};
    };

    // A key's slot: its hash kept, so that a probe compares texts only of equal hashes and
    // the table grows without hashing its keys again.
    struct TSlot {
        TFieldIndexEntry* entry;
        uint32_t hash;
    };

    std::vector<TFieldIndexEntry*>::iterator lowerBound(std::u16string_view folded);
    std::vector<TFieldIndexEntry*>::const_iterator lowerBound(std::u16string_view folded) const;
    // The entry keeps an upper-cased copy of its key when upper-casing changed it.
    TFieldIndexEntry* insert(std::u16string_view key, std::u16string_view folded, bool ownFolded,
                             uint32_t hash, TFormulField* field);
    void freeEntry(TFieldIndexEntry* entry) noexcept;
    // The entry at this position out of the index, the next of its key answering for it.
    void eraseAt(size_t at) noexcept;
    const TFieldIndexEntry* firstFolded(std::u16string_view folded, uint32_t hash) const;
    // The table made for an index past a search; false for a small one.
    bool makeTable() const;
    // The slot that holds this entry, or none when the entry is not the first of its key.
    TSlot* slotOf(const TFieldIndexEntry* entry, uint32_t hash) noexcept;
    // The table made anew at this size; may throw, and leaves the index as it was when it does.
    void rehash(size_t slots) const;
    static void place(std::vector<TSlot>& table, TFieldIndexEntry* entry, uint32_t hash) noexcept;
    void unplace(size_t slot) noexcept;

    // Entries by address: a document's sub-field tables add thousands of keys in no order,
    // and an insert shifts pointers instead of strings.
    std::vector<TFieldIndexEntry*> FItems;
    // Open addressing with linear probes, a power of two in size, at most half full. Made at
    // the first exact look-up, so that an index asked only for positions (the Tab order) or
    // one too small for it has none; kept in step by every change after that.
    mutable std::vector<TSlot> FSlots;
    mutable size_t FKeys = 0;
    TEntryPool FPool;
};

class TSubSymbolList : public TFieldIndex {
public:
    bool Find(std::u16string_view symbol, std::u16string_view subSymbol, int32_t& i) const;
    const TFieldIndexEntry* First(std::u16string_view symbol, std::u16string_view subSymbol) const;
    std::u16string GetSymbol(int32_t index) const;
};

bool SplitLongSymbol(std::u16string_view lSymbol, std::u16string& symbol,
                     std::u16string& subSymbol);
std::u16string JoinLongSymbol(std::u16string_view symbol, std::u16string_view subSymbol);
std::u16string SubSymbolKey(std::u16string_view symbol, std::u16string_view subSymbol);
std::u16string TabKey(int32_t tabIndex, int32_t subTabIndex);

// Does not own its fields, except through DestroyFields. The first list a field joins keeps
// its index entries in the field, so that removing or re-keying it is a look-up and not a
// walk over every index; a field is listed at most once in that list.
class TFormulFieldList {
public:
    TFormulFieldList() = default;
    ~TFormulFieldList();
    TFormulFieldList(const TFormulFieldList&) = delete;
    TFormulFieldList& operator=(const TFormulFieldList&) = delete;

    int32_t Add(TFormulField* field);
    void Delete(int32_t index);
    void Remove(TFormulField* field);
    // Remove and Add again, for a field whose keys (symbol, sub-symbol, Tab position) were
    // changed while listed; entries that would come back as they are stay where they are.
    void Relist(TFormulField* field);
    void Clear();
    void DestroyFields();
    void DataClear();
    void ChangedClear();
    int32_t Count() const noexcept { return static_cast<int32_t>(FItems.size()); }
    TFormulField* FormulField(int32_t i) const { return FItems.at(static_cast<size_t>(i)); }
    int32_t IndexOf(const TFormulField* f) const;

    TFormulField* FieldBySymbol(std::u16string_view symbol, std::u16string_view subSymbol = {},
                                bool useSubSymbol = false, bool first = false,
                                bool toEdit = false) const;
    bool FieldsBySymbol(std::u16string_view symbol, std::u16string_view subSymbol,
                        TFormulFieldList* fields) const;
    TFormulField* FieldByExtSymbol(std::u16string_view extSymbol) const;
    // The field a value of this symbol belongs to: the symbol's own field (no sub-symbol),
    // else the field listed last under the symbol, else, for "S_n", the box S with
    // sub-symbol n (for "S_", the field listed last under S).
    TFormulField* FieldOfSymbolOrBox(std::u16string_view symbol) const;
    TFormulField* FieldByLongSymbol(std::u16string_view lSymbol) const;
    TFormulField* NextFieldByTab(const TFormulField* field) const;
    TFormulField* PrevFieldByTab(const TFormulField* field) const;

    // Re-keys a field whose external symbol changed from oldKey.
    void ExtSymbolChanged(TFormulField* field, std::u16string_view oldKey);

    // The fields in their order and each index's keys in theirs.
    struct TListing {
        std::vector<TFormulField*> items;
        std::vector<std::pair<TFormulField*, std::u16string>> order[4];
    };
    TListing KeepListing() const;
    // The four indexes' entries in order, each with its hash table's answer for the key.
    void DumpIndexes(std::u16string& out,
                     const std::function<std::u16string(const void*)>& pos) const;
    // Back to a kept listing of fields that all still live and keep their keys as then; the
    // fields listed since leave the list (they are not destroyed).
    void RestoreListing(const TListing& listing);

private:
    bool keeps(const TFormulField* field) const noexcept { return field->FListedIn == this; }
    void forget(TFormulField* field) noexcept;
    void releaseAll() noexcept;
    void removeFromIndexes(TFormulField* field);
    int32_t symbolEntryIndex(const TFormulField* field) const;

    std::vector<TFormulField*> FItems;
    TFieldIndex SymbolList;
    TSubSymbolList SubSymbolList;
    TFieldIndex ExtSymbolList;
    TFieldIndex IndexList;
};

} // namespace vimo::formdoc
