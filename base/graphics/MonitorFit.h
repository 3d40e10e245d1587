#pragma once

#include "base/graphics/PointTypes.h"

namespace vimo {

// The top-left corner that keeps at least half of a window of the given screen rectangle on
// the work area of its monitor: a window whose middle lies beyond the right or bottom edge
// is moved back to it, then one lying beyond the left or top edge is moved onto it.
TPoint KeepRectOnWorkArea(const TRect& window, const TRect& workArea);

// The outer rectangle (frame included) that shows a window whole on the work area of its
// monitor: one wider or higher than the work area is made as wide or as high as it, then the
// window moves as little as it must to lie inside (a window placed in it stays where it is). An
// empty work area leaves the window as it is.
TRect FitRectToWorkArea(const TRect& window, const TRect& workArea);

} // namespace vimo
