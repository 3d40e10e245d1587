#include "base/graphics/MonitorFit.h"

namespace vimo {

TPoint KeepRectOnWorkArea(const TRect& window, const TRect& workArea) {
    const int32_t halfWidth = (window.Right - window.Left) / 2;
    const int32_t halfHeight = (window.Bottom - window.Top) / 2;
    TPoint p{window.Left, window.Top};
    if (p.X + halfWidth > workArea.Right)
        p.X = workArea.Right - halfWidth;
    if (p.Y + halfHeight > workArea.Bottom)
        p.Y = workArea.Bottom - halfHeight;
    if (p.X < workArea.Left)
        p.X = workArea.Left;
    if (p.Y < workArea.Top)
        p.Y = workArea.Top;
    return p;
}

} // namespace vimo
