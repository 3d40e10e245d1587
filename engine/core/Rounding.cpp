#include "engine/core/Rounding.h"

#include "engine/core/DecimalText.h"

#include <cmath>
#include <limits>

namespace vimo {
namespace {

dec::Mode modeOf(TRoundType t) {
    switch (t) {
    case rtUp:
        return dec::Mode::AwayFromZero;
    case rtDown:
        return dec::Mode::TowardZero;
    default:
        return dec::Mode::HalfAwayFromZero;
    }
}

} // namespace

int32_t PrecisionExponent(uint8_t AMaxDecimals, double APrecision) {
    if (APrecision == 0)
        return -static_cast<int32_t>(AMaxDecimals);
    // Read the precision as the decimal it stands for, so 0.001 is exactly 10^-3.
    dec::Decimal d = dec::fromExtended(std::fabs(APrecision), 15);
    if (d.isZero())
        return -static_cast<int32_t>(AMaxDecimals);
    int lead = dec::leadingExponent(d);
    bool powerOfTen = d.digits == "1";
    if (APrecision >= 1)
        return powerOfTen ? lead : lead + 1;
    int e = lead;
    if (-e > AMaxDecimals)
        return -static_cast<int32_t>(AMaxDecimals);
    return e;
}

double RoundFloat(TRoundType ARoundType, double AValue, double APrecision) {
    if (ARoundType == rtNone || !std::isfinite(AValue) || !(APrecision > 0))
        return AValue;
    int e = PrecisionExponent(255, APrecision);
    dec::Decimal d = dec::fromExtended(AValue, 15);
    return static_cast<double>(dec::toExtended(dec::roundTo(d, e, modeOf(ARoundType))));
}

Amount RoundCurrency(TRoundType ARoundType, Amount AValue, double APrecision) {
    if (ARoundType == rtNone || !(APrecision > 0))
        return AValue;
    int e = PrecisionExponent(255, APrecision);
    if (e <= -4)
        return AValue;
    dec::Decimal d = dec::fromScaled(AValue.raw, 4);
    auto r = dec::toScaled(dec::roundTo(d, e, modeOf(ARoundType)), 4, dec::Mode::HalfEven);
    if (!r)
        return AValue;
    return Amount::fromRaw(*r);
}

int32_t RoundToInteger(TRoundType ARoundType, double AValue) {
    double r = ARoundType == rtNone ? AValue : RoundFloat(ARoundType, AValue, 1);
    r = std::trunc(r);
    if (!(r >= static_cast<double>(std::numeric_limits<int32_t>::min())))
        return std::numeric_limits<int32_t>::min();
    if (r > static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(r);
}

int32_t DecimalCount(Extended AValue) {
    dec::Decimal d = dec::fromExtended(AValue, 15);
    if (d.isZero() || d.exp >= 0)
        return 0;
    return std::min(-d.exp, 16);
}

Amount TruncToCurrency(Extended AValue) {
    auto r = dec::toScaled(dec::fromExtended(AValue, 15), 4, dec::Mode::TowardZero);
    if (!r)
        return Amount::fromRaw(AValue < 0 ? -std::numeric_limits<int64_t>::max()
                                          : std::numeric_limits<int64_t>::max());
    return Amount::fromRaw(*r);
}

} // namespace vimo
