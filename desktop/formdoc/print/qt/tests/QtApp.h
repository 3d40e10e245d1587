#pragma once

#include <QApplication>

namespace vimo::formdoc::test {

// One application object for every test of this executable, never destroyed.
inline QApplication& app() {
    static int argc = 1;
    static char name[] = "vimo_formdoc_print_qt_tests";
    static char* argv[] = {name, nullptr};
    static auto* a = new QApplication(argc, argv);
    return *a;
}

} // namespace vimo::formdoc::test
