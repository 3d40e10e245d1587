#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vimo {

// Date-time as a day count since 30 December 1899 (fraction: time of day).
using TDateTime = double;

// A valid calendar date as a day count; throws PolishError for an impossible date.
TDateTime EncodeDate(int32_t year, int32_t month, int32_t day);
void DecodeDate(TDateTime date, int32_t& year, int32_t& month, int32_t& day);

// Reads a date typed after a pattern of D, M and Y runs ("dd-mm-yyyy"); a two-digit year
// under a four-letter run is placed in the century window around the current year.
// Throws PolishError for an impossible date.
TDateTime DateTextToDate(std::u16string_view text, std::u16string_view pattern);
// The same with an explicit current year (for the two-digit-year window).
TDateTime DateTextToDate(std::u16string_view text, std::u16string_view pattern,
                         int32_t currentYear);

// "dd-mm-yyyy" with "-" -> "dzień-miesiąc-rok".
std::u16string DateFormatInWords(std::u16string_view pattern, std::u16string_view separator);

} // namespace vimo
