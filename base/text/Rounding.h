#pragma once

#include <cstdint>

namespace vimo {

// Decimal rounding at a signed digit position: 0 or less rounds to that many decimal places,
// above 0 to tens, hundreds and so on. Halves go away from zero.
long double RoundNumber(int8_t digits, long double value);
// Cuts toward zero at the position.
long double TruncNumber(int8_t digits, long double value);
// Away from zero unless what lies beyond the position is below 1e-9.
long double RoundUpNumber(int8_t digits, long double value);

// The same three rules on amounts scaled by 10,000, computed exactly on the scaled integer.
int64_t RoundCurrency(int8_t digits, int64_t amount);
int64_t TruncCurrency(int8_t digits, int64_t amount);
int64_t RoundUpCurrency(int8_t digits, int64_t amount);

// The digit position of a rounding step (1 -> 0, 10 -> 1, 0.01 -> -2); a zero or negative
// step, and a step finer than maxDecimals, give -maxDecimals.
int32_t GetDigitExponent(uint8_t maxDecimals, double step);

// Names of the older utility unit for the same rules.
inline long double RoundHalfAway(int8_t digits, long double x) {
    return RoundNumber(digits, x);
}
inline int64_t RoundHalfAwayCurr(int8_t digits, int64_t a) {
    return RoundCurrency(digits, a);
}
inline long double TruncTo(int8_t digits, long double x) {
    return TruncNumber(digits, x);
}
inline int64_t TruncToCurr(int8_t digits, int64_t a) {
    return TruncCurrency(digits, a);
}
inline long double RoundUpAway(int8_t digits, long double x) {
    return RoundUpNumber(digits, x);
}
inline int64_t RoundUpAwayCurr(int8_t digits, int64_t a) {
    return RoundUpCurrency(digits, a);
}
inline int32_t LeadingDigitExponent(uint8_t maxDecimals, double step) {
    return GetDigitExponent(maxDecimals, step);
}

} // namespace vimo
