/*
 * Replays the recorded drawing commands of a metafile picture on a QPainter, scaled into a target
 * box. PaintMetaFile decodes the bytes into a TMetaPicture and passes it to PaintMetaPicture,
 * which chooses a window for each command, builds a Mapping from it, sets the pen and brush and
 * then draws by kind. Commands carry their own pen, brush and window, so none relies on the one
 * before, and the caller's painter state is put back at the end.
 */
#include "desktop/widgets/MetaFilePainter.h"

#include "platform/PolishError.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace vimo::widgets {

namespace {

// Red sits in the lowest byte and the top byte is ignored: 0x00FF8000 gives red 0, green 128, blue
// 255.
QColor rgb(uint32_t c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

Qt::PenStyle penStyle(uint32_t s) {
    switch (s) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    case 5:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

// Logical units of the picture's window to the target box.
struct Mapping {
    TMetaWindow w;
    QRectF target;
    // A window 1000 units wide in a box of 200 gives 0.2, so X 600 with OrgX 100 lands 100 from
    // the left edge. A negative extent mirrors the axis.
    double sx() const { return w.ExtX ? target.width() / w.ExtX : 1; }
    double sy() const { return w.ExtY ? target.height() / w.ExtY : 1; }
    QPointF map(const TPoint& p) const {
        // In floating point: a point and the origin may lie the whole 32-bit range apart.
        return {target.left() + (double(p.X) - w.OrgX) * sx(),
                target.top() + (double(p.Y) - w.OrgY) * sy()};
    }
};

} // namespace

void PaintMetaPicture(QPainter& p, const TMetaPicture& picture, const QRectF& target) {
    p.save();
    p.setClipRect(target, Qt::IntersectClip);
    for (const TMetaCommand& c : picture.Commands) {
        TMetaWindow w = c.Window;
        // A command without a usable window is scaled by the bounds of the whole picture instead.
        if (w.ExtX == 0 || w.ExtY == 0)
            w = {picture.Bounds.Left, picture.Bounds.Top,
                 picture.Bounds.Right - picture.Bounds.Left,
                 picture.Bounds.Bottom - picture.Bounds.Top};
        const Mapping m{w, target};
        // A mirrored axis makes sx() negative, hence the absolute value; thin pens are kept one
        // unit wide so that they stay visible.
        const double penWidth = std::max(1.0, std::abs(c.Pen.Width * m.sx()));
        p.setPen(c.Pen.Style == 5 ? QPen(Qt::NoPen)
                                  : QPen(rgb(c.Pen.Color), penWidth, penStyle(c.Pen.Style)));
        p.setBrush(c.Brush.Style == 1 ? QBrush(Qt::NoBrush) : QBrush(rgb(c.Brush.Color)));
        switch (c.Kind) {
        case TMetaDraw::Line:
        case TMetaDraw::Polyline: {
            QPolygonF poly;
            for (const TPoint& pt : c.Points)
                poly << m.map(pt);
            p.drawPolyline(poly);
            break;
        }
        case TMetaDraw::Polygon: {
            QPolygonF poly;
            for (const TPoint& pt : c.Points)
                poly << m.map(pt);
            p.drawPolygon(poly);
            break;
        }
        case TMetaDraw::Rectangle:
        case TMetaDraw::Ellipse: {
            // A mirrored axis swaps the corners, so the rectangle is normalized before drawing.
            const QRectF r(m.map({c.Rect.Left, c.Rect.Top}), m.map({c.Rect.Right, c.Rect.Bottom}));
            if (c.Kind == TMetaDraw::Rectangle)
                p.drawRect(r.normalized());
            else
                p.drawEllipse(r.normalized());
            break;
        }
        case TMetaDraw::Text: {
            if (c.Points.empty())
                break;
            QFont f(c.Font.FaceName.empty()
                        ? QStringLiteral("Arial")
                        : QString::fromUtf16(c.Font.FaceName.data(),
                                             static_cast<qsizetype>(c.Font.FaceName.size())));
            f.setPixelSize(
                std::max(1, static_cast<int>(std::lround(std::abs(c.Font.Height * m.sy())))));
            f.setItalic(c.Font.Italic);
            // Weight 0 means none was given and becomes 400.
            f.setWeight(static_cast<QFont::Weight>(
                std::clamp(c.Font.Weight ? c.Font.Weight : 400, 100, 900)));
            p.setFont(f);
            p.setPen(rgb(c.TextColor));
            const QPointF at = m.map(c.Points.front());
            p.save();
            p.translate(at);
            // Escapement counts tenths of a degree counterclockwise while QPainter turns
            // clockwise, hence the minus: 900 makes the text run upwards.
            p.rotate(-c.Font.Escapement / 10.0);
            const QString text =
                QString::fromUtf16(c.Text.data(), static_cast<qsizetype>(c.Text.size()));
            const QFontMetricsF metrics(f);
            // Given advances set the text's width: a condensed or widened font is drawn so.
            int64_t advance = 0;
            for (const int32_t a : c.Advances)
                advance += a;
            const double natural = metrics.horizontalAdvance(text);
            // The advances are in logical units: a sum of 500 at a scale of 0.2 asks for 100, and
            // text naturally 80 wide is stretched by 1.25 along its own direction.
            if (advance > 0 && natural > 0)
                p.scale(advance * m.sx() / natural, 1);
            // Text is placed by its top-left corner, as the platform's default alignment does.
            p.drawText(QPointF(0, metrics.ascent()), text);
            p.restore();
            break;
        }
        }
    }
    p.restore();
}

bool PaintMetaFile(QPainter& p, const std::vector<uint8_t>& bytes, const QRectF& target) {
    try {
        // The bytes are decoded completely before the first stroke, so a PolishError from the
        // reader leaves the painter untouched.
        const TMetaPicture pic = ReadMetaFile(bytes.data(), bytes.size());
        PaintMetaPicture(p, pic, target);
        return true;
    } catch (const PolishError&) {
        return false;
    }
}

} // namespace vimo::widgets
