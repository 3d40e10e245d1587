/*
 * Converts between binary numbers, scaled integers, text and digit strings, and does the rounding
 * between them. Values enter through fromExtended, fromScaled or parse, which bring their result
 * to one normal form, so that equal values have equal digits and zero carries no sign. toScaled
 * and toFixed first round through roundTo and then lay out the digits that remain. No state is
 * kept between calls.
 */
#include "engine/core/DecimalText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace vimo::dec {
namespace {

// Strips zeros at both ends; only the trailing ones change the exponent. "00120" with exp -2
// becomes "12" with exp -1, still 1.2. Zero loses its sign, so a small negative rounded away does
// not print as "-0".
void normalize(Decimal& d) {
    size_t nz = d.digits.find_first_not_of('0');
    if (nz == std::string::npos) {
        d.digits.clear();
        d.exp = 0;
        d.neg = false;
        return;
    }
    d.digits.erase(0, nz);
    size_t last = d.digits.find_last_not_of('0');
    d.exp += static_cast<int>(d.digits.size() - 1 - last);
    d.digits.erase(last + 1);
}

// Adds one in the last place, carrying leftwards: "199" becomes "200", and "99" runs out of digits
// and becomes "100".
void incrementDigits(std::string& s) {
    for (size_t i = s.size(); i-- > 0;) {
        if (s[i] != '9') {
            ++s[i];
            return;
        }
        s[i] = '0';
    }
    s.insert(s.begin(), '1');
}

} // namespace

Decimal fromExtended(Extended v, int sig) {
    Decimal d;
    // Infinities and NaN come out as zero, like zero itself.
    if (!std::isfinite(v) || v == 0)
        return d;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*Le", sig - 1, v);
    const char* p = buf;
    if (*p == '-') {
        d.neg = true;
        ++p;
    }
    // Only digits are taken, so the decimal point may be whatever character the locale prints.
    while (*p && *p != 'e') {
        if (*p >= '0' && *p <= '9')
            d.digits.push_back(*p);
        ++p;
    }
    int e = (*p == 'e') ? std::atoi(p + 1) : 0;
    // The digits are read as a whole number, so the exponent drops by the places after the point:
    // 12.5 at sig 3 prints as 1.25e+01, giving "125" with exp 1 - 2 = -1.
    d.exp = e - (sig - 1);
    normalize(d);
    return d;
}

Decimal fromScaled(int64_t value, int decimals) {
    Decimal d;
    d.neg = value < 0;
    // Negating in unsigned arithmetic keeps the lowest int64_t defined, where -value would
    // overflow.
    uint64_t mag = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    d.digits = std::to_string(mag);
    d.exp = -decimals;
    normalize(d);
    return d;
}

// The whole text must be used up: a space inside the number or a second separator gives nullopt.
// "1,5e2" with a comma separator collects "15" with one fraction digit, so exp is 2 - 1 = 1 and
// the value 150.
std::optional<Decimal> parse(std::u16string_view text, char16_t separator) {
    size_t i = 0, n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    while (n > i && text[n - 1] == u' ')
        --n;
    Decimal d;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        d.neg = text[i] == u'-';
        ++i;
    }
    int mantissaDigits = 0, fracDigits = 0;
    bool inFrac = false;
    for (; i < n; ++i) {
        char16_t c = text[i];
        if (c >= u'0' && c <= u'9') {
            d.digits.push_back(static_cast<char>(c));
            ++mantissaDigits;
            if (inFrac)
                ++fracDigits;
        } else if (c == separator && !inFrac) {
            inFrac = true;
        } else {
            break;
        }
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    int e = 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool eneg = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) {
            eneg = text[i] == u'-';
            ++i;
        }
        int expDigits = 0;
        for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
            // Further exponent digits are read but no longer counted, which keeps e at 999999 or
            // below and clear of int overflow.
            if (e < 100000)
                e = e * 10 + (text[i] - u'0');
            ++expDigits;
        }
        if (expDigits == 0)
            return std::nullopt;
        if (eneg)
            e = -e;
    }
    if (i != n)
        return std::nullopt;
    d.exp = e - fracDigits;
    normalize(d);
    return d;
}

