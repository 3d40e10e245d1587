#pragma once

#include "base/graphics/PointTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vimo {

class TScaler;

enum TZerfLineParam : uint8_t {
    lp_None = 0,
    lp_Select = 1,
    lp_Line = 2,
    lp_Bezier = 3,
    lp_StartPoint = 4,
    lp_LinePoint = 5,
};

// A set of TZerfLineParam: bit n for the n-th value.
struct TZerfLineParams {
    uint8_t bits = 0;
    TZerfLineParams() = default;
    TZerfLineParams(std::initializer_list<TZerfLineParam> params) {
        for (auto p : params)
            bits |= static_cast<uint8_t>(1u << p);
    }
    bool contains(TZerfLineParam p) const noexcept { return (bits >> p) & 1u; }
    friend bool operator==(const TZerfLineParams&, const TZerfLineParams&) = default;
};

// A point kept both in pixels and in logical units, with the two control points of a Bézier
// segment; every setter keeps both forms in step through the scaler (aspect applied).
class TZerfPoint {
public:
    TZerfPoint() = default;
    TZerfPoint(const TPoint& pix, const TScaler* scaler);
    static std::unique_ptr<TZerfPoint> CreateLog(const TPoint& log, const TScaler* scaler);

    void Assign(const TZerfPoint& source);

    bool Select = false;
    TZerfLineParams LineParams;
    const TScaler* Scaler() const noexcept { return FScaler; }
    void SetScaler(const TScaler* scaler) noexcept { FScaler = scaler; }

    const TPoint& PPix() const noexcept { return FPPix; }
    const TPoint& PLog() const noexcept { return FPLog; }
    const TPoint& CP1Pix() const noexcept { return FCP1Pix; }
    const TPoint& CP2Pix() const noexcept { return FCP2Pix; }
    const TPoint& CP1Log() const noexcept { return FCP1Log; }
    const TPoint& CP2Log() const noexcept { return FCP2Log; }
    const TPoint& LinePointPix() const noexcept { return FLinePointPix; }
    const TPoint& LinePointLog() const noexcept { return FLinePointLog; }
    int32_t X() const noexcept { return FPPix.X; }
    int32_t Y() const noexcept { return FPPix.Y; }
    int32_t XLog() const noexcept { return FPLog.X; }
    int32_t YLog() const noexcept { return FPLog.Y; }

    void SetPPix(const TPoint& p) { setPix(FPPix, FPLog, p); }
    void SetPLog(const TPoint& p) { setLog(FPPix, FPLog, p); }
    void SetCP1Pix(const TPoint& p) { setPix(FCP1Pix, FCP1Log, p); }
    void SetCP2Pix(const TPoint& p) { setPix(FCP2Pix, FCP2Log, p); }
    void SetCP1Log(const TPoint& p) { setLog(FCP1Pix, FCP1Log, p); }
    void SetCP2Log(const TPoint& p) { setLog(FCP2Pix, FCP2Log, p); }
    void SetLinePointPix(const TPoint& p) { setPix(FLinePointPix, FLinePointLog, p); }
    void SetLinePointLog(const TPoint& p) { setLog(FLinePointPix, FLinePointLog, p); }
    void SetX(int32_t x);
    void SetY(int32_t y);
    void SetXLog(int32_t x);
    void SetYLog(int32_t y);

private:
    void setPix(TPoint& pix, TPoint& log, const TPoint& p);
    void setLog(TPoint& pix, TPoint& log, const TPoint& p);

    TPoint FPPix;
    TPoint FPLog;
    const TScaler* FScaler = nullptr;
    TPoint FCP1Pix;
    TPoint FCP2Pix;
    TPoint FCP1Log;
    TPoint FCP2Log;
    TPoint FLinePointPix;
    TPoint FLinePointLog;
};

// A list that owns its points.
class TZerfPoints {
public:
    explicit TZerfPoints(const TScaler* scaler = nullptr) : FScaler(scaler) {}
    virtual ~TZerfPoints() = default;

    int32_t Add(std::unique_ptr<TZerfPoint> point);
    // A new plain line point from a logical or pixel position; its index.
    int32_t Add(const TPoint& p, bool logical);
    void Add(const TPoints& points, bool logical);
    // Appends a copy of every point of the source (the list is not cleared first).
    void Assign(const TZerfPoints& source);
    virtual void Clear();

    int32_t Count() const noexcept { return static_cast<int32_t>(FItems.size()); }
    // Three positions for a Bézier point, one for any other.
    int32_t CountAll() const;
    TZerfPoint& GetZerfPoint(int32_t index) { return *FItems.at(static_cast<size_t>(index)); }
    const TZerfPoint& GetZerfPoint(int32_t index) const {
        return *FItems.at(static_cast<size_t>(index));
    }

    TPoints Points() const;
    TPoints PointsLog() const;
    TPoints AllPoints() const;
    TPoints AllPointsLog() const;
    // Takes CountAll positions in order: each point, then a Bézier point's control points.
    // Returns false (changing nothing) when the array has another length.
    bool UpdateAllPoints(const TPoints& points);
    bool UpdateAllPointsLog(const TPoints& points);

    const TScaler* Scaler() const noexcept { return FScaler; }
    void SetScaler(const TScaler* scaler) noexcept { FScaler = scaler; }

private:
    TPoints collect(bool all, bool logical) const;
    bool update(const TPoints& points, bool logical);

    std::vector<std::unique_ptr<TZerfPoint>> FItems;
    const TScaler* FScaler = nullptr;
};

} // namespace vimo
