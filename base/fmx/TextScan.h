#pragma once

// Case-insensitive searching and replacing used by the tag languages of help texts.

#include <string>
#include <string_view>

namespace vimo::fmx {

// Position of needle in text at or after from, letters compared without regard to case;
// npos when absent.
size_t FindNoCase(std::u16string_view text, std::u16string_view needle, size_t from = 0);
// Every occurrence of what replaced by with (search without regard to case).
std::u16string ReplaceAllNoCase(std::u16string_view text, std::u16string_view what,
                                std::u16string_view with);
// The tax year tag: 2016 for the year name, else the expression evaluated with the name
// standing for 2016 and rounded; 0 when it cannot be evaluated.
int64_t EvaluateYearExpression(std::u16string_view expression);

} // namespace vimo::fmx
