/*
 * Stores lines in insertion order beside two vectors of folded key and line position, sorted by
 * key: one for names, one for values. Adding appends the line and its object first and then
 * indexes the line, reading both back by position; lookups fold the text asked for and bisect.
 * Deleting or replacing a line has to mend both indexes, since an entry holds a position, not the
 * line itself.
 */
#include "base/fastini/FastStringList.h"

#include "platform/TextCodec.h"

#include <algorithm>

namespace vimo::fastini {

// The indexes compare with plain < and ==, so insertion and lookup must both fold through here, or
// names differing in case would miss each other.
std::u16string foldKey(std::u16string_view text) {
    return toLowerPl(text);
}

std::u16string_view TFastStringList::NameOf(std::u16string_view line) noexcept {
    const auto eq = line.find(u'=');
    return eq == std::u16string_view::npos ? line : line.substr(0, eq);
}

void TFastStringList::insert(Index& index, std::u16string key, int32_t pos) {
    // New equal entries go before the older ones, so a bisection finds the newest first.
    auto at = std::lower_bound(index.begin(), index.end(), key,
                               [](const auto& e, const std::u16string& k) { return e.first < k; });
    index.insert(at, {std::move(key), pos});
}

void TFastStringList::remove(Index& index, int32_t pos) {
    std::erase_if(index, [pos](const auto& e) { return e.second == pos; });
    for (auto& e : index)
        if (e.second > pos)
            --e.second;
}

int32_t TFastStringList::find(const Index& index, std::u16string_view key) {
    const std::u16string k = foldKey(key);
    auto at = std::lower_bound(index.begin(), index.end(), k,
                               [](const auto& e, const std::u16string& x) { return e.first < x; });
    // The bisection stops at the first key not less than the one sought, which may be a different
    // key.
    return at != index.end() && at->first == k ? at->second : -1;
}

void TFastStringList::indexLine(int32_t pos) {
    const std::u16string& line = FList[static_cast<size_t>(pos)];
    insert(FNameList, foldKey(NameOf(line)), pos);
    // "a=b=c" gets the name "a" and the value "b=c". A line without "=" enters the value index
    // only when it has an object.
    const auto eq = line.find(u'=');
    if (eq != std::u16string::npos)
        insert(FValueList, foldKey(std::u16string_view(line).substr(eq + 1)), pos);
    else if (FObjects[static_cast<size_t>(pos)])
        insert(FValueList, foldKey(line), pos);
}

int32_t TFastStringList::AddObject(std::u16string_view line, void* object) {
    FList.emplace_back(line);
    FObjects.push_back(object);
    const auto pos = Count() - 1;
    indexLine(pos);
    return pos;
}

void TFastStringList::AddStrings(const TFastStringList& other) {
    for (int32_t i = 0; i < other.Count(); ++i)
        AddObject(other.GetStrings(i), other.GetObjects(i));
}

void TFastStringList::Assign(const TFastStringList& other) {
    Clear();
    AddStrings(other);
}

void TFastStringList::Clear() {
    FList.clear();
    FObjects.clear();
    FNameList.clear();
    FValueList.clear();
}

void TFastStringList::Delete(int32_t index) {
    if (index < 0 || index >= Count())
        return;
    remove(FNameList, index);
    remove(FValueList, index);
    FList.erase(FList.begin() + index);
    FObjects.erase(FObjects.begin() + index);
}

std::u16string TFastStringList::GetName(int32_t index) const {
    return std::u16string(NameOf(GetStrings(index)));
}

std::u16string TFastStringList::GetValueFromIndex(int32_t index) const {
    const auto& line = GetStrings(index);
    const auto eq = line.find(u'=');
    return eq == std::u16string::npos ? std::u16string() : line.substr(eq + 1);
}

void TFastStringList::SetStrings(int32_t index, std::u16string_view line) {
    if (index < 0 || index >= Count())
        return;
    // No position shifts here, as the line keeps its place. Indexed again, it counts as the newest
    // of equal keys, even ahead of lines further down.
    std::erase_if(FNameList, [index](const auto& e) { return e.second == index; });
    std::erase_if(FValueList, [index](const auto& e) { return e.second == index; });
    FList[static_cast<size_t>(index)] = std::u16string(line);
    indexLine(index);
}

int32_t TFastStringList::IndexOf(std::u16string_view value) const {
    return find(FValueList, value);
}

int32_t TFastStringList::IndexOfName(std::u16string_view name) const {
    return find(FNameList, name);
}

} // namespace vimo::fastini
