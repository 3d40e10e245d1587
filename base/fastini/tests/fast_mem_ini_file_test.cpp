// The fast INI file: syntax, typed values, pending writes, sharing, locking and waiting.

#include "base/fastini/FastMemIniFile.h"
#include "base/text/DateText.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace vimo;
using namespace vimo::fastini;
namespace fs = std::filesystem;

namespace {

// A folder of its own for one test, removed with all its files at the end. Declare it before the
// INI objects: they are then destroyed first, and their last update still finds the folder instead
// of making it again after the removal.
class TempDir {
public:
    TempDir() {
        // The process id keeps parallel test runs apart, the counter the folders within one run.
        path_ = fs::temp_directory_path() /
                ("vimo_fastini_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
        fs::create_directories(path_);
    }
    ~TempDir() {
        // The error code overload does not throw on a file system error, which would end the
        // program when it happens in a destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string file(const std::string& name, const std::string& utf8Text) const {
        const auto p = (path_ / name).string();
        // Stored as Windows-1250, the encoding assumed for a file without a mark. Binary mode
        // keeps the CR LF as given, and the temporary stream is closed at the end of the
        // statement, so the text is on disk before the path is returned.
        std::ofstream(p, std::ios::binary) << utf16ToCp1250(utf8ToUtf16(utf8Text));
        return p;
    }
    std::string path(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
    static inline int counter_ = 0;
};

TEST(FastMemIniFile, ReadsLinesAsWrittenAndHeadersOnlyAtTheLineStart) {
    TempDir dir;
    TFastMemIniFile ini(dir.file("a.ini", "; comment\r\n"
                                          "[A]\r\n"
                                          " ;x=1\r\n"
                                          "a = b\r\n"
                                          " [S]\r\n"
                                          "\r\n"
                                          "[  Empty  ]\r\n"
                                          "[Twice]\r\n"
                                          "k=first\r\n"
                                          "[twice]\r\n"
                                          "k=second\r\n"
                                          "k=third\r\n"
                                          "[Polish]\r\n"
                                          "zażółć=gęślą\r\n"));
    struct Case {
        const char16_t* section;
        const char16_t* key;
        const char16_t* value;
    } cases[] = {
        {u"A", u" ;x", u"1"},       // a blank before ";" makes a data line
        {u"a", u"a ", u" b"},       // key and value keep their blanks
        {u"A", u"a", u"<none>"},    // ... so the trimmed key is another key
        {u"A", u" [S]", u"<none>"}, // no "=": a line of A, no header, no value
        {u"S", u"x", u"<none>"},
        {u"TWICE", u"k", u"third"},       // the later section, the later key
        {u"Polish", u"ZAŻÓŁĆ", u"gęślą"}, // Windows-1250 text, keys without regard to case
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.ReadString(c.section, c.key, u"<none>"), c.value)
            << utf16ToUtf8(c.section) << "/" << utf16ToUtf8(c.key);
    // A line without "=" counts as a key in whole, so " [S]" is listed here although reading its
    // value gives the default.
    EXPECT_EQ(ini.ReadSection(u"A"), (std::vector<std::u16string>{u" ;x", u"a ", u" [S]"}));
    // The header "[  Empty  ]" is in the file, but a section without lines does not count as
    // existing.
    EXPECT_FALSE(ini.SectionExists(u"Empty"));
    EXPECT_FALSE(ini.SectionExists(u"S"));
    EXPECT_TRUE(ini.SectionExists(u"twice"));
}

TEST(FastMemIniFile, TypedReadsFallBackToTheDefault) {
    TempDir dir;
    TFastMemIniFile ini(dir.file("t.ini", "[N]\r\nn=42\r\nbad=4x\r\nempty=\r\nb=1\r\n"));
    EXPECT_EQ(ini.ReadInteger(u"N", u"n", 0), 42);
    // "4x" must be refused as a whole, not read as 4 up to the first bad character.
    EXPECT_EQ(ini.ReadInteger(u"N", u"bad", 7), 7);
    // An empty value gives the default 7, not 0.
    EXPECT_EQ(ini.ReadInteger(u"N", u"empty", 7), 7);
    EXPECT_EQ(ini.ReadInteger(u"N", u"missing", 7), 7);
    // The default is false, so true can only come from the "1" in the file.
    EXPECT_TRUE(ini.ReadBool(u"N", u"b", false));
}

TEST(FastMemIniFile, TypedValuesAreWrittenAndReadInTheObjectsOwnFormat) {
    TempDir dir;
    const auto path = dir.path("typed.ini");
    // A leap day, so that the calendar arithmetic is tested too; as a day count it is a whole
    // number.
    const double day = EncodeDate(2016, 2, 29);
    // 12:34:56 is 43200 + 2040 + 56 = 45296 seconds, about 0.524 of a day.
    const double noonAndABit = (12 * 3600 + 34 * 60 + 56) / 86400.0;
    {
        // The inner block matters: destruction runs the update, so the object opened after it
        // finds the values in the file.
        TFastMemIniFile ini(path);
        ini.WriteFloat(u"T", u"f", 1234.5L);
        ini.WriteFloat(u"T", u"neg", -0.125L);
        ini.WriteDate(u"T", u"d", day);
        ini.WriteTime(u"T", u"t", noonAndABit);
        ini.WriteDateTime(u"T", u"dt", day + noonAndABit);
        ini.WriteBool(u"T", u"b", true);
    }
    // Reads each value first as plain text, to pin the stored format, and then through the typed
    // methods.
    TFastMemIniFile ini(path);
    struct Case {
        const char16_t* key;
        const char16_t* text;
    } texts[] = {{u"f", u"1234.5"},
                 {u"neg", u"-0.125"},
                 {u"d", u"29-02-2016"},
                 {u"t", u"12:34:56"},
                 {u"dt", u"29-02-2016 12:34:56"},
                 {u"b", u"1"}};
    for (const Case& c : texts)
        EXPECT_EQ(ini.ReadString(u"T", c.key, u""), c.text) << utf16ToUtf8(c.key);
    EXPECT_EQ(ini.ReadFloat(u"T", u"f", 0), 1234.5L);
    EXPECT_EQ(ini.ReadDate(u"T", u"d", 0), day);
    // A fraction of a day is not exact after the trip through text. The tolerance of 1e-9 day is
    // under 0.1 ms, far below the one second that the text can tell apart.
    EXPECT_NEAR(ini.ReadTime(u"T", u"t", 0), noonAndABit, 1e-9);
    EXPECT_NEAR(ini.ReadDateTime(u"T", u"dt", 0), day + noonAndABit, 1e-9);
    EXPECT_EQ(ini.ReadDateTime(u"T", u"d", 0), day); // a date alone is midnight

    // What does not read in the object's format gives the default.
    TFastMemIniFile bad(dir.file("bad.ini", "[B]\r\ncomma=12,5\r\nx=abc\r\nday=31-02-2016\r\n"
                                            "us=02/29/2016\r\nhour=25:00:00\r\nempty=\r\n"));
    // -1 is none of the numbers a partial read could give: "12,5" must become neither 12 nor 125.
    for (const char16_t* key : {u"comma", u"x", u"empty", u"missing"})
        EXPECT_EQ(bad.ReadFloat(u"B", key, -1), -1) << utf16ToUtf8(key);
    // "31-02-2016" has the right form but names no real day; "02/29/2016" has the wrong separators
    // and the wrong order.
    for (const char16_t* key : {u"day", u"us", u"x", u"empty"}) {
        EXPECT_EQ(bad.ReadDate(u"B", key, -1), -1) << utf16ToUtf8(key);
        EXPECT_EQ(bad.ReadDateTime(u"B", key, -1), -1) << utf16ToUtf8(key);
    }
    // The form is right but the hour is out of range; it must not roll over into the next day.
    EXPECT_EQ(bad.ReadTime(u"B", u"hour", -1), -1);
}

TEST(FastMemIniFile, TheNumberFormatIsTheSameUnderADecimalCommaLocaleAndTakesOldCommaTexts) {
    // Copied into a string at once, because a later setlocale call may overwrite the text behind
    // the returned pointer.
    const std::string oldNumbers = std::setlocale(LC_NUMERIC, nullptr);
    // Where the locale is missing, the call changes nothing and the checks below run under the
    // locale already in force.
    std::setlocale(LC_NUMERIC, "pl_PL.UTF-8"); // where that locale is installed
    TFastMemIniFile ini("");
    ini.WriteFloat(u"N", u"f", 97.25L);
    EXPECT_EQ(ini.ReadString(u"N", u"f", u""), u"97.25");
    EXPECT_EQ(ini.ReadFloat(u"N", u"f", 0), 97.25L);
    EXPECT_EQ(FloatText(0.1L), u"0.1");
    EXPECT_EQ(FloatText(-3), u"-3");
    // Each text goes through both readers: "own" is the result of the strict format, "orComma"
    // that of the reader which also takes a decimal comma. In "1,2,3" only the first comma becomes
    // a point, and "1.2,3" is still no number.
    struct Case {
        const char16_t* text;
        std::optional<long double> own, orComma;
    } cases[] = {{u"12.5", 12.5L, 12.5L},
                 {u" +12.5 ", 12.5L, 12.5L},
                 {u"12,5", std::nullopt, 12.5L},
                 {u"-0,25", std::nullopt, -0.25L},
                 {u"1,2,3", std::nullopt, std::nullopt},
                 {u"12.5%", std::nullopt, std::nullopt},
                 {u"", std::nullopt, std::nullopt},
                 {u"abc", std::nullopt, std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(ReadFloatText(c.text), c.own) << utf16ToUtf8(c.text);
        EXPECT_EQ(ReadFloatTextOrComma(c.text), c.orComma) << utf16ToUtf8(c.text);
    }
    // The locale belongs to the whole process, so it has to be put back for the tests that follow.
    // The checks above are EXPECT, which goes on after a failure, so this line is still reached.
    std::setlocale(LC_NUMERIC, oldNumbers.c_str());
}

TEST(FastMemIniFile, SectionValuesRenamingAndTheWholeTextGoThroughThePendingWrites) {
    TempDir dir;
    const auto path = dir.file("s.ini", "[Old]\r\na=1\r\nb=2\r\n[Keep]\r\nk=v\r\n");
    {
        TFastMemIniFile ini(path);
        // "k" exists and is replaced in its place; "n" and "flag" are new and follow it.
        ini.WriteSectionValues(u"Keep", {u"k=w", u"n=1", u"flag"});
        EXPECT_EQ(ini.ReadSectionValues(u"Keep"),
                  (std::vector<std::u16string>{u"k=w", u"n=1", u"flag"}));
        // Written a second time, "flag" replaces itself, so there are still three lines.
        ini.WriteSectionValues(u"Keep", {u"flag"}); // a line without "=" is its own key
        EXPECT_EQ(ini.ReadSection(u"Keep").size(), 3u);
        // The old name is given in another case than in the file and must still be found.
        ini.RenameSection(u"old", u"New");
        EXPECT_FALSE(ini.SectionExists(u"Old"));
        EXPECT_EQ(ini.ReadString(u"New", u"b", u""), u"2");
        // The text already shows the pending state before any update: the renamed section comes
        // last because it is a new one, and an empty line closes each section.
        EXPECT_EQ(ini.GetText(), u"[Keep]\r\nk=w\r\nn=1\r\nflag\r\n\r\n"
                                 u"[New]\r\na=1\r\nb=2\r\n\r\n");
    }
    // The first object has been closed, so its update has run and the order of the sections is the
    // one written to the file.
    TFastMemIniFile again(path);
    EXPECT_EQ(again.ReadSections(), (std::vector<std::u16string>{u"Keep", u"New"}));

    // A text set replaces everything; in memory mode nothing reaches the file.
    again.SetMemoryMode(true);
    again.SetText(u"[Only]\r\nx=1\r\n");
    again.WriteString(u"Only", u"y", u"2");
    EXPECT_EQ(again.ReadSections(), (std::vector<std::u16string>{u"Only"}));
    // Something is pending here, yet in memory mode the update must leave the file as it is.
    again.UpdateFile();
    TFastMemIniFile disk(dir.path("other-name-for-a-fresh-cache.ini"));
    // Reads the raw file instead of opening another INI object, which would share the cache of the
    // one still alive and show "[Only]".
    std::ifstream in(path, std::ios::binary);
    const std::string onDisk((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(onDisk.find("[Keep]"), std::string::npos);
    EXPECT_EQ(onDisk.find("[Only]"), std::string::npos);
}

// The object changes its file between loading and writing: "a" comes from the old file, "b" is
// written after the change, and both must arrive in the new one.
TEST(FastMemIniFile, ARenamedObjectWritesItsWholeContentToTheNewFile) {
    TempDir dir;
    const auto path = dir.file("from.ini", "[A]\r\na=1\r\n");
    const auto target = dir.path("to.ini");
    {
        TFastMemIniFile ini(path);
        ini.Rename(target);
        EXPECT_EQ(ini.GetFileName(), target);
        ini.SetModified(true); // the whole content, not only what changes from here
        ini.WriteString(u"B", u"b", u"2");
    }
    TFastMemIniFile to(target);
    EXPECT_EQ(to.ReadString(u"A", u"a", u""), u"1");
    EXPECT_EQ(to.ReadString(u"B", u"b", u""), u"2");
    // The old file no longer receives writes, so "b" is missing there.
    TFastMemIniFile from(path);
    EXPECT_EQ(from.ReadString(u"B", u"b", u"none"), u"none");
}

TEST(FastMemIniFile, AFileIsDeletedOnlyWhenItsOwnUpdateLeftItEmpty) {
    TempDir dir;
    const auto empty = dir.file("empty.ini", "");
    { TFastMemIniFile reader(empty); }
    EXPECT_TRUE(fs::exists(empty)); // opened and closed by a reader: kept

    const auto data = dir.file("data.ini", "[S]\r\nk=v\r\n");
    {
        TFastMemIniFile writer(data);
        // "k" is the only line of the only section, so the update on closing writes an empty file
        // and the object then deletes it.
        writer.DeleteKey(u"S", u"k");
    }
    EXPECT_FALSE(fs::exists(data));

    const auto kept = dir.file("kept.ini", "[S]\r\nk=v\r\n");
    {
        TFastMemIniFile writer(kept);
        writer.WriteString(u"S", u"k", u"w");
        writer.WriteString(u"New", u"x", u"ą");
        // Erasing a section that does not exist must not disturb the other writes of the same
        // update.
        writer.EraseSection(u"Gone");
    }
    TFastMemIniFile again(kept);
    EXPECT_EQ(again.ReadString(u"S", u"k", u""), u"w");
    EXPECT_EQ(again.ReadString(u"New", u"x", u""), u"ą");
}

// Every object alive is listed, once per object, for the report written when the library
// unloads; a closed one is gone from it.
TEST(FastMemIniFile, TheUnloadReportListsTheObjectsStillOpen) {
    TempDir dir;
    const auto a = dir.file("a.ini", "[S]\r\nk=v\r\n");
    const auto b = dir.file("b.ini", "");
    // Taken as a base line, so that the test does not depend on the report being empty at the
    // start.
    const std::u16string before = OpenIniFilesReport();
    {
        TFastMemIniFile first(a);
        TFastMemIniFile second(a);
        auto third = std::make_unique<TFastMemIniFile>(b);
        const std::u16string report = OpenIniFilesReport();
        EXPECT_TRUE(report.starts_with(u"Pozostały otwarte pliki INI !\n"));
        const std::u16string na = utf8ToUtf16(a) + u"\n";
        const std::u16string nb = utf8ToUtf16(b) + u"\n";
        // Two objects on one file give two entries with the same name, one after the other.
        EXPECT_NE(report.find(na + na), std::u16string::npos);
        EXPECT_NE(report.find(nb), std::u16string::npos);
        // Destroying the object takes its entry out, while the first two are still open.
        third.reset();
        EXPECT_EQ(OpenIniFilesReport().find(nb), std::u16string::npos);
    }
    EXPECT_EQ(OpenIniFilesReport(), before);
}

TEST(FastMemIniFile, InstancesOfOneFileSeeOneCacheAndTheirOwnPendingWrites) {
    TempDir dir;
    const auto f = dir.file("s.ini", "[S]\r\nk=v\r\n");
    TFastMemIniFile a(f);
    TFastMemIniFile b(f);
    // Seen by "a" alone: "b" goes on reading the shared cache until an update merges the write.
    a.WriteString(u"S", u"k", u"pending");
    EXPECT_EQ(a.ReadString(u"S", u"k", u""), u"pending");
    EXPECT_EQ(b.ReadString(u"S", u"k", u""), u"v");
    // The erasure has to hide both the pending "k" and the loaded one, or the old value "v" would
    // show again.
    a.EraseSection(u"S");
    EXPECT_EQ(a.ReadString(u"S", u"k", u"<none>"), u"<none>");
}

// A clock that moves only when the INI file waits; `onWait` runs at every wait.
struct FakeWait {
    TFileWaitPolicy::Clock::time_point time{};
    int waits = 0;
    std::function<void(int)> onWait;

    // The lambdas keep a pointer to this object, so it must outlive the INI object that is given
    // the policy and must not be moved meanwhile.
    TFileWaitPolicy Policy() {
        TFileWaitPolicy p;
        p.now = [this] { return time; };
        // Time moves before the callback runs. The default step of 100 ms reaches the timeout of
        // 5000 ms after 50 waits, without any real delay.
        p.wait = [this](std::chrono::milliseconds step) {
            time += step;
            ++waits;
            if (onWait)
                onWait(waits);
        };
        return p;
    }
};

// Another holder of the file: a descriptor of its own with a shared or an exclusive lock.
class OtherHolder {
public:
    // flock locks belong to the open file, not to the process, so this descriptor conflicts with
    // those of the INI objects although all are in one process. LOCK_NB makes a wrong set-up fail
    // instead of hanging the test.
    OtherHolder(const std::string& path, int lock) : fd_(::open(path.c_str(), O_RDONLY)) {
        EXPECT_GE(fd_, 0);
        EXPECT_EQ(::flock(fd_, lock | LOCK_NB), 0);
    }
    ~OtherHolder() { Release(); }
    void Release() {
        if (fd_ >= 0)
            ::close(fd_);
        // Marks the descriptor as closed, so that the destructor does not close the same number
        // again after an early release.
        fd_ = -1;
    }

private:
    int fd_;
};

// Locks nest by a count: two Lock calls need two Unlock calls before others can write.
TEST(FastMemIniFile, ALockedFileKeepsOtherWritersOutUntilTheLastUnlock) {
    TempDir dir;
    const auto path = dir.file("l.ini", "[A]\r\na=1\r\n");
    FakeWait clock;
    TFastMemIniFile ini(path);
    ini.Lock();
    ini.Lock();
    EXPECT_TRUE(ini.Locked());
    {
        // Gets the fake clock, so that its timeout passes without 5 seconds of real waiting.
        TFastMemIniFile other(path, clock.Policy());
        other.WriteString(u"A", u"o", u"3");
        EXPECT_THROW(other.UpdateFile(), PolishError);
        EXPECT_EQ(other.ErrNum(), -20);
        // Without this the destructor would try the same write again while the lock is still held.
        other.SetModified(false); // gives its write up
    }
    // The object's own update goes through its lock.
    ini.WriteString(u"A", u"b", u"2");
    // A second descriptor would be refused even here, since the object's own exclusive lock would
    // block it; the write has to use the one it holds.
    ini.UpdateFile();
    ini.Unlock();
    EXPECT_TRUE(ini.Locked());
    ini.Unlock();
    EXPECT_FALSE(ini.Locked());
    ini.Unlock(); // one too many: no effect
    EXPECT_FALSE(ini.Locked());
    TFastMemIniFile fresh(dir.path("l2.ini"));
    EXPECT_EQ(ini.ReadString(u"A", u"b", u""), u"2");
    // The other object's write was dropped, so "o" never reached the file or the cache.
    EXPECT_EQ(ini.ReadString(u"A", u"o", u"none"), u"none");
}

TEST(FastMemIniFile, ReadingWaitsForAWriterUpToTheTimeout) {
    TempDir dir;
    const auto f = dir.file("busy.ini", "[S]\r\nk=v\r\n");
    // Released after the third wait, the fourth attempt succeeds. With 0 the writer never lets go,
    // because waits are counted from 1, and the read gives up after 5000 / 100 = 50 waits.
    struct Case {
        int releaseAfter; // waits before the writer lets go; 0: never
        int waits;
        const char16_t* value;
    } cases[] = {{3, 3, u"v"}, {0, 50, u"<none>"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.releaseAfter);
        // Must be in place before the INI object is made, because the constructor already reads
        // the file.
        OtherHolder writer(f, LOCK_EX);
        FakeWait clock;
        clock.onWait = [&](int n) {
            if (n == c.releaseAfter)
                writer.Release();
        };
        TFastMemIniFile ini(f, clock.Policy());
        EXPECT_EQ(clock.waits, c.waits);
        // After a timeout the cache is empty, so the read gives its default instead of an error.
        EXPECT_EQ(ini.ReadString(u"S", u"k", u"<none>"), c.value);
    }
}

TEST(FastMemIniFile, WritingWaitsForReadersAndKeepsItsWritesWhenTimedOut) {
    TempDir dir;
    const auto f = dir.file("held.ini", "[S]\r\nk=v\r\n");
    FakeWait clock;
    TFastMemIniFile ini(f, clock.Policy());
    ini.WriteString(u"S", u"k", u"w");
    {
        // A shared lock is enough to keep a writer out. It ends with this block, so the update
        // after the block can succeed.
        OtherHolder reader(f, LOCK_SH);
        try {
            ini.UpdateFile();
            // Reached only if the update does not throw, which would mean that the lock was
            // ignored.
            ADD_FAILURE() << "a file held by a reader was written";
        } catch (const PolishError& e) {
            EXPECT_EQ(e.text(), u"Nie można zapisać pliku \"" + utf8ToUtf16(f) +
                                    u"\" ponieważ jest zablokowany!");
        }
        EXPECT_EQ(clock.waits, 50);
        EXPECT_EQ(ini.ErrNum(), -20);
        EXPECT_EQ(ini.ErrText(), u"Zbyt długi czas oczekiwania na dostęp dopliku:\r\n\r\n \"" +
                                     utf8ToUtf16(f) + u"\" !");
        // The failed update must not lose the write: it stays pending and still answers reads.
        EXPECT_EQ(ini.ReadString(u"S", u"k", u""), u"w");
    }
    // The same object tries again, with nothing written anew, and the kept write goes through.
    ini.UpdateFile();
    TFastMemIniFile again(f);
    EXPECT_EQ(again.ReadString(u"S", u"k", u""), u"w");
}

TEST(FastMemIniFile, WritingMakesAMissingFolderOrNamesTheOneItCannotMake) {
    TempDir dir;
    const auto deep = dir.path("new/folder/a.ini");
    {
        TFastMemIniFile ini(deep);
        // Neither "new" nor "folder" exists yet; both are made when the object is closed and its
        // update opens the file.
        ini.WriteString(u"S", u"k", u"v");
    }
    EXPECT_EQ(TFastMemIniFile(deep).ReadString(u"S", u"k", u""), u"v");

    const auto blocker = dir.file("plain", "x");
    // "plain" is a file, so no folder can be made below it. That failure is reported at once,
    // without retries, which is why this object needs no fake clock.
    const auto impossible = blocker + "/sub/a.ini";
    TFastMemIniFile ini(impossible);
    ini.WriteString(u"S", u"k", u"v");
    EXPECT_THROW(ini.UpdateFile(), PolishError);
    EXPECT_EQ(ini.ErrNum(), -10);
    // The message names the folder that could not be made, not the INI file.
    EXPECT_EQ(ini.ErrText(),
              u"Odmowa utworzenia katalogu:\r\n\r\n \"" + utf8ToUtf16(blocker + "/sub") + u"\" !");
}

TEST(FastMemIniFile, RefreshReloadsAFileChangedByOthers) {
    TempDir dir;
    const auto f = dir.file("r.ini", "[S]\r\nk=v\r\n");
    TFastMemIniFile ini(f);
    // Nothing has touched the file since it was loaded, so there is nothing to reload.
    EXPECT_FALSE(ini.Refresh());
    // The new text is longer, 16 bytes instead of 10, so the change shows in the size even if both
    // writes get the same file time.
    dir.file("r.ini", "[S]\r\nk=changed\r\n");
    EXPECT_TRUE(ini.Refresh());
    EXPECT_EQ(ini.ReadString(u"S", u"k", u""), u"changed");
    // The reload has recorded the new date and size, so the same change is not reported twice.
    EXPECT_FALSE(ini.Refresh());
}

// The file exactly as it lies on disk, with marks and line ends, independent of any cache.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Unlike TempDir::file this converts nothing, so the bytes of any encoding can be laid down.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Pending writes as lines: set, read back, taken from another file and written alone to
// another file; clearing the cache or the pending writes.
TEST(FastMemIniFile, PendingWritesGoInAndOutAsLinesAndFiles) {
    TempDir dir;
    const auto path = dir.file("main.ini", "[A]\r\na=1\r\nb=2\r\n[B]\r\nx=0\r\n");
    const auto other = dir.file("other.ini", "; from elsewhere\r\n[C]\r\nc=3\r\n[a]\r\nb=20\r\n");
    TFastMemIniFile ini(path);
    EXPECT_TRUE(ini.GetStringsNew().empty());

    // The header "[B]" comes twice and both parts go to one pending section, which starts from the
    // loaded "x=0". "y" and "lonely" are appended, the empty line is skipped, and "x=5" replaces
    // "x=0" in the first place.
    ini.SetStringsNew({u"[B]", u"y=1", u"lonely", u"", u"[B]", u"x=5"});
    EXPECT_EQ(ini.ReadSectionValues(u"B"),
              (std::vector<std::u16string>{u"x=5", u"y=1", u"lonely"}));
    ASSERT_TRUE(ini.LoadValuesNew(other));
    EXPECT_TRUE(ini.LoadValuesNew(dir.path("missing.ini"))); // adds nothing
    EXPECT_EQ(ini.ReadString(u"A", u"a", u""), u"1"); // the pending copy started from the loaded
    EXPECT_EQ(ini.ReadString(u"A", u"b", u""), u"20");
    // Sections stand in the order in which they were first written. "[a]" carries the spelling of
    // the file it was read from, although it continues the loaded "[A]".
    EXPECT_EQ(ini.GetStringsNew(),
              (std::vector<std::u16string>{u"[B]", u"x=5", u"y=1", u"lonely", u"", u"[C]", u"c=3",
                                           u"", u"[a]", u"a=1", u"b=20", u""}));

    // Written alone to another file; the pending writes stay for the object's own file.
    const auto extract = dir.path("pending.ini");
    ASSERT_TRUE(ini.UpdateFileNew(extract));
    EXPECT_EQ(fileBytes(extract),
              "[B]\r\nx=5\r\ny=1\r\nlonely\r\n\r\n[C]\r\nc=3\r\n\r\n[a]\r\na=1\r\nb=20\r\n\r\n");
    EXPECT_TRUE(ini.GetModified());
    // The object's own file has not changed, as only the extract was written.
    EXPECT_EQ(fileBytes(path), "[A]\r\na=1\r\nb=2\r\n[B]\r\nx=0\r\n");

    const auto blocker = dir.file("plain", "x");
    EXPECT_FALSE(ini.UpdateFileNew(blocker + "/sub/pending.ini"));
    // The same kind of obstacle gives -10 in an ordinary update; here every failure to write the
    // other file is reported as -3.
    EXPECT_EQ(ini.ErrNum(), -3);
    EXPECT_EQ(ini.ErrText(), u"Błąd utworzenia pliku: \r\n\r\n \"" +
                                 utf8ToUtf16(blocker + "/sub/pending.ini") + u"\" !");

    // ModifiedClear drops the pending writes and erasures: the loaded values show again.
    ini.EraseSection(u"B");
    ini.ModifiedClear();
    EXPECT_FALSE(ini.GetModified());
    // Back to the loaded 0: the pending 5 went together with the erasure.
    EXPECT_EQ(ini.ReadString(u"B", u"x", u""), u"0");

    // With the cache cleared first only what is set goes to the file at the update.
    ini.SetStringsNew({u"[Only]", u"o=1"}, true);
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::u16string>{u"Only"}));
    ini.UpdateFile();
    // "[A]" and "[B]" are gone from the file, because the update merges into a cache that was
    // emptied first.
    EXPECT_EQ(fileBytes(path), "[Only]\r\no=1\r\n\r\n");

    ini.Clear();
    EXPECT_TRUE(ini.ReadSections().empty());
    ini.ClearNew();
    EXPECT_FALSE(ini.GetModified());
}

// A file keeps the encoding its byte-order mark names; one given to the object reads unmarked
// text and is written, with or without a mark.
TEST(FastMemIniFile, EncodingsAreReadFromTheMarkOrGivenAndWrittenBack) {
    TempDir dir;
    // The check mark has no place in Windows-1250, so a read or write in the wrong encoding would
    // lose it. The Windows-1250 case therefore has a text without it.
    const std::string utf8Text = "[S]\r\nk=zażółć ✓\r\n";
    struct Case {
        const char* name;
        // The UTF-16 text contains zero bytes, at which a plain literal would end, so its length
        // is given: 2 bytes of mark and 10 characters of 2 bytes make 22.
        std::string bytes;
        std::optional<TIniEncoding> given;
        bool noBom;
        TIniEncoding expected;
        std::string writtenStart;
    } cases[] = {
        {"cp1250", utf16ToCp1250(u"[S]\r\nk=zażółć\r\n"), std::nullopt, false, TIniEncoding::Cp1250,
         "[S]"},
        {"utf8-bom", "\xEF\xBB\xBF" + utf8Text, std::nullopt, false, TIniEncoding::Utf8,
         "\xEF\xBB\xBF[S]"},
        {"utf16", std::string("\xFF\xFE[\0S\0]\0\r\0\n\0k\0=\0\x05\x01\r\0\n\0", 22), std::nullopt,
         false, TIniEncoding::Utf16LE, std::string("\xFF\xFE[\0", 4)},
        {"utf8-given", utf8Text, TIniEncoding::Utf8, false, TIniEncoding::Utf8, "\xEF\xBB\xBF[S]"},
        {"utf8-no-bom", utf8Text, std::nullopt, true, TIniEncoding::Utf8, "[S]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A path for each case, so that no case meets the file or the cache of another.
        const auto path = dir.path(std::string(c.name) + ".ini");
        writeBytes(path, c.bytes);
        std::u16string value;
        {
            TFastMemIniFile ini(path, c.given, c.noBom);
            EXPECT_EQ(ini.Encoding(), c.expected);
            value = ini.ReadString(u"S", u"k", u"");
            // The UTF-16 case holds the single letter; the others hold the longer word.
            EXPECT_TRUE(value.starts_with(u"za") || value == u"ą");
            ini.WriteString(u"S", u"new", u"ęś");
        }
        const std::string written = fileBytes(path);
        // Checks that the mark is written, or left out, as the case demands, which reading the
        // file back would not show.
        EXPECT_TRUE(written.starts_with(c.writtenStart));
        TFastMemIniFile again(path, c.given, c.noBom);
        EXPECT_EQ(again.ReadString(u"S", u"k", u""), value); // nothing lost on the way
        EXPECT_EQ(again.ReadString(u"S", u"new", u""), u"ęś");
    }

    // Set later, an encoding decides the next write.
    const auto path = dir.file("switch.ini", "[S]\r\nk=v\r\n");
    {
        TFastMemIniFile ini(path);
        // The file was loaded as Windows-1250, which could not hold the value written next.
        ini.SetEncoding(TIniEncoding::Utf8);
        ini.WriteString(u"S", u"k", u"✓");
    }
    EXPECT_EQ(fileBytes(path), "\xEF\xBB\xBF[S]\r\nk=\xE2\x9C\x93\r\n\r\n");
}

// Typed values follow the object's format settings once they are set.
TEST(FastMemIniFile, TypedValuesFollowTheFormatSettings) {
    // Without a file name nothing is loaded or written; the values go out and back through the
    // pending writes alone.
    TFastMemIniFile ini("");
    TIniFormatSettings format;
    format.DecimalSeparator = u',';
    format.DateSeparator = u'.';
    format.TimeSeparator = u'-';
    // Gives only the order, year first; its "/" is not used, and dates are written with the "." of
    // DateSeparator.
    format.ShortDateFormat = u"yyyy/MM/dd";
    ini.SetFormatSettings(format);
    const double day = EncodeDate(2016, 2, 29);
    // 07:08:09, chosen so that every part needs its leading zero: 25200 + 480 + 9 = 25689 seconds.
    const double time = (7 * 3600 + 8 * 60 + 9) / 86400.0;
    ini.WriteFloat(u"T", u"f", 12.5L);
    ini.WriteDate(u"T", u"d", day);
    ini.WriteTime(u"T", u"t", time);
    ini.WriteDateTime(u"T", u"dt", day + time);
    EXPECT_EQ(ini.ReadString(u"T", u"f", u""), u"12,5");
    EXPECT_EQ(ini.ReadString(u"T", u"d", u""), u"2016.02.29");
    EXPECT_EQ(ini.ReadString(u"T", u"t", u""), u"07-08-09");
    EXPECT_EQ(ini.ReadString(u"T", u"dt", u""), u"2016.02.29 07-08-09");
    EXPECT_EQ(ini.ReadFloat(u"T", u"f", 0), 12.5L);
    EXPECT_EQ(ini.ReadDate(u"T", u"d", 0), day);
    EXPECT_NEAR(ini.ReadTime(u"T", u"t", 0), time, 1e-9);
    EXPECT_NEAR(ini.ReadDateTime(u"T", u"dt", 0), day + time, 1e-9);

    // Texts of the default format no longer read.
    ini.WriteString(u"T", u"dot", u"12.5");
    ini.WriteString(u"T", u"old", u"29-02-2016");
    // The settings replace the default format instead of adding to it: "." is no decimal separator
    // any more, and the old date has another separator and order.
    EXPECT_EQ(ini.ReadFloat(u"T", u"dot", -1), -1);
    EXPECT_EQ(ini.ReadDate(u"T", u"old", -1), -1);
}

} // namespace
