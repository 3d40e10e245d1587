/*
 * Reads numbers and dates from text and remembers the result. TFormula and TDateAnalyze work
 * alike: setting a different text clears the cached value, and ResultValue converts on demand,
 * reporting trouble through FErr and a 0. TFormula reads through TryPlainTextToFloat, TDateAnalyze
 * through DateTextToDate.
 */
#include "base/text/TextConverters.h"

#include "platform/TextTrim.h"

#include <charconv>
#include <cmath>

namespace vimo {

bool TryPlainTextToFloat(std::u16string_view text, long double& value) {
    std::string ascii;
    for (char16_t c : trimmedView(text)) {
        // Rejected before the narrowing cast, which could turn another character into a digit.
        if (c > 0x7F)
            return false;
        ascii += static_cast<char>(c);
    }
    const char* first = ascii.data();
    const char* last = first + ascii.size();
    if (first != last && *first == '+')
        ++first;
    if (first == last)
        return false;
    long double v = 0;
    auto [ptr, ec] = std::from_chars(first, last, v, std::chars_format::general);
    // from_chars also accepts "inf" and "nan", which isfinite turns away; "1,5" fails because
    // reading stops at the comma.
    if (ec != std::errc() || ptr != last || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

void TFormula::SetFormula(const std::u16string& text) {
    if (text == FFormula)
        return;
    FFormula = text;
    FResultValue = 0;
    FComputed = false;
}

long double TFormula::ResultValue() {
    if (FFormula.empty())
        return 0;
    if (FComputed)
        return FResultValue;
    long double v = 0;
    // FComputed stays false after a failure, so a bad text is read again on the next call.
    if (!TryPlainTextToFloat(FFormula, v)) {
        FErr = 1;
        return 0;
    }
    FResultValue = v;
    FComputed = true;
    FErr = 0;
    return v;
}

void TDateAnalyze::SetDateText(const std::u16string& text) {
    if (text == FDateText)
        return;
    FDateText = text;
    FResultValue = 0;
    FComputed = false;
}

TDateTime TDateAnalyze::ResultValue() {
    if (FDateText.empty())
        return 0;
    // The cache follows the text alone, so FDateFormat has to be set before the first reading.
    if (FComputed)
        return FResultValue;
    // An impossible date throws; the caller sees FErr 1 and 0 instead of the exception.
    try {
        FResultValue = DateTextToDate(FDateText, FDateFormat);
    } catch (...) {
        FErr = 1;
        return 0;
    }
    FComputed = true;
    FErr = 0;
    return FResultValue;
}

} // namespace vimo
