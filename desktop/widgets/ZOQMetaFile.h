#pragma once

// A metafile picture drawn, when a colour map is given, with every pen, brush and text colour
// taken through the map.

#include "base/graphics/ColorConv.h"
#include "base/graphics/MetaFile.h"

#include <QRect>

#include <cstdint>
#include <optional>
#include <vector>

class QPainter;

namespace vimo::widgets {

class TZOQMetaFile {
public:
    // False (the picture stays empty) for bytes the reader cannot read.
    bool LoadFromBytes(const std::vector<uint8_t>& bytes);
    bool Empty() const noexcept { return !FPicture.has_value(); }
    // Draws into the rectangle less one pixel on the right and at the bottom.
    void Draw(QPainter& canvas, const QRect& rect) const;

    TColorConvArr* ColorConvArr = nullptr; // not owned

private:
    std::optional<TMetaPicture> FPicture;
};

} // namespace vimo::widgets