Decimal roundTo(const Decimal& d, int e, Mode mode) {
    // Already a multiple of 10^e, so nothing is cut; this also ensures k is at least 1 and tail is
    // never empty below.
    if (d.isZero() || d.exp >= e)
        return d;
    size_t k = static_cast<size_t>(e - d.exp);
    std::string head, tail;
    if (k >= d.digits.size()) {
        // The whole number lies below the rounding unit. Leading zeros put its digits in their
        // true places, so tail[0] is always the first digit after the cut: 0.004 to whole units
        // gives tail "004".
        tail = std::string(k - d.digits.size(), '0') + d.digits;
    } else {
        head = d.digits.substr(0, d.digits.size() - k);
        tail = d.digits.substr(d.digits.size() - k);
    }
    bool nonzero = tail.find_first_not_of('0') != std::string::npos;
    bool up = false;
    switch (mode) {
    case Mode::TowardZero:
        break;
    case Mode::AwayFromZero: {
        size_t z = tail.find_first_not_of('0');
        // A nonzero digit must stand among the first nine cut off; a remainder such as
        // 0.0000000001 of the unit does not round up.
        up = nonzero && z < 9;
        break;
    }
    case Mode::HalfAwayFromZero:
        up = tail[0] >= '5';
        break;
    case Mode::HalfEven: {
        // An exact half goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4, while 2.51
        // goes up because a nonzero digit follows the 5.
        bool restNonzero = tail.find_first_not_of('0', 1) != std::string::npos;
        if (tail[0] > '5' || (tail[0] == '5' && restNonzero))
            up = true;
        else if (tail[0] == '5') {
            int last = head.empty() ? 0 : head.back() - '0';
            up = (last % 2) == 1;
        }
        break;
    }
    }
    Decimal r;
    r.neg = d.neg;
    r.digits = head.empty() ? std::string("0") : head;
    if (up)
        incrementDigits(r.digits);
    r.exp = e;
    normalize(r);
    return r;
}

std::optional<int64_t> toScaled(const Decimal& d, int decimals, Mode mode) {
    Decimal r = roundTo(d, -decimals, mode);
    if (r.isZero())
        return 0;
    // Not negative, because roundTo left no digit below 10^-decimals.
    int shift = r.exp + decimals; // >= 0
    // Nineteen digits always fit in unsigned 64 bits, so strtoull cannot overflow and the
    // comparison with the int64_t limit is reliable.
    if (static_cast<int>(r.digits.size()) + shift > 19)
        return std::nullopt;
    std::string s = r.digits + std::string(static_cast<size_t>(shift), '0');
    unsigned long long mag = std::strtoull(s.c_str(), nullptr, 10);
    if (mag > static_cast<unsigned long long>(std::numeric_limits<int64_t>::max()))
        return std::nullopt;
    auto v = static_cast<int64_t>(mag);
    return r.neg ? -v : v;
}

Extended toExtended(const Decimal& d) {
    if (d.isZero())
        return 0;
    // The text has an exponent but no decimal point, so strtold reads it alike in any locale.
    std::string s = (d.neg ? "-" : "") + d.digits + "e" + std::to_string(d.exp);
    return std::strtold(s.c_str(), nullptr);
}

// Needs minDec <= maxDec, as std::clamp does. 1200 is held as "12" with exp 2; with minDec 0 it
// gets its two zeros back.
std::u16string toFixed(const Decimal& d, int minDec, int maxDec, char16_t separator) {
    Decimal r = roundTo(d, -maxDec, Mode::HalfAwayFromZero);
    int decimals = std::clamp(-r.exp, minDec, maxDec);
    std::string digits = r.isZero() ? std::string("0") : r.digits;
    // Bring to exactly `decimals` decimals.
    int curDecimals = r.isZero() ? 0 : -r.exp;
    if (curDecimals < decimals)
        digits += std::string(static_cast<size_t>(decimals - curDecimals), '0');
    else if (curDecimals > decimals)
        digits.erase(digits.size() - static_cast<size_t>(curDecimals - decimals));
    // Leaves at least one digit before the separator: 0.05 with two decimals goes from "5" to
    // "005" and prints as 0.05.
    if (digits.size() <= static_cast<size_t>(decimals))
        digits.insert(0, static_cast<size_t>(decimals) + 1 - digits.size(), '0');
    std::u16string out;
    if (r.neg)
        out.push_back(u'-');
    size_t intLen = digits.size() - static_cast<size_t>(decimals);
    for (size_t i = 0; i < digits.size(); ++i) {
        // With no decimals intLen equals the length, so no separator is written.
        if (i == intLen)
            out.push_back(separator);
        out.push_back(static_cast<char16_t>(digits[i]));
    }
    return out;
}

int leadingExponent(const Decimal& d) {
    return d.exp + static_cast<int>(d.digits.size()) - 1;
}

} // namespace vimo::dec
