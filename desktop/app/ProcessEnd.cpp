#include "desktop/app/ProcessEnd.h"

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define VIMO_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define VIMO_LEAK_CHECKER 1
#endif
#endif

#ifdef VIMO_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

namespace vimo::app {

void EndProcessNow(int32_t code) {
    std::fflush(nullptr);
#ifdef VIMO_LEAK_CHECKER
    // What is still held is reachable from this frame's callers; only what was lost counts.
    __lsan_do_leak_check();
#endif
    std::_Exit(code);
}

} // namespace vimo::app
