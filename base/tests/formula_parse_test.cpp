/*
 * Drives the formula evaluator through a table of formulas and through single tests for
 * separators, error reset, value events, the shared evaluator and deep nesting. Each table row
 * states the kind of result, the values or the error, and FormulaParseTest runs every row on an
 * evaluator of its own. Setting a formula only stores it. The evaluation happens when a result or
 * the error code is asked for, so the order of the calls in the checks matters.
 */
#include "base/formula/FormulaParse.h"

#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vimo {
namespace {

constexpr char16_t kYearName[] = u"RokPodatkowyZaKtoryDokonywaneJestRozliczenie";

// Answers one name and leaves handled untouched for others, so those stay unknown to the
// evaluator. Both sides are put in upper case first, which is why the row in small letters is
// answered too: 2016 + 1 gives 2017.
void answerYear(TKuvoLIBFormulaParse&, const std::u16string& phrase, const TValueDynArray&,
                TValue& value, bool& handled) {
    if (toUpperPl(phrase) == toUpperPl(std::u16string(kYearName))) {
        value = TValue(int32_t{2016});
        handled = true;
    }
}

enum class Kind { None, Int, Float, Bool, Text, Error };

// One row of the table. For Bool rows the numbers hold 1 for true. A null text in an Error row
// means that only the code, and the position if given, is checked.
struct ParseCase {
    const char* formula;
    Kind kind;
    std::vector<long double> numbers; // expected numbers (Int/Float)
    const char* text;                 // expected text (Text) or error message (Error, optional)
    int error;
    int errorPos; // -1: not checked
    bool yearEvent;
};

// Lets gtest name a failing row by its formula. It has to stay in the namespace of ParseCase, or
// gtest's lookup will not find it.
std::ostream& operator<<(std::ostream& os, const ParseCase& c) {
    return os << c.formula;
}

// Rows that fix less obvious rules: "6/2(3)" multiplies without a sign and goes left to right, so
// 6/2 = 3 and 3*3 = 9, and it stays Float because of the division. "1 - - - 3" is 1 - 3 = -2, as
// two of the signs cancel. "1+2<4" adds before it compares. "1;2" without brackets gives just 1,
// while "(1;2;3)" gives all three. Positions count from 1, so in "1/0" the division sign is at 2.
const ParseCase kParseCases[] = {
    {"", Kind::None, {}, nullptr, 0, 0, false},
    {"   ", Kind::Error, {}, "Niewłaściwy typ wyniku.", 15, 0, false},
    {"()", Kind::Error, {}, nullptr, 15, 0, false},
    {"7/2", Kind::Float, {3.5L}, nullptr, 0, -1, false},
    {"7*2", Kind::Int, {14}, nullptr, 0, -1, false},
    {"7:2", Kind::Float, {3.5L}, nullptr, 0, -1, false},
    {"2(3+4)", Kind::Int, {14}, nullptr, 0, -1, false},
    {"(2)(3)", Kind::Int, {6}, nullptr, 0, -1, false},
    {"6/2(3)", Kind::Float, {9}, nullptr, 0, -1, false},
    {"5 - -3", Kind::Int, {8}, nullptr, 0, -1, false},
    {"2*-3", Kind::Int, {-6}, nullptr, 0, -1, false},
    {"-3+10", Kind::Int, {7}, nullptr, 0, -1, false},
    {"1 - - - 3", Kind::Int, {-2}, nullptr, 0, -1, false},
    {"1+2*3", Kind::Int, {7}, nullptr, 0, -1, false},
    {"1.5+1", Kind::Float, {2.5L}, nullptr, 0, -1, false},
    {"[1+1]{2}", Kind::Int, {4}, nullptr, 0, -1, false},
    {"1+2<4", Kind::Bool, {1}, nullptr, 0, -1, false},
    {"2=2", Kind::Bool, {1}, nullptr, 0, -1, false},
    {"\"a\"<\"b\"", Kind::Bool, {1}, nullptr, 0, -1, false},
    {"5<-3", Kind::Error, {}, "Wystąpiły różne typy składników.", 3, -1, false},
    {"1<2<3", Kind::Error, {}, nullptr, 3, -1, false},
    {"<3", Kind::Error, {}, "Znak \"<\" jest na niewłaściwym miejscu", 4, 1, false},
    {"*3", Kind::Error, {}, nullptr, 4, 1, false},
    {"1.2.3",
     Kind::Error,
     {},
     "W liczbie 1.2.3 wpisano zbyt dużo znaków dziesiętnych.",
     10,
     -1,
     false},
    {"99999999999999999999",
     Kind::Error,
     {},
     "Zbyt duża liczba \"99999999999999999999\".",
     6,
     -1,
     false},
    {"1/0", Kind::Error, {}, "Wystąpiło dzielenie przez zero.", 1, 2, false},
    {"1/0.0", Kind::Error, {}, nullptr, 1, 2, false},
    {"1,5", Kind::Error, {}, "Wystąpił nieznany symbol \",5\".", 14, 2, false},
    {"\"Ala\"+\"Kot\"", Kind::Text, {}, "AlaKot", 0, -1, false},
    {"-\"Ala\"", Kind::Text, {}, "Ala", 0, -1, false},
    {"\"  Ala \"", Kind::Text, {}, "Ala", 0, -1, false},
    {"\"Ala\"\"s\"", Kind::Text, {}, "Ala\"s", 0, -1, false},
    {"\"a\"-\"b\"", Kind::Error, {}, "Tekstów nie można odejmować.", 7, -1, false},
    {"1+\"a\"", Kind::Error, {}, nullptr, 3, -1, false},
    {"sqrt(4;9)", Kind::Float, {2, 3}, nullptr, 0, -1, false},
    {"SQR(3)", Kind::Float, {9}, nullptr, 0, -1, false},
    {"(1;2;3)", Kind::Int, {1, 2, 3}, nullptr, 0, -1, false},
    {"1;2", Kind::Int, {1}, nullptr, 0, -1, false},
    {"sqrt(\"x\")",
     Kind::Error,
     {},
     "Parametr \"x\" funkcji \"sqrt\" jest niewłaściwego typu.",
     13,
     -1,
     false},
    {"sqrt(-4)", Kind::Error, {}, "Błąd obliczeń w \"sqrt(-4)\".", 8, -1, false},
    {"(1", Kind::Error, {}, "Nie wystąpił oczekiwany znak \")\".", 9, 3, false},
    {"(1;2", Kind::Error, {}, nullptr, 9, -1, false},
    {"\"abc", Kind::Error, {}, "Nie wystąpił oczekiwany znak \"\"\".", 9, -1, false},
    {")", Kind::Error, {}, "Wystąpił nieoczekiwany znak \")\".", 5, 1, false},
    {"(1]", Kind::Error, {}, nullptr, 5, 3, false},
    {"x", Kind::Error, {}, nullptr, 14, 1, false},
    {"RokPodatkowyZaKtoryDokonywaneJestRozliczenie-1", Kind::Int, {2015}, nullptr, 0, -1, true},
    {"rokpodatkowyzaktorydokonywanejestrozliczenie+1", Kind::Int, {2017}, nullptr, 0, -1, true},
    {"-RokPodatkowyZaKtoryDokonywaneJestRozliczenie", Kind::Int, {-2016}, nullptr, 0, -1, true},
    {"1+RokPodatkowyZaKtoryDokonywaneJestRozliczenie", Kind::Int, {2017}, nullptr, 0, -1, true},
    {"2RokPodatkowyZaKtoryDokonywaneJestRozliczenie", Kind::Int, {4032}, nullptr, 0, -1, true},
};

class FormulaParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(FormulaParseTest, Evaluates) {
    const ParseCase& c = GetParam();
    TKuvoLIBFormulaParse p;
    // Set before the formula, because a new evaluator starts with other separators. With the dot,
    // "1.5+1" reads as 2.5 and "1,5" becomes an unknown symbol.
    p.FormatSettings().DecimalSeparator = u'.';
    p.FormatSettings().ThousandSeparator = 0;
    if (c.yearEvent)
        p.SetOnGetValue(answerYear);
    p.SetFormula(u16(c.formula));
    // Asking for the results runs the evaluation. They are kept in an own array, so the later
    // calls on the evaluator cannot change what is compared.
    const TValueDynArray values = p.Results();
    if (c.kind == Kind::Error) {
        // Error 15 is the complaint of ResultValue about a value that is not a number.
        if (c.error == 15) {
            // Results alone still returns one value for "()" and for blanks. ResultValue must be
            // called before the error code is read, since it is the call that raises error 15.
            EXPECT_EQ(values.size(), 1u);
            EXPECT_EQ(p.ResultValue(), 0);
        }
        EXPECT_EQ(p.ErrorCode(), c.error) << utf16ToUtf8(p.ErrorText());
        if (c.text) {
            EXPECT_EQ(utf16ToUtf8(p.ErrorText()), c.text);
        }
        // Read after ErrorCode, because the position is filled in by the evaluation and ErrorPos
        // does not start one.
        if (c.errorPos >= 0) {
            EXPECT_EQ(p.ErrorPos(), c.errorPos);
        }
        // Leaves before the final check, which expects no error at all.
        return;
    }
    switch (c.kind) {
    case Kind::None:
        EXPECT_TRUE(values.empty());
        EXPECT_EQ(p.ResultValue(), 0);
        break;
    case Kind::Int:
    case Kind::Float:
        // Must stop the test on a mismatch, as the loop indexes the expected numbers by the same
        // position.
        ASSERT_EQ(values.size(), c.numbers.size());
        for (size_t i = 0; i < values.size(); ++i) {
            // Both flags are checked, so a whole number that comes from a division, like the 9 of
            // "6/2(3)", has to be Float and not Int.
            EXPECT_EQ(values[i].isInteger(), c.kind == Kind::Int) << i;
            EXPECT_EQ(values[i].isFloat(), c.kind == Kind::Float) << i;
            EXPECT_EQ(values[i].asFloat(), c.numbers[i]) << i;
        }
        // For a list the single result is its first value: "sqrt(4;9)" yields 2 and 3, and
        // ResultValue gives 2.
        EXPECT_EQ(p.ResultValue(), c.numbers[0]);
        break;
    case Kind::Bool:
        ASSERT_EQ(values.size(), 1u);
        ASSERT_TRUE(values[0].isBoolean());
        EXPECT_EQ(values[0].asBoolean(), c.numbers[0] != 0);
        break;
    case Kind::Text:
        ASSERT_GE(values.size(), 1u);
        ASSERT_TRUE(values[0].isText());
        EXPECT_EQ(utf16ToUtf8(values[0].asText()), c.text);
        break;
    default:
        break;
    }
    EXPECT_EQ(p.ErrorCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Formulas, FormulaParseTest, ::testing::ValuesIn(kParseCases));

TEST(FormulaParse, NewEvaluatorReadsItsOwnSeparators) {
    TKuvoLIBFormulaParse p;
    p.SetFormula(u"1\u00A0000\u00AE5");
    EXPECT_EQ(p.ResultValue(), 1000.5L);
    // The same thousand separator with no digit before it is an error.
    p.SetFormula(u"\u00A01");
    EXPECT_EQ(p.ErrorCode(), fpe_ThousandSeparatorInWrongPlace);
}

TEST(FormulaParse, ReassigningTheFormulaResetsTheError) {
    TKuvoLIBFormulaParse p;
    p.FormatSettings().DecimalSeparator = u'.';
    p.SetFormula(u"1/0");
    EXPECT_EQ(p.ErrorCode(), fpe_divideByZero);
    // Setting even the same text again discards the previous outcome. The position would be 2 if
    // the old error were kept.
    p.SetFormula(u"1/0");
    EXPECT_EQ(p.ErrorPos(), 0); // not evaluated yet
    p.SetFormula(u"1/4");
    EXPECT_EQ(p.ResultValue(), 0.25L);
    EXPECT_EQ(p.ErrorCode(), fpe_none);
}

TEST(FormulaParse, ExtEventAnswersSeveralValuesAndGetsParameters) {
    TKuvoLIBFormulaParse p;
    TValueDynArray seen;
    // The extended event fills a whole array, so one name can stand for several values, here 4 and
    // 5.
    p.SetOnGetValueExt([&](TKuvoLIBFormulaParse&, const std::u16string& name,
                           const TValueDynArray& params, TValueDynArray& out, bool& handled) {
        if (name != u"pair")
            return;
        // Copied out so that the parameters can be checked after the evaluation: 7 and 8 arrive as
        // two separate values.
        seen = params;
        out = {TValue(int64_t{4}), TValue(int64_t{5})};
        handled = true;
    });
    p.SetFormula(u"pair(7;8)");
    const auto& values = p.Results();
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[1].asInt64(), 5);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].asInt64(), 7);
}

