#include "platform/AtomicFile.h"

#include "platform/CallerDescriptors.h"
#include "platform/FileErrorText.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <pthread.h>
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

// What stands at a target that is no regular file and cannot be written straight through, in
// the user's words; empty when the target is missing, a regular file, a character device or a
// FIFO.
std::string notAFileReason(const struct stat& st) {
    if (S_ISDIR(st.st_mode))
        return FileErrorText(EISDIR);
    if (S_ISBLK(st.st_mode))
        return "to jest urządzenie dyskowe, nie plik";
    if (S_ISSOCK(st.st_mode))
        return "to jest gniazdo, nie plik";
    return {};
}

bool writtenStraightThrough(const struct stat& st) {
    return S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode);
}

// Writes to a pipe whose reader went away: the reason comes back as EPIPE, and the signal the
// system sends with it (which would end the program) is taken off again.
int writeAllToPipe(int fd, std::string_view bytes) {
    sigset_t pipeOnly, before;
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &pipeOnly, &before);
    sigset_t pendingBefore;
    sigpending(&pendingBefore);
    const int result = writeAll(fd, bytes);
    if (result == EPIPE && !sigismember(&pendingBefore, SIGPIPE)) {
        const timespec now{0, 0};
        while (::sigtimedwait(&pipeOnly, nullptr, &now) < 0 && errno == EINTR) {
        }
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return result;
}

// The temporary files of the writers open in this process, for the signal handler: fixed
// slots, since a handler may neither allocate nor lock. 0 free, 1 being filled, 2 in use.
struct OpenTemporary {
    std::atomic<int> state{0};
    char path[PATH_MAX] = {};
};
OpenTemporary gOpenTemporaries[32];

// The slot of a temporary file, or -1 when every slot is taken (that file is then left to the
// ten-minute rule, as after a kill).
int noteOpenTemporary(const std::string& path) {
    if (path.size() >= PATH_MAX)
        return -1;
    for (int i = 0; i < static_cast<int>(std::size(gOpenTemporaries)); ++i) {
        int expected = 0;
        if (!gOpenTemporaries[i].state.compare_exchange_strong(expected, 1))
            continue;
        std::memcpy(gOpenTemporaries[i].path, path.c_str(), path.size() + 1);
        gOpenTemporaries[i].state.store(2);
        return i;
    }
    return -1;
}

void forgetOpenTemporary(int slot) {
    if (slot >= 0)
        gOpenTemporaries[slot].state.store(0);
}

void removeOpenTemporariesAndEnd(int signo) {
    const int savedErrno = errno;
    for (OpenTemporary& t : gOpenTemporaries)
        if (t.state.load() == 2)
            ::unlink(t.path);
    // Then the signal ends the program as it would have: the same signal again, with its
    // default action, delivered when the handler returns.
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    ::sigaction(signo, &byDefault, nullptr);
    ::raise(signo);
    errno = savedErrno;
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

// The next name of a chain of links: where the link at `path` points (a relative link taken
// from the link's folder); false when `path` is no link.
bool followLink(const std::string& path, std::string& next) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return false;
    std::string link(PATH_MAX, '\0');
    const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    if (n <= 0 || static_cast<size_t>(n) >= link.size())
        return false;
    link.resize(static_cast<size_t>(n));
    next = link[0] == '/' ? link : folderOf(path) + "/" + link;
    return true;
}

bool allDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The descriptor a name in this process's own descriptor folder stands for ("/proc/<pid>/fd/N",
// a thread's "/proc/<pid>/task/<tid>/fd/N", or any name whose folder resolves to one of them,
// as "/dev/fd/N" and "/proc/self/fd/N" do); -1 for any other name.
int descriptorNamed(const std::string& path) {
    const std::string number = nameOf(path);
    if (!allDigits(number) || number.size() > 9)
        return -1;
    char real[PATH_MAX];
    if (!::realpath(folderOf(path).c_str(), real))
        return -1;
    const std::string own = "/proc/" + std::to_string(::getpid());
    std::string_view folder = real;
    if (!folder.starts_with(own))
        return -1;
    folder.remove_prefix(own.size());
    if (folder != "/fd") {
        constexpr std::string_view kTask = "/task/", kFd = "/fd";
        if (!folder.starts_with(kTask) || !folder.ends_with(kFd) ||
            !allDigits(folder.substr(kTask.size(), folder.size() - kTask.size() - kFd.size())))
            return -1;
    }
    return std::atoi(number.c_str());
}

