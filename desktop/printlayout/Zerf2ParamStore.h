#pragma once

// The parameters of a node kept as read, by value code, so that a writer gives back every key
// the reader took.

#include "desktop/printlayout/Zerf2Variant.h"

#include <vector>

namespace vimo::zerf2 {

struct TZerf2Param {
    int32_t Code = 0;
    TVariants Values;
};

class TZerf2ParamStore {
public:
    // A later value of a code replaces the earlier one in its place.
    void Set(int32_t code, const TVariants& values) {
        for (auto& p : FParams)
            if (p.Code == code) {
                p.Values = values;
                return;
            }
        FParams.push_back({code, values});
    }
    const TVariants* Get(int32_t code) const {
        for (const auto& p : FParams)
            if (p.Code == code)
                return &p.Values;
        return nullptr;
    }
    int32_t Count() const noexcept { return static_cast<int32_t>(FParams.size()); }
    const TZerf2Param& At(int32_t i) const { return FParams.at(static_cast<size_t>(i)); }
    void Clear() { FParams.clear(); }

private:
    std::vector<TZerf2Param> FParams;
};

} // namespace vimo::zerf2
