#pragma once

// The number text of the float spin edit without any widget: parsing a typed number part and
// writing a number with a fixed count of decimals, optionally grouped by thousands.

#include <cstdint>
#include <string>
#include <string_view>

namespace vimo::widgets {

// Reads a number part: blanks and thousands separators are skipped, a sign only as the first
// non-blank character, one decimal separator. Empty or blank text is 0. Anything else throws
// PolishError "'<text>' nie jest dozwoloną liczbą".
long double ParseSpinNumber(std::u16string_view text, char16_t decimalSep, char16_t thousandSep);

// The number with `decimals` decimals (0..6) and at most 18 significant digits; grouped by
// `thousandSep` when `grouped`.
std::u16string FormatSpinNumber(long double value, int32_t decimals, bool grouped,
                                char16_t decimalSep, char16_t thousandSep);

} // namespace vimo::widgets
