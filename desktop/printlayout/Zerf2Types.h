#pragma once

// Shared value types of the print-layout engine and the point helpers every graphic uses.
// Coordinates are logical units of 0.01 mm, angles tenths of a degree.

#include "base/graphics/PointTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vimo::zerf2 {

struct TScaleXY {
    double scaleX = 0;
    double scaleY = 0;
    friend bool operator==(const TScaleXY&, const TScaleXY&) = default;
};

inline TScaleXY ScaleXY(double x, double y) {
    return {x, y};
}
inline TSize MakeSize(int32_t cx, int32_t cy) {
    return {cx, cy};
}

enum TZerf2PenStyle : uint8_t {
    psSolid,
    psDash,
    psDot,
    psDashDot,
    psDashDotDot,
    psClear,
    psInsideFrame,
    psGEOMETRIC,
    psCOSMETIC,
    psENDCAP_ROUND,
    psENDCAP_SQUARE,
    psENDCAP_FLAT,
    psJOIN_BEVEL,
    psJOIN_MITER,
    psJOIN_ROUND,
};

// A set of TZerf2PenStyle: bit n for style n (the stored 16-bit form).
struct TZerf2PenStyles {
    uint16_t bits = 0;
    TZerf2PenStyles() = default;
    TZerf2PenStyles(std::initializer_list<TZerf2PenStyle> styles) {
        for (auto s : styles)
            bits |= static_cast<uint16_t>(1u << s);
    }
    bool contains(TZerf2PenStyle s) const noexcept { return (bits >> s) & 1u; }
    void include(TZerf2PenStyle s) noexcept { bits |= static_cast<uint16_t>(1u << s); }
    friend bool operator==(const TZerf2PenStyles&, const TZerf2PenStyles&) = default;
};

enum TZerf2PolyBezierStyle : uint8_t { pbs_Fill };
using TZerf2PolyBezierStyles = uint8_t; // bit 0: pbs_Fill

enum TZerf2RoundType : uint8_t { rt_Nearest, rt_Down, rt_Up, rt_Trunc };
enum TZerf2TextAlign : uint8_t { ata_Left, ata_Right, ata_Center, ata_Justify, ata_Decimal };
enum TZerf2TextMargin : uint8_t { atm_Float, atm_Fixed };
struct TZerf2Margins {
    int32_t mLeft = 0;
    int32_t mRight = 0;
};
enum TZerf2FileType : uint8_t { aft_unknown, aft_Formul3DLL, aft_Formul3DLLRar, aft_Zerf2XML };

// The Windows multiply-then-divide: 64-bit product, quotient rounded to the nearest integer,
// halves away from zero. A zero divisor gives -1, as the system call answers.
int32_t MulDiv(int32_t number, int32_t numerator, int32_t denominator);

// Nearest integer, ties to even (the Pascal Round of the layouts' geometry).
int32_t RoundHalfEven(double v);

void RotatePoints(TPoints& points, int32_t high, TPoint center, int32_t angle);
void RotatePoint(TPoint& point, TPoint center, int32_t angle);
void MovePoints(TPoints& points, int32_t high, TPoint offset);
TRect PointsBoundsRect(const TPoints& points, int32_t high);
TPoint PointsCenter(const TPoints& points, int32_t high);
void RectToPoints(const TRect& rect, bool closed, TPoints& points);
int32_t LineAngle(TPoint p1, TPoint p2);
bool PointInPolygon(TPoint point, const TPoints& points);

} // namespace vimo::zerf2
