/*
 * Checks what the ini engine does when a file can't be written or opened. The tests replace hooks
 * in the registry's access object: a fake clock turns long waits into counted steps, while failing
 * reads and writes stand for a locked file. RecordingUiServices collects the messages and supplies
 * the answers. The fixture's TearDown restores the hooks.
 */
#include "ini_test_support.h"

#include "base/program/UiServices.h"
#include "platform/TextCodec.h"

#include <csignal>
#include <sys/resource.h>

using namespace vimo;
using namespace vimo::zoq;
using namespace std::chrono_literals;

namespace {

// A clock that moves only when the engine pauses.
struct FakeClock {
    std::chrono::steady_clock::time_point t{};
    int pauses = 0;
    std::chrono::milliseconds slept{0};

    // The hooks keep a pointer to this clock, so it must outlive the ini objects that use them.
    void install(IniFileAccess& a) {
        a.now = [this] { return t; };
        a.sleep = [this](std::chrono::milliseconds d) {
            ++pauses;
            slept += d;
            t += d;
        };
    }
};

} // namespace

using IniWriteFailure = IniFolderTest;

TEST_F(IniWriteFailure, ALockedTargetIsRetriedWithPausesThenSavedAsFri) {
    RecordingUiServices ui;
    FakeClock clock;
    IniFileAccess& a = iniRegistry().access;
    clock.install(a);
    int attempts = 0;
    a.write = [&](const std::string&, std::string_view) {
        ++attempts;
        return false;
    };
    put("a.ini", "[S]\nk=old\n");
    {
        TIniFile f(name("a.ini"));
        f.WriteString(u"S", u"k", u"new");
    }
    EXPECT_GT(attempts, 10);
    // One pause lies between two attempts, and none follows the last.
    EXPECT_EQ(clock.pauses, attempts - 1);
    EXPECT_GE(clock.slept, 10s);
    EXPECT_EQ(get("a.ini"), "[S]\nk=old\n");
    ASSERT_EQ(ui.entries.size(), 2u);
    EXPECT_TRUE(
        ui.entries[0].text.starts_with(u16("Program nie może zapisać pliku: ") + name("a.ini")));
    EXPECT_EQ(ui.entries[1].caption, u16("Proszę zanotować: "));
    const std::u16string& note = ui.entries[1].text;
    ASSERT_TRUE(note.starts_with(u"Nowa nazwa pliku: "));
    // The prefix "Nowa nazwa pliku: " is 18 characters long, and the file name runs from there to
    // " .".
    const std::u16string fri = note.substr(18, note.find(u" .\n") - 18);
    EXPECT_NE(fri.find(u"/fri"), std::u16string::npos);
    std::string saved;
    ASSERT_TRUE(readWholeFile(utf16ToUtf8(fri), saved));
    EXPECT_EQ(saved, "[S]\r\nk=new\r\n\r\n");
    std::filesystem::remove(utf16ToUtf8(fri));
}

TEST_F(IniWriteFailure, AWriteThatFailsHalfWayLeavesTheOldFile) {
    RecordingUiServices ui;
    FakeClock clock;
    IniFileAccess& a = iniRegistry().access;
    clock.install(a);
    const std::string original = "[S]\nk=old\n";
    put("a.ini", original);
    // By default this signal ends the process; when it is ignored, the write past the limit
    // returns an error that the engine can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The file system refuses the write after 4 KiB; the first pause lifts the limit.
    rlimit small = saved;
    small.rlim_cur = 4096;
    bool checked = false;
    a.sleep = [&](std::chrono::milliseconds d) {
        // The check runs at the first pause only, right after the failed attempt, when the old
        // file must still be whole.
        if (!checked) {
            EXPECT_EQ(get("a.ini"), original);
            checked = true;
        }
        ::setrlimit(RLIMIT_FSIZE, &saved);
        clock.t += d;
    };
    {
        TIniFile f(name("a.ini"));
        f.WriteString(u"S", u"k", std::u16string(10000, u'x'));
        // The limit is set after WriteString because the file is written when f closes at the end
        // of this block.
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_TRUE(checked);
    EXPECT_EQ(get("a.ini").size(), 5u + 2u + 10000u + 2u + 2u);
    EXPECT_TRUE(ui.entries.empty());
}

TEST_F(IniWriteFailure, ALockedFileAsksAfterThirtySecondsAndCancelAborts) {
    RecordingUiServices ui;
    ui.answers = {true};
    FakeClock clock;
    IniFileAccess& a = iniRegistry().access;
    clock.install(a);
    int reads = 0;
    a.read = [&](const std::string&, std::string&) {
        ++reads;
        return IniFileAccess::ReadResult::locked;
    };
    put("locked.ini", "[S]\n");
    EXPECT_THROW(TIniFile f(name("locked.ini")), TIniAbort);
    ASSERT_EQ(ui.entries.size(), 2u);
    EXPECT_TRUE(ui.entries[0].question);
    EXPECT_EQ(ui.entries[0].text, u16("Zbiór ") + name("locked.ini") +
                                      u16(" jest chwilowo zablokowany.\nNależy czekać ..."));
    EXPECT_GE(clock.slept, 30s);
    // After OK the next failure asks again at once.
    EXPECT_EQ(reads, clock.pauses + 2);
    // The aborted open must leave no entry behind in the registry.
    EXPECT_EQ(iniRegistry().ListaIni(name("locked.ini")), nullptr);
}
