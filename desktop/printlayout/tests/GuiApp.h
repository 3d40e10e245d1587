#pragma once

// The one application object the tests that draw with the toolkit share.

#include <QGuiApplication>

namespace vimo::zerf2::test {

inline QGuiApplication& guiApp() {
    static int argc = 1;
    static char name[] = "printlayout_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication a(argc, argv);
    return a;
}

} // namespace vimo::zerf2::test
