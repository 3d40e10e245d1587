#pragma once

// The line control of the form layouts: one straight line across its box, horizontal,
// vertical, or diagonal (mirrored with Odbicie). Windowless: its owner paints it into its box.

#include <QColor>
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <vector>

class QPainter;

namespace vimo::widgets {

class TAdvLine {
public:
    TAdvLine() = default;

    QColor Color() const { return FColor; }
    void SetColor(const QColor& c) { FColor = c; }
    bool Odbicie() const noexcept { return FOdbicie; }
    void SetOdbicie(bool v) { FOdbicie = v; }
    int32_t PenWidth() const noexcept { return FPenWidth; }
    void SetPenWidth(int32_t v) { FPenWidth = v; }
    Qt::PenStyle PenStyle() const noexcept { return FPenStyle; }
    void SetPenStyle(Qt::PenStyle v) { FPenStyle = v; }
    uint32_t PenStyleEx() const noexcept { return FPenStyleEx; }
    void SetPenStyleEx(uint32_t v) { FPenStyleEx = v; }

    // The owner's scale changes by m/d: the pen follows, rounded.
    void ChangeScale(int32_t m, int32_t d);

    // End points of the line in a box of the given size (box coordinates).
    std::pair<QPoint, QPoint> LinePoints(int32_t width, int32_t height) const;
    // The centres of the dots of a thick patterned line (every fifth pen width of the line).
    std::vector<QPoint> DotCenters(int32_t width, int32_t height) const;
    // Draws into the box (its top-left is the control's origin).
    void Paint(QPainter& p, const QRect& box) const;

private:
    QColor FColor = Qt::black;
    bool FOdbicie = false;
    int32_t FPenWidth = 1;
    Qt::PenStyle FPenStyle = Qt::SolidLine;
    uint32_t FPenStyleEx = 0;
};

// Every pixel of the line from a to b, b itself excluded (the platform's line walk).
std::vector<QPoint> LineDDA(QPoint a, QPoint b);

} // namespace vimo::widgets
