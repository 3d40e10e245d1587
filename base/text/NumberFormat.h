#pragma once

// Numbers as the program shows them: grouped thousands and a fixed count of decimals, with the
// Polish separators unless others are given.

#include <cstdint>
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

// An amount in ten-thousandths as a person reads it in a message, exactly: thousands grouped with
// a plain space, the separator, the grosze always and further digits only when there are any
// (-1234567.8900 is "-1 234 567,89", 12.3450 is "12,345").
std::u16string AmountText(int64_t tenThousandths, char16_t decimalSeparator = u',');

} // namespace vimo
