// The batch road at the edges of its files, run as a user runs it: outputs that are devices,
// FIFOs or folders, a damaged form project beside the data, a saved set missing a block or
// with a block that does not read, and input names longer than the system takes.

#include "base/formats/W7QFile.h"
#include "base/formats/tests/FileText.h"
#include "desktop/app/tests/ChildRun.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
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
    std::vector<Case> cases = {{"folder", 0, 2, "folder: to jest folder, nie plik", S_IFDIR}};
    if (::geteuid() == 0) {
        cases.push_back({"pusty", 3, 0, "", S_IFCHR});
        cases.push_back({"pelny", 7, 2, "pelny: brak miejsca na dysku", S_IFCHR});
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
         "blok 2 nie daje się odczytać (po zakończeniu pliku następuje jeszcze " +
             std::to_string(whole.size()) + " B danych)"},
        {"eight digits after the trailer", whole + "00000002",
         "(po zakończeniu pliku następuje jeszcze 8 B danych)"},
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
