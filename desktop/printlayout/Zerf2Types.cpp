/*
 * Integer geometry for the layout: scaling, rounding, and rotating, moving and measuring point
 * lists. Rotation and line angles are computed in double and return to whole units through
 * RoundHalfEven. Y grows downward and angles turn counter-clockwise, so 900 points up the page.
 * Where a function takes high, it is the last index to use and is clamped to the list: too large a
 * value means the whole list, a negative one no point.
 */
#include "desktop/printlayout/Zerf2Types.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vimo::zerf2 {

int32_t MulDiv(int32_t number, int32_t numerator, int32_t denominator) {
    if (denominator == 0)
        return -1;
    const int64_t product = static_cast<int64_t>(number) * numerator;
    const int64_t d = denominator;
    int64_t q = product / d;
    const int64_t r = product % d;
    // Twice the remainder against the divisor, both as magnitudes: a half goes away from zero.
    const uint64_t r2 = static_cast<uint64_t>(r < 0 ? -r : r) * 2;
    const uint64_t ad = static_cast<uint64_t>(d < 0 ? -d : d);
    // The division cut toward zero, so rounding steps away from it: 7 * 1 / 2 gives 3 remainder 1,
    // then 4; -7 gives -4.
    if (r2 >= ad)
        q += ((product < 0) != (d < 0)) ? -1 : 1;
    // A quotient beyond 32 bits also answers -1, for example INT32_MIN * -1 / 1.
    if (q > INT32_MAX || q < INT32_MIN)
        return -1;
    return static_cast<int32_t>(q);
}

int32_t RoundHalfEven(double v) {
    const double r = std::nearbyint(v); // the default rounding mode is to nearest, ties to even
    // The negated form also catches NaN, which fails both comparisons; casting such a value would
    // be undefined.
    if (!(r >= INT32_MIN && r <= INT32_MAX))
        return 0;
    return static_cast<int32_t>(r);
}

void RotatePoints(TPoints& points, int32_t high, TPoint center, int32_t angle) {
    if (angle == 0)
        return;
    const double theta = (static_cast<double>(angle) - 3600.0) * std::numbers::pi / 1800.0;
    const double c = std::cos(theta), s = std::sin(theta);
    const int32_t last = std::min<int32_t>(high, static_cast<int32_t>(points.size()) - 1);
    for (int32_t i = 0; i <= last; ++i) {
        TPoint& p = points[static_cast<size_t>(i)];
        // Both offsets are taken before p changes, because each new coordinate needs the old X and
        // Y. At 900 the cosine is 0 and the sine 1, so (10, 0) turns around the origin to (0,
        // -10).
        const double dx = static_cast<double>(p.X) - center.X;
        const double dy = static_cast<double>(p.Y) - center.Y;
        p.X = RoundHalfEven(center.X + dx * c + dy * s);
        p.Y = RoundHalfEven(center.Y + dy * c - dx * s);
    }
}

void RotatePoint(TPoint& point, TPoint center, int32_t angle) {
    TPoints one{point};
    RotatePoints(one, 0, center, angle);
    point = one[0];
}

void MovePoints(TPoints& points, int32_t high, TPoint offset) {
    const int32_t last = std::min<int32_t>(high, static_cast<int32_t>(points.size()) - 1);
    for (int32_t i = 0; i <= last; ++i) {
        points[static_cast<size_t>(i)].X += offset.X;
        points[static_cast<size_t>(i)].Y += offset.Y;
    }
}

TRect PointsBoundsRect(const TPoints& points, int32_t high) {
    TRect r;
    const int32_t last = std::min<int32_t>(high, static_cast<int32_t>(points.size()) - 1);
    if (last < 0)
        return r;
    r = {points[0].X, points[0].Y, points[0].X, points[0].Y};
    for (int32_t i = 1; i <= last; ++i) {
        const TPoint& p = points[static_cast<size_t>(i)];
        if (p.X < r.Left)
            r.Left = p.X;
        else if (p.X > r.Right)
            r.Right = p.X;
        if (p.Y < r.Top)
            r.Top = p.Y;
        else if (p.Y > r.Bottom)
            r.Bottom = p.Y;
    }
    return r;
}

TPoint PointsCenter(const TPoints& points, int32_t high) {
    const TRect r = PointsBoundsRect(points, high);
    // An odd span is cut toward the left or top: 1 to 4 gives 2.
    return {r.Left + (r.Right - r.Left) / 2, r.Top + (r.Bottom - r.Top) / 2};
}

void RectToPoints(const TRect& rect, bool closed, TPoints& points) {
    points = {{rect.Left, rect.Top},
              {rect.Right, rect.Top},
              {rect.Right, rect.Bottom},
              {rect.Left, rect.Bottom}};
    if (closed)
        points.push_back({rect.Left, rect.Top});
}

int32_t LineAngle(TPoint p1, TPoint p2) {
    if (p1 == p2)
        return -1;
    if (p1.X == p2.X)
        return p1.Y < p2.Y ? 2700 : 900;
    if (p1.Y == p2.Y)
        return p1.X < p2.X ? 0 : 1800;
    // The slope alone cannot tell opposite directions apart. From (0, 0), both (10, 10) and (-10,
    // -10) give -1 and so -450; the first becomes 3150, the second 1350.
    const double e = (static_cast<double>(p1.Y) - p2.Y) / (static_cast<double>(p2.X) - p1.X);
    double a = std::atan(e) * 1800.0 / std::numbers::pi;
    const bool right = p2.X > p1.X;
    if (!right)
        a += 1800; // second and third quadrants
    else if (e < 0)
        a += 3600; // fourth quadrant: P2 below P1
    return RoundHalfEven(a);
}

bool PointInPolygon(TPoint point, const TPoints& points) {
    if (points.empty())
        return false;
    bool inside = false;
    TPoint prev = points.back();
    for (const TPoint& p : points) {
        // An edge counts when its ends lie on different sides of the point's row and it crosses
        // that row to the right of the point; an odd count means inside. The first test also keeps
        // the divisor from being zero.
        if ((point.Y >= p.Y) != (point.Y >= prev.Y) &&
            (point.X - p.X) < MulDiv(prev.X - p.X, point.Y - p.Y, prev.Y - p.Y))
            inside = !inside;
        prev = p;
    }
    return inside;
}

} // namespace vimo::zerf2
