#pragma once

// The small arithmetic evaluator of typed amounts: numbers, "+", "-", "*", "/" and
// parentheses. The decimal separator is an argument so that no evaluation ever touches a
// process-wide setting.

#include <string>
#include <string_view>

namespace vimo {

struct TMathResult {
    bool Ok = false;
    long double Value = 0;
    // The Polish reason when the text is not an expression.
    std::u16string Message;
    // The text is an expression, but its value is beyond any number type.
    bool Overflow = false;
};

// Blanks (also non-breaking ones) are ignored everywhere, so a grouped "1 000,50" reads as one
// number. Only the given decimal separator is read as one: with a comma, "1.000" is refused
// rather than taken for one.
TMathResult EvaluateMathExpression(std::u16string_view text, char16_t decSeparator);

} // namespace vimo
