#pragma once

// Exact decimal numbers as digit strings: the arithmetic behind rounding, amount parsing and
// number texts. Internal to the core.

#include "engine/core/Amount.h"

#include <optional>
#include <string>
#include <string_view>

namespace vimo::dec {

// Value = digits * 10^exp; digits without leading zeros (empty: zero), no trailing zeros.
struct Decimal {
    bool neg = false;
    std::string digits;
    int exp = 0;
    bool isZero() const noexcept { return digits.empty(); }
};

enum class Mode { HalfAwayFromZero, HalfEven, AwayFromZero, TowardZero };

// The decimal a floating-point number stands for, to sig significant digits.
Decimal fromExtended(Extended v, int sig = 15);
Decimal fromScaled(int64_t value, int decimals);
// Number text with the given decimal separator (optional spaces, sign, exponent).
std::optional<Decimal> parse(std::u16string_view text, char16_t separator);
// Rounds to a multiple of 10^e. With AwayFromZero a remainder below 1e-9 of the unit counts
// as none.
Decimal roundTo(const Decimal& d, int e, Mode mode);
// The value times 10^decimals, rounded by mode; nothing when it does not fit 64 bits.
std::optional<int64_t> toScaled(const Decimal& d, int decimals, Mode mode);
Extended toExtended(const Decimal& d);
// Fixed-point text with '.' replaced by separator: at least minDec, at most maxDec decimals
// (rounded half away from zero), trailing zeros beyond minDec dropped.
std::u16string toFixed(const Decimal& d, int minDec, int maxDec, char16_t separator);
// Exponent of the leading digit (d must not be zero).
int leadingExponent(const Decimal& d);

} // namespace vimo::dec
