/*
 * Checks upper-casing that keeps the text's length: "ß" stays, since "SS" would need two
 * characters, while "ÿ" and full-width "ｚ" change.
 */
#include "base/text/WideMapChars.h"

#include "platform/TextCodec.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

TEST(WideMapChars, UpperCasesByTheUnicodeTable) {
    EXPECT_EQ(WideMapChars(u16("Zażółć gęślą jaźń")), u16("ZAŻÓŁĆ GĘŚLĄ JAŹŃ"));
    EXPECT_EQ(WideMapChars(u16("straße ÿ ᾀ ｚ")), u16("STRAßE Ÿ ᾈ Ｚ"));
    EXPECT_EQ(WideMapChars(u"`{\u0060"), u"`{\u0060");
    EXPECT_EQ(WideMapChar(u'\uFF5B'), u'\uFF5B');
    EXPECT_EQ(UpperCaseMappingCount(), 1190u);
}

} // namespace
} // namespace vimo
