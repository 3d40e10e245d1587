#pragma once

// A click of the mouse as the screen delivers it to a window (Qt's test library, so only the
// test programs that link it include this).

#include <QApplication>
#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace vimo::app::test {

// A click of the left button at the point of the widget as the screen delivers it: the window
// passes it to whatever lies uppermost there (an open editor over a box, say), a press that
// widget leaves goes on to its parents, and the release follows the press. False when the
// point is not in sight: another part of the window lies there.
inline bool ClickOnScreen(QWidget& widget, const QPoint& at) {
    QWidget* top = widget.window();
    const QPoint inWindow = widget.mapTo(top, at);
    QWidget* under = top->childAt(inWindow);
    if (!top->windowHandle() || !under || (under != &widget && !widget.isAncestorOf(under)))
        return false;
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, inWindow);
    QApplication::processEvents();
    return true;
}

} // namespace vimo::app::test
