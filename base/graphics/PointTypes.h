/*
 * Plain integer geometry types, zero by default and compared field by field.
 */
#pragma once

#include <cstdint>
#include <vector>

namespace vimo {

struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
    int32_t cx = 0;
    int32_t cy = 0;
    friend bool operator==(const TSize&, const TSize&) = default;
};

// The edges are not put in order, so Right may be less than Left.
struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    friend bool operator==(const TRect&, const TRect&) = default;
};

using TPoints = std::vector<TPoint>;
using TIntegers = std::vector<int32_t>;

inline bool PointsEqual(const TPoint& a, const TPoint& b) {
    return a == b;
}

// Points of a come first; a point shared at the join is kept twice.
inline TPoints ConcatPoints(const TPoints& a, const TPoints& b) {
    TPoints out(a);
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

} // namespace vimo
