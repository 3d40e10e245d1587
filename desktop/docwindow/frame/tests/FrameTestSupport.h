#pragma once

// What the window tests share: one offscreen application object, a settings store in a
// temporary home, and a tick source so that no test waits on the clock.

#include "desktop/lib/ApliParams.h"
#include "desktop/lib/formats/tests/TempFolder.h"

#include <QApplication>

#include <cstdlib>

namespace vimo::docwindow::test {

inline QApplication& testApp() {
    static int argc = 1;
    static char name[] = "frame_tests";
    static char* argv[] = {name, nullptr};
    static auto* app = [] {
        // The settings store of the run lives in a home of its own.
        static TempFolder home;
        ::setenv("XDG_CONFIG_HOME", home.file("config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", home.file("data").c_str(), 1);
        return new QApplication(argc, argv);
    }();
    return *app;
}

struct AppInit {
    AppInit() { testApp(); }
};

} // namespace vimo::docwindow::test
