#include "platform/CNumbers.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace vimo {

namespace {

// The "C" locale object, made once; newlocale of "C" cannot fail for want of locale files.
locale_t cLocale() noexcept {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return locale;
}

// Switches the calling thread to the "C" locale for its lifetime.
class CLocaleScope {
public:
    CLocaleScope() noexcept : previous_(uselocale(cLocale())) {}
    ~CLocaleScope() { uselocale(previous_); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t previous_;
};

} // namespace

int FormatC(char* buffer, std::size_t size, const char* format, ...) {
    CLocaleScope scope;
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(buffer, size, format, args);
    va_end(args);
    return written;
}

long double StrToLongDoubleC(const char* text, char** end) noexcept {
    return strtold_l(text, end, cLocale());
}

double StrToDoubleC(const char* text, char** end) noexcept {
    return strtod_l(text, end, cLocale());
}

} // namespace vimo
