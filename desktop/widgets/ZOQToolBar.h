#pragma once

// The tool-bar area whose bars stand in rows at their own places, and the program's tool bar
// that the user widens or makes taller by dragging its right or bottom edge.

#include <QPoint>
#include <QPointer>
#include <QToolBar>
#include <QWidget>

#include <cstdint>

class QMenu;

namespace vimo::widgets {

// The tool-bar area: its tool bars and other controls are placed by position, not by a layout;
// with AutoSize its height follows the lowest of them.
class TControlBar : public QWidget {
public:
    explicit TControlBar(QWidget* parent = nullptr);
    int32_t RowSize = 25;
    bool RowSnap = true;
    bool AutoSize() const noexcept { return FAutoSize; }
    void SetAutoSize(bool v);
    // Fits the height to the controls (with AutoSize).
    void AdjustHeight();
    QSize sizeHint() const override;
    // The area's right-click menu; the tool-bar manager puts its entries there too.
    QPointer<QMenu> PopupMenu;

protected:
    void childEvent(QChildEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    bool FAutoSize = true;
};

class TZOQToolBar : public QToolBar {
public:
    explicit TZOQToolBar(QWidget* parent = nullptr);
    bool MouseSize() const noexcept { return FMouseSize; }
    void SetMouseSize(bool v);
    bool MouseHeightSize = false;
    bool Wrapable = true;
    bool AutoSize = false;
    bool IsMouseDownRight = false;
    bool IsMouseDownBottom = false;
    QPoint MouseDownPoint;
    int32_t OrgWidth = 0;
    int32_t OrgHeight = 0;

    // Which edges lie near a point of the tool bar.
    bool NearRight(const QPoint& p) const;
    bool NearBottom(const QPoint& p) const;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool sizingAllowed() const;
    bool FMouseSize = true;
};

} // namespace vimo::widgets
