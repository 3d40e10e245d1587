/*
 * Lets a QPainter draw into an enhanced metafile held in memory. The engine remembers the
 * painter's state, and each drawing call maps its geometry through the current transform, converts
 * it to the file's logical units and writes records. When painting ends, the finished bytes move
 * to Result, which Bytes and SaveToFile read. The painter must therefore be ended before the
 * device is read, and starting a new painting discards the earlier result.
 */
#include "desktop/emf/EmfPaintDevice.h"

#include "desktop/emf/EmfRecords.h"
#include "platform/AtomicFile.h"
#include "platform/TextCodec.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPixmap>
#include <QTextItem>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace vimo::emf {

namespace {

// Red goes into the lowest byte, the reverse of QRgb, and alpha is dropped: red 0x12, green 0x34,
// blue 0x56 gives 0x00563412.
uint32_t colorRef(const QColor& c) {
    const QRgb rgb = c.rgb();
    return static_cast<uint32_t>(qRed(rgb)) | (static_cast<uint32_t>(qGreen(rgb)) << 8) |
           (static_cast<uint32_t>(qBlue(rgb)) << 16);
}

uint32_t penStyle(Qt::PenStyle s) {
    switch (s) {
    case Qt::NoPen:
        return 5;
    case Qt::DashLine:
        return 1;
    case Qt::DotLine:
        return 2;
    case Qt::DashDotLine:
        return 3;
    case Qt::DashDotDotLine:
        return 4;
    // Solid lines land here, and so does a custom dash pattern, which is written as a plain line.
    default:
        return 0;
    }
}

int32_t px(double v) {
    return static_cast<int32_t>(std::lround(v));
}

// Device pixels to the file's logical units.
int32_t units(double v) {
    return static_cast<int32_t>(std::lround(v * kUnitsPerPixel));
}

TEmfPoint point(const QPointF& p) {
    return {units(p.x()), units(p.y())};
}

} // namespace

// Claiming AllFeatures tells QPainter not to emulate anything, so geometry arrives untransformed
// and the drawing methods here have to apply FTransform themselves.
class TEmfPaintEngine final : public QPaintEngine {
public:
    TEmfPaintEngine(int32_t w, int32_t h, double dpiX, double dpiY)
        : QPaintEngine(QPaintEngine::AllFeatures), FW(w), FH(h), FDpiX(dpiX), FDpiY(dpiY) {}

    bool AntialiasFonts = false;
    std::vector<uint8_t> Result;

    bool begin(QPaintDevice* device) override {
        FDevice = device;
        // A fresh recorder for each painting; it exists only from begin to end, and the drawing
        // methods rely on being called in between.
        FRecords.emplace(FW, FH, FDpiX, FDpiY);
        Result.clear();
        return true;
    }

    bool end() override {
        if (FRecords)
            Result = FRecords->Finish();
        FRecords.reset();
        return true;
    }

    // Copies only what is flagged as changed; the rest keeps its earlier value. No record is
    // written here: each drawing call selects its own pen and brush, which matters because
    // drawPath replaces the pen for its fill.
    void updateState(const QPaintEngineState& state) override {
        const DirtyFlags flags = state.state();
        if (flags & DirtyPen)
            FPen = state.pen();
        if (flags & DirtyBrush)
            FBrush = state.brush();
        if (flags & DirtyFont)
            FFont = state.font();
        if (flags & DirtyTransform)
            FTransform = state.transform();
    }

