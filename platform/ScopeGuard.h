#pragma once

// A clean-up that runs when its scope is left, whether by the end of the block, a return or an
// exception: the form of "try { ... } catch (...) { undo(); throw; } undo();" that cannot forget
// one of its two calls. Dismiss() keeps it from running (a clean-up wanted only on failure).
//
// Left normally, a clean-up that throws passes its exception on, as a call after the block
// would. Left by an exception, a throwing clean-up's own exception is dropped, so the first
// error is the one the caller sees (a second exception during unwinding would end the process).

#include <exception>
#include <utility>

namespace vimo {

template <class F> class [[nodiscard]] TScopeGuard {
public:
    explicit TScopeGuard(F f) : FCleanUp(std::move(f)) {}
    TScopeGuard(const TScopeGuard&) = delete;
    TScopeGuard& operator=(const TScopeGuard&) = delete;

    ~TScopeGuard() noexcept(false) {
        if (FDismissed)
            return;
        if (std::uncaught_exceptions() == FUnwinding) {
            FCleanUp();
            return;
        }
        try {
            FCleanUp();
        } catch (...) {
        }
    }

    void Dismiss() noexcept { FDismissed = true; }

private:
    F FCleanUp;
    int FUnwinding = std::uncaught_exceptions();
    bool FDismissed = false;
};

// auto restore = ScopeGuard([&] { ... });
template <class F> TScopeGuard<F> ScopeGuard(F f) {
    return TScopeGuard<F>(std::move(f));
}

} // namespace vimo
