#pragma once

// Draws one page of a print definition: records the page once for a document, a scale, a
// rotation and a correction set, then replays the recording with the visible layers and a
// paint region; answers the page's size and the device area of given elements.

#include "desktop/printlayout/Zerf2FieldsCorrect.h"
#include "desktop/printlayout/Zerf2MetaGraphic.h"

#include <memory>

namespace vimo::zerf2 {

class TZerf2PagePainter : public TZerf2BasicComponent {
public:
    TZerf2PagePainter(TZerf2FormulDesign* designer, TZerf2PageDefinition* page);
    ~TZerf2PagePainter() override;
    static const TZerf2Class& StaticClass();
    const TZerf2Class& ClassType() const override { return StaticClass(); }
    void Notification(TZerf2BasicComponent* component, TOperation operation) override;

    TZerf2FormulDesign* Designer() const noexcept { return FDesigner; }
    TZerf2PageDefinition* PageDefinition() const noexcept { return FPageDefinition; }
    void SetPageDefinition(TZerf2PageDefinition* page);

    // Each change of the placement or of the chosen set drops the recording.
    TPoint DXY() const noexcept { return FDXY; }
    void SetDXY(TPoint dxy);
    int32_t RotateAngle() const noexcept { return FRotateAngle; }
    void SetRotateAngle(int32_t angle);
    TPoint RotatePoint() const noexcept { return FRotatePoint; }
    void SetRotatePoint(TPoint point);
    TScaleXY Scale() const noexcept { return FScale; }
    void SetScale(TScaleXY scale);
    const std::u16string& FieldsCorrectID() const noexcept { return FFieldsCorrectID; }
    void SetFieldsCorrectID(const std::u16string& id);

    void Update();
    void UpdateFieldsCorrect();
    TZerf2Scaler CreateScaler(const TZerf2CustomCanvas* canvas) const;
    // Records the page for the document (once until Update) and sets the visible layers, a
    // comma text of layer symbols.
    void CreateMetaFile(TZerf2CustomCanvas* canvas, const std::u16string& layersSymbols,
                        const std::u16string& formulDataID);
    // Replays the recording; a null region draws everything.
    void Paint(TZerf2CustomCanvas* canvas, const TZerf2Region* rgPaint);
    // The device area of the elements' outlines, as the bounding rectangle of each (false, and
    // an empty region, when no item is an element).
    bool CreateRegionByElements(const TZerf2CustomCanvas* canvas,
                                const std::vector<TZerf2BasicGraph*>& elements,
                                TZerf2Region& region);
    // The page's bounds in device pixels for a canvas and scale (offset not added).
    TRect GetRect(const TZerf2CustomCanvas* canvas, TScaleXY scale);
    TRect GetRectLog(bool transform);

    TZerf2MetaGraphic* MetaGraphic() const noexcept { return FMetaGraphic.get(); }
    TZerf2IDBasicList& CorrectPositions() noexcept { return FCorrectPositions; }

private:
    TPoints pagePoints();

    TZerf2IDBasicList FCorrectPositions;
    TZerf2FormulDesign* FDesigner = nullptr;
    std::u16string FFieldsCorrectID;
    std::unique_ptr<TZerf2MetaGraphic> FMetaGraphic;
    TZerf2PageDefinition* FPageDefinition = nullptr;
    int32_t FRotateAngle = 0;
    TPoint FRotatePoint{};
    TScaleXY FScale{100, 100};
    TPoint FDXY{};
};

} // namespace vimo::zerf2
