#pragma once

// Scalers of the layout units (0.1 mm) for a paint device: the screen, a printer, a PDF or
// an image.

#include "base/graphics/Scaler.h"

#include <cstdint>
#include <memory>

class QPaintDevice;
class QWidget;

namespace vimo::formdoc {

// Vertical corrections in percent for scalers made for the screen and for printers; 0 counts
// as 100. The document window sets them from the settings.
extern double ScreenAspectRatio;
extern double PrinterAspectRatio;

// What a scaler reads from its device.
struct TDeviceCaps {
    int32_t WidthMM = 0;
    int32_t HeightMM = 0;
    int32_t WidthPx = 0;
    int32_t HeightPx = 0;
    int32_t AspectX = 36;
    int32_t AspectY = 36;
    bool RasterDisplay = false;
};

// The screen a widget shows on (logical pixels and reported millimetres); the primary screen
// for null.
TDeviceCaps ScreenCaps(const QWidget* widget = nullptr);
// Makes ScreenCaps answer the given values (a test's screen); null restores the real screen.
void SetScreenCapsOverride(const TDeviceCaps* caps);
// A printer, PDF writer or image: its reported sizes.
TDeviceCaps PaintDeviceCaps(const QPaintDevice& device);

std::unique_ptr<TScaler> CreateDeviceScaler(const TDeviceCaps& caps, bool UseAspect,
                                            double Percent);
// Refills the factors (rounded denominators); the stored base factors stay. Nothing for null.
void UpdateDeviceScaler(TScaler* Scaler, const TDeviceCaps& caps, bool UseAspect, double Percent);

} // namespace vimo::formdoc