TEST(FormulaParse, ThrowingEventGivesCalculationError) {
    TKuvoLIBFormulaParse p;
    // The exception must not leave the evaluator. It turns into the calculation error, whose text
    // quotes the call "f(1)" and not the message of the exception.
    p.SetOnGetValue([](TKuvoLIBFormulaParse&, const std::u16string&, const TValueDynArray&, TValue&,
                       bool&) { throw std::runtime_error("boom"); });
    p.SetFormula(u"f(1)");
    EXPECT_EQ(p.ErrorCode(), fpe_MathFunctionErr);
    EXPECT_EQ(utf16ToUtf8(p.ErrorText()), "Błąd obliczeń w \"f(1)\".");
}

// The order of the calls is the point. The year is answered in the first call, and the third one,
// without an event, gets 0, so the handler was not kept. Errors such as 1/0 come back as 0 and are
// not thrown.
TEST(FormulaParse, EvaluateFormulaUsesTheSharedEvaluatorAndForgetsTheEvent) {
    EXPECT_EQ(EvaluateFormula(u"RokPodatkowyZaKtoryDokonywaneJestRozliczenie-1", answerYear), 2015);
    EXPECT_EQ(EvaluateFormula(u"2.5*2", nullptr), 5);
    EXPECT_EQ(EvaluateFormula(u"RokPodatkowyZaKtoryDokonywaneJestRozliczenie", nullptr), 0);
    EXPECT_EQ(EvaluateFormula(u"1/0", nullptr), 0);
}

} // namespace
} // namespace vimo

