/*
 * Loads libcurl at run time and hands out a table of its functions. The first call of curlLibrary
 * tries the file names in order, looks up the needed entries and runs the global initialisation;
 * later calls reuse the result, good or bad. A caller gets either a full table or nullptr with a
 * reason.
 */
#include "base/net/CurlLibrary.h"

#include "platform/DynamicLibrary.h"

#include <mutex>
#include <string>

namespace vimo {
namespace {

// The file names the system's package gives the library, newest interface first.
constexpr const char* kCurlLibraryFiles[] = {"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl.so"};

struct CurlLoadState {
    DynamicLibrary library;
    TCurlLibrary entries;
    bool usable = false;
    std::string reason;
};

// F is deduced from the table field, so each symbol gets the type declared in TCurlLibrary.
template <typename F> bool curlEntry(const DynamicLibrary& lib, const char* name, F& out) {
    out = lib.find<F>(name);
    return out != nullptr;
}

void loadCurlLibrary(CurlLoadState& s) {
    for (const char* file : kCurlLibraryFiles)
        if (s.library.tryLoad(file))
            break;
    if (!s.library.isLoaded()) {
        s.reason = s.library.lastError();
        return;
    }
    TCurlLibrary& e = s.entries;
    const DynamicLibrary& lib = s.library;
    // The chain stops at the first missing symbol and leaves the later fields null, so a partial
    // table must not be handed out.
    const bool all = curlEntry(lib, "curl_global_init", e.global_init) &&
                     curlEntry(lib, "curl_easy_init", e.easy_init) &&
                     curlEntry(lib, "curl_easy_setopt", e.easy_setopt) &&
                     curlEntry(lib, "curl_easy_perform", e.easy_perform) &&
                     curlEntry(lib, "curl_easy_getinfo", e.easy_getinfo) &&
                     curlEntry(lib, "curl_easy_cleanup", e.easy_cleanup) &&
                     curlEntry(lib, "curl_easy_strerror", e.easy_strerror) &&
                     curlEntry(lib, "curl_slist_append", e.slist_append) &&
                     curlEntry(lib, "curl_slist_free_all", e.slist_free_all);
    if (!all) {
        s.reason = s.library.path() + ": brak wymaganych funkcji";
        return;
    }
    // This must come before any other libcurl call, and usable is set only once it succeeds.
    if (e.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        s.reason = s.library.path() + ": inicjalizacja nieudana";
        return;
    }
    s.usable = true;
}

} // namespace

const TCurlLibrary* curlLibrary(std::string* reason) {
    // Kept until the process ends: the library's global state is not torn down under threads
    // that may still be finishing a transfer.
    static CurlLoadState* state = [] {
        auto* s = new CurlLoadState;
        loadCurlLibrary(*s);
        return s;
    }();
    if (!state->usable && reason)
        *reason = state->reason;
    return state->usable ? &state->entries : nullptr;
}

} // namespace vimo
