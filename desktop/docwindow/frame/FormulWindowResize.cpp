// The resize watch of the frame's views and thumbnails: once a resize is over, the thumbnails
// window fits its pages, and the thumbnails and the page box follow the views. It sits above
// the thumbnails and the boxes, which both reach it only through the frame.

#include "desktop/docwindow/frame/FormulWindowFrame.h"
#include "desktop/formdoc/view/FormulScrollBox.h"

#include <QEvent>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

namespace vimo::docwindow {

namespace {

// Tells of every resize of the widgets it watches.
class TResizeWatch : public QObject {
public:
    explicit TResizeWatch(std::function<void(QObject*)> onResize)
        : FOnResize(std::move(onResize)) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Resize)
            FOnResize(watched);
        return false;
    }

private:
    std::function<void(QObject*)> FOnResize;
};

} // namespace

void TFrame_FormulWindow::watchResize(QWidget* w) {
    if (!FResizeWatch) {
        FResizeWatch = std::make_unique<TResizeWatch>([this](QObject* watched) {
            if (watched == IconWindow)
                FIconWindowResized = true;
            else if (watched != p_Icon)
                FViewResized = true;
            FResizeTimer.Start();
        });
        // After the views have fitted their pages to the new size.
        FResizeTimer.OnTimer = [this] {
            FResizeTimer.Stop();
            // A thumbnail view of another size rescaled its pages keeping its scrolled place,
            // which may leave the page shown out of sight.
            if (std::exchange(FIconWindowResized, false)) {
                IconWindowResize();
                ShowCurrentThumbnail();
            }
            if (std::exchange(FViewResized, false))
                FormulWindow1Resize();
            else
                SyncThumbnails();
        };
    }
    w->installEventFilter(FResizeWatch.get());
}

} // namespace vimo::docwindow
