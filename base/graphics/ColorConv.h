#pragma once

#include <cstdint>
#include <vector>

namespace vimo {

using TColor = uint32_t;

// A map from input to output colours for drawing a picture in other colours.
class TColorConvArr {
public:
    // The index of the pair of that input colour, -1 when none.
    int32_t IndexOfColor(TColor color) const;
    // Sets the output of an existing pair or appends one; its index.
    int32_t AddColor(TColor inColor, TColor outColor);
    // Without a pair: the colour itself when SubstColor, else black.
    TColor GetColor(TColor color) const;
    int32_t Count() const noexcept { return static_cast<int32_t>(FList.size()); }

    bool SubstColor = false;

private:
    struct Pair {
        TColor in;
        TColor out;
    };
    std::vector<Pair> FList;
};

} // namespace vimo
