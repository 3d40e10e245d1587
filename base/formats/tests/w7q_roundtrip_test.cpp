/*
 * Writes containers with TW7QFile, reads them back with the same class and passes them to a Python
 * script as a second reader. A writer here is opened with true and saves when it goes out of
 * scope, so each test closes the writer's block before it looks at the file. Blocks come back in
 * the order they were added. The script's report starts a line for each block with its kind, and
 * the tests compare those words with what they wrote.
 */
#include "base/formats/W7QFile.h"

#include "TempFolder.h"
#include "W7QTestFiles.h"

#include <cstdio>
#include <gtest/gtest.h>

using namespace vimo;

namespace {

// The shell merges stderr into stdout, so a Python traceback ends up in the returned text. A
// non-zero exit status puts "FAILED: " in front, which spoils the first word the callers compare.
// The path stands between single quotes and must not contain one.
std::string runChecker(const std::string& path) {
    const std::string command =
        std::string("python3 '") + VIMO_TEST_DATA_DIR + "/w7q_check.py' '" + path + "' 2>&1";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return "no checker";
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, pipe))
        output.append(buf, n);
    const int status = ::pclose(pipe);
    return status == 0 ? output : "FAILED: " + output;
}

// Asked once per test program: an interpreter's start costs a second on a loaded machine.
bool havePython() {
    static const bool have = std::system("python3 -c 'import zlib' >/dev/null 2>&1") == 0;
    return have;
}

} // namespace

TEST(W7QRoundTrip, OneUncompressedBinaryBlockIsByteExact) {
    TempFolder dir;
    const std::string path = dir.file("one.w7q");
    {
        TW7QFile w(wide(path), true);
        w.SetIdFile(u"X1");
        w.Clear();
        const std::string abc = "abc";
        EXPECT_EQ(w.AddBlock(&abc, false, u"", true, u"B1"), u"B1");
    }
    // The stored checksum is CRC-32 without the final inversion: "abc" has the usual CRC
    // 891568578, and 4294967295 - 891568578 = 3403398717.
    EXPECT_EQ(readBytes(path), std::string("\xFF\xFF\xFFW7Q_V_1.0.0 X1 \n"
                                           "\xFE\xFE\xFEW7Q_Bin_V_1.0.0 B1 3 3403398717 \n"
                                           "abc"
                                           "\xFD\xFD\xFDW7Q_00000001"));
}

struct KindCase {
    const char* kind;
    bool compress;
    bool scramble;
    bool binary;
    bool asLines;
};

