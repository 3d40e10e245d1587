#include "platform/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace vimo;

namespace {

// While set, flushing a folder fails as a disk that reports an I/O error would; flushing files
// still works, so only the step after the rename fails.
std::atomic<bool> gFolderFlushFails{false};

} // namespace

// Stands in for the C library's fsync in this test program only.
extern "C" int fsync(int fd) {
    using Fn = int (*)(int);
    static const Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "fsync"));
    struct stat st {};
    if (gFolderFlushFails && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        errno = EIO;
        return -1;
    }
    return real(fd);
}

TEST(AtomicFile, FailedFolderFlushAfterTheRenameIsReported) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vimoXXXXXX").string();
    const std::filesystem::path dir = ::mkdtemp(pattern.data());
    const std::string path = (dir / "settings.ini").string();

    std::string error;
    gFolderFlushFails = true;
    const bool written = writeFileAtomically(path, "nowe", &error);
    gFolderFlushFails = false;
    EXPECT_FALSE(written);
    EXPECT_NE(error.find(dir.string()), std::string::npos) << error;

    EXPECT_TRUE(writeFileAtomically(path, "nowe", &error)) << error;
    std::filesystem::remove_all(dir);
}