    void drawLines(const QLineF* lines, int count) override {
        if (FPen.style() == Qt::NoPen)
            return;
        usePen(FPen);
        for (int i = 0; i < count; ++i)
            FRecords->Line(point(FTransform.map(lines[i].p1())),
                           point(FTransform.map(lines[i].p2())));
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        std::vector<TEmfPoint> pts;
        pts.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            pts.push_back(point(FTransform.map(points[i])));
        // An open line has no interior, so the brush is left alone and without a pen there is
        // nothing to draw. The closed modes go on even with no pen, since the fill may still show.
        if (mode == PolylineMode) {
            if (FPen.style() == Qt::NoPen)
                return;
            usePen(FPen);
            FRecords->Polyline(pts);
            return;
        }
        usePen(FPen);
        useBrush(FBrush);
        FRecords->SetPolyFillMode(mode == WindingMode ? 2 : 1);
        FRecords->Polygon(pts);
    }

    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            // A rectangle record holds only two corners, which can't describe a rotated or sheared
            // shape. Such a rectangle is drawn as a path, whose points are mapped one by one.
            if (FTransform.type() > QTransform::TxScale) {
                drawPath(shape([&](QPainterPath& p) { p.addRect(rects[i]); }));
                continue;
            }
            usePen(FPen);
            useBrush(FBrush);
            FRecords->Rectangle(box(rects[i]));
        }
    }

    void drawEllipse(const QRectF& r) override {
        if (FTransform.type() > QTransform::TxScale) {
            drawPath(shape([&](QPainterPath& p) { p.addEllipse(r); }));
            return;
        }
        usePen(FPen);
        useBrush(FBrush);
        FRecords->Ellipse(box(r));
    }

    // Fill and outline are written separately. The fill uses an empty pen, or the edges of the
    // fill polygons would be drawn as well; the outline then uses polylines, so open subpaths stay
    // open. Both conversions already apply FTransform, so points() must not map again.
    void drawPath(const QPainterPath& path) override {
        if (FBrush.style() != Qt::NoBrush) {
            useBrush(FBrush);
            usePen(QPen(Qt::NoPen));
            FRecords->SetPolyFillMode(path.fillRule() == Qt::WindingFill ? 2 : 1);
            for (const QPolygonF& poly : path.toFillPolygons(FTransform))
                FRecords->Polygon(points(poly));
        }
        if (FPen.style() == Qt::NoPen)
            return;
        usePen(FPen);
        for (const QPolygonF& poly : path.toSubpathPolygons(FTransform))
            FRecords->Polyline(points(poly));
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        const QString text = item.text();
        if (text.isEmpty())
            return;
        const QFont font = item.font();
        const QFontMetricsF metrics(font, FDevice);
        // The lengths of the mapped unit axes give the scale free of rotation: a quarter turn has
        // m11 = 0 and m12 = 1, and sx stays 1.
        const double sx = std::hypot(FTransform.m11(), FTransform.m12());
        const double sy = std::hypot(FTransform.m21(), FTransform.m22());
        // pixelSize is -1 for a font set in points; then 12 pt at 96 dpi gives 16 pixels.
        const double pixels =
            font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * FDpiY / 72.0;
        TEmfFont f;
        // In GDI a negative height means the character height and not the full cell height. The
        // lower bound of 1 avoids 0, which would ask for a default size.
        f.Height = -std::max(1, units(pixels * sy));
        // Tenths of a degree, counted counter-clockwise, while Qt's positive angles turn clockwise
        // on a y-down surface; hence the minus sign. A painter rotated by 90 gives -900.
        f.Escapement =
            px(-std::atan2(FTransform.m12(), FTransform.m11()) * 1800.0 / std::numbers::pi);
        f.Weight = std::clamp(static_cast<int>(font.weight()), 100, 900);
        f.Italic = font.italic();
        f.Underline = font.underline();
        f.StrikeOut = font.strikeOut();
        f.Antialiased = AntialiasFonts;
        const QString family = font.family();
        f.FaceName.assign(reinterpret_cast<const char16_t*>(family.utf16()),
                          static_cast<size_t>(family.size()));
        FRecords->SetFont(f);
        FRecords->SetTextColor(colorRef(FPen.color()));
        // Each character's advance, from positions rounded along the line so the rounding
        // does not add up.
        std::u16string chars(reinterpret_cast<const char16_t*>(text.utf16()),
                             static_cast<size_t>(text.size()));
        std::vector<int32_t> advances;
        advances.reserve(chars.size());
        double x = 0;
        int32_t placed = 0;
        for (const QChar c : text) {
            x += metrics.horizontalAdvance(c) * sx;
            // For three characters of 10.4 units each the rounded positions are 10, 21 and 31, so
            // the advances are 10, 11 and 10. Rounding each width alone would give 30 in total.
            advances.push_back(units(x) - placed);
            placed = units(x);
        }
        // Qt passes the baseline, while the record is placed by the top-left corner. The ascent is
        // taken off before mapping, so the shift turns with the text.
        const QPointF topLeft = FTransform.map(QPointF(p.x(), p.y() - metrics.ascent()));
        FRecords->Text(point(topLeft), chars, advances);
    }

    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override {
        drawImage(r, pm.toImage(), sr, Qt::AutoColor);
    }

    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr,
                   Qt::ImageConversionFlags) override {
        // Only the source part is kept, widened to whole pixels. The fixed 32-bit format is what
        // allows rows to be copied below as QRgb values.
        const QImage part = image.copy(sr.toAlignedRect()).convertToFormat(QImage::Format_ARGB32);
        if (part.isNull())
            return;
        const QRectF dest = FTransform.mapRect(r);
        std::vector<uint32_t> pixels;
        pixels.reserve(static_cast<size_t>(part.width()) * static_cast<size_t>(part.height()));
        for (int y = 0; y < part.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(part.constScanLine(y));
            pixels.insert(pixels.end(), line, line + part.width());
        }
        // dest is already mapped, so box is told not to apply the transform a second time.
        FRecords->Picture(box(dest, false), part.width(), part.height(), pixels.data());
    }

    Type type() const override { return QPaintEngine::User; }

