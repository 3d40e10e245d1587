#include "desktop/formdoc/model/FormulFieldList.h"

#include "platform/TextCodec.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <new>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define VIMO_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define VIMO_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define VIMO_POISON(p, n) ((void)(p), (void)(n))
#define VIMO_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace vimo::formdoc {

namespace fieldlist {

// A key's hash: each upper-cased character multiplied in, from the key's length; the high
// half of the product has them all mixed.
constexpr uint64_t kHashFactor = 0x9E3779B97F4A7C15ull;
constexpr uint64_t hashStep(uint64_t hash, char16_t c) noexcept {
    return (hash ^ c) * kHashFactor;
}
constexpr uint32_t hashEnd(uint64_t hash) noexcept {
    return static_cast<uint32_t>(hash >> 32);
}

// The upper case of the characters below 0x80, the digits and Latin letters of most keys.
constexpr auto kAsciiUpper = [] {
    std::array<char16_t, 0x80> upper{};
    for (size_t c = 0; c < upper.size(); ++c)
        upper[c] = static_cast<char16_t>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return upper;
}();

char16_t foldChar(char16_t c) noexcept {
    return c < 0x80 ? kAsciiUpper[c] : toUpperPl(c);
}

// Characters upper-cased from src to out (the same place or another) and hashed on from hash,
// in one pass; the bits upper-casing changed are or-ed into changed. Inlined: keys are a few
// characters, and a call would cost as much as the loop.
[[gnu::always_inline]] inline uint64_t foldRun(const char16_t* src, size_t n, char16_t* out,
                                               uint64_t hash, char16_t& changed) noexcept {
    char16_t changes = 0;
    for (const char16_t* end = src + n; src != end; ++src, ++out) {
        const char16_t c = *src;
        const char16_t folded = foldChar(c);
        changes |= static_cast<char16_t>(c ^ folded);
        *out = folded;
        hash = hashStep(hash, folded);
    }
    changed |= changes;
    return hash;
}

// The parts joined and upper-cased into out, which has room for them; the hash of the key.
[[gnu::always_inline]] inline uint32_t foldJoined(char16_t* out, std::u16string_view a,
                                                  std::u16string_view b,
                                                  std::u16string_view c) noexcept {
    char16_t changed = 0;
    uint64_t hash = a.size() + b.size() + c.size();
    hash = foldRun(a.data(), a.size(), out, hash, changed);
    hash = foldRun(b.data(), b.size(), out + a.size(), hash, changed);
    hash = foldRun(c.data(), c.size(), out + a.size() + b.size(), hash, changed);
    return hashEnd(hash);
}

// Two upper-cased keys the same, compared in place: keys are a few characters.
bool sameKey(std::u16string_view a, std::u16string_view b) noexcept {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// Most keys are a few characters; a longer one is put together in a string.
constexpr size_t kKeyOnStack = 40;

// A key put together in place, on the stack unless it is long: a look-up builds no string.
// Upper-cased, it knows its hash, taken in the same pass.
class KeyText {
public:
    KeyText() = default;
    KeyText(const KeyText&) = delete;
    KeyText& operator=(const KeyText&) = delete;

    KeyText& operator+=(std::u16string_view s) {
        if (!FIsLarge && FSize + s.size() <= std::size(FSmall)) {
            // Keys are a few characters: a plain loop, no call.
            for (char16_t c : s)
                FSmall[FSize++] = c;
            return *this;
        }
        if (!FIsLarge) {
            FLarge.assign(FSmall, FSize);
            FIsLarge = true;
        }
        FLarge += s;
        FSize = FLarge.size();
        return *this;
    }
    // The number right-aligned in four characters, as a Tab key has it.
    void appendPadded(int32_t value) {
        char digits[16];
        const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
        const auto length = static_cast<size_t>(end - digits);
        char16_t out[16];
        size_t n = 0;
        for (size_t pad = length; pad < 4; ++pad)
            out[n++] = u' ';
        for (const char* c = digits; c != end; ++c)
            out[n++] = static_cast<char16_t>(*c);
        *this += std::u16string_view(out, n);
    }
    // Whether upper-casing changed a letter.
    bool fold() noexcept {
        char16_t* text = FIsLarge ? FLarge.data() : FSmall;
        char16_t changed = 0;
        FHash = hashEnd(foldRun(text, FSize, text, FSize, changed));
        return changed != 0;
    }
    // The key upper-cased into an empty key text, read and written in one pass; whether
    // upper-casing changed a letter.
    bool setFolded(std::u16string_view key) {
        if (FSize != 0 || key.size() > std::size(FSmall)) {
            *this += key;
            return fold();
        }
        char16_t changed = 0;
        FHash = hashEnd(foldRun(key.data(), key.size(), FSmall, key.size(), changed));
        FSize = key.size();
        return changed != 0;
    }
    // The parts joined and upper-cased into an empty key text, in one pass on the stack when
    // they fit.
    void foldJoined(std::u16string_view a, std::u16string_view b, std::u16string_view c) {
        const size_t size = a.size() + b.size() + c.size();
        if (FSize != 0 || size > std::size(FSmall)) {
            *this += a;
            *this += b;
            *this += c;
            fold();
            return;
        }
        FHash = fieldlist::foldJoined(FSmall, a, b, c);
        FSize = size;
    }
    // Of the text as upper-cased last.
    uint32_t hash() const noexcept { return FHash; }
    std::u16string_view view() const noexcept {
        return FIsLarge ? std::u16string_view(FLarge) : std::u16string_view(FSmall, FSize);
    }

private:
    char16_t FSmall[kKeyOnStack];
    std::u16string FLarge;
    size_t FSize = 0;
    uint32_t FHash = 0;
    bool FIsLarge = false;
};

// Whether upper-casing leaves the text as it is.
bool isFolded(std::u16string_view text) noexcept {
    for (char16_t c : text)
        if (foldChar(c) != c)
            return false;
    return true;
}

size_t entryBytes(size_t keyLength, bool ownFolded) noexcept {
    return sizeof(TFieldIndexEntry) + keyLength * (ownFolded ? 2 : 1) * sizeof(char16_t);
}

size_t entryBytes(const TFieldIndexEntry* entry) noexcept {
    return entryBytes(entry->keyLength, entry->ownFolded);
}

// The symbol part of a key of the symbol and sub-symbol index.
std::u16string_view symbolPart(std::u16string_view key) noexcept {
    return key.substr(0, key.find(u'!'));
}

} // namespace fieldlist

using fieldlist::KeyText;

void* TFieldIndex::TEntryPool::Allocate(size_t bytes) {
    const size_t size = (bytes + kGrain - 1) / kGrain * kGrain;
    const size_t sizeClass = size / kGrain;
    if (!FromBlocks(bytes))
        return ::operator new(bytes);
    if (TFree* f = FFree[sizeClass]) {
        VIMO_UNPOISON(f, size);
        FFree[sizeClass] = f->next;
        return f;
    }
    if (FUsed + size > kBlock) {
        FBlocks.push_back(std::make_unique_for_overwrite<std::byte[]>(kBlock));
        FUsed = 0;
        // What is not handed out yet is no one's to touch.
        VIMO_POISON(FBlocks.back().get(), kBlock);
    }
    void* memory = FBlocks.back().get() + FUsed;
    FUsed += size;
    VIMO_UNPOISON(memory, size);
    return memory;
}

void TFieldIndex::TEntryPool::Free(void* memory, size_t bytes) noexcept {
    if (!FromBlocks(bytes)) {
        ::operator delete(memory);
        return;
    }
    const size_t sizeClass = (bytes + kGrain - 1) / kGrain;
    FFree[sizeClass] = new (memory) TFree{FFree[sizeClass]};
    // A freed entry read through a stale pointer is found as a freed block would be.
    VIMO_POISON(memory, sizeClass * kGrain);
}

void TFieldIndex::TEntryPool::Release() noexcept {
    for (auto& block : FBlocks)
        VIMO_UNPOISON(block.get(), kBlock);
    FBlocks.clear();
    FUsed = kBlock;
    std::fill(std::begin(FFree), std::end(FFree), nullptr);
}

void TFieldIndex::freeEntry(TFieldIndexEntry* entry) noexcept {
    FPool.Free(entry, fieldlist::entryBytes(entry));
}

TFieldIndexEntry* TFieldIndex::insert(std::u16string_view key, std::u16string_view folded,
                                      bool ownFolded, uint32_t hash, TFormulField* field) {
    // The room taken first, so that nothing can fail once the entry is made (a guard to free
    // it would ask the library for the exceptions in flight at every entry).
    if (FItems.size() == FItems.capacity())
        FItems.reserve(std::max<size_t>(16, FItems.capacity() * 2));
    if (!FSlots.empty() && (FKeys + 1) * 2 > FSlots.size())
        rehash(FSlots.size() * 2);
    void* memory = FPool.Allocate(fieldlist::entryBytes(key.size(), ownFolded));
    auto* entry = new (memory) TFieldIndexEntry{field, TFieldIndexEntry::Head(folded),
                                                static_cast<uint32_t>(key.size()), hash, ownFolded};
    auto* text = reinterpret_cast<char16_t*>(entry + 1);
    std::copy(key.begin(), key.end(), text);
    if (ownFolded)
        std::copy(folded.begin(), folded.end(), text + key.size());
    const auto at = FItems.insert(lowerBound(folded), entry);
    if (FSlots.empty())
        return entry;
    // The new entry goes before its equals: its key's first now, in the slot of the one that
    // was.
    const auto next = std::next(at);
    if (next != FItems.end() && fieldlist::sameKey((*next)->folded(), folded))
        if (TSlot* slot = slotOf(*next, hash)) {
            slot->entry = entry;
            return entry;
        }
    place(FSlots, entry, hash);
    ++FKeys;
    return entry;
}

uint32_t TFieldIndex::KeyHash(std::u16string_view folded) noexcept {
    uint64_t hash = folded.size();
    for (char16_t c : folded)
        hash = fieldlist::hashStep(hash, c);
    return fieldlist::hashEnd(hash);
}

void TFieldIndex::rehash(size_t slots) const {
    std::vector<TSlot> table(slots, TSlot{nullptr, 0});
    size_t keys = 0;
    if (FSlots.empty()) {
        // From the sorted entries: the first of each run of equal keys.
        for (size_t i = 0; i < FItems.size(); ++i) {
            const std::u16string_view folded = FItems[i]->folded();
            if (i > 0 && fieldlist::sameKey(FItems[i - 1]->folded(), folded))
                continue;
            place(table, FItems[i], FItems[i]->hash);
            ++keys;
        }
    } else {
        for (const TSlot& s : FSlots)
            if (s.entry) {
                place(table, s.entry, s.hash);
                ++keys;
            }
    }
    FSlots.swap(table);
    FKeys = keys;
}

void TFieldIndex::place(std::vector<TSlot>& table, TFieldIndexEntry* entry,
                        uint32_t hash) noexcept {
    const size_t mask = table.size() - 1;
    size_t i = hash & mask;
    while (table[i].entry)
        i = (i + 1) & mask;
    table[i] = TSlot{entry, hash};
}

void TFieldIndex::unplace(size_t slot) noexcept {
    // Linear probes need no marks for emptied slots: the keys after the emptied one that would
    // no longer be reached from their own slots move back into it.
    const size_t mask = FSlots.size() - 1;
    size_t hole = slot;
    for (size_t i = (hole + 1) & mask; FSlots[i].entry; i = (i + 1) & mask) {
        const size_t home = FSlots[i].hash & mask;
        // Reached from its home only through the hole: between home and i, cyclically.
        const bool throughHole = hole <= i ? home <= hole || home > i : home <= hole && home > i;
        if (throughHole) {
            FSlots[hole] = FSlots[i];
            hole = i;
        }
    }
    FSlots[hole] = TSlot{nullptr, 0};
    --FKeys;
}

TFieldIndex::TSlot* TFieldIndex::slotOf(const TFieldIndexEntry* entry, uint32_t hash) noexcept {
    const size_t mask = FSlots.size() - 1;
    for (size_t i = hash & mask; FSlots[i].entry; i = (i + 1) & mask)
        if (FSlots[i].entry == entry)
            return &FSlots[i];
    return nullptr;
}

bool TFieldIndex::makeTable() const {
    if (FItems.size() < kHashedFrom)
        return false;
    size_t slots = 32;
    while (slots < FItems.size() * 2)
        slots *= 2;
    rehash(slots);
    return true;
}

const TFieldIndexEntry* TFieldIndex::firstFolded(std::u16string_view folded, uint32_t hash) const {
    if (FSlots.empty() && !makeTable()) {
        const auto it = lowerBound(folded);
        return it != FItems.end() && fieldlist::sameKey((*it)->folded(), folded) ? *it : nullptr;
    }
    const size_t mask = FSlots.size() - 1;
    for (size_t i = hash & mask; FSlots[i].entry; i = (i + 1) & mask)
        if (FSlots[i].hash == hash && fieldlist::sameKey(FSlots[i].entry->folded(), folded))
            return FSlots[i].entry;
    return nullptr;
}

void TFieldIndex::eraseAt(size_t at) noexcept {
    TFieldIndexEntry* entry = FItems[at];
    if (!FSlots.empty())
        if (TSlot* slot = slotOf(entry, entry->hash)) {
            // The first of its key: the next of the key, sorted right after it, answers now.
            TFieldIndexEntry* next = at + 1 < FItems.size() ? FItems[at + 1] : nullptr;
            if (next && fieldlist::sameKey(next->folded(), entry->folded()))
                slot->entry = next;
            else
                unplace(static_cast<size_t>(slot - FSlots.data()));
        }
    FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(at));
    freeEntry(entry);
}

