/*
 * Keeps the names sorted so that one binary search serves the lookups by name. find gives the
 * position; Add, GetVariantByName and IsKey build on it, and Add inserts exactly there, which
 * keeps the order the next search relies on. Lookups and writes leave their outcome in FStatus.
 */
#include "base/containers/VariantList.h"

#include "platform/TextCodec.h"

namespace vimo::zoq {

bool TVariantList::find(std::u16string_view name, size_t& index) const {
    const std::u16string key = toUpperPl(name);
    size_t low = 0;
    size_t high = FItems.size();
    while (low < high) {
        const size_t middle = (low + high) / 2;
        if (toUpperPl(FItems[middle].name) < key)
            low = middle + 1;
        else
            high = middle;
    }
    // For a missing name this is the place to insert it: with "A" and "C" stored, "b" gives 1.
    index = low;
    return low < FItems.size() && toUpperPl(FItems[low].name) == key;
}

int32_t TVariantList::Add(std::u16string_view name, const TVariant& value) {
    FStatus = svl_OK;
    size_t index = 0;
    if (find(name, index)) {
        // An existing entry keeps the spelling it was first added with; only the value changes.
        FItems[index].holder->v = value;
        return static_cast<int32_t>(index);
    }
    auto holder = std::make_unique<TRVariantList>();
    holder->v = value;
    FItems.insert(FItems.begin() + static_cast<std::ptrdiff_t>(index),
                  Entry{std::u16string(name), std::move(holder)});
    return static_cast<int32_t>(index);
}

TVariant TVariantList::GetVariantByName(std::u16string_view name) {
    size_t index = 0;
    if (!find(name, index)) {
        FStatus = svl_NoKey;
        return {};
    }
    FStatus = svl_OK;
    return FItems[index].holder->v;
}

void TVariantList::SetVariantByName(std::u16string_view name, const TVariant& value) {
    Add(name, value);
}

TVariant TVariantList::GetVariants(int32_t index) {
    FStatus = svl_OK;
    // at throws std::out_of_range for a bad index, a negative one included, since the cast makes
    // it huge.
    return FItems.at(static_cast<size_t>(index)).holder->v;
}

void TVariantList::SetVariants(int32_t index, const TVariant& value) {
    FStatus = svl_OK;
    FItems.at(static_cast<size_t>(index)).holder->v = value;
}

bool TVariantList::IsKey(std::u16string_view name) {
    size_t index = 0;
    const bool found = find(name, index);
    FStatus = found ? svl_OK : svl_NoKey;
    return found;
}

void TVariantList::Clear() {
    FItems.clear();
    FStatus = svl_OK;
}

} // namespace vimo::zoq
