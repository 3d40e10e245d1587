/*
 * Paints the pictures at run time. ErrPanelGlyph and SeverityIcon pick a drawing function and pass
 * it to drawGlyph, which sets up a transparent pixmap and a painter, runs the function and wraps
 * the result in an icon. Nothing is cached, so each call paints anew. A painter serves one
 * picture, so pens and brushes set for one do not reach the next.
 */
#include "desktop/errpanel/ErrPanelGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace vimo::widgets {

namespace errpanelglyphs {

// Drawn on a 16 x 16 grid.
constexpr int kGlyphSide = 16;
const QColor kGlyphInk(0x30, 0x30, 0x30);

// The pen set here is a default that a drawing function may replace; eye relies on it for the
// outline of the lid. The painter is ended before the pixmap goes to the icon, so the drawing is
// finished by then.
QIcon drawGlyph(const std::function<void(QPainter&)>& draw) {
    QPixmap pixmap(kGlyphSide, kGlyphSide);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kGlyphInk, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    draw(p);
    p.end();
    return QIcon(pixmap);
}

void gotoArrow(QPainter& p) {
    p.setPen(QPen(QColor(0x2A, 0x6F, 0xB8), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(2.5, 8), QPointF(12.5, 8));
    p.drawLine(QPointF(8.5, 4), QPointF(12.5, 8));
    p.drawLine(QPointF(8.5, 12), QPointF(12.5, 8));
}

void eraser(QPainter& p) {
    p.setPen(QPen(QColor(0xB0, 0x20, 0x20), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
}

void restore(QPainter& p) {
    p.setPen(QPen(QColor(0x20, 0x80, 0x30), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Angles are in sixteenths of a degree, counter-clockwise from three o'clock: the arc starts
    // at the top, runs 270 degrees through the left and the bottom, and leaves the upper right
    // quarter open. The two lines below form the arrow head at its start, (8, 3).
    p.drawArc(QRectF(3, 3, 10, 10), 90 * 16, 270 * 16);
    p.drawLine(QPointF(8, 3), QPointF(11, 1.5));
    p.drawLine(QPointF(8, 3), QPointF(10.5, 5.5));
}

void infoSign(QPainter& p) {
    p.setPen(QPen(QColor(0x70, 0x70, 0x70), 1));
    p.setBrush(QColor(0xE8, 0xE8, 0xE8));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawPoint(QPointF(8, 4.8));
    p.drawLine(QPointF(8, 7.5), QPointF(8, 11.5));
}

void eye(QPainter& p) {
    QPainterPath lid;
    lid.moveTo(1.5, 8);
    lid.quadTo(8, 1.5, 14.5, 8);
    lid.quadTo(8, 14.5, 1.5, 8);
    p.setBrush(Qt::white);
    p.drawPath(lid);
    p.setBrush(kGlyphInk);
    p.drawEllipse(QPointF(8, 8), 2.2, 2.2);
}

void warningSign(QPainter& p, const QColor& fill) {
    QPainterPath triangle;
    triangle.moveTo(8, 1.5);
    triangle.lineTo(14.8, 14);
    triangle.lineTo(1.2, 14);
    triangle.closeSubpath();
    p.setPen(QPen(QColor(0x60, 0x50, 0x10), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(triangle);
    p.setPen(QPen(Qt::black, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 5.5), QPointF(8, 9.5));
    p.drawPoint(QPointF(8, 12));
}

void stopSign(QPainter& p, const QColor& fill) {
    p.setPen(QPen(QColor(0x80, 0x10, 0x10), 1));
    p.setBrush(fill);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(Qt::white, 1.9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 4.5), QPointF(8, 9));
    p.drawPoint(QPointF(8, 11.8));
}

} // namespace errpanelglyphs

// One trailing "1" is dropped, so "GOTO_GLYPH1" is looked up as "GOTO_GLYPH"; the comparison is
// case-sensitive.
QIcon ErrPanelGlyph(std::string_view name) {
    using namespace errpanelglyphs;
    // The menu forms (ending in "1") show the same pictures.
    if (name.ends_with('1'))
        name.remove_suffix(1);
    if (name == "GOTO_GLYPH")
        return drawGlyph(gotoArrow);
    if (name == "DELETE_GLYPH")
        return drawGlyph(eraser);
    if (name == "UNDELETE_GLYPH")
        return drawGlyph(restore);
    if (name == "INFO_GLYPH")
        return drawGlyph(infoSign);
    if (name == "VISIBLE_GLYPH")
        return drawGlyph(eye);
    return {};
}

QColor SeverityColour(TErrorMsgType type) {
    switch (type) {
    case emt_Info:
        // infoSign has this grey written in its own brush and takes no fill, so the two values
        // must be changed together.
        return QColor(0xE8, 0xE8, 0xE8);
    case emt_Low:
        return QColor(0xFF, 0xE0, 0x40);
    case emt_Mid:
        return QColor(0xFF, 0x90, 0x20);
    case emt_High:
        return QColor(0xD0, 0x20, 0x20);
    }
    // A value outside the four severities gives an invalid QColor.
    return {};
}

QIcon SeverityIcon(TErrorMsgType type) {
    using namespace errpanelglyphs;
    const QColor fill = SeverityColour(type);
    switch (type) {
    case emt_Info:
        return drawGlyph(infoSign);
    case emt_Low:
    case emt_Mid:
        // drawGlyph calls the lambda before it returns, so capturing the local fill by reference
        // holds.
        return drawGlyph([&](QPainter& p) { warningSign(p, fill); });
    case emt_High:
        return drawGlyph([&](QPainter& p) { stopSign(p, fill); });
    }
    return {};
}

} // namespace vimo::widgets