std::vector<TFieldIndexEntry*>::iterator TFieldIndex::lowerBound(std::u16string_view folded) {
    const auto at = std::as_const(*this).lowerBound(folded);
    return FItems.begin() + (at - FItems.cbegin());
}

namespace fieldlist {

// Whether a key sorts before another of the same head: the texts compared in place, past the
// four characters the head holds when both keys have them.
bool lessOfSameHead(std::u16string_view a, std::u16string_view b) noexcept {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = common >= 4 ? 4 : 0; i < common; ++i)
        if (a[i] != b[i])
            return a[i] < b[i];
    return a.size() < b.size();
}

} // namespace fieldlist

std::vector<TFieldIndexEntry*>::const_iterator
TFieldIndex::lowerBound(std::u16string_view folded) const {
    const uint64_t head = TFieldIndexEntry::Head(folded);
    return std::lower_bound(FItems.begin(), FItems.end(), folded,
                            [head](const TFieldIndexEntry* e, std::u16string_view k) {
                                return e->head != head ? e->head < head
                                                       : fieldlist::lessOfSameHead(e->folded(), k);
                            });
}

TFieldIndexEntry* TFieldIndex::Add(std::u16string_view key, TFormulField* field) {
    KeyText folded;
    const bool ownFolded = folded.setFolded(key);
    return insert(key, folded.view(), ownFolded, folded.hash(), field);
}

