/*
 * Moves a window rectangle back onto a work area, the second function also shrinking it where
 * needed.
 */
#include "base/graphics/MonitorFit.h"

#include <algorithm>

namespace vimo {

TPoint KeepRectOnWorkArea(const TRect& window, const TRect& workArea) {
    const int32_t halfWidth = (window.Right - window.Left) / 2;
    const int32_t halfHeight = (window.Bottom - window.Top) / 2;
    TPoint p{window.Left, window.Top};
    // A window from 1000 to 1800 against a right edge of 1280 has its middle at 1400, so its left
    // becomes 880.
    if (p.X + halfWidth > workArea.Right)
        p.X = workArea.Right - halfWidth;
    if (p.Y + halfHeight > workArea.Bottom)
        p.Y = workArea.Bottom - halfHeight;
    // Tested last, so the left and top edges win when the limits conflict.
    if (p.X < workArea.Left)
        p.X = workArea.Left;
    if (p.Y < workArea.Top)
        p.Y = workArea.Top;
    return p;
}

TRect FitRectToWorkArea(const TRect& window, const TRect& workArea) {
    const int32_t areaWidth = workArea.Right - workArea.Left;
    const int32_t areaHeight = workArea.Bottom - workArea.Top;
    if (areaWidth <= 0 || areaHeight <= 0)
        return window;
    const int32_t width = std::min(window.Right - window.Left, areaWidth);
    const int32_t height = std::min(window.Bottom - window.Top, areaHeight);
    // Width is at most areaWidth, so the upper limit cannot fall below the lower, as clamp
    // requires.
    const int32_t left =
        std::clamp(window.Left, workArea.Left, workArea.Right - std::max(width, 0));
    const int32_t top = std::clamp(window.Top, workArea.Top, workArea.Bottom - std::max(height, 0));
    return {left, top, left + width, top + height};
}

} // namespace vimo
