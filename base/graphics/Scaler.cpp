/*
 * Converts coordinates between logical units and pixels by a nominator/denominator ratio per axis,
 * and between logical units and the unit active in the units manager. TScaler owns a TUnitsManager
 * that points back at it and keeps its own copy of the ratios, so each ratio setter calls Update
 * to refresh that copy. Pixel conversions pass through MulDiv, and the vertical ones may also
 * apply AspectY. The overloads for rectangles, points, sizes and point lists change their argument
 * in place.
 */
#include "base/graphics/Scaler.h"

#include "base/graphics/ZerfPoints.h"

#include <cmath>
#include <limits>

namespace vimo {
namespace {

// Round half to even, the rounding of the platform's Round.
int32_t roundEven(long double v) {
    // nearbyint follows the current rounding mode, which is half to even by default: 2.5 gives 2
    // and 3.5 gives 4.
    return static_cast<int32_t>(std::nearbyint(v));
}

} // namespace

// Rounds halves away from zero, so 7 * 1 / 2 gives 4 and -7 * 1 / 2 gives -4. A zero divisor or a
// result beyond 32 bits gives -1, which can also be an ordinary result.
int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
    if (c == 0)
        return -1;
    const int64_t product = int64_t{a} * int64_t{b};
    int64_t q = product / c;
    const int64_t rest = product % c;
    const uint64_t absRest = static_cast<uint64_t>(rest < 0 ? -rest : rest);
    // Widened before the sign change, since the lowest 32-bit value has no positive counterpart.
    const uint64_t absDivisor = static_cast<uint64_t>(c < 0 ? -int64_t{c} : int64_t{c});
    // The direction comes from the operands because q may be 0 and carry no sign, as for -1 * 1 /
    // 2.
    if (2 * absRest >= absDivisor)
        q += ((product < 0) != (c < 0)) ? -1 : 1;
    if (q < std::numeric_limits<int32_t>::min() || q > std::numeric_limits<int32_t>::max())
        return -1;
    return static_cast<int32_t>(q);
}

TUnitsManager::TUnitsManager(TScaler* scaler) : FScaler(scaler) {
    Update();
}

void TUnitsManager::SetActiveUnit(TUnit unit) {
    FActiveUnit = unit;
    Update();
}

void TUnitsManager::SetScaler(TScaler* scaler) {
    FScaler = scaler;
    Update();
}

void TUnitsManager::Update() {
    switch (FActiveUnit) {
    case u_Metrics:
        FNominatorX = FNominatorY = 1;
        FDenominatorX = FDenominatorY = 1000;
        break;
    case u_Inch:
        FNominatorX = FNominatorY = 1;
        FDenominatorX = FDenominatorY = 2540;
        break;
    case u_Pixels:
        // Without a scaler the ratios set before stay in force.
        if (!FScaler)
            break;
        FNominatorX = FScaler->NominatorX();
        FDenominatorX = FScaler->DenominatorX();
        FNominatorY = FScaler->NominatorY();
        FDenominatorY = FScaler->DenominatorY();
        break;
    }
}

std::u16string TUnitsManager::GetUnitSymbol(TUnit unit) {
    switch (unit) {
    case u_Metrics:
        return u"mm";
    case u_Inch:
        return u"cal";
    default:
        return u"pix.";
    }
}

uint8_t TUnitsManager::GetUnitDec(TUnit unit) {
    return unit == u_Pixels ? 0 : 2;
}

TPointUnit TUnitsManager::LogToUnit(int32_t x, int32_t y) const {
    TPointUnit u;
    // With inches active, 2540 logical units give 1.0; the product is taken in 64 bits, and a zero
    // denominator gives 0.
    u.X = FDenominatorX == 0 ? 0 : static_cast<double>(int64_t{x} * FNominatorX) / FDenominatorX;
    u.Y = FDenominatorY == 0 ? 0 : static_cast<double>(int64_t{y} * FNominatorY) / FDenominatorY;
    return u;
}

TPoint TUnitsManager::UnitToLog(double x, double y) const {
    TPoint p;
    if (FNominatorX != 0)
        p.X = roundEven(static_cast<long double>(x) * FDenominatorX / FNominatorX);
    if (FNominatorY != 0)
        p.Y = roundEven(static_cast<long double>(y) * FDenominatorY / FNominatorY);
    return p;
}

TScaler::TScaler() : TScaler(1, 1, 1, 1) {}

TScaler::TScaler(int32_t nominatorX, int32_t denominatorX, int32_t nominatorY, int32_t denominatorY)
    : FUnits(std::make_unique<TUnitsManager>(this)) {
    // The setters call FUnits->Update, so the manager has to exist before the first of them runs.
    SetNominatorX(nominatorX);
    SetDenominatorX(denominatorX);
    SetNominatorY(nominatorY);
    SetDenominatorY(denominatorY);
    StoreOrg();
}

