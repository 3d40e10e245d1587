#include "desktop/widgets/WorkArea.h"

#include "base/graphics/MonitorFit.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace vimo::widgets {

namespace {

bool fittable(const QWidget* window) {
    if (!window || !window->isWindow())
        return false;
    switch (window->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
        break;
    default:
        return false; // pop-ups, tool tips, splash screens and the desktop
    }
    return !(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
}

// Whether the window manager has told the window's frame (a window without one has none).
bool frameKnown(const QWidget* window) {
    return window->frameGeometry().size() != window->size();
}

// Fits each window at its first show: the placement it was made or restored with may not suit
// this screen.
class TWorkAreaFit : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType() || !static_cast<QWidget*>(watched)->isWindow())
            return QObject::eventFilter(watched, event);
        auto* w = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Show:
            if (fittable(w) && !w->property(kFitted).toBool()) {
                w->setProperty(kFitted, true);
                FitWindowToWorkArea(w);
                // A window manager frames a window after it is shown: fitted without its title
                // bar, a window as high as the work area ran off its bottom by that much (the
                // status bar of the first window on a 1024 x 600 screen out of sight).
                if (!frameKnown(w))
                    w->setProperty(kAwaitingFrameProperty, true);
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (w->property(kAwaitingFrameProperty).toBool() && frameKnown(w)) {
                w->setProperty(kAwaitingFrameProperty, QVariant());
                FitWindowToWorkArea(w);
            }
            break;
        case QEvent::Hide:
            w->setProperty(kAwaitingFrameProperty, QVariant());
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static constexpr const char* kFitted = "vimoWorkAreaFitted";
};

} // namespace

QRect WorkAreaOf(const QWidget* window) {
    const QScreen* screen = nullptr;
    if (window) {
        screen = QGuiApplication::screenAt(window->frameGeometry().center());
        if (!screen)
            screen = window->screen();
    }
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void FitWindowToWorkArea(QWidget* window) {
    if (!fittable(window))
        return;
    const QRect work = WorkAreaOf(window);
    if (work.isEmpty())
        return;
    const QRect outer = window->frameGeometry();
    // What the frame adds around the window (nothing while the window manager has not told).
    const QSize frame = outer.size() - window->size();
    const TRect fitted = FitRectToWorkArea(
        {outer.left(), outer.top(), outer.left() + outer.width(), outer.top() + outer.height()},
        {work.left(), work.top(), work.left() + work.width(), work.top() + work.height()});
    const QSize client(std::max(fitted.Right - fitted.Left - frame.width(), 1),
                       std::max(fitted.Bottom - fitted.Top - frame.height(), 1));
    if (client != window->size())
        window->resize(client.expandedTo(window->minimumSize()));
    if (QPoint(fitted.Left, fitted.Top) != outer.topLeft())
        window->move(fitted.Left, fitted.Top);
}

void InstallWorkAreaFit(QApplication& application) {
    const QString name = QStringLiteral("vimoWorkAreaFit");
    if (application.findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* fit = new TWorkAreaFit(&application);
    fit->setObjectName(name);
    application.installEventFilter(fit);
}

} // namespace vimo::widgets
