/*
 * Keeps colour pairs in insertion order and finds them by a front-to-back search; adding searches
 * first, so an input colour occurs at most once.
 */
#include "base/graphics/ColorConv.h"

#include <cstddef>

namespace vimo {

int32_t TColorConvArr::IndexOfColor(TColor color) const {
    for (std::size_t i = 0; i < FList.size(); ++i)
        if (FList[i].in == color)
            return static_cast<int32_t>(i);
    return -1;
}

int32_t TColorConvArr::AddColor(TColor inColor, TColor outColor) {
    const int32_t i = IndexOfColor(inColor);
    if (i >= 0) {
        // Overwriting in place keeps the count and the index of each pair unchanged.
        FList[static_cast<std::size_t>(i)].out = outColor;
        return i;
    }
    FList.push_back({inColor, outColor});
    return Count() - 1;
}

TColor TColorConvArr::GetColor(TColor color) const {
    const int32_t i = IndexOfColor(color);
    if (i >= 0)
        return FList[static_cast<std::size_t>(i)].out;
    return SubstColor ? color : 0;
}

} // namespace vimo
