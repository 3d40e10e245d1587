#include "platform/AmountRange.h"

#include <cfenv>
#include <cmath>

namespace vimo {

std::optional<int64_t> AmountOfNumber(long double zloty) noexcept {
    if (!std::isfinite(zloty))
        return std::nullopt;
    // The nearest, halves to the even neighbour, whatever rounding the thread was left in.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long double scaled = std::nearbyint(zloty * 10000);
    std::fesetround(mode);
    // Compared before the conversion, so nothing out of the 64 bits is ever converted.
    if (!(std::fabs(scaled) < static_cast<long double>(kAmountCeiling)))
        return std::nullopt;
    return static_cast<int64_t>(scaled);
}

std::optional<int64_t> FieldAmountOf(long double zloty) noexcept {
    const std::optional<int64_t> raw = AmountOfNumber(zloty);
    if (!raw || !FieldAmountFits(*raw))
        return std::nullopt;
    return raw;
}

} // namespace vimo
