#pragma once

#include "base/graphics/PointTypes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vimo {

// a * b / c with a 64-bit product, rounded to the nearest integer (halves away from zero);
// -1 for a zero divisor or a quotient outside 32 bits.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

enum TUnit : uint8_t { u_Metrics = 0, u_Inch = 1, u_Pixels = 2 };

struct TUnitParam {
    std::u16string Symbol;
    uint8_t Decimals = 0;
};

// A position expressed in a unit.
struct TPointUnit {
    double X = 0;
    double Y = 0;
};

class TScaler;
class TZerfPoints;

// Expresses logical coordinates in millimetres, inches or the scaler's pixels.
class TUnitsManager {
public:
    explicit TUnitsManager(TScaler* scaler = nullptr);

    TUnit ActiveUnit() const noexcept { return FActiveUnit; }
    void SetActiveUnit(TUnit unit);
    TScaler* Scaler() const noexcept { return FScaler; }
    void SetScaler(TScaler* scaler);

    // Re-applies the active unit's factors (the scaler calls it whenever a factor changes).
    void Update();
    std::u16string Symbol() const { return GetUnitSymbol(FActiveUnit); }
    static std::u16string GetUnitSymbol(TUnit unit);
    static uint8_t GetUnitDec(TUnit unit);
    static int32_t Count() { return 3; }

    TPointUnit LogToUnit(int32_t x, int32_t y) const;
    TPoint UnitToLog(double x, double y) const;

private:
    int32_t FNominatorX = 1;
    int32_t FDenominatorX = 1000;
    int32_t FNominatorY = 1;
    int32_t FDenominatorY = 1000;
    TUnit FActiveUnit = u_Metrics;
    TScaler* FScaler = nullptr;
};

// Converts the logical units of layouts to device pixels and back:
// pixels = logical * Nominator / Denominator on each axis, with an optional vertical aspect
// correction AspectY applied in pixel space.
class TScaler {
public:
    TScaler();
    TScaler(int32_t nominatorX, int32_t denominatorX, int32_t nominatorY, int32_t denominatorY);
    TScaler(const TScaler&) = delete;
    TScaler& operator=(const TScaler&) = delete;

    // Copies the four factors only.
    void Assign(const TScaler& source);
    void StoreOrg();

    int32_t NominatorX() const noexcept { return FNominatorX; }
    int32_t DenominatorX() const noexcept { return FDenominatorX; }
    int32_t NominatorY() const noexcept { return FNominatorY; }
    int32_t DenominatorY() const noexcept { return FDenominatorY; }
    void SetNominatorX(int32_t v);
    void SetDenominatorX(int32_t v);
    void SetNominatorY(int32_t v);
    void SetDenominatorY(int32_t v);

    TUnitsManager& Units() noexcept { return *FUnits; }
    const TUnitsManager& Units() const noexcept { return *FUnits; }
    TUnit ActiveUnit() const noexcept { return FUnits->ActiveUnit(); }
    void SetActiveUnit(TUnit unit) { FUnits->SetActiveUnit(unit); }

    TRect& LogToPix(TRect& r, bool aspect) const;
    TPoint& LogToPix(TPoint& p, bool aspect) const;
    TSize& LogToPix(TSize& s, bool aspect) const;
    int32_t LogToPix(int32_t value, bool horizontal, bool aspect) const;
    void LogToPix(TZerfPoints& points, bool aspect) const;

    TRect& PixToLog(TRect& r, bool aspect) const;
    TPoint& PixToLog(TPoint& p, bool aspect) const;
    TSize& PixToLog(TSize& s, bool aspect) const;
    int32_t PixToLog(int32_t value, bool horizontal, bool aspect) const;
    void PixToLog(TZerfPoints& points, bool aspect) const;

    TPointUnit LogToUnit(const TPoint& p) const { return FUnits->LogToUnit(p.X, p.Y); }
    TPointUnit LogToUnit(int32_t x, int32_t y) const { return FUnits->LogToUnit(x, y); }
    TPoint UnitToLog(const TPointUnit& p) const { return FUnits->UnitToLog(p.X, p.Y); }
    TPoint UnitToLog(double x, double y) const { return FUnits->UnitToLog(x, y); }

    int32_t OrgNominatorX = 1;
    int32_t OrgDenominatorX = 1;
    int32_t OrgNominatorY = 1;
    int32_t OrgDenominatorY = 1;
    double AspectY = 0; // 0: no vertical aspect correction
    int32_t Ay = 0;     // the device's aspect values, kept for the callers
    int32_t Ax = 0;
    double AspectX = 0;

private:
    int32_t logToPixX(int32_t x) const;
    int32_t logToPixY(int32_t y, bool aspect) const;
    int32_t pixToLogX(int32_t x) const;
    int32_t pixToLogY(int32_t y, bool aspect) const;
    bool aspectApplies(bool aspect) const noexcept { return aspect && AspectY != 0; }

    std::unique_ptr<TUnitsManager> FUnits;
    int32_t FNominatorX = 1;
    int32_t FDenominatorX = 1;
    int32_t FNominatorY = 1;
    int32_t FDenominatorY = 1;
};

} // namespace vimo
