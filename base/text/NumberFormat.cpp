/*
 * Builds display text for numbers by producing plain digits first and then copying them with
 * separators put in. FormatNumberGrouped rounds a floating-point value, while AmountText splits a
 * scaled integer and so loses nothing.
 */
#include "base/text/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vimo {

std::u16string FormatNumberGrouped(long double value, int decimals, const TNumberFormat& format) {
    decimals = std::clamp(decimals, 0, 18);
    const long double scale = std::pow(10.0L, decimals);
    long double rounded = std::round(std::fabs(value) * scale) / scale;
    char buffer[80];
    const int n = std::snprintf(buffer, sizeof buffer, "%.*Lf", decimals, rounded);
    // snprintf returns the length it needed, so a number too long for the buffer gives an empty
    // text, not a cut one.
    if (n <= 0 || n >= int(sizeof buffer))
        return u"";
    const std::string digits(buffer, size_t(n));
    const size_t dot = digits.find('.');
    const std::string whole = digits.substr(0, dot);
    std::u16string out;
    // Testing the rounded value keeps the sign off zero: -0.004 at 2 decimals is "0,00".
    if (value < 0 && rounded != 0)
        out += u'-';
    for (size_t i = 0; i < whole.size(); ++i) {
        // A separator goes in where the digits left are a multiple of three: in 1234567 before the
        // 2 (six left) and the 5 (three left).
        if (i > 0 && format.ThousandSeparator && (whole.size() - i) % 3 == 0)
            out += format.ThousandSeparator;
        out += char16_t(whole[i]);
    }
    if (dot == std::string::npos)
        return out;
    out += format.DecimalSeparator;
    for (size_t i = dot + 1; i < digits.size(); ++i)
        out += char16_t(digits[i]);
    return out;
}

std::u16string AmountText(int64_t tenThousandths, char16_t decimalSeparator) {
    const bool negative = tenThousandths < 0;
    // Negating as unsigned also covers the lowest int64_t, which has no positive counterpart.
    const uint64_t a = negative ? 0 - static_cast<uint64_t>(tenThousandths)
                                : static_cast<uint64_t>(tenThousandths);
    const std::string whole = std::to_string(a / 10000);
    std::u16string text = negative ? u"-" : u"";
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            text += u' ';
        text += static_cast<char16_t>(whole[i]);
    }
    // Adding 10000 keeps the leading zeros: 50 becomes "10050", then "0050", and the loop below
    // trims it to "005".
    std::string fraction = std::to_string(a % 10000 + 10000).substr(1);
    while (fraction.size() > 2 && fraction.back() == '0')
        fraction.pop_back();
    text += decimalSeparator;
    for (char c : fraction)
        text += static_cast<char16_t>(c);
    return text;
}

} // namespace vimo
