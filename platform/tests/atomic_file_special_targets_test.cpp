// Outputs that are not plain files: devices, FIFOs and descriptors of the program written
// straight through and never renamed over, what cannot be written refused with its reason, and
// the temporary file of a write cut short by SIGTERM or SIGINT.

#include "platform/AtomicFile.h"
#include "platform/CallerDescriptors.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace vimo;
namespace fs = std::filesystem;

namespace special_targets {

struct SpecialTargetFolder {
    SpecialTargetFolder() {
        std::string pattern = (fs::temp_directory_path() / "vimoXXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~SpecialTargetFolder() { fs::remove_all(path); }
    fs::path path;
};

std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        out.insert(e.path().filename().string());
    return out;
}

mode_t kindOf(const fs::path& file) {
    struct stat st {};
    EXPECT_EQ(::lstat(file.c_str(), &st), 0) << file;
    return st.st_mode & S_IFMT;
}

// A FIFO's reader, open before anything is written (so a writer that renames over the FIFO
// instead of opening it never leaves a test waiting): everything it gets until the writer is
// done and the pipe is empty.
class FifoReader {
public:
    explicit FifoReader(const fs::path& fifo)
        : fd_(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
        EXPECT_GE(fd_, 0) << fifo;
        thread_ = std::thread([this] {
            char buf[4096];
            for (;;) {
                const ssize_t n = ::read(fd_, buf, sizeof buf);
                if (n > 0) {
                    got_.append(buf, static_cast<size_t>(n));
                    continue;
                }
                // 0: no writer at the moment; it may come yet, unless the writing is over.
                if (n == 0 && writerDone_.load())
                    return;
                if (n < 0 && errno != EAGAIN)
                    return;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    ~FifoReader() {
        if (thread_.joinable())
            All();
        ::close(fd_);
    }
    // What was read, once the writer is done.
    const std::string& All() {
        writerDone_.store(true);
        thread_.join();
        return got_;
    }

private:
    int fd_;
    std::atomic<bool> writerDone_{false};
    std::string got_;
    std::thread thread_;
};

} // namespace special_targets

using namespace special_targets;

// A FIFO given as the output used to be renamed over: its reader got nothing and a plain file
// stood in its place. Its reader gets the bytes, and a reader that goes away is a failure with
// its reason, not the end of the program (the system's SIGPIPE).
TEST(AtomicFileSpecialTargets, AFifoIsWrittenThroughAndStaysAFifo) {
    SpecialTargetFolder dir;
    const fs::path fifo = dir.path / "kolejka";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string bytes(200000, 'x'); // more than a pipe holds at once

    std::string error;
    {
        FifoReader reader(fifo);
        EXPECT_TRUE(writeFileAtomically(fifo.string(), bytes, &error)) << error;
        const std::string& got = reader.All();
        EXPECT_EQ(got.size(), bytes.size());
        EXPECT_TRUE(got == bytes);
    }

    // A reader that goes away once the writer is there.
    const int leaving = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(leaving, 0);
    AtomicFileWriter writer;
    ASSERT_TRUE(writer.Open(fifo.string(), &error)) << error;
    ::close(leaving);
    writer.Write(bytes);
    EXPECT_FALSE(writer.Commit(&error));
    EXPECT_EQ(error, fifo.string() + ": odbiorca danych przestał je odczytywać");

    EXPECT_EQ(kindOf(fifo), S_IFIFO);
    EXPECT_EQ(namesIn(dir.path), std::set<std::string>{"kolejka"});
}

// Character devices of our own (the system's are never touched): one that takes everything,
// as /dev/null does, and one that is always full, as /dev/full is. Written through, the first
// succeeds and the second fails with the disk's reason; both stay devices. As root the device
// used to become a plain file.
TEST(AtomicFileSpecialTargets, ACharacterDeviceIsWrittenThroughAndStaysADevice) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "making device nodes needs root";
    SpecialTargetFolder dir;
    const struct {
        const char* name;
        unsigned minor;
        bool written;
        const char* reason;
    } cases[] = {
        {"pusty", 3, true, ""},
        {"pelny", 7, false, ": brak miejsca na dysku"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path device = dir.path / c.name;
        ASSERT_EQ(::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, c.minor)), 0);
        std::string error;
        EXPECT_EQ(writeFileAtomically(device.string(), "dane zestawu", &error), c.written);
        EXPECT_EQ(error, c.written ? std::string() : device.string() + c.reason);
        EXPECT_EQ(kindOf(device), S_IFCHR);
    }
    EXPECT_EQ(namesIn(dir.path), (std::set<std::string>{"pusty", "pelny"}));

    // The body gathered for such an output waits in the system's temporary folder, not in the
    // device's.
    std::string error;
    const int fd = openScratchFileBeside((dir.path / "pusty").string(), &error);
    ASSERT_GE(fd, 0) << error;
    ::close(fd);
    EXPECT_EQ(namesIn(dir.path), (std::set<std::string>{"pusty", "pelny"}));
}

// What can be neither replaced nor written through is refused with its reason before anything
// is made, and stays what it was.
TEST(AtomicFileSpecialTargets, WhatIsNoFileIsRefusedWithItsReason) {
    SpecialTargetFolder dir;
    const fs::path folder = dir.path / "folder";
    fs::create_directory(folder);
    const fs::path socket = dir.path / "gniazdo";
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(s, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socket.string().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socket.c_str());
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    const struct {
        fs::path path;
        const char* reason;
        mode_t kind;
    } cases[] = {
        {folder, ": to jest folder, nie plik", S_IFDIR},
        {socket, ": to jest gniazdo, nie plik", S_IFSOCK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_FALSE(writeFileAtomically(c.path.string(), "dane", &error));
        EXPECT_EQ(error, c.path.string() + c.reason);
        EXPECT_EQ(kindOf(c.path), c.kind);
    }
    ::close(s);
    EXPECT_EQ(namesIn(dir.path), (std::set<std::string>{"folder", "gniazdo"}));
    EXPECT_TRUE(namesIn(folder).empty());
}

// A write ended by SIGTERM or SIGINT used to leave its temporary file until a later write of
// the same output found it ten minutes old. The program's handler removes it and the signal
// still ends the program; a kill, which nothing can catch, still leaves it to that rule.
TEST(AtomicFileSpecialTargets, ATemporaryGoesWithTheSignalThatEndsItsWrite) {
    const struct {
        int signo;
        bool left;
    } cases[] = {{SIGTERM, false}, {SIGINT, false}, {SIGKILL, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signo);
        SpecialTargetFolder dir;
        const fs::path target = dir.path / "wynik.txt";
        ASSERT_TRUE(writeFileAtomically(target.string(), "stara"));
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // As a program started from a terminal has them (a background job of a shell
            // without job control would ignore SIGINT, and the handler leaves that alone).
            std::signal(SIGTERM, SIG_DFL);
            std::signal(SIGINT, SIG_DFL);
            RemoveOpenTemporariesOnSignals();
            AtomicFileWriter writer;
            if (!writer.Open(target.string()) || !writer.Write(std::string(1 << 20, 'n')))
                ::_exit(3);
            (void)!::write(ready[1], "w", 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        EXPECT_EQ(namesIn(dir.path).size(), 2u); // the output and the writer's temporary
        ASSERT_EQ(::kill(child, c.signo), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), c.signo);
        EXPECT_EQ(namesIn(dir.path).size(), c.left ? 2u : 1u);
        std::string bytes;
        ASSERT_TRUE(readWholeFile(target.string(), bytes));
        EXPECT_EQ(bytes, "stara");
    }
}

namespace special_targets {

// A path that names a descriptor of this process, by any of the system's names for it or through
// a link of the user's; a name that only looks like one names none.
TEST(AtomicFileSpecialTargets, ADescriptorIsKnownByEveryNameOfIt) {
    SpecialTargetFolder dir;
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    const std::string n = std::to_string(ends[1]);
    fs::create_symlink("/proc/self/fd/" + n, dir.path / "wynik");
    fs::create_directories(dir.path / "fd");
    std::ofstream(dir.path / "fd" / n) << "plik";
    const struct {
        std::string path;
        int descriptor;
    } cases[] = {
        {"/proc/self/fd/" + n, ends[1]},
        {"/dev/fd/" + n, ends[1]},
        {"/proc/" + std::to_string(::getpid()) + "/fd/" + n, ends[1]},
        {"/proc/thread-self/fd/" + n, ends[1]},
        {(dir.path / "wynik").string(), ends[1]},
        {(dir.path / "fd" / n).string(), -1},
        {"/proc/self/fd/x" + n, -1},
        {"/proc/self/fdinfo/" + n, -1},
        {(dir.path / "brak").string(), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ownDescriptorOf(c.path), c.descriptor);
        EXPECT_EQ(writesStraightThrough(c.path), c.descriptor >= 0);
    }
    ::close(ends[0]);
    ::close(ends[1]);
}

// A descriptor of this process as the target used to be followed to what stands behind it: a
// file was replaced by a new one (a log opened for appending lost its lines), a pipe's
// "pipe:[N]" taken for a file name. Written through the descriptor: a file gets the bytes where
// its descriptor stands (its end when appended to) and stays the same file, a pipe gets them as
// they are; a descriptor open only for reading is refused with its reason.
TEST(AtomicFileSpecialTargets, ADescriptorIsWrittenThroughAsItIsOpen) {
    SpecialTargetFolder dir;
    const fs::path log = dir.path / "log.txt";
    std::ofstream(log) << "earlier\n";
    struct stat before {};
    ASSERT_EQ(::stat(log.c_str(), &before), 0);
    const int appended = ::open(log.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(appended, 0);
    std::string error;
    EXPECT_TRUE(writeFileAtomically("/dev/fd/" + std::to_string(appended), "new\n", &error))
        << error;
    EXPECT_TRUE(writeFileAtomically("/proc/self/fd/" + std::to_string(appended), "more\n"));
    ::close(appended);
    std::string bytes;
    ASSERT_TRUE(readWholeFile(log.string(), bytes));
    EXPECT_EQ(bytes, "earlier\nnew\nmore\n");
    struct stat after {};
    ASSERT_EQ(::stat(log.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(namesIn(dir.path), std::set<std::string>{"log.txt"});

    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    EXPECT_TRUE(writeFileAtomically("/proc/self/fd/" + std::to_string(ends[1]), "przez rurę"));
    ::close(ends[1]);
    char buf[64] = {};
    EXPECT_EQ(::read(ends[0], buf, sizeof buf), static_cast<ssize_t>(std::strlen("przez rurę")));
    EXPECT_STREQ(buf, "przez rurę");
    ::close(ends[0]);

    const int reading = ::open(log.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(reading, 0);
    const std::string name = "/dev/fd/" + std::to_string(reading);
    EXPECT_FALSE(writeFileAtomically(name, "x", &error));
    EXPECT_EQ(error,
              name + ": deskryptor " + std::to_string(reading) + " nie jest otwarty do zapisu");
    ::close(reading);
    ASSERT_TRUE(readWholeFile(log.string(), bytes));
    EXPECT_EQ(bytes, "earlier\nnew\nmore\n");
}

// A descriptor the caller closed or never gave used to be written into as an output when the
// program had opened a file of its own under its number: with standard output closed, "/dev/fd/1"
// got the program's scratch file and the output was lost. Once the program's start has taken the
// caller's descriptors, a closed standard one holds a stand-in that no file of the program can
// take and nothing can write, and any number the caller did not give is refused as a closed one
// is; a descriptor the caller gave is written through as before. Run in a child: the taking holds
// for the rest of its process.
TEST(AtomicFileSpecialTargets, ADescriptorTheCallerDidNotGiveIsNoTarget) {
    SpecialTargetFolder dir;
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ends[0]);
        ::close(1);
        TakeCallerDescriptors();
        const auto refused = [](const std::string& name, int fd) {
            std::string error;
            return !writeFileAtomically(name, "x", &error) &&
                   error ==
                       name + ": deskryptor " + std::to_string(fd) + " nie jest otwarty do zapisu";
        };
        // The stand-in of standard output: open, so no file takes it, and written nowhere.
        if (::fcntl(1, F_GETFD) < 0 || callerGaveDescriptor(1) || !callerGaveDescriptor(ends[1]))
            ::_exit(3);
        for (const char* name : {"/dev/fd/1", "/dev/stdout", "/proc/self/fd/1"})
            if (!refused(name, 1))
                ::_exit(4);
        // A file of the program's own: never a standard descriptor's number, never an output.
        const int own = ::open((dir.path / "own.txt").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (own <= 2 || !refused("/dev/fd/" + std::to_string(own), own))
            ::_exit(5);
        struct stat st {};
        if (::fstat(own, &st) != 0 || st.st_size != 0)
            ::_exit(6);
        // The caller's pipe is written through.
        if (!writeFileAtomically("/dev/fd/" + std::to_string(ends[1]), "dane"))
            ::_exit(7);
        ::_exit(0);
    }
    ::close(ends[1]);
    char buf[16] = {};
    const ssize_t n = ::read(ends[0], buf, sizeof buf);
    ::close(ends[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(std::string(buf, n > 0 ? static_cast<size_t>(n) : 0), "dane");
}

// Whether an output would write into a file or take its place: by the file's own name, a link,
// another name of it or a descriptor open on it; not another file, nor a missing one.
TEST(AtomicFileSpecialTargets, AnOutputReachesTheFileItWouldWriteOrReplace) {
    SpecialTargetFolder dir;
    const fs::path set = dir.path / "zestaw.VIMO2016NG";
    std::ofstream(set) << "zestaw";
    std::ofstream(dir.path / "inny.txt") << "inny";
    fs::create_symlink(set.filename(), dir.path / "link.txt");
    fs::create_hard_link(set, dir.path / "druga.nazwa");
    const int onSet = ::open(set.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(onSet, 0);
    const struct {
        std::string output;
        bool reaches;
    } cases[] = {
        {set.string(), true},
        {(dir.path / "link.txt").string(), true},
        {(dir.path / "druga.nazwa").string(), true},
        {"/dev/fd/" + std::to_string(onSet), true},
        {(dir.path / "inny.txt").string(), false},
        {(dir.path / "brak.txt").string(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        EXPECT_EQ(outputReaches(c.output, set.string()), c.reaches);
    }
    ::close(onSet);
}

} // namespace special_targets
