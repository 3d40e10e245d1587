#pragma once

// What the window tests share: one offscreen application object, a settings store in a
// temporary home, and a tick source so that no test waits on the clock.

#include "base/formats/tests/TempFolder.h"
#include "base/settings/ApliParams.h"
#include "base/tests/TestSettingsHome.h"

#include <QApplication>

#include <cstdlib>

namespace vimo::docwindow::test {

// The frame's update check asks its question in a real modal window about a second after a
// hosted window becomes active, which would stop a test run: window tests keep it off through
// the setting the frame reads (a test of the check itself turns it on again, and back off).
inline void switchOffUpdateCheck() {
    GetApliParams().SetParam(u"AutoUpdate", u"1");
}

inline QApplication& testApp() {
    static int argc = 1;
    static char name[] = "frame_tests";
    static char* argv[] = {name, nullptr};
    static auto* app = [] {
        // The settings store of the run lives in a home of its own.
        vimo::TestSettingsHome();
        auto* made = new QApplication(argc, argv);
        switchOffUpdateCheck();
        return made;
    }();
    return *app;
}

struct AppInit {
    AppInit() { testApp(); }
};

} // namespace vimo::docwindow::test
