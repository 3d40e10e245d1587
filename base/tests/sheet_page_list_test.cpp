/*
 * Compares the page definition text built for a page range, a number of pages per sheet and a mode
 * with expected strings, one table row per test.
 */
#include "base/containers/SheetPageList.h"

#include "platform/TextCodec.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

struct PageListCase {
    int32_t n, mode, first, last;
    const char* expected;
};

// GoogleTest finds this operator through the namespace of PageListCase and uses it to name a
// failing row.
std::ostream& operator<<(std::ostream& os, const PageListCase& c) {
    return os << "N=" << c.n << " mode=" << c.mode << " F=" << c.first << " P=" << c.last;
}

// Mode values are added bits: 8 splits the sheets into two passes separated by S, and 32 reverses
// the order. Unfilled places stay blank, as in [5,].
const PageListCase kCases[] = {
    {2, 1, 1, 5, "[1,2],[3,4],[5,]"},
    {2, 1 + 8, 1, 5, "[1,2],[5,],S [3,4]"},
    {2, 1 + 32, 1, 5, "[5,],[3,4],[1,2]"},
    {2, 1 + 8 + 32, 1, 5, "[5,],[1,2],S [3,4]"},
    {1, 1 + 16, 1, 5, "[1],[3],[5],S [4],[2]"},
    {4, 1, 5, 6, "[5,6,,]"},
    {2, 4, 1, 4, "[ 4, 1],[ 2, 3]"},
    {4, 4, 1, 8, "[ 7, 8, 1, 2],[ 3, 4, 5, 6]"},
    {2, 4, 1, 3, "[, 1],[ 2, 3]"}, // a blank one-page half is empty
    {2, 2, 1, 4, "[ 4, 1],[ 2, 3]"},
    {4, 2, 1, 8, "[ 7, 8,A=180 1,A=180 2],[ 3, 4, 5, 6]"},
    {3, 4, 1, 8, "-1"},
    {3, 2, 1, 8, "-1"},
    {1, 4, 1, 8, "-2"},
    {0, 1, 1, 8, "-1"},
    {2, 8, 1, 5, ""},
    {2, 1, 6, 5, ""},
};

class SheetPageListTest : public ::testing::TestWithParam<PageListCase> {};

TEST_P(SheetPageListTest, BuildsThePageDefinition) {
    const auto& c = GetParam();
    EXPECT_EQ(utf16ToUtf8(BuildSheetPageList(c.n, c.mode, c.first, c.last)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(PageLists, SheetPageListTest, ::testing::ValuesIn(kCases));

TEST(SheetPageList, EntryTextIsLimited) {
    const std::u16string list = BuildSheetPageList(2000, 1, 1, 2000);
    // Uncut, 6893 digits and 1999 commas would be far longer.
    EXPECT_EQ(list.size(), 3002u);
}

} // namespace
} // namespace vimo
