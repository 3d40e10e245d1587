#pragma once

// Decimal rounding of amounts, shares and whole numbers, one rule per TRoundType. The
// floating-point functions treat their argument as the decimal number it stands for (binary
// noise below 15 significant digits is dropped first), so 2.675 rounds like the decimal 2.675.

#include "engine/core/Amount.h"

#include <cstdint>

namespace vimo {

enum class TRoundType : uint8_t { rtNone, rtNearest, rtUp, rtDown };
using enum TRoundType;

// APrecision is a power of ten: 0.01 (grosze), 1, 10, 100... ; 0 means no rounding.
double RoundFloat(TRoundType ARoundType, double AValue, double APrecision);
Amount RoundCurrency(TRoundType ARoundType, Amount AValue, double APrecision);
int32_t RoundToInteger(TRoundType ARoundType, double AValue);
int32_t PrecisionExponent(uint8_t AMaxDecimals, double APrecision);
int32_t DecimalCount(Extended AValue);
Amount TruncToCurrency(Extended AValue);

// ANumerator / ADenominator to the nearest integer, an exact half to the even neighbour. The
// numerator is a product of two amounts (a share of an amount), so it is taken in 128 bits;
// a quotient past 64 bits stops at the amount ceiling.
__extension__ typedef __int128 TWideAmount;
int64_t ZaokraglijDoParzystej(TWideAmount ANumerator, int64_t ADenominator);

} // namespace vimo
