/*
 * Tests the list of worker threads, the nested wait cursor and the search for files by mask. The
 * cursor's actions and depth are shared by the process, so its test leaves the depth at 0 and
 * removes its actions. The search runs on a real folder tree that the fixture builds before the
 * test and deletes after it.
 */
#include "base/containers/ThreadList.h"
#include "base/program/WaitCursor.h"
#include "base/settings/FileSearch.h"

#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace vimo {
namespace {

int freedWorkers = 0;

struct Worker : TThreadObject {
    ~Worker() override { ++freedWorkers; }
};

TEST(ThreadList, ForgetsOrFreesItsWorkers) {
    freedWorkers = 0;
    zoq::TThreadList l;
    auto* a = new Worker;
    auto* b = new Worker;
    l.Add(u"druk", a);
    l.Add(u"druk", b);
    l.Add(u"again", a);
    // Only the first entry of this worker goes. The one under "again" stays, so the list still
    // holds b and a, and FreeAllThreads destroys each of them once.
    l.RemoveThread(a);
    EXPECT_EQ(l.Count(), 2);
    EXPECT_EQ(l.GetThread(0), b);
    EXPECT_EQ(l.Names(1), u"again");
    l.FreeAllThreads();
    EXPECT_EQ(freedWorkers, 2);
    EXPECT_EQ(l.Count(), 0);
    // An entry may have no worker at all, and clearing the list copes with it.
    l.Add(u"x", nullptr);
    l.Clear();
    EXPECT_EQ(l.Count(), 0);
}

TEST(WaitCursor, NestedBracketsShowAndRestoreOnce) {
    int shown = 0;
    int restored = 0;
    SetWaitCursorActions([&] { ++shown; }, [&] { ++restored; });
    StopWaitCursor(); // an end at depth 0 does nothing
    {
        // The scope raises the depth to 1 and the inner pair takes it to 2 and back. The actions
        // run only on leaving 0 and on returning to it, hence one call each.
        WaitCursorScope outer;
        BeginWaitCursor();
        EndWaitCursor();
        EXPECT_EQ(WaitCursorDepth(), 1);
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(WaitCursorDepth(), 0);
    // The actions refer to local counters, so they must be removed before the test ends.
    SetWaitCursorActions(nullptr, nullptr);
}

TEST(FileSearch, Masks) {
    EXPECT_TRUE(MatchesFileMask(u"PIT37.W7Q", u"*.w7q"));
    // A question mark stands for exactly one character, so "?.txt" does not fit "ab.txt".
    EXPECT_TRUE(MatchesFileMask(u"a.txt", u"?.*"));
    EXPECT_FALSE(MatchesFileMask(u"ab.txt", u"?.txt"));
    EXPECT_TRUE(MatchesFileMask(u"x", u"*"));
}

class FindFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ =
            std::filesystem::temp_directory_path() / ("vimo_find_" + std::to_string(::getpid()));
        // Clears leftovers of an earlier run that had the same process id.
        std::filesystem::remove_all(root_);
        for (const char* d : {"sub", "sub/deep", ".hidden"})
            std::filesystem::create_directories(root_ / d);
        for (const char* f :
             {"a.w7q", "b.txt", ".c.w7q", "sub/d.w7q", "sub/deep/e.W7Q", ".hidden/f.w7q"})
            std::ofstream(root_ / f) << "x";
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    std::filesystem::path root_;
};

TEST_F(FindFilesTest, FilesFirstThenSubFolders) {
    std::vector<std::u16string> found;
    const std::u16string root = utf8ToUtf16(root_.string());
    FindFilesRecursive(u"*.w7q", root, &found);
    // Names starting with a dot are passed over, files as well as folders, so ".c.w7q" and
    // ".hidden/f.w7q" are missing. The mask ignores case and finds "e.W7Q".
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0], root + u"/a.w7q");
    EXPECT_EQ(found[1], root + u"/sub/d.w7q");
    EXPECT_EQ(found[2], root + u"/sub/deep/e.W7Q");

    std::vector<std::u16string> some;
    // Paths for which the function returns true are left out, so only a.w7q remains.
    FindFilesRecursive(u"*.w7q", root, &some,
                       [](const std::u16string& p) { return p.find(u"/sub") != p.npos; });
    EXPECT_EQ(some.size(), 1u);

    std::vector<std::u16string> none;
    // An empty mask matches nothing, unlike "*".
    FindFilesRecursive(u"", root, &none);
    EXPECT_TRUE(none.empty());
    // A missing result list is allowed, and the call only has to return.
    FindFilesRecursive(u"*", root, nullptr);
}

} // namespace
} // namespace vimo
