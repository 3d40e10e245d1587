/*
 * Checks that resources are found by name, appended to a byte stream and decoded into lines. Calls
 * that pass &kModule read the small table built here; calls without it read the program's own
 * resources. The loaders tell through their bool result whether there was data to load.
 */
#include "desktop/lib/ResourceMan.h"

#include "platform/TextCodec.h"

#include <gtest/gtest.h>

using namespace vimo;

namespace {

const unsigned char kEmpty[] = {0};
// In CP1250 0xBF is ż and 0xF3 is ó. The table entry gives size 7, which leaves the final zero out
// of the data.
const unsigned char kText[] = {'Z', 'a', 0xBF, 0xF3, '\r', '\n', 'b', 0};
const unsigned char kUtf8[] = {0xEF, 0xBB, 0xBF, 0xC5, 0x82, '\n', 0};
const RcDataEntry kEntries[] = {
    {"TEKSTY_HTA", kText, 7}, {"EMPTY_BIN", kEmpty, 0}, {"UTF", kUtf8, 6}, {nullptr, nullptr, 0}};
const ResourceModule kModule{kEntries};

} // namespace

TEST(ResourceMan, NamesWithDotsAreLookedUpWithUnderscores) {
    EXPECT_TRUE(ResourceExists(u"TEKSTY.HTA", &kModule));
    EXPECT_TRUE(ResourceExists(u"teksty_hta", &kModule));
    EXPECT_FALSE(ResourceExists(u"TEKSTY", &kModule));
    EXPECT_TRUE(ResourceExists(u"TABWYB125_A"));
    EXPECT_FALSE(ResourceExists(u"TABWYB125_B"));
}

TEST(ResourceMan, EmptyOrMissingResourceLeavesTheStreamUnchanged) {
    std::string stream = "kept";
    EXPECT_FALSE(LoadResourceToStream(u"EMPTY.BIN", stream, &kModule));
    EXPECT_FALSE(LoadResourceToStream(u"NONE", stream, &kModule));
    EXPECT_EQ(stream, "kept");
    EXPECT_TRUE(LoadResourceToStream(u"TEKSTY.HTA", stream, &kModule));
    EXPECT_EQ(stream, "keptZa\xBF\xF3\r\nb");
}

TEST(ResourceMan, StringsAreCp1250UnlessMarked) {
    std::vector<std::u16string> lines;
    EXPECT_TRUE(LoadResourceToStrings(u"TEKSTY.HTA", lines, &kModule));
    EXPECT_EQ(lines, (std::vector<std::u16string>{u16("Zażó"), u"b"}));
    // lines still holds two items here, and the load replaces them, unlike the stream loader,
    // which appends. The byte order mark and the last newline leave no trace in the result.
    EXPECT_TRUE(LoadResourceToStrings(u"UTF", lines, &kModule));
    EXPECT_EQ(lines, std::vector<std::u16string>{u16("ł")});
    // The program's territorial-unit list ends with a zero byte, which is no row.
    EXPECT_TRUE(LoadResourceToStrings(u"TABWYB125_A", lines));
    EXPECT_EQ(lines.back(), u16("Oddział w Białymstoku=01 00 00"));
}
