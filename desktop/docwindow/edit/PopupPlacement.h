#pragma once

// Where the pick list and the calendar open, and which lines of a pick list a search text
// keeps: plain arithmetic and text, so that no screen is needed to check them.

#include "base/graphics/PointTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace vimo::docwindow {

// A search key: upper case, without blanks, double quotes, commas, full stops, slashes and
// grave accents, so that "ul. Kowal" finds "UL KOWALSKIEGO 5".
std::u16string PickListSearchKey(std::u16string_view text);

// The positions in `lines` of the lines whose key holds the search text's key anywhere; every
// line for an empty search. The order of `lines` is kept.
std::vector<int> PickListFilter(const std::vector<std::u16string>& lines,
                                std::u16string_view search);

// The top-left corner of a window of `size` opened at the cursor. `atCursorExact` is the
// placement of the string form (cursor Y, cursor X - 20); otherwise (Y - 10, X - 50). The
// window opens above the cursor when it would pass the bottom of the work area and is pulled
// left when it would pass its right edge; negative coordinates become 0.
TPoint PlaceAtCursor(TPoint cursor, TSize size, const TRect& workArea, bool atCursorExact);

// The top-left corner of a window of `size` opened under a control whose bottom-left corner is
// `anchor` (screen) and whose height is `controlHeight`: above the control when it would pass
// the bottom of the work area, pulled left when it would pass its right edge.
TPoint PlaceUnderControl(TPoint anchor, int32_t controlHeight, TSize size, const TRect& workArea);

// A date as the document's default format writes it: runs of d, M (or m) and y, any other
// character replaced by `separator` when it is not a letter ("dd-MM-yyyy", '.' -> 03.02.2016).
std::u16string FormatDatePattern(int32_t year, int32_t month, int32_t day,
                                 std::u16string_view pattern, char16_t separator);

} // namespace vimo::docwindow
