#pragma once

#include "base/graphics/PointTypes.h"

namespace vimo {

// The top-left corner that keeps at least half of a window of the given screen rectangle on
// the work area of its monitor: a window whose middle lies beyond the right or bottom edge
// is moved back to it, then one lying beyond the left or top edge is moved onto it.
TPoint KeepRectOnWorkArea(const TRect& window, const TRect& workArea);

} // namespace vimo
