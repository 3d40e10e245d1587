/*
 * Rounds numbers at a decimal position in two ways: roundAt works on floating-point values and
 * roundScaled on integers in ten-thousandths. Both cut toward zero first and then move one unit
 * away from zero if the Rule asks for it. The public functions only pick the worker and the Rule.
 * GetDigitExponent turns a rounding step into a digit position of the kind they take.
 */
#include "base/text/Rounding.h"

#include <cmath>
#include <cstdlib>

namespace vimo {
namespace {

enum class Rule { HalfAway, Trunc, Up };

// n must not exceed 18, since 10 to the 19th does not fit int64_t; both callers cap it.
int64_t pow10i(int n) {
    int64_t f = 1;
    for (int i = 0; i < n; ++i)
        f *= 10;
    return f;
}

long double roundAt(int8_t digits, long double value, Rule rule) {
    const long double s = value >= 0 ? 1 : -1;
    const int n = digits < 0 ? -digits : digits;
    const long double f = static_cast<long double>(pow10i(n > 18 ? 18 : n));
    // Brings the wanted position to the units. With digits 2, 1250 becomes 12.5, is cut to 12,
    // goes up to 13 for the half and returns as 1300.
    const long double y = digits <= 0 ? value * f : value / f;
    long double r = std::trunc(y);
    const long double frac = std::fabs(y - r);
    // The 1e-9 tolerance keeps tiny binary remainders from pushing an already round value up.
    if ((rule == Rule::HalfAway && frac >= 0.5L) || (rule == Rule::Up && frac >= 1e-9L))
        r += s;
    if (digits <= 0)
        return r / f;
    return static_cast<long double>(static_cast<int64_t>(r) * static_cast<int64_t>(f));
}

// Amounts are exact decimals, so they are rounded on the scaled integer itself: going
// through a binary float would turn 1.005 into 1.00499... and round it the wrong way.
int64_t roundScaled(int8_t digits, int64_t amount, Rule rule) {
    // The amount carries four decimals, so digits -2 leaves two places to clear and a step of 100.
    // 1.005 is 10050: q is 100, the rest of 50 is half a step, and the result is 10100. At -4 or
    // below nothing is left to round.
    const int places = 4 + digits;
    if (places <= 0)
        return amount;
    const int64_t step = pow10i(places > 18 ? 18 : places);
    int64_t q = amount / step;
    const int64_t rest = amount % step;
    const int64_t s = amount >= 0 ? 1 : -1;
    const uint64_t absRest = static_cast<uint64_t>(rest < 0 ? -rest : rest);
    if ((rule == Rule::HalfAway && 2 * absRest >= static_cast<uint64_t>(step)) ||
        (rule == Rule::Up && absRest != 0))
        q += s;
    return q * step;
}

} // namespace

long double RoundNumber(int8_t digits, long double value) {
    return roundAt(digits, value, Rule::HalfAway);
}
long double TruncNumber(int8_t digits, long double value) {
    return roundAt(digits, value, Rule::Trunc);
}
long double RoundUpNumber(int8_t digits, long double value) {
    return roundAt(digits, value, Rule::Up);
}

int64_t RoundCurrency(int8_t digits, int64_t amount) {
    return roundScaled(digits, amount, Rule::HalfAway);
}
int64_t TruncCurrency(int8_t digits, int64_t amount) {
    return roundScaled(digits, amount, Rule::Trunc);
}
int64_t RoundUpCurrency(int8_t digits, int64_t amount) {
    return roundScaled(digits, amount, Rule::Up);
}

int32_t GetDigitExponent(uint8_t maxDecimals, double step) {
    const int32_t finest = -static_cast<int32_t>(maxDecimals);
    // Infinity has to be caught here, as dividing it by 10 would never end the loop below.
    if (step <= 0 || !std::isfinite(step))
        return finest;
    int32_t n = 0;
    if (step >= 1) {
        while (step > 1) {
            step /= 10;
            ++n;
        }
        return n;
    }
    // Counts the multiplications needed to reach 1: 0.05 takes two and gives -2. One step past
    // maxDecimals is enough to know that the step is too fine.
    while (step < 1 && n <= maxDecimals) {
        step *= 10;
        ++n;
    }
    return n > maxDecimals ? finest : -n;
}

} // namespace vimo
