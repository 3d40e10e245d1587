/*
 * Brings angles into one turn and works out the box and transform of a turned rectangle from its
 * four corners.
 */
#include "base/graphics/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vimo {

double NormalizeAngle(double degrees) {
    const double turns = degrees / 360.0;
    double a = (turns - std::trunc(turns)) * 360.0;
    // For -90 the fraction is -0.25 turns, giving -90, then 270.
    if (a < 0)
        a += 360.0;
    // A tiny negative value plus 360 can round to 360.0, outside the range.
    return a >= 360.0 ? 0.0 : a;
}

void RotatedBoundsSize(int32_t& width, int32_t& height, TXForm& transform, double degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    const float c = static_cast<float>(std::cos(radians));
    const float s = static_cast<float>(std::sin(radians));
    const double w = width;
    const double h = height;
    const double xs[] = {0, w, 0, w};
    const double ys[] = {0, 0, h, h};
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        const double x = xs[i] * c + ys[i] * s;
        const double y = -xs[i] * s + ys[i] * c;
        if (i == 0) {
            minX = maxX = x;
            minY = maxY = y;
            continue;
        }
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    width = static_cast<int32_t>(std::floor(maxX - minX));
    height = static_cast<int32_t>(std::floor(maxY - minY));
    // The offsets shift the smallest corner to zero: 100 x 50 at 90 degrees spans y from -100 to
    // 0, so eDy is 100.
    transform = TXForm{c, -s, s, c, static_cast<float>(-minX), static_cast<float>(-minY)};
}

} // namespace vimo
