/*
 * Opens INI files under flock locks, shared for reading and exclusive for writing, and retries at
 * the policy's step until its deadline. Both open methods first close what was held, then make
 * non-blocking attempts through one helper and keep the descriptor, which carries the lock, until
 * Close. A failed write open leaves a code and a Polish message; a failed read open gives only
 * false.
 */
#include "base/fastini/IniFileAccess.h"

#include "platform/TextCodec.h"

#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vimo::fastini {

namespace {

// Opens with the flags and takes the lock without blocking; -1 when either fails.
int openLocked(const std::string& path, int flags, int lock) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0)
        return -1;
    // LOCK_NB makes a held lock fail at once, so that the waiting stays with the policy and its
    // clock.
    if (::flock(fd, lock | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::u16string quoted(const std::string& path) {
    return u"\r\n\r\n \"" + utf8ToUtf16(path) + u"\" !";
}

} // namespace

void TFileWaitPolicy::Wait() const {
    if (wait)
        wait(step);
    else
        std::this_thread::sleep_for(step);
}

void TLockedFile::Close() {
    if (FFd >= 0)
        ::close(FFd); // releases the lock with the descriptor
    FFd = -1;
}

bool TLockedFile::OpenForReading(const std::string& path, const TFileWaitPolicy& policy) {
    Close();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return true;
    const auto deadline = policy.Now() + policy.timeout;
    for (;;) {
        FFd = openLocked(path, O_RDWR, LOCK_SH);
        if (FFd < 0)
            FFd = openLocked(path, O_RDONLY, LOCK_SH);
        if (FFd >= 0)
            return true;
        // Checked after the attempt, so even a zero timeout tries once. With the default 100 ms
        // step and 5000 ms timeout a blocked file costs up to 50 waits.
        if (policy.Now() >= deadline)
            return false;
        policy.Wait();
    }
}

bool TLockedFile::OpenForWriting(const std::string& path, const TFileWaitPolicy& policy) {
    Close();
    FErrNum = 0;
    FErrText.clear();
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    if (!exists) {
        const auto folder = std::filesystem::path(path).parent_path();
        if (!folder.empty() && !std::filesystem::is_directory(folder, ec) &&
            !std::filesystem::create_directories(folder, ec)) {
            FErrNum = -10;
            FErrText = u"Odmowa utworzenia katalogu:" + quoted(folder.string());
            return false;
        }
    }
    // No O_TRUNC: the old content must survive until the exclusive lock is held, as others may
    // still be reading it.
    const int flags = exists ? O_RDWR : O_RDWR | O_CREAT;
    const auto deadline = policy.Now() + policy.timeout;
    for (;;) {
        FFd = openLocked(path, flags, LOCK_EX);
        if (FFd >= 0)
            return true;
        if (policy.Now() >= deadline) {
            FErrNum = -20;
            FErrText = u"Zbyt długi czas oczekiwania na dostęp dopliku:" + quoted(path);
            return false;
        }
        policy.Wait();
    }
}

} // namespace vimo::fastini
