/*
 * Keys come in three shapes: a plain number, a class name with a number, and any other text. The
 * first two live in the slot of their number, the rest in FTexts. The text calls parse the key and
 * then follow the same route as the typed calls, so both reach the same entry. A slot has room for
 * one class; when a second class uses the same number, its key goes to FTexts as full text. A
 * look-up must therefore try the slot first and the texts after it.
 */
#include "engine/transfer/ItemIdIndex.h"

#include <limits>
#include <string>

namespace vimo::transfer {
namespace {

// The digits as a node's number is written (no sign but "-", no leading zero, "0" alone);
// any other text of digits is a different key and stays a text.
bool canonicalNumber(std::u16string_view s, int32_t& out) noexcept {
    // "42" and "-7" pass, while "007", "-0" and "2147483648" fail and are kept as texts. On
    // failure out keeps its old value.
    size_t i = 0;
    const bool negative = !s.empty() && s[0] == u'-';
    if (negative)
        i = 1;
    const size_t digits = s.size() - i;
    // Ten digits are the most an int32_t needs, and they also keep the int64_t sum below from
    // overflowing.
    if (digits == 0 || digits > 10)
        return false;
    if (s[i] == u'0' && (digits > 1 || negative))
        return false;
    int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < u'0' || s[i] > u'9')
            return false;
        v = v * 10 + (s[i] - u'0');
    }
    if (negative)
        v = -v;
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return false;
    out = static_cast<int32_t>(v);
    return true;
}

// "<class>_id<number>": the last "_id" (letter case aside) is the one before the number,
// because a number holds no "_id".
bool nodeKey(std::u16string_view s, std::u16string_view& className, int32_t& id) noexcept {
    // Scans from the end, so "a_id5_id7" gives class "a_id5" and number 7. The class may be empty,
    // as in "_id5".
    for (size_t p = s.size(); p-- > 0;) {
        // Both letters after "_" must exist before they are read.
        if (s[p] != u'_' || p + 2 >= s.size())
            continue;
        if (foldCase(s[p + 1]) != u'I' || foldCase(s[p + 2]) != u'D')
            continue;
        // The last "_id" decides alone: "A_id5_id07" is no node key, although an earlier "_id" has
        // a good number behind it.
        if (!canonicalNumber(s.substr(p + 3), id))
            return false;
        className = s.substr(0, p);
        return true;
    }
    return false;
}

void appendNumber(std::u16string& out, int32_t v) {
    const std::string digits = std::to_string(v);
    out.append(digits.begin(), digits.end());
}

} // namespace

// Always writes "_id" in small letters; a key spelt "_ID" still meets it, because FTexts compares
// without regard to case.
std::u16string TItemIdIndex::nodeKeyText(std::u16string_view className, int32_t id) {
    std::u16string key(className);
    key += u"_id";
    appendNumber(key, id);
    return key;
}

// Probes from the hashed place to the first unused slot. The loop ends because at least half the
// slots are unused. The start must be computed alike here, in slotFor and in grow, or held numbers
// are no longer found.
const TItemIdIndex::Slot* TItemIdIndex::slotOf(int32_t id) const noexcept {
    if (FSlots.empty())
        return nullptr;
    const size_t mask = FSlots.size() - 1;
    for (size_t i = static_cast<uint32_t>(id) * 2654435761u & mask;; i = (i + 1) & mask) {
        const Slot& s = FSlots[i];
        if (!s.used)
            return nullptr;
        if (s.id == id)
            return &s;
    }
}

// Finds or claims the slot of id; a claimed slot has no items yet, so the caller fills it. The
// reference lasts only until the next call that grows the table.
TItemIdIndex::Slot& TItemIdIndex::slotFor(int32_t id) {
    // With 256 slots and 128 used, 129 * 2 exceeds 256 and the table doubles first. An empty table
    // grows here too, so the mask below is valid.
    if ((FUsed + 1) * 2 > FSlots.size())
        grow();
    const size_t mask = FSlots.size() - 1;
    for (size_t i = static_cast<uint32_t>(id) * 2654435761u & mask;; i = (i + 1) & mask) {
        Slot& s = FSlots[i];
        if (s.used && s.id == id)
            return s;
        if (!s.used) {
            s.used = true;
            s.id = id;
            ++FUsed;
            return s;
        }
    }
}