// Six letters and digits for a temporary file's name, as mkstemp makes them.
std::string sixLettersAndDigits(unsigned attempt) {
    static constexpr char kChars[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    uint64_t v = static_cast<uint64_t>(now.tv_nsec) * 2654435761u ^
                 (static_cast<uint64_t>(::getpid()) << 20) ^ (uint64_t{attempt} * 40503u) ^
                 static_cast<uint64_t>(now.tv_sec);
    std::string out;
    for (int i = 0; i < 6; ++i) {
        out += kChars[v % 62];
        v /= 62;
    }
    return out;
}

int preadAll(int fd, char* into, size_t size, off_t at) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, into + done, size - done, at + static_cast<off_t>(done));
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

int pwriteAll(int fd, const char* from, size_t size, off_t at) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd, from + done, size - done, at + static_cast<off_t>(done));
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

} // namespace

int ownDescriptorOf(const std::string& path) {
    std::string at = path;
    for (int hops = 0; hops < 40; ++hops) {
        if (const int fd = descriptorNamed(at); fd >= 0)
            return fd;
        if (!followLink(at, at))
            return -1;
    }
    return -1;
}

std::string descriptorOutputRefusal(const std::string& path) {
    const int descriptor = ownDescriptorOf(path);
    if (descriptor < 0)
        return {};
    // One the caller closed or never gave may be a file the program opened for itself (the
    // output's own scratch file): written into, the output would be gone.
    const int flags = callerGaveDescriptor(descriptor) ? ::fcntl(descriptor, F_GETFL) : -1;
    if (flags >= 0 && (flags & O_ACCMODE) != O_RDONLY)
        return {};
    return path + ": deskryptor " + std::to_string(descriptor) + " nie jest otwarty do zapisu";
}

bool writesStraightThrough(const std::string& path) {
    if (ownDescriptorOf(path) >= 0)
        return true;
    std::string target;
    struct stat st {};
    return resolveWriteTarget(path, target) && ::stat(target.c_str(), &st) == 0 &&
           writtenStraightThrough(st);
}

bool outputReaches(const std::string& output, const std::string& file) {
    struct stat f {};
    struct stat o {};
    if (::stat(file.c_str(), &f) != 0)
        return false;
    const int fd = ownDescriptorOf(output);
    if (fd >= 0 ? ::fstat(fd, &o) != 0 : ::stat(output.c_str(), &o) != 0)
        return false;
    return o.st_dev == f.st_dev && o.st_ino == f.st_ino;
}

bool resolveWriteTarget(const std::string& path, std::string& target) {
    target = path;
    // As many links as the system itself follows before it calls the chain a loop.
    for (int hops = 0; hops < 40; ++hops)
        if (!followLink(target, target))
            return true;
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
    return open(path, error, false);
}

bool AtomicFileWriter::OpenUnnamed(const std::string& path, std::string* error) {
    return open(path, error, true);
}

