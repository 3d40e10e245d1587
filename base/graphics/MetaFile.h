#pragma once

// Reader of Windows and enhanced metafiles, as the form layouts embed their pictures: the
// records that draw (lines, polylines, polygons, rectangles, ellipses, text) with the pen,
// brush, font and window in force at each; every other record is skipped.

#include "base/graphics/PointTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vimo {

enum class TMetaDraw : uint8_t { Line, Polyline, Polygon, Rectangle, Ellipse, Text };

struct TMetaPen {
    uint32_t Style = 0; // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none
    int32_t Width = 0;
    uint32_t Color = 0; // 0x00BBGGRR
};

struct TMetaBrush {
    uint32_t Style = 0; // 0 solid, 1 none, 2 hatched
    uint32_t Color = 0xFFFFFF;
};

struct TMetaFont {
    int32_t Height = 0; // logical units; negative: character height
    int32_t Weight = 400;
    bool Italic = false;
    int32_t Escapement = 0; // tenths of a degree
    std::u16string FaceName;
};

struct TMetaWindow {
    int32_t OrgX = 0, OrgY = 0, ExtX = 0, ExtY = 0;
};

struct TMetaCommand {
    TMetaDraw Kind = TMetaDraw::Line;
    TPoints Points; // lines and polygons; the reference point of a text
    TRect Rect;     // rectangles and ellipses
    std::u16string Text;
    // Each character's advance in logical units, when the record gives them.
    std::vector<int32_t> Advances;
    TMetaPen Pen;
    TMetaBrush Brush;
    TMetaFont Font;
    uint32_t TextColor = 0;
    TMetaWindow Window;
};

struct TMetaPicture {
    bool Enhanced = false;
    TRect Bounds; // the picture's own box in its logical units
    std::vector<TMetaCommand> Commands;
};

// Throws PolishError for bytes that are neither kind of metafile or end inside a record.
TMetaPicture ReadMetaFile(const uint8_t* data, size_t size);

} // namespace vimo
