/*
 * Records which descriptors are open when TakeCallerDescriptors first runs, so that ones opened
 * later can be told from the caller's. The record is kept in unlocked globals and is not
 * refreshed, so the call belongs before other descriptors are opened or threads started.
 */
#include "platform/CallerDescriptors.h"

#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace vimo {
namespace {

bool gTaken = false;
std::vector<int> gGiven; // sorted

bool isOpen(int fd) {
    return ::fcntl(fd, F_GETFD) >= 0;
}

// The descriptors open now, from the process's descriptor folder (its own one left out), else
// by asking each number up to the process's limit.
std::vector<int> openDescriptors() {
    std::vector<int> open;
    if (DIR* dir = ::opendir("/proc/self/fd")) {
        const int own = ::dirfd(dir);
        while (const dirent* e = ::readdir(dir)) {
            char* end = nullptr;
            const long fd = std::strtol(e->d_name, &end, 10);
            // "." and ".." hold no digits and drop out here.
            if (end != e->d_name && *end == '\0' && fd >= 0 && fd != own)
                open.push_back(static_cast<int>(fd));
        }
        ::closedir(dir);
    } else {
        const long limit = std::min(::sysconf(_SC_OPEN_MAX), 65536L);
        for (int fd = 0; fd < limit; ++fd)
            if (isOpen(fd))
                open.push_back(fd);
    }
    std::sort(open.begin(), open.end());
    return open;
}

} // namespace

void TakeCallerDescriptors() {
    if (gTaken)
        return;
    bool closed[3] = {};
    // Noted before the plugging, since a filled number would look open afterwards.
    for (int fd = 0; fd <= 2; ++fd)
        closed[fd] = !isOpen(fd) && errno == EBADF;
    PlugClosedStandardDescriptors();
    gGiven = openDescriptors();
    // With 0 closed at the start and then plugged, a list of 0, 1, 2, 5 becomes 1, 2, 5.
    std::erase_if(gGiven, [&closed](int fd) { return fd <= 2 && closed[fd]; });
    gTaken = true;
}

bool callerGaveDescriptor(int fd) noexcept {
    // Until the record is taken, every number counts as given.
    return !gTaken || std::binary_search(gGiven.begin(), gGiven.end(), fd);
}

} // namespace vimo