// Goes through the setters to refresh the units; the stored Org ratios and AspectY are not copied.
void TScaler::Assign(const TScaler& source) {
    SetNominatorX(source.FNominatorX);
    SetDenominatorX(source.FDenominatorX);
    SetNominatorY(source.FNominatorY);
    SetDenominatorY(source.FDenominatorY);
}

void TScaler::StoreOrg() {
    OrgNominatorX = FNominatorX;
    OrgDenominatorX = FDenominatorX;
    OrgNominatorY = FNominatorY;
    OrgDenominatorY = FDenominatorY;
}

void TScaler::SetNominatorX(int32_t v) {
    FNominatorX = v;
    FUnits->Update();
}
void TScaler::SetDenominatorX(int32_t v) {
    FDenominatorX = v;
    FUnits->Update();
}
void TScaler::SetNominatorY(int32_t v) {
    FNominatorY = v;
    FUnits->Update();
}
void TScaler::SetDenominatorY(int32_t v) {
    FDenominatorY = v;
    FUnits->Update();
}

int32_t TScaler::logToPixX(int32_t x) const {
    // At a ratio of 96 to 2540, 1270 gives 48; a zero denominator gives -1 from MulDiv.
    return MulDiv(x, FNominatorX, FDenominatorX);
}

int32_t TScaler::logToPixY(int32_t y, bool aspect) const {
    // Ratio first, aspect second, the reverse of pixToLogY: 10 pixels at an AspectY of 1.5 become
    // 15, and 15 / 1.5 is 10 again.
    const int32_t pix = MulDiv(y, FNominatorY, FDenominatorY);
    if (!aspectApplies(aspect))
        return pix;
    // Rounded to the nearest pixel rather than cut, so that pixToLogY can undo it exactly for
    // every aspect of 1 or more.
    return roundEven(static_cast<long double>(pix) * AspectY);
}

int32_t TScaler::pixToLogX(int32_t x) const {
    return MulDiv(x, FDenominatorX, FNominatorX);
}

// The aspect correction is undone by dividing, so that this is the inverse of logToPixY;
// multiplying here as well would stretch every round trip by AspectY squared.
int32_t TScaler::pixToLogY(int32_t y, bool aspect) const {
    if (aspectApplies(aspect))
        y = roundEven(static_cast<long double>(y) / AspectY);
    return MulDiv(y, FDenominatorY, FNominatorY);
}

TRect& TScaler::LogToPix(TRect& r, bool aspect) const {
    // Edges are rounded one by one, so the width can differ from a converted width: at 1 to 2,
    // edges 1 and 2 both become 1.
    r.Left = logToPixX(r.Left);
    r.Right = logToPixX(r.Right);
    r.Top = logToPixY(r.Top, aspect);
    r.Bottom = logToPixY(r.Bottom, aspect);
    return r;
}

TPoint& TScaler::LogToPix(TPoint& p, bool aspect) const {
    p.X = logToPixX(p.X);
    p.Y = logToPixY(p.Y, aspect);
    return p;
}

TSize& TScaler::LogToPix(TSize& s, bool aspect) const {
    s.cx = logToPixX(s.cx);
    s.cy = logToPixY(s.cy, aspect);
    return s;
}

int32_t TScaler::LogToPix(int32_t value, bool horizontal, bool aspect) const {
    return horizontal ? logToPixX(value) : logToPixY(value, aspect);
}

TRect& TScaler::PixToLog(TRect& r, bool aspect) const {
    r.Left = pixToLogX(r.Left);
    r.Right = pixToLogX(r.Right);
    r.Top = pixToLogY(r.Top, aspect);
    r.Bottom = pixToLogY(r.Bottom, aspect);
    return r;
}

TPoint& TScaler::PixToLog(TPoint& p, bool aspect) const {
    p.X = pixToLogX(p.X);
    p.Y = pixToLogY(p.Y, aspect);
    return p;
}

TSize& TScaler::PixToLog(TSize& s, bool aspect) const {
    s.cx = pixToLogX(s.cx);
    s.cy = pixToLogY(s.cy, aspect);
    return s;
}

int32_t TScaler::PixToLog(int32_t value, bool horizontal, bool aspect) const {
    return horizontal ? pixToLogX(value) : pixToLogY(value, aspect);
}

void TScaler::LogToPix(TZerfPoints& points, bool aspect) const {
    for (int32_t i = 0; i < points.Count(); ++i) {
        TZerfPoint& p = points.GetZerfPoint(i);
        // Copied before either coordinate is set, so both results come from the point as it was.
        const TPoint log = p.PLog();
        p.SetX(logToPixX(log.X));
        p.SetY(logToPixY(log.Y, aspect));
    }
}

void TScaler::PixToLog(TZerfPoints& points, bool aspect) const {
    for (int32_t i = 0; i < points.Count(); ++i) {
        TZerfPoint& p = points.GetZerfPoint(i);
        const TPoint pix = p.PPix();
        p.SetXLog(pixToLogX(pix.X));
        p.SetYLog(pixToLogY(pix.Y, aspect));
    }
}

} // namespace vimo
