#include "platform/AtomicFile.h"

#include "platform/FileErrorText.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vimo {
namespace {

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool failErrno(std::string* error, const std::string& what, int errnum) {
    if (error)
        *error = what + ": " + FileErrorText(errnum);
    errno = errnum;
    return false;
}

bool fail(std::string* error, const std::string& what) {
    return failErrno(error, what, errno);
}

// 0 when every byte was written, else the reason.
int writeAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return EIO;
        done += static_cast<size_t>(n);
    }
    return 0;
}

bool targetProtected(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return false;
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

// Flushes the folder so that a rename in it survives a crash.
bool flushFolderOf(const std::string& path, std::string* error) {
    const std::string folder = folderOf(path);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return fail(error, folder);
    const bool flushed = ::fsync(dir) == 0;
    const int flushErrno = errno;
    ::close(dir);
    if (!flushed)
        return failErrno(error, folder, flushErrno);
    return true;
}

// The six letters and digits mkstemp puts in place of "XXXXXX".
bool isTemporaryName(std::string_view name, std::string_view target) {
    constexpr std::string_view kMark = ".tmp";
    if (name.size() != target.size() + kMark.size() + 6 || !name.starts_with(target) ||
        name.substr(target.size(), kMark.size()) != kMark)
        return false;
    for (char c : name.substr(target.size() + kMark.size()))
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// Removes the temporary files that writers of `target` killed before their commit left: only
// names of the target's own pattern, regular files of this user that no writer alive holds
// locked and that nothing changed for a while (a writer of an older build, without the lock).
void removeStaleTemporaries(const std::string& target) {
    const std::string folder = folderOf(target);
    const std::string name = nameOf(target);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    const time_t now = ::time(nullptr);
    while (const dirent* e = ::readdir(dir)) {
        if (!isTemporaryName(e->d_name, name))
            continue;
        const int fd =
            ::openat(dirFd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            continue;
        struct stat st {};
        struct stat named {};
        const bool stale = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                           st.st_uid == ::geteuid() && now - st.st_mtime >= kStaleTemporaryAge &&
                           ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                           ::fstatat(dirFd, e->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                           named.st_dev == st.st_dev && named.st_ino == st.st_ino;
        if (stale)
            ::unlinkat(dirFd, e->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

} // namespace

bool resolveWriteTarget(const std::string& path, std::string& target) {
    target = path;
    // As many links as the system itself follows before it calls the chain a loop.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
        if (n <= 0 || static_cast<size_t>(n) >= link.size())
            return true;
        link.resize(static_cast<size_t>(n));
        target = link[0] == '/' ? link : folderOf(target) + "/" + link;
    }
    errno = ELOOP;
    return false;
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
    AtomicFileWriter writer;
    if (!writer.Open(path, error))
        return false;
    writer.Write(bytes);
    return writer.Commit(error);
}

AtomicFileWriter::~AtomicFileWriter() {
    Discard();
}

bool AtomicFileWriter::failWith(std::string* error, const std::string& what, int errnum) {
    Discard();
    return failErrno(error, what, errnum);
}

bool AtomicFileWriter::Open(const std::string& path, std::string* error) {
    Discard();
    writeErrno_ = 0;
    std::string target;
    if (!resolveWriteTarget(path, target))
        return fail(error, path);
    if (targetProtected(target))
        return failErrno(error, target, EACCES);
    removeStaleTemporaries(target);
    std::string temp = target + ".tmpXXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return fail(error, target);
    // The lock tells a later writer of the same target that this file is not left over.
    ::flock(fd, LOCK_EX | LOCK_NB);
    // Keep the permissions of the file we replace; a new file gets the usual ones.
    struct stat st {};
    const mode_t mode = ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
    ::fchmod(fd, mode);
    path_ = std::move(target);
    temp_ = std::move(temp);
    fd_ = fd;
    return true;
}

bool AtomicFileWriter::Write(std::string_view bytes) {
    if (fd_ < 0 || writeErrno_ != 0)
        return false;
    writeErrno_ = writeAll(fd_, bytes);
    return writeErrno_ == 0;
}

bool AtomicFileWriter::Commit(std::string* error) {
    if (fd_ < 0)
        return failErrno(error, path_, EBADF);
    // The reasons name the file being replaced: its temporary one is gone with the failure.
    if (writeErrno_ != 0)
        return failWith(error, path_, writeErrno_);
    if (::fsync(fd_) != 0)
        return failWith(error, path_, errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        return failWith(error, path_, errno);
    if (::rename(temp_.c_str(), path_.c_str()) != 0)
        return failWith(error, path_, errno);
    temp_.clear();
    // Until the folder is flushed a crash may bring the old file back, so a failure here is a
    // failed save, not a success.
    return flushFolderOf(path_, error);
}

void AtomicFileWriter::Discard() {
    const int savedErrno = errno;
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
    errno = savedErrno;
}

int openScratchFileBeside(const std::string& path, std::string* error) {
    std::string target;
    if (!resolveWriteTarget(path, target)) {
        fail(error, path);
        return -1;
    }
    const std::string folder = folderOf(target);
    int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0)
        return fd;
    // A file system without unnamed files: a named one, gone from the folder at once.
    std::string temp = target + ".tmpXXXXXX";
    fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        fail(error, target);
        return -1;
    }
    ::unlink(temp.c_str());
    return fd;
}

bool readWholeFile(const std::string& path, std::string& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bytes.clear();
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        bytes.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

bool isReadOnlyFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return false;
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

} // namespace vimo
