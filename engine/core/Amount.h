#pragma once

// Amount: the engine's money type, an exact count of 1/10,000 zł held in 64 bits (the
// Currency of the rule classes). Extended: the long floating-point type of the rules.

#include "platform/AmountRange.h"
#include "platform/MayBeValueless.h"

#include <compare>
#include <cstdint>
#include <string>

namespace vimo {

using Extended = long double;

struct Amount {
    static constexpr int64_t kScale = 10000;

    int64_t raw = 0;

    constexpr Amount() = default;
    static constexpr Amount fromRaw(int64_t r) noexcept {
        Amount a;
        a.raw = r;
        return a;
    }
    // Whole złoty.
    static constexpr Amount fromUnits(int64_t units) noexcept {
        return fromRaw(CheckedAmountMul(units, kScale));
    }
    // Nearest four-decimal value, halves to even (how a floating-point number becomes
    // Currency). The number is taken as the decimal it stands for (15 significant digits), so
    // 2.675 becomes exactly 2.675.
    static Amount fromExtended(Extended value);

    Extended toExtended() const noexcept { return static_cast<Extended>(raw) / kScale; }
    double toDouble() const noexcept { return static_cast<double>(toExtended()); }
    // Cut toward zero to whole złoty.
    int64_t units() const noexcept { return raw / kScale; }

    // Sums and multiples are checked: one that would pass the 64 bits stops at the ceiling
    // (platform/AmountRange.h), where the field that takes it reports it, instead of wrapping
    // round to a small or negative amount.
    constexpr Amount operator-() const noexcept { return fromRaw(CheckedAmountNeg(raw)); }
    constexpr Amount operator+(Amount o) const noexcept {
        return fromRaw(CheckedAmountAdd(raw, o.raw));
    }
    constexpr Amount operator-(Amount o) const noexcept {
        return fromRaw(CheckedAmountSub(raw, o.raw));
    }
    constexpr Amount& operator+=(Amount o) noexcept {
        raw = CheckedAmountAdd(raw, o.raw);
        return *this;
    }
    constexpr Amount& operator-=(Amount o) noexcept {
        raw = CheckedAmountSub(raw, o.raw);
        return *this;
    }
    constexpr Amount operator*(int64_t k) const noexcept {
        return fromRaw(CheckedAmountMul(raw, k));
    }
    // A sum that stopped at the ceiling: no amount any more.
    constexpr bool Stopped() const noexcept { return AmountStopped(raw); }
    friend constexpr auto operator<=>(Amount, Amount) = default;
    friend constexpr bool operator==(Amount, Amount) = default;
};

// "1234,5" style text of the amount in general decimal form with up to four decimals and the
// given decimal separator (no thousands separators).
std::u16string amountToText(Amount a, char16_t decimalSeparator);

} // namespace vimo

// The engine's variants hold amounts beside texts.
VIMO_VARIANT_ALTERNATIVE_MAY_BE_VALUELESS(vimo::Amount);
