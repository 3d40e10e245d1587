/*
 * Draws a rectangular frame as four filled bars on a parent widget that does its own painting.
 * Setters store a value and ask the parent to repaint; Paint and HitTest both take their geometry
 * from Bars.
 */
#include "desktop/formdoc/view/FrameBox.h"

#include <QPainter>
#include <QWidget>

namespace vimo::formdoc {

void TFrameBox::changed() {
    if (FParent)
        FParent->update();
}

void TFrameBox::SetParent(QWidget* p) {
    if (p == FParent)
        return;
    // Called on both sides of the switch, so the old parent repaints without the frame and the new
    // one with it.
    changed();
    FParent = p;
    changed();
}

void TFrameBox::SetBoundsRect(const QRect& r) {
    if (r != FBoundsRect) {
        FBoundsRect = r;
        changed();
    }
}

void TFrameBox::SetColor(const QColor& c) {
    FColor = c;
    changed();
}

void TFrameBox::SetWaight(int w) {
    FWaight = w;
    changed();
}

void TFrameBox::SetVisible(bool v) {
    if (v != FVisible) {
        FVisible = v;
        changed();
    }
}

void TFrameBox::BringToFront() {
    changed();
}

std::array<QRect, 4> TFrameBox::Bars() const {
    // The box's right and bottom are exclusive, as the page's boxes are.
    const int l = FBoundsRect.left(), t = FBoundsRect.top();
    const int r = l + FBoundsRect.width(), b = t + FBoundsRect.height();
    const int w = FWaight;
    // The side bars stop short of the corners, so no pixel is filled twice: a 100 by 50 box at 0,0
    // with thickness 2 gives side bars 46 high from y 2.
    return {QRect(l, t + w, w, b - t - 2 * w), QRect(l, t, r - l, w),
            QRect(r - w, t + w, w, b - t - 2 * w), QRect(l, b - w, r - l, w)};
}

void TFrameBox::Paint(QPainter& p) const {
    if (!FVisible)
        return;
    for (const QRect& bar : Bars())
        if (bar.width() > 0 && bar.height() > 0)
            p.fillRect(bar, FColor);
}

bool TFrameBox::HitTest(const QPoint& pt) const {
    if (!FVisible)
        return false;
    for (const QRect& bar : Bars())
        if (bar.contains(pt))
            return true;
    return false;
}

} // namespace vimo::formdoc
