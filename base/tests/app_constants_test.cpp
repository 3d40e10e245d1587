/*
 * Checks the edition constants and the optional portal pack that lies beside the program file. The
 * pack tests write an archive into a temporary folder and load it twice over: through a callback
 * that fills a map, and into the in-memory files shared by the whole process. A missing pack comes
 * first in both, so the refusal is seen before any success.
 */
#include "base/resources/AppConstants.h"

#include "base/containers/MemFileBuffer.h"
#include "base/formats/W7QFile.h"
#include "base/formats/tests/TempFolder.h"
#include "base/formats/tests/W7QTestFiles.h"

#include <gtest/gtest.h>
#include <map>

using namespace vimo;

TEST(AppConstants, EditionValues) {
    EXPECT_EQ(kDataFileExt, u".VIMO2016NG");
    EXPECT_EQ(kBackupFileExt, u".~VIMO2016NG");
    // These two entries fit an index of year minus 2007: 2015 gives 8 and the current edition 9.
    EXPECT_EQ(kYearProductNames[9], kProductName);
    EXPECT_EQ(kYearProductNames[8], u"VIMO2015NG");
    EXPECT_TRUE(
        actualHistoryLink(u"16.0.0.1").ends_with(u"/link/vimo2016actualhist.php?v=16.0.0.1"));
}

TEST(AppConstants, PortalPackIsRegisteredOnlyWhenPresentAndReadable) {
    TempFolder dir;
    const std::string program = dir.file("vimo2016ng");
    std::map<std::u16string, std::string> store;
    const auto add = [&](std::u16string_view name, std::string bytes) {
        store[std::u16string(name)] = std::move(bytes);
    };
    EXPECT_FALSE(loadPortalPack(program, add));
    EXPECT_TRUE(store.empty());
    EXPECT_FALSE(portalIconFile(program));

    writeBytes(dir.file("vimo2016ng_portal.w7q"), "damaged");
    // A pack that exists but cannot be read must hand nothing to the callback, not even a partial
    // entry.
    EXPECT_FALSE(loadPortalPack(program, add));
    EXPECT_TRUE(store.empty());

    {
        // The inner block destroys the writer before the pack is loaded.
        TW7QFile w(wide(dir.file("vimo2016ng_portal.w7q")), true);
        const std::string archive = "HTA01";
        w.AddBlock(&archive, true, u"", true);
    }
    writeBytes(dir.file("vimo2016ng_portal.ico"), "icon");
    EXPECT_TRUE(loadPortalPack(program, add));
    EXPECT_EQ(store[u"portal.hta"], "HTA01");
    EXPECT_EQ(portalIconFile(program), dir.file("vimo2016ng_portal.ico"));
}

TEST(AppConstants, PortalPackGoesToTheInMemoryFiles) {
    TempFolder dir;
    // The .bin ending is dropped before _portal.w7q is appended.
    const std::string program = dir.file("vimo2016ng.bin");
    EXPECT_FALSE(registerPortalPack(program));
    EXPECT_EQ(GetMemFile(u"portal.hta"), nullptr);
    {
        TW7QFile w(wide(dir.file("vimo2016ng_portal.w7q")), true);
        const std::string archive = "HTA01xyz";
        w.AddBlock(&archive, true, u"", true);
    }
    EXPECT_TRUE(registerPortalPack(program));
    // The upper-case name shows that the lookup ignores case.
    const TMemFileStream* stream = GetMemFile(u"PORTAL.HTA");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(std::string(stream->Data.begin(), stream->Data.end()), "HTA01xyz");
    // The entry would otherwise outlive this test.
    DeleteMemFile(u"portal.hta");
}
