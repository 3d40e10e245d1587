/*
 * Builds an enhanced metafile in memory: the drawing calls append little-endian records to FBody
 * through begin, u32 and end, and Finish puts a header in front once the size, record count and
 * handle count are known. The constructor writes the mapping records first, so the coordinates
 * after them count in sixteenths of a pixel. Pen, brush and font are metafile objects with
 * handles; the last one set is remembered, so setting an equal one again writes nothing. Finish
 * releases these objects and adds the end record, so the drawing has to be complete before it is
 * called.
 */
#include "desktop/emf/EmfRecords.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vimo::emf {

namespace {

enum : uint32_t {
    EMR_HEADER = 1,
    EMR_POLYGON = 3,
    EMR_POLYLINE = 4,
    EMR_EOF = 14,
    EMR_SETWINDOWEXTEX = 9,
    EMR_SETVIEWPORTEXTEX = 11,
    EMR_SETMAPMODE = 17,
    EMR_SETBKMODE = 18,
    EMR_SETPOLYFILLMODE = 19,
    EMR_SETTEXTCOLOR = 24,
    EMR_MOVETOEX = 27,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_ELLIPSE = 42,
    EMR_RECTANGLE = 43,
    EMR_LINETO = 54,
    EMR_STRETCHDIBITS = 81,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTW = 84,
};

// The header with both of its extensions; Finish fills it up to the word at offset 104, and the
// first record follows at 108.
constexpr size_t kHeaderSize = 108;
constexpr uint32_t kSignature = 0x464D4520; // " EMF"
constexpr uint32_t kTransparent = 1;
constexpr uint32_t kAnisotropic = 8;
constexpr uint32_t kGmCompatible = 1;
constexpr uint32_t kSrcCopy = 0x00CC0020;

// Overwrites four bytes that must already exist, lowest byte first whatever the host's order:
// kSignature becomes 20 45 4D 46.
void put32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Copies the bits with memcpy, as reading a float through an integer pointer is undefined
// behaviour.
uint32_t floatBits(float f) {
    uint32_t v = 0;
    std::memcpy(&v, &f, sizeof v);
    return v;
}

} // namespace

// Sizes below 1 become 1 and a resolution that is not positive becomes 96, so the divisions by the
// resolution and the inclusive bounds in Finish hold.
TEmfRecords::TEmfRecords(int32_t widthPx, int32_t heightPx, double dpiX, double dpiY)
    : FWidth(std::max(widthPx, 1)), FHeight(std::max(heightPx, 1)), FDpiX(dpiX > 0 ? dpiX : 96),
      FDpiY(dpiY > 0 ? dpiY : 96) {
    begin(EMR_SETBKMODE);
    u32(kTransparent);
    end();
    // Logical units: kUnitsPerPixel to the pixel both ways.
    begin(EMR_SETMAPMODE);
    // The mode has to come before the extents, which a player ignores in the fixed mapping modes.
    u32(kAnisotropic);
    end();
    begin(EMR_SETWINDOWEXTEX);
    // A width of 200 pixels gives a window of 3200 units over a viewport of 200, which is 16 units
    // to the pixel.
    i32(FWidth * kUnitsPerPixel);
    i32(FHeight * kUnitsPerPixel);
    end();
    begin(EMR_SETVIEWPORTEXTEX);
    i32(FWidth);
    i32(FHeight);
    end();
}

void TEmfRecords::begin(uint32_t type) {
    // One start is remembered, so records cannot be nested: each begin needs its end before the
    // next.
    FRecordStart = FBody.size();
    u32(type);
    u32(0); // size, set by end()
}

void TEmfRecords::end() {
    // Record sizes must be multiples of four. The padding is added before the size is taken, so
    // the size at offset 4 covers it.
    while (FBody.size() % 4 != 0)
        FBody.push_back(0);
    put32(FBody, FRecordStart + 4, static_cast<uint32_t>(FBody.size() - FRecordStart));
    ++FRecords;
}

