#pragma once

// A rectangular frame of four bars around a part of a page (the highlighted rectangle of a
// printer sheet). The page that holds it paints the bars and hands presses on them on.

#include <QColor>
#include <QRect>

#include <array>
#include <functional>

class QMouseEvent;
class QPainter;
class QWidget;

namespace vimo::formdoc {

class TFrameBox {
public:
    explicit TFrameBox(QWidget* AParent = nullptr) : FParent(AParent) {}

    QWidget* Parent() const noexcept { return FParent; }
    // A new parent repaints with the frame's colour and thickness.
    void SetParent(QWidget* p);
    // The frame's outer box in pixels (left, top, right, bottom; right and bottom exclusive).
    const QRect& BoundsRect() const noexcept { return FBoundsRect; }
    void SetBoundsRect(const QRect& r);
    QColor Color() const { return FColor; }
    void SetColor(const QColor& c);
    int Waight() const noexcept { return FWaight; }
    void SetWaight(int w);
    bool Visible() const noexcept { return FVisible; }
    void SetVisible(bool v);
    // The frame paints over everything else of its page.
    void BringToFront();

    // Left, top, right and bottom bar, each as x, y, width, height.
    std::array<QRect, 4> Bars() const;
    void Paint(QPainter& p) const;
    // Whether a point of the parent lies on a bar of the shown frame.
    bool HitTest(const QPoint& pt) const;

    std::function<void(QMouseEvent*)> OnMouseDown;

private:
    void changed();

    QWidget* FParent;
    QRect FBoundsRect;
    QColor FColor = Qt::black;
    int FWaight = 1;
    bool FVisible = true;
};

} // namespace vimo::formdoc
