#pragma once

// Numbers as the program shows them: grouped thousands and a fixed count of decimals, with the
// Polish separators unless others are given.

#include <string>

namespace vimo {

struct TNumberFormat {
    char16_t DecimalSeparator = u',';
    // 0: no grouping.
    char16_t ThousandSeparator = u'\u00A0';
};

// The value rounded half away from zero to the decimals (0 to 18), thousands grouped: 1234567.5
// at 2 decimals is "1 234 567,50". A value that rounds to zero shows no sign.
std::u16string FormatNumberGrouped(long double value, int decimals,
                                   const TNumberFormat& format = {});

} // namespace vimo