TEST(W7QRoundTrip, AllEightKindsAndAnEmptyBlockReadBackAndPassTheChecker) {
    const KindCase cases[] = {
        {"Bin", false, false, true, false},  {"BinZ", true, false, true, false},
        {"BinC", false, true, true, false},  {"BinZC", true, true, true, false},
        {"UTF8", false, false, false, true}, {"UTF8Z", true, false, false, true},
        {"UTF8C", false, true, false, true}, {"UTF8ZC", true, true, false, true},
    };
    std::string binary;
    // 37 is odd, so the first 256 steps already give all 256 byte values, including zero, line
    // ends and the marker bytes 0xFD to 0xFF.
    for (int i = 0; i < 600; ++i)
        binary += static_cast<char>((i * 37) & 0xFF);
    const std::vector<std::u16string> lines = {u"[BEGINDATA]", u"Zażółć gęślą jaźń", u"",
                                               u"[ENDDATA]"};
    TempFolder dir;
    const std::string path = dir.file("kinds.w7q");
    {
        TW7QFile w(wide(path), true);
        for (const auto& c : cases) {
            if (c.asLines)
                w.AddBlock(lines, c.compress, c.scramble ? u"x" : u"", c.binary);
            else
                w.AddBlock(&binary, c.compress, c.scramble ? u"x" : u"", c.binary);
            const std::string header = readBytes(path); // nothing is written before the end
            EXPECT_TRUE(header.empty());
        }
        const std::string empty;
        w.AddBlock(&empty, false, u"", true, u"EMPTY");
        EXPECT_EQ(w.InfoBlock().blockSize, 0);
        // With no bytes to process, the checksum stays at its starting value, 0xFFFFFFFF.
        EXPECT_EQ(w.InfoBlock().blockCRC, 4294967295u);
    }
    EXPECT_NE(readBytes(path).find("W7Q_Bin_V_1.0.0 EMPTY 0 4294967295 \n"), std::string::npos);

    TW7QFile r(wide(path), false);
    EXPECT_EQ(r.BlockCount(), 9);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_FALSE(r.Eof());
        if (c.asLines) {
            std::vector<std::u16string> got;
            r.LoadBlock(got);
            EXPECT_EQ(got, lines);
        } else {
            std::string got;
            r.LoadBlock(got);
            EXPECT_EQ(got, binary);
        }
        EXPECT_EQ(r.Err(), 0);
        EXPECT_EQ(r.InfoBlock().isCompress, c.compress);
        EXPECT_EQ(r.InfoBlock().isCrypt, c.scramble);
        EXPECT_EQ(r.InfoBlock().IsBin, c.binary);
    }
    // LoadBlock appends to the string it is given, so an empty block must leave "kept" as it was.
    std::string empty = "kept";
    EXPECT_EQ(r.LoadBlock(empty), u"EMPTY");
    EXPECT_EQ(empty, "kept");
    EXPECT_TRUE(r.Eof());

    // The skip comes after the C++ checks, so those still count on a machine without Python.
    if (!havePython())
        GTEST_SKIP() << "python3 with zlib is not installed";
    const std::string report = runChecker(path);
    std::string expected;
    for (const auto& c : cases)
        expected += std::string(c.kind) + " ";
    std::string kinds;
    // Collects the first word of each report line. On a last line without a newline, eol is npos
    // and substr takes the rest.
    for (size_t at = 0; at < report.size();) {
        const auto eol = report.find('\n', at);
        const std::string line = report.substr(at, eol - at);
        kinds += line.substr(0, line.find(' ')) + " ";
        at = eol == std::string::npos ? report.size() : eol + 1;
    }
    // The extra "Bin " is the EMPTY block, written after the eight kinds.
    EXPECT_EQ(kinds, expected + "Bin ") << report;
}

TEST(W7QRoundTrip, CheckerAcceptsWhatUpdateAndGeneratedIdsProduce) {
    if (!havePython())
        GTEST_SKIP() << "python3 with zlib is not installed";
    TempFolder dir;
    const std::string first = dir.file("first.w7q");
    std::string big;
    for (int i = 0; i < 50000; ++i)
        big += static_cast<char>('a' + i % 7);
    {
        TW7QFile w(wide(first), true);
        w.AddBlock(std::vector<std::u16string>{}, false, u"", false);
        w.AddBlock(&big, true, u"", true);
        // This block is packed and scrambled in the source. Update runs without a handler, so it
        // copies the block, and the second report must show it as UTF8Z: still packed, no longer
        // scrambled, under the same id.
        w.AddBlock(std::vector<std::u16string>{u"#001_PIT37", u"ąę"}, true, u"x", false,
                   u"#001_PIT37_23");
    }
    const std::string firstReport = runChecker(first);
    EXPECT_EQ(firstReport.substr(0, 5), "UTF8 ") << firstReport;
    const std::string second = dir.file("second.w7q");
    {
        TW7QFile r(wide(first), false);
        r.Update(wide(second), true, TW7QDefaultMode::dm_Text);
    }
    const std::string report = runChecker(second);
    EXPECT_EQ(report.find("FAILED"), std::string::npos) << report;
    EXPECT_NE(report.find("UTF8Z #001_PIT37_23 "), std::string::npos) << report;
}
