#pragma once

// Every function another deliverable binds by name is declared with VIMO_EXPORT: C linkage,
// default visibility and the platform's C calling convention.
#define VIMO_EXPORT extern "C" __attribute__((visibility("default")))

#include <atomic>
#include <cstdint>
#include <new>

namespace vimo {

// How many times an export of this module answered with its fallback because memory ran out:
// the answer looks like an empty one, and a host that asks the count before and after its
// calls tells the two apart (each module counts its own).
inline std::atomic<uint32_t> gExportsOutOfMemory{0};

// Runs the body of an export so that no C++ exception leaves the module: any exception
// turns into the given fallback answer; running out of memory is counted as well.
template <typename R, typename F> R guardExport(R fallback, F&& body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        gExportsOutOfMemory.fetch_add(1, std::memory_order_relaxed);
        return fallback;
    } catch (...) {
        return fallback;
    }
}

template <typename F> void guardExportVoid(F&& body) noexcept {
    try {
        body();
    } catch (const std::bad_alloc&) {
        gExportsOutOfMemory.fetch_add(1, std::memory_order_relaxed);
    } catch (...) {
    }
}

} // namespace vimo
