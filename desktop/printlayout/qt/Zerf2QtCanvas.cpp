/*
 * Turns the print layout's device calls into painting with a borrowed QPainter, which must outlive
 * the canvas. The device methods translate logical pens, brushes, fonts and transforms into
 * painter state, and the shape methods then draw with the state set last. Text works differently:
 * its alignment, colour and font are kept in the canvas and applied when a text is drawn, after
 * which the painter's pen is put back. The measuring methods use the same kept font, so a font has
 * to be selected before its widths are asked for.
 */
#include "desktop/printlayout/qt/Zerf2QtCanvas.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPolygon>
#include <QTransform>

#include <cmath>

namespace vimo::zerf2 {

namespace {

// The lowest byte is red and the third is blue, so 0xFF8000 becomes red 0, green 128, blue 255.
QColor qColor(TColor c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

QString qText(const std::u16string& s) {
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

QPolygon qPolygon(const TPoints& points) {
    QPolygon p;
    p.reserve(static_cast<qsizetype>(points.size()));
    for (const TPoint& t : points)
        p << QPoint(t.X, t.Y);
    return p;
}

// Accepts the corners in either order. QRect counts its bottom-right point as inside, hence the
// minus one: corners (10,10) and (0,0) give 0 to 9, a width of 10.
QRect qRect(TPoint a, TPoint b) {
    return QRect(QPoint(std::min(a.X, b.X), std::min(a.Y, b.Y)),
                 QPoint(std::max(a.X, b.X) - 1, std::max(a.Y, b.Y) - 1));
}

// The hatch number counts only for BS_HATCHED; brush styles other than that and BS_NULL paint
// solid.
Qt::BrushStyle hatchStyle(uint32_t lbStyle, uint32_t hatch) {
    if (lbStyle == BS_NULL)
        return Qt::NoBrush;
    if (lbStyle != BS_HATCHED)
        return Qt::SolidPattern;
    switch (hatch) {
    case HS_HORIZONTAL:
        return Qt::HorPattern;
    case HS_VERTICAL:
        return Qt::VerPattern;
    case HS_FDIAGONAL:
        return Qt::FDiagPattern;
    case HS_BDIAGONAL:
        return Qt::BDiagPattern;
    case HS_CROSS:
        return Qt::CrossPattern;
    default:
        return Qt::DiagCrossPattern;
    }
}

// The mask strips the cap and join bits that share the number with the dash style. A style without
// its own case is drawn solid.
Qt::PenStyle dashStyle(uint32_t style) {
    switch (style & PS_STYLE_MASK) {
    case PS_DASH:
        return Qt::DashLine;
    case PS_DOT:
        return Qt::DotLine;
    case PS_DASHDOT:
        return Qt::DashDotLine;
    case PS_DASHDOTDOT:
        return Qt::DashDotDotLine;
    case PS_NULL:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

} // namespace

TZerf2QtCanvas::TZerf2QtCanvas(QPainter& painter) : FPainter(painter) {
    // Gives the text and measuring methods a usable font before the first DeviceSelectFont.
    FFont = QFont(FamilyFor(u"Arial"));
    FFont.setPixelSize(300);
}

// Names are compared trimmed and without regard to case, so " arial ce " also finds the Arial
// replacement. An empty name takes the default family.
QString TZerf2QtCanvas::FamilyFor(const std::u16string& faceName) {
    const QString name = qText(faceName).trimmed();
    if (name.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0 ||
        name.compare(QLatin1String("Arial CE"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (name.isEmpty() || name.compare(QLatin1String("ZOQ LOGO"), Qt::CaseInsensitive) == 0)
        return QFont().defaultFamily();
    return name;
}

// The XOR mode stays on the painter until a call with another number switches back to normal
// painting.
void TZerf2QtCanvas::UseROP(int32_t rop) {
    constexpr int32_t kXorPen = 7;
    FPainter.setCompositionMode(rop == kXorPen ? QPainter::RasterOp_SourceXorDestination
                                               : QPainter::CompositionMode_SourceOver);
}

void TZerf2QtCanvas::SetBkMode(int32_t mode) {
    constexpr int32_t kOpaque = 2;
    FPainter.setBackgroundMode(mode == kOpaque ? Qt::OpaqueMode : Qt::TransparentMode);
}

// The plain pen wins when both are given; with neither, the painter keeps its current pen.
void TZerf2QtCanvas::DeviceSelectPen(const TLogPen* pen, const TExtLogPen* extPen) {
    if (pen) {
        QPen p(qColor(pen->lopnColor));
        p.setStyle(dashStyle(pen->lopnStyle));
        p.setWidth(pen->lopnWidth.X);
        // A width of 0 means a hairline: a cosmetic pen stays one pixel wide under any world
        // transform, while other widths scale with it.
        p.setCosmetic(pen->lopnWidth.X == 0);
        FPainter.setPen(p);
        return;
    }
    if (!extPen)
        return;
    QPen p;
    p.setStyle(dashStyle(extPen->elpPenStyle));
    p.setWidth(static_cast<int>(extPen->elpWidth));
    p.setCosmetic(extPen->elpWidth == 0);
    // An extended pen paints its line through a brush, so it can be hatched; a null brush makes
    // the whole pen invisible.
    QBrush b(qColor(extPen->elpColor), hatchStyle(extPen->elpBrushStyle, extPen->elpHatch));
    if (b.style() == Qt::NoBrush)
        p.setStyle(Qt::NoPen);
    else
        p.setBrush(b);
    switch (extPen->elpPenStyle & PS_ENDCAP_MASK) {
    case PS_ENDCAP_SQUARE:
        p.setCapStyle(Qt::SquareCap);
        break;
    case PS_ENDCAP_FLAT:
        p.setCapStyle(Qt::FlatCap);
        break;
    default:
        p.setCapStyle(Qt::RoundCap);
    }
    switch (extPen->elpPenStyle & PS_JOIN_MASK) {
    case PS_JOIN_BEVEL:
        p.setJoinStyle(Qt::BevelJoin);
        break;
    case PS_JOIN_MITER:
        p.setJoinStyle(Qt::MiterJoin);
        break;
    default:
        p.setJoinStyle(Qt::RoundJoin);
    }
    FPainter.setPen(p);
}

void TZerf2QtCanvas::DeviceSelectBrush(const TLogBrush& brush) {
    FPainter.setBrush(QBrush(qColor(brush.lbColor), hatchStyle(brush.lbStyle, brush.lbHatch)));
}

void TZerf2QtCanvas::DeviceSelectFont(const TLogFont& font) {
    QFont f(FamilyFor(font.lfFaceName));
    // QFont refuses a pixel size of zero, so a height of 0 becomes 1.
    f.setPixelSize(std::max(1, std::abs(font.lfHeight)));
    // A positive height is the character cell (ascent and descent), as the layouts mean it; a
    // face whose cell is taller than its size is made smaller, so that a text as high as its
    // box stays inside it. A negative height is the size of the characters themselves.
    if (font.lfHeight > 0) {
        const QFontMetricsF cell(f);
        // For a height of 300 and a measured cell of 345 the size becomes 300 * 300 / 345 = 260,
        // rounded down so that the cell does not grow past the box again.
        const double height = cell.ascent() + cell.descent();
        if (height > font.lfHeight)
            f.setPixelSize(
                std::max(1, static_cast<int>(std::floor(font.lfHeight * font.lfHeight / height))));
    }
    // A weight of 0 means "not given" and becomes the normal 400; others are held within 100 to
    // 900.
    f.setWeight(
        static_cast<QFont::Weight>(std::clamp(font.lfWeight == 0 ? 400 : font.lfWeight, 100, 900)));
    f.setItalic(font.lfItalic != 0);
    f.setUnderline(font.lfUnderline != 0);
    f.setStrikeOut(font.lfStrikeOut != 0);
    // A width narrows or widens the face against its own average character width, the way
    // the layouts fit a text into its boxes.
    if (font.lfWidth > 0) {
        // The letter x stands for the average character. It is measured after size, weight and
        // slant are set, since those change its width: a wanted width of 60 against a measured 80
        // gives a stretch of 75 percent.
        const double average = QFontMetricsF(f).horizontalAdvance(QLatin1Char('x'));
        if (average > 0)
            f.setStretch(
                std::clamp(static_cast<int>(std::lround(font.lfWidth * 100.0 / average)), 1, 4000));
    }
    FFont = f;
    FPainter.setFont(f);
}

// Replaces the earlier transform instead of adding to it. The result tells whether the painter is
// active, not whether the matrix is usable.
bool TZerf2QtCanvas::DeviceSetWorldTransform(const XFORM& w) {
    FPainter.setWorldTransform(QTransform(w.eM11, w.eM12, w.eM21, w.eM22, w.eDx, w.eDy));
    return FPainter.isActive();
}

// With the odd-even rule, areas that the outline encloses twice stay unfilled.
void TZerf2QtCanvas::Polygon(const TPoints& points) {
    FPainter.drawPolygon(qPolygon(points), Qt::OddEvenFill);
}

void TZerf2QtCanvas::PolyLine(const TPoints& points) {
    FPainter.drawPolyline(qPolygon(points));
}

// The first point is the start, then each group of three gives two control points and an end.
// Seven points make two curves; with six, one curve is made and the last two points are left out.
QPainterPath TZerf2QtCanvas::bezierPath(const TPoints& points) const {
    QPainterPath path;
    if (points.empty())
        return path;
    path.moveTo(points[0].X, points[0].Y);
    for (size_t i = 1; i + 2 < points.size(); i += 3)
        path.cubicTo(points[i].X, points[i].Y, points[i + 1].X, points[i + 1].Y, points[i + 2].X,
                     points[i + 2].Y);
    return path;
}

// Strokes the path explicitly, because drawPath would also fill it with the current brush.
void TZerf2QtCanvas::PolyBezier(const TPoints& points) {
    FPainter.strokePath(bezierPath(points), FPainter.pen());
}

void TZerf2QtCanvas::PolyBezierFill(const TPoints& points) {
    const QPainterPath path = bezierPath(points);
    // The fill comes first so that it does not cover the inner half of the outline.
    FPainter.fillPath(path, FPainter.brush());
    FPainter.strokePath(path, FPainter.pen());
}

// Takes the points in runs, so counts of 4 and 3 use points 0 to 3 and 4 to 6. All runs go into
// one path, which lets the odd-even rule turn a polygon inside another into a hole.
void TZerf2QtCanvas::PolyPolygon(const TPoints& points, const std::vector<int32_t>& counts) {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    size_t at = 0;
    for (int32_t n : counts) {
        // A count that is not positive or reaches past the points ends the gathering; the polygons
        // before it are still drawn.
        if (n <= 0 || at + static_cast<size_t>(n) > points.size())
            break;
        TPoints one(points.begin() + static_cast<std::ptrdiff_t>(at),
                    points.begin() + static_cast<std::ptrdiff_t>(at + static_cast<size_t>(n)));
        path.addPolygon(QPolygonF(qPolygon(one)));
        // addPolygon leaves the outline open, so without this the pen would miss the last edge.
        path.closeSubpath();
        at += static_cast<size_t>(n);
    }
    FPainter.drawPath(path);
}

void TZerf2QtCanvas::Ellipse(TPoint p1, TPoint p2) {
    FPainter.drawEllipse(qRect(p1, p2));
}

void TZerf2QtCanvas::Rectangle(TPoint p1, TPoint p2) {
    FPainter.drawRect(qRect(p1, p2));
}

void TZerf2QtCanvas::RoundRect(TPoint p1, TPoint p2, TPoint radius) {
    // The layout gives the full width and height of the corner ellipse, Qt wants radii: 20 becomes
    // 10.
    FPainter.drawRoundedRect(qRect(p1, p2), radius.X / 2.0, radius.Y / 2.0);
}

// The picture format is recognised from the bytes. The image is stretched to the rectangle without
// keeping its proportions; bytes that can't be decoded draw nothing and return false.
bool TZerf2QtCanvas::StretchDraw(const TRect& rect, const std::string& bitmapBytes) {
    const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(bitmapBytes.data()),
                                          static_cast<int>(bitmapBytes.size()));
    if (image.isNull())
        return false;
    FPainter.drawImage(qRect({rect.Left, rect.Top}, {rect.Right, rect.Bottom}), image);
    return true;
}

int32_t TZerf2QtCanvas::DpiX() const {
    // A painter that is not active has no device; 96 is then the assumed resolution.
    return FPainter.device() ? FPainter.device()->logicalDpiX() : 96;
}

int32_t TZerf2QtCanvas::DpiY() const {
    return FPainter.device() ? FPainter.device()->logicalDpiY() : 96;
}

void TZerf2QtCanvas::TextOut(int32_t x, int32_t y, const std::u16string& text,
                             const std::vector<int32_t>& tabPitch) {
    // The centre value contains the right bit, and the baseline value contains the bottom bit. The
    // wider values must therefore be compared whole and tested first, or centred text would be
    // taken for right-aligned.
    constexpr uint32_t kRight = 2, kCenter = 6, kBottom = 8, kBaseline = 24;
    const QFontMetricsF fm(FFont);
    // Qt places text by its baseline. With y = 100, an ascent of 27 and a descent of 6, top
    // alignment gives 127 and bottom alignment 94.
    double baseline = y;
    if ((FTextAlign & kBaseline) == kBaseline)
        baseline = y;
    else if (FTextAlign & kBottom)
        baseline = y - fm.descent();
    else
        baseline = y + fm.ascent();
    // Qt colours text with the pen, so the pen selected for lines is saved here and restored at
    // the end.
    const QPen saved = FPainter.pen();
    FPainter.setPen(qColor(FTextColor));
    FPainter.setFont(FFont);
    if (tabPitch.empty()) {
        const double width = fm.horizontalAdvance(qText(text));
        double left = x;
        if ((FTextAlign & kCenter) == kCenter)
            left = x - width / 2;
        else if (FTextAlign & kRight)
            left = x - width;
        FPainter.drawText(QPointF(left, baseline), qText(text));
    } else {
        // Each character at its own advance: how a value is spread over a form's boxes.
        double at = x;
        // With pitches the text starts at x whatever its horizontal alignment: pitches 30, 30 put
        // three characters at x, x + 30 and x + 60. Characters beyond the list advance by their
        // own width.
        for (size_t i = 0; i < text.size(); ++i) {
            FPainter.drawText(QPointF(at, baseline), QString(QChar(text[i])));
            at += i < tabPitch.size() ? tabPitch[i] : fm.horizontalAdvance(QChar(text[i]));
        }
    }
    FPainter.setPen(saved);
}

// Centre is tested before right and before bottom, so it wins when both bits are set; with
// neither, the text goes to the top left.
void TZerf2QtCanvas::DrawText(const std::u16string& text, const TRect& rect, uint32_t format) {
    constexpr uint32_t kCenter = 1, kRight = 2, kVCenter = 4, kBottom = 8, kWordBreak = 16;
    int flags = 0;
    flags |= (format & kCenter)  ? Qt::AlignHCenter
             : (format & kRight) ? Qt::AlignRight
                                 : Qt::AlignLeft;
    flags |= (format & kVCenter)  ? Qt::AlignVCenter
             : (format & kBottom) ? Qt::AlignBottom
                                  : Qt::AlignTop;
    if (format & kWordBreak)
        flags |= Qt::TextWordWrap;
    const QPen saved = FPainter.pen();
    FPainter.setPen(qColor(FTextColor));
    FPainter.setFont(FFont);
    FPainter.drawText(qRect({rect.Left, rect.Top}, {rect.Right, rect.Bottom}), flags, qText(text));
    FPainter.setPen(saved);
}

TSize TZerf2QtCanvas::TextExtent(const std::u16string& text) {
    const QFontMetricsF fm(FFont);
    return {static_cast<int32_t>(std::lround(fm.horizontalAdvance(qText(text)))),
            static_cast<int32_t>(std::lround(fm.height()))};
}

void TZerf2QtCanvas::GetOutlineAscents(int32_t& ascent, int32_t& macAscent) {
    // The toolkit places text by the face's own ascent already, so nothing is to correct.
    const QFontMetricsF fm(FFont);
    ascent = macAscent = static_cast<int32_t>(std::lround(fm.ascent()));
}

// Both ends are included. The wider counter lets a range ending at 0xFFFF finish, where a 16-bit
// one would wrap to 0.
std::vector<int32_t> TZerf2QtCanvas::GetCharWidth(char16_t firstChar, char16_t lastChar) {
    std::vector<int32_t> out;
    const QFontMetricsF fm(FFont);
    for (uint32_t c = firstChar; c <= lastChar; ++c)
        out.push_back(static_cast<int32_t>(
            std::lround(fm.horizontalAdvance(QChar(static_cast<char16_t>(c))))));
    return out;
}

std::vector<TABC> TZerf2QtCanvas::GetCharABC(char16_t firstChar, char16_t lastChar) {
    std::vector<TABC> out;
    const QFontMetricsF fm(FFont);
    for (uint32_t c = firstChar; c <= lastChar; ++c) {
        const QChar ch(static_cast<char16_t>(c));
        const double adv = fm.horizontalAdvance(ch);
        const double a = fm.leftBearing(ch), cc = fm.rightBearing(ch);
        // The three parts add up to the advance before rounding: an advance of 50 with bearings -2
        // and 3 leaves 49. The middle part is unsigned, so it is held at 0.
        out.push_back({static_cast<int32_t>(std::lround(a)),
                       static_cast<uint32_t>(std::max(0.0, std::round(adv - a - cc))),
                       static_cast<int32_t>(std::lround(cc))});
    }
    return out;
}

} // namespace vimo::zerf2
