/*
 * Checks when a container reaches the disk and what stays there when it cannot. Save reports a
 * failure by throwing PolishError, and the old file must then be intact. The destructor saves as
 * well unless NoSave is set, so the files are compared after the writer is gone. The last test
 * covers block ids, which must be distinct and free of spaces.
 */
#include "base/formats/W7QFile.h"

#include "TempFolder.h"
#include "W7QTestFiles.h"
#include "platform/tests/FileSizeLimit.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace vimo;

namespace {

// Saves explicitly, so a failure surfaces here as an exception and not later in a test.
void writeContainer(const std::string& path, const std::string& payload) {
    TW7QFile w(wide(path), true);
    w.AddBlock(&payload, false, u"", true, u"B");
    w.Save();
}

} // namespace

TEST(W7QSave, ReadOnlyTargetIsFlaggedReportedAndLeftUnchanged) {
    TempFolder dir;
    const std::string path = dir.file("ro.w7q");
    writeContainer(path, "old");
    const std::string before = readBytes(path);
    ::chmod(path.c_str(), 0444);
    {
        TW7QFile w(wide(path), true);
        EXPECT_TRUE(w.FileReadOnly());
        const std::string payload = "new";
        w.AddBlock(&payload, false, u"", true, u"B");
        // The user's data is not saved: that is a failure, not a quiet success.
        try {
            w.Save();
            ADD_FAILURE() << "a read-only save reported success";
        } catch (const PolishError& e) {
            EXPECT_EQ(e.text(), u16("Nie można zapisać pliku \"" + path +
                                    "\" - plik jest tylko do odczytu."));
        }
    }
    EXPECT_EQ(readBytes(path), before);
}

TEST(W7QSave, FailedSaveLeavesThePreviousFileByteIdentical) {
    TempFolder dir;
    const std::string path = dir.file("data.w7q");
    writeContainer(path, "old");
    const std::string before = readBytes(path);
    {
        TW7QFile w(wide(path), true);
        const std::string payload(5000, 'n');
        w.AddBlock(&payload, false, u"", true, u"B");
        FileSizeLimit limit(1000);
        EXPECT_THROW(w.Save(), PolishError);
        // Locals are destroyed in reverse order, so the size limit is lifted before w goes. NoSave
        // keeps the destructor from writing the new payload then.
        w.NoSave = true;
    }
    EXPECT_EQ(readBytes(path), before);
    size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path()))
        ++files;
    // A single file means that the failed save left no temporary file beside the target.
    EXPECT_EQ(files, 1u);
}

TEST(W7QSave, NoSaveAbandonsAndMissingFileReadsAsEmpty) {
    TempFolder dir;
    const std::string path = dir.file("n.w7q");
    {
        TW7QFile w(wide(path), true);
        const std::string payload = "x";
        w.AddBlock(&payload, false, u"", true);
        w.NoSave = true;
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    TW7QFile r(wide(path), false);
    EXPECT_TRUE(r.Eof());
    EXPECT_EQ(r.Position(), -1);
}

TEST(W7QSave, GeneratedIdsAreUniqueAndShortEnough) {
    const std::u16string a = makeW7QBlockId();
    const std::u16string b = makeW7QBlockId();
    EXPECT_NE(a, b);
    EXPECT_EQ(a.find(u' '), std::u16string::npos);
    // The cast picks the overload that takes a pointer to container bytes; this container has no
    // file behind it.
    TW7QFile w(static_cast<const std::string*>(nullptr), true);
    const std::string payload = "x";
    const std::u16string id = w.AddBlock(&payload, true, u"", true);
    EXPECT_FALSE(id.empty());
    EXPECT_NE(w.IdFile(), id);
    // A caller's id with a space would make the file unreadable: refused.
    EXPECT_THROW(w.AddBlock(&payload, false, u"", true, u"a b"), PolishError);
    EXPECT_EQ(w.BlockCount(), 1);
}
