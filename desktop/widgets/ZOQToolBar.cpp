/*
 * Lets the user resize tool bars by their edges inside an area that follows their height. A press
 * near an edge records the bar's size and the mouse's screen position, moves derive the new size
 * from these, and the release ends the drag; other mouse events go on to QToolBar. Each drag step
 * has the area refit its height.
 */
#include "desktop/widgets/ZOQToolBar.h"

#include <QChildEvent>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

namespace vimo::widgets {

TControlBar::TControlBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ControlBar"));
}

void TControlBar::SetAutoSize(bool v) {
    FAutoSize = v;
    if (v)
        AdjustHeight();
}

void TControlBar::AdjustHeight() {
    if (!FAutoSize)
        return;
    int bottom = 0;
    // isHidden still counts bars while the area itself is not yet on screen; floating windows are
    // left out. With no bars the height becomes 0.
    for (QObject* o : children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isHidden() && !w->isWindow())
            bottom = std::max(bottom, w->geometry().bottom() + 1);
    setMinimumHeight(bottom);
    setMaximumHeight(bottom);
    updateGeometry();
}

QSize TControlBar::sizeHint() const {
    return {QWidget::sizeHint().width(), minimumHeight()};
}

void TControlBar::contextMenuEvent(QContextMenuEvent* e) {
    if (!PopupMenu) {
        QWidget::contextMenuEvent(e);
        return;
    }
    PopupMenu->popup(e->globalPos());
    e->accept();
}

void TControlBar::childEvent(QChildEvent* e) {
    QWidget::childEvent(e);
    // Only removal refits the height here; after adding or moving a bar, AdjustHeight has to be
    // called.
    if (e->removed())
        AdjustHeight();
}

TZOQToolBar::TZOQToolBar(QWidget* parent) : QToolBar(parent) {
    // Without tracking, moves arrive only with a button held, and the resize cursor would not show
    // on hovering.
    setMouseTracking(true);
}

void TZOQToolBar::SetMouseSize(bool v) {
    FMouseSize = v;
    if (!v)
        unsetCursor();
}

bool TZOQToolBar::sizingAllowed() const {
    return FMouseSize && dynamic_cast<TControlBar*>(parentWidget()) != nullptr;
}

bool TZOQToolBar::NearRight(const QPoint& p) const {
    // The band reaches past the edge: at width 200 it takes x from 198 to 202.
    return p.x() >= width() - 2 && p.x() <= width() + 2;
}

bool TZOQToolBar::NearBottom(const QPoint& p) const {
    return MouseHeightSize && Wrapable && !AutoSize && p.y() >= height() - 1 &&
           p.y() <= height() + 2;
}

void TZOQToolBar::mousePressEvent(QMouseEvent* e) {
    if (!sizingAllowed()) {
        QToolBar::mousePressEvent(e);
        return;
    }
    const QPoint p = e->position().toPoint();
    IsMouseDownRight = NearRight(p);
    IsMouseDownBottom = NearBottom(p);
    OrgWidth = width();
    OrgHeight = height();
    MouseDownPoint = e->globalPosition().toPoint();
    if (!IsMouseDownRight && !IsMouseDownBottom)
        QToolBar::mousePressEvent(e);
}

void TZOQToolBar::mouseMoveEvent(QMouseEvent* e) {
    if (!sizingAllowed()) {
        QToolBar::mouseMoveEvent(e);
        return;
    }
    const QPoint screen = e->globalPosition().toPoint();
    if (IsMouseDownRight || IsMouseDownBottom) {
        int w = width();
        int h = height();
        // Measured from the press, not the last move: width 200 pressed at screen x 500 and
        // dragged to 530 gives 230.
        if (IsMouseDownRight)
            w = screen.x() + OrgWidth - MouseDownPoint.x();
        if (IsMouseDownBottom)
            h = screen.y() + OrgHeight - MouseDownPoint.y();
        setFixedSize(std::max(w, 1), std::max(h, 1));
        if (auto* bar = dynamic_cast<TControlBar*>(parentWidget()))
            bar->AdjustHeight();
        return;
    }
    const QPoint p = e->position().toPoint();
    const bool right = NearRight(p);
    const bool bottom = NearBottom(p);
    if (right && bottom)
        setCursor(Qt::SizeFDiagCursor);
    else if (right)
        setCursor(Qt::SizeHorCursor);
    else if (bottom)
        setCursor(Qt::SizeVerCursor);
    else
        unsetCursor();
    QToolBar::mouseMoveEvent(e);
}

void TZOQToolBar::mouseReleaseEvent(QMouseEvent* e) {
    // Read before the flags are cleared: QToolBar did not get the press of a drag, so it does not
    // get the release.
    const bool dragging = IsMouseDownRight || IsMouseDownBottom;
    IsMouseDownRight = false;
    IsMouseDownBottom = false;
    if (!dragging)
        QToolBar::mouseReleaseEvent(e);
}

} // namespace vimo::widgets