TFieldIndexEntry* TFieldIndex::Add(std::u16string_view a, std::u16string_view b,
                                   std::u16string_view c, TFormulField* field) {
    KeyText key;
    key += a;
    key += b;
    key += c;
    return Add(key.view(), field);
}

void TFieldIndex::Remove(TFormulField* field) {
    // A field has an entry or two here: each erased where it is.
    for (size_t i = FItems.size(); i-- > 0;)
        if (FItems[i]->field == field)
            eraseAt(i);
}

void TFieldIndex::RemoveEntry(std::u16string_view key, TFormulField* field) {
    KeyText folded;
    folded.setFolded(key);
    for (auto it = lowerBound(folded.view());
         it != FItems.end() && (*it)->folded() == folded.view(); ++it)
        if ((*it)->field == field) {
            eraseAt(static_cast<size_t>(it - FItems.begin()));
            return;
        }
}

void TFieldIndex::RemoveEntry(TFieldIndexEntry* entry) {
    const int32_t at = IndexOfEntry(entry);
    if (at >= 0)
        eraseAt(static_cast<size_t>(at));
}

bool TFieldIndex::Find(std::u16string_view key, int32_t& index) const {
    return Find(key, {}, {}, index);
}

bool TFieldIndex::Find(std::u16string_view a, std::u16string_view b, std::u16string_view c,
                       int32_t& index) const {
    if (b.empty() && c.empty() && fieldlist::isFolded(a)) {
        // Numbers and capitals, as most symbols are: looked up as they are, uncopied.
        auto it = lowerBound(a);
        index = static_cast<int32_t>(it - FItems.begin());
        return it != FItems.end() && (*it)->folded() == a;
    }
    KeyText folded;
    folded.foldJoined(a, b, c);
    auto it = lowerBound(folded.view());
    index = static_cast<int32_t>(it - FItems.begin());
    return it != FItems.end() && (*it)->folded() == folded.view();
}

