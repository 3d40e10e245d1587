/*
 * Keeps documents in small vectors of plain pointers that own nothing. The set list is sorted by
 * ID without case and searched by halves, and it keeps a pointer back to itself in its documents
 * through SetFormulDataList. Its keys are copies, so a changed ID has to be passed on through
 * Rekey. The keyed list is sorted the same way but accepts equal keys, while the other two keep
 * insertion order.
 */
#include "desktop/formdoc/model/DocumentList.h"

#include "desktop/formdoc/model/FormulData.h"

#include <algorithm>

namespace vimo::formdoc {

// The entries are moved out first, so a call back into this list during the loop finds it empty
// and cannot disturb the iteration.
TFormulDataList::~TFormulDataList() {
    std::vector<std::pair<std::u16string, TFormulData*>> items;
    items.swap(FItems);
    for (auto& [id, data] : items)
        data->SetFormulDataList(nullptr);
}

// On a miss, index is the place where the ID belongs: with "a" and "c" stored, "b" gives false and
// 1. Add and Rekey insert there, which keeps the order the search depends on.
bool TFormulDataList::find(std::u16string_view id, size_t& index) const {
    auto it = std::lower_bound(FItems.begin(), FItems.end(), id,
                               [](const auto& e, auto k) { return CompareNoCase(e.first, k) < 0; });
    index = static_cast<size_t>(it - FItems.begin());
    return it != FItems.end() && SameText(it->first, id);
}

int32_t TFormulDataList::Add(TFormulData* data) {
    if (!data)
        return -1;
    size_t i = 0;
    // A taken ID returns the index of the listed entry, even when that is another document, so a
    // result of 0 or more does not prove that data was added.
    if (find(data->ID(), i))
        return static_cast<int32_t>(i);
    FItems.insert(FItems.begin() + static_cast<std::ptrdiff_t>(i), {data->ID(), data});
    if (data->FormulDataList() != this)
        data->SetFormulDataList(this);
    // Looked up again because SetFormulDataList has run since i was found.
    return IndexOf(data);
}

void TFormulDataList::RemoveData(TFormulData* data) {
    if (!data)
        return;
    size_t i = 0;
    // The entry goes only when it holds this very document: a document refused as a
    // duplicate ID must not take the listed one with it.
    if (find(data->ID(), i) && FItems[i].second == data) {
        FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(i));
        // The entry is already erased here, so a nested removal would find nothing.
        if (data->FormulDataList() == this)
            data->SetFormulDataList(nullptr);
    }
}

TFormulData* TFormulDataList::DataByID(std::u16string_view id) const {
    size_t i = 0;
    return find(id, i) ? FItems[i].second : nullptr;
}

// Aliases are not the sort key, so this is a linear scan; among equal aliases the lowest ID wins.
TFormulData* TFormulDataList::DataByAlias(std::u16string_view alias) const {
    for (auto& [id, d] : FItems)
        if (SameText(d->AliasSymbol(), alias))
            return d;
    return nullptr;
}

TFormulData* TFormulDataList::DataBySymbol(std::u16string_view symbol) const {
    for (auto& [id, d] : FItems)
        if (SameText(d->ProjectSymbol(), symbol))
            return d;
    return nullptr;
}

TFormulData* TFormulDataList::DataBySymbolAlias(std::u16string_view symbol,
                                                std::u16string_view alias) const {
    for (auto& [id, d] : FItems)
        if (SameText(d->ProjectSymbol(), symbol) && SameText(d->AliasSymbol(), alias))
            return d;
    return nullptr;
}

int32_t TFormulDataList::IndexOf(const TFormulData* data) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].second == data)
            return static_cast<int32_t>(i);
    return -1;
}

// Expects the document to carry its new ID already; oldId finds the entry still stored under the
// former key.
bool TFormulDataList::Rekey(TFormulData* data, std::u16string_view oldId) {
    size_t i = 0;
    if (!find(oldId, i) || FItems[i].second != data)
        return false;
    // Erased before the new search, so an ID that changes only in case does not collide with
    // itself, and the new index fits the shortened vector. With a, b, c and a renamed to d, the
    // index is 2, not 3.
    FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(i));
    if (find(data->ID(), i))
        return false;
    FItems.insert(FItems.begin() + static_cast<std::ptrdiff_t>(i), {data->ID(), data});
    return true;
}

// Does not check for duplicates; AddMainData does that before calling.
int32_t TMainDatas::Add(TFormulData* data) {
    if (!data)
        return -1;
    FItems.push_back(data);
    return static_cast<int32_t>(FItems.size()) - 1;
}

int32_t TMainDatas::IndexOf(const TFormulData* data) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i] == data)
            return static_cast<int32_t>(i);
    return -1;
}

// The -1 for a repeated document serves ReduceLinkedData as its visited test.
int32_t TTempFormulList::Add(TFormulData* item) {
    if (std::find(FItems.begin(), FItems.end(), item) != FItems.end())
        return -1;
    FItems.push_back(item);
    return static_cast<int32_t>(FItems.size()) - 1;
}

void TKeyedDatas::Add(std::u16string key, TFormulData* data) {
    // upper_bound puts a new entry behind those with an equal key, so Find, which uses
    // lower_bound, returns the one added first.
    auto it = std::upper_bound(FItems.begin(), FItems.end(), key, [](const auto& k, const auto& e) {
        return CompareNoCase(k, e.first) < 0;
    });
    FItems.insert(it, {std::move(key), data});
}

bool TKeyedDatas::Remove(TFormulData* data) {
    const auto n = FItems.size();
    // Matches by pointer over the whole list, not by key, so it works even after the document's
    // alias has changed.
    std::erase_if(FItems, [&](const auto& e) { return e.second == data; });
    return n != FItems.size();
}

int32_t TKeyedDatas::IndexOf(const TFormulData* data) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].second == data)
            return static_cast<int32_t>(i);
    return -1;
}

TFormulData* TKeyedDatas::Find(std::u16string_view key) const {
    auto it = std::lower_bound(FItems.begin(), FItems.end(), key,
                               [](const auto& e, auto k) { return CompareNoCase(e.first, k) < 0; });
    return it != FItems.end() && SameText(it->first, key) ? it->second : nullptr;
}

} // namespace vimo::formdoc