namespace vimo {
namespace {

TEST(FormulaParse, DeepNestingIsRefusedWithAnErrorNotACrash) {
    struct Case {
        std::u16string open;
        // The depth is the number of opening brackets. Each formula is correctly closed, so the
        // refusal can only come from the nesting.
        int depth;
    } cases[] = {{u"(", 10000}, {u"sqrt(", 10000}, {u"[", 6000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.open));
        std::u16string formula;
        for (int i = 0; i < c.depth; ++i)
            formula += c.open;
        formula += u"4";
        // The closing sign follows from the last character of the opening text, so "sqrt(" is
        // closed with a round bracket.
        formula += std::u16string(c.depth, c.open.back() == u'(' ? u')' : u']');
        TKuvoLIBFormulaParse p;
        p.SetFormula(formula);
        EXPECT_EQ(p.ResultValue(), 0);
        EXPECT_EQ(p.ErrorCode(), fpe_UnexpectedChar);
        // The message quotes only the bracket: for "sqrt(" that is "(" and not the function name.
        EXPECT_EQ(p.ErrorText(), u16("Wystąpił nieoczekiwany znak \"" +
                                     utf16ToUtf8(c.open.substr(c.open.size() - 1)) + "\"."));
    }
    // Nesting as deep as a person would write still works.
    std::u16string formula = std::u16string(50, u'(') + u"2" + std::u16string(50, u')') + u"*3";
    TKuvoLIBFormulaParse p;
    p.SetFormula(formula);
    EXPECT_EQ(p.ResultValue(), 6);
    EXPECT_EQ(p.ErrorCode(), fpe_none);
}

} // namespace
} // namespace vimo