const TFieldIndexEntry* TFieldIndex::First(std::u16string_view key) const {
    return First(key, {}, {});
}

const TFieldIndexEntry* TFieldIndex::First(std::u16string_view a, std::u16string_view b,
                                           std::u16string_view c) const {
    // Upper-cased and hashed in one pass, whatever the case of the parts; on the stack but for
    // a long key.
    const size_t size = a.size() + b.size() + c.size();
    if (size > fieldlist::kKeyOnStack) {
        KeyText folded;
        folded.foldJoined(a, b, c);
        return firstFolded(folded.view(), folded.hash());
    }
    char16_t folded[fieldlist::kKeyOnStack];
    const uint32_t hash = fieldlist::foldJoined(folded, a, b, c);
    return firstFolded({folded, size}, hash);
}

void TFieldIndex::Clear() {
    // The blocks go whole; only an entry too large for them is freed alone.
    for (TFieldIndexEntry* e : FItems)
        if (!FPool.FromBlocks(fieldlist::entryBytes(e)))
            freeEntry(e);
    FItems.clear();
    FSlots = {};
    FKeys = 0;
    FPool.Release();
}

TFieldIndexEntry* TFieldIndex::NewEntry(std::u16string_view key, TFormulField* field) {
    KeyText folded;
    const bool ownFolded = folded.setFolded(key);
    void* memory = FPool.Allocate(fieldlist::entryBytes(key.size(), ownFolded));
    auto* entry =
        new (memory) TFieldIndexEntry{field, TFieldIndexEntry::Head(folded.view()),
                                      static_cast<uint32_t>(key.size()), folded.hash(), ownFolded};
    auto* text = reinterpret_cast<char16_t*>(entry + 1);
    std::copy(key.begin(), key.end(), text);
    if (ownFolded)
        std::copy(folded.view().begin(), folded.view().end(), text + key.size());
    return entry;
}

void TFieldIndex::Reorder(std::vector<TFieldIndexEntry*> items) {
    std::vector<TFieldIndexEntry*> old = std::move(FItems);
    std::vector<TFieldIndexEntry*> kept = items;
    std::sort(old.begin(), old.end(), std::less<>());
    std::sort(kept.begin(), kept.end(), std::less<>());
    size_t j = 0;
    for (TFieldIndexEntry* e : old) {
        while (j < kept.size() && std::less<>()(kept[j], e))
            ++j;
        if (j == kept.size() || kept[j] != e)
            freeEntry(e);
    }
    FItems = std::move(items);
    FSlots = {};
    FKeys = 0;
}

