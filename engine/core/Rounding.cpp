/*
 * Rounds amounts and floating-point numbers to a power of ten. PrecisionExponent turns the
 * precision into an exponent, which RoundFloat and RoundCurrency then use. Floating-point values
 * pass through a 15-digit decimal, while amounts are mostly rounded in 64-bit integers counting
 * 1/10,000. Results that do not fit are either left unrounded, as in RoundCurrency, or stopped at
 * a limit, as in the conversions to whole numbers.
 */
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
    // Covers rtNearest; rtNone does not get here, as both callers return first.
    default:
        return dec::Mode::HalfAwayFromZero;
    }
}

} // namespace

int32_t PrecisionExponent(uint8_t AMaxDecimals, double APrecision) {
    if (APrecision == 0)
        return -static_cast<int32_t>(AMaxDecimals);
    // Fields round with the same few precisions on every read: answer those without text,
    // grosze and whole złote first.
    if (APrecision == 1e-2)
        return AMaxDecimals < 2 ? -static_cast<int32_t>(AMaxDecimals) : -2;
    if (APrecision == 1e0)
        return 0;
    static constexpr double kPowers[] = {1e-9, 1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0,
                                         1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9};
    for (int i = 0; i < 19; ++i)
        if (APrecision == kPowers[i]) {
            // Index 9 holds 1e0, so 1e-3 at index 6 gives -3.
            const int32_t e = i - 9;
            return (e < 0 && -e > AMaxDecimals) ? -static_cast<int32_t>(AMaxDecimals) : e;
        }
    // Read the precision as the decimal it stands for, so 0.001 is exactly 10^-3.
    dec::Decimal d = dec::fromExtended(std::fabs(APrecision), 15);
    if (d.isZero())
        return -static_cast<int32_t>(AMaxDecimals);
    int lead = dec::leadingExponent(d);
    // From 1 up, a precision that is no power of ten goes to the next higher one: 25 has its
    // leading digit at 10^1 and gives 2.
    bool powerOfTen = d.digits == "1";
    if (APrecision >= 1)
        return powerOfTen ? lead : lead + 1;
    int e = lead;
    if (-e > AMaxDecimals)
        return -static_cast<int32_t>(AMaxDecimals);
    return e;
}

double RoundFloat(TRoundType ARoundType, double AValue, double APrecision) {
    // The negated comparison also catches a NaN precision, which a plain test for zero or less
    // would let through.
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
    // An amount has four decimals, so a precision of 0.0001 or finer cannot change it.
    if (e <= -4)
        return AValue;
    if (e <= 14) {
        // Whole amounts in 64 bits: unit is the precision in 1/10,000.
        static constexpr int64_t kUnits[] = {1,
                                             10,
                                             100,
                                             1000,
                                             10000,
                                             100000,
                                             1000000,
                                             10000000,
                                             100000000,
                                             1000000000,
                                             10000000000,
                                             100000000000,
                                             1000000000000,
                                             10000000000000,
                                             100000000000000,
                                             1000000000000000,
                                             10000000000000000,
                                             100000000000000000,
                                             1000000000000000000};
        // e lies between -3 and 14 here. For grosze e is -2, which picks 100; the largest unit,
        // 10^18, still fits in 64 bits.
        const int64_t unit = kUnits[e + 4];
        const int64_t raw = AValue.raw;
        const int64_t r = raw % unit;
        // An amount on the grid already (most reads of a rounded field) stays as it is.
        if (r == 0)
            return AValue;
        int64_t q = raw / unit;
        const int64_t absR = r < 0 ? -r : r;
        const int64_t sign = raw < 0 ? -1 : 1;
        bool up = false;
        switch (ARoundType) {
        case rtNearest:
            // A half goes away from zero: raw 26750 (2.675) with unit 100 leaves 50, so q goes
            // from 267 to 268 and the result is 2.68.
            up = absR >= unit - absR;
            break;
        case rtUp:
            // A remainder below 1e-9 of the unit counts as none.
            up = absR != 0 && (unit <= 1000000000 || absR >= unit / 1000000000);
            break;
        default:
            break;
        }
        // Division truncated q toward zero, so adding the sign moves it away from zero for
        // negative amounts too.
        if (up)
            q += sign;
        // Checked before multiplying, since q * unit could overflow; the amount then comes back
        // unrounded.
        if (q > std::numeric_limits<int64_t>::max() / unit ||
            q < -std::numeric_limits<int64_t>::max() / unit)
            return AValue;
        return Amount::fromRaw(q * unit);
    }
    dec::Decimal d = dec::fromScaled(AValue.raw, 4);
    auto r = dec::toScaled(dec::roundTo(d, e, modeOf(ARoundType)), 4, dec::Mode::HalfEven);
    if (!r)
        return AValue;
    return Amount::fromRaw(*r);
}

// Drops the fraction under rtNone and clamps to the 32-bit range. A NaN fails the first comparison
// and gives the minimum.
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
    // The negative exponent is the number of decimals: 2.75 is 275 with exponent -2, giving 2.
    if (d.isZero() || d.exp >= 0)
        return 0;
    return std::min(-d.exp, 16);
}

Amount TruncToCurrency(Extended AValue) {
    auto r = dec::toScaled(dec::fromExtended(AValue, 15), 4, dec::Mode::TowardZero);
    // An amount too large for 64 bits stops at the limit of its own sign.
    if (!r)
        return Amount::fromRaw(AValue < 0 ? -std::numeric_limits<int64_t>::max()
                                          : std::numeric_limits<int64_t>::max());
    return Amount::fromRaw(*r);
}

int64_t ZaokraglijDoParzystej(TWideAmount ANumerator, int64_t ADenominator) {
    TWideAmount denominator = ADenominator;
    if (denominator < 0) {
        ANumerator = -ANumerator;
        denominator = -denominator;
    }
    TWideAmount q = ANumerator / denominator;
    TWideAmount r = ANumerator % denominator;
    // Turns the truncated quotient into a floor so that one half test serves both signs. For -5/2,
    // q = -2 and r = -1 become -3 and 1; that is a tie with q odd, so the result is -2.
    if (r < 0) {
        q -= 1;
        r += denominator;
    }
    if (2 * r > denominator || (2 * r == denominator && q % 2 != 0))
        q += 1;
    // Limits the quotient while it is still 128 bits wide, so the cast below loses nothing.
    if (q >= kAmountCeiling)
        return kAmountCeiling;
    if (q <= -kAmountCeiling)
        return -kAmountCeiling;
    return static_cast<int64_t>(q);
}

} // namespace vimo
