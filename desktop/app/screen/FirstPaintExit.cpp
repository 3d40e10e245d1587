#include "desktop/app/screen/FirstPaintExit.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>

namespace vimo::app {

namespace {

// Waits for the first paint of a shown top-level window's widgets; once the painting of that
// round is over (the backing store flushed, the posted call runs after it) the process ends.
class FirstPaintWatch final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (FSeen || event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        const QWidget* widget = static_cast<QWidget*>(watched);
        const QWidget* window = widget->window();
        if (!window || !window->isVisible() ||
            (window->windowType() != Qt::Window && window->windowType() != Qt::Dialog))
            return false;
        FSeen = true;
        QTimer::singleShot(0, [] {
            timespec now{};
            clock_gettime(CLOCK_REALTIME, &now);
            const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
            std::fprintf(stderr, "first paint: %lld\n", ns);
            std::fflush(stderr);
            std::_Exit(0);
        });
        return false;
    }

private:
    bool FSeen = false;
};

} // namespace

bool InstallFirstPaintExit(QApplication& application) {
    const char* value = std::getenv("VIMO_EXIT_AFTER_FIRST_PAINT");
    if (!value || std::string_view(value).empty() || std::string_view(value) == "0")
        return false;
    application.installEventFilter(new FirstPaintWatch(&application));
    return true;
}

} // namespace vimo::app