int32_t TFieldIndex::IndexOfField(const TFormulField* field) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i]->field == field)
            return static_cast<int32_t>(i);
    return -1;
}

int32_t TFieldIndex::IndexOfEntry(const TFieldIndexEntry* entry) const {
    for (auto it = lowerBound(entry->folded());
         it != FItems.end() && (*it)->folded() == entry->folded(); ++it)
        if (*it == entry)
            return static_cast<int32_t>(it - FItems.begin());
    return -1;
}

bool TFieldIndex::FirstOfKey(const TFieldIndexEntry* entry) const {
    if (FSlots.empty())
        return firstFolded(entry->folded(), entry->hash) == entry;
    // A key has one slot: the entry itself found there, or another of its key, decides it
    // without comparing texts but for another key of the same hash.
    const size_t mask = FSlots.size() - 1;
    for (size_t i = entry->hash & mask; FSlots[i].entry; i = (i + 1) & mask) {
        if (FSlots[i].entry == entry)
            return true;
        if (FSlots[i].hash == entry->hash &&
            fieldlist::sameKey(FSlots[i].entry->folded(), entry->folded()))
            return false;
    }
    return false;
}

bool TSubSymbolList::Find(std::u16string_view symbol, std::u16string_view subSymbol,
                          int32_t& i) const {
    return TFieldIndex::Find(symbol, u"!", subSymbol, i);
}

const TFieldIndexEntry* TSubSymbolList::First(std::u16string_view symbol,
                                              std::u16string_view subSymbol) const {
    return TFieldIndex::First(symbol, u"!", subSymbol);
}

std::u16string TSubSymbolList::GetSymbol(int32_t index) const {
    return std::u16string(fieldlist::symbolPart(Key(index)));
}

bool SplitLongSymbol(std::u16string_view lSymbol, std::u16string& symbol,
                     std::u16string& subSymbol) {
    const size_t slash = lSymbol.find(u'/');
    if (slash == std::u16string_view::npos) {
        symbol = lSymbol;
        subSymbol.clear();
    } else {
        symbol = lSymbol.substr(0, slash);
        subSymbol = lSymbol.substr(slash + 1);
    }
    return !symbol.empty();
}

std::u16string JoinLongSymbol(std::u16string_view symbol, std::u16string_view subSymbol) {
    std::u16string out(symbol);
    if (!subSymbol.empty()) {
        out += u'/';
        out += subSymbol;
    }
    return out;
}

std::u16string SubSymbolKey(std::u16string_view symbol, std::u16string_view subSymbol) {
    return std::u16string(symbol) + u"!" + std::u16string(subSymbol);
}

std::u16string TabKey(int32_t tabIndex, int32_t subTabIndex) {
    KeyText key;
    key.appendPadded(tabIndex);
    key.appendPadded(subTabIndex);
    return std::u16string(key.view());
}

namespace fieldlist {

enum ListedIndex { liSymbol, liSubSymbol, liExtSymbol, liTab };

// The external-symbol key of a field: its own, else the symbol with the sub-symbol after "\".
TFieldIndexEntry* addExtKey(TFieldIndex& index, TFormulField* field) {
    if (!field->OwnExtSymbol().empty())
        return index.Add(field->OwnExtSymbol(), field);
    if (!field->SubSymbol().empty())
        return index.Add(field->Symbol(), u"\\", field->SubSymbol(), field);
    if (!field->Symbol().empty())
        return index.Add(field->Symbol(), field);
    return nullptr;
}

bool findTab(const TFieldIndex& index, const TFormulField* field, int32_t& i) {
    KeyText key;
    key.appendPadded(field->TabIndex);
    key.appendPadded(field->SubTabIndex);
    return index.Find(key.view(), i);
}

} // namespace fieldlist

TFormulFieldList::~TFormulFieldList() {
    releaseAll();
}

void TFormulFieldList::forget(TFormulField* field) noexcept {
    field->FListedIn = nullptr;
    std::fill(std::begin(field->FListEntries), std::end(field->FListEntries), nullptr);
}

void TFormulFieldList::releaseAll() noexcept {
    for (TFormulField* f : FItems) {
        --f->FListCount;
        if (keeps(f))
            forget(f);
    }
}

