/*
 * Fits free text into the narrow boxes of a payment order. The functions take a view, return new
 * strings and keep no state, so they can be called in any order. Text of an unexpected form is
 * handled differently by each: the account function gives it back as typed, while the tax number
 * function answers with an empty string.
 */
#include "desktop/calc/modules/PaymentSlip.h"
#include "platform/TextTrim.h"

namespace vimo::calc::modules {

namespace {

char16_t upperAscii(char16_t c) {
    return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
}

size_t findStreet(std::u16string_view text) {
    // Adding to i, not subtracting from size(), keeps the unsigned bound from wrapping when the
    // text has fewer than three characters.
    for (size_t i = 0; i + 3 <= text.size(); ++i)
        if (upperAscii(text[i]) == u'U' && upperAscii(text[i + 1]) == u'L' && text[i + 2] == u'.')
            return i;
    return std::u16string_view::npos;
}

} // namespace

// With a look-back of 10 the blank is sought from position 54 down to 44 and stays at the end of
// the first part. The test p >= 1 ends the loop before text[p - 1] could fall below the start.
std::pair<std::u16string, std::u16string> SplitSlipText(std::u16string_view text, size_t lookBack) {
    const size_t l = kSlipLineLength;
    if (text.size() <= l)
        return {std::u16string(text), std::u16string(text)};
    if (const size_t at = findStreet(text); at != std::u16string_view::npos)
        return {std::u16string(text.substr(0, at)), std::u16string(text.substr(at))};
    // Positions are 1-based: position p is text[p - 1].
    for (size_t p = l; p + lookBack >= l && p >= 1; --p)
        if (text[p - 1] == u' ')
            return {std::u16string(text.substr(0, p)), std::u16string(text.substr(p))};
    return {std::u16string(text.substr(0, l)), std::u16string(text.substr(l))};
}

std::u16string JoinLineBreaks(std::u16string_view text) {
    std::u16string out;
    bool inBreak = false;
    for (char16_t c : text) {
        if (c == u'\r' || c == u'\n') {
            if (!inBreak)
                out += u' ';
            inBreak = true;
        } else {
            out += c;
            inBreak = false;
        }
    }
    return out;
}

std::u16string AccountInGroups(std::u16string_view text) {
    std::u16string digits;
    for (char16_t c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    auto piece = [&digits](size_t from, size_t n) {
        return from < digits.size() ? digits.substr(from, n) : std::u16string();
    };
    std::u16string out = piece(0, 2);
    for (size_t g = 0; g < 6; ++g)
        out += u" " + piece(2 + 4 * g, 4);
    // The six separators are added even for missing groups, so four digits give 10 characters and
    // return the typed text, while five give 11 and are grouped.
    return out.size() <= 10 ? std::u16string(text) : out;
}

std::u16string ValidNipDigits(std::u16string_view text) {
    std::u16string t = trimmedSpaces(text);
    if (t.size() == 13 && t[3] == u'-' && (t[6] == u'-' || t[7] == u'-') &&
        (t[9] == u'-' || t[10] == u'-')) {
        std::u16string d;
        for (char16_t c : t)
            if (c != u'-')
                d += c;
        t = d;
    }
    if (t.size() != 10)
        return {};
    // The checksum subtracts u'0' from each character, so anything but a digit has to be rejected
    // first.
    for (char16_t c : t)
        if (c < u'0' || c > u'9')
            return {};
    static const int weights[9] = {6, 5, 7, 2, 3, 4, 5, 6, 7};
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += weights[i] * (t[size_t(i)] - u'0');
    // For 1234563218 the weighted sum is 118 and 118 % 11 is 8, the last digit. A remainder of 10
    // matches no digit.
    return sum % 11 == t[9] - u'0' ? t : std::u16string();
}

std::u16string SlipAmountText(std::u16string_view amountText) {
    std::u16string t;
    for (char16_t c : amountText)
        if (c != u' ' && c != u'\u00A0')
            t += c;
    // "1 234,56" loses its blank and becomes "**1234,56".
    if (t.size() <= 10)
        return u"**" + t;
    if (t.size() == 11)
        return u"*" + t;
    if (t.size() == 12)
        return t;
    return u"duża kwota!";
}

} // namespace vimo::calc::modules
