// What the atomic writer replaces and leaves: links written through, temporary files left by a
// killed writer, the reasons of a failure, scratch files beside an output.

#include "platform/AtomicFile.h"

#include "FileSizeLimit.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vimo;
namespace fs = std::filesystem;

namespace {

struct TargetFolder {
    TargetFolder() {
        std::string pattern = (fs::temp_directory_path() / "vimoXXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~TargetFolder() { fs::remove_all(path); }
    fs::path path;
};

std::set<std::string> entryNames(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        out.insert(e.path().filename().string());
    return out;
}

void putFile(const fs::path& file, const std::string& bytes, int ageSeconds = 0) {
    ASSERT_TRUE(writeFileAtomically(file.string(), bytes));
    if (ageSeconds == 0)
        return;
    const timespec times[2] = {{::time(nullptr) - ageSeconds, 0},
                               {::time(nullptr) - ageSeconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

std::string fileContent(const fs::path& file) {
    std::string bytes;
    EXPECT_TRUE(readWholeFile(file.string(), bytes)) << file;
    return bytes;
}

} // namespace

// A kill between the temporary file and the rename used to leave "<name>.tmpXXXXXX" for good.
// The next write of the same target removes such files, and nothing else: not those of
// another target, not names off the pattern, not a folder or a link, not one a writer alive
// holds locked, not one changed lately.
TEST(AtomicFileTargets, TemporariesLeftByAKilledWriterGoAtTheNextWrite) {
    TargetFolder dir;
    const int old = kStaleTemporaryAge + 60;
    putFile(dir.path / "wynik.txt.tmpAb12Cd", "left by a kill", old);
    putFile(dir.path / "wynik.txt.tmpXyZ789", "another kill", old);
    putFile(dir.path / "wynik.txt.tmpFresh1", "a writer still at work");
    putFile(dir.path / "wynik.txt.tmpLocked", "a writer alive, idle", old);
    putFile(dir.path / "inny.txt.tmpAb12Cd", "another target's", old);
    putFile(dir.path / "wynik.txt.tmpAb12C", "five letters", old);
    putFile(dir.path / "wynik.txt.tmp-b12Cd", "not a letter", old);
    putFile(dir.path / "wynik.txt.bak", "the user's own", old);
    putFile(dir.path / "wynik.txt.tmpAb12CdE", "seven letters", old);
    fs::create_directory(dir.path / "wynik.txt.tmpFolder");
    fs::create_symlink(dir.path / "inny.txt.tmpAb12Cd", dir.path / "wynik.txt.tmpLinkAb");
    const int locked = ::open((dir.path / "wynik.txt.tmpLocked").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(locked, 0);
    ASSERT_EQ(::flock(locked, LOCK_EX), 0);

    ASSERT_TRUE(writeFileAtomically((dir.path / "wynik.txt").string(), "nowe"));
    ::close(locked);

    EXPECT_EQ(entryNames(dir.path),
              (std::set<std::string>{"wynik.txt", "wynik.txt.tmpFresh1", "wynik.txt.tmpLocked",
                                     "inny.txt.tmpAb12Cd", "wynik.txt.tmpAb12C",
                                     "wynik.txt.tmp-b12Cd", "wynik.txt.bak", "wynik.txt.tmpAb12CdE",
                                     "wynik.txt.tmpFolder", "wynik.txt.tmpLinkAb"}));
    EXPECT_EQ(fileContent(dir.path / "wynik.txt"), "nowe");
    EXPECT_EQ(fileContent(dir.path / "inny.txt.tmpAb12Cd"), "another target's");
}

// An output named through a symbolic link used to become a plain file in the link's place,
// the file it pointed to left as it was. The file pointed to is replaced (its temporary file
// beside it, not beside the link), the link stays; a link to a missing file makes that file;
// a loop of links is refused and nothing is made.
TEST(AtomicFileTargets, ALinkIsWrittenThroughToItsTarget) {
    TargetFolder links, files;
    putFile(files.path / "deklaracja.txt", "stara");
    ::chmod((files.path / "deklaracja.txt").c_str(), 0640);
    fs::create_symlink(files.path / "deklaracja.txt", links.path / "bezwzgledny.txt");
    fs::create_symlink("bezwzgledny.txt", links.path / "lancuch.txt");

    for (const char* link : {"bezwzgledny.txt", "lancuch.txt"}) {
        SCOPED_TRACE(link);
        const std::string bytes = std::string("przez ") + link;
        AtomicFileWriter writer;
        ASSERT_TRUE(writer.Open((links.path / link).string()));
        EXPECT_EQ(entryNames(links.path),
                  (std::set<std::string>{"bezwzgledny.txt", "lancuch.txt"}));
        ASSERT_TRUE(writer.Write(bytes));
        ASSERT_TRUE(writer.Commit());
        EXPECT_TRUE(fs::is_symlink(links.path / link));
        EXPECT_EQ(fileContent(files.path / "deklaracja.txt"), bytes);
        EXPECT_EQ(entryNames(files.path), std::set<std::string>{"deklaracja.txt"});
    }
    struct stat st {};
    ASSERT_EQ(::stat((files.path / "deklaracja.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    fs::create_symlink(files.path / "nowy.txt", links.path / "do_nowego.txt");
    ASSERT_TRUE(writeFileAtomically((links.path / "do_nowego.txt").string(), "nowy"));
    EXPECT_TRUE(fs::is_symlink(links.path / "do_nowego.txt"));
    EXPECT_EQ(fileContent(files.path / "nowy.txt"), "nowy");

    fs::create_symlink("petla_b.txt", links.path / "petla_a.txt");
    fs::create_symlink("petla_a.txt", links.path / "petla_b.txt");
    std::string error;
    EXPECT_FALSE(writeFileAtomically((links.path / "petla_a.txt").string(), "x", &error));
    EXPECT_NE(error.find("petla_a.txt: zbyt wiele dowiązań symbolicznych"), std::string::npos)
        << error;
    EXPECT_TRUE(fs::is_symlink(links.path / "petla_a.txt"));
}

// A failure says which file and why, in the user's words; the reason used to be dropped or
// given in the system's English.
TEST(AtomicFileTargets, AFailureSaysWhichFileAndWhy) {
    TargetFolder dir;
    const std::string path = (dir.path / "wynik.txt").string();
    putFile(path, "stara");
    const struct {
        std::string path;
        rlim_t limit;
        std::string expected;
    } cases[] = {
        {path, 3, path + ": plik byłby zbyt duży"},
        {(dir.path / "brak" / "wynik.txt").string(), RLIM_INFINITY,
         (dir.path / "brak" / "wynik.txt").string() + ": folder lub plik nie istnieje"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        std::string error;
        {
            FileSizeLimit limit(c.limit);
            EXPECT_FALSE(writeFileAtomically(c.path, "dłuższa zawartość", &error));
        }
        EXPECT_EQ(error, c.expected);
    }
    EXPECT_EQ(fileContent(path), "stara");
    EXPECT_EQ(entryNames(dir.path), std::set<std::string>{"wynik.txt"});
}

// A body gathered before its output can be written stays beside the output (its disk, not the
// system's temporary folder) and leaves nothing behind.
TEST(AtomicFileTargets, AScratchFileLiesBesideTheOutputAndLeavesNothing) {
    TargetFolder dir, other;
    fs::create_symlink(other.path / "wynik.txt", dir.path / "wynik.txt");
    std::string error;
    const int fd = openScratchFileBeside((dir.path / "wynik.txt").string(), &error);
    ASSERT_GE(fd, 0) << error;
    EXPECT_EQ(::write(fd, "treść", 6), 6);
    struct stat scratch {
    }, folder{};
    ASSERT_EQ(::fstat(fd, &scratch), 0);
    ASSERT_EQ(::stat(other.path.c_str(), &folder), 0);
    EXPECT_EQ(scratch.st_dev, folder.st_dev);
    EXPECT_EQ(entryNames(dir.path), std::set<std::string>{"wynik.txt"});
    EXPECT_TRUE(entryNames(other.path).empty());
    ::close(fd);

    EXPECT_EQ(openScratchFileBeside((dir.path / "brak" / "wynik.txt").string(), &error), -1);
    EXPECT_EQ(error, (dir.path / "brak" / "wynik.txt").string() + ": folder lub plik nie istnieje");
}