int32_t TFormulFieldList::Add(TFormulField* field) {
    if (!field || keeps(field))
        return -1;
    // A field no list holds cannot be found here.
    if (field->FListCount > 0 && FieldBySymbol(field->Symbol()) == field)
        return -1;
    using namespace fieldlist;
    const bool keep = field->FListedIn == nullptr;
    FItems.push_back(field);
    ++field->FListCount;
    TFieldIndexEntry* entries[4] = {};
    const std::u16string& symbol = field->Symbol();
    const std::u16string& subSymbol = field->SubSymbol();
    // A field the list cannot take whole (memory runs out on the way) is not in it at all: the
    // caller that still owns it frees it, and no entry may name it then.
    try {
        if (!symbol.empty())
            entries[liSymbol] = SymbolList.Add(symbol, field);
        if (!symbol.empty() || !subSymbol.empty())
            entries[liSubSymbol] = SubSymbolList.Add(symbol, u"!", subSymbol, field);
        entries[liExtSymbol] = addExtKey(ExtSymbolList, field);
        if (field->TabIndex > 0 || field->SubTabIndex > 0) {
            KeyText key;
            key.appendPadded(field->TabIndex);
            key.appendPadded(field->SubTabIndex);
            entries[liTab] = IndexList.Add(key.view(), field);
        }
    } catch (...) {
        TFieldIndex* indexes[4] = {&SymbolList, &SubSymbolList, &ExtSymbolList, &IndexList};
        for (int k = liSymbol; k <= liTab; ++k)
            if (entries[k])
                indexes[k]->RemoveEntry(entries[k]);
        FItems.pop_back();
        --field->FListCount;
        throw;
    }
    if (keep) {
        field->FListedIn = this;
        std::copy(std::begin(entries), std::end(entries), field->FListEntries);
    }
    return static_cast<int32_t>(FItems.size()) - 1;
}

void TFormulFieldList::removeFromIndexes(TFormulField* field) {
    using namespace fieldlist;
    if (!keeps(field)) {
        SymbolList.Remove(field);
        SubSymbolList.Remove(field);
        ExtSymbolList.Remove(field);
        IndexList.Remove(field);
        return;
    }
    TFieldIndex* indexes[4] = {&SymbolList, &SubSymbolList, &ExtSymbolList, &IndexList};
    for (int k = liSymbol; k <= liTab; ++k)
        if (TFieldIndexEntry* e = field->FListEntries[k])
            indexes[k]->RemoveEntry(e);
    forget(field);
}

void TFormulFieldList::Delete(int32_t index) {
    if (index < 0 || index >= Count())
        return;
    TFormulField* f = FItems[static_cast<size_t>(index)];
    FItems.erase(FItems.begin() + index);
    --f->FListCount;
    removeFromIndexes(f);
}

void TFormulFieldList::Remove(TFormulField* field) {
    if (!field)
        return;
    if (keeps(field)) {
        // Listed once; a field re-listed after a change of its keys is usually the last one.
        auto at = std::find(FItems.rbegin(), FItems.rend(), field);
        if (at != FItems.rend()) {
            FItems.erase(std::next(at).base());
            --field->FListCount;
        }
    } else {
        field->FListCount -= static_cast<uint32_t>(std::erase(FItems, field));
    }
    removeFromIndexes(field);
}

namespace fieldlist {

// One index entry of a field listed again: kept when a new entry would have the same key and
// come first among its equals as this one does, else made anew (or dropped for no key).
void relistEntry(TFieldIndex& index, TFieldIndexEntry*& entry, TFormulField* field,
                 const KeyText* key) {
    if (entry && key && entry->key() == key->view() && index.FirstOfKey(entry))
        return;
    if (entry)
        index.RemoveEntry(entry);
    entry = nullptr;
    if (key)
        entry = index.Add(key->view(), field);
}

} // namespace fieldlist

void TFormulFieldList::Relist(TFormulField* field) {
    if (!field)
        return;
    if (!keeps(field)) {
        Remove(field);
        Add(field);
        return;
    }
    using namespace fieldlist;
    // Listed once: to the end of the list, where Add would put it.
    auto at = std::find(FItems.rbegin(), FItems.rend(), field);
    if (at != FItems.rbegin() && at != FItems.rend())
        std::rotate(std::next(at).base(), at.base(), FItems.end());
    const std::u16string& symbol = field->Symbol();
    const std::u16string& subSymbol = field->SubSymbol();
    TFieldIndexEntry** entries = field->FListEntries;
    KeyText key;
    key += symbol;
    relistEntry(SymbolList, entries[liSymbol], field, symbol.empty() ? nullptr : &key);
    KeyText subKey;
    subKey += symbol;
    subKey += u"!";
    subKey += subSymbol;
    relistEntry(SubSymbolList, entries[liSubSymbol], field,
                symbol.empty() && subSymbol.empty() ? nullptr : &subKey);
    KeyText extKey;
    if (!field->OwnExtSymbol().empty()) {
        extKey += field->OwnExtSymbol();
    } else if (!subSymbol.empty()) {
        extKey += symbol;
        extKey += u"\\";
        extKey += subSymbol;
    } else {
        extKey += symbol;
    }
    relistEntry(ExtSymbolList, entries[liExtSymbol], field,
                extKey.view().empty() ? nullptr : &extKey);
    KeyText tabKey;
    tabKey.appendPadded(field->TabIndex);
    tabKey.appendPadded(field->SubTabIndex);
    relistEntry(IndexList, entries[liTab], field,
                field->TabIndex > 0 || field->SubTabIndex > 0 ? &tabKey : nullptr);
}

