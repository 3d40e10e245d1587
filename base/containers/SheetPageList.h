#pragma once

#include <cstdint>
#include <string>

namespace vimo {

// Mode bits of BuildSheetPageList.
inline constexpr int32_t spl_InOrder = 1;         // pages in order
inline constexpr int32_t spl_BookletOneSide = 2;  // booklet printed on one side
inline constexpr int32_t spl_BookletTwoSides = 4; // booklet printed on both sides
inline constexpr int32_t spl_OddFirst = 8;        // odd sheets, "S", even sheets
inline constexpr int32_t spl_OddFirstEvenReversed = 16;
inline constexpr int32_t spl_Descending = 32;

// The page definition of n-up and booklet printing: one bracketed entry per printed sheet
// side, e.g. "[1,2],[3,4],[5,]". "-1" for a bad page count, "-2" for a one-page booklet.
std::u16string BuildSheetPageList(int32_t pagesPerSheet, int32_t mode, int32_t firstPage,
                                  int32_t lastPage);

} // namespace vimo
