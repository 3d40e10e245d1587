/*
 * Works out where a straight line runs inside its box and paints it. LinePoints chooses a
 * horizontal, vertical or diagonal course from the pen width and the box size. Paint draws that
 * course with a Qt pen or, for thick patterned lines, as dots whose centres DotCenters picks from
 * the walk of LineDDA.
 */
#include "desktop/widgets/AdvLine.h"

#include "base/graphics/Scaler.h"

#include <QPainter>
#include <QPolygon>

#include <cstdlib>

namespace vimo::widgets {

std::vector<QPoint> LineDDA(QPoint a, QPoint b) {
    std::vector<QPoint> out;
    const int dx = b.x() - a.x();
    const int dy = b.y() - a.y();
    // The longer axis sets the number of steps. Equal points give 0, so the loop and its division
    // by n are never reached. From (0,0) to (4,2) the walk yields (0,0), (1,1), (2,1), (3,2).
    const int n = std::max(std::abs(dx), std::abs(dy));
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Rounded positions along the major axis, as the platform's walk yields them.
        const int x = a.x() + static_cast<int>(std::lround(static_cast<double>(dx) * i / n));
        const int y = a.y() + static_cast<int>(std::lround(static_cast<double>(dy) * i / n));
        out.emplace_back(x, y);
    }
    return out;
}

void TAdvLine::ChangeScale(int32_t m, int32_t d) {
    if (d != 0)
        FPenWidth = MulDiv(FPenWidth, m, d);
}

std::pair<QPoint, QPoint> TAdvLine::LinePoints(int32_t width, int32_t height) const {
    const int32_t w = FPenWidth;
    const int32_t h = w / 2;
    // Only an exact match makes the line horizontal. With pen 5, a 100 by 5 box gives (0,2) to
    // (95,2), but a 100 by 6 box already gives the diagonal (2,2) to (97,3).
    if (w == height)
        return {QPoint(0, h), QPoint(width - w, h)};
    if (w == width)
        return {QPoint(h, 0), QPoint(h, height - w)};
    if (FOdbicie)
        return {QPoint(width - h - 1, h), QPoint(h, height - h - 1)};
    return {QPoint(h, h), QPoint(width - h - 1, height - h - 1)};
}

std::vector<QPoint> TAdvLine::DotCenters(int32_t width, int32_t height) const {
    std::vector<QPoint> out;
    const auto [a, b] = LinePoints(width, height);
    // At least 1, because a zero pen width would otherwise keep the loop below from advancing.
    const int32_t step = std::max(5 * FPenWidth, 1);
    const auto points = LineDDA(a, b);
    for (size_t i = 0; i < points.size(); i += static_cast<size_t>(step))
        out.push_back(points[i]);
    return out;
}

void TAdvLine::Paint(QPainter& p, const QRect& box) const {
    p.save();
    // Dots and thick strokes may reach past the box, so clipping is off until restore() brings the
    // owner's state back.
    p.setClipping(false);
    p.translate(box.topLeft());
    const auto [a, b] = LinePoints(box.width(), box.height());
    const bool plain = FPenWidth == 1 || FPenStyle == Qt::SolidLine || FPenStyle == Qt::NoPen;
    if (plain) {
        QPen pen(FColor, FPenWidth, FPenStyle, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.drawLine(a, b);
    } else {
        // A thick patterned line: a row of dots, the same for every pattern.
        const int32_t h = FPenWidth / 2;
        p.setPen(QPen(FColor, 1));
        p.setBrush(FColor);
        for (const QPoint& c : DotCenters(box.width(), box.height())) {
            // Pens 2 and 3 wide have h = 1 and give a small diamond; from width 4 on the dot is an
            // ellipse.
            if (h >= 2) {
                p.drawEllipse(QRect(QPoint(c.x() - h, c.y() - h), QPoint(c.x() + h, c.y() + h)));
            } else {
                QPolygon diamond;
                diamond << QPoint(c.x(), c.y() - h) << QPoint(c.x() + h, c.y())
                        << QPoint(c.x(), c.y() + h) << QPoint(c.x() - h, c.y());
                p.drawPolygon(diamond);
            }
        }
    }
    p.restore();
}

} // namespace vimo::widgets