bool AtomicFileWriter::open(const std::string& path, std::string* error, bool unnamed) {
    Discard();
    writeErrno_ = 0;
    // A descriptor of this process is written through as it is open; following its link would
    // reach the file behind it (and rename a new one over it) or a pipe's "pipe:[N]".
    if (const int descriptor = ownDescriptorOf(path); descriptor >= 0)
        return openDescriptor(descriptor, path, error);
    std::string target;
    if (!resolveWriteTarget(path, target))
        return fail(error, path);
    if (targetProtected(target))
        return failErrno(error, target, EACCES);
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        if (const std::string why = notAFileReason(st); !why.empty()) {
            if (error)
                *error = target + ": " + why;
            errno = EINVAL;
            return false;
        }
        if (writtenStraightThrough(st))
            return openStraightThrough(target, error);
    }
    removeStaleTemporaries(target);
    // Keep the permissions of the file we replace; a new file gets the usual ones.
    const mode_t mode = exists ? (st.st_mode & 07777) : 0644;
    if (unnamed) {
        const int fd = ::open(folderOf(target).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::fchmod(fd, mode);
            path_ = std::move(target);
            fd_ = fd;
            unnamed_ = true;
            return true;
        }
        // A file system without unnamed files: a named one, as below.
    }
    std::string temp = target + ".tmpXXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return fail(error, target);
    // The lock tells a later writer of the same target that this file is not left over.
    ::flock(fd, LOCK_EX | LOCK_NB);
    ::fchmod(fd, mode);
    tempSlot_ = noteOpenTemporary(temp);
    path_ = std::move(target);
    temp_ = std::move(temp);
    fd_ = fd;
    return true;
}

// A device or a FIFO is written as the shell's ">" writes it: opened as it stands (a FIFO
// waits for its reader) and given the bytes; renaming a file over it would put a plain file in
// the device's place and leave a FIFO's reader waiting for ever.
bool AtomicFileWriter::openStraightThrough(const std::string& target, std::string* error) {
    int fd = -1;
    do {
        fd = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return fail(error, target);
    struct stat st {};
    // Something else took the name while the FIFO waited: not written into blindly.
    if (::fstat(fd, &st) != 0 || !writtenStraightThrough(st)) {
        ::close(fd);
        if (error)
            *error = target + ": plik zmienił się w trakcie zapisu";
        errno = EAGAIN;
        return false;
    }
    path_ = target;
    fd_ = fd;
    pipe_ = S_ISFIFO(st.st_mode);
    straight_ = true;
    return true;
}

// A descriptor this process holds open, written as it stands: its own file offset and
// O_APPEND, so a log appended to keeps its lines and a script's output keeps what it wrote
// before and after. Written through a copy of it; closing the copy leaves it open.
bool AtomicFileWriter::openDescriptor(int descriptor, const std::string& path, std::string* error) {
    if (std::string why = descriptorOutputRefusal(path); !why.empty()) {
        if (error)
            *error = std::move(why);
        errno = EBADF;
        return false;
    }
    const int fd = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return fail(error, path);
    struct stat st {};
    const bool pipeLike = ::fstat(fd, &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode));
    path_ = path;
    fd_ = fd;
    pipe_ = pipeLike;
    straight_ = true;
    return true;
}

bool AtomicFileWriter::Write(std::string_view bytes) {
    if (fd_ < 0 || writeErrno_ != 0)
        return false;
    writeErrno_ = pipe_ ? writeAllToPipe(fd_, bytes) : writeAll(fd_, bytes);
    return writeErrno_ == 0;
}

bool AtomicFileWriter::Prepend(std::string_view bytes) {
    if (fd_ < 0 || writeErrno_ != 0)
        return false;
    if (straight_) {
        writeErrno_ = ESPIPE;
        return false;
    }
    const off_t size = ::lseek(fd_, 0, SEEK_END);
    if (size < 0) {
        writeErrno_ = errno;
        return false;
    }
    const auto shift = static_cast<off_t>(bytes.size());
    // From the end down, so that no piece is overwritten before it has moved.
    const off_t pieceSize = std::min<off_t>(size, off_t{1} << 18);
    const auto piece = std::make_unique_for_overwrite<char[]>(static_cast<size_t>(pieceSize));
    for (off_t end = size; end > 0 && writeErrno_ == 0;) {
        const off_t n = std::min<off_t>(end, pieceSize);
        const off_t start = end - n;
        writeErrno_ = preadAll(fd_, piece.get(), static_cast<size_t>(n), start);
        if (writeErrno_ == 0)
            writeErrno_ = pwriteAll(fd_, piece.get(), static_cast<size_t>(n), start + shift);
        end = start;
    }
    if (writeErrno_ == 0)
        writeErrno_ = pwriteAll(fd_, bytes.data(), bytes.size(), 0);
    if (writeErrno_ == 0 && ::lseek(fd_, 0, SEEK_END) < 0)
        writeErrno_ = errno;
    return writeErrno_ == 0;
}

