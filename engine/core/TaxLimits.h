#pragma once

#include "engine/core/EngineYear.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace vimo {

// The legal constants of the tax year, addressed by a limit kind (1..31) and a tax year.
// Calculation rules reach them through the global settings of their set; other deliverables
// through the engine's exports.

inline constexpr int32_t kTaxLimitKindCount = 31;

// Answer for a year the kind does not cover: the largest finite extended value.
inline constexpr long double kTaxLimitNone = std::numeric_limits<long double>::max();

// Throws PolishError "Nierozpoznany rodzaj limitu" for a kind outside 1..31.
long double TaxLimitValue(int32_t kind, int32_t year);
// The same table as the engine of an earlier tax year knows it: values that start after that
// year are unknown and ranges reaching the current year end at it (the previous-year engine
// passes 2015).
long double TaxLimitValue(int32_t kind, int32_t year, int32_t engineYear);

// The value as users read it: rates as a plain number ("18"), amounts with two decimals, a
// decimal comma and " zł" ("1335,00 zł"), or "<BRAK LIMITU>" / "<BRAK KWOTY LIMITU>" for a
// year outside the kind's years. Throws like TaxLimitValue.
std::u16string TaxLimitText(int32_t kind, int32_t year);
std::u16string TaxLimitText(int32_t kind, int32_t year, int32_t engineYear);

// The kind of a limit name, ignoring the case of ASCII letters and nothing else; 0 when the
// name is not in the table.
uint8_t TaxLimitKindByName(std::u16string_view name);

// The name of a kind (ASCII); empty outside 1..31.
std::string_view TaxLimitName(int32_t kind);

} // namespace vimo
