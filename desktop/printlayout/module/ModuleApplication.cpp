#include "desktop/printlayout/module/ModuleApplication.h"

#include <QApplication>
#include <QWidget>

namespace vimo::formzoq {

namespace {

struct TApplicationObject {
    uint64_t Handle = 0;
    // The hidden window the module made, kept for the rest of the process.
    QWidget* Window = nullptr;
};

TApplicationObject& applicationObject() {
    static TApplicationObject object;
    return object;
}

} // namespace

uint64_t ApplicationHandle() {
    return applicationObject().Handle;
}

void SetApplicationHandle(uint64_t handle) {
    applicationObject().Handle = handle;
}

bool CreateApplicationHandle() {
    TApplicationObject& app = applicationObject();
    if (app.Handle != 0)
        return false;
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "vimo-print-module";
        static char* argv[] = {name, nullptr};
        // Lives to the end of the process, as the toolkit's exit handlers expect.
        new QApplication(argc, argv);
    }
    if (!app.Window) {
        app.Window = new QWidget;
        app.Window->setAttribute(Qt::WA_DontShowOnScreen);
    }
    app.Handle = static_cast<uint64_t>(app.Window->winId());
    return app.Handle != 0;
}

} // namespace vimo::formzoq
