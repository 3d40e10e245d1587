#include "base/formats/W7QFile.h"
#include "base/formats/tests/FileText.h"
#include "base/program/UiServices.h"
#include "base/resources/ResourceMan.h"
#include "desktop/app/BatchRoad.h"
#include "desktop/app/CommandLineFiles.h"
#include "desktop/app/DataTextFile.h"
#include "desktop/app/tests/ChildRun.h"
#include "desktop/docwindow/data/FormulWindowData.h"
#include "desktop/docwindow/data/PlainDocuments.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "platform/AmountRange.h"
#include "platform/TextCodec.h"
#include "platform/tests/FileSizeLimit.h"
#include "resources/compiled/FormResources.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vimo::app::test {
const char* programLibrary();
const char* batchLibrary();
const char* samplesDir();
} // namespace vimo::app::test

using namespace vimo;
using namespace vimo::app;
using namespace vimo::app::test;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> lines(const std::string& bytes) {
    std::vector<std::string> out;
    std::string line;
    for (char c : bytes) {
        if (c == '\r')
            continue;
        if (c == '\n') {
            out.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty())
        out.push_back(line);
    return out;
}

bool has(const std::vector<std::string>& l, const std::string& line) {
    return std::find(l.begin(), l.end(), line) != l.end();
}

class BatchRoad : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("batch_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy_file(fs::path(samplesDir()) / "PIT37_przyklad.dtx", dir / "in.dtx");
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

} // namespace

TEST_F(BatchRoad, TheSampleIsCalculatedAndWrittenInWindows1250) {
    const ChildRun r = runProgram(dir, {"dtx=in.dtx", "/calc", "dtxout=out.txt", "-hide"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string bytes = ReadWholeFile(dir / "out.txt");
    const auto l = lines(bytes);
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l.front(), "[BEGINDATA]");
    EXPECT_EQ(l.back(), "[ENDDATA]");
    for (const char* line :
         {"[FileInfo]", "UseSymbols=PIT37_23,PITO_22", "[Files]", "ProjectSymbol=PIT37_23",
          "DedicationId=VIMO2016NG_2_0", "39=58665.00", "112=50439.00", "113=8523.00"})
        EXPECT_TRUE(has(l, line)) << line;
    EXPECT_TRUE(has(l, utf16ToCp1250(u16("DedicationName=Vimo2016 ZOQ wersja późniejsza od "
                                         "1.0.0.0"))));
    EXPECT_TRUE(std::any_of(l.begin(), l.end(), [](const std::string& s) {
        return s.starts_with("ProjectFileName=");
    }));
    // Windows-1250, not UTF-8.
    EXPECT_NE(bytes.find("p\xF3\x9Fniejsza"), std::string::npos);
}

TEST_F(BatchRoad, SwitchesAreFoundInAnyCaseAndWithoutCalcTheValuesStayAsLoaded) {
    const ChildRun r = runProgram(dir, {"DTX=in.dtx", "-DtxOut=out.txt", "/HIDE"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const auto l = lines(ReadWholeFile(dir / "out.txt"));
    EXPECT_TRUE(has(l, "37=60000.00"));
    EXPECT_FALSE(has(l, "113=8523.00"));
}

TEST_F(BatchRoad, FailuresGiveTheirExitCodeAndOneLineOnStderr) {
    // A missing input: 1, and no output in place of the data.
    ChildRun r = runProgram(dir, {"dtx=missing.dtx", "/calc", "dtxout=out.txt", "-hide"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(lineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("missing.dtx"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "out.txt"));

    // An output that cannot be written: 2, with the writer's message.
    r = runProgram(dir,
                   {"dtx=in.dtx", "/calc", "dtxout=" + (dir / "no" / "out.txt").string(), "-hide"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find(utf16ToUtf8(u16("Wystąpił błąd w zapisie pliku: ")) +
                         (dir / "no" / "out.txt").string() +
                         utf16ToUtf8(u16(" (folder lub plik nie istnieje) ."))),
              std::string::npos)
        << r.err;

    // A project that does not exist: the document is left out, no dialog, 1.
    std::ofstream(dir / "noproject.dtx") << "[BEGINDATA]\r\n[Files]\r\nProjectSymbol=PIT99_1\r\n"
                                            "[PARAM]\r\nID=A\r\n[FormulData]\r\n37=1.00\r\n"
                                            "[ENDDATA]\r\n";
    r = runProgram(dir, {"dtx=noproject.dtx", "-hide"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(lineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("PIT99_1"), std::string::npos);

    // Nothing to calculate: no document records a settlement way.
    std::string text = ReadWholeFile(dir / "in.dtx");
    text.erase(text.find("65535=1\r\n"), 9);
    std::ofstream(dir / "noway.dtx", std::ios::binary) << text;
    r = runProgram(dir, {"dtx=noway.dtx", "calc", "hide"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(lineCount(r.err), 1) << r.err;
}

namespace {

// What an earlier run left in the output file; a run that fails must not touch it.
const std::string kEarlierOutput = "[BEGINDATA]\r\n[Files]\r\nProjectSymbol=PIT37_23\r\n"
                                   "[FormulData]\r\n39=1.00\r\n[ENDDATA]\r\n";

std::string replaced(std::string text, const std::string& what, const std::string& with) {
    const size_t at = text.find(what);
    if (at != std::string::npos)
        text.replace(at, what.size(), with);
    return text;
}

// The sample with its costs and contributions typed into their positions directly.
std::string directForm(std::string text) {
    text = replaced(text, "\r\n1038=1335.00\r\n", "\r\n38=1335.00\r\n");
    text = replaced(text, "\r\n1099=8226.00\r\n", "\r\n99=8226.00\r\n");
    return replaced(text, "\r\n1116=4000.00\r\n", "\r\n116=4000.00\r\n");
}

// The sample with its costs and contributions as sub-field lines, written as given.
std::string withSubFieldLines(std::string text, const std::string& suffix) {
    text = directForm(text);
    text = replaced(text, "\r\n38=1335.00\r\n", "\r\n1038=1335.00" + suffix + "\r\n");
    text = replaced(text, "\r\n99=8226.00\r\n", "\r\n1099=8226.00" + suffix + "\r\n");
    return replaced(text, "\r\n116=4000.00\r\n", "\r\n1116=4000.00" + suffix + "\r\n");
}

} // namespace

TEST_F(BatchRoad, AnInputThatDoesNotLoadLeavesTheEarlierOutputByteForByte) {
    const std::string sample = ReadWholeFile(dir / "in.dtx");
    const std::string amount = "\r\n37=60000.00\r\n";
    ASSERT_NE(sample.find(amount), std::string::npos);
    std::string randomBytes(4096, '\0');
    std::mt19937 gen(7);
    for (char& c : randomBytes)
        c = static_cast<char>(gen() & 0xFF);
    const std::string cut = sample.substr(0, sample.find("\r\n", sample.find(amount) + 2) + 2);
    const std::string huge =
        replaced(sample, amount, "\r\n37=123456789012345678901234567890.00\r\n");
    const std::string unknownForm = "[BEGINDATA]\r\n[Files]\r\nProjectSymbol=PIT99_1\r\n"
                                    "[PARAM]\r\nID=A\r\n[FormulData]\r\n37=1.00\r\n[ENDDATA]\r\n";
    fs::create_directory(dir / "folder.dtx");
    const struct {
        const char* file;
        const char* bytes; // null: the file is not written
        std::string text;
        std::vector<std::string> said;
    } cases[] = {
        {"missing.dtx", nullptr, "", {"Nie znalazłem pliku", "missing.dtx"}},
        {"folder.dtx", nullptr, "", {"folder.dtx jest folderem"}},
        {"empty.dtx", "", "", {"empty.dtx jest pusty"}},
        {"blank.dtx", "", "\r\n  \r\n\r\n", {"blank.dtx jest pusty"}},
        {"random.dtx", "", randomBytes, {"random.dtx nie jest tekstem danych"}},
        {"text.dtx", "", "Ala ma kota.\r\n", {"text.dtx nie jest tekstem danych"}},
        {"noproject.dtx", "", unknownForm, {"PIT99_1"}},
        {"cut.dtx",
         "",
         cut,
         {"wewnątrz dokumentu", "PIT37_23",
          "pole 37 w wierszu " + std::to_string(FirstLineStarting(sample, "37="))}},
        {"huge.dtx",
         "",
         huge,
         {"PIT37_23", "pole 37, wiersz " + std::to_string(FirstLineStarting(sample, "37=")),
          "Kwota jest nieprawidłowa"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        if (c.bytes)
            std::ofstream(dir / c.file, std::ios::binary) << c.text;
        std::ofstream(dir / "out.txt", std::ios::binary | std::ios::trunc) << kEarlierOutput;
        const ChildRun r =
            runProgram(dir, {std::string("dtx=") + c.file, "/calc", "dtxout=out.txt", "-hide"});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(lineCount(r.err), 1) << r.err;
        for (const auto& part : c.said)
            EXPECT_NE(r.err.find(part), std::string::npos) << part << "\n" << r.err;
        EXPECT_EQ(ReadWholeFile(dir / "out.txt"), kEarlierOutput);
    }
}

// A value refused in a document that comes later in the text than one whose ID sorts after
// its own: the message names that document and the line of the value.
TEST_F(BatchRoad, ARefusedValueIsNamedByItsOwnDocumentAndLine) {
    std::string text = ReadWholeFile(dir / "in.dtx");
    text = replaced(text, "ID=PRZYKLAD-PITO", "ID=A-PITO");
    const size_t data = text.find("[FormulData]", text.find("ProjectSymbol=PITO_22"));
    text.insert(text.find("\r\n", data) + 2, "11=123456789012345678901234567890.00\r\n");
    std::ofstream(dir / "annex.dtx", std::ios::binary) << text;
    const ChildRun r = runProgram(dir, {"dtx=annex.dtx", "/calc", "dtxout=out.txt", "-hide"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("dokument PITO_22 (ID=A-PITO), pole 11, wiersz " +
                         std::to_string(FirstLineStarting(text, "11=123"))),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(fs::exists(dir / "out.txt"));
}

TEST_F(BatchRoad, AProtectedOutputIsRefusedAndKept) {
    std::ofstream(dir / "out.txt", std::ios::binary) << kEarlierOutput;
    fs::permissions(dir / "out.txt",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const ChildRun r = runProgram(dir, {"dtx=in.dtx", "/calc", "dtxout=out.txt", "-hide"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(lineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("jest zabezpieczony przed zapisem"), std::string::npos) << r.err;
    EXPECT_EQ(ReadWholeFile(dir / "out.txt"), kEarlierOutput);
    EXPECT_EQ(fs::status(dir / "out.txt").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

// An output named through a symbolic link used to become a plain file in the link's place;
// the file the link names is written and the link stays. A temporary file that a killed run
// left beside that file goes with the next run; nothing else there does.
TEST_F(BatchRoad, TheOutputThroughALinkIsWrittenThereAndAKilledRunsTemporaryGoes) {
    fs::create_directory(dir / "wyniki");
    std::ofstream(dir / "wyniki" / "out.txt", std::ios::binary) << kEarlierOutput;
    fs::create_symlink(dir / "wyniki" / "out.txt", dir / "link.txt");
    const fs::path left = dir / "wyniki" / "out.txt.tmpAb12Cd";
    std::ofstream(left, std::ios::binary) << "[BEGINDATA]\r\n";
    fs::last_write_time(left, fs::last_write_time(left) - std::chrono::hours(1));
    std::ofstream(dir / "wyniki" / "out.txt.bak", std::ios::binary) << kEarlierOutput;

    const ChildRun r = runProgram(dir, {"dtx=in.dtx", "/calc", "dtxout=link.txt", "-hide"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
    EXPECT_TRUE(has(lines(ReadWholeFile(dir / "wyniki" / "out.txt")), "113=8523.00"));
    EXPECT_FALSE(fs::exists(left));
    EXPECT_EQ(ReadWholeFile(dir / "wyniki" / "out.txt.bak"), kEarlierOutput);
}

// A failed output used to say only "Wystąpił błąd w zapisie pliku: out.txt ."; it says which
// file and why, and the earlier output stays byte for byte. The reason used to follow the
// message's own " ." naming the output a second time ("… out.txt . out.txt: plik byłby zbyt
// duży."): it stands beside the name, which is given once.
TEST_F(BatchRoad, AFailedOutputSaysWhichFileAndWhy) {
    std::ofstream(dir / "out.txt", std::ios::binary) << kEarlierOutput;
    ChildRun r;
    {
        // The output is larger than this: the disk fills up while the sets are written.
        FileSizeLimit limit(2048);
        r = runProgram(dir, {"dtx=in.dtx", "/calc", "dtxout=out.txt", "-hide"});
    }
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(lineCount(r.err), 1) << r.err;
    EXPECT_EQ(r.err, utf16ToUtf8(u16("Uwaga !: Wystąpił błąd w zapisie pliku: out.txt (plik "
                                     "byłby zbyt duży) .\n")));
    EXPECT_EQ(ReadWholeFile(dir / "out.txt"), kEarlierOutput);
}

// The output is named once: the reason stands beside it in the message's own place, and names
// a file of its own only when that is another one (a link's target, the temporary folder of a
// device's sets). Without a reason the message is the program's own text.
TEST(OutputFailedMessage, NamesTheOutputOnceWithTheReasonBesideIt) {
    const struct {
        const char* output;
        const char* reason;
        const char* said;
    } cases[] = {
        {"out.txt", "", "Wystąpił błąd w zapisie pliku: out.txt ."},
        {"out.txt", "out.txt: brak miejsca na dysku",
         "Wystąpił błąd w zapisie pliku: out.txt (brak miejsca na dysku) ."},
        {"link.txt", "/dane/cel.txt: brak miejsca na dysku",
         "Wystąpił błąd w zapisie pliku: link.txt (/dane/cel.txt: brak miejsca na dysku) ."},
        {"/dev/stdout", "/tmp: brak miejsca na dysku",
         "Wystąpił błąd w zapisie pliku: /dev/stdout (/tmp: brak miejsca na dysku) ."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(utf16ToUtf8(OutputFailedMessage(utf8ToUtf16(c.output), c.reason)), c.said);
    }
}

// A refused value of 10 MB used to be echoed whole on stderr: the message quotes its start
// and its length.
TEST_F(BatchRoad, ARefusedHugeValueIsQuotedCut) {
    const std::string sample = ReadWholeFile(dir / "in.dtx");
    // A value of a megabyte: a message may quote sixty characters of it.
    const std::string digits(1024 * 1024, '7');
    std::ofstream(dir / "huge.dtx", std::ios::binary)
        << replaced(sample, "\r\n37=60000.00\r\n", "\r\n37=" + digits + "\r\n");
    const ChildRun r = runProgram(dir, {"dtx=huge.dtx", "/calc", "dtxout=out.txt", "-hide"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(lineCount(r.err), 1);
    EXPECT_LT(r.err.size(), 400u);
    EXPECT_NE(r.err.find("pole 37, wiersz " + std::to_string(FirstLineStarting(sample, "37="))),
              std::string::npos)
        << r.err.substr(0, 400);
    EXPECT_NE(r.err.find(utf16ToUtf8(u"\"" + u16(std::string(60, '7')) + u"… (1048576 znaków)\"")),
              std::string::npos)
        << r.err.substr(0, 400);
    EXPECT_FALSE(fs::exists(dir / "out.txt"));
}

// A negative income or advance used to be taken with a warning and gave a large tax to pay; the
// window refuses it, and so does the batch: the run ends naming the line, the earlier output
// stays byte for byte.
TEST_F(BatchRoad, ANegativeIncomeOrAdvanceIsRefused) {
    const std::string sample = ReadWholeFile(dir / "in.dtx");
    for (const char* field : {"37", "41"}) {
        SCOPED_TRACE(field);
        const std::string line = std::string("\r\n") + field + "=";
        const std::string text = replaced(sample, line, line + "-");
        std::ofstream(dir / "negative.dtx", std::ios::binary | std::ios::trunc) << text;
        std::ofstream(dir / "out.txt", std::ios::binary | std::ios::trunc) << kEarlierOutput;
        const ChildRun r =
            runProgram(dir, {"dtx=negative.dtx", "/calc", "dtxout=out.txt", "-hide"});
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_EQ(lineCount(r.err), 1) << r.err;
        EXPECT_NE(r.err.find(utf16ToUtf8(u16("Błędne dane: dokument PIT37_23 (ID=PRZYKLAD-PIT37), "
                                             "pole ")) +
                             field + ", wiersz " +
                             std::to_string(FirstLineStarting(text, std::string(field) + "=-")) +
                             utf16ToUtf8(u16(": Kwota nie może być ujemna."))),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(ReadWholeFile(dir / "out.txt"), kEarlierOutput);
    }
}

// Amounts the engine's 64 bits could not carry through the return's sums used to be taken:
// two revenues of 470e12 summed to 0 and a tax of 0,00, two advances of 5e14 to 0 and a tax
// to pay. A field holds 99 999 999 999,99 zł; a value past it ends the run naming its line,
// and the earlier output stays byte for byte. At the limit the run goes through.
TEST_F(BatchRoad, AnAmountPastTheFieldRangeIsRefused) {
    const std::string sample = ReadWholeFile(dir / "in.dtx");
    const std::string revenue = "\r\n37=60000.00\r\n";
    const std::string advance = "\r\n41=6000.00\r\n";
    const std::string joint = replaced(sample, "\r\n65535=1\r\n", "\r\n65535=3\r\n");
    const struct {
        const char* name;
        std::string text;
        const char* refusedField; // null: the run goes through
    } cases[] = {
        {"two revenues of 470e12",
         replaced(sample, revenue, "\r\n37=470000000000000\r\n42=470000000000000\r\n"), "37"},
        {"two advances of 5e14",
         replaced(sample, advance, "\r\n41=500000000000000\r\n46=500000000000000\r\n"), "41"},
        {"470e12 per spouse",
         replaced(joint, revenue, "\r\n37=470000000000000\r\n68=470000000000000\r\n"), "37"},
        {"seventeen digits", replaced(sample, revenue, "\r\n37=999999999999999.99\r\n"), "37"},
        {"a grosz past the limit", replaced(sample, advance, "\r\n41=100000000000.00\r\n"), "41"},
        {"a negative one past it", replaced(sample, revenue, "\r\n37=-100000000000\r\n"), "37"},
        {"the limit", replaced(sample, revenue, "\r\n37=99999999999.99\r\n"), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(dir / "big.dtx", std::ios::binary | std::ios::trunc) << c.text;
        std::ofstream(dir / "out.txt", std::ios::binary | std::ios::trunc) << kEarlierOutput;
        const ChildRun r = runProgram(dir, {"dtx=big.dtx", "/calc", "dtxout=out.txt", "-hide"});
        if (!c.refusedField) {
            EXPECT_EQ(r.exitCode, 0) << r.err;
            EXPECT_TRUE(has(lines(ReadWholeFile(dir / "out.txt")), "64=99999999999.99"));
            continue;
        }
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_EQ(lineCount(r.err), 1) << r.err;
        const std::string field = c.refusedField;
        const int line = FirstLineStarting(c.text, field + "=");
        EXPECT_NE(r.err.find(utf16ToUtf8(u16("Błędne dane: dokument PIT37_23 (ID=PRZYKLAD-PIT37), "
                                             "pole ")) +
                             field + ", wiersz " + std::to_string(line) + ": "),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(ReadWholeFile(dir / "out.txt"), kEarlierOutput);
    }
}

// A scale return's settlement box against the way its set is settled: calculated, the return
// was settled the way 65535 says and written back with its box empty ("6=001" with "65535=1":
// the spouses' tax, the box of a taxpayer alone). The two must agree, or the run ends naming
// both lines and the earlier output stays; agreeing, the box is written back as given.
TEST_F(BatchRoad, ASettlementBoxAgainstTheSetsWayIsRefusedNamingBothLines) {
    const std::string sample = ReadWholeFile(dir / "in.dtx");
    const auto given = [&sample](const std::string& way, const std::string& box) {
        return replaced(sample, "\r\n65535=1\r\n", "\r\n65535=" + way + "\r\n6=" + box + "\r\n");
    };
    const struct {
        const char* name;
        std::string text;
        bool refused;
    } cases[] = {
        {"jointly against alone", given("1", "001"), true},
        {"jointly with a deceased spouse against alone", given("1", "0001"), true},
        {"alone against jointly", given("3", "01"), true},
        {"a single parent against separately", given("4", "00001"), true},
        {"jointly", given("3", "001"), false},
        {"alone", given("1", "01"), false},
        {"separately", given("4", "01"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(dir / "way.dtx", std::ios::binary | std::ios::trunc) << c.text;
        std::ofstream(dir / "out.txt", std::ios::binary | std::ios::trunc) << kEarlierOutput;
        const ChildRun r = runProgram(dir, {"dtx=way.dtx", "/calc", "dtxout=out.txt", "-hide"});
        if (!c.refused) {
            EXPECT_EQ(r.exitCode, 0) << r.err;
            const size_t at = c.text.find("\r\n6=") + 2;
            const std::string box = c.text.substr(at, c.text.find('\r', at) - at) + ",";
            const auto l = lines(ReadWholeFile(dir / "out.txt"));
            EXPECT_TRUE(std::any_of(l.begin(), l.end(), [&](const std::string& line) {
                return line.starts_with(box);
            })) << box;
            continue;
        }
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_EQ(lineCount(r.err), 1) << r.err;
        EXPECT_NE(r.err.find(utf16ToUtf8(u16("Błędne dane: dokument PIT37_23 (ID=PRZYKLAD-PIT37), "
                                             "pole 6, wiersz ")) +
                             std::to_string(FirstLineStarting(c.text, "6=")) + ": "),
                  std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find(utf16ToUtf8(u16("nie zgadza się ze sposobem rozliczenia, który "
                                             "podaje pole 65535 w wierszu ")) +
                             std::to_string(FirstLineStarting(c.text, "65535="))),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(ReadWholeFile(dir / "out.txt"), kEarlierOutput);
    }
}

// Positions the form computes are read by the rules of every position: grosze given for one of
// whole złoty (126, 67) are refused among display values and warned of naming both amounts among
// system values, where they used to be taken rounded with only the checking's "niezgodna z
// obliczoną" to say it.
TEST_F(BatchRoad, GroszeInAComputedPositionOfWholeZlotyAreReadAsInAnyOther) {
    const std::string sample = ReadWholeFile(dir / "in.dtx");
    // The sample's amounts in the display form, without "SysValues=1".
    std::string display = replaced(sample, "SysValues=1\r\n", "");
    for (const auto& [from, to] : {std::pair{"37=60000.00", "37=\"60 000,00\""},
                                   {"1038=1335.00", "1038=\"1 335,00\""},
                                   {"41=6000.00", "41=\"6 000,00\""},
                                   {"1099=8226.00", "1099=\"8 226,00\""},
                                   {"1116=4000.00", "1116=\"4 000,00\""}})
        display = replaced(display, from, to);
    for (const char* field : {"126", "67"}) {
        SCOPED_TRACE(field);
        const std::string at = "\r\n41=";
        const std::string shown =
            replaced(display, at, "\r\n" + std::string(field) + "=\"1 234,50\"" + at);
        std::ofstream(dir / "computed.dtx", std::ios::binary | std::ios::trunc) << shown;
        std::ofstream(dir / "out.txt", std::ios::binary | std::ios::trunc) << kEarlierOutput;
        ChildRun r = runProgram(dir, {"dtx=computed.dtx", "/calc", "dtxout=out.txt", "-hide"});
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_EQ(lineCount(r.err), 1) << r.err;
        EXPECT_NE(r.err.find(utf16ToUtf8(u16("Błędne dane: dokument PIT37_23 (ID=PRZYKLAD-PIT37), "
                                             "pole ")) +
                             field + ", wiersz " +
                             std::to_string(FirstLineStarting(shown, std::string(field) + "=")) +
                             utf16ToUtf8(u16(": wartość \"1 234,50\" nie mieści się w polu"))),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(ReadWholeFile(dir / "out.txt"), kEarlierOutput);

        const std::string system =
            replaced(sample, at, "\r\n" + std::string(field) + "=1234.5" + at);
        std::ofstream(dir / "computed.dtx", std::ios::binary | std::ios::trunc) << system;
        r = runProgram(dir, {"dtx=computed.dtx", "/calc", "dtxout=out.txt", "-hide"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.err.find(utf16ToUtf8(u16("Ostrzeżenie: dokument PIT37_23 (ID=PRZYKLAD-PIT37), "
                                             "pole ")) +
                             field + ", wiersz " +
                             std::to_string(FirstLineStarting(system, std::string(field) + "=")) +
                             ": "),
                  std::string::npos)
            << r.err;
        EXPECT_NE(
            r.err.find(utf16ToUtf8(u16("Wpisaną kwotę 1 234,50 zł zapisano jako 1 235,00 zł"))),
            std::string::npos)
            << r.err;
    }
}

// Two texts joined into one ("cat a.dtx b.dtx" of texts with a byte-order mark each): the
// second mark used to stand in the key of the second text's first line, which the run kept as a
// field the form does not have, or refused as a letter the output cannot hold. The reading
// refuses the text naming the line where the second begins, with or without an output.
TEST_F(BatchRoad, TwoTextsJoinedAreRefusedWhereTheSecondBegins) {
    const std::string utf8 =
        "\xEF\xBB\xBF" + utf16ToUtf8(cp1250ToUtf16(ReadWholeFile(dir / "in.dtx")));
    // The second text's documents have IDs of their own.
    std::string other = utf8;
    for (size_t at = 0; (at = other.find("PRZYKLAD", at)) != std::string::npos;)
        other.replace(at, 8, "DRUGI");
    const std::string joined = utf8 + other;
    std::ofstream(dir / "joined.dtx", std::ios::binary) << joined;
    const int second = static_cast<int>(std::count(utf8.begin(), utf8.end(), '\n')) + 1;
    for (const bool output : {true, false}) {
        SCOPED_TRACE(output);
        std::ofstream(dir / "out.txt", std::ios::binary | std::ios::trunc) << kEarlierOutput;
        std::vector<std::string> args = {"dtx=joined.dtx", "/calc", "-hide"};
        if (output)
            args.push_back("dtxout=out.txt");
        const ChildRun r = runProgram(dir, args);
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_EQ(lineCount(r.err), 1) << r.err;
        EXPECT_NE(r.err.find(utf16ToUtf8(u16("nie jest tekstem danych: w wierszu ")) +
                             std::to_string(second) + utf16ToUtf8(u16(" zaczyna się drugi tekst"))),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(ReadWholeFile(dir / "out.txt"), kEarlierOutput);
    }
}

namespace {

// The amount positions of a form's layout, each with the largest value it takes (whole złoty
// where the position holds whole złoty).
std::vector<std::pair<std::string, std::string>> amountPositions(const std::u16string& project) {
    RecordingUiServices ui;
    docwindow::SetProjectResourceModules({&programResources(), &formResources()});
    docwindow::TPlainDocuments docs;
    docwindow::TFormulWindowData data{docs};
    std::vector<std::pair<std::string, std::string>> out;
    if (formdoc::TFormulData* d = data.LoadProject(u"", project, nullptr, false, false, false))
        for (int32_t i = 0; i < d->FieldList.Count(); ++i) {
            const formdoc::TFormulField& f = *d->FieldList.FormulField(i);
            if (f.DataType == formdoc::dt_Currency && !f.Hidden)
                out.emplace_back(utf16ToUtf8(f.LongSymbol()),
                                 f.Decimal == 0 ? "99999999999" : "99999999999.99");
        }
    docwindow::SetProjectResourceModules({});
    return out;
}

// The amounts of an output's lines in 1/10,000 zł, by field (exact: "12.5" is 125000).
std::map<std::string, int64_t> outputAmounts(const std::string& bytes) {
    static const std::regex amount(R"(^(\d+)=(-?)(\d+)(?:\.(\d{1,4}))?(?:,.*)?$)");
    std::map<std::string, int64_t> out;
    for (const std::string& line : lines(bytes)) {
        std::smatch m;
        if (!std::regex_match(line, m, amount) || m[3].length() > 15)
            continue;
        std::string decimals = m[4].str();
        decimals.resize(4, '0');
        const int64_t raw = std::stoll(m[3].str()) * 10000 + std::stoll(decimals);
        out[m[1].str()] = m[2].length() ? -raw : raw;
    }
    return out;
}

} // namespace

// Every amount position of a return at the largest a field holds: the sanitizer build reports
// no overflow, the run goes through, no figure wrapped, and the totals are the sums of their
// parts (PIT-37's revenue and advances of each person; those totals are left to the
// calculation, as a total given in the input stands as the person's own figure).
TEST_F(BatchRoad, EveryAmountAtTheFieldLimitAddsUp) {
    const struct {
        const char16_t* project;
        const char* symbol;
        int way;
        std::vector<std::pair<std::string, std::vector<std::string>>> totals;
    } cases[] = {
        {u"PIT37_23.ZrDEF",
         "PIT37_23",
         1,
         {{"64", {"37", "42", "44", "47", "52", "57", "59"}},
          {"67", {"41", "46", "51", "56", "63"}}}},
        {u"PIT37_23.ZrDEF",
         "PIT37_23",
         3,
         {{"64", {"37", "42", "44", "47", "52", "57", "59"}},
          {"95", {"68", "73", "75", "78", "83", "88", "90"}},
          {"98", {"72", "77", "82", "87", "94"}}}},
        {u"PIT36_23.ZrDEF", "PIT36_23", 1, {}},
        {u"P28_19A.ZrDEF", "P28_19A", 1, {}},
        {u"P38_11A.ZrDEF", "PIT38_11A", 1, {}},
        {u"P36L_12.ZrDEF", "P36L_12", 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.symbol) + " way " + std::to_string(c.way));
        const auto positions = amountPositions(c.project);
        ASSERT_GT(positions.size(), 10u);
        std::string text = std::string("[BEGINDATA]\r\n[Files]\r\nProjectSymbol=") + c.symbol +
                           "\r\nProjectFileName=" + utf16ToUtf8(c.project) +
                           "\r\n[PARAM]\r\nID=MAX\r\nSysValues=1\r\n[FormulData]\r\n65535=" +
                           std::to_string(c.way) + "\r\n";
        for (const auto& [position, largest] : positions) {
            const bool total =
                std::any_of(c.totals.begin(), c.totals.end(),
                            [&name = position](const auto& t) { return t.first == name; });
            if (!total)
                text += position + "=" + largest + "\r\n";
        }
        text += "[ENDDATA]\r\n";
        std::ofstream(dir / "max.dtx", std::ios::binary | std::ios::trunc) << text;
        fs::remove(dir / "out.txt");
        const ChildRun r = runProgram(dir, {"dtx=max.dtx", "/calc", "dtxout=out.txt", "-hide"});
        EXPECT_EQ(r.exitCode, 0) << r.err.substr(0, 2000);
        EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << r.err.substr(0, 2000);
        EXPECT_EQ(r.err.find("Przekroczenie"), std::string::npos) << r.err.substr(0, 2000);
        const auto amounts = outputAmounts(ReadWholeFile(dir / "out.txt"));
        ASSERT_FALSE(amounts.empty());
        // Nothing wrapped: every figure lies within what all the positions together make.
        const int64_t bound = kFieldAmountLimit * static_cast<int64_t>(positions.size());
        for (const auto& [field, value] : amounts)
            EXPECT_LE(std::llabs(value), bound) << field << "=" << value;
        for (const auto& [total, parts] : c.totals) {
            int64_t sum = 0;
            for (const std::string& part : parts) {
                // 99 999 999 999,99 zł, or 99 999 999 999 zł in a whole-złoty position.
                EXPECT_GE(amounts.count(part) ? amounts.at(part) : 0, kFieldAmountLimit - 9900)
                    << part;
                sum += amounts.count(part) ? amounts.at(part) : 0;
            }
            ASSERT_TRUE(amounts.count(total)) << total;
            EXPECT_EQ(amounts.at(total), sum) << total;
        }
    }
}

TEST_F(BatchRoad, ADuplicateOrUnknownFieldWarnsAndTheLastValueWins) {
    const std::string sample = ReadWholeFile(dir / "in.dtx");
    std::string text = replaced(sample, "\r\n41=6000.00\r\n", "\r\n41=100.00\r\n41=6000.00\r\n");
    text = replaced(text, "\r\n37=60000.00\r\n", "\r\n37=60000.00\r\n9876=abc\r\n");
    std::ofstream(dir / "odd.dtx", std::ios::binary) << text;
    const ChildRun r = runProgram(dir, {"dtx=odd.dtx", "/calc", "dtxout=out.txt", "-hide"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(lineCount(r.err), 2) << r.err;
    EXPECT_NE(r.err.find("pole 41, wiersz " + std::to_string(FirstLineStarting(text, "41=6000"))),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("pole 9876, wiersz " + std::to_string(FirstLineStarting(text, "9876="))),
              std::string::npos)
        << r.err;
    const auto l = lines(ReadWholeFile(dir / "out.txt"));
    EXPECT_TRUE(has(l, "41=6000.00"));
    EXPECT_TRUE(has(l, "113=8523.00"));
    EXPECT_TRUE(std::any_of(l.begin(), l.end(),
                            [](const std::string& s) { return s.starts_with("9876=abc"); }));
}

TEST_F(BatchRoad, SubFieldsAreReadByTheirKindAndAllWritten) {
    const std::string sample = ReadWholeFile(dir / "in.dtx");
    const struct {
        const char* name;
        std::string text;
        bool subFieldsGiven;
    } cases[] = {
        {"positions typed directly", directForm(sample), false},
        {"sub-field lines without a type", withSubFieldLines(sample, ""), true},
        {"typed sub-field lines", withSubFieldLines(sample, ",dt=1"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(dir / "case.dtx", std::ios::binary | std::ios::trunc) << c.text;
        const ChildRun r = runProgram(dir, {"dtx=case.dtx", "/calc", "dtxout=out.txt", "-hide"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        // Typed into the totals, the amounts disagree with what the totals' empty sub-fields
        // make, and the run says so as the window's list does.
        std::string said;
        if (!c.subFieldsGiven)
            for (const char* position : {"38", "99", "116"})
                said += std::string("Błąd: dokument PIT37_23 (ID=PRZYKLAD-PIT37) z wiersza 1: "
                                    "[PIT-37](Poz.") +
                        position + ") W poz. " + position +
                        " wartość jest niezgodna z obliczoną.\n";
        EXPECT_EQ(r.err, said);
        const std::string out = ReadWholeFile(dir / "out.txt");
        const auto l = lines(out);
        for (const char* line : {"38=1335.00", "39=58665.00", "99=8226.00", "112=50439.00",
                                 "113=8523.00", "116=4000.00"})
            EXPECT_TRUE(has(l, line)) << line;
        if (c.subFieldsGiven) {
            for (const char* line :
                 {"1038=1335.00,dt=1,hi=0,ne=0,nt=0", "1099=8226.00,dt=1,hi=0,ne=0,nt=0",
                  "1116=4000.00,dt=1,hi=0,ne=0,nt=0"})
                EXPECT_TRUE(has(l, line)) << line;
        }
        // Sub-fields the data did not name are written too.
        for (const char* prefix : {"2038=", "1048=", "1100=", "1117=", "2130="})
            EXPECT_TRUE(std::any_of(l.begin(), l.end(), [&](const std::string& s) {
                return s.starts_with(prefix);
            })) << prefix;
        // Amounts as the window saves them: no field keeps the reader's ten decimals.
        EXPECT_FALSE(std::regex_search(out, std::regex("=-?[0-9]+\\.[0-9]{10}")));
        // The output read again gives itself back with no warning and no refusal. It gives every
        // position a value, those the calculation fills too, so the window's list of such a text
        // holds errors ("wartość jest niezgodna z obliczoną", the spouse's positions given),
        // and the run says them.
        fs::rename(dir / "out.txt", dir / "again.dtx");
        const ChildRun again =
            runProgram(dir, {"dtx=again.dtx", "/calc", "dtxout=out.txt", "-hide"});
        EXPECT_EQ(again.exitCode, 0) << again.err;
        for (const std::string& line : lines(again.err))
            EXPECT_TRUE(line.starts_with("Błąd: dokument ")) << line;
        EXPECT_EQ(ReadWholeFile(dir / "out.txt"), out);
    }
}

TEST_F(BatchRoad, EachSetOfALongDataTextIsCalculatedOnItsOwn) {
    const std::string sample = ReadWholeFile(dir / "in.dtx");
    std::string text;
    const char* revenues[] = {"60000.00", "30000.00", "90000.00"};
    for (int i = 0; i < 3; ++i) {
        std::string set = sample;
        for (int k = 0; k < 2; ++k)
            set = replaced(set, "=PRZYKLAD-PIT37\r\n", "=SET" + std::to_string(i) + "-PIT37\r\n");
        set = replaced(set, "ID=PRZYKLAD-PITO", "ID=SET" + std::to_string(i) + "-PITO");
        set = replaced(set, "\r\n37=60000.00\r\n", std::string("\r\n37=") + revenues[i] + "\r\n");
        text += set;
    }
    std::ofstream(dir / "sets.dtx", std::ios::binary) << text;
    const ChildRun r = runProgram(dir, {"dtx=sets.dtx", "/calc", "dtxout=out.txt", "-hide"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const auto l = lines(ReadWholeFile(dir / "out.txt"));
    EXPECT_EQ(std::count(l.begin(), l.end(), "[BEGINDATA]"), 6);
    EXPECT_EQ(std::count(l.begin(), l.end(), "[FileInfo]"), 1);
    EXPECT_EQ(l.at(1), "[FileInfo]");
    EXPECT_EQ(l.at(2), "UseSymbols=PIT37_23,PITO_22,PIT37_23,PITO_22,PIT37_23,PITO_22");
    std::vector<std::string> incomes;
    // Each PIT-37's income; the PIT/O's position 39 of each set is empty.
    for (const auto& line : l)
        if (line.starts_with("39=") && line != "39=")
            incomes.push_back(line);
    EXPECT_EQ(incomes, (std::vector<std::string>{"39=58665.00", "39=28665.00", "39=88665.00"}));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(has(l, "MDID1=SET" + std::to_string(i) + "-PIT37")) << i;
}

// A set giving an identifier's strike-out box by its own line and an amount beside one of its
// sub-fields, after a set of the same form and alone: the box stays as given and the amount is
// made of its sub-field in both. The loading's calculation used to enter the sub-field again
// as the person would, and the calculation anew that follows put the program's choice in the
// box without a word ("podaną wartość "1" zmieniono bez żadnego komunikatu"), the run ending
// with 1.
TEST_F(BatchRoad, ABoxGivenBesideAnAmountOfSubFieldsStaysAsGivenInAnySet) {
    auto block = [](const std::string& id, const std::vector<std::string>& values) {
        std::string t = "[BEGINDATA]\r\n[Files]\r\nProjectSymbol=P28_19A\r\n"
                        "ProjectFileName=P28_19A.ZrDEF\r\n[PARAM]\r\nID=" +
                        id + "\r\n[FormulData]\r\n65535=1\r\n";
        for (const std::string& v : values)
            t += v + "\r\n";
        return t + "[ENDDATA]\r\n";
    };
    const std::string first = block("A-1", {"7=\"NOWAK\"", "20=500.00", "201/1=1"});
    const std::string second = block("A-2", {"20=1234.00", "201/1=1", "5020=12.00,dt=1"});
    auto run = [&](const std::string& text, std::string& said) {
        std::ofstream(dir / "sets.dtx", std::ios::binary | std::ios::trunc) << text;
        fs::remove(dir / "out.txt");
        const ChildRun r = runProgram(dir, {"dtx=sets.dtx", "/calc", "dtxout=out.txt", "-hide"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        said = r.err;
        const std::string out = ReadWholeFile(dir / "out.txt");
        const size_t last = out.rfind("\r\n[Files]\r\n");
        return last == std::string::npos ? out : out.substr(last);
    };
    std::string saidAlone, saidAfter;
    const std::string alone = run(second, saidAlone);
    const std::string after = run(first + second, saidAfter);
    EXPECT_EQ(after, alone);
    for (const std::string* said : {&saidAlone, &saidAfter}) {
        EXPECT_EQ(said->find("Błędne dane"), std::string::npos) << *said;
        // The amount given is said to be the program's, made of its sub-field.
        EXPECT_NE(said->find("pole 20, wiersz "), std::string::npos) << *said;
    }
    const auto l = lines(alone);
    for (const char* line : {"20=12.00", "5020=12.00,dt=1,hi=0,ne=0,nt=0"})
        EXPECT_TRUE(has(l, line)) << line << "\n" << alone;
    // The one-box group is written with its box ticked.
    EXPECT_TRUE(std::any_of(l.begin(), l.end(), [](const std::string& s) {
        return s.starts_with("201=01,");
    })) << alone;
}

TEST_F(BatchRoad, ABareDataFileIsLoadedAndWrittenAsText) {
    fs::copy_file(fs::path(samplesDir()) / "PIT37_przyklad.VIMO2016NG",
                  dir / "Kowalski.VIMO2016NG");
    const ChildRun r = runProgram(dir, {"Kowalski.VIMO2016NG", "dtxout=out.txt", "hide"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const auto l = lines(ReadWholeFile(dir / "out.txt"));
    EXPECT_TRUE(has(l, "UseSymbols=PIT37_23,PITO_22"));
    EXPECT_TRUE(has(l, "37=60000.00"));
}

namespace {

// The sample set with its documents of another taxpayer: the same IDs, NOWAK with 30 000.
std::string otherTaxpayer(const std::string& sample) {
    return replaced(replaced(sample, "11=\"KOWALSKI\"", "11=\"NOWAK\""), "\r\n37=60000.00\r\n",
                    "\r\n37=30000.00\r\n");
}

std::vector<std::string> linesStarting(const std::vector<std::string>& l, const std::string& p) {
    std::vector<std::string> out;
    for (const auto& line : l)
        if (line.starts_with(p))
            out.push_back(line);
    return out;
}

} // namespace

TEST_F(BatchRoad, SetsThatReuseTheirIDsStaySetsOfTheirOwn) {
    const std::string sample = ReadWholeFile(dir / "in.dtx");
    std::ofstream(dir / "two.dtx", std::ios::binary) << sample + otherTaxpayer(sample);
    const ChildRun r = runProgram(dir, {"dtx=two.dtx", "/calc", "dtxout=out.txt", "-hide"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const auto l = lines(ReadWholeFile(dir / "out.txt"));
    EXPECT_EQ(std::count(l.begin(), l.end(), "[BEGINDATA]"), 4);
    EXPECT_EQ(linesStarting(l, "11=K").size() + linesStarting(l, "11=N").size(), 2u);
    EXPECT_EQ(linesStarting(l, "ID="),
              (std::vector<std::string>{"ID=PRZYKLAD-PIT37", "ID=PRZYKLAD-PITO",
                                        "ID=PRZYKLAD-PIT37", "ID=PRZYKLAD-PITO"}));
    // Each return with its own name and figures, in the order of the text.
    std::vector<std::string> returns;
    for (const auto& line : l)
        if (line == "11=KOWALSKI" || line == "11=NOWAK" || line == "39=58665.00" ||
            line == "39=28665.00")
            returns.push_back(line);
    EXPECT_EQ(returns,
              (std::vector<std::string>{"11=KOWALSKI", "39=58665.00", "11=NOWAK", "39=28665.00"}));
    EXPECT_EQ(linesStarting(l, "MDID1="),
              (std::vector<std::string>{"MDID1=PRZYKLAD-PIT37", "MDID1=PRZYKLAD-PIT37"}));
}

namespace {

// The lines of a batch output after its file header ("[BEGINDATA]", "[FileInfo]",
// "UseSymbols="): the sets' documents as written.
std::vector<std::string> outputBody(const std::string& output) {
    std::vector<std::string> l = lines(output);
    l.erase(l.begin(), l.begin() + std::min<size_t>(3, l.size()));
    return l;
}

// Sets of other shapes than the sample's (its return with one PIT/O, settled alone).
struct OtherSets {
    std::string sample;
    // The sample's return alone, settled as a single parent, with other figures.
    std::string ReturnAlone() const {
        std::string set = sample.substr(0, sample.find("[ENDDATA]\r\n") + 11);
        set = replaced(set, "\r\n65535=1\r\n", "\r\n65535=2\r\n");
        set = replaced(set, "=PRZYKLAD-PIT37\r\n", "=SAMA-PIT37\r\n");
        return replaced(set, "\r\n37=60000.00\r\n", "\r\n37=45000.00\r\n");
    }
    // The sample with a second PIT/O annex.
    std::string TwoAnnexes() const {
        const size_t annex = sample.find("[ENDDATA]\r\n") + 11;
        std::string second = sample.substr(annex);
        second = replaced(second, "ID=PRZYKLAD-PITO", "ID=PRZYKLAD-PITO2");
        second = replaced(second, "ALIAS=PITO_Z1", "ALIAS=PITO_Z2");
        return replaced(sample + second, "\r\n37=60000.00\r\n", "\r\n37=52000.00\r\n");
    }
    // The sample's shape with another taxpayer (named so in the return only) who has neither
    // costs of his own nor contributions: nothing of the sample's values may show in his set.
    std::string FewerValues() const {
        std::string set = otherTaxpayer(sample);
        set = replaced(set, "\r\n41=6000.00\r\n", "\r\n");
        return replaced(set, "\r\n1116=4000.00\r\n", "\r\n");
    }
};

} // namespace

// What one set leaves behind for the next (tables learned from a set of its shape, documents
// and forms of its kinds) must never change the next set's output: each set of a pair, in
// either order, comes out as it does alone.
TEST_F(BatchRoad, EverySetOfATextComesOutAsItDoesAlone) {
    const OtherSets other{ReadWholeFile(dir / "in.dtx")};
    const std::vector<std::pair<std::string, std::string>> sets = {
        {"sample", other.sample},
        {"fewer values", other.FewerValues()},
        {"return alone", other.ReturnAlone()},
        {"two annexes", other.TwoAnnexes()},
    };
    auto run = [&](const std::string& text, const std::string& name) {
        std::ofstream(dir / (name + ".dtx"), std::ios::binary) << text;
        const ChildRun r =
            runProgram(dir, {"dtx=" + name + ".dtx", "/calc", "dtxout=" + name + ".txt", "-hide"});
        EXPECT_EQ(r.exitCode, 0) << name << ": " << r.err;
        return outputBody(ReadWholeFile(dir / (name + ".txt")));
    };
    std::vector<std::vector<std::string>> alone;
    for (size_t i = 0; i < sets.size(); ++i)
        alone.push_back(run(sets[i].second, "alone" + std::to_string(i)));
    const std::pair<size_t, size_t> pairs[] = {{0, 1}, {1, 0}, {0, 2}, {2, 0},
                                               {0, 3}, {3, 0}, {2, 3}, {3, 1}};
    for (const auto& [first, second] : pairs) {
        std::vector<std::string> expected = alone[first];
        expected.push_back("[BEGINDATA]");
        expected.insert(expected.end(), alone[second].begin(), alone[second].end());
        EXPECT_EQ(run(sets[first].second + sets[second].second, "pair"), expected)
            << sets[first].first << ", then " << sets[second].first;
    }
}

TEST_F(BatchRoad, AnAnnexWhoseReturnCannotBeToldIsRefusedNamingBothLines) {
    const std::string sample = ReadWholeFile(dir / "in.dtx");
    const size_t annex = sample.find("[BEGINDATA]", 1);
    ASSERT_NE(annex, std::string::npos);
    // The annex again after the set: its ID is taken and its return is in the set before.
    std::ofstream(dir / "annex.dtx", std::ios::binary) << sample + sample.substr(annex);
    std::ofstream(dir / "out.txt", std::ios::binary) << kEarlierOutput;
    const ChildRun r = runProgram(dir, {"dtx=annex.dtx", "/calc", "dtxout=out.txt", "-hide"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(lineCount(r.err), 1) << r.err;
    const int first = FirstLineStarting(sample, "ProjectSymbol=PITO_22") - 2;
    const int again = lineCount(sample) + 1;
    for (const std::string& part :
         {std::string("PITO_22 (ID=PRZYKLAD-PITO) z wiersza ") + std::to_string(again),
          "z wiersza " + std::to_string(first)})
        EXPECT_NE(r.err.find(part), std::string::npos) << part << "\n" << r.err;
    EXPECT_EQ(ReadWholeFile(dir / "out.txt"), kEarlierOutput);
}

TEST_F(BatchRoad, AnAmountCutByABlankOrCommaIsRefusedAndAQuotedOneRead) {
    const std::string sample = ReadWholeFile(dir / "in.dtx");
    const std::string line = "pole 37, wiersz " + std::to_string(FirstLineStarting(sample, "37="));
    const struct {
        const char* value;
        const char* written; // null: refused
    } cases[] = {
        {"60 000.00", nullptr},
        {"60.000,00", nullptr},
        {"60000,50", nullptr},
        {"\"60 000.00\"", "37=60000.00"},
        {"60\xA0"
         "000.00",
         "37=60000.00"}, // a no-break space of Windows-1250
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        std::ofstream(dir / "case.dtx", std::ios::binary | std::ios::trunc)
            << replaced(sample, "\r\n37=60000.00\r\n", std::string("\r\n37=") + c.value + "\r\n");
        std::ofstream(dir / "out.txt", std::ios::binary | std::ios::trunc) << kEarlierOutput;
        const ChildRun r = runProgram(dir, {"dtx=case.dtx", "/calc", "dtxout=out.txt", "-hide"});
        if (!c.written) {
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_EQ(lineCount(r.err), 1) << r.err;
            EXPECT_NE(r.err.find(line), std::string::npos) << r.err;
            EXPECT_EQ(ReadWholeFile(dir / "out.txt"), kEarlierOutput);
            continue;
        }
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
        const auto l = lines(ReadWholeFile(dir / "out.txt"));
        EXPECT_TRUE(has(l, c.written));
        EXPECT_TRUE(has(l, "39=58665.00"));
    }
}

namespace {

// A data text of Windows-1250 as UTF-16 after its byte-order mark.
std::string asUtf16(const std::string& cp1250) {
    std::string out = "\xFF\xFE";
    for (const char16_t c : cp1250ToUtf16(cp1250)) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
    return out;
}

} // namespace

// Every value the document keeps as an error, and every NUL, used to be written out as 0.00, an
// empty date, no box, or the value cut at its NUL, with exit 0 and nothing said. Each input class
// ends the run with 1 and one line naming the document, field, value and line (a NUL: the line),
// in a text of Windows-1250 and in UTF-16 alike; the earlier output and the input stay byte for
// byte.
TEST_F(BatchRoad, EveryValueTheDocumentKeepsAsAnErrorAndEveryNulIsRefused) {
    const std::string sample = ReadWholeFile(dir / "in.dtx");
    // The return's values as a person writes them (no "SysValues=1").
    const std::string display = replaced(sample, "SysValues=1\r\n", "");
    const std::string nul(1, '\0');
    const struct {
        const char* name;
        std::string text;
        const char* line; // the start of the line the message names
        std::vector<std::string> said;
        bool windows1250Only = false;
    } cases[] = {
        {"an amount with one decimal after a dot",
         replaced(display, "\r\n37=60000.00\r\n", "\r\n37=60000.0\r\n"),
         "37=",
         {"pole 37", "wartość \"60000.0\" nie mieści się w polu"}},
        {"an amount with three decimals after a dot",
         replaced(display, "\r\n37=60000.00\r\n", "\r\n37=60000.000\r\n"),
         "37=",
         {"pole 37", "wartość \"60000.000\""}},
        {"a dot grouping thousands",
         replaced(display, "\r\n37=60000.00\r\n", "\r\n37=60.000\r\n"),
         "37=",
         {"pole 37", "wartość \"60.000\"", "nie jest prawidłową liczbą"}},
        {"a negative advance with one decimal",
         replaced(display, "\r\n41=6000.00\r\n", "\r\n41=-6000.0\r\n"),
         "41=",
         {"pole 41", "wartość \"-6000.0\""}},
        {"a birth date that does not exist",
         replaced(display, "\r\n13=25600\r\n", "\r\n13=31-02-1970\r\n"),
         "13=",
         {"pole 13", "wartość \"31-02-1970\"", "Wprowadzona data nie jest prawidłowa."}},
        {"a birth date that does not exist, among system values",
         replaced(sample, "\r\n13=25600\r\n", "\r\n13=31-02-1970\r\n"),
         "13=",
         {"pole 13", "wartość \"31-02-1970\"", "Wprowadzona data nie jest prawidłowa."}},
        {"a choice the purpose box cannot hold",
         replaced(sample, "\r\n10=01\r\n", "\r\n10=07\r\n"),
         "10=",
         {"pole 10", "wartość \"07\"", "Pole wyboru przyjmuje tylko znaki 0 i 1"}},
        {"the same among display values",
         replaced(display, "\r\n10=01\r\n", "\r\n10=07\r\n"),
         "10=",
         {"pole 10", "wartość \"07\""}},
        {"a sub-field's amount with a dot grouping thousands",
         replaced(display, "\r\n1038=1335.00\r\n", "\r\n1038=1.335\r\n"),
         "1038=",
         {"pole 1038", "wartość \"1.335\""}},
        {"a sub-field's value that is no amount",
         replaced(sample, "\r\n1038=1335.00\r\n", "\r\n1038=abc\r\n"),
         "1038=",
         {"pole 1038", "wartość \"abc\""}},
        {"a NUL in an amount",
         replaced(sample, "\r\n37=60000.00\r\n", "\r\n37=600" + nul + "00.00\r\n"),
         "37=",
         {"nie jest tekstem danych: zawiera znaki binarne (wiersz "}},
        {"a NUL in a surname",
         replaced(sample, "\r\n11=\"KOWALSKI\"\r\n", "\r\n11=\"KOW" + nul + "ALSKI\"\r\n"),
         "11=",
         {"zawiera znaki binarne (wiersz "}},
        {"a NUL in an ID",
         replaced(sample, "ID=PRZYKLAD-PIT37\r\n", "ID=PRZ" + nul + "YKLAD\r\n"),
         "ID=PRZ",
         {"zawiera znaki binarne (wiersz "}},
        {"a NUL in a key",
         replaced(sample, "\r\n41=6000.00\r\n", "\r\n4" + nul + "1=6000.00\r\n"),
         "4",
         {"zawiera znaki binarne (wiersz "}},
        {"a byte Windows-1250 leaves undefined",
         replaced(sample, "\r\n11=\"KOWALSKI\"\r\n", "\r\n11=\"KOW\x81LSKI\"\r\n"),
         "11=",
         {"zawiera bajt 0x81, któremu strona kodowa Windows-1250 nie przypisuje znaku (wiersz "},
         true},
        // It used to be dropped: 60000.00 was read and calculated.
        {"a CR between two numbers",
         replaced(sample, "\r\n37=60000.00\r\n", "\r\n37=600\r00.00\r\n"),
         "37=",
         {"zawiera znak CR wewnątrz wiersza (wiersz "}},
    };
    for (const bool utf16 : {false, true})
        for (const auto& c : cases) {
            if (utf16 && c.windows1250Only)
                continue;
            SCOPED_TRACE(std::string(c.name) + (utf16 ? " (UTF-16)" : " (Windows-1250)"));
            const std::string bytes = utf16 ? asUtf16(c.text) : c.text;
            std::ofstream(dir / "case.dtx", std::ios::binary | std::ios::trunc) << bytes;
            std::ofstream(dir / "out.txt", std::ios::binary | std::ios::trunc) << kEarlierOutput;
            const ChildRun r =
                runProgram(dir, {"dtx=case.dtx", "/calc", "dtxout=out.txt", "-hide"});
            EXPECT_EQ(r.exitCode, 1) << r.err;
            EXPECT_EQ(lineCount(r.err), 1) << r.err;
            std::vector<std::string> said = c.said;
            said.push_back("wiersz " + std::to_string(FirstLineStarting(c.text, c.line)));
            for (const auto& part : said)
                EXPECT_NE(r.err.find(part), std::string::npos) << part << "\n" << r.err;
            EXPECT_EQ(ReadWholeFile(dir / "out.txt"), kEarlierOutput);
            EXPECT_EQ(ReadWholeFile(dir / "case.dtx"), bytes);
        }
}

// A key of a document given twice is said as a field given twice, the last line winning on
// every road (the form was taken from the first "ProjectSymbol=" while the messages named the
// last); a return whose annex names the ID it replaced is refused naming both lines, where the
// refusal used to blame a missing settlement way. A text in UTF-8 without its byte-order mark
// used to be read as Windows-1250 letters; a date among system values written as a person
// writes it used to give no date.
TEST_F(BatchRoad, KeysGivenTwiceWarnAndUtf8WithoutItsMarkReadsAsUtf8) {
    const std::string sample = ReadWholeFile(dir / "in.dtx");
    const std::string returnOnly = sample.substr(0, sample.find("[ENDDATA]\r\n") + 11);
    const struct {
        const char* name;
        std::string text;
        int exitCode;
        std::vector<std::string> said; // a line each, in order
        std::vector<std::string> written;
    } cases[] = {
        {"an ID given twice",
         replaced(returnOnly, "ID=PRZYKLAD-PIT37\r\n", "ID=PRZYKLAD-PIT37\r\nID=DRUGI\r\n"),
         0,
         {"Ostrzeżenie: dokument PIT37_23 (ID=DRUGI), wiersz 7: wiersz \"ID=\" podano ponownie "
          "(pierwszy raz w wierszu 6); obowiązuje ostatnia wartość."},
         {"ID=DRUGI", "39=58665.00"}},
        {"a symbol given twice",
         replaced(returnOnly, "ProjectSymbol=PIT37_23\r\n",
                  "ProjectSymbol=PITO_22\r\nProjectSymbol=PIT37_23\r\n"),
         0,
         {"Ostrzeżenie: dokument PIT37_23 (ID=PRZYKLAD-PIT37), wiersz 4: wiersz "
          "\"ProjectSymbol=\" podano ponownie (pierwszy raz w wierszu 3)"},
         {"ProjectSymbol=PIT37_23", "39=58665.00"}},
        {"an annex naming the ID its return replaced",
         replaced(sample, "ID=PRZYKLAD-PIT37\r\n", "ID=PRZYKLAD-PIT37\r\nID=DRUGI\r\n"),
         1,
         {"Ostrzeżenie: dokument PIT37_23 (ID=DRUGI), wiersz 7: wiersz \"ID=\" podano ponownie",
          "UWAGA!: Błędne dane: dokument PITO_22 (ID=PRZYKLAD-PITO) z wiersza 33 wskazuje "
          "zeznanie ID=PRZYKLAD-PIT37, a dokument PIT37_23 (ID=DRUGI) podaje to ID w wierszu 6 i "
          "drugie, które obowiązuje, w wierszu 7: dane nie zostały przeliczone."},
         {}},
        {"UTF-8 without its byte-order mark",
         replaced(utf16ToUtf8(cp1250ToUtf16(sample)), "\r\n11=\"KOWALSKI\"\r\n",
                  utf16ToUtf8(u16("\r\n11=\"ŻÓŁĆ\"\r\n"))),
         0,
         {},
         {utf16ToCp1250(u16("11=ŻÓŁĆ")),
          utf16ToCp1250(u16("9=\"PIERWSZY URZĄD SKARBOWY WARSZAWA-ŚRÓDMIEŚCIE\""))}},
        {"a date among system values written as a person writes it",
         replaced(sample, "\r\n13=25600\r\n", "\r\n13=01-02-1970\r\n"),
         0,
         {},
         {"13=2.56e+04"}},
        // Ó and Ł of Windows-1250 (D3 A3) form a Cyrillic letter of UTF-8, which no data text
        // of the program holds: the text is Windows-1250.
        {"Windows-1250 whose letters happen to form UTF-8",
         replaced(sample, "\r\n11=\"KOWALSKI\"\r\n", "\r\n11=\"G\xD3\xA3KA\"\r\n"),
         0,
         {},
         {"11=G\xD3\xA3KA"}},
        {"an amount in exponent form among system values",
         replaced(sample, "\r\n37=60000.00\r\n", "\r\n37=6.0000006e4\r\n"),
         0,
         {"Ostrzeżenie: dokument PIT37_23 (ID=PRZYKLAD-PIT37), pole 37, wiersz 26: W tym polu "
          "kwotę podaje się z dokładnością do grosza. Podaną kwotę 60 000,006 zł zapisano jako "
          "60 000,01 zł."},
         {"37=60000.01"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(dir / "case.dtx", std::ios::binary | std::ios::trunc) << c.text;
        std::ofstream(dir / "out.txt", std::ios::binary | std::ios::trunc) << kEarlierOutput;
        const ChildRun r = runProgram(dir, {"dtx=case.dtx", "/calc", "dtxout=out.txt", "-hide"});
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_EQ(lineCount(r.err), static_cast<int>(c.said.size())) << r.err;
        size_t at = 0;
        for (const auto& line : c.said) {
            at = r.err.find(line, at);
            EXPECT_NE(at, std::string::npos) << line << "\n" << r.err;
        }
        const std::string out = ReadWholeFile(dir / "out.txt");
        if (c.written.empty()) {
            EXPECT_EQ(out, kEarlierOutput);
        }
        for (const auto& line : c.written)
            EXPECT_TRUE(has(lines(out), line)) << line;
    }
}

TEST_F(BatchRoad, TheSymbolDecidesTheFormAndNamesFromDataStayInTheirFolders) {
    const std::string sample = ReadWholeFile(dir / "in.dtx");
    // A file of another form where a path in the data points: never opened.
    fs::create_directories(dir / "elsewhere");
    std::ofstream(dir / "elsewhere" / "PIT37_23.ZrDEF") << "not a form project";
    // Nor a file of the current folder when the data's lies elsewhere.
    std::ofstream(dir / "PIT37_23.ZrDEF") << "not a form project";
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> said; // empty: loads
    } cases[] = {
        {"annex naming the return's project",
         replaced(sample, "ProjectFileName=PITO_22.ZrDEF", "ProjectFileName=PIT37_23.ZrDEF"),
         {"nie zgadzają się", "PIT37_23.ZrDEF zawiera formularz PIT37_23",
          "dane są formularza PITO_22"}},
        {"unknown symbol with a known project",
         replaced(sample, "ProjectSymbol=PITO_22", "ProjectSymbol=PIT99_1"),
         {"nie zgadzają się", "dane są formularza PIT99_1"}},
        {"absolute path",
         replaced(sample, "ProjectFileName=PIT37_23.ZrDEF",
                  "ProjectFileName=" + (dir / "elsewhere" / "PIT37_23.ZrDEF").string()),
         {}},
        {"path out of the folder",
         replaced(sample, "ProjectFileName=PIT37_23.ZrDEF",
                  "ProjectFileName=../elsewhere/PIT37_23.ZrDEF"),
         {}},
        {"Windows path",
         replaced(sample, "ProjectFileName=PIT37_23.ZrDEF",
                  "ProjectFileName=C:\\Formularze\\PIT37_23.ZrDEF"),
         {}},
    };
    fs::create_directories(dir / "data");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(dir / "data" / "case.dtx", std::ios::binary | std::ios::trunc) << c.text;
        std::ofstream(dir / "out.txt", std::ios::binary | std::ios::trunc) << kEarlierOutput;
        const ChildRun r =
            runProgram(dir, {"dtx=data/case.dtx", "/calc", "dtxout=out.txt", "-hide"});
        if (c.said.empty()) {
            EXPECT_EQ(r.exitCode, 0) << r.err;
            EXPECT_EQ(r.err, "");
            EXPECT_TRUE(has(lines(ReadWholeFile(dir / "out.txt")), "39=58665.00"));
            continue;
        }
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(lineCount(r.err), 1) << r.err;
        for (const auto& part : c.said)
            EXPECT_NE(r.err.find(part), std::string::npos) << part << "\n" << r.err;
        EXPECT_EQ(ReadWholeFile(dir / "out.txt"), kEarlierOutput);
    }
}

TEST_F(BatchRoad, LettersTheOutputCannotHoldRefuseTheText) {
    // The sample as UTF-8 with a byte-order mark.
    const std::string sample = ReadWholeFile(dir / "in.dtx");
    const std::string utf8 = "\xEF\xBB\xBF" + utf16ToUtf8(cp1250ToUtf16(sample));
    const std::string name = "\r\n12=\"JAN\"\r\n";
    const struct {
        const char* name;
        std::string text;
        std::string field;
        std::string why;
    } cases[] = {
        {"Windows-1250 bytes in UTF-8", replaced(utf8, name, "\r\n12=\"J\xA3N\"\r\n"), "pole 12",
         "UTF-8"},
        {"a letter without a Windows-1250 byte",
         replaced(utf8, name, "\r\n12=\"\xD0\x96\xD0\x90N\"\r\n"), "pole 12", "Windows-1250"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(dir / "case.dtx", std::ios::binary | std::ios::trunc) << c.text;
        std::ofstream(dir / "out.txt", std::ios::binary | std::ios::trunc) << kEarlierOutput;
        const ChildRun r = runProgram(dir, {"dtx=case.dtx", "/calc", "dtxout=out.txt", "-hide"});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(lineCount(r.err), 1) << r.err;
        EXPECT_NE(
            r.err.find(c.field + ", wiersz " + std::to_string(FirstLineStarting(sample, "12="))),
            std::string::npos)
            << r.err;
        EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
        EXPECT_EQ(ReadWholeFile(dir / "out.txt"), kEarlierOutput);
    }
    // Polish letters of UTF-8 are written in Windows-1250.
    std::ofstream(dir / "case.dtx", std::ios::binary | std::ios::trunc) << utf8;
    const ChildRun r = runProgram(dir, {"dtx=case.dtx", "/calc", "dtxout=out.txt", "-hide"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(has(lines(ReadWholeFile(dir / "out.txt")), "18=D\xA3UGA"));
}

namespace {

// The text blocks of a saved set, and a set written back from such blocks (uncompressed).
std::vector<std::vector<std::u16string>> setBlocks(const fs::path& file) {
    std::vector<std::vector<std::u16string>> blocks;
    TW7QFile f(utf8ToUtf16(file.string()), false);
    f.First();
    while (!f.Eof()) {
        std::vector<std::u16string> lines;
        f.LoadBlock(lines);
        blocks.push_back(std::move(lines));
    }
    return blocks;
}

void writeSet(const fs::path& file, const std::vector<std::vector<std::u16string>>& blocks,
              bool packed = false) {
    TW7QFile f(utf8ToUtf16(file.string()), true);
    f.Clear();
    for (const auto& b : blocks)
        f.AddBlock(b, packed, u"", false);
    f.Save();
}

std::vector<std::u16string> replacedLine(std::vector<std::u16string> lines,
                                         std::u16string_view prefix, std::u16string_view with) {
    for (auto& l : lines)
        if (l.starts_with(prefix))
            l = with;
    return lines;
}

} // namespace

TEST_F(BatchRoad, TheSavedSetRoadRefusesWhatTheDataTextRoadRefuses) {
    fs::copy_file(fs::path(samplesDir()) / "PIT37_przyklad.VIMO2016NG", dir / "set.VIMO2016NG");
    const auto blocks = setBlocks(dir / "set.VIMO2016NG");
    ASSERT_EQ(blocks.size(), 2u);
    const auto& ret = blocks[0];
    const auto& annex = blocks[1];
    const auto unknown = [](const std::vector<std::u16string>& b, std::u16string_view symbol) {
        return replacedLine(
            replacedLine(b, u"ProjectSymbol=", u"ProjectSymbol=" + std::u16string(symbol)),
            u"ProjectFileName=", u"ProjectFileName=");
    };
    const std::u16string nul(1, u'\0');
    // The line of the block that starts so, as the block counts it.
    const auto lineOf = [](const std::vector<std::u16string>& b, std::u16string_view prefix) {
        const auto at = std::find_if(
            b.begin(), b.end(), [&](const std::u16string& l) { return l.starts_with(prefix); });
        return std::to_string(at - b.begin() + 1);
    };
    const struct {
        const char* name;
        std::vector<std::vector<std::u16string>> blocks;
        std::vector<std::string> said;
        bool packed = false; // the blocks compressed, each with its right checksum
    } cases[] = {
        {"both of unknown forms",
         {unknown(ret, u"PIT99_1"), unknown(annex, u"PIT98_1")},
         {"PIT99_1"}},
        {"one of an unknown form", {ret, unknown(annex, u"PIT98_1")}, {"PIT98_1"}},
        {"a block that is no document",
         {ret, annex, {u"Ala ma kota."}},
         {"blok 3 nie jest dokumentem"}},
        {"no number",
         {replacedLine(ret, u"37=", u"37=ABC"), annex},
         {"Błędne dane w pliku", "PIT37_23 (ID=PRZYKLAD-PIT37), blok 1, pole 37",
          "nie jest prawidłową liczbą"}},
        {"too large",
         {replacedLine(ret, u"37=", u"37=123456789012345678901234567890.00"), annex},
         {"pole 37", "Kwota jest nieprawidłowa"}},
        {"two documents of one ID",
         {ret, replacedLine(annex, u"ID=", u"ID=PRZYKLAD-PIT37")},
         {"ID=PRZYKLAD-PIT37 (blok 1 i blok 2)"}},
        {"a letter the output cannot hold",
         {replacedLine(ret, u"12=", u"12=\u0416AN"), annex},
         {"pole 12", "Windows-1250"}},
        // Values the document keeps as its errors, which used to be written as 0.00, an empty
        // date or no box.
        {"an amount with one decimal after a dot",
         {replacedLine(ret, u"37=", u"37=60000.0"), annex},
         {"blok 1, pole 37", "wartość \"60000.0\" nie mieści się w polu"}},
        {"a dot grouping thousands",
         {replacedLine(ret, u"37=", u"37=60.000"), annex},
         {"blok 1, pole 37", "wartość \"60.000\""}},
        {"a negative advance with one decimal",
         {replacedLine(ret, u"41=", u"41=-6000.0"), annex},
         {"blok 1, pole 41", "wartość \"-6000.0\""}},
        {"a birth date that does not exist",
         {replacedLine(ret, u"13=", u"13=31-02-1970"), annex},
         {"blok 1, pole 13", "Wprowadzona data nie jest prawidłowa."}},
        {"a choice the purpose box cannot hold",
         {replacedLine(ret, u"10=", u"10=07,dt=6,hi=1,ne=1,nt=1"), annex},
         {"blok 1, pole 10", "wartość \"07\""}},
        {"a settlement box against the set's way",
         {replacedLine(ret, u"6=", u"6=001,dt=6,hi=1,ne=1,nt=1"), annex},
         {"PIT37_23 (ID=PRZYKLAD-PIT37), pole 6, wiersz " + lineOf(ret, u"6=") +
              " bloku: wartość \"001\" nie zgadza się",
          "pole 65535 w wierszu " + lineOf(ret, u"65535=") + " bloku (\"1\""}},
        {"a negative advance",
         {replacedLine(ret, u"41=", u"41=\"-6 000,00\""), annex},
         {"PIT37_23 (ID=PRZYKLAD-PIT37), pole 41, wiersz " + lineOf(ret, u"41=") +
          " bloku: Kwota nie może być ujemna."}},
        // A NUL used to cut the value (and the name) where it stood.
        {"a NUL in an amount of a packed block",
         {replacedLine(ret, u"37=", u"37=\"60 0" + nul + u"00,00\""), annex},
         {"jest uszkodzony: blok 1 zawiera znaki binarne (wiersz "},
         true},
        {"a NUL in a name of a packed block",
         {ret, replacedLine(annex, u"5=", u"5=KOW" + nul + u"ALSKI")},
         {"jest uszkodzony: blok 2 zawiera znaki binarne (wiersz "},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeSet(dir / "case.VIMO2016NG", c.blocks, c.packed);
        std::ofstream(dir / "out.txt", std::ios::binary | std::ios::trunc) << kEarlierOutput;
        const ChildRun r = runProgram(dir, {"case.VIMO2016NG", "/calc", "dtxout=out.txt", "-hide"});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(lineCount(r.err), 1) << r.err;
        for (const auto& part : c.said)
            EXPECT_NE(r.err.find(part), std::string::npos) << part << "\n" << r.err;
        EXPECT_EQ(ReadWholeFile(dir / "out.txt"), kEarlierOutput);
    }
    // A set that is not there.
    std::ofstream(dir / "out.txt", std::ios::binary | std::ios::trunc) << kEarlierOutput;
    ChildRun r = runProgram(dir, {"missing.VIMO2016NG", "/calc", "dtxout=out.txt", "-hide"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Nie znalazłem pliku"), std::string::npos) << r.err;
    EXPECT_EQ(ReadWholeFile(dir / "out.txt"), kEarlierOutput);

    // A block whose check fails is loaded, as the window loads it, and said.
    writeSet(dir / "damaged.VIMO2016NG", blocks);
    std::string bytes = ReadWholeFile(dir / "damaged.VIMO2016NG");
    const size_t at = bytes.find("37=\"60 000,00\"");
    ASSERT_NE(at, std::string::npos);
    bytes[at + 4] = '7'; // same length, wrong checksum
    std::ofstream(dir / "damaged.VIMO2016NG", std::ios::binary | std::ios::trunc) << bytes;
    r = runProgram(dir, {"damaged.VIMO2016NG", "dtxout=out.txt", "-hide"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(lineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("PIT37_23 (ID=PRZYKLAD-PIT37): W odczytanych danych dokumentu stwierdzono "
                         "uszkodzenia"),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(has(lines(ReadWholeFile(dir / "out.txt")), "37=70000.00"));
    // A line of such a block is named as the block counts it, without the lines the loading puts
    // before a damaged block's own (as the window names it).
    // The spouse's 117 of a return taxed alone, given otherwise than its part, is said replaced.
    const std::vector<std::u16string> given = {u"[Files]",
                                               u"DedicationId=VIMO2016NG_2_0",
                                               u"ProjectSymbol=PIT37_23",
                                               u"ProjectFileName=PIT37_23.ZrDEF",
                                               u"[PARAM]",
                                               u"ID=PARTS",
                                               u"SysValues=1",
                                               u"[FormulData]",
                                               u"65535=1",
                                               u"37=60000.00",
                                               u"117=70.00",
                                               u"1117=100.00"};
    writeSet(dir / "damaged.VIMO2016NG", {given});
    bytes = ReadWholeFile(dir / "damaged.VIMO2016NG");
    bytes[bytes.find("37=60000.00") + 3] = '7';
    std::ofstream(dir / "damaged.VIMO2016NG", std::ios::binary | std::ios::trunc) << bytes;
    r = runProgram(dir, {"damaged.VIMO2016NG", "/calc", "dtxout=out.txt", "-hide"});
    EXPECT_NE(r.err.find("pole 117, wiersz " + lineOf(given, u"117=") +
                         " bloku: pozycję oblicza program"),
              std::string::npos)
        << r.err;

    // "CALC" calculates a saved set as it does a data text.
    r = runProgram(dir, {"set.VIMO2016NG", "/calc", "dtxout=out.txt", "-hide"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const auto l = lines(ReadWholeFile(dir / "out.txt"));
    EXPECT_TRUE(has(l, "39=58665.00"));
    EXPECT_TRUE(has(l, "113=8523.00"));
}

// A child's PESEL with a letter or twelve digits was listed in the window ("Wpisano błędny numer
// PESEL dziecka.") and passed the batch road without a word. A calculated run says every error
// the window's list shows at its default checking, one "Błąd" line in the list's words after the
// document as the input names it (in a text of two sets the erring set's own document and
// line; on the saved-set road the file and the document), writes the output with the value as
// given and ends with 0. The list's notes are not said (the contributions cut to the income).
TEST_F(BatchRoad, TheErrorsTheWindowListsAreSaidOnTheBatchRoad) {
    const std::string sample = ReadWholeFile(dir / "in.dtx");
    const std::string childRow = "151=\"%s\"\r\n152=\"ANNA\"\r\n153=\"NOWAK\"\r\n";
    const auto withChild = [&childRow](const std::string& text, const std::string& pesel) {
        std::string row = childRow;
        row.replace(row.find("%s"), 2, pesel);
        return replaced(text, "\r\n7=25600\r\n", "\r\n7=25600\r\n" + row);
    };
    const std::string listed = "[PIT/O](Poz.E.1.1) Wpisano błędny numer PESEL dziecka.";
    const std::string annex = "Błąd: dokument PITO_22 (ID=PRZYKLAD-PITO) z wiersza ";
    const std::string secondAnnexLine = std::to_string(lineCount(sample) + 32);
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> said; // the lines of the wrong PESEL, in order
        std::string value;             // the child's PESEL as written back
    } cases[] = {
        {"a letter",
         withChild(sample, "8581150123A"),
         {annex + "32: " + listed},
         "151=8581150123A"},
        {"twelve digits",
         withChild(sample, "858115012361"),
         {annex + "32: " + listed},
         "151=858115012361"},
        {"the second of two sets",
         sample + withChild(otherTaxpayer(sample), "8581150123A"),
         {annex + secondAnnexLine + ": " + listed},
         "151=8581150123A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(dir / "child.dtx", std::ios::binary | std::ios::trunc) << c.text;
        fs::remove(dir / "out.txt");
        const ChildRun r = runProgram(dir, {"dtx=child.dtx", "/calc", "dtxout=out.txt", "-hide"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::vector<std::string> said;
        for (const std::string& line : lines(r.err)) {
            EXPECT_TRUE(line.starts_with("Błąd: dokument PITO_22 ")) << line;
            if (line.find("błędny numer PESEL") != std::string::npos)
                said.push_back(line);
        }
        EXPECT_EQ(said, c.said) << r.err;
        EXPECT_TRUE(has(lines(ReadWholeFile(dir / "out.txt")), c.value));
    }

    // The saved-set road.
    fs::copy_file(fs::path(samplesDir()) / "PIT37_przyklad.VIMO2016NG", dir / "set.VIMO2016NG");
    auto blocks = setBlocks(dir / "set.VIMO2016NG");
    ASSERT_EQ(blocks.size(), 2u);
    for (const char16_t* line : {u"151=\"8581150123A\"", u"152=\"ANNA\"", u"153=\"NOWAK\""})
        blocks[1].push_back(line);
    writeSet(dir / "set.VIMO2016NG", blocks);
    fs::remove(dir / "out.txt");
    ChildRun r = runProgram(dir, {"set.VIMO2016NG", "/calc", "dtxout=out.txt", "-hide"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(has(lines(r.err),
                    "Błąd: plik set.VIMO2016NG, dokument PITO_22 (ID=PRZYKLAD-PITO): " + listed))
        << r.err;
    EXPECT_TRUE(has(lines(ReadWholeFile(dir / "out.txt")), "151=8581150123A"));

    // An error and a note of a PIT-36L: the wrong identifier is said, the contributions cut to
    // the income are not.
    std::ofstream(dir / "p36l.dtx", std::ios::binary)
        << "[BEGINDATA]\r\n[Files]\r\nProjectSymbol=P36L_12\r\nProjectFileName=P36L_12.ZrDEF\r\n"
           "[PARAM]\r\nID=P36L-1\r\nSysValues=1\r\n[FormulData]\r\n65535=1\r\n"
           "1=\"12345678901\"\r\n1013=10000.00\r\n1014=2000.00\r\n1024=50000.00\r\n"
           "[ENDDATA]\r\n";
    r = runProgram(dir, {"dtx=p36l.dtx", "/calc", "dtxout=out.txt", "-hide"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(has(lines(r.err), "Błąd: dokument P36L_12 (ID=P36L-1) z wiersza 1: "
                                  "[PIT-36L](Poz.1) Wpisano błędny NIP."))
        << r.err;
    EXPECT_EQ(r.err.find("Poz.24a"), std::string::npos) << r.err;
    EXPECT_TRUE(has(lines(ReadWholeFile(dir / "out.txt")), "24=8000.00"));
}

// A PIT-28 with the spouse's name typed (146b) and a PIT/O numbered as a later annex that
// names the spouse too: the PIT/O's spouse fields are not the person's (a later annex does not
// follow the person), so the PIT-28 takes no name from them, and the name typed stands without
// "W poz. 146b wartość jest niezgodna z obliczoną.". Only the PIT/O's own errors are said.
TEST_F(BatchRoad, ALaterPitoGivesThePit28NoSpouseName) {
    std::ofstream(dir / "spouse.dtx", std::ios::binary | std::ios::trunc)
        << "[BEGINDATA]\r\n[Files]\r\nProjectSymbol=P28_19A\r\nProjectFileName=P28_19A.ZrDEF\r\n"
           "[PARAM]\r\nID=R-1\r\n[FormulData]\r\n65535=1\r\n440=\"AB 12\"\r\n144/2=1\r\n"
           "[ENDDATA]\r\n[BEGINDATA]\r\n[Files]\r\nProjectSymbol=PITO_22\r\n"
           "ProjectFileName=PITO_22.ZrDEF\r\n[PARAM]\r\nID=Z-1\r\nMDID1=R-1\r\n[FormulData]\r\n"
           "4=3\r\n8=\"AB 12\"\r\n9=\"AB 12\"\r\n[ENDDATA]\r\n";
    const ChildRun r = runProgram(dir, {"dtx=spouse.dtx", "/calc", "dtxout=out.txt", "-hide"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string annex = "Błąd: dokument PITO_22 (ID=Z-1) z wiersza 12: [PIT/O(22)]";
    EXPECT_EQ(r.err,
              annex + "(Poz.4) Zawartość pola jest niezgodna z obliczonym numerem.\n" + annex +
                  "(Poz.8) W kolejnych załącznikach PIT/O nie należy wypełniać poz. 8.\n" + annex +
                  "(Poz.9) W kolejnych załącznikach PIT/O nie należy wypełniać poz. 9.\n");
    EXPECT_TRUE(has(lines(ReadWholeFile(dir / "out.txt")), "440=\"AB 12\""));
}

TEST_F(BatchRoad, HideAloneEndsAtOnce) {
    const ChildRun r = runProgram(dir, {"-hide"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
}

// The libraries the dynamic loader opened in a run, from its own record (LD_DEBUG=files).
std::string loadedLibraries(const fs::path& dir, const std::vector<std::string>& args,
                            ChildRun& run) {
    const fs::path record = dir / "ld";
    run = runProgram(dir, args, {{"LD_DEBUG", "files"}, {"LD_DEBUG_OUTPUT", record.string()}});
    std::string all;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().starts_with("ld."))
            all += ReadWholeFile(entry.path());
    return all;
}

TEST_F(BatchRoad, ABatchRunLoadsNoQtLibrary) {
    ChildRun r;
    const std::string libraries =
        loadedLibraries(dir, {"dtx=in.dtx", "/calc", "dtxout=out.txt", "-hide"}, r);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    ASSERT_NE(libraries.find("libVimo2016NGBatch.so"), std::string::npos) << libraries;
    EXPECT_NE(libraries.find("libVimoCalc2016ZOQ.so"), std::string::npos);
    EXPECT_EQ(libraries.find("libQt6"), std::string::npos);
    EXPECT_EQ(libraries.find("libVimo2016NG.so"), std::string::npos);
    EXPECT_TRUE(has(lines(ReadWholeFile(dir / "out.txt")), "112=50439.00"));
}

// A program tree of the test: the executable copied, the libraries beside it linked except
// the ones left out.
fs::path programTreeWithout(const fs::path& dir, const std::vector<std::string>& leftOut) {
    const fs::path tree = dir / "program";
    fs::create_directories(tree / "bin");
    fs::create_directories(tree / "lib");
    fs::copy_file(programFile(), tree / "bin" / "vimo2016ng");
    for (const auto& entry : fs::directory_iterator(fs::path(programLibrary()).parent_path())) {
        const std::string name = entry.path().filename().string();
        if (std::find(leftOut.begin(), leftOut.end(), name) == leftOut.end())
            fs::create_symlink(entry.path(), tree / "lib" / name);
    }
    return tree / "bin" / "vimo2016ng";
}

TEST_F(BatchRoad, WithoutTheBatchLibraryTheProgramLibraryRunsTheBatch) {
    const ChildRun own = runProgram(dir, {"dtx=in.dtx", "/calc", "dtxout=own.txt", "-hide"});
    ASSERT_EQ(own.exitCode, 0) << own.err;
    const fs::path program = programTreeWithout(dir, {fs::path(batchLibrary()).filename()});
    const ChildRun r =
        runProgramFile(program, dir, {"dtx=in.dtx", "/calc", "dtxout=out.txt", "-hide"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(ReadWholeFile(dir / "out.txt"), ReadWholeFile(dir / "own.txt"));
}

// The executable's batch library ends the process once a data text's run is over, leaving the
// last set to the system; the program library, which a host may load, returns. Both give the
// same exit code, the same lines on stderr and the same output, a device's output included.
TEST_F(BatchRoad, TheRunThatEndsTheProcessLeavesWhatTheReturningRunLeaves) {
    const std::string sample = ReadWholeFile(dir / "in.dtx");
    std::ofstream(dir / "odd.dtx", std::ios::binary)
        << replaced(sample, "\r\n41=6000.00\r\n", "\r\n41=100.00\r\n41=6000.00\r\n");
    std::ofstream(dir / "negative.dtx", std::ios::binary)
        << replaced(sample, "\r\n37=60000.00\r\n", "\r\n37=-5.00\r\n");
    const fs::path library = programTreeWithout(dir, {fs::path(batchLibrary()).filename()});
    const struct {
        const char* name;
        std::string command; // run by the shell, "PROGRAM" the executable
        int exitCode;
    } cases[] = {
        {"the sample", "PROGRAM dtx=in.dtx /calc dtxout=out.txt -hide", 0},
        {"a warning", "PROGRAM dtx=odd.dtx /calc dtxout=out.txt -hide", 0},
        {"the output on stdout", "PROGRAM dtx=in.dtx /calc dtxout=/dev/stdout -hide >out.txt", 0},
        {"without an output", "PROGRAM dtx=in.dtx /calc -hide >out.txt", 0},
        {"a refused value", "PROGRAM dtx=negative.dtx /calc dtxout=out.txt -hide", 1},
        {"a data file missing before the text",
         "PROGRAM missing.dtx dtx=in.dtx /calc dtxout=out.txt -hide", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string outputs[2], errors[2];
        const std::string programs[2] = {programFile(), library.string()};
        for (int i = 0; i < 2; ++i) {
            fs::remove(dir / "out.txt");
            const ChildRun r = runProgramFile(
                "/bin/sh", dir, {"-c", replaced(c.command, "PROGRAM", "'" + programs[i] + "'")});
            EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
            outputs[i] = fs::exists(dir / "out.txt") ? ReadWholeFile(dir / "out.txt") : "none";
            errors[i] = r.err;
        }
        EXPECT_EQ(errors[0], errors[1]);
        EXPECT_EQ(outputs[0], outputs[1]);
        if (c.exitCode == 0 && std::string(c.command).find("dtxout") != std::string::npos) {
            EXPECT_TRUE(has(lines(outputs[0]), "113=8523.00"));
        }
    }
}

TEST_F(BatchRoad, WithoutTheProgramLibrariesTheProgramSaysSoAndEndsWithOne) {
    const fs::path program = programTreeWithout(
        dir, {fs::path(batchLibrary()).filename(), fs::path(programLibrary()).filename()});
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"dtx=in.dtx", "/calc", "dtxout=out.txt", "-hide"},
          std::vector<std::string>{"-hide", "in.dtx"}}) {
        const ChildRun r = runProgramFile(program, dir, args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(lineCount(r.err), 1) << r.err;
        EXPECT_TRUE(r.err.starts_with("UWAGA!: Nie można załadować biblioteki programu: "))
            << r.err;
        EXPECT_NE(r.err.find("libVimo2016NG.so"), std::string::npos) << r.err;
    }
    EXPECT_FALSE(fs::exists(dir / "out.txt"));
}

TEST(ProgramLibrary, ExportsTheProgramsFunctionsAndNothingElse) {
    const std::string command = std::string("nm -D --defined-only ") + programLibrary();
    std::FILE* p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, p))
        out.append(buf, n);
    pclose(p);
    std::vector<std::string> names;
    for (const auto& line : lines(out)) {
        const size_t space = line.rfind(' ');
        const char kind = line.size() > 17 ? line[17] : ' ';
        if (kind == 'T' || kind == 'D' || kind == 'B' || kind == 'R' || kind == 'W')
            names.push_back(line.substr(space + 1));
    }
    for (const char* name :
         {"IntToRoman", "FormatujTekst", "FormatTekst", "DajTabWyboru", "CzyJestKod", "DajOpisKodu",
          "PytanieOPP", "InfoCelSzczegolowyProc", "CzyAdresMalzonka", "CzyAdresMalzonkaPIT37",
          "GetPodstawaPrawna", "GetPlikiPomocy", "VimoNgMain"})
        EXPECT_TRUE(std::find(names.begin(), names.end(), name) != names.end()) << name;
    // Nothing of C++ (no mangled name) and nothing of the program's own code beyond these.
    for (const auto& n : names) {
        EXPECT_FALSE(n.starts_with("_Z")) << n;
        EXPECT_EQ(n.find("vimo"), std::string::npos) << n;
    }
}

TEST(ProgramLibrary, TheBatchLibraryExportsItsEntryAlone) {
    const std::string command = std::string("nm -D --defined-only ") + batchLibrary();
    std::FILE* p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, p))
        out.append(buf, n);
    pclose(p);
    std::vector<std::string> names;
    for (const auto& line : lines(out)) {
        const char kind = line.size() > 17 ? line[17] : ' ';
        if (kind == 'T' || kind == 'D' || kind == 'B' || kind == 'R' || kind == 'W')
            names.push_back(line.substr(line.rfind(' ') + 1));
    }
    EXPECT_EQ(names, std::vector<std::string>{"VimoNgBatchMain"});
}

TEST(CommandLineFiles, SwitchesAndNames) {
    for (const char16_t* s : {u"dtx=a", u"/CALC", u"-hide", u"DtxOut=x", u"nozip", u"/dn=k"})
        EXPECT_TRUE(IsSwitchArgument(s)) << utf16ToUtf8(s);
    for (const char16_t* s : {u"/home/x.VIMO2016NG", u"/calcx", u"-D=a", u"plik", u"-F=p"})
        EXPECT_FALSE(IsSwitchArgument(s)) << utf16ToUtf8(s);
    const fs::path dir = fs::temp_directory_path() / ("names_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "only_in_program.dtx") << "x";
    const std::u16string folder = utf8ToUtf16(dir.string());
    EXPECT_EQ(ResolveInputName(u"only_in_program.dtx", folder), folder + u"/only_in_program.dtx");
    EXPECT_EQ(ResolveInputName(u"sub/x.dtx", folder), u"sub/x.dtx");
    EXPECT_EQ(ResolveInputName(u"nowhere.dtx", folder), u"nowhere.dtx");
    fs::remove_all(dir);
}

TEST(CommandLineFiles, TextFilesByByteOrderMark) {
    const fs::path f = fs::temp_directory_path() / ("bom_" + std::to_string(getpid()));
    const struct {
        std::string bytes;
    } cases[] = {
        {"\xEF\xBB\xBF\xC5\x81\xC3\xB3"
         "d\xC5\xBA\r\nb"},
        {std::string("\xFF\xFE\x41\x01\xF3\x00\x64\x00\x7A\x01\x0D\x00\x0A\x00\x62\x00", 16)},
        {"\xA3\xF3\x64\x9F\nb"}};
    for (const auto& c : cases) {
        std::ofstream(f, std::ios::binary | std::ios::trunc) << c.bytes;
        std::vector<std::u16string> l;
        ASSERT_TRUE(ReadTextFileLines(f.string(), l));
        EXPECT_EQ(l, (std::vector<std::u16string>{u16("Łódź"), u"b"}));
    }
    fs::remove(f);
}

// A data text is told from a set's data file, a form project or any other file by its first
// line that is not empty, in the text's code page or marked encoding; only the beginning is read.
TEST(DataTextFile, ADataTextIsToldByItsFirstLine) {
    const fs::path f = fs::temp_directory_path() / ("kind_" + std::to_string(getpid()));
    const std::string begin = "[BEGINDATA]\r\n[Files]\r\nProjectSymbol=PIT37_23\r\n";
    const struct {
        const char* what;
        std::string bytes;
        bool dataText;
    } cases[] = {
        {"plain", begin, true},
        {"empty lines first, LF alone", "\n\r\n\n[begindata]\n", true},
        {"UTF-8 mark", "\xEF\xBB\xBF" + begin, true},
        {"UTF-16 mark",
         [] {
             std::string u("\xFF\xFE", 2);
             for (char c : std::string("\r\n[BEGINDATA]\r\n"))
                 u += std::string{c, '\0'};
             return u;
         }(),
         true},
        {"another first line", "Lista\r\n" + begin, false},
        {"marker with more on its line", "[BEGINDATA] x\r\n", false},
        {"a set's data file", "\xFF\xFF\xFFW7Q_V_1.0.0 1\r\n\xFE\xFE" + begin, false},
        // NULs do not make a data text another kind of file: its reading refuses them with
        // their line, where a file of an unknown kind opened in the window was told only that.
        {"NULs before the marker", std::string("\0\0[BEGINDATA]\r\n", 15), true},
        {"a NUL in a value", begin + std::string("37=600\0\r\n", 9), true},
        {"UTF-16 without its mark",
         [] {
             std::string u;
             for (char c : std::string("[BEGINDATA]\r\n"))
                 u += std::string{c, '\0'};
             return u;
         }(),
         true},
        {"binary", std::string("\x01\0\x7F\x45LF\0\0", 8), false},
        {"empty", "", false},
        {"the marker past the first kilobytes", std::string(5000, '\n') + begin, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(f, std::ios::binary | std::ios::trunc) << c.bytes;
        EXPECT_EQ(IsDataTextFile(f.string()), c.dataText);
    }
    fs::remove(f);
    EXPECT_FALSE(IsDataTextFile(f.string()));
    EXPECT_TRUE(IsDataTextFile(std::string(samplesDir()) + "/PIT37_przyklad.dtx"));
    EXPECT_FALSE(IsDataTextFile(std::string(samplesDir()) + "/PIT37_przyklad.VIMO2016NG"));
}

TEST(DataTextFile, LinesByByteOrderMarkReadPieceByPiece) {
    const fs::path f = fs::temp_directory_path() / ("lines_" + std::to_string(getpid()));
    // A line longer than one piece of the reading, and lines ending in LF alone or CR LF.
    const std::string longLine(70000, 'x');
    const auto utf16 = [](const std::string& head, const std::string& ascii) {
        std::string u = head;
        for (char c : ascii)
            u += std::string{c, '\0'};
        return u;
    };
    const std::string lodzUtf16("\xFF\xFE\x41\x01\xF3\x00\x64\x00\x7A\x01\x0D\x00\x0A\x00", 14);
    const struct {
        const char* name;
        std::string bytes;
        const char* refused; // null: reads "Łódź", the long line and "b"
    } cases[] = {
        {"Windows-1250", "\xA3\xF3\x64\x9F\r\n" + longLine + "\nb", nullptr},
        {"UTF-8 with its mark",
         "\xEF\xBB\xBF\xC5\x81\xC3\xB3"
         "d\xC5\xBA\r\n" +
             longLine + "\r\nb\r\n",
         nullptr},
        {"UTF-8 without a mark",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA\r\n" +
             longLine + "\r\nb\r\n",
         nullptr},
        {"UTF-16", utf16(lodzUtf16, longLine + "\nb"), nullptr},
        {"a NUL byte", std::string("\xA3\xF3\x64\x9F\r\n", 6) + std::string("a\0b\n", 4) + "b",
         "zawiera znaki binarne (wiersz 2)."},
        {"a NUL in UTF-16", utf16(lodzUtf16, longLine + "\na" + std::string(1, '\0') + "b"),
         "zawiera znaki binarne (wiersz 3)."},
        {"a byte Windows-1250 leaves undefined", "\xA3\xF3\x64\x9F\r\nb\x98\r\n",
         "zawiera bajt 0x98"},
        // Windows-1250 and a UTF-8 letter in one text: "Ł" of UTF-8 is C5 81.
        {"UTF-8 among Windows-1250", "\xA3\xF3\x64\x9F\r\nKOWALSKI\r\n\xC5\x81\r\n",
         "zawiera bajt 0x81, któremu strona kodowa Windows-1250 nie przypisuje znaku (wiersz 3)"},
        // A CR within a line used to be dropped, joining what stood around it; CRs before the
        // LF (a text converted twice) end the line with it.
        {"a CR within a line", "\xA3\xF3\x64\x9F\r\n37=600\r00.00\r\n",
         "zawiera znak CR wewnątrz wiersza (wiersz 2)"},
        {"a CR within a line of UTF-16", utf16(lodzUtf16, "37=600\r00.00\n"),
         "zawiera znak CR wewnątrz wiersza (wiersz 2)"},
        {"CRs before the line feed", "\xA3\xF3\x64\x9F\r\r\n" + longLine + "\r\r\nb\r", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(f, std::ios::binary | std::ios::trunc) << c.bytes;
        TDataTextFileReader reader;
        ASSERT_TRUE(reader.Open(f.string()));
        std::vector<std::u16string> l;
        std::u16string line;
        while (reader.NextLine(line) && !reader.Refused())
            l.push_back(line);
        if (c.refused) {
            EXPECT_TRUE(reader.Refused());
            EXPECT_NE(reader.RefusalText().find(u16(c.refused)), std::u16string::npos)
                << utf16ToUtf8(reader.RefusalText());
            continue;
        }
        EXPECT_FALSE(reader.Refused());
        EXPECT_EQ(l, (std::vector<std::u16string>{u16("Łódź"), std::u16string(70000, u'x'), u"b"}));
        EXPECT_EQ(reader.LineNumber(), 3);
    }
    fs::remove(f);
}

namespace {

// A data text of Windows-1250 as UTF-8 after its byte-order mark.
std::string asMarkedUtf8(const std::string& cp1250) {
    return "\xEF\xBB\xBF" + utf16ToUtf8(cp1250ToUtf16(cp1250));
}

} // namespace

// A line that no document reads used to vanish: a field after a section the reader does not
// know ("[Uwagi]", "[]", a misspelled "[FormulDta]"), in "[PARAM]" or "[Files]", or anything
// between one document's "[ENDDATA]" and the next "[BEGINDATA]" gave exit 0 and nothing on
// stderr, the return calculated without it (tax due 0.00 instead of 4 523.00); a misspelled
// field section, an ID with a blank or quotes the annex's "MDID1=" did not match and a
// "SysValues=" of neither 0 nor 1 were blamed on the settlement way or read as 0. Each ends the
// run with 1 and one line naming its line (and section, document or key), in Windows-1250,
// UTF-8 and UTF-16 alike; the earlier output and the input stay byte for byte.
TEST_F(BatchRoad, ALineNoDocumentReadsEndsTheRunNamingItsLine) {
    const std::string sample = ReadWholeFile(dir / "in.dtx");
    const std::string annexAt = "[ENDDATA]\r\n[BEGINDATA]";
    const std::string returnOnly = sample.substr(0, sample.find(annexAt) + 11);
    const std::string annexOnly = sample.substr(sample.find(annexAt) + 11);
    const struct {
        const char* name;
        std::string text;
        const char* line; // the start of the line the message names
        std::vector<std::string> said;
        // Read in UTF-8 and UTF-16 too: the readings of lines, headings and keys; the rest is
        // the documents' and reads as the text does.
        bool everyEncoding = false;
    } cases[] = {
        {"a field after another writer's section",
         replaced(sample, "\r\n37=60000.00\r\n", "\r\n[Uwagi]\r\n37=60000.00\r\n"),
         "37=",
         {"dokument PIT37_23 (ID=PRZYKLAD-PIT37), pole 37, wiersz ",
          "wiersz stoi w sekcji [Uwagi], której program nie zna, a pola dokumentu czyta się tylko "
          "z sekcji [FormulData]: wartość \"60000.00\" nie trafiłaby do pola."},
         true},
        {"a field after a section without a name",
         replaced(sample, "\r\n37=60000.00\r\n", "\r\n[]\r\n37=60000.00\r\n"),
         "37=",
         {"pole 37, wiersz ", "w sekcji [], której program nie zna"}},
        {"a field among the document's settings",
         replaced(replaced(sample, "\r\n37=60000.00\r\n", "\r\n"), "ALIAS=PIT37_23\r\n",
                  "ALIAS=PIT37_23\r\n37=60000.00\r\n"),
         "37=",
         {"pole 37, wiersz ", "w sekcji [PARAM], a pola dokumentu"}},
        {"a field among the writer's files",
         replaced(sample, "ProjectFileName=PIT37_23.ZrDEF\r\n",
                  "ProjectFileName=PIT37_23.ZrDEF\r\n41=6000.00\r\n"),
         "41=",
         {"pole 41, wiersz ", "w sekcji [Files], a pola"}},
        {"a field right after the marker",
         replaced(sample, "[BEGINDATA]\r\n[Files]", "[BEGINDATA]\r\n37=60000.00\r\n[Files]"),
         "37=",
         {"pole 37, wiersz ", "po wierszu [BEGINDATA], przed sekcjami dokumentu"}},
        {"a misspelled field section",
         replaced(sample, "[FormulData]", "[FormulDta]"),
         "1=",
         {"pole 1, wiersz ", "w sekcji [FormulDta], której program nie zna"}},
        {"a field between two documents",
         replaced(sample, annexAt, "[ENDDATA]\r\n37=600.00\r\n[BEGINDATA]"),
         "37=600.00",
         {"Błędne dane: wiersz ", " (\"37=600.00\") stoi poza blokami dokumentów "
                                  "[BEGINDATA] … [ENDDATA]"},
         true},
        {"another writer's key between two documents",
         replaced(sample, annexAt, "[ENDDATA]\r\n[Uwagi]\r\nAutor=Jan\r\n[BEGINDATA]"),
         "Autor=",
         {"(\"Autor=Jan\") stoi w sekcji [Uwagi] poza blokami dokumentów"}},
        {"a field before the first document",
         "37=600.00\r\n" + sample,
         "37=600.00",
         {"(\"37=600.00\") stoi poza blokami dokumentów"}},
        {"a field after the last document",
         sample + "37=600.00\r\n",
         "37=600.00",
         {"(\"37=600.00\") stoi poza blokami dokumentów"},
         true},
        {"system values given as yes",
         replaced(sample, "SysValues=1", "SysValues=tak"),
         "SysValues=",
         {"dokument PIT37_23 (ID=PRZYKLAD-PIT37), wiersz ",
          ": wiersz \"SysValues=tak\": ustawienie przyjmuje tylko 0 lub 1"},
         true},
        {"system values given as 2",
         replaced(sample, "SysValues=1", "SysValues=2"),
         "SysValues=",
         {"wiersz \"SysValues=2\": ustawienie przyjmuje tylko 0 lub 1"}},
        {"system values given empty",
         replaced(sample, "SysValues=1", "SysValues="),
         "SysValues=",
         {"wiersz \"SysValues=\": ustawienie"}},
        // A sub-field by its number (38a is 1038), which the tables make after the reading.
        {"a sub-field's number among the document's settings",
         replaced(replaced(sample, "\r\n1038=1335.00\r\n", "\r\n"), "ALIAS=PIT37_23\r\n",
                  "ALIAS=PIT37_23\r\n1038=1335.00\r\n"),
         "1038=",
         {"pole 1038, wiersz ", "w sekcji [PARAM], a pola dokumentu"},
         true},
        {"a sub-field's number among the writer's files",
         replaced(replaced(sample, "\r\n1038=1335.00\r\n", "\r\n"),
                  "ProjectFileName=PIT37_23.ZrDEF\r\n",
                  "ProjectFileName=PIT37_23.ZrDEF\r\n1038=1335.00\r\n"),
         "1038=",
         {"pole 1038, wiersz ", "w sekcji [Files], a pola"}},
        {"a sub-field's number after another writer's section",
         replaced(sample, "\r\n1038=1335.00\r\n", "\r\n[Uwagi]\r\n1038=1335.00\r\n"),
         "1038=",
         {"pole 1038, wiersz ", "w sekcji [Uwagi], której program nie zna"}},
        // A key that differs from a field's only by what a person does not see or mean.
        {"a blank before a field's key",
         replaced(sample, "\r\n37=60000.00\r\n", "\r\n 37=60000.00\r\n"),
         " 37=",
         {"dokument PIT37_23 (ID=PRZYKLAD-PIT37), pole  37, wiersz ",
          ": klucz \" 37\" nie jest symbolem pola, a bez odstępów wokół klucza lub znaku \"=\" "
          "byłby symbolem pola 37: czy chodziło o pole 37? Wartości nie odczytano; popraw klucz "
          "wiersza."},
         true},
        {"a blank before \"=\"",
         replaced(sample, "\r\n37=60000.00\r\n", "\r\n37 =60000.00\r\n"),
         "37 =",
         {"pole 37 , wiersz ", "czy chodziło o pole 37?"}},
        {"zeros before a field's number",
         replaced(sample, "\r\n37=60000.00\r\n", "\r\n037=60000.00\r\n"),
         "037=",
         {"pole 037, wiersz ", "bez zer na początku numeru byłby symbolem pola 37"}},
        {"a sign before a field's number",
         replaced(sample, "\r\n37=60000.00\r\n", "\r\n+37=60000.00\r\n"),
         "+37=",
         {"pole +37, wiersz ", "bez znaku + lub - przed numerem byłby symbolem pola 37"}},
        {"a no-break space before a field's key",
         replaced(sample, "\r\n37=60000.00\r\n",
                  "\r\n\xA0"
                  "37=60000.00\r\n"),
         "\xA0"
         "37=",
         {"bez twardej spacji byłby symbolem pola 37"},
         true},
        // A date among system values is the number of its day.
        {"a date among system values as its digits, year first",
         replaced(sample, "\r\n13=25600\r\n", "\r\n13=20160301\r\n"),
         "13=",
         {"pole 13, wiersz ",
          ": wartość \"20160301\" nie mieści się w polu: Datę w postaci "
          "systemowej podaje się numerem dnia",
          "Czy chodziło o 01-03-2016 (42430)?"},
         true},
        {"a date among system values with a fraction of a day",
         replaced(sample, "\r\n13=25600\r\n", "\r\n13=25600.5\r\n"),
         "13=",
         {"pole 13, wiersz ", "wartość \"25600.5\" nie mieści się w polu: Datę w postaci "
                              "systemowej podaje się numerem dnia, liczbą całkowitą"}},
        {"the return's ID with a blank after it",
         replaced(sample, "ID=PRZYKLAD-PIT37\r\n", "ID=PRZYKLAD-PIT37 \r\n"),
         "MDID1=",
         {"dokument PITO_22 (ID=PRZYKLAD-PITO) z wiersza ",
          "(MDID) dokument główny ID=PRZYKLAD-PIT37, którego nie ma wśród dokumentów zestawu; "
          "dokument PIT37_23 (ID=PRZYKLAD-PIT37 ) podaje w wierszu 6 to ID zapisane inaczej (ID "
          "z odstępem na końcu)"},
         true},
        {"the return's ID in quotes",
         replaced(sample, "ID=PRZYKLAD-PIT37\r\n", "ID=\"PRZYKLAD-PIT37\"\r\n"),
         "MDID1=",
         {"(MDID) dokument główny ID=PRZYKLAD-PIT37", "(ID w cudzysłowie)"}},
        {"the annex before its return, the return's ID with a blank",
         annexOnly + replaced(returnOnly, "ID=PRZYKLAD-PIT37\r\n", "ID=PRZYKLAD-PIT37 \r\n"),
         "MDID1=",
         {"dokument PITO_22 (ID=PRZYKLAD-PITO) z wiersza 1 ", "(ID z odstępem na końcu)"}},
    };
    for (const char* encoding : {"Windows-1250", "UTF-8", "UTF-16"})
        for (const auto& c : cases) {
            if (encoding[0] != 'W' && !c.everyEncoding)
                continue;
            SCOPED_TRACE(std::string(c.name) + " (" + encoding + ")");
            ASSERT_NE(c.text, sample);
            const std::string bytes = encoding[0] == 'W'   ? c.text
                                      : encoding[4] == '8' ? asMarkedUtf8(c.text)
                                                           : asUtf16(c.text);
            std::ofstream(dir / "case.dtx", std::ios::binary | std::ios::trunc) << bytes;
            std::ofstream(dir / "out.txt", std::ios::binary | std::ios::trunc) << kEarlierOutput;
            const ChildRun r =
                runProgram(dir, {"dtx=case.dtx", "/calc", "dtxout=out.txt", "-hide"});
            EXPECT_EQ(r.exitCode, 1) << r.err;
            EXPECT_EQ(lineCount(r.err), 1) << r.err;
            for (const auto& part : c.said)
                EXPECT_NE(r.err.find(part), std::string::npos) << part << "\n" << r.err;
            const std::string number = std::to_string(FirstLineStarting(c.text, c.line));
            EXPECT_TRUE(r.err.find("wiersz " + number) != std::string::npos ||
                        r.err.find("wierszu " + number) != std::string::npos)
                << number << "\n"
                << r.err;
            EXPECT_EQ(r.err.find("sposobu rozliczenia"), std::string::npos) << r.err;
            EXPECT_EQ(ReadWholeFile(dir / "out.txt"), kEarlierOutput);
            EXPECT_EQ(ReadWholeFile(dir / "case.dtx"), bytes);
        }
}

// Other writers' sections stay theirs: a heading and its keys of no field are skipped, said once
// in one warning line that names each heading (its first line) however often it comes; the run
// goes on and the return is calculated whole. "SysValues=" and "MDID1=" given twice get the
// warning "ID=" twice gets, where they used to pass without a word.
TEST_F(BatchRoad, OtherWritersSectionsAndKeysGivenTwiceAreSaidOnce) {
    const std::string sample = ReadWholeFile(dir / "in.dtx");
    const std::string annexAt = "[ENDDATA]\r\n[BEGINDATA]";
    const std::string sections =
        replaced(replaced(replaced(sample, "[PARAM]", "[Historia]\r\nZmiana=1\r\n[PARAM]"), annexAt,
                          "[ENDDATA]\r\n[Uwagi]\r\n\r\n[BEGINDATA]"),
                 "7=25600\r\n", "7=25600\r\n[uwagi]\r\nAutor=Jan\r\n[Historia]\r\n");
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> said; // a line each, in order
    } cases[] = {
        {"other writers' sections",
         sections,
         {"Ostrzeżenie: pominięto sekcje, których program nie zna (innych programów): "
          "[Historia] (wiersz 5), [Uwagi] (wiersz " +
          std::to_string(FirstLineStarting(sections, "[Uwagi]")) + ")."}},
        {"system values given twice",
         replaced(sample, "SysValues=1\r\n", "SysValues=1\r\nsysvalues=1\r\n"),
         {"Ostrzeżenie: dokument PIT37_23 (ID=PRZYKLAD-PIT37), wiersz 9: wiersz \"SysValues=\" "
          "podano ponownie (pierwszy raz w wierszu 8); obowiązuje ostatnia wartość."}},
        {"a main document given twice",
         replaced(sample, "MDID1=PRZYKLAD-PIT37\r\n",
                  "MDID1=PRZYKLAD-PIT37\r\nMDID1=PRZYKLAD-PIT37\r\n"),
         {"Ostrzeżenie: dokument PITO_22 (ID=PRZYKLAD-PITO), wiersz " +
          std::to_string(FirstLineStarting(sample, "MDID1=") + 1) +
          ": wiersz \"MDID1=\" podano ponownie (pierwszy raz w wierszu " +
          std::to_string(FirstLineStarting(sample, "MDID1=")) + ")"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(dir / "case.dtx", std::ios::binary | std::ios::trunc) << c.text;
        const ChildRun r = runProgram(dir, {"dtx=case.dtx", "/calc", "dtxout=out.txt", "-hide"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(lineCount(r.err), static_cast<int>(c.said.size())) << r.err;
        for (const auto& line : c.said)
            EXPECT_NE(r.err.find(line), std::string::npos) << line << "\n" << r.err;
        const auto l = lines(ReadWholeFile(dir / "out.txt"));
        EXPECT_TRUE(has(l, "37=60000.00"));
        EXPECT_TRUE(has(l, "113=8523.00"));
    }
}

// The reading the window's roads share (Plik > Otwórz of a data text, "DTX" with a screen)
// refuses a line of data outside every document with its line and section before anything is
// loaded; other writers' headings after the last document are nothing of a document.
TEST(DataTextFile, ALineOutsideEveryDocumentIsRefusedByTheReading) {
    const fs::path f = fs::temp_directory_path() / ("outside_" + std::to_string(getpid()));
    const std::string doc =
        "[BEGINDATA]\r\n[Files]\r\nProjectSymbol=PIT37_23\r\n[PARAM]\r\nID=A\r\n"
        "[FormulData]\r\n37=1\r\n[ENDDATA]\r\n";
    const struct {
        const char* what;
        std::string text;
        const char* said; // empty: read
    } cases[] = {
        {"two documents", doc + doc, ""},
        {"headings of other writers around them",
         "[Uwagi]\r\n" + doc + "\r\n[Uwagi]\r\n" + doc + "[Koniec]\r\n", ""},
        {"a document without its marker", doc.substr(13) + doc, ""},
        {"a field before the first", "37=1\r\n" + doc,
         "Błędne dane w pliku dane.dtx: wiersz 1 (\"37=1\") stoi poza blokami dokumentów"},
        {"a key of another writer between them", doc + "[Uwagi]\r\nAutor=Jan\r\n" + doc,
         "wiersz 10 (\"Autor=Jan\") stoi w sekcji [Uwagi] poza blokami dokumentów"},
        {"a field after the last", doc + "\r\n37=1\r\n", "wiersz 10 (\"37=1\") stoi poza blokami"},
        {"a document cut off after the last", doc + "[BEGINDATA]\r\n[Files]\r\n",
         "Dane kończą się wewnątrz dokumentu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(f, std::ios::binary | std::ios::trunc) << c.text;
        std::vector<std::u16string> lines;
        std::vector<TDataTextDocument> documents;
        std::u16string damage;
        const bool read = ReadCheckedDataText(f.string(), u"dane.dtx", lines, documents, damage);
        EXPECT_EQ(read, std::string(c.said).empty()) << utf16ToUtf8(damage);
        EXPECT_NE(damage.find(u16(c.said)), std::u16string::npos) << utf16ToUtf8(damage);
    }
    fs::remove(f);
    // A name of a megabyte is quoted cut, as every refusal quotes one.
    const std::u16string refused =
        FirstUnwritableDataTextLine({u"[BEGINDATA]", u"[Files]", u"ProjectSymbol=PIT37_23",
                                     u"[FormulData]", std::u16string(1 << 20, u'N') + u"=\u4E2D"});
    EXPECT_NE(refused.find(u16("… (1048576 znaków): znaku")), std::u16string::npos);
    EXPECT_LT(refused.size(), 400u);
}
