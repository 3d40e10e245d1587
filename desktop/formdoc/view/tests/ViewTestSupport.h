#pragma once

// What the tests of the page view share: one application object (offscreen in the test
// runs), a 4 px/mm screen and documents read from layout texts.

#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/view/DeviceScaler.h"
#include "platform/TextCodec.h"

#include <QApplication>

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

namespace vimo::formdoc::test {

inline QApplication& testApp() {
    static int argc = 1;
    static char name[] = "view_tests";
    static char* argv[] = {name, nullptr};
    static auto* app = new QApplication(argc, argv);
    return *app;
}

// Makes the application object before any widget member of a fixture.
struct AppInit {
    AppInit() { testApp(); }
};

// 1600 x 1200 pixels reporting 400 x 290 mm: 4 px/mm once the axes share one density.
inline constexpr TDeviceCaps kScreen{400, 290, 1600, 1200, 36, 36, true};

// Installs the test screen for its lifetime.
struct ScreenOverride {
    ScreenOverride() {
        testApp();
        SetScreenCapsOverride(&kScreen);
    }
    ~ScreenOverride() { SetScreenCapsOverride(nullptr); }
};

inline TStrings lines(std::initializer_list<const char*> ls) {
    TStrings out;
    for (const char* l : ls)
        out.push_back(u16(l));
    return out;
}

inline TStrings fileLines(const std::string& name) {
    std::ifstream in(std::string(VIMO_TEST_DATA_DIR) + "/" + name);
    TStrings out;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        out.push_back(u16(line));
    }
    return out;
}

} // namespace vimo::formdoc::test