void TEmfRecords::u32(uint32_t v) {
    for (int i = 0; i < 4; ++i)
        FBody.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void TEmfRecords::rect(const TEmfRect& r) {
    i32(r.Left);
    i32(r.Top);
    i32(r.Right);
    i32(r.Bottom);
}

uint32_t TEmfRecords::newHandle() {
    // Takes the lowest free slot before growing the table, which never shrinks, so its length is
    // the handle count for the header. With pen 1 and brush 2 in use, a new pen gets 3, and once
    // pen 1 is deleted the next object gets 1.
    for (uint32_t i = 1; i < FHandleUsed.size(); ++i)
        if (!FHandleUsed[i]) {
            FHandleUsed[i] = true;
            return i;
        }
    FHandleUsed.push_back(true);
    return static_cast<uint32_t>(FHandleUsed.size() - 1);
}

void TEmfRecords::select(uint32_t handle) {
    begin(EMR_SELECTOBJECT);
    u32(handle);
    end();
}

void TEmfRecords::release(uint32_t& handle) {
    // Handle 0 stands for no object yet. A real one is deleted in the metafile, its slot is freed
    // for newHandle, and the caller's variable is zeroed.
    if (handle == 0)
        return;
    begin(EMR_DELETEOBJECT);
    u32(handle);
    end();
    FHandleUsed[handle] = false;
    handle = 0;
}

void TEmfRecords::SetPen(const TEmfPen& pen) {
    if (FHasPen && pen == FPenState)
        return;
    // The old pen stays alive until the new one is selected, because a selected object must not be
    // deleted. For that moment both hold a handle, so the new pen cannot reuse the old number.
    const uint32_t old = FPen;
    FPen = newHandle();
    begin(EMR_CREATEPEN);
    u32(FPen);
    u32(pen.Style);
    i32(pen.Width);
    // The width is stored as a point, of which only x counts.
    i32(0);
    // The top byte of a colour word is not part of the RGB value and has to be zero.
    u32(pen.Color & 0xFFFFFF);
    end();
    select(FPen);
    uint32_t toFree = old;
    release(toFree);
    FPenState = pen;
    FHasPen = true;
}

void TEmfRecords::SetBrush(const TEmfBrush& brush) {
    if (FHasBrush && brush == FBrushState)
        return;
    // The same order as in SetPen: create, select, then delete the old object.
    const uint32_t old = FBrush;
    FBrush = newHandle();
    begin(EMR_CREATEBRUSHINDIRECT);
    u32(FBrush);
    u32(brush.Style);
    u32(brush.Color & 0xFFFFFF);
    u32(0); // hatch
    end();
    select(FBrush);
    uint32_t toFree = old;
    release(toFree);
    FBrushState = brush;
    FHasBrush = true;
}

void TEmfRecords::SetFont(const TEmfFont& font) {
    if (FHasFont && font == FFontState)
        return;
    const uint32_t old = FFont;
    FFont = newHandle();
    begin(EMR_EXTCREATEFONTINDIRECTW);
    u32(FFont);
    i32(font.Height);
    i32(0); // width: the font's own
    i32(font.Escapement);
    // In the compatible graphics mode that Text writes, orientation has to equal escapement.
    i32(font.Escapement); // orientation
    i32(font.Weight);
    FBody.push_back(font.Italic ? 1 : 0);
    FBody.push_back(font.Underline ? 1 : 0);
    FBody.push_back(font.StrikeOut ? 1 : 0);
    FBody.push_back(238);                      // East European character set
    FBody.push_back(0);                        // out precision
    FBody.push_back(0);                        // clip precision
    FBody.push_back(font.Antialiased ? 4 : 0); // quality
    FBody.push_back(0);                        // pitch and family
    // The name takes a fixed 32 UTF-16 units, with the last kept for the terminator: longer names
    // are cut to 31 and shorter ones filled with zeros.
    for (size_t i = 0; i < 32; ++i) {
        const char16_t c = i < 31 && i < font.FaceName.size() ? font.FaceName[i] : u'\0';
        FBody.push_back(static_cast<uint8_t>(c & 0xFF));
        FBody.push_back(static_cast<uint8_t>(c >> 8));
    }
    end();
    select(FFont);
    uint32_t toFree = old;
    release(toFree);
    FFontState = font;
    FHasFont = true;
}

void TEmfRecords::SetTextColor(uint32_t color) {
    // Text colour is plain state without a handle, so there is nothing to select or free.
    if (FHasTextColor && color == FTextColor)
        return;
    begin(EMR_SETTEXTCOLOR);
    u32(color & 0xFFFFFF);
    end();
    FTextColor = color;
    FHasTextColor = true;
}

void TEmfRecords::SetPolyFillMode(uint32_t mode) {
    begin(EMR_SETPOLYFILLMODE);
    u32(mode);
    end();
}

void TEmfRecords::Line(TEmfPoint from, TEmfPoint to) {
    // Two records, both counted in the header: the first sets the current position, the second
    // draws from it.
    begin(EMR_MOVETOEX);
    i32(from.X);
    i32(from.Y);
    end();
    begin(EMR_LINETO);
    i32(to.X);
    i32(to.Y);
    end();
}

void TEmfRecords::points(uint32_t type, const std::vector<TEmfPoint>& pts) {
    // An empty list writes no record, and the box below can start from the first point.
    if (pts.empty())
        return;
    // The bounds stand ahead of the points in the record, so they are worked out in a pass of
    // their own.
    TEmfRect box{pts[0].X, pts[0].Y, pts[0].X, pts[0].Y};
    for (const TEmfPoint& p : pts) {
        box.Left = std::min(box.Left, p.X);
        box.Top = std::min(box.Top, p.Y);
        box.Right = std::max(box.Right, p.X);
        box.Bottom = std::max(box.Bottom, p.Y);
    }
    begin(type);
    rect(box);
    u32(static_cast<uint32_t>(pts.size()));
    for (const TEmfPoint& p : pts) {
        i32(p.X);
        i32(p.Y);
    }
    end();
}

void TEmfRecords::Polyline(const std::vector<TEmfPoint>& pts) {
    points(EMR_POLYLINE, pts);
}

void TEmfRecords::Polygon(const std::vector<TEmfPoint>& pts) {
    points(EMR_POLYGON, pts);
}

void TEmfRecords::Rectangle(const TEmfRect& r) {
    begin(EMR_RECTANGLE);
    rect(r);
    end();
}

void TEmfRecords::Ellipse(const TEmfRect& r) {
    begin(EMR_ELLIPSE);
    rect(r);
    end();
}

void TEmfRecords::Text(TEmfPoint at, const std::u16string& text,
                       const std::vector<int32_t>& advances) {
    if (text.empty())
        return;
    int32_t width = 0;
    // Characters beyond the end of advances count as zero here and in the array written below, so
    // the box and the data agree.
    for (size_t i = 0; i < text.size(); ++i)
        width += i < advances.size() ? advances[i] : 0;
    const int32_t height = std::abs(FHasFont ? FFontState.Height : 0);
    const TEmfRect box{at.X, at.Y, at.X + width, at.Y + height};
    // This sums to 76: type and size, bounds, mode with two scales, reference point, count with
    // offset and options, rectangle, and the advances' offset. A field added to the record has to
    // be added here too.
    constexpr uint32_t fixed = 8 + 16 + 12 + 8 + 12 + 16 + 4; // up to the text's own data
    // Rounded up to a multiple of four, to match the padding loop below: "PIT" is 6 bytes, takes
    // 8, and its advances start at 76 + 8 = 84.
    const uint32_t textBytes = static_cast<uint32_t>((text.size() * 2 + 3) / 4 * 4);
    begin(EMR_EXTTEXTOUTW);
    rect(box);
    u32(kGmCompatible);
    u32(floatBits(0));
    u32(floatBits(0));
    i32(at.X);
    i32(at.Y);
    u32(static_cast<uint32_t>(text.size()));
    u32(fixed);             // the text's offset from the record's start
    u32(0);                 // options
    rect({0, 0, -1, -1});   // no clipping or opaquing rectangle
    u32(fixed + textBytes); // the advances' offset
    for (const char16_t c : text) {
        FBody.push_back(static_cast<uint8_t>(c & 0xFF));
        FBody.push_back(static_cast<uint8_t>(c >> 8));
    }
    while ((FBody.size() - FRecordStart) % 4 != 0)
        FBody.push_back(0);
    for (size_t i = 0; i < text.size(); ++i)
        i32(i < advances.size() ? advances[i] : 0);
    end();
}

void TEmfRecords::Picture(const TEmfRect& dest, int32_t width, int32_t height,
                          const uint32_t* pixels) {
    if (width <= 0 || height <= 0 || !pixels)
        return;
    // Bytes before the bitmap header: 8 for type and size, 16 for bounds, and 14 further words up
    // to the destination size.
    constexpr uint32_t fixed = 80;
    constexpr uint32_t infoSize = 40;
    const uint32_t bitsSize = static_cast<uint32_t>(width) * static_cast<uint32_t>(height) * 4;
    begin(EMR_STRETCHDIBITS);
    rect(dest);
    i32(dest.Left);
    i32(dest.Top);
    i32(0);
    i32(0);
    i32(width);
    i32(height);
    u32(fixed);
    u32(infoSize);
    u32(fixed + infoSize);
    u32(bitsSize);
    u32(0); // colours are RGB values
    u32(kSrcCopy);
    i32(dest.Right - dest.Left);
    i32(dest.Bottom - dest.Top);
    // The bitmap header: a bottom-up picture of 32 bits a pixel, uncompressed.
    u32(infoSize);
    i32(width);
    i32(height);
    // Two 16-bit fields in one word: 1 plane in the low half, 32 bits a pixel in the high half.
    u32(1 | (32u << 16));
    u32(0);
    u32(bitsSize);
    i32(0);
    i32(0);
    u32(0);
    u32(0);
    // A positive height in the bitmap header means the bottom row comes first, while pixels starts
    // at the top, so three rows go out as 2, 1, 0. Rows of 32-bit pixels need no padding.
    for (int32_t y = height - 1; y >= 0; --y)
        for (int32_t x = 0; x < width; ++x)
            u32(pixels[static_cast<size_t>(y) * static_cast<size_t>(width) +
                       static_cast<size_t>(x)]);
    end();
}

std::vector<uint8_t> TEmfRecords::Finish() {
    uint32_t pen = FPen, brush = FBrush, font = FFont;
    release(pen);
    release(brush);
    release(font);
    FPen = FBrush = FFont = 0;
    FHasPen = FHasBrush = FHasFont = false;
    begin(EMR_EOF);
    // No palette entries, their nominal offset, and the record's size again as its last word: 8 +
    // 12 = 20 bytes.
    u32(0);
    u32(16);
    u32(20);
    end();

    // The header, then the records: one buffer of the file's size.
    std::vector<uint8_t> out(kHeaderSize + FBody.size());
    put32(out, 0, EMR_HEADER);
    put32(out, 4, kHeaderSize);
    // The bounds are the whole picture: a page is as large as its sheet, drawn or not.
    put32(out, 8, 0);
    put32(out, 12, 0);
    put32(out, 16, static_cast<uint32_t>(FWidth - 1));
    put32(out, 20, static_cast<uint32_t>(FHeight - 1));
    // The frame in hundredths of a millimetre.
    const auto hundredths = [](int32_t px, double dpi) {
        // An inch is 2540 hundredths of a millimetre: 200 pixels at 96 dpi give 5291.67, rounded
        // to 5292. The frame is inclusive, so its right edge is stored as 5291.
        return static_cast<uint32_t>(std::lround(px * 2540.0 / dpi));
    };
    put32(out, 24, 0);
    put32(out, 28, 0);
    put32(out, 32, hundredths(FWidth, FDpiX) - 1);
    put32(out, 36, hundredths(FHeight, FDpiY) - 1);
    put32(out, 40, kSignature);
    put32(out, 44, 0x10000);
    put32(out, 48, static_cast<uint32_t>(kHeaderSize + FBody.size()));
    // end() has counted the records in FBody, the end record among them; the header is the one
    // added.
    put32(out, 52, FRecords + 1);
    // Slot 0 counts too. As freed slots are reused, the table holds at most five: slot 0, pen,
    // brush, font and one replacement.
    put32(out, 56, static_cast<uint32_t>(FHandleUsed.size())); // handles; reserved word 0
    put32(out, 60, 0);                                         // no description
    put32(out, 64, 0);
    put32(out, 68, 0); // no palette
    // The reference device: the picture's own pixels and their size.
    put32(out, 72, static_cast<uint32_t>(FWidth));
    put32(out, 76, static_cast<uint32_t>(FHeight));
    put32(out, 80, static_cast<uint32_t>(std::lround(FWidth * 25.4 / FDpiX)));
    put32(out, 84, static_cast<uint32_t>(std::lround(FHeight * 25.4 / FDpiY)));
    put32(out, 88, 0); // no pixel format
    put32(out, 92, 0);
    put32(out, 96, 0); // no OpenGL records
    // The same size in micrometres, ten to each hundredth of a millimetre: 5292 becomes 52920.
    put32(out, 100, hundredths(FWidth, FDpiX) * 10);
    put32(out, 104, hundredths(FHeight, FDpiY) * 10);
    std::copy(FBody.begin(), FBody.end(), out.begin() + kHeaderSize);
    return out;
}

} // namespace vimo::emf
