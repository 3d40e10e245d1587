#pragma once

// The recorded drawing of a page: graphic nodes record small drawing and attribute records in
// logical units, and the list is replayed on a canvas with a layer filter and a repaint
// region. Attribute changes are recorded only when they change and always replayed.

#include "desktop/printlayout/Zerf2Canvas.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vimo::zerf2 {

class TZerf2MetaGraphic;

class TMetaRecord {
public:
    virtual ~TMetaRecord() = default;
    virtual void Paint(TZerf2MetaGraphic& meta);
    virtual bool IsAttribute() const { return false; }
};

class TMetaRecordAttribute : public TMetaRecord {
public:
    bool IsAttribute() const override { return true; }
    // Records of one kind answer the same tag (the latest of each kind is replayed again).
    virtual int Kind() const = 0;
};

class TMetaUseLayer : public TMetaRecordAttribute {
public:
    explicit TMetaUseLayer(std::u16string symbol) : FSymbol(std::move(symbol)) {}
    void Paint(TZerf2MetaGraphic& meta) override;
    int Kind() const override { return 0; }
    bool FChangeNullPaint = false;
    std::u16string FSymbol;
};

class TZerf2MetaGraphic {
public:
    TZerf2MetaGraphic();
    ~TZerf2MetaGraphic();
    TZerf2MetaGraphic(const TZerf2MetaGraphic&) = delete;
    TZerf2MetaGraphic& operator=(const TZerf2MetaGraphic&) = delete;

    void Clear();
    void AddActiveLayer(const std::u16string& layerSymbol);
    void ClearLayers() { FActiveLayers.clear(); }

    TZerf2CustomCanvas* Canvas() const noexcept { return FCanvas; }
    void SetCanvas(TZerf2CustomCanvas* canvas) noexcept { FCanvas = canvas; }
    TPoint DXY() const noexcept { return FDXY; }
    void SetDXY(TPoint p) noexcept { FDXY = p; }
    int32_t Position() const noexcept { return FPosition; }
    void SetPosition(int32_t p) noexcept { FPosition = p; }
    void IncXY(TPoint p);
    void DecXY(TPoint p);

    void Polygon(const TPoints& points);
    void PolyLine(const TPoints& points);
    void Ellipse(const TPoints& points);
    void Rectangle(const TPoints& points);
    void PolyBezier(const TPoints& points, TZerf2PolyBezierStyles style);
    void RoundRect(const TPoints& points, TPoint radius);
    void StrechDraw(const TPoints& points, std::string bitmapBytes);
    void PolyPolygon(const std::vector<int32_t>& counts, const TPoints& points);
    void TextOut(int32_t x, int32_t y, const std::vector<int32_t>& tabPitch,
                 const std::u16string& text);
    void DrawText(const std::u16string& text, const TRect& rect, uint32_t format);

    void UseBrush(const TLogBrush& brush);
    void UsePen(const TLogPen& pen);
    void UseExtPen(const TExtLogPen& pen);
    void UseFont(const TLogFont& font);
    void SetTextColor(TColor color);
    void SetTextAlign(uint32_t align);
    void UseROP(int32_t rop);
    void UseLayer(const std::u16string& symbol);

    void SetTransform(const TScaleXY& scale, int32_t angle, TPoint offset, bool modify);
    void CombineTransform(const TScaleXY& scale, int32_t angle, TPoint offset);
    void StoreTransform();
    void RestoreTransform();

    // Replays from Position to the end; region null: no restriction.
    void Play(const TZerf2Region* rgPaint);

    int32_t RecordCount() const noexcept { return static_cast<int32_t>(MetaRecords.size()); }
    TMetaRecord* Record(int32_t i) const { return MetaRecords.at(static_cast<size_t>(i)).get(); }

    // Replay state the records use.
    bool FNullPaint = false;
    TPoint FFontAscentCorrect;
    const TZerf2Region* RGPaint = nullptr;
    struct BaseTransform {
        TPoint DXY;
        int32_t RotateAngle = 0;
        TScaleXY Scale;
    } oldTransform;
    bool IsLayerVisible(const std::u16string& symbol) const;
    // Whether a drawing with these logical bounds is to be drawn (margin in device pixels).
    bool InPaintRegion(const TRect& logicalBounds, int32_t marginPixels) const;
    void ReplayLatestAttributesBefore(int32_t index);

private:
    void append(std::unique_ptr<TMetaRecord> record);
    TPoints shifted(const TPoints& points) const;

    std::set<std::u16string> FActiveLayers; // upper case: looked up without regard to case
    TZerf2CustomCanvas* FCanvas = nullptr;
    TPoint FDXY;
    int32_t FPosition = 0;
    TLogBrush oldBrush;
    TColor oldColor = 0;
    TExtLogPen oldExtPen;
    TLogFont oldFont;
    std::u16string oldLeyerSymbol;
    TLogPen oldPen;
    int32_t oldROP = 0;
    uint32_t oldTextAlign = 0;
    std::vector<std::unique_ptr<TMetaRecord>> MetaRecords;
};

} // namespace vimo::zerf2
