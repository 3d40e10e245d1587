/*
 * Feeds texts to the arithmetic evaluator and checks the value, or the refusal with its message.
 * The decimal separator is passed with each call, so "12.5" is a number with the dot and an error
 * with the comma. Overflow is told apart from a syntax error by a flag.
 */
#include "base/formula/MathExpression.h"

#include <gtest/gtest.h>

#include <string>

using namespace vimo;

TEST(MathExpression, ReadsArithmeticWithTheGivenSeparator) {
    struct Case {
        std::u16string text;
        char16_t sep;
        long double value;
    } cases[] = {
        {u"12,5", u',', 12.5L}, {u"1200,50", u',', 1200.5L}, {u"1000+200,5", u',', 1200.5L},
        {u"100*3", u',', 300},  {u"2*(3+4)", u',', 14},      {u"1 000,50", u',', 1000.5L},
        {u"-5+2", u',', -3},    {u"10/4", u',', 2.5L},       {u"12.5", u'.', 12.5L},
        {u"2-3-4", u',', -5},   {u"8/2/2", u',', 2},         {u"\u00A0 7 ", u',', 7},
    };
    for (const Case& c : cases) {
        const TMathResult r = EvaluateMathExpression(c.text, c.sep);
        ASSERT_TRUE(r.Ok) << std::string(c.text.begin(), c.text.end());
        EXPECT_NEAR(static_cast<double>(r.Value), static_cast<double>(c.value), 1e-12);
    }
}

TEST(MathExpression, RefusesWhatIsNoExpressionWithAReason) {
    for (std::u16string text :
         {u"abc", u"12.5", u"(1+2", u"1+", u"", u"   ", u"5/0", u"1,2,3", u"2**3"}) {
        const TMathResult r = EvaluateMathExpression(text, u',');
        EXPECT_FALSE(r.Ok) << std::string(text.begin(), text.end());
        EXPECT_FALSE(r.Message.empty());
    }
    const std::u16string deep(200, u'(');
    EXPECT_FALSE(EvaluateMathExpression(deep + u"1", u',').Ok);
}

TEST(MathExpression, AValueBeyondEveryNumberIsAnOverflowNotASyntaxError) {
    // A 1 with 5000 zeros exceeds even an 80-bit long double, which ends near 1.2e4932.
    const TMathResult r = EvaluateMathExpression(u"1" + std::u16string(5000, u'0'), u',');
    EXPECT_FALSE(r.Ok);
    EXPECT_TRUE(r.Overflow);
    EXPECT_FALSE(EvaluateMathExpression(u"abc", u',').Overflow);
}
