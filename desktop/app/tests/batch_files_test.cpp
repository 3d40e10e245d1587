// The batch road at the edges of its files, run as a user runs it: outputs that are devices,
// FIFOs, folders or descriptors of the program, an output on a file the run read, a damaged form
// project beside the data, a saved set missing a block, with a block that does not read or with
// more after its end, field names beyond their limit, input names longer than the system takes
// and an output on a disk with room for it once.

#include "base/formats/W7QFile.h"
#include "base/formats/tests/FileText.h"
#include "desktop/app/tests/ChildRun.h"
#include "desktop/formdoc/model/FormulData.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace vimo::app::test {
const char* samplesDir();
} // namespace vimo::app::test

namespace vimo::app::test::batch_files {

namespace fs = std::filesystem;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

const std::string kEarlierOutput = "[BEGINDATA]\r\n[Files]\r\nProjectSymbol=PIT37_23\r\n"
                                   "[FormulData]\r\n39=1.00\r\n[ENDDATA]\r\n";

mode_t kindOf(const fs::path& file) {
    struct stat st {};
    EXPECT_EQ(::lstat(file.c_str(), &st), 0) << file;
    return st.st_mode & S_IFMT;
}

class BatchFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("batchfiles_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy_file(fs::path(samplesDir()) / "PIT37_przyklad.dtx", dir / "in.dtx");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // What the sample gives written to a plain file.
    std::string plainOutput() {
        const ChildRun r = runProgram(dir, {"dtx=in.dtx", "/calc", "dtxout=plain.txt", "-hide"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return ReadWholeFile(dir / "plain.txt");
    }
    fs::path dir;
};

// A FIFO given as the output gets the output, as from the shell's ">", and stays a FIFO; it
// used to be renamed over, its reader getting nothing and a plain file taking its place.
TEST_F(BatchFiles, AFifoOutputIsWrittenThroughAndStaysAFifo) {
    const std::string expected = plainOutput();
    ASSERT_FALSE(expected.empty());
    const fs::path fifo = dir / "kolejka";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The reader is there before the program starts; it reads until the program has ended and
    // the pipe is empty (a program that renames over the FIFO leaves it nothing to wait for).
    const int fd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    std::atomic<bool> ended{false};
    std::string got;
    std::thread reader([&] {
        char buf[4096];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n > 0)
                got.append(buf, static_cast<size_t>(n));
            else if ((n == 0 && ended.load()) || (n < 0 && errno != EAGAIN))
                return;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    const ChildRun r = runProgram(dir, {"dtx=in.dtx", "/calc", "dtxout=kolejka", "-hide"});
    ended.store(true);
    reader.join();
    ::close(fd);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(got, expected);
    EXPECT_EQ(kindOf(fifo), S_IFIFO);
}

// Devices of the test's own (never the system's): one that takes everything, as /dev/null,
// and one always full, as /dev/full. The first ends with 0 (it used to end with 2 for an
// ordinary user, and as root the device became a plain file), the second with 2 and its
// reason; both stay devices. A folder as the output is refused with its reason.
TEST_F(BatchFiles, ADeviceOutputIsWrittenThroughAndAFolderRefused) {
    fs::create_directory(dir / "folder");
    struct Case {
        const char* name;
        unsigned minor; // 0: a folder
        int exitCode;
        const char* said;
        mode_t kind;
    };
    std::vector<Case> cases = {{"folder", 0, 2, "folder (to jest folder, nie plik) .", S_IFDIR}};
    if (::geteuid() == 0) {
        cases.push_back({"pusty", 3, 0, "", S_IFCHR});
        cases.push_back({"pelny", 7, 2, "pelny (brak miejsca na dysku) .", S_IFCHR});
    } else {
        std::printf("devices of the test's own need root: only the folder is tried\n");
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.minor != 0) {
            ASSERT_EQ(::mknod((dir / c.name).c_str(), S_IFCHR | 0666, makedev(1, c.minor)), 0);
        }
        const ChildRun r =
            runProgram(dir, {"dtx=in.dtx", "/calc", "dtxout=" + (dir / c.name).string(), "-hide"});
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        if (c.exitCode == 0) {
            EXPECT_EQ(r.err, "");
        } else {
            EXPECT_EQ(lineCount(r.err), 1) << r.err;
            EXPECT_TRUE(contains(r.err, c.said)) << r.err;
        }
        EXPECT_EQ(kindOf(dir / c.name), c.kind);
    }
    EXPECT_TRUE(fs::is_empty(dir / "folder"));
}

namespace {

std::vector<std::vector<std::u16string>> sampleSetBlocks() {
    TW7QFile in(utf8ToUtf16((fs::path(samplesDir()) / "PIT37_przyklad.VIMO2016NG").string()),
                false);
    std::vector<std::vector<std::u16string>> blocks;
    in.First();
    while (!in.Eof()) {
        std::vector<std::u16string> lines;
        in.LoadBlock(lines);
        blocks.push_back(lines);
    }
    return blocks;
}

// The sample set with packed blocks, as the window saves it.
std::string packedSampleSet(const fs::path& scratch) {
    {
        TW7QFile out(utf8ToUtf16(scratch.string()), true);
        out.Clear();
        for (const auto& b : sampleSetBlocks())
            out.AddBlock(b, true, u"", false);
        out.Save();
    }
    return ReadWholeFile(scratch);
}

size_t blockStart(const std::string& bytes, int n) {
    size_t at = 0;
    for (int i = 0; i < n; ++i)
        at = bytes.find("\xFE\xFE\xFEW7Q_", i == 0 ? 0 : at + 1);
    return at;
}

} // namespace

// A saved set that lost its PIT/O (the trailer still saying two blocks), or whose trailer says
// nine, used to be calculated and written without a word; a damaged second block was "not a
// document". Each ends with 1 and one line that says what is wrong, and the earlier output
// stays byte for byte.
TEST_F(BatchFiles, ASavedSetMissingABlockOrWithABlockThatDoesNotReadIsRefused) {
    const std::string whole = packedSampleSet(dir / "scratch.VIMO2016NG");
    const size_t second = blockStart(whole, 2);
    const size_t trailer = whole.rfind("\xFD\xFD\xFDW7Q_");
    ASSERT_NE(second, std::string::npos);
    std::string changed = whole;
    const size_t payload = changed.find('\n', second) + 1;
    changed[payload + 4] = static_cast<char>(changed[payload + 4] ^ 0x5A);
    std::string nine = whole;
    nine.replace(nine.size() - 8, 8, "00000009");
    const struct {
        const char* what;
        std::string bytes;
        std::string said;
    } cases[] = {
        // Two whole sets in one file used to give the first and drop the second, exit 0; so
        // did eight digits after the trailer that repeated its count.
        {"two whole sets", whole + whole,
         "jest uszkodzony: po zakończeniu pliku następuje jeszcze " + std::to_string(whole.size()) +
             " B danych;"},
        {"eight digits after the trailer", whole + "00000002",
         "jest uszkodzony: po zakończeniu pliku następuje jeszcze 8 B danych;"},
        {"the PIT/O cut out", whole.substr(0, second) + whole.substr(trailer),
         "zakończenie pliku podaje liczbę bloków 2, a odczytano bloków: 1"},
        {"a trailer of nine", nine,
         "zakończenie pliku podaje liczbę bloków 9, a odczytano bloków: 2"},
        {"the PIT/O changed", changed,
         "blok 2 nie daje się odczytać (suma kontrolna bloku nie zgadza się)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(dir / "case.VIMO2016NG", std::ios::binary | std::ios::trunc) << c.bytes;
        std::ofstream(dir / "out.txt", std::ios::binary | std::ios::trunc) << kEarlierOutput;
        const ChildRun r = runProgram(dir, {"case.VIMO2016NG", "/calc", "dtxout=out.txt", "-hide"});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(lineCount(r.err), 1) << r.err;
        EXPECT_TRUE(contains(r.err, "case.VIMO2016NG")) << r.err;
        EXPECT_TRUE(contains(r.err, c.said)) << r.err;
        EXPECT_EQ(ReadWholeFile(dir / "out.txt"), kEarlierOutput);
    }
    // The whole set goes through.
    std::ofstream(dir / "case.VIMO2016NG", std::ios::binary | std::ios::trunc) << whole;
    const ChildRun r = runProgram(dir, {"case.VIMO2016NG", "/calc", "dtxout=out.txt", "-hide"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
}

namespace {

// The sample set with its first block changed, packed as the window saves it.
template <typename Change>
std::string sampleSetWithFirstBlock(const fs::path& scratch, Change change) {
    std::vector<std::vector<std::u16string>> blocks = sampleSetBlocks();
    change(blocks.front());
    {
        TW7QFile out(utf8ToUtf16(scratch.string()), true);
        out.Clear();
        for (const auto& b : blocks)
            out.AddBlock(b, true, u"", false);
        out.Save();
    }
    return ReadWholeFile(scratch);
}

// The 1-based number of the block's first line that starts so.
int blockLineStarting(const std::vector<std::u16string>& block, std::u16string_view start) {
    for (size_t i = 0; i < block.size(); ++i)
        if (block[i].starts_with(start))
            return static_cast<int>(i + 1);
    return 0;
}

} // namespace

// A line of a saved set's block that no document reads (a field after another writer's section,
// among the document's settings, under a misspelled field section) used to vanish with exit 0.
// A set with a byte after its trailer, or cut before its end, was only "of an unknown format or
// damaged", and its heading line was never checked. Each ends with 1 and one line saying what is
// wrong and where; the earlier output and the set stay byte for byte.
TEST_F(BatchFiles, ASavedSetsLostLinesItsEndAndItsHeadingAreNamed) {
    const std::string whole = packedSampleSet(dir / "scratch.VIMO2016NG");
    const size_t trailer = whole.rfind("\xFD\xFD\xFDW7Q_");
    const size_t headingEnd = whole.find('\n');
    ASSERT_NE(trailer, std::string::npos);
    const std::string id = whole.substr(15, headingEnd - 16);
    std::vector<std::u16string> first = sampleSetBlocks().front();
    const int line37 = blockLineStarting(first, u"37=");
    const int lineFormulData = blockLineStarting(first, u"[FormulData]");
    ASSERT_GT(line37, lineFormulData);
    const auto at = [](std::vector<std::u16string>& b, int line) {
        return b.begin() + static_cast<ptrdiff_t>(line - 1);
    };
    const struct {
        const char* what;
        std::string bytes;
        std::string said;
    } cases[] = {
        {"a field after another writer's section",
         sampleSetWithFirstBlock(dir / "s1.VIMO2016NG",
                                 [&](auto& b) { b.insert(at(b, line37), u"[Uwagi]"); }),
         "pole 37, wiersz " + std::to_string(line37 + 1) +
             " bloku: wiersz stoi w sekcji [Uwagi], której program nie zna"},
        {"a field among the document's settings",
         sampleSetWithFirstBlock(dir / "s2.VIMO2016NG",
                                 [&](auto& b) {
                                     const std::u16string field = *at(b, line37);
                                     b.erase(at(b, line37));
                                     b.insert(at(b, lineFormulData), field);
                                 }),
         "pole 37, wiersz " + std::to_string(lineFormulData) +
             " bloku: wiersz stoi w sekcji [PARAM]"},
        {"a misspelled field section",
         sampleSetWithFirstBlock(dir / "s3.VIMO2016NG",
                                 [&](auto& b) { *at(b, lineFormulData) = u"[FormulDta]"; }),
         " bloku: wiersz stoi w sekcji [FormulDta], której program nie zna"},
        {"a byte after the trailer", whole + "x",
         "jest uszkodzony: po zakończeniu pliku następuje jeszcze 1 B danych; dane nie zostały "
         "wczytane."},
        {"a line end after the trailer", whole + "\r\n",
         "jest uszkodzony: po zakończeniu pliku następuje jeszcze 2 B danych;"},
        {"its last byte cut", whole.substr(0, whole.size() - 1),
         "jest uszkodzony: plik ucięty (niepełne zakończenie pliku);"},
        {"cut before its trailer", whole.substr(0, trailer),
         "jest uszkodzony: plik ucięty (brak zakończenia pliku);"},
        {"cut inside its last block", whole.substr(0, trailer - 10),
         "jest uszkodzony: plik ucięty (brak zakończenia pliku);"},
        {"a NUL in its heading", whole.substr(0, 16) + std::string(1, '\0') + whole.substr(17),
         "jest uszkodzony: nagłówek pliku (wiersz 1: \"W7Q_V_1.0.0 " + id.substr(0, 1) + "\\x00" +
             id.substr(2) + " \") zawiera bajt 0x00;"},
        {"a heading of a later version", "\xFF\xFF\xFFW7Q_V_2.0.0" + whole.substr(14),
         "został zapisany nowszą wersją programu: nagłówek pliku (wiersz 1: \"W7Q_V_2.0.0 " + id +
             " \") podaje wersję 2.0.0, a program czyta pliki w wersji 1.0;"},
        {"a heading of an earlier version", "\xFF\xFF\xFFW7Q_V_0.9.0" + whole.substr(14),
         "jest uszkodzony: nagłówek pliku (wiersz 1: \"W7Q_V_0.9.0 " + id +
             " \") podaje wersję "
             "0.9.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.bytes, whole);
        std::ofstream(dir / "case.VIMO2016NG", std::ios::binary | std::ios::trunc) << c.bytes;
        std::ofstream(dir / "out.txt", std::ios::binary | std::ios::trunc) << kEarlierOutput;
        const ChildRun r = runProgram(dir, {"case.VIMO2016NG", "/calc", "dtxout=out.txt", "-hide"});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(lineCount(r.err), 1) << r.err;
        EXPECT_TRUE(contains(r.err, "case.VIMO2016NG")) << r.err;
        EXPECT_TRUE(contains(r.err, c.said)) << r.err;
        EXPECT_FALSE(contains(r.err, "nieznany format")) << r.err;
        EXPECT_EQ(ReadWholeFile(dir / "out.txt"), kEarlierOutput);
        EXPECT_EQ(ReadWholeFile(dir / "case.VIMO2016NG"), c.bytes);
    }
}

namespace {

// A file of the test with the bytes, opened with the flags (and left open for the caller).
int openWith(const fs::path& file, const std::string& bytes, int flags) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    const int fd = ::open(file.c_str(), flags | O_CLOEXEC);
    EXPECT_GE(fd, 0) << file;
    return fd;
}

// Everything a pipe holds once its writers are gone.
std::string drained(int fd) {
    std::string got;
    char buf[4096];
    ssize_t n = 0;
    while ((n = ::read(fd, buf, sizeof buf)) > 0)
        got.append(buf, static_cast<size_t>(n));
    return got;
}

} // namespace

// An output that names a descriptor of the program (/dev/stdout, /dev/fd/1, /proc/self/fd/1,
// also through a link of the user's) used to follow the link to what stands behind it: a file
// had a new one renamed over it (">> log" lost the log's lines, a script's "A" before the run was
// lost and its "B" after it went to the unlinked file), a pipe failed with 2 as a file named
// "pipe:[N]". It is written through the descriptor, as the shell's ">" writes: whatever it is,
// nothing else is lost. A descriptor open only for reading is refused with 2.
TEST_F(BatchFiles, ADescriptorOfTheProgramIsWrittenThroughWhateverStandsBehindIt) {
    const std::string expected = plainOutput();
    ASSERT_FALSE(expected.empty());
    fs::create_symlink("/dev/stdout", dir / "wyjscie");
    enum class Kind { Appended, Script, Pipe };
    const struct {
        const char* what;
        const char* output;
        Kind kind;
    } cases[] = {
        {">> log", "/dev/stdout", Kind::Appended},
        {"{ echo A; prog; echo B; } > all", "/dev/stdout", Kind::Script},
        {"| cat", "/dev/stdout", Kind::Pipe},
        {"/proc/self/fd/1 | cat", "/proc/self/fd/1", Kind::Pipe},
        {"/dev/fd/1 >> log", "/dev/fd/1", Kind::Appended},
        {"a link of the user's to /dev/stdout, >> log", "wyjscie", Kind::Appended},
        {"a link of the user's to /dev/stdout, | cat", "wyjscie", Kind::Pipe},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> args = {"dtx=in.dtx", "/calc",
                                               std::string("dtxout=") + c.output, "-hide"};
        if (c.kind == Kind::Pipe) {
            int ends[2];
            ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
            const ChildRun r = runProgram(dir, args, {}, {ends[1], {}});
            ::close(ends[1]);
            const std::string got = drained(ends[0]);
            ::close(ends[0]);
            EXPECT_EQ(r.exitCode, 0) << r.err;
            EXPECT_EQ(r.err, "");
            EXPECT_EQ(got, expected);
            continue;
        }
        const bool appended = c.kind == Kind::Appended;
        const std::string before = appended ? "earlier line\n" : "";
        const int fd = openWith(dir / "log.txt", before, O_WRONLY | (appended ? O_APPEND : 0));
        if (!appended) {
            ASSERT_EQ(::write(fd, "A\n", 2), 2);
        }
        const ChildRun r = runProgram(dir, args, {}, {fd, {}});
        if (!appended) {
            ASSERT_EQ(::write(fd, "B\n", 2), 2);
        }
        ::close(fd);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(ReadWholeFile(dir / "log.txt"),
                  appended ? before + expected : "A\n" + expected + "B\n");
        EXPECT_EQ(kindOf(dir / "log.txt"), S_IFREG);
    }
    // A descriptor the program cannot write through.
    const int fd = openWith(dir / "log.txt", "earlier line\n", O_RDONLY);
    const ChildRun r =
        runProgram(dir, {"dtx=in.dtx", "/calc", "dtxout=/dev/stdout", "-hide"}, {}, {fd, {}});
    ::close(fd);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(lineCount(r.err), 1) << r.err;
    EXPECT_TRUE(contains(r.err, "/dev/stdout (deskryptor 1 nie jest otwarty do zapisu) ."))
        << r.err;
    EXPECT_EQ(ReadWholeFile(dir / "log.txt"), "earlier line\n");
}

// With standard output closed (">&-") an output named "/dev/fd/1", "/dev/stdout" or
// "/proc/self/fd/1" used to end with 0 and the output gone: the output's own scratch file had
// taken descriptor 1, and the output was written into it. No descriptor the caller did not give
// is taken as the output, a closed standard one (alone or with others) or a number the program
// opens files under: refused with 2 before the input is read, with the line of a descriptor that
// cannot be written, and nothing is left behind. With stderr closed only the exit code tells.
TEST_F(BatchFiles, ADescriptorTheCallerDidNotGiveIsNeverTheOutput) {
    fs::create_symlink("/dev/stdout", dir / "wyjscie");
    const struct {
        std::vector<int> closed;
        const char* output;
        int descriptor;
    } cases[] = {
        {{1}, "/dev/fd/1", 1},
        {{1}, "/dev/stdout", 1},
        {{1}, "/proc/self/fd/1", 1},
        {{1}, "wyjscie", 1},
        {{0, 1}, "/dev/fd/1", 1},
        {{0, 1}, "/proc/self/fd/1", 1},
        {{0}, "/dev/fd/0", 0},
        {{0}, "/dev/stdin", 0},
        {{1, 2}, "/dev/stdout", 1},
        {{2}, "/dev/stderr", 2},
        {{0, 1, 2}, "/dev/fd/2", 2},
        {{3}, "/dev/fd/3", 3},
        {{3, 4, 5, 6, 7, 8}, "/proc/self/fd/5", 5},
        {{0, 9}, "/dev/fd/9", 9},
    };
    for (const auto& c : cases) {
        std::string closed;
        for (const int fd : c.closed)
            closed += std::to_string(fd) + " ";
        SCOPED_TRACE(std::string(c.output) + ", closed: " + closed);
        ChildSetup setup;
        setup.closed = c.closed;
        const ChildRun r = runProgram(
            dir, {"dtx=in.dtx", "/calc", std::string("dtxout=") + c.output, "-hide"}, {}, setup);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        if (std::find(c.closed.begin(), c.closed.end(), 2) == c.closed.end()) {
            EXPECT_EQ(lineCount(r.err), 1) << r.err;
            EXPECT_TRUE(contains(r.err, std::string("Wystąpił błąd w zapisie pliku: ") + c.output +
                                            " (deskryptor " + std::to_string(c.descriptor) +
                                            " nie jest otwarty do zapisu) ."))
                << r.err;
        } else {
            EXPECT_EQ(r.err, "");
        }
        std::set<std::string> left;
        for (const auto& e : fs::directory_iterator(dir))
            left.insert(e.path().filename().string());
        EXPECT_EQ(left, (std::set<std::string>{"in.dtx", "stderr.txt", "wyjscie"}));
    }
}

// A file the run opens (the output's own temporary file, the scratch file of an output written
// straight through) used to take the number of a standard descriptor the caller closed: with
// stderr closed, the run's warnings were written into the output. Whatever standard descriptors
// are closed, the output is the one a run with all three gives, the warnings go to stderr when it
// is there, and an output on a standard descriptor that was given is written through it.
TEST_F(BatchFiles, ClosedStandardDescriptorsTakeNoFileOfTheRun) {
    std::string text = ReadWholeFile(dir / "in.dtx");
    const std::string line37 = "\r\n37=60000.00\r\n";
    const size_t at = text.find(line37);
    ASSERT_NE(at, std::string::npos);
    // A field given twice: a warning on stderr, the last value taken.
    text.insert(at + line37.size(), "37=60000.00\r\n");
    std::ofstream(dir / "in.dtx", std::ios::binary | std::ios::trunc) << text;
    const ChildRun plain = runProgram(dir, {"dtx=in.dtx", "/calc", "dtxout=plain.txt", "-hide"});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    ASSERT_EQ(lineCount(plain.err), 1) << plain.err;
    ASSERT_TRUE(contains(plain.err, "Ostrzeżenie: ")) << plain.err;
    const std::string expected = ReadWholeFile(dir / "plain.txt");
    const std::vector<std::vector<int>> closedSets = {{0},    {1},    {2},      {0, 1},
                                                      {0, 2}, {1, 2}, {0, 1, 2}};
    for (const std::vector<int>& closed : closedSets) {
        const bool stderrOpen = std::find(closed.begin(), closed.end(), 2) == closed.end();
        const bool stdoutOpen = std::find(closed.begin(), closed.end(), 1) == closed.end();
        SCOPED_TRACE("closed: " + std::to_string(closed.front()) + ".." +
                     std::to_string(closed.back()));
        fs::remove(dir / "out.txt");
        ChildSetup setup;
        setup.closed = closed;
        ChildRun r = runProgram(dir, {"dtx=in.dtx", "/calc", "dtxout=out.txt", "-hide"}, {}, setup);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, stderrOpen ? plain.err : "");
        EXPECT_EQ(ReadWholeFile(dir / "out.txt"), expected);
        if (!stdoutOpen)
            continue;
        // Standard output given as a pipe, the others closed.
        int ends[2];
        ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
        setup.standardOutput = ends[1];
        r = runProgram(dir, {"dtx=in.dtx", "/calc", "dtxout=/dev/stdout", "-hide"}, {}, setup);
        ::close(ends[1]);
        const std::string got = drained(ends[0]);
        ::close(ends[0]);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, stderrOpen ? plain.err : "");
        EXPECT_EQ(got, expected);
    }
}

// A saved set's run with its output on the set itself, by its name, through a link or through
// the program's standard output appended to it, used to replace the set with a data text (or
// append one to it), exit 0, and the set no longer opened. The output is of another kind than
// the file it would replace: refused with 2, the set untouched. A data text's output on the data
// text itself is of its own kind and is written.
TEST_F(BatchFiles, AnOutputOnAFileTheRunReadOfAnotherKindIsRefused) {
    fs::copy_file(fs::path(samplesDir()) / "PIT37_przyklad.VIMO2016NG", dir / "set.VIMO2016NG");
    const std::string set = ReadWholeFile(dir / "set.VIMO2016NG");
    fs::create_symlink("set.VIMO2016NG", dir / "link.txt");
    const struct {
        const char* what;
        std::vector<std::string> args;
        bool standardOutputOnTheSet;
        const char* said;
    } cases[] = {
        {"the set by its name",
         {"set.VIMO2016NG", "/calc", "dtxout=set.VIMO2016NG", "-hide"},
         false,
         "Wystąpił błąd w zapisie pliku: set.VIMO2016NG (to wczytany plik zestawu; tekst danych "
         "zastąpiłby go, podaj inny plik wynikowy) ."},
        {"through a link",
         {"set.VIMO2016NG", "/calc", "dtxout=link.txt", "-hide"},
         false,
         "link.txt (prowadzi do wczytanego pliku zestawu set.VIMO2016NG;"},
        {"standard output appended to the set",
         {"set.VIMO2016NG", "/calc", "dtxout=/dev/stdout", "-hide"},
         true,
         "/dev/stdout (prowadzi do wczytanego pliku zestawu set.VIMO2016NG;"},
        {"with a data text beside it",
         {"set.VIMO2016NG", "dtx=in.dtx", "/calc", "dtxout=set.VIMO2016NG", "-hide"},
         false,
         "set.VIMO2016NG (to wczytany plik zestawu;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ChildRun r;
        if (c.standardOutputOnTheSet) {
            const int fd =
                ::open((dir / "set.VIMO2016NG").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
            ASSERT_GE(fd, 0);
            r = runProgram(dir, c.args, {}, {fd, {}});
            ::close(fd);
        } else {
            r = runProgram(dir, c.args);
        }
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(lineCount(r.err), 1) << r.err;
        EXPECT_TRUE(contains(r.err, c.said)) << r.err;
        EXPECT_EQ(ReadWholeFile(dir / "set.VIMO2016NG"), set);
        EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
    }
    const ChildRun r = runProgram(dir, {"dtx=in.dtx", "/calc", "dtxout=in.dtx", "-hide"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(contains(ReadWholeFile(dir / "in.dtx"), "\r\n113=8523.00\r\n"));
}

// A field name of megabytes (a line without "=", or a long name before it) used to be kept as a
// field, the calculation queue asking some 460 bytes of memory per byte of it (1 MB: 462 MB),
// exit 0. A name beyond 255 characters ends the run with 1 naming its line, on the data text's
// road and the saved set's; the earlier output stays. A name of 255 is kept with its warning.
TEST_F(BatchFiles, AFieldNameBeyondItsLimitIsRefusedWithItsLine) {
    const std::string sample = ReadWholeFile(dir / "in.dtx");
    const int line37 = FirstLineStarting(sample, "37=");
    ASSERT_GT(line37, 0);
    auto withLineAfter37 = [&](const std::string& line) {
        std::string text = sample;
        const std::string after = "\r\n37=60000.00\r\n";
        const size_t at = text.find(after);
        EXPECT_NE(at, std::string::npos);
        text.insert(at + after.size(), line + "\r\n");
        return text;
    };
    const std::string megabyte(1024 * 1024, 'N');
    const std::string beyond(256, 'N');
    std::vector<std::vector<std::u16string>> blocks = sampleSetBlocks();
    ASSERT_EQ(blocks.size(), 2u);
    for (size_t i = 0; i < blocks[0].size(); ++i)
        if (blocks[0][i].starts_with(u"37=")) {
            blocks[0].insert(blocks[0].begin() + static_cast<ptrdiff_t>(i) + 1,
                             utf8ToUtf16(megabyte));
            break;
        }
    {
        TW7QFile out(utf8ToUtf16((dir / "long.VIMO2016NG").string()), true);
        out.Clear();
        for (const auto& b : blocks)
            out.AddBlock(b, true, u"", false);
        out.Save();
    }
    const struct {
        const char* what;
        std::string text; // a data text (empty: the saved set)
        std::string said;
    } cases[] = {
        {"a name of 256 before \"=\"", withLineAfter37(beyond + "=1"),
         "pole " + std::string(60, 'N') + "… (256 znaków), wiersz " + std::to_string(line37 + 1) +
             ": nazwa pola ma 256 znaków, a może mieć najwyżej 255."},
        {"a line of a megabyte without \"=\"", withLineAfter37(megabyte),
         "… (1048576 znaków), wiersz " + std::to_string(line37 + 1) +
             ": nazwa pola ma 1048576 znaków"},
        {"a saved set's line of a megabyte", "",
         "Błędne dane w pliku long.VIMO2016NG: dokument PIT37_23"},
        // The refusal of a letter the output cannot hold used to print the name whole.
        {"a name of a megabyte with a letter Windows-1250 has not",
         [&] {
             std::string text = utf16ToUtf8(cp1250ToUtf16(withLineAfter37(megabyte + "=@")));
             return text.replace(text.find("=@"), 2, "=\xE4\xB8\xAD");
         }(),
         "pole " + std::string(60, 'N') + "… (1048576 znaków), wiersz " +
             std::to_string(line37 + 1) + ": znaku \"\xE4\xB8\xAD\" nie da się zapisać"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(dir / "out.txt", std::ios::binary | std::ios::trunc) << kEarlierOutput;
        std::ofstream(dir / "long.dtx", std::ios::binary | std::ios::trunc) << c.text;
        const ChildRun r = runProgram(dir, {c.text.empty() ? "long.VIMO2016NG" : "dtx=long.dtx",
                                            "/calc", "dtxout=out.txt", "-hide"});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(lineCount(r.err), 1) << r.err.substr(0, 400);
        EXPECT_LT(r.err.size(), 400u);
        EXPECT_TRUE(contains(r.err, c.said)) << r.err.substr(0, 400);
        EXPECT_EQ(ReadWholeFile(dir / "out.txt"), kEarlierOutput);
    }
    std::ofstream(dir / "long.dtx", std::ios::binary | std::ios::trunc)
        << withLineAfter37(std::string(255, 'N') + "=1");
    const ChildRun r = runProgram(dir, {"dtx=long.dtx", "/calc", "dtxout=out.txt", "-hide"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(lineCount(r.err), 1) << r.err;
    EXPECT_TRUE(contains(r.err, "pole nie występuje w formularzu")) << r.err;
}

// A data text naming 100 000 fields its form does not have (a saved set of 303 KB packs it)
// asked some 700 MB, each kept as a field of its own, and went through with a warning for each.
// A document may name at most 10 000 such fields: one more ends the run with 1 naming the line
// where the reading stopped, on the data text's road and the saved set's, and the earlier
// output stays; a few less go through with their warnings, and so do as many as make 10 000
// with the settlement way's field the sample gives: the form's own sub-fields named by their
// numbers before their tables made them (1038, 1099 and 1116 of the sample) are no names the
// form lacks, where they used to be counted and the document refused at 1038, a field the
// form has.
TEST_F(BatchFiles, ADocumentNamingMoreFieldsThanAFormHasIsRefused) {
    constexpr int kUndefinedFieldLimit = formdoc::kUndefinedFieldLimit;
    auto names = [](int count) {
        std::vector<std::string> lines;
        for (int i = 1; i <= count; ++i)
            lines.push_back("OBCE" + std::to_string(i) + "=1");
        return lines;
    };
    const std::string sample = ReadWholeFile(dir / "in.dtx");
    auto withLinesAfter37 = [&](int count) {
        std::string text = sample;
        const std::string after = "\r\n37=60000.00\r\n";
        const size_t at = text.find(after);
        EXPECT_NE(at, std::string::npos);
        std::string added;
        for (const std::string& l : names(count))
            added += l + "\r\n";
        text.insert(at + after.size(), added);
        return text;
    };
    std::vector<std::vector<std::u16string>> blocks = sampleSetBlocks();
    ASSERT_EQ(blocks.size(), 2u);
    const auto at37 = std::find_if(blocks[0].begin(), blocks[0].end(),
                                   [](const std::u16string& l) { return l.starts_with(u"37="); });
    ASSERT_NE(at37, blocks[0].end());
    std::vector<std::u16string> added;
    for (const std::string& l : names(kUndefinedFieldLimit + 1))
        added.push_back(utf8ToUtf16(l));
    blocks[0].insert(at37 + 1, added.begin(), added.end());
    {
        TW7QFile out(utf8ToUtf16((dir / "obce.VIMO2016NG").string()), true);
        out.Clear();
        for (const auto& b : blocks)
            out.AddBlock(b, true, u"", false);
        out.Save();
    }
    const std::string said = "dokument PIT37_23 (ID=PRZYKLAD-PIT37)";
    const std::string why = "dokument podaje więcej niż " + std::to_string(kUndefinedFieldLimit) +
                            " pól, których nie ma w formularzu";
    for (const bool set : {false, true}) {
        SCOPED_TRACE(set ? "a saved set" : "a data text");
        std::ofstream(dir / "out.txt", std::ios::binary | std::ios::trunc) << kEarlierOutput;
        std::ofstream(dir / "obce.dtx", std::ios::binary | std::ios::trunc)
            << withLinesAfter37(kUndefinedFieldLimit + 1);
        const ChildRun r =
            runProgram(dir, {set ? "obce.VIMO2016NG" : "dtx=obce.dtx", "dtxout=out.txt", "-hide"});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(lineCount(r.err), 1) << r.err.substr(0, 400);
        EXPECT_TRUE(contains(r.err, said)) << r.err.substr(0, 400);
        EXPECT_TRUE(contains(r.err, why)) << r.err.substr(0, 400);
        EXPECT_EQ(ReadWholeFile(dir / "out.txt"), kEarlierOutput);
    }
    std::ofstream(dir / "obce.dtx", std::ios::binary | std::ios::trunc)
        << withLinesAfter37(kUndefinedFieldLimit - 10);
    const ChildRun r = runProgram(dir, {"dtx=obce.dtx", "dtxout=out.txt", "-hide"});
    EXPECT_EQ(r.exitCode, 0) << r.err.substr(0, 400);
    EXPECT_EQ(lineCount(r.err), kUndefinedFieldLimit - 10);
    EXPECT_NE(ReadWholeFile(dir / "out.txt"), kEarlierOutput);
    std::ofstream(dir / "out.txt", std::ios::binary | std::ios::trunc) << kEarlierOutput;
    std::ofstream(dir / "obce.dtx", std::ios::binary | std::ios::trunc)
        << withLinesAfter37(kUndefinedFieldLimit - 1);
    const ChildRun atTheLimit = runProgram(dir, {"dtx=obce.dtx", "dtxout=out.txt", "-hide"});
    EXPECT_EQ(atTheLimit.exitCode, 0)
        << atTheLimit.err.substr(atTheLimit.err.size() > 400 ? atTheLimit.err.size() - 400 : 0);
    EXPECT_EQ(lineCount(atTheLimit.err), kUndefinedFieldLimit - 1);
    EXPECT_NE(ReadWholeFile(dir / "out.txt"), kEarlierOutput);
}

// A run whose output disk had room for the output once used to fail with "brak miejsca na
// dysku": the sets went to a scratch file beside the output and were copied from there into the
// output's temporary file, so the run needed twice the output's size. They are written once, into
// the output's own file. The disk is a file system of the child's own (skipped where the test may
// not make one); one with less room than the output still fails with the reason.
TEST_F(BatchFiles, AnOutputNeedsItsRoomOnceNotTwice) {
    const std::string sample = ReadWholeFile(dir / "in.dtx");
    std::string sets;
    for (int i = 0; i < 3; ++i) {
        std::string t = sample;
        for (const char* id : {"=PRZYKLAD-PIT37", "=PRZYKLAD-PITO"})
            for (size_t at = t.find(id); at != std::string::npos; at = t.find(id, at + 1))
                t.insert(at + 1, "S" + std::to_string(i) + "-");
        sets += t;
    }
    std::ofstream(dir / "sets.dtx", std::ios::binary) << sets;
    ChildRun plain = runProgram(dir, {"dtx=sets.dtx", "/calc", "dtxout=plain.txt", "-hide"});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    const size_t size = ReadWholeFile(dir / "plain.txt").size();
    ASSERT_GT(size, 3 * 8192u);
    fs::create_directory(dir / "dysk");
    const size_t page = 4096;
    const size_t once = (size + page - 1) / page * page + page;
    const struct {
        size_t room;
        int exitCode;
    } cases[] = {{once, 0}, {once - 3 * page, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        const std::string disk = (dir / "dysk").string();
        const std::string options = "size=" + std::to_string(c.room);
        auto ownDisk = [&] {
            return ::unshare(CLONE_NEWNS) == 0 &&
                   ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                   ::mount("tmpfs", disk.c_str(), "tmpfs", 0, options.c_str()) == 0;
        };
        const ChildRun r = runProgram(
            dir, {"dtx=sets.dtx", "/calc", "dtxout=dysk/out.txt", "-hide"}, {}, {-1, ownDisk});
        if (r.exitCode == kChildSetupRefused)
            GTEST_SKIP() << "a file system of the test's own cannot be made here";
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        if (c.exitCode == 0)
            EXPECT_EQ(r.err, "");
        else
            EXPECT_TRUE(contains(r.err, "dysk/out.txt (brak miejsca na dysku) .")) << r.err;
    }
}

// A damaged form project beside the data text used to end the run with 1 and nothing on
// stderr. The line names the file and why; the earlier output stays.
TEST_F(BatchFiles, ADamagedFormProjectBesideTheDataIsNamed) {
    const fs::path project = dir / "PIT37_23.ZrDEF";
    const struct {
        const char* what;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"not a container", "to nie jest definicja formularza", "nieznany format pliku"},
        {"empty", "", "nieznany format pliku"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(project, std::ios::binary | std::ios::trunc) << c.bytes;
        std::ofstream(dir / "out.txt", std::ios::binary | std::ios::trunc) << kEarlierOutput;
        const ChildRun r = runProgram(dir, {"dtx=in.dtx", "/calc", "dtxout=out.txt", "-hide"});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(lineCount(r.err), 1) << r.err;
        EXPECT_TRUE(contains(r.err, "Plik definicji dokumentu ./PIT37_23.ZrDEF jest uszkodzony: " +
                                        std::string(c.why)))
            << r.err;
        EXPECT_EQ(ReadWholeFile(dir / "out.txt"), kEarlierOutput);
    }
}

// An input name the system refuses for its length used to be "not found".
TEST_F(BatchFiles, AnInputNameTooLongIsSaidToBeTooLong) {
    const std::string longPath = (dir / std::string(300, 'a')).string() + ".dtx";
    const std::string deepPath = [&] {
        std::string p = dir.string();
        while (p.size() < 5000)
            p += "/" + std::string(200, 'b');
        return p + "/set.VIMO2016NG";
    }();
    const struct {
        const char* what;
        std::vector<std::string> args;
    } cases[] = {
        {"a data text's name beyond a name's limit", {"dtx=" + longPath, "/calc", "-hide"}},
        {"a saved set's path beyond a path's limit", {deepPath, "/calc", "-hide"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ChildRun r = runProgram(dir, c.args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(lineCount(r.err), 1) << r.err;
        EXPECT_TRUE(contains(r.err, "jest zbyt długa")) << r.err;
        EXPECT_FALSE(contains(r.err, "Nie znalazłem pliku")) << r.err;
    }
}

} // namespace vimo::app::test::batch_files
