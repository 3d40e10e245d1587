/*
 * Reports each new dialog to the application object and, at every show unless NoExpose is set,
 * fits it to the work area; forms embedded in another widget are only moved, not resized.
 */
#include "desktop/widgets/ZOQForm.h"

#include "base/graphics/MonitorFit.h"
#include "base/program/ZOQApplication.h"
#include "desktop/widgets/WorkArea.h"

#include <QGuiApplication>
#include <QScreen>

namespace vimo::widgets {

// Runs while the object is still a TZOQForm: a derived class's constructor has not yet run when
// DoCreateForm gets it.
TZOQForm::TZOQForm(QWidget* AOwner) : QDialog(AOwner) {
    // Forms made before the application object exists raise no event.
    if (const TZOQApplication* app = ExistingZOQApplication())
        app->DoCreateForm(this);
}

void TZOQForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!NoExpose)
        KeepFormOnMonitor(this);
}

void KeepFormOnMonitor(QWidget* form) {
    if (!form)
        return;
    // A window is shown whole, made smaller where the screen is smaller than it.
    if (form->isWindow()) {
        FitWindowToWorkArea(form);
        return;
    }
    const QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect work = screen->availableGeometry();
    const QPoint topLeft = form->isWindow() ? form->pos() : form->mapToGlobal(QPoint(0, 0));
    const TRect window{topLeft.x(), topLeft.y(), topLeft.x() + form->width(),
                       topLeft.y() + form->height()};
    // QRect::right() is the last pixel inside, so 1 is added to match the window's exclusive
    // edges: 1023 becomes 1024.
    const TPoint to =
        KeepRectOnWorkArea(window, {work.left(), work.top(), work.right() + 1, work.bottom() + 1});
    QPoint target(to.X, to.Y);
    if (!form->isWindow() && form->parentWidget())
        target = form->parentWidget()->mapFromGlobal(target);
    form->move(target);
}

} // namespace vimo::widgets
