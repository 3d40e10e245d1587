#pragma once

// The range of an amount field, one for every road a value comes in by: typed in the window,
// read from a data text or a saved set, filled by an import, or set by a host through the
// engine's exports. Amounts are counts of 1/10,000 zł in 64 bits (at most about 9.22e14 zł),
// and the returns add dozens of fields into one total and take shares and rates of them; so a
// field holds eleven digits before the comma, 99 999 999 999,99 zł ("99 999 999 999,99" is
// seventeen characters, which the amount box of a four-column row shows whole). The sum of nine
// thousand such fields still fits the 64 bits, and so does a field times 9 000 (rates and
// shares take at most a hundredfold). Beyond the range a value is refused with the road's own
// message, never stored as something else.
//
// Where a total could still pass the 64 bits (a sum list of thousands of entries) the sum is
// checked: it stops at the largest amount (`kAmountCeiling`) instead of wrapping, and the field
// that holds it says so.

#include <cstdint>
#include <limits>
#include <optional>

namespace vimo {

// 99 999 999 999,99 zł.
inline constexpr int64_t kFieldAmountLimit = 999'999'999'999'900;

// What a checked sum stops at; the negative one is its negation, so negating never overflows.
inline constexpr int64_t kAmountCeiling = std::numeric_limits<int64_t>::max();

constexpr bool FieldAmountFits(int64_t raw) noexcept {
    return raw >= -kFieldAmountLimit && raw <= kFieldAmountLimit;
}

// A number (in złoty) as an amount: the nearest 1/10,000 zł, halves to even; nothing when it
// is not a finite number or does not fit the 64 bits. The one conversion of a number into an
// amount: what the calculation hands back is read with it, so a result reads as it was made.
std::optional<int64_t> AmountOfNumber(long double zloty) noexcept;

// The same for a value that comes in to a field: nothing beyond the range as well.
std::optional<int64_t> FieldAmountOf(long double zloty) noexcept;

// A checked sum is stopped at the ceiling: a sum that reached it is no amount any more.
constexpr bool AmountStopped(int64_t raw) noexcept {
    return raw >= kAmountCeiling || raw <= -kAmountCeiling;
}

// a + b, a - b and a * k of 1/10,000 zł counts, stopped at the ceiling instead of wrapping.
constexpr int64_t CheckedAmountAdd(int64_t a, int64_t b) noexcept {
    int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r))
        return b > 0 ? kAmountCeiling : -kAmountCeiling;
    return r < -kAmountCeiling ? -kAmountCeiling : r;
}

constexpr int64_t CheckedAmountSub(int64_t a, int64_t b) noexcept {
    int64_t r = 0;
    if (__builtin_sub_overflow(a, b, &r))
        return b < 0 ? kAmountCeiling : -kAmountCeiling;
    return r < -kAmountCeiling ? -kAmountCeiling : r;
}

constexpr int64_t CheckedAmountMul(int64_t a, int64_t k) noexcept {
    int64_t r = 0;
    if (__builtin_mul_overflow(a, k, &r))
        return (a < 0) != (k < 0) ? -kAmountCeiling : kAmountCeiling;
    return r < -kAmountCeiling ? -kAmountCeiling : r;
}

constexpr int64_t CheckedAmountNeg(int64_t a) noexcept {
    return a < -kAmountCeiling ? kAmountCeiling : -a;
}

} // namespace vimo
