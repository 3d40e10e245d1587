#pragma once

// The window that shows one page of one filled document: it owns the page painter, records the
// page once and replays it on paint (the toolkit clips each paint to the region to redraw),
// fits the page into its client area or sizes itself to the page, converts between pixels and
// 0.01 mm, and finds the elements and fields under a point.

#include "desktop/printlayout/Zerf2Types.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QImage;
class QPainter;

namespace vimo::zerf2 {

class TZerf2VCLFormuls;
class TZerf2FormulDefinition;
class TZerf2FormulDesign;
class TZerf2PagePainter;
class TZerf2PageDefinition;
class TZerf2BasicGraph;
class TZerf2FieldDefinition;
class TZerf2DataFieldsDefinitions;
class TZerf2CustomCanvas;

// Appends "symbol=caption" of each layer of the page's elements not yet in the list (compared
// without regard to case), in page order.
void AddPageLayers(TZerf2PageDefinition& page, std::vector<std::u16string>& list);

class TZerf2VCLCustomPagePanel : public QWidget {
public:
    explicit TZerf2VCLCustomPagePanel(QWidget* parent = nullptr);
    ~TZerf2VCLCustomPagePanel() override;

    // The facade holding definitions and documents; not owned.
    TZerf2VCLFormuls* VCLFormuls() const noexcept { return FVCLFormuls; }
    void SetVCLFormuls(TZerf2VCLFormuls* formuls);
    const std::u16string& FormulDefSymbol() const noexcept { return FFormulDefName; }
    void SetFormulDefSymbol(const std::u16string& symbol);
    const std::u16string& FormulDefVersion() const noexcept { return FFormulDefVersion; }
    void SetFormulDefVersion(const std::u16string& version) { FFormulDefVersion = version; }
    virtual int32_t PageDefID() const { return FPageDefID; }
    void SetPageDefID(int32_t id);
    int32_t PageNum() const noexcept { return FPageNum; }
    void SetPageNum(int32_t number);
    const std::u16string& FormulDataID() const noexcept { return FFormulDataID; }
    void SetFormulDataID(const std::u16string& id) { FFormulDataID = id; }
    const std::u16string& FieldsCorrectID() const noexcept { return FFieldsCorrectID; }
    void SetFieldsCorrectID(const std::u16string& id);
    const std::u16string& VisibleLayersSymbols() const noexcept { return FVisibleLayersSymbols; }
    void SetVisibleLayersSymbols(const std::u16string& symbols) { FVisibleLayersSymbols = symbols; }
    int32_t RotateAngle() const noexcept { return FRotateAngle; }
    void SetRotateAngle(int32_t angle) { FRotateAngle = angle; }
    double ScaleX() const noexcept { return FScaleX; }
    double ScaleY() const noexcept { return FScaleY; }
    // A scale not above 0 is taken as 1 percent.
    void SetScaleX(double scale);
    void SetScaleY(double scale);
    bool AdjustHorz() const noexcept { return FAdjustHorz; }
    bool AdjustVert() const noexcept { return FAdjustVert; }
    bool AdjustProp() const noexcept { return FAdjustProp; }
    void SetAdjustHorz(bool on);
    void SetAdjustVert(bool on);
    void SetAdjustProp(bool on);
    bool AutoSize() const noexcept { return FAutoSize; }
    void SetAutoSize(bool on) { FAutoSize = on; }
    int32_t MarginX() const noexcept { return FMarginX; }
    int32_t MarginY() const noexcept { return FMarginY; }
    void SetMargins(int32_t x, int32_t y) {
        FMarginX = x;
        FMarginY = y;
    }
    TPoint DXY() const noexcept { return FDXY; }
    // The colour under the page.
    QColor PageColor{Qt::white};

    TZerf2FormulDefinition* FormulDef() const;
    // The graphics the page comes from: the definition's, or an editor's own.
    virtual TZerf2FormulDesign* GraphicsDefs() const;
    TZerf2DataFieldsDefinitions* DataFieldsDefinitions() const;
    TZerf2PageDefinition* PageDefinition();
    TZerf2PagePainter* PagePainter() const noexcept { return FPagePainter.get(); }

    // Makes the painter when there is none and hands it the scale, angle and correction set.
    void UpdatePagePainter();
    // Fits the page into the client area by the adjust switches.
    void AdjustPage();
    // Sizes the panel to the page (with AutoSize) and places the page; true when it resized.
    bool AdjustPanelSize();

    TPoint DPToLP(TPoint p);
    TRect DPToLP(const TRect& r);
    TPoint LPToDP(TPoint p);
    TPoints LPToDP(const TPoints& points);
    TRect LPToDP(const TRect& r);
    // The elements under a client point (turned back by the page's angle).
    void GetElementsByPoint(TPoint p, std::vector<TZerf2BasicGraph*>& list, bool onlyWithID);
    void GetFieldsByPoint(TPoint p, std::vector<TZerf2FieldDefinition*>& fields);
    // The logical rectangle to edit a field in: its field rectangle when it has one, else the
    // union of its elements' rectangles.
    bool FindEditorRect(TZerf2FieldDefinition& field, TRect& rect, bool& fieldRectExists);
    // The outline points of a field's elements; with rectOnly the outline of its field
    // rectangle alone when it has one (fieldRectExists tells). A field rectangle belongs to a
    // field by its element ID or by its field symbol.
    bool FindPointsForDataField(TZerf2FieldDefinition& field, TPoints& points, bool rectOnly,
                                bool& fieldRectExists);
    // Gives every field without a field rectangle one around its elements (never saved).
    void AppendFieldsRectangle();
    // "symbol=caption" of each layer of the page, once each, in page order.
    void GetLayers(std::vector<std::u16string>& list);
    // The page's device rectangle at a scale; empty without a painter.
    TRect GetRect(TScaleXY scale);
    TSize SizeOrgLog();
    // Repaints the area of the given elements of the page.
    void RepaintElements(const std::vector<TZerf2BasicGraph*>& elements);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Draws the page with a painter already open on a device (the panel or a printer).
    void paintPage(QPainter& qp);
    // The engine canvas measuring at the panel's resolution.
    TZerf2CustomCanvas& measureCanvas();

private:
    void dropPainter();
    QRect clientRect() const;

    int32_t DisableAdjustPage = 0;
    bool FAdjustHorz = false, FAdjustProp = true, FAdjustVert = false;
    bool FAutoSize = false;
    TPoint FDXY{};
    std::u16string FFieldsCorrectID, FFormulDataID, FFormulDefName, FFormulDefVersion;
    int32_t FMarginX = 0, FMarginY = 0;
    int32_t FPageDefID = 0, FPageNum = 0;
    std::unique_ptr<TZerf2PagePainter> FPagePainter;
    int32_t FRotateAngle = 0;
    double FScaleX = 100, FScaleY = 100;
    TZerf2VCLFormuls* FVCLFormuls = nullptr;
    std::u16string FVisibleLayersSymbols;
    struct TMeasure;
    std::unique_ptr<TMeasure> FMeasure;
};

class TZerf2VCLPagePanel : public TZerf2VCLCustomPagePanel {
public:
    using TZerf2VCLCustomPagePanel::TZerf2VCLCustomPagePanel;
};

// The place of a page on a two-pages sheet: sized like the page it stands for, showing
// nothing; its own page definition reads 0.
class TZerf2VCLSimulatingPagePanel : public TZerf2VCLCustomPagePanel {
public:
    using TZerf2VCLCustomPagePanel::TZerf2VCLCustomPagePanel;
    int32_t PageDefID() const override { return 0; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vimo::zerf2
