#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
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

bool fail(std::string* error, const std::string& what) {
    if (error)
        *error = what + ": " + std::strerror(errno);
    return false;
}

bool writeAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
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
    if (!flushed) {
        errno = flushErrno;
        return fail(error, folder);
    }
    return true;
}

} // namespace

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
    AtomicFileWriter writer;
    if (!writer.Open(path, error))
        return false;
    if (!writer.Write(bytes)) {
        const bool r = fail(error, path);
        writer.Discard();
        return r;
    }
    return writer.Commit(error);
}

AtomicFileWriter::~AtomicFileWriter() {
    Discard();
}

bool AtomicFileWriter::Open(const std::string& path, std::string* error) {
    Discard();
    failed_ = false;
    if (targetProtected(path)) {
        errno = EACCES;
        return fail(error, path);
    }
    std::string temp = path + ".tmpXXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return fail(error, temp);
    // Keep the permissions of the file we replace; a new file gets the usual ones.
    struct stat st {};
    const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
    ::fchmod(fd, mode);
    path_ = path;
    temp_ = std::move(temp);
    fd_ = fd;
    return true;
}

bool AtomicFileWriter::Write(std::string_view bytes) {
    if (fd_ < 0 || failed_)
        return false;
    if (!writeAll(fd_, bytes))
        failed_ = true;
    return !failed_;
}

bool AtomicFileWriter::Commit(std::string* error) {
    if (fd_ < 0)
        return fail(error, path_);
    const bool written = !failed_ && ::fsync(fd_) == 0;
    const int savedErrno = errno;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!written || !closed) {
        errno = written ? errno : savedErrno;
        const bool r = fail(error, path_);
        Discard();
        return r;
    }
    if (::rename(temp_.c_str(), path_.c_str()) != 0) {
        const bool r = fail(error, path_);
        Discard();
        return r;
    }
    temp_.clear();
    // Until the folder is flushed a crash may bring the old file back, so a failure here is a
    // failed save, not a success.
    return flushFolderOf(path_, error);
}

void AtomicFileWriter::Discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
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
