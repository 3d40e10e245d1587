#pragma once

// Every function another deliverable binds by name is declared with VIMO_EXPORT: C linkage,
// default visibility and the platform's C calling convention.
#define VIMO_EXPORT extern "C" __attribute__((visibility("default")))

namespace vimo {

// Runs the body of an export so that no C++ exception leaves the module: any exception
// turns into the given fallback answer.
template <typename R, typename F> R guardExport(R fallback, F&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return fallback;
    }
}

template <typename F> void guardExportVoid(F&& body) noexcept {
    try {
        body();
    } catch (...) {
    }
}

} // namespace vimo