void TFormulFieldList::Clear() {
    releaseAll();
    FItems.clear();
    SymbolList.Clear();
    SubSymbolList.Clear();
    ExtSymbolList.Clear();
    IndexList.Clear();
}

void TFormulFieldList::DestroyFields() {
    SymbolList.Clear();
    SubSymbolList.Clear();
    ExtSymbolList.Clear();
    IndexList.Clear();
    std::vector<TFormulField*> items;
    items.swap(FItems);
    for (TFormulField* f : items) {
        if (keeps(f))
            forget(f);
        delete f;
    }
}

void TFormulFieldList::DataClear() {
    for (TFormulField* f : FItems)
        f->Clear();
}

void TFormulFieldList::ChangedClear() {
    for (TFormulField* f : FItems) {
        f->Changed = false;
        f->IsValueChanged = false;
    }
}

int32_t TFormulFieldList::IndexOf(const TFormulField* f) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i] == f)
            return static_cast<int32_t>(i);
    return -1;
}

int32_t TFormulFieldList::symbolEntryIndex(const TFormulField* field) const {
    if (keeps(field) && field->FListEntries[fieldlist::liSymbol])
        return SymbolList.IndexOfEntry(field->FListEntries[fieldlist::liSymbol]);
    return SymbolList.IndexOfField(field);
}

TFormulField* TFormulFieldList::FieldBySymbol(std::u16string_view symbol,
                                              std::u16string_view subSymbol, bool useSubSymbol,
                                              bool first, bool toEdit) const {
    TFormulField* found = nullptr;
    if (!subSymbol.empty() || useSubSymbol) {
        if (const TFieldIndexEntry* e = SubSymbolList.First(symbol, subSymbol))
            found = e->field;
    } else if (const TFieldIndexEntry* e = SymbolList.First(symbol)) {
        found = e->field;
        if (first && !found->SubSymbol().empty()) {
            TFieldIndexEntry* own =
                keeps(found) ? found->FListEntries[fieldlist::liSubSymbol] : nullptr;
            int32_t j = own ? SubSymbolList.IndexOfEntry(own) : SubSymbolList.IndexOfField(found);
            while (j > 0 && SameText(fieldlist::symbolPart(SubSymbolList.Key(j - 1)), symbol))
                --j;
            if (j >= 0)
                found = SubSymbolList.Field(j);
        }
    }
    if (!found || !toEdit || (!found->NoEdit() && !found->Hidden))
        return found;
    int32_t at = symbolEntryIndex(found);
    if (at < 0)
        return found;
    TFormulField* last = found;
    for (int32_t j = at - 1; j >= 0 && SameText(SymbolList.Key(j), found->Symbol()); --j) {
        last = SymbolList.Field(j);
        if (!last->NoEdit() && !last->Hidden)
            return last;
    }
    for (int32_t j = at + 1; j < SymbolList.Count() && SameText(SymbolList.Key(j), found->Symbol());
         ++j) {
        last = SymbolList.Field(j);
        if (!last->NoEdit() && !last->Hidden)
            return last;
    }
    return last;
}

bool TFormulFieldList::FieldsBySymbol(std::u16string_view symbol, std::u16string_view subSymbol,
                                      TFormulFieldList* fields) const {
    if (!fields)
        return false;
    int32_t i = 0;
    if (!subSymbol.empty()) {
        if (!SubSymbolList.Find(symbol, subSymbol, i))
            return false;
        for (int32_t j = i; j < SubSymbolList.Count(); ++j) {
            TFormulField* f = SubSymbolList.Field(j);
            if (!SameText(f->Symbol(), symbol) || !SameText(f->SubSymbol(), subSymbol))
                break;
            fields->Add(f);
        }
        return true;
    }
    if (!SymbolList.Find(symbol, i))
        return false;
    for (int32_t j = i; j < SymbolList.Count(); ++j) {
        TFormulField* f = SymbolList.Field(j);
        if (!SameText(f->Symbol(), symbol))
            break;
        fields->Add(f);
    }
    return true;
}

TFormulField* TFormulFieldList::FieldByExtSymbol(std::u16string_view extSymbol) const {
    const TFieldIndexEntry* e = ExtSymbolList.First(extSymbol);
    return e ? e->field : nullptr;
}