private:
    template <class F> static QPainterPath shape(F add) {
        QPainterPath path;
        add(path);
        return path;
    }

    std::vector<TEmfPoint> points(const QPolygonF& poly) const {
        std::vector<TEmfPoint> pts;
        pts.reserve(static_cast<size_t>(poly.size()));
        for (const QPointF& q : poly)
            pts.push_back(point(q));
        return pts;
    }

    // Rounds the edges rather than the size, so rectangles that share an edge still meet after
    // conversion.
    TEmfRect box(const QRectF& r, bool map = true) const {
        const QRectF m = map ? FTransform.mapRect(r) : r;
        return {units(m.left()), units(m.top()), units(m.right()), units(m.bottom())};
    }

    void usePen(const QPen& pen) {
        TEmfPen p;
        p.Style = penStyle(pen.style());
        p.Color = colorRef(pen.color());
        // One width has to serve both directions, so the scale is the geometric mean: scaling by 2
        // and 8 has determinant 16 and widens the pen 4 times.
        const double scale = std::sqrt(std::abs(FTransform.determinant()));
        // Width 0 is kept for cosmetic and zero-width pens. A real pen that rounds down to 0 is
        // raised to 1 so that it isn't taken for one.
        p.Width =
            pen.isCosmetic() || pen.widthF() <= 0 ? 0 : std::max(1, units(pen.widthF() * scale));
        FRecords->SetPen(p);
    }

    void useBrush(const QBrush& brush) {
        TEmfBrush b;
        // Anything but NoBrush becomes a solid fill in the brush's colour, patterns and gradients
        // included.
        b.Style = brush.style() == Qt::NoBrush ? 1 : 0;
        b.Color = colorRef(brush.color());
        FRecords->SetBrush(b);
    }

    int32_t FW, FH;
    double FDpiX, FDpiY;
    QPaintDevice* FDevice = nullptr;
    std::optional<TEmfRecords> FRecords;
    QPen FPen;
    QBrush FBrush;
    QFont FFont;
    QTransform FTransform;
};

// Sizes below 1 become 1 and a resolution that isn't positive becomes 96, which keeps the
// divisions in metric() defined. The engine is built from the corrected members, not from the
// arguments.
TEmfPaintDevice::TEmfPaintDevice(int32_t widthPx, int32_t heightPx, double dpiX, double dpiY)
    : FWidth(std::max(widthPx, 1)), FHeight(std::max(heightPx, 1)), FDpiX(dpiX > 0 ? dpiX : 96),
      FDpiY(dpiY > 0 ? dpiY : 96),
      FEngine(std::make_unique<TEmfPaintEngine>(FWidth, FHeight, FDpiX, FDpiY)) {}

// Defined here because destroying the unique_ptr needs the complete engine class, which exists
// only in this source.
TEmfPaintDevice::~TEmfPaintDevice() = default;

// Read as each text item is drawn, so a change affects only text drawn after it.
void TEmfPaintDevice::SetAntialiasFonts(bool on) {
    FEngine->AntialiasFonts = on;
}

QPaintEngine* TEmfPaintDevice::paintEngine() const {
    return FEngine.get();
}

std::vector<uint8_t> TEmfPaintDevice::Bytes() const {
    return FEngine->Result;
}

bool TEmfPaintDevice::SaveToFile(const std::u16string& fileName, std::string* error) const {
    // Result is empty until a painting has ended, so saving too early fails here and no file is
    // written. The error pointer may be null.
    if (FEngine->Result.empty()) {
        if (error)
            *error = utf16ToUtf8(fileName) + ": rysunek jest pusty";
        return false;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(FEngine->Result.data()),
                                 FEngine->Result.size());
    return writeFileAtomically(utf16ToUtf8(fileName), bytes, error);
}

int TEmfPaintDevice::metric(PaintDeviceMetric m) const {
    switch (m) {
    case PdmWidth:
        return FWidth;
    case PdmHeight:
        return FHeight;
    case PdmWidthMM:
        // Derived from pixels and resolution, so the sizes agree: 960 pixels at 96 dpi is 254 mm.
        return static_cast<int>(std::lround(FWidth * 25.4 / FDpiX));
    case PdmHeightMM:
        return static_cast<int>(std::lround(FHeight * 25.4 / FDpiY));
    case PdmNumColors:
        // The number of 32-bit colours doesn't fit in an int, so the largest int stands for it.
        return INT32_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmPhysicalDpiX:
        return static_cast<int>(std::lround(FDpiX));
    case PdmDpiY:
    case PdmPhysicalDpiY:
        return static_cast<int>(std::lround(FDpiY));
    // A ratio of 1 keeps the painter's units equal to the pixels that units() converts.
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(m);
    }
}

} // namespace vimo::emf
