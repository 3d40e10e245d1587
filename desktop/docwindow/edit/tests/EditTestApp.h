#pragma once

// The one offscreen application object of an editing test program, with the program's settings
// (window places, the dictionary) in a home of this run only.

#include "base/tests/TestSettingsHome.h"

#include <QApplication>

#include <cstdlib>

namespace vimo::docwindow::test {

inline QApplication& editTestApp() {
    static int argc = 1;
    static char name[] = "docwindow_edit_tests";
    static char* argv[] = {name, nullptr};
    static auto* app = [] {
        vimo::TestSettingsHome();
        return QApplication::instance() ? static_cast<QApplication*>(QApplication::instance())
                                        : new QApplication(argc, argv);
    }();
    return *app;
}

} // namespace vimo::docwindow::test
