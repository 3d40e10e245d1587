/*
 * Keeps path points in two coordinate forms at once and moves whole lists of them in and out as
 * flat position arrays. Each setter stores the form it is given exactly and derives the other
 * through the point's scaler; without a scaler both forms hold the same numbers. The list reads
 * positions with collect and writes them back with update in the same order, so an array from
 * AllPoints can be edited and passed to UpdateAllPoints. Replacing a scaler or changing its
 * factors does not recompute stored values; the positions have to be set again.
 */
#include "base/graphics/ZerfPoints.h"

#include "base/graphics/Scaler.h"

namespace vimo {

TZerfPoint::TZerfPoint(const TPoint& pix, const TScaler* scaler) : FScaler(scaler) {
    SetPPix(pix);
}

std::unique_ptr<TZerfPoint> TZerfPoint::CreateLog(const TPoint& log, const TScaler* scaler) {
    auto p = std::make_unique<TZerfPoint>();
    // The scaler has to be in place before SetPLog, which uses it to derive the pixel form.
    p->FScaler = scaler;
    p->SetPLog(log);
    return p;
}

void TZerfPoint::Assign(const TZerfPoint& source) {
    LineParams = source.LineParams;
    FPPix = source.FPPix;
    FPLog = source.FPLog;
    FScaler = source.FScaler;
}

void TZerfPoint::setPix(TPoint& pix, TPoint& log, const TPoint& p) {
    pix = p;
    log = p;
    if (FScaler)
        FScaler->PixToLog(log, true);
}

void TZerfPoint::setLog(TPoint& pix, TPoint& log, const TPoint& p) {
    log = p;
    pix = p;
    if (FScaler)
        FScaler->LogToPix(pix, true);
}

void TZerfPoint::SetX(int32_t x) {
    FPPix.X = x;
    FPLog.X = FScaler ? FScaler->PixToLog(x, true, true) : x;
}

// Passing false for horizontal picks the vertical axis, where the scaler's AspectY correction can
// apply.
void TZerfPoint::SetY(int32_t y) {
    FPPix.Y = y;
    FPLog.Y = FScaler ? FScaler->PixToLog(y, false, true) : y;
}

// Only the derived form loses precision: at a factor of 1/10, a logical 1004 gives pixel 100 while
// XLog stays 1004.
void TZerfPoint::SetXLog(int32_t x) {
    FPLog.X = x;
    FPPix.X = FScaler ? FScaler->LogToPix(x, true, true) : x;
}

void TZerfPoint::SetYLog(int32_t y) {
    FPLog.Y = y;
    FPPix.Y = FScaler ? FScaler->LogToPix(y, false, true) : y;
}

// The point must not be null, since the other methods dereference each item. It keeps its own
// scaler, not the list's.
int32_t TZerfPoints::Add(std::unique_ptr<TZerfPoint> point) {
    FItems.push_back(std::move(point));
    return Count() - 1;
}

int32_t TZerfPoints::Add(const TPoint& p, bool logical) {
    auto point =
        logical ? TZerfPoint::CreateLog(p, FScaler) : std::make_unique<TZerfPoint>(p, FScaler);
    point->LineParams = {lp_Line};
    return Add(std::move(point));
}

void TZerfPoints::Add(const TPoints& points, bool logical) {
    for (const TPoint& p : points)
        Add(p, logical);
}

// Each copy takes its source point's scaler, not this list's. Assigning a list of 3 points to
// itself leaves 6.
void TZerfPoints::Assign(const TZerfPoints& source) {
    // Copy first: the source may be this very list.
    std::vector<std::unique_ptr<TZerfPoint>> copies;
    for (const auto& p : source.FItems) {
        auto copy = std::make_unique<TZerfPoint>();
        copy->Assign(*p);
        copies.push_back(std::move(copy));
    }
    for (auto& c : copies)
        FItems.push_back(std::move(c));
}

void TZerfPoints::Clear() {
    FItems.clear();
}

int32_t TZerfPoints::CountAll() const {
    int32_t n = 0;
    for (const auto& p : FItems)
        n += p->LineParams.contains(lp_Bezier) ? 3 : 1;
    return n;
}

TPoints TZerfPoints::collect(bool all, bool logical) const {
    TPoints out;
    for (const auto& p : FItems) {
        out.push_back(logical ? p->PLog() : p->PPix());
        if (!all || !p->LineParams.contains(lp_Bezier))
            continue;
        out.push_back(logical ? p->CP1Log() : p->CP1Pix());
        out.push_back(logical ? p->CP2Log() : p->CP2Pix());
    }
    return out;
}

TPoints TZerfPoints::Points() const {
    return collect(false, false);
}
TPoints TZerfPoints::PointsLog() const {
    return collect(false, true);
}
TPoints TZerfPoints::AllPoints() const {
    return collect(true, false);
}
TPoints TZerfPoints::AllPointsLog() const {
    return collect(true, true);
}

bool TZerfPoints::update(const TPoints& points, bool logical) {
    // A list of line, Bézier, line needs 1 + 3 + 1 = 5 positions. Checking this first keeps k
    // inside the array and rules out a half-updated list.
    if (static_cast<int32_t>(points.size()) != CountAll())
        return false;
    size_t k = 0;
    for (auto& p : FItems) {
        if (logical)
            p->SetPLog(points[k++]);
        else
            p->SetPPix(points[k++]);
        if (!p->LineParams.contains(lp_Bezier))
            continue;
        if (logical) {
            p->SetCP1Log(points[k++]);
            p->SetCP2Log(points[k++]);
        } else {
            p->SetCP1Pix(points[k++]);
            p->SetCP2Pix(points[k++]);
        }
    }
    return true;
}

bool TZerfPoints::UpdateAllPoints(const TPoints& points) {
    return update(points, false);
}
bool TZerfPoints::UpdateAllPointsLog(const TPoints& points) {
    return update(points, true);
}

} // namespace vimo
