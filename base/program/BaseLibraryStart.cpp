/*
 * Applies the base library's process-wide defaults and places two-digit years in a century by a
 * window held in one atomic value.
 */
#include "base/program/BaseLibraryStart.h"

#include "base/formats/AnsiCodePage.h"
#include "base/resources/AppConstants.h"
#include "base/settings/ApliParams.h"

#include <atomic>
#include <cfenv>

namespace vimo {
namespace {

std::atomic<int32_t> gYearWindow{0};

} // namespace

int32_t TwoDigitYearCenturyWindow() noexcept {
    return gYearWindow.load();
}

void SetTwoDigitYearCenturyWindow(int32_t window) noexcept {
    gYearWindow.store(window);
}

int32_t ExpandTwoDigitYear(int32_t year, int32_t currentYear) noexcept {
    if (year < 0 || year > 99)
        return year;
    const int32_t window = TwoDigitYearCenturyWindow();
    // With currentYear 2016 and window 95 the pivot is 1921, so y starts in the 1900s: 21 gives
    // 1921, while 20 gives 1920, falls below the pivot and becomes 2020. A window of 0 skips that
    // last step.
    const int32_t pivot = currentYear - window;
    int32_t y = year + pivot / 100 * 100;
    if (window > 0 && y < pivot)
        y += 100;
    return y;
}

void InitializeBaseLibrary(const std::string& programFile) {
    switchAnsiCodePageAtStart(systemAnsiCodePage());
    std::fesetround(FE_TONEAREST);
    SetTwoDigitYearCenturyWindow(kTwoDigitYearCenturyWindow);
    SetApliProductName(kProductName);
    // A missing or damaged pack is no reason to stop the program.
    registerPortalPack(programFile);
}

} // namespace vimo