TFormulField* TFormulFieldList::FieldOfSymbolOrBox(std::u16string_view symbol) const {
    // The field of the symbol itself first: a look-up by symbol alone may answer one of the
    // boxes of a bit group, and the group's value would then be taken from that box.
    // A field's entries under its symbol and under "symbol!sub-symbol" are made together, so
    // the look-up by symbol alone decides most of it: no entry means no "symbol!" key either,
    // and a first field whose own "symbol!" entry is its key's first is the field itself. A
    // symbol with "!" in it may spell another field's key with its sub-symbol: asked in full.
    if (symbol.empty() || symbol.find(u'!') != std::u16string_view::npos) {
        if (TFormulField* f = FieldBySymbol(symbol, u"", true))
            return f;
        if (TFormulField* f = FieldBySymbol(symbol))
            return f;
    } else if (const TFieldIndexEntry* e = SymbolList.First(symbol)) {
        TFormulField* f = e->field;
        if (keeps(f) && f->FListEntries[fieldlist::liSymbol] == e) {
            const TFieldIndexEntry* own = f->FListEntries[fieldlist::liSubSymbol];
            if (own && own->keyLength == e->keyLength + 1 && SubSymbolList.FirstOfKey(own))
                return f;
        }
        if (TFormulField* ownField = FieldBySymbol(symbol, u"", true))
            return ownField;
        return f;
    }
    const size_t us = symbol.find(u'_');
    if (us == std::u16string_view::npos)
        return nullptr;
    return FieldBySymbol(symbol.substr(0, us), symbol.substr(us + 1));
}

TFormulField* TFormulFieldList::FieldByLongSymbol(std::u16string_view lSymbol) const {
    const size_t slash = lSymbol.find(u'/');
    if (slash == std::u16string_view::npos)
        return FieldBySymbol(lSymbol, {}, true);
    return FieldBySymbol(lSymbol.substr(0, slash), lSymbol.substr(slash + 1), true);
}

TFormulField* TFormulFieldList::NextFieldByTab(const TFormulField* field) const {
    if (!field) {
        if (IndexList.Count() > 0)
            return IndexList.Field(0);
        return FItems.empty() ? nullptr : FItems.front();
    }
    if (field->TabIndex == 0)
        return nullptr;
    int32_t i = 0;
    if (!fieldlist::findTab(IndexList, field, i))
        return nullptr;
    return i + 1 < IndexList.Count() ? IndexList.Field(i + 1) : nullptr;
}

TFormulField* TFormulFieldList::PrevFieldByTab(const TFormulField* field) const {
    if (!field) {
        if (IndexList.Count() > 0)
            return IndexList.Field(IndexList.Count() - 1);
        return FItems.empty() ? nullptr : FItems.back();
    }
    int32_t i = 0;
    if (!fieldlist::findTab(IndexList, field, i))
        return nullptr;
    return i > 0 ? IndexList.Field(i - 1) : nullptr;
}

TFormulFieldList::TListing TFormulFieldList::KeepListing() const {
    TListing l;
    l.items = FItems;
    const TFieldIndex* indexes[4] = {&SymbolList, &SubSymbolList, &ExtSymbolList, &IndexList};
    for (int k = 0; k < 4; ++k)
        for (const TFieldIndexEntry* e : indexes[k]->Entries())
            l.order[k].emplace_back(e->field, std::u16string(e->key()));
    return l;
}

void TFormulFieldList::RestoreListing(const TListing& l) {
    for (TFormulField* f : FItems) {
        --f->FListCount;
        if (keeps(f))
            f->FListedIn = nullptr;
    }
    TFieldIndex* indexes[4] = {&SymbolList, &SubSymbolList, &ExtSymbolList, &IndexList};
    for (int k = 0; k < 4; ++k) {
        std::vector<TFieldIndexEntry*> items;
        items.reserve(l.order[k].size());
        for (const auto& [field, key] : l.order[k]) {
            TFieldIndexEntry* own = field->FListEntries[k];
            items.push_back(own && own->field == field && own->key() == key
                                ? own
                                : indexes[k]->NewEntry(key, field));
        }
        for (TFormulField* f : FItems)
            f->FListEntries[k] = nullptr;
        for (size_t i = 0; i < items.size(); ++i)
            l.order[k][i].first->FListEntries[k] = items[i];
        indexes[k]->Reorder(std::move(items));
    }
    FItems = l.items;
    for (TFormulField* f : FItems) {
        ++f->FListCount;
        f->FListedIn = this;
    }
}

void TFormulFieldList::ExtSymbolChanged(TFormulField* field, std::u16string_view oldKey) {
    if (keeps(field)) {
        TFieldIndexEntry*& own = field->FListEntries[fieldlist::liExtSymbol];
        if (own)
            ExtSymbolList.RemoveEntry(own);
        own = nullptr;
        own = fieldlist::addExtKey(ExtSymbolList, field);
        return;
    }
    // A field being made is in no list yet.
    if (field->FListCount == 0 || IndexOf(field) < 0)
        return;
    ExtSymbolList.RemoveEntry(oldKey, field);
    fieldlist::addExtKey(ExtSymbolList, field);
}

} // namespace vimo::formdoc
