#pragma once

#include "platform/AmountRange.h"

#include <cstdint>
#include <initializer_list>
#include <optional>

// Amounts of the scale returns as the rules see them: four-decimal fixed point (1/10,000 zł),
// absent when the field is empty or disabled. The sums of the return treat an absent part as
// nothing and are absent themselves when every part is.
namespace pitskala {

using Kwota = std::int64_t;
using KwotaOpt = std::optional<Kwota>;

inline constexpr Kwota kGroszUnits = 100;
inline constexpr Kwota kZlotyUnits = 10000;

constexpr Kwota zl(std::int64_t zloty, std::int64_t grosze = 0) {
    return zloty * kZlotyUnits + grosze * kGroszUnits;
}

// Sum of the present parts; absent when none is present. Checked: a sum past the 64 bits stops
// at the ceiling, which the field that takes it reports.
inline KwotaOpt variantSum(std::initializer_list<KwotaOpt> parts) {
    KwotaOpt sum;
    for (const KwotaOpt& p : parts) {
        if (p)
            sum = vimo::CheckedAmountAdd(sum.value_or(0), *p);
    }
    return sum;
}

// a - b where an absent operand counts as nothing; absent when both are absent.
inline KwotaOpt variantDiff(KwotaOpt a, KwotaOpt b) {
    if (!a && !b)
        return std::nullopt;
    return vimo::CheckedAmountSub(a.value_or(0), b.value_or(0));
}

// Plain value: an absent amount reads 0.
inline Kwota plain(KwotaOpt a) {
    return a.value_or(0);
}

// Halves away from zero, to the grosz.
inline Kwota roundToGrosz(Kwota v) {
    const Kwota q = v / kGroszUnits;
    const Kwota r = v % kGroszUnits;
    if (r >= kGroszUnits / 2)
        return (q + 1) * kGroszUnits;
    if (r <= -kGroszUnits / 2)
        return (q - 1) * kGroszUnits;
    return q * kGroszUnits;
}

inline KwotaOpt roundToGrosz(KwotaOpt v) {
    if (!v)
        return v;
    return roundToGrosz(*v);
}

} // namespace pitskala
