#pragma once

// One application object for every test of the executable (offscreen in the test runs).

#include <QApplication>

#include <memory>

inline QApplication& testApp() {
    static int argc = 1;
    static char name[] = "widgets_tests";
    static char* argv[] = {name, nullptr};
    static auto* app = new QApplication(argc, argv);
    return *app;
}

// Makes the application object before any widget member of a fixture.
struct AppInit {
    AppInit() { testApp(); }
};
