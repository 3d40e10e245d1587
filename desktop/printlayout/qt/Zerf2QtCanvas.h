#pragma once

// The print-layout canvas drawing with a QPainter: world transform as QTransform, logical pens,
// brushes and fonts as QPen, QBrush and QFont, texts character by character at their advances.
// "Arial" is drawn with the metric-compatible Liberation Sans; the logo face, which the
// program does not ship, with the default face.

#include "desktop/printlayout/Zerf2Canvas.h"

#include <QFont>
#include <QPainter>

namespace vimo::zerf2 {

class TZerf2QtCanvas : public TZerf2CustomCanvas {
public:
    explicit TZerf2QtCanvas(QPainter& painter);

    void UseROP(int32_t rop) override;
    void UseTextColor(TColor color) override { FTextColor = color; }
    void SetBkMode(int32_t mode) override;
    void SetTextAlign(uint32_t align) override { FTextAlign = align; }
    uint32_t TextAlign() const override { return FTextAlign; }

    void Polygon(const TPoints& points) override;
    void PolyLine(const TPoints& points) override;
    void PolyBezier(const TPoints& points) override;
    void PolyBezierFill(const TPoints& points) override;
    void PolyPolygon(const TPoints& points, const std::vector<int32_t>& counts) override;
    void Ellipse(TPoint p1, TPoint p2) override;
    void Rectangle(TPoint p1, TPoint p2) override;
    void RoundRect(TPoint p1, TPoint p2, TPoint radius) override;
    bool StretchDraw(const TRect& rect, const std::string& bitmapBytes) override;

    int32_t DpiX() const override;
    int32_t DpiY() const override;

    void TextOut(int32_t x, int32_t y, const std::u16string& text,
                 const std::vector<int32_t>& tabPitch) override;
    void DrawText(const std::u16string& text, const TRect& rect, uint32_t format) override;
    TSize TextExtent(const std::u16string& text) override;
    void GetOutlineAscents(int32_t& ascent, int32_t& macAscent) override;
    std::vector<int32_t> GetCharWidth(char16_t firstChar, char16_t lastChar) override;
    std::vector<TABC> GetCharABC(char16_t firstChar, char16_t lastChar) override;

    // The face a layout's font name is drawn with.
    static QString FamilyFor(const std::u16string& faceName);

protected:
    void DeviceSelectPen(const TLogPen* pen, const TExtLogPen* extPen) override;
    void DeviceSelectBrush(const TLogBrush& brush) override;
    void DeviceSelectFont(const TLogFont& font) override;
    bool DeviceSetWorldTransform(const XFORM& w) override;

private:
    QPainterPath bezierPath(const TPoints& points) const;

    QPainter& FPainter;
    QFont FFont;
    TColor FTextColor = 0;
    uint32_t FTextAlign = 0;
};

} // namespace vimo::zerf2
