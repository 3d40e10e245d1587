#pragma once

// Writer of enhanced-metafile records: the header, the objects (pens, brushes, fonts), the
// drawing records (lines, polylines, polygons, rectangles, ellipses, text with advances,
// device-independent bitmaps) and the end record. Drawing coordinates, sizes and pen widths are
// in logical units of kUnitsPerPixel to the device pixel, so that positions between pixels
// survive; the header's frame follows from the pixel size and resolution given at the start.

#include <cstdint>
#include <string>
#include <vector>

namespace vimo::emf {

struct TEmfPoint {
    int32_t X = 0;
    int32_t Y = 0;
};

struct TEmfRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

struct TEmfPen {
    uint32_t Style = 0; // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none
    int32_t Width = 0;  // 0: one pixel whatever the scale
    uint32_t Color = 0; // 0x00BBGGRR
    bool operator==(const TEmfPen&) const = default;
};

struct TEmfBrush {
    uint32_t Style = 0; // 0 solid, 1 none
    uint32_t Color = 0xFFFFFF;
    bool operator==(const TEmfBrush&) const = default;
};

struct TEmfFont {
    int32_t Height = 0;     // negative: the character height in pixels
    int32_t Escapement = 0; // tenths of a degree, counter-clockwise
    int32_t Weight = 400;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    bool Antialiased = false; // smoothed characters asked of the viewer
    std::u16string FaceName;
    bool operator==(const TEmfFont&) const = default;
};

inline constexpr int32_t kUnitsPerPixel = 16;

class TEmfRecords {
public:
    // widthPx x heightPx pixels at dpi pixels per inch.
    TEmfRecords(int32_t widthPx, int32_t heightPx, double dpiX, double dpiY);

    // The pen, brush and font of the drawing records that follow; a change writes a new object
    // and frees the one it replaces.
    void SetPen(const TEmfPen& pen);
    void SetBrush(const TEmfBrush& brush);
    void SetFont(const TEmfFont& font);
    void SetTextColor(uint32_t color);
    // 1 alternate, 2 winding.
    void SetPolyFillMode(uint32_t mode);

    void Line(TEmfPoint from, TEmfPoint to);
    void Polyline(const std::vector<TEmfPoint>& points);
    void Polygon(const std::vector<TEmfPoint>& points);
    void Rectangle(const TEmfRect& r);
    void Ellipse(const TEmfRect& r);
    // The text with its top-left corner at at and each character's advance in pixels.
    void Text(TEmfPoint at, const std::u16string& text, const std::vector<int32_t>& advances);
    // A 32-bit top-down picture (rows of 0xAARRGGBB pixels) stretched into dest.
    void Picture(const TEmfRect& dest, int32_t width, int32_t height, const uint32_t* pixels);

    // The whole file: the header, the records written so far and the end record.
    std::vector<uint8_t> Finish();
    int32_t Width() const noexcept { return FWidth; }
    int32_t Height() const noexcept { return FHeight; }

private:
    void begin(uint32_t type);
    void end();
    void u32(uint32_t v);
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void rect(const TEmfRect& r);
    void points(uint32_t type, const std::vector<TEmfPoint>& points);
    uint32_t newHandle();
    void select(uint32_t handle);
    void release(uint32_t& handle);

    int32_t FWidth;
    int32_t FHeight;
    double FDpiX;
    double FDpiY;
    std::vector<uint8_t> FBody;
    size_t FRecordStart = 0;
    uint32_t FRecords = 0;
    std::vector<bool> FHandleUsed{true}; // handle 0 is the metafile itself
    uint32_t FPen = 0, FBrush = 0, FFont = 0;
    TEmfPen FPenState;
    TEmfBrush FBrushState;
    TEmfFont FFontState;
    bool FHasPen = false, FHasBrush = false, FHasFont = false;
    uint32_t FTextColor = 0;
    bool FHasTextColor = false;
};

} // namespace vimo::emf