void TItemIdIndex::grow() {
    std::vector<Slot> old = std::move(FSlots);
    FSlots.assign(old.empty() ? 256 : old.size() * 2, Slot{});
    const size_t mask = FSlots.size() - 1;
    for (const Slot& s : old) {
        if (!s.used)
            continue;
        // Places depend on the mask, so each slot is placed anew. Numbers are unique, so the first
        // free place will do, and FUsed stays as it is.
        size_t i = static_cast<uint32_t>(s.id) * 2654435761u & mask;
        while (FSlots[i].used)
            i = (i + 1) & mask;
        FSlots[i] = s;
    }
}

void TItemIdIndex::setNode(Slot& s, std::u16string_view className, TDataTransferItem* item) {
    // An offset, not a pointer, because FNames may move its buffer when it grows.
    s.nameOffset = static_cast<uint32_t>(FNames.size());
    s.nameLength = static_cast<uint32_t>(className.size());
    FNames.append(className);
    s.nodeItem = item;
}

TDataTransferItem* TItemIdIndex::findNode(std::u16string_view className, int32_t id) const {
    const Slot* s = slotOf(id);
    // Without a node in the slot there is no text to look for, since a node key becomes a text
    // only when another class holds the number.
    if (!s || !s->nodeItem)
        return nullptr;
    if (holdsClass(*s, className))
        return s->nodeItem;
    if (FTexts.empty())
        return nullptr;
    auto it = FTexts.find(nodeKeyText(className, id));
    return it == FTexts.end() ? nullptr : it->second;
}

bool TItemIdIndex::tryAddNode(std::u16string_view className, int32_t id, TDataTransferItem* item) {
    Slot& s = slotFor(id);
    if (!s.nodeItem) {
        // A number's node key goes to the texts only while the number holds another class,
        // so none is there yet.
        setNode(s, className, item);
        return true;
    }
    if (holdsClass(s, className))
        return false;
    // After "A_id5" took slot 5, "B_id5" arrives here; try_emplace leaves an entry already held
    // unchanged.
    return FTexts.try_emplace(nodeKeyText(className, id), item).second;
}

void TItemIdIndex::replaceNode(std::u16string_view className, int32_t id, TDataTransferItem* item) {
    Slot& s = slotFor(id);
    if (!s.nodeItem)
        setNode(s, className, item);
    else if (holdsClass(s, className))
        s.nodeItem = item;
    else
        FTexts.insert_or_assign(nodeKeyText(className, id), item);
}

bool TItemIdIndex::tryAddNumber(int32_t id, TDataTransferItem* item) {
    Slot& s = slotFor(id);
    // The same slot serves "5" and "A_id5", each with its own item, so neither blocks the other.
    if (s.numberItem)
        return false;
    s.numberItem = item;
    return true;
}

TDataTransferItem* TItemIdIndex::findNumber(int32_t id) const {
    const Slot* s = slotOf(id);
    return s ? s->numberItem : nullptr;
}

TDataTransferItem* TItemIdIndex::find(std::u16string_view key) const {
    int32_t id = 0;
    std::u16string_view className;
    if (canonicalNumber(key, id))
        return findNumber(id);
    if (nodeKey(key, className, id)) {
        const Slot* s = slotOf(id);
        if (!s || !s->nodeItem)
            return nullptr;
        // When another class holds the number, the key itself is already the text to look up
        // below.
        if (holdsClass(*s, className))
            return s->nodeItem;
    }
    auto it = FTexts.find(key);
    return it == FTexts.end() ? nullptr : it->second;
}

bool TItemIdIndex::tryAdd(std::u16string_view key, TDataTransferItem* item) {
    int32_t id = 0;
    std::u16string_view className;
    if (canonicalNumber(key, id))
        return tryAddNumber(id, item);
    if (nodeKey(key, className, id))
        return tryAddNode(className, id, item);
    return FTexts.try_emplace(std::u16string(key), item).second;
}

void TItemIdIndex::replace(std::u16string_view key, TDataTransferItem* item) {
    int32_t id = 0;
    std::u16string_view className;
    if (canonicalNumber(key, id)) {
        slotFor(id).numberItem = item;
        return;
    }
    if (nodeKey(key, className, id)) {
        replaceNode(className, id, item);
        return;
    }
    FTexts.insert_or_assign(std::u16string(key), item);
}

void TItemIdIndex::clear() {
    // Slots hold offsets into FNames and FUsed counts them, so all of these are emptied together.
    FSlots.clear();
    FUsed = 0;
    FNames.clear();
    FTexts.clear();
}

} // namespace vimo::transfer
