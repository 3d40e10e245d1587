#include "engine/core/Amount.h"

#include "engine/core/DecimalText.h"

#include <cmath>
#include <limits>

namespace vimo {

namespace {

// The four-decimal amount a value stands for when it lies within rounding noise of one, found
// without writing its digits: with |v| below 1e10 the grid of 15 significant digits holds every
// four-decimal amount, and a value within 2^-52 of one (relative to the scaled value) is nearer
// to it than half a step of that grid, so the decimal route gives the same amount. Anything
// else (halves, small values, values far from a four-decimal amount) takes the decimal route.
bool nearFourDecimals(Extended value, int64_t& raw) {
    if (!std::isfinite(value) || !(std::fabs(value) < 1e10L))
        return false;
    const Extended scaled = value * Amount::kScale;
    const Extended magnitude = std::fabs(scaled);
    if (magnitude < 1)
        return false;
    const Extended nearest = std::round(scaled);
    if (std::fabs(scaled - nearest) > std::ldexp(magnitude, -52))
        return false;
    raw = static_cast<int64_t>(nearest);
    return true;
}

} // namespace

Amount Amount::fromExtended(Extended value) {
    if (value == 0)
        return Amount();
    if (int64_t raw = 0; nearFourDecimals(value, raw))
        return fromRaw(raw);
    auto r = dec::toScaled(dec::fromExtended(value, 15), 4, dec::Mode::HalfEven);
    if (r)
        return fromRaw(*r);
    return fromRaw(value < 0 ? -std::numeric_limits<int64_t>::max()
                             : std::numeric_limits<int64_t>::max());
}

std::u16string amountToText(Amount a, char16_t decimalSeparator) {
    return dec::toFixed(dec::fromScaled(a.raw, 4), 0, 4, decimalSeparator);
}

} // namespace vimo
