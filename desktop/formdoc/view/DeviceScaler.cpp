/*
 * Makes the scalers that convert layout units of 0.1 mm to device pixels. The sizes of a screen or
 * paint device are gathered in a TDeviceCaps; computeFactors turns them into one fraction per
 * axis, pixels over tenths of a millimetre, and applyAspect then fills the aspect fields. Creating
 * and updating a scaler share these two steps. The screen override is shared by the whole process
 * and is not locked.
 */
#include "desktop/formdoc/view/DeviceScaler.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <optional>

namespace vimo::formdoc {

double ScreenAspectRatio = 100;
double PrinterAspectRatio = 100;

namespace {

struct Factors {
    int32_t nomX, nomY;
    double denX, denY;
};

// Takes caps by value because the millimetres may be corrected below.
Factors computeFactors(TDeviceCaps caps, double percent) {
    // A display with square pixels gets one density on both axes, the lower of the two.
    if (caps.RasterDisplay && caps.AspectX == caps.AspectY && caps.WidthMM > 0 &&
        caps.HeightMM > 0 && caps.WidthPx > 0 && caps.HeightPx > 0) {
        const double dx = static_cast<double>(caps.WidthPx) / caps.WidthMM;
        const double dy = static_cast<double>(caps.HeightPx) / caps.HeightMM;
        // For 1920 x 1080 pixels on 480 x 300 mm the densities are 4 and 3.6 pixels per mm; the
        // lower one wins, so the width becomes 1920 / 3.6, rounded to 533 mm.
        if (dy >= dx)
            caps.HeightMM = static_cast<int32_t>(std::lround(caps.HeightPx / dx));
        else
            caps.WidthMM = static_cast<int32_t>(std::lround(caps.WidthPx / dy));
    }
    if (percent == 0)
        percent = 100;
    // Percent acts on the vertical axis alone: 200 halves the Y denominator, which doubles the
    // height in pixels.
    return {caps.WidthPx, caps.HeightPx, caps.WidthMM * 10.0,
            (100.0 / percent) * (caps.HeightMM * 10.0)};
}

void applyAspect(TScaler& s, const TDeviceCaps& caps, bool useAspect) {
    if (useAspect) {
        s.Ax = caps.AspectX;
        s.Ay = caps.AspectY;
        // Both values serve as divisors, so a zero in either gives the neutral ratio 1. With 600
        // and 300, AspectY is 0.5 and AspectX is 2.
        if (s.Ax != 0 && s.Ay != 0) {
            s.AspectY = static_cast<double>(s.Ay) / s.Ax;
            s.AspectX = static_cast<double>(s.Ax) / s.Ay;
        } else {
            s.AspectY = 1;
            s.AspectX = 1;
        }
    } else {
        s.Ax = 1;
        s.Ay = 1;
        s.AspectY = 1;
        s.AspectX = 1;
    }
}

} // namespace

namespace {
std::optional<TDeviceCaps> gScreenOverride;
} // namespace

void SetScreenCapsOverride(const TDeviceCaps* caps) {
    if (caps)
        gScreenOverride = *caps;
    else
        gScreenOverride.reset();
}

TDeviceCaps ScreenCaps(const QWidget* widget) {
    if (gScreenOverride)
        return *gScreenOverride;
    TDeviceCaps caps;
    const QScreen* screen =
        widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    // AspectX and AspectY keep their equal defaults, so a screen takes the branch of
    // computeFactors that evens out the densities.
    caps.RasterDisplay = true;
    if (!screen) {
        // No screen (a batch run): 96 pixels to the inch.
        caps.WidthPx = 1920;
        caps.HeightPx = 1080;
        caps.WidthMM = 508;
        caps.HeightMM = 286;
        return caps;
    }
    caps.WidthPx = screen->size().width();
    caps.HeightPx = screen->size().height();
    caps.WidthMM = static_cast<int32_t>(std::lround(screen->physicalSize().width()));
    caps.HeightMM = static_cast<int32_t>(std::lround(screen->physicalSize().height()));
    return caps;
}

TDeviceCaps PaintDeviceCaps(const QPaintDevice& device) {
    TDeviceCaps caps;
    caps.WidthPx = device.width();
    caps.HeightPx = device.height();
    caps.WidthMM = device.widthMM();
    caps.HeightMM = device.heightMM();
    caps.AspectX = device.logicalDpiX();
    caps.AspectY = device.logicalDpiY();
    // Keeps the device's own density on each axis, as computeFactors evens out raster displays
    // only.
    caps.RasterDisplay = false;
    return caps;
}

std::unique_ptr<TScaler> CreateDeviceScaler(const TDeviceCaps& caps, bool UseAspect,
                                            double Percent) {
    const Factors f = computeFactors(caps, Percent);
    // The casts cut off the fraction, while UpdateDeviceScaler rounds: a Y denominator of 2723.8
    // becomes 2723 here and 2724 there.
    auto s = std::make_unique<TScaler>(f.nomX, static_cast<int32_t>(f.denX), f.nomY,
                                       static_cast<int32_t>(f.denY));
    s->StoreOrg();
    applyAspect(*s, caps, UseAspect);
    return s;
}

void UpdateDeviceScaler(TScaler* Scaler, const TDeviceCaps& caps, bool UseAspect, double Percent) {
    if (!Scaler)
        return;
    const Factors f = computeFactors(caps, Percent);
    Scaler->SetNominatorX(f.nomX);
    Scaler->SetDenominatorX(static_cast<int32_t>(std::lround(f.denX)));
    Scaler->SetNominatorY(f.nomY);
    Scaler->SetDenominatorY(static_cast<int32_t>(std::lround(f.denY)));
    applyAspect(*Scaler, caps, UseAspect);
}

} // namespace vimo::formdoc
