/*
 * Converts between typed number text and long double, with the separators supplied by the caller.
 * Parsing walks the characters once and reports bad input by throwing. Formatting lets snprintf
 * round to a limited precision, then rebuilds that plain text with zero padding, grouping and the
 * caller's decimal separator.
 */
#include "desktop/widgets/SpinFloatText.h"

#include "platform/PolishError.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vimo::widgets {

namespace {

[[noreturn]] void conversionError(std::u16string_view text) {
    throw PolishError(u"'" + std::u16string(text) + u"' nie jest dozwoloną liczbą");
}

bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\u00A0';
}

} // namespace

long double ParseSpinNumber(std::u16string_view text, char16_t decimalSep, char16_t thousandSep) {
    long double whole = 0;
    long double decimals = 0;
    // Place value of the next decimal digit: "12,5" with a comma separator gives whole 12 and
    // decimals 5 * 0.1.
    long double weight = 0.1L;
    bool negative = false;
    bool inDecimals = false;
    bool seenOther = false;
    for (const char16_t c : text) {
        // Tested before everything else, so separators are dropped wherever they stand and a sign
        // may still follow them.
        if (c == thousandSep || isBlank(c))
            continue;
        if (c == u'+' || c == u'-') {
            if (seenOther)
                conversionError(text);
            negative = c == u'-';
            seenOther = true;
            continue;
        }
        seenOther = true;
        if (c == decimalSep) {
            if (inDecimals)
                conversionError(text);
            inDecimals = true;
        } else if (c >= u'0' && c <= u'9') {
            const int digit = c - u'0';
            if (inDecimals) {
                decimals += digit * weight;
                weight /= 10;
            } else {
                whole = whole * 10 + digit;
            }
        } else {
            conversionError(text);
        }
    }
    // A lone sign or decimal separator passes the loop and yields zero.
    const long double value = whole + decimals;
    return negative ? -value : value;
}

std::u16string FormatSpinNumber(long double value, int32_t decimals, bool grouped,
                                char16_t decimalSep, char16_t thousandSep) {
    decimals = std::clamp(decimals, 0, 6);
    // At most 18 significant digits: the decimals beyond them are written as zeros.
    int32_t digits = decimals;
    const long double magnitude = std::fabs(value);
    // Magnitudes below 1 count as one whole digit, which also keeps zero away from log10.
    const int32_t wholeDigits =
        magnitude >= 1 ? static_cast<int32_t>(std::floor(std::log10(magnitude))) + 1 : 1;
    // With 16 whole digits and 6 decimals, only 2 are printed and 4 zeros are appended below.
    if (wholeDigits + digits > 18)
        digits = std::max(0, 18 - wholeDigits);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.*Lf", digits, value);
    std::string plain(buf);
    if (digits < decimals) {
        // Printing with no decimals leaves out the point, so it must be added before the padding
        // zeros.
        if (digits == 0)
            plain += '.';
        plain.append(static_cast<size_t>(decimals - digits), '0');
    }
    std::u16string out;
    const size_t dot = plain.find('.');
    const size_t wholeEnd = dot == std::string::npos ? plain.size() : dot;
    // The sign is copied outside the loop; otherwise -123 would get a separator right after the
    // minus.
    const size_t wholeStart = plain[0] == '-' ? 1 : 0;
    if (wholeStart)
        out += u'-';
    for (size_t i = wholeStart; i < wholeEnd; ++i) {
        out += static_cast<char16_t>(plain[i]);
        // Digits still to come before the point: 1234567 gets separators after 1 (6 left) and 4 (3
        // left).
        const size_t left = wholeEnd - i - 1;
        if (grouped && left > 0 && left % 3 == 0)
            out += thousandSep;
    }
    if (dot != std::string::npos) {
        out += decimalSep;
        for (size_t i = dot + 1; i < plain.size(); ++i)
            out += static_cast<char16_t>(plain[i]);
    }
    return out;
}

} // namespace vimo::widgets
