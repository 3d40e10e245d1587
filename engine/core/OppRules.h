#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vimo {

// The largest amount a taxpayer may hand to a public-benefit organisation: 1 % of the tax
// due, cut down to whole 10 grosze. Amounts are in 1/10,000 zł. The division keeps the
// four decimals of an amount (halves to even, as an amount does) before the cut, so the
// result is that of the form's own arithmetic and never rises above 1 %.
int64_t oppLimitUnits(int64_t taxDueUnits);

// The register keys organisations by ten-digit KRS numbers; users often type them without
// the leading zeros.
std::u16string padKrs(std::u16string_view krs);

} // namespace vimo
