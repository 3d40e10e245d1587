#pragma once

#include <cstdint>
#include <string>

namespace vimo {

// The start-up steps of the base library, in one function the program calls first, before
// any other unit of the desktop runs: Windows-1250 as the narrow-text code page, rounding to
// nearest, the two-digit-year window 95, the settings store's product name "VIMO2016NG" and
// the portal pack beside the program file (programFile: the program's path).
void InitializeBaseLibrary(const std::string& programFile);

// Where a year written with two digits lands: between the current year minus the window and
// the current year plus (99 - window).
inline constexpr int32_t kTwoDigitYearCenturyWindow = 95;
int32_t TwoDigitYearCenturyWindow() noexcept;
void SetTwoDigitYearCenturyWindow(int32_t window) noexcept;
// A two-digit year (0..99) placed by the window around currentYear; other years unchanged.
int32_t ExpandTwoDigitYear(int32_t year, int32_t currentYear) noexcept;

} // namespace vimo
