#pragma once

#include <cstddef>

namespace vimo {

// Number text in the "C" form ("." as the decimal point, no grouping) whatever locale the
// process runs under. Saved files, data texts, settings and keys hold numbers in this form, and
// the desktop program's toolkit switches the process to the user's locale (a decimal comma
// under Polish settings) when it starts, so plain snprintf/strtod would change them.

// snprintf with the "C" rules.
int FormatC(char* buffer, std::size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// strtold/strtod with the "C" rules.
long double StrToLongDoubleC(const char* text, char** end) noexcept;
double StrToDoubleC(const char* text, char** end) noexcept;

} // namespace vimo
