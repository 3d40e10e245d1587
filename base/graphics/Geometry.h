#pragma once

#include <cstdint>

namespace vimo {

// A world transform: x' = x*eM11 + y*eM21 + eDx, y' = x*eM12 + y*eM22 + eDy.
struct TXForm {
    float eM11 = 1, eM12 = 0, eM21 = 0, eM22 = 1, eDx = 0, eDy = 0;
};

// The angle brought into [0, 360).
double NormalizeAngle(double degrees);

// Turns a width x height rectangle by the angle: width and height become the floor of the
// turned extents, and the transform draws the turned rectangle with its top-left corner at
// the origin.
void RotatedBoundsSize(int32_t& width, int32_t& height, TXForm& transform, double degrees);

} // namespace vimo
