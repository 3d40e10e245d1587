#pragma once

#include "platform/MayBeValueless.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vimo::zoq {

struct TVariantNull {
    friend bool operator==(TVariantNull, TVariantNull) { return true; }
};

} // namespace vimo::zoq

VIMO_VARIANT_ALTERNATIVE_MAY_BE_VALUELESS(vimo::zoq::TVariantNull);

namespace vimo::zoq {

// The values a name-to-variant list holds: empty, null, Boolean, integer, float, text.
using TVariant = std::variant<std::monostate, TVariantNull, bool, int64_t, double, std::u16string>;

enum TVLStatus : uint8_t { svl_OK = 0, svl_NoKey = 1 };

// The holder of one name's value.
struct TRVariantList {
    TVariant v;
};

// A sorted name-to-variant dictionary; names compare without regard to case, each once.
class TVariantList {
public:
    int32_t Add(std::u16string_view name, const TVariant& value);
    // A copy of the value; an empty variant and svl_NoKey for a missing name.
    TVariant GetVariantByName(std::u16string_view name);
    void SetVariantByName(std::u16string_view name, const TVariant& value);
    TVariant GetVariants(int32_t index);
    void SetVariants(int32_t index, const TVariant& value);
    bool IsKey(std::u16string_view name);
    static bool IsNull(const TVariant& v) noexcept { return v.index() <= 1; }
    void Clear();

    int32_t Count() const noexcept { return static_cast<int32_t>(FItems.size()); }
    const std::u16string& Names(int32_t index) const {
        return FItems.at(static_cast<size_t>(index)).name;
    }
    TVLStatus Status() const noexcept { return FStatus; }

private:
    struct Entry {
        std::u16string name;
        std::unique_ptr<TRVariantList> holder;
    };
    bool find(std::u16string_view name, size_t& index) const;

    std::vector<Entry> FItems;
    TVLStatus FStatus = svl_OK;
};

} // namespace vimo::zoq