// Gives the unnamed temporary file a name beside the target, for the rename: a link made from
// the open file, which keeps it locked as a temporary file of a living writer.
bool AtomicFileWriter::nameUnnamed(std::string* error) {
    ::flock(fd_, LOCK_EX | LOCK_NB);
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    int why = EEXIST;
    for (unsigned attempt = 0; attempt < 100 && why == EEXIST; ++attempt) {
        std::string name = path_ + ".tmp" + sixLettersAndDigits(attempt);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
            ::linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) {
            temp_ = std::move(name);
            tempSlot_ = noteOpenTemporary(temp_);
            unnamed_ = false;
            return true;
        }
        why = errno;
    }
    return failWith(error, path_, why);
}

bool AtomicFileWriter::Commit(std::string* error) {
    if (fd_ < 0)
        return failErrno(error, path_, EBADF);
    // The reasons name the file being replaced: its temporary one is gone with the failure.
    if (writeErrno_ != 0)
        return failWith(error, path_, writeErrno_);
    if (straight_) {
        // Nothing to rename and nothing a device or a pipe could flush to disk.
        const int fd = fd_;
        fd_ = -1;
        straight_ = pipe_ = false;
        if (::close(fd) != 0 && errno != EINTR)
            return failErrno(error, path_, errno);
        return true;
    }
    if (::fsync(fd_) != 0)
        return failWith(error, path_, errno);
    if (unnamed_ && !nameUnnamed(error))
        return false;
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        return failWith(error, path_, errno);
    // From here on a signal leaves the name alone: after the rename it is no longer ours.
    forgetOpenTemporary(tempSlot_);
    tempSlot_ = -1;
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
    straight_ = pipe_ = unnamed_ = false;
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
    forgetOpenTemporary(tempSlot_);
    tempSlot_ = -1;
    errno = savedErrno;
}

void RemoveOpenTemporariesOnSignals() {
    for (const int signo : {SIGTERM, SIGINT}) {
        struct sigaction current {};
        // A signal the program was started to ignore (a background job's SIGINT) stays ignored,
        // and a handler the program set keeps its place.
        if (::sigaction(signo, nullptr, &current) != 0 || current.sa_handler != SIG_DFL ||
            (current.sa_flags & SA_SIGINFO) != 0)
            continue;
        struct sigaction removing {};
        removing.sa_handler = removeOpenTemporariesAndEnd;
        sigemptyset(&removing.sa_mask);
        sigaddset(&removing.sa_mask, SIGTERM);
        sigaddset(&removing.sa_mask, SIGINT);
        ::sigaction(signo, &removing, nullptr);
    }
}

int openScratchFileBeside(const std::string& path, std::string* error) {
    std::string target;
    if (!resolveWriteTarget(path, target)) {
        fail(error, path);
        return -1;
    }
    std::string folder = folderOf(target);
    std::string temp = target + ".tmpXXXXXX";
    // What a failure names: the output, or the temporary folder used in its place.
    std::string named = target;
    // A device, a FIFO or a descriptor of this process is no disk to fill, and its folder (/dev)
    // no place for our files: the body waits in the system's temporary folder.
    if (writesStraightThrough(path)) {
        const char* tmp = std::getenv("TMPDIR");
        folder = tmp && *tmp ? tmp : "/tmp";
        temp = folder + "/vimo-scratch.tmpXXXXXX";
        named = folder;
    }
    int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0)
        return fd;
    // A file system without unnamed files: a named one, gone from the folder at once.
    fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        fail(error, named);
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
