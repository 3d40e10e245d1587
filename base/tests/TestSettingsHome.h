#pragma once

// The settings home of a test program: a fresh temporary folder named in XDG_CONFIG_HOME and
// XDG_DATA_HOME for the whole run.

#include "base/containers/FreeList.h"
#include "base/formats/tests/TempFolder.h"
#include "base/settings/ApliParams.h"

#include <cstdlib>
#include <memory>

namespace vimo {

// Made on first use. The program's settings store is made at once and the folder is handed to
// the free list after it: at exit the store makes its last save first, and only then does the
// folder go, so that no save made at exit brings it back.
inline const TempFolder& TestSettingsHome() {
    static const TempFolder* home = [] {
        auto folder = std::make_unique<TempFolder>();
        ::setenv("XDG_CONFIG_HOME", folder->file("config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", folder->file("data").c_str(), 1);
        GetApliParams();
        return AddToFreeList(std::move(folder));
    }();
    return *home;
}

} // namespace vimo
