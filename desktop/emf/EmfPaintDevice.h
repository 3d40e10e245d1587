#pragma once

// A paint device whose drawing becomes an enhanced metafile: what a QPainter draws on it is
// written as metafile records (pens, brushes, fonts, lines, polygons, rectangles, ellipses,
// text with its advances and pictures) in device pixels.

#include <QPaintDevice>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vimo::emf {

class TEmfPaintEngine;

class TEmfPaintDevice final : public QPaintDevice {
public:
    // A picture of widthPx x heightPx pixels at dpi pixels per inch (the reference device's).
    TEmfPaintDevice(int32_t widthPx, int32_t heightPx, double dpiX, double dpiY);
    ~TEmfPaintDevice() override;
    TEmfPaintDevice(const TEmfPaintDevice&) = delete;
    TEmfPaintDevice& operator=(const TEmfPaintDevice&) = delete;

    // Text fonts are written asking the viewer to smooth them.
    void SetAntialiasFonts(bool on);

    QPaintEngine* paintEngine() const override;
    // The file's bytes; the painter must have ended.
    std::vector<uint8_t> Bytes() const;
    // Replaces the file at once (an existing file stays as it was when the write fails); false
    // with the file and the reason in `error` when it cannot be written.
    bool SaveToFile(const std::u16string& fileName, std::string* error = nullptr) const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    int32_t FWidth;
    int32_t FHeight;
    double FDpiX;
    double FDpiY;
    std::unique_ptr<TEmfPaintEngine> FEngine;
};

} // namespace vimo::emf
