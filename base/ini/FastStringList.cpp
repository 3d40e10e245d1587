/*
 * Keeps text lines in the order they were added, beside two sorted indexes that point at them by
 * position: one by the whole line, one by the part before "=". A change to a line must update both
 * indexes, or a search returns a stale position. Lists can also be shared by file name, where a
 * use count decides when a list is freed.
 */
#include "base/ini/FastStringList.h"

#include "platform/TextCodec.h"

#include <algorithm>
#include <stdexcept>

namespace vimo::zoq {
namespace {

bool keyLess(const std::u16string& a, std::u16string_view b) {
    return std::u16string_view(a) < b;
}

} // namespace

void TFastStringList::enter(std::vector<Entry>& index, std::u16string key, int32_t pos) {
    // Before any equal entries, so that a lookup finds the line entered last.
    const auto it =
        std::lower_bound(index.begin(), index.end(), key,
                         [](const Entry& e, const std::u16string& k) { return keyLess(e.key, k); });
    index.insert(it, Entry{std::move(key), pos});
}

void TFastStringList::remove(std::vector<Entry>& index, int32_t pos) {
    std::erase_if(index, [pos](const Entry& e) { return e.pos == pos; });
}

// Binary search for the first entry not less than key; the key must already be upper-cased like
// those in the index.
int32_t TFastStringList::lookup(const std::vector<Entry>& index, std::u16string_view key) {
    const auto it =
        std::lower_bound(index.begin(), index.end(), key,
                         [](const Entry& e, std::u16string_view k) { return keyLess(e.key, k); });
    return it != index.end() && it->key == key ? it->pos : -1;
}

// A line without "=" enters only the index of whole lines, so IndexOfName does not find it.
void TFastStringList::enterLine(int32_t pos) {
    const std::u16string& s = FList[size_t(pos)].text;
    enter(FValueList, toUpperPl(s), pos);
    const size_t eq = s.find(u'=');
    if (eq != std::u16string::npos)
        enter(FNameList, toUpperPl(std::u16string_view(s).substr(0, eq)), pos);
}

int32_t TFastStringList::AddObject(std::u16string_view s, void* object) {
    FList.push_back({std::u16string(s), object});
    const int32_t pos = Count() - 1;
    enterLine(pos);
    return pos;
}

void TFastStringList::AddStrings(const TFastStringList& other) {
    // The lines are copied first, so that adding a list to itself does not walk a vector that
    // grows meanwhile.
    for (const Line& l : std::vector<Line>(other.FList))
        AddObject(l.text, l.object);
}

void TFastStringList::Assign(const TFastStringList& other) {
    // Clear would empty the source as well.
    if (&other == this)
        return;
    Clear();
    AddStrings(other);
}

void TFastStringList::Clear() {
    FList.clear();
    FValueList.clear();
    FNameList.clear();
}

void TFastStringList::SetStrings(int32_t i, std::u16string_view s) {
    Line& l = FList.at(size_t(i));
    if (l.text == s)
        return;
    // Taken out and entered again, the changed line goes before equal ones and becomes the one
    // IndexOf finds.
    remove(FValueList, i);
    remove(FNameList, i);
    l.text = s;
    enterLine(i);
}

void TFastStringList::Delete(int32_t i) {
    if (i < 0 || i >= Count())
        throw std::out_of_range("TFastStringList::Delete");
    FList.erase(FList.begin() + i);
    for (std::vector<Entry>* index : {&FValueList, &FNameList}) {
        remove(*index, i);
        for (Entry& e : *index)
            if (e.pos > i)
                --e.pos;
    }
}

int32_t TFastStringList::IndexOf(std::u16string_view s) const {
    return lookup(FValueList, toUpperPl(s));
}

int32_t TFastStringList::IndexOfName(std::u16string_view name) const {
    return lookup(FNameList, toUpperPl(name));
}

std::u16string TFastStringList::GetName(int32_t i) const {
    const std::u16string& s = GetStrings(i);
    const size_t eq = s.find(u'=');
    return eq == std::u16string::npos ? std::u16string() : s.substr(0, eq);
}

TFastStringList& TListaStrings::GetStrings(std::u16string_view fileName) {
    auto& slot = lists_[toUpperPl(fileName)];
    if (!slot)
        slot = std::make_unique<TFastStringList>();
    // Each call counts as one use, so each needs its own DeleteStrings; a reference is dead once
    // the list is erased.
    slot->Use(true);
    return *slot;
}

void TListaStrings::DeleteStrings(std::u16string_view fileName) {
    const auto it = lists_.find(toUpperPl(fileName));
    if (it == lists_.end())
        return;
    it->second->Use(false);
    if (!it->second->Used())
        lists_.erase(it);
}

TListaStrings& listaStrings() {
    static TListaStrings lists;
    return lists;
}

} // namespace vimo::zoq
