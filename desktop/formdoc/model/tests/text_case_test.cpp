#include "desktop/formdoc/model/FormulTypes.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <string>

using namespace vimo;
using namespace vimo::formdoc;

namespace {

int textCaseTestSign(int v) {
    return (v > 0) - (v < 0);
}

} // namespace

// The form model's case-blind comparisons and capitals answer as the Polish rule applied to
// every character would: plain ASCII, Polish letters, characters the rule leaves alone, and
// texts that differ only in case or only in length.
TEST(TextCase, ComparisonsAndCapitalsFollowThePolishRule) {
    const struct {
        std::u16string a;
        std::u16string b;
    } cases[] = {
        {u"", u""},
        {u"", u"a"},
        {u"P37", u"p37"},
        {u"pit37_kw", u"PIT37_KW"},
        {u"a", u"B"},
        {u"b", u"A"},
        {u"Z", u"a"},
        {u"_", u"a"},
        {u"[", u"a"},
        {u"abc", u"ABCD"},
        {u"ABCD", u"abc"},
        {u16("zażółć gęślą jaźń"), u16("ZAŻÓŁĆ GĘŚLĄ JAŹŃ")},
        {u16("Łódź"), u16("łÓDŹ")},
        {u16("ł"), u16("Ł")},
        {u16("ą"), u16("b")},
        {u16("ó"), u16("Ô")},
        {u16("÷"), u16("×")},
        {u16("ÿ"), u16("Ÿ")},
        {u16("ß"), u16("SS")},
        {u16("żółw1"), u16("ŻÓŁW2")},
        {u16("ŻÓŁW"), u16("żółw")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.a) + " / " + utf16ToUtf8(c.b));
        const std::u16string upperA = toUpperPl(c.a);
        const std::u16string upperB = toUpperPl(c.b);
        EXPECT_EQ(UpperText(c.a), upperA);
        EXPECT_EQ(UpperText(c.b), upperB);
        const int want = textCaseTestSign(upperA.compare(upperB));
        EXPECT_EQ(textCaseTestSign(CompareNoCase(c.a, c.b)), want);
        EXPECT_EQ(textCaseTestSign(CompareNoCase(c.b, c.a)), -want);
        EXPECT_EQ(SameText(c.a, c.b), want == 0);
    }
    // Capitals are kept where the small letters come first, last or not at all.
    EXPECT_EQ(UpperText(u"ABC"), u"ABC");
    EXPECT_EQ(UpperText(u"ABc"), u"ABC");
    EXPECT_EQ(UpperText(u16("ABĆą")), u16("ABĆĄ"));
    EXPECT_EQ(UpperText(u"aBC"), u"ABC");
}
