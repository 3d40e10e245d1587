/*
 * Exercises the atomic writer on plain files in a temporary folder, both through the one-call
 * function and through the open, write, commit sequence. Tests first put a known file in place,
 * then replace it or make the replacement fail, and read the file back to see which content
 * survived. Counting the folder's entries afterwards shows whether a temporary file was left
 * beside the target. Nothing is shared between tests, since each makes its own folder.
 */
#include "platform/AtomicFile.h"

#include "FileSizeLimit.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace vimo;

namespace {

// Declared first in a test so that it is destroyed last, after any writer still holding a file
// inside it. mkdtemp fills in the six X characters in place, hence the mutable string.
struct Folder {
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vimoXXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

// Counts names directly in the folder, hidden ones included and subfolders not entered; 1 means
// the target stands alone.
size_t entries(const std::filesystem::path& dir) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir))
        ++n;
    return n;
}

} // namespace

TEST(AtomicFile, ReplacesContentAndKeepsPermissions) {
    Folder dir;
    const std::string path = (dir.path / "a.txt").string();
    ASSERT_TRUE(writeFileAtomically(path, "first"));
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(writeFileAtomically(path, "second"));
    std::string bytes;
    ASSERT_TRUE(readWholeFile(path, bytes));
    EXPECT_EQ(bytes, "second");
    struct stat st {};
    ::stat(path.c_str(), &st);
    // The mask drops the file type bits, leaving 0640 to compare.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(entries(dir.path), 1u);
}

TEST(AtomicFile, FailedWriteLeavesTheOldFileByteIdenticalAndNoTemporary) {
    Folder dir;
    const std::string path = (dir.path / "a.txt").string();
    ASSERT_TRUE(writeFileAtomically(path, "old content"));
    std::string error;
    {
        // The new content has 25 bytes, so the write fails past the fourth. The limit holds for
        // the whole process, so the block ends it before the checks that follow.
        FileSizeLimit limit(4);
        EXPECT_FALSE(writeFileAtomically(path, "a much longer new content", &error));
    }
    EXPECT_FALSE(error.empty());
    std::string bytes;
    ASSERT_TRUE(readWholeFile(path, bytes));
    EXPECT_EQ(bytes, "old content");
    EXPECT_EQ(entries(dir.path), 1u);
}

TEST(AtomicFile, MissingFolderFailsAndReadOnlyIsTheWriteBits) {
    Folder dir;
    EXPECT_FALSE(writeFileAtomically((dir.path / "no" / "a.txt").string(), "x"));
    const std::string path = (dir.path / "r.txt").string();
    ASSERT_TRUE(writeFileAtomically(path, "x"));
    EXPECT_FALSE(isReadOnlyFile(path));
    ::chmod(path.c_str(), 0444);
    EXPECT_TRUE(isReadOnlyFile(path));
    // A missing file does not count as read-only, so a new output is not mistaken for a protected
    // one.
    EXPECT_FALSE(isReadOnlyFile((dir.path / "missing").string()));
}

// Renaming over a file needs write permission on its folder, not on the file, so mode 0444 alone
// would not stop a replacement; the writer has to refuse by itself, already at Open.
TEST(AtomicFile, AProtectedTargetIsRefusedAndStaysAsItWas) {
    Folder dir;
    const std::string path = (dir.path / "r.txt").string();
    ASSERT_TRUE(writeFileAtomically(path, "kept"));
    ::chmod(path.c_str(), 0444);
    std::string error;
    EXPECT_FALSE(writeFileAtomically(path, "replaced", &error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    AtomicFileWriter writer;
    EXPECT_FALSE(writer.Open(path));
    std::string bytes;
    ASSERT_TRUE(readWholeFile(path, bytes));
    EXPECT_EQ(bytes, "kept");
    EXPECT_EQ(entries(dir.path), 1u);
}

TEST(AtomicFile, TheWriterReplacesOnlyOnCommit) {
    Folder dir;
    const std::string path = (dir.path / "a.txt").string();
    ASSERT_TRUE(writeFileAtomically(path, "old"));
    {
        // Leaves the block without a commit, so the destructor has to drop the half-written data.
        AtomicFileWriter writer;
        ASSERT_TRUE(writer.Open(path));
        EXPECT_TRUE(writer.Write("half"));
    }
    std::string bytes;
    ASSERT_TRUE(readWholeFile(path, bytes));
    EXPECT_EQ(bytes, "old");
    EXPECT_EQ(entries(dir.path), 1u);
    AtomicFileWriter writer;
    ASSERT_TRUE(writer.Open(path));
    EXPECT_TRUE(writer.Write("new "));
    EXPECT_TRUE(writer.Write("content"));
    ASSERT_TRUE(writer.Commit());
    ASSERT_TRUE(readWholeFile(path, bytes));
    EXPECT_EQ(bytes, "new content");
    EXPECT_EQ(entries(dir.path), 1u);
}

// A body whose beginning is known only at its end (the batch road's sets, then their header) is
// written into the target's own temporary file, which has no name until the commit: nothing of it
// stands in the folder meanwhile (a kill leaves nothing), the beginning is put before the body
// within that file (several pieces of it moved), and only the commit replaces the target. Without
// the commit the target stays and nothing is left.
TEST(AtomicFile, AnUnnamedWriterTakesItsBeginningLastAndLeavesNothingUncommitted) {
    Folder dir;
    const std::string path = (dir.path / "a.txt").string();
    ASSERT_TRUE(writeFileAtomically(path, "old"));
    std::string body;
    for (int i = 0; body.size() < 700000; ++i)
        body += "line " + std::to_string(i) + "\r\n";
    // The uncommitted round comes first because it expects "old" still in place, which the
    // committed round overwrites.
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit);
        AtomicFileWriter writer;
        ASSERT_TRUE(writer.OpenUnnamed(path));
        EXPECT_FALSE(writer.StraightThrough());
        EXPECT_TRUE(writer.Write(std::string_view(body).substr(0, 300000)));
        EXPECT_TRUE(writer.Write(std::string_view(body).substr(300000)));
        EXPECT_EQ(entries(dir.path), 1u);
        EXPECT_TRUE(writer.Prepend("[HEAD]\r\n"));
        // A write after Prepend must land behind the moved body, not behind the 8 bytes just put
        // in front.
        EXPECT_TRUE(writer.Write("[TAIL]"));
        std::string bytes;
        if (commit)
            ASSERT_TRUE(writer.Commit());
        else
            writer.Discard();
        ASSERT_TRUE(readWholeFile(path, bytes));
        // Compared inside EXPECT_TRUE so that a mismatch prints 40 bytes instead of two texts of
        // 700 kB.
        EXPECT_TRUE(bytes == (commit ? "[HEAD]\r\n" + body + "[TAIL]" : std::string("old")))
            << bytes.substr(0, 40);
        EXPECT_EQ(entries(dir.path), 1u);
    }
}
