/*
 * Draws one page of a document definition in a widget and converts between widget pixels and the
 * page's logical units for hit tests, field outlines and partial repaints. Work on the page starts
 * with UpdatePagePainter, which makes the page painter on demand and hands it the current scale,
 * angle and correction ID; another set, symbol or page drops the painter so that a new one is
 * made. AdjustPage fits the scale to the widget, while AdjustPanelSize fits the widget to the page
 * and sets FDXY, the pixel offset shared by drawing, hit tests and conversions. Measuring outside
 * a paint uses a one-pixel canvas at the widget's resolution.
 */
#include "desktop/printlayout/view/PagePanel.h"

#include "desktop/printlayout/Zerf2DataText.h"
#include "desktop/printlayout/Zerf2Design.h"
#include "desktop/printlayout/Zerf2Formuls.h"
#include "desktop/printlayout/Zerf2GraphicAttributes.h"
#include "desktop/printlayout/Zerf2GraphicElements.h"
#include "desktop/printlayout/Zerf2PagePainter.h"
#include "desktop/printlayout/qt/Zerf2QtCanvas.h"
#include "platform/TextCodec.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vimo::zerf2 {

// A one-pixel image at the panel's resolution with an open painter: the canvas that measures
// outside a paint.
struct TZerf2VCLCustomPagePanel::TMeasure {
    // Keep this order of members: they are destroyed in reverse, so the canvas goes before the
    // painter it uses, and the painter before the image it paints on.
    QImage image;
    QPainter painter;
    std::unique_ptr<TZerf2QtCanvas> canvas;
    explicit TMeasure(int dpiX, int dpiY) : image(1, 1, QImage::Format_RGB32) {
        // An inch is 0.0254 m, so 96 dpi gives 3779.53 and is rounded to 3780 dots per metre. It
        // is set before the painter opens on the image.
        image.setDotsPerMeterX(static_cast<int>(std::lround(dpiX / 0.0254)));
        image.setDotsPerMeterY(static_cast<int>(std::lround(dpiY / 0.0254)));
        painter.begin(&image);
        canvas = std::make_unique<TZerf2QtCanvas>(painter);
    }
};

TZerf2VCLCustomPagePanel::TZerf2VCLCustomPagePanel(QWidget* parent) : QWidget(parent) {
    // paintEvent fills the background itself with PageColor.
    setAutoFillBackground(false);
}

// Defined after TMeasure so that the type is complete where FMeasure is destroyed.
TZerf2VCLCustomPagePanel::~TZerf2VCLCustomPagePanel() = default;

void TZerf2VCLCustomPagePanel::dropPainter() {
    FPagePainter.reset();
}

void TZerf2VCLCustomPagePanel::SetVCLFormuls(TZerf2VCLFormuls* formuls) {
    if (formuls == FVCLFormuls)
        return;
    FVCLFormuls = formuls;
    // No new painter is made here, unlike in the two setters below; the next call that needs the
    // page makes it.
    dropPainter();
}

void TZerf2VCLCustomPagePanel::SetFormulDefSymbol(const std::u16string& symbol) {
    if (symbol == FFormulDefName)
        return;
    FFormulDefName = symbol;
    dropPainter();
    UpdatePagePainter();
}

void TZerf2VCLCustomPagePanel::SetPageDefID(int32_t id) {
    if (id == FPageDefID)
        return;
    FPageDefID = id;
    // A painter is made for one page ID, so it cannot be carried over to another page.
    dropPainter();
    UpdatePagePainter();
}

void TZerf2VCLCustomPagePanel::SetPageNum(int32_t number) {
    if (number == FPageNum)
        return;
    FPageNum = number;
    UpdatePagePainter();
}

void TZerf2VCLCustomPagePanel::SetFieldsCorrectID(const std::u16string& id) {
    FFieldsCorrectID = id;
    if (FPagePainter)
        FPagePainter->SetFieldsCorrectID(id);
}

void TZerf2VCLCustomPagePanel::SetScaleX(double scale) {
    // Scales are percentages, 100 being the natural size. Zero or a negative value becomes 1, so
    // the scale stays above zero.
    FScaleX = scale > 0 ? scale : 1;
    if (FPagePainter)
        FPagePainter->SetScale({FScaleX, FScaleY});
}

void TZerf2VCLCustomPagePanel::SetScaleY(double scale) {
    FScaleY = scale > 0 ? scale : 1;
    if (FPagePainter)
        FPagePainter->SetScale({FScaleX, FScaleY});
}

void TZerf2VCLCustomPagePanel::SetAdjustHorz(bool on) {
    if (on == FAdjustHorz)
        return;
    // The scale from before fitting is not kept, so switching this off does not bring it back.
    FAdjustHorz = on;
    AdjustPage();
}

void TZerf2VCLCustomPagePanel::SetAdjustVert(bool on) {
    if (on == FAdjustVert)
        return;
    FAdjustVert = on;
    AdjustPage();
}

void TZerf2VCLCustomPagePanel::SetAdjustProp(bool on) {
    if (on == FAdjustProp)
        return;
    FAdjustProp = on;
    AdjustPage();
}

TZerf2FormulDefinition* TZerf2VCLCustomPagePanel::FormulDef() const {
    return FVCLFormuls
               ? FVCLFormuls->Formuls().FormulDefinitionBySymbol(FFormulDefName, FFormulDefVersion)
               : nullptr;
}

// Virtual: an editor panel overrides it to supply graphics of its own. The rest of the panel
// therefore reaches the page through this method and not through FormulDef.
TZerf2FormulDesign* TZerf2VCLCustomPagePanel::GraphicsDefs() const {
    TZerf2FormulDefinition* def = FormulDef();
    return def ? def->Graphics() : nullptr;
}

TZerf2DataFieldsDefinitions* TZerf2VCLCustomPagePanel::DataFieldsDefinitions() const {
    TZerf2FormulDesign* g = GraphicsDefs();
    return g ? g->FieldsDef() : nullptr;
}

TZerf2PageDefinition* TZerf2VCLCustomPagePanel::PageDefinition() {
    UpdatePagePainter();
    return FPagePainter ? FPagePainter->PageDefinition() : nullptr;
}

// Cheap to call repeatedly: an existing painter is kept and only gets its settings again. Without
// graphics, or when no painter can be made for the page ID, FPagePainter may stay null, so callers
// check it afterwards.
void TZerf2VCLCustomPagePanel::UpdatePagePainter() {
    TZerf2FormulDesign* g = GraphicsDefs();
    if (!g)
        return;
    if (!FPagePainter) {
        FPagePainter.reset(g->NewPagePainter(FPageDefID));
        if (!FPagePainter)
            return;
    }
    FPagePainter->SetFieldsCorrectID(FFieldsCorrectID);
    FPagePainter->SetScale({FScaleX, FScaleY});
    FPagePainter->SetRotateAngle(FRotateAngle);
}

// The canvas is kept between calls and made anew when the widget's resolution changes, as on a
// move to another screen. The returned reference ends with that canvas, so do not store it.
TZerf2CustomCanvas& TZerf2VCLCustomPagePanel::measureCanvas() {
    const int dpiX = logicalDpiX(), dpiY = logicalDpiY();
    if (!FMeasure || FMeasure->canvas->DpiX() != dpiX || FMeasure->canvas->DpiY() != dpiY)
        FMeasure = std::make_unique<TMeasure>(dpiX, dpiY);
    return *FMeasure->canvas;
}

QRect TZerf2VCLCustomPagePanel::clientRect() const {
    return contentsRect();
}

TRect TZerf2VCLCustomPagePanel::GetRect(TScaleXY scale) {
    UpdatePagePainter();
    return FPagePainter ? FPagePainter->GetRect(&measureCanvas(), scale) : TRect{};
}

TSize TZerf2VCLCustomPagePanel::SizeOrgLog() {
    UpdatePagePainter();
    if (!FPagePainter)
        return {};
    // The right and bottom edges are returned as they are, so the size is counted from the page's
    // origin and not from the rectangle's left and top.
    const TRect r = FPagePainter->GetRectLog(false);
    return {r.Right, r.Bottom};
}

void TZerf2VCLCustomPagePanel::AdjustPage() {
    UpdatePagePainter();
    if (!FPagePainter)
        return;
    const QRect client = clientRect();
    // Measured once at 100 percent, before either scale changes, so both ratios below start from
    // the natural size.
    const TRect natural = FPagePainter->GetRect(&measureCanvas(), {100, 100});
    if (FAdjustVert) {
        const int32_t h = std::abs(natural.Bottom - natural.Top);
        if (h > 0) {
            // A page 1000 pixels high in a client area of 500 gets a scale of 50. With FAdjustProp
            // the width follows; if FAdjustHorz is on too, the horizontal fit runs last and
            // decides both scales.
            SetScaleY(100.0 * client.height() / h);
            if (FAdjustProp)
                SetScaleX(FScaleY);
        }
    }
    if (FAdjustHorz) {
        const int32_t w = std::abs(natural.Right - natural.Left);
        if (w > 0) {
            SetScaleX(100.0 * client.width() / w);
            if (FAdjustProp)
                SetScaleY(FScaleX);
        }
    }
}

bool TZerf2VCLCustomPagePanel::AdjustPanelSize() {
    UpdatePagePainter();
    if (!FPagePainter)
        return false;
    const QRect client = clientRect();
    const TRect page = FPagePainter->GetRect(&measureCanvas(), {FScaleX, FScaleY});
    const int32_t pageW = page.Right - page.Left, pageH = page.Bottom - page.Top;
    bool resized = false;
    if (FAutoSize &&
        (pageW + 2 * FMarginX != client.width() || pageH + 2 * FMarginY != client.height())) {
        // The resize below raises a resize event, which would normally refit the scale to the new
        // size; this tells resizeEvent to skip that.
        ++DisableAdjustPage;
        // The client area can be smaller than the widget, and the difference is kept. For a widget
        // 110 wide with a client width of 100, a page of 200 and margins of 5, the result is 110 +
        // 200 + 10 - 100 = 220, leaving a client width of 210.
        resize(width() + pageW + 2 * FMarginX - client.width(),
               height() + pageH + 2 * FMarginY - client.height());
        resized = true;
    }
    // The page rectangle need not start at zero. With its left edge at -20, a margin of 5 and the
    // client area at 0, the offset is 25, which puts that edge at pixel 5.
    FDXY = {FMarginX + client.left() - page.Left, FMarginY + client.top() - page.Top};
    FPagePainter->SetDXY(FDXY);
    return resized;
}

void TZerf2VCLCustomPagePanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (DisableAdjustPage != 0) {
        // Set to zero and not counted down, so one event uses up all pending skips and the next
        // resize fits the page again.
        DisableAdjustPage = 0;
        return;
    }
    AdjustPage();
}

TPoint TZerf2VCLCustomPagePanel::DPToLP(TPoint p) {
    UpdatePagePainter();
    // Without a painter the point comes back unconverted, still in pixels.
    if (!FPagePainter)
        return p;
    const TZerf2Scaler s(FScaleX, FScaleY, &measureCanvas());
    // The point and the offset are converted separately and then subtracted, which mirrors LPToDP.
    // The page's rotation is not undone here; GetElementsByPoint does that for itself.
    const TPoint l = s.PixToLog(p), d = s.PixToLog(FDXY);
    return {l.X - d.X, l.Y - d.Y};
}

TRect TZerf2VCLCustomPagePanel::DPToLP(const TRect& r) {
    const TPoint a = DPToLP(TPoint{r.Left, r.Top}), b = DPToLP(TPoint{r.Right, r.Bottom});
    return {a.X, a.Y, b.X, b.Y};
}

TPoint TZerf2VCLCustomPagePanel::LPToDP(TPoint p) {
    UpdatePagePainter();
    if (!FPagePainter)
        return p;
    const TZerf2Scaler s(FScaleX, FScaleY, &measureCanvas());
    const TPoint d = s.PixToLog(FDXY);
    return s.LogToPix(TPoint{p.X + d.X, p.Y + d.Y});
}

TPoints TZerf2VCLCustomPagePanel::LPToDP(const TPoints& points) {
    TPoints out;
    out.reserve(points.size());
    for (const TPoint& p : points)
        out.push_back(LPToDP(p));
    return out;
}

TRect TZerf2VCLCustomPagePanel::LPToDP(const TRect& r) {
    const TPoint a = LPToDP(TPoint{r.Left, r.Top}), b = LPToDP(TPoint{r.Right, r.Bottom});
    return {a.X, a.Y, b.X, b.Y};
}

// Appends the hits to the list in page order without clearing it, so the caller must pass an empty
// list to get only this point's elements.
void TZerf2VCLCustomPagePanel::GetElementsByPoint(TPoint p, std::vector<TZerf2BasicGraph*>& list,
                                                  bool onlyWithID) {
    TZerf2PageDefinition* page = PageDefinition();
    if (!FPagePainter || !page)
        return;
    TZerf2CustomCanvas& canvas = measureCanvas();
    const TZerf2Scaler s = FPagePainter->CreateScaler(&canvas);
    TPoint q = s.PixToLog(TPoint{p.X - FDXY.X, p.Y - FDXY.Y});
    // The page is drawn turned about the painter's rotation point, so the point is turned back by
    // the opposite angle and tested against elements in their unturned positions.
    if (FPagePainter->RotateAngle() != 0)
        zerf2::RotatePoint(q, FPagePainter->RotatePoint(), -FPagePainter->RotateAngle());
    TPaintParams params;
    params.SetCanvas(&canvas);
    for (int32_t i = 0; i < page->ElementCount(); ++i) {
        TZerf2BasicGraph* e = page->GetElements(i);
        if (!e || (onlyWithID && e->ID() == 0))
            continue;
        if (e->PtIn(params, q))
            list.push_back(e);
    }
}

void TZerf2VCLCustomPagePanel::GetFieldsByPoint(TPoint p,
                                                std::vector<TZerf2FieldDefinition*>& fields) {
    TZerf2DataFieldsDefinitions* defs = DataFieldsDefinitions();
    if (!defs)
        return;
    std::vector<TZerf2BasicGraph*> elements;
    GetElementsByPoint(p, elements, false);
    for (TZerf2BasicGraph* e : elements) {
        if (e->ID() == 0)
            continue;
        TZerf2FieldDefinition* f = defs->FieldByGraphicID(e->ID());
        // A field may own several elements under the same point, so it is looked up in the list
        // before being added; hidden fields are left out.
        if (f && !f->HasState(bgs_hide) &&
            std::find(fields.begin(), fields.end(), f) == fields.end())
            fields.push_back(f);
    }
}

bool TZerf2VCLCustomPagePanel::FindEditorRect(TZerf2FieldDefinition& field, TRect& rect,
                                              bool& fieldRectExists) {
    rect = {};
    fieldRectExists = false;
    TZerf2PageDefinition* page = PageDefinition();
    if (!page)
        return false;
    bool empty = true;
    for (int32_t id : field.GraphicIDs()) {
        TZerf2BasicGraph* e = page->ElementByID(id);
        if (!e)
            continue;
        TPaintParams params;
        TRect r;
        e->GetRect(params, true, r);
        // A field rectangle overrides whatever was gathered from earlier elements and ends the
        // search. The flag stays true even if that rectangle turns out empty and the result is
        // false.
        if (dynamic_cast<TZerf2FieldRectangle*>(e)) {
            rect = r;
            fieldRectExists = true;
            return rect.Right > rect.Left || rect.Bottom > rect.Top;
        }
        // The first rectangle is copied and not merged, because merging with the zero rectangle
        // would pull in the page origin. After that, (0,0,10,10) and (20,5,30,15) give
        // (0,0,30,15).
        if (empty) {
            rect = r;
            empty = false;
        } else {
            rect = {std::min(rect.Left, r.Left), std::min(rect.Top, r.Top),
                    std::max(rect.Right, r.Right), std::max(rect.Bottom, r.Bottom)};
        }
    }
    // Extent in one direction is enough, so a flat horizontal line still yields a place for the
    // editor.
    return rect.Right > rect.Left || rect.Bottom > rect.Top;
}

// With rectOnly, the first field rectangle found supplies the outline alone, and one naming the
// field by symbol comes before those among its graphic IDs. Without such a rectangle, or with
// rectOnly off, the outlines of the field's other elements are joined into one list. In both modes
// fieldRectExists tells whether a rectangle was met.
bool TZerf2VCLCustomPagePanel::FindPointsForDataField(TZerf2FieldDefinition& field, TPoints& points,
                                                      bool rectOnly, bool& fieldRectExists) {
    points.clear();
    fieldRectExists = false;
    TZerf2PageDefinition* page = PageDefinition();
    if (!page)
        return false;
    auto outline = [](TZerf2BasicGraph* e) {
        TPaintParams params;
        TPoints pts;
        e->GetPoints(params, true, pts, true);
        return pts;
    };
    // A field rectangle that names the field.
    for (int32_t i = 0; i < page->ElementCount(); ++i) {
        auto* frc = dynamic_cast<TZerf2FieldRectangle*>(page->GetElements(i));
        if (frc && frc->FieldSymbol() == field.Symbol()) {
            fieldRectExists = true;
            if (rectOnly) {
                points = outline(frc);
                return !points.empty();
            }
        }
    }
    for (int32_t id : field.GraphicIDs()) {
        TZerf2BasicGraph* e = page->ElementByID(id);
        if (!e)
            continue;
        if (dynamic_cast<TZerf2FieldRectangle*>(e)) {
            fieldRectExists = true;
            if (rectOnly) {
                points = outline(e);
                return !points.empty();
            }
            continue;
        }
        const TPoints pts = outline(e);
        points.insert(points.end(), pts.begin(), pts.end());
    }
    return !points.empty();
}

void TZerf2VCLCustomPagePanel::AppendFieldsRectangle() {
    TZerf2DataFieldsDefinitions* defs = DataFieldsDefinitions();
    TZerf2PageDefinition* page = PageDefinition();
    TZerf2FormulDesign* g = GraphicsDefs();
    if (!defs || !page || !g)
        return;
    for (int32_t i = 0; i < defs->Fields().Count(); ++i) {
        auto* field = static_cast<TZerf2FieldDefinition*>(defs->Fields().GetItems(i));
        TPoints points;
        bool exists = false;
        // A field with nothing on this page has no points and is skipped, so points[0] below
        // exists. Skipping fields that already have a rectangle also keeps a second call from
        // adding duplicates, since each new one carries the field's symbol.
        if (!FindPointsForDataField(*field, points, true, exists) || exists)
            continue;
        // Starts from the first point and not from zeros, which would stretch every box to the
        // page origin.
        TRect box{points[0].X, points[0].Y, points[0].X, points[0].Y};
        for (const TPoint& p : points)
            box = {std::min(box.Left, p.X), std::min(box.Top, p.Y), std::max(box.Right, p.X),
                   std::max(box.Bottom, p.Y)};
        auto* frc =
            dynamic_cast<TZerf2FieldRectangle*>(GraphicClassesRegister().CreateByKeyName(u"FRC"));
        if (!frc)
            return;
        frc->SetFormulDesign(g);
        frc->Include(bgs_noSave);
        frc->AddParamValues(u"R", {TVariant::Integer(box.Left), TVariant::Integer(box.Top),
                                   TVariant::Integer(box.Right), TVariant::Integer(box.Bottom)});
        frc->AddParamValues(u"FS", {TVariant::String(field->Symbol())});
        frc->SetID(g->NewID());
        page->Elements().Add(frc);
    }
}

// Adds entries of the form symbol=caption to what the list already holds, so layers of several
// pages can be gathered in one list. Case is ignored and the first spelling stays, but the whole
// entry is compared: one symbol with two captions gives two entries.
void AddPageLayers(TZerf2PageDefinition& page, std::vector<std::u16string>& list) {
    auto present = [&](const std::u16string& entry) {
        const std::u16string upper = toUpperPl(entry);
        return std::any_of(list.begin(), list.end(),
                           [&](const std::u16string& l) { return toUpperPl(l) == upper; });
    };
    for (int32_t i = 0; i < page.ElementCount(); ++i) {
        auto* e = dynamic_cast<TZerf2GraphicElement*>(page.GetElements(i));
        if (!e)
            continue;
        TZerf2ActualAttributesList& attrs = e->Attributes();
        for (int32_t a = 0; a < attrs.Count(); ++a) {
            auto* layer = dynamic_cast<TZerf2Layer*>(attrs.GetItems(a));
            if (!layer)
                continue;
            const std::u16string entry = layer->Symbol + u"=" + layer->Caption;
            if (!present(entry))
                list.push_back(entry);
        }
    }
}

void TZerf2VCLCustomPagePanel::GetLayers(std::vector<std::u16string>& list) {
    if (TZerf2PageDefinition* page = PageDefinition())
        AddPageLayers(*page, list);
}

void TZerf2VCLCustomPagePanel::paintPage(QPainter& qp) {
    UpdatePagePainter();
    TZerf2FormulDesign* g = GraphicsDefs();
    if (!FPagePainter || !g)
        return;
    TZerf2QtCanvas canvas(qp);
    FPagePainter->SetDXY(FDXY);
    // An empty selection of layers means all layers of the graphics, not none.
    const std::u16string layers =
        FVisibleLayersSymbols.empty() ? AllLayerSymbols(*g) : FVisibleLayersSymbols;
    // The page is recorded first and then played back on the same canvas, so the offset and the
    // layers must be settled before this call.
    FPagePainter->CreateMetaFile(&canvas, layers, FFormulDataID);
    FPagePainter->Paint(&canvas, nullptr);
}

void TZerf2VCLCustomPagePanel::paintEvent(QPaintEvent* event) {
    QPainter qp(this);
    qp.fillRect(event->rect(), PageColor);
    UpdatePagePainter();
    if (!FPagePainter)
        return;
    // After a resize this pass leaves only the background, and the requested repaint draws the
    // page at the new size. When nothing had to be resized, the call has still refreshed FDXY for
    // the drawing below.
    if (AdjustPanelSize()) {
        update();
        return;
    }
    // The toolkit clips the painter to the region to redraw, so the replay touches only it.
    qp.setClipRegion(event->region().intersected(QRegion(clientRect())));
    qp.setRenderHint(QPainter::Antialiasing);
    qp.setRenderHint(QPainter::TextAntialiasing);
    paintPage(qp);
}

void TZerf2VCLCustomPagePanel::RepaintElements(const std::vector<TZerf2BasicGraph*>& elements) {
    UpdatePagePainter();
    if (!FPagePainter || elements.empty())
        return;
    // The region is worked out in widget pixels, so the painter needs the current offset first.
    FPagePainter->SetDXY(FDXY);
    TZerf2Region region;
    if (!FPagePainter->CreateRegionByElements(&measureCanvas(), elements, region))
        return;
    // A QRect built from two points includes both of them, and a further pixel is added on each
    // side for smoothed edges: 10 to 20 becomes 9 to 21. The update only schedules the repaint,
    // and paintEvent clips to this region.
    QRegion dirty;
    for (const TRect& r : region.Rects)
        dirty += QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom)).adjusted(-1, -1, 1, 1);
    update(dirty);
}

// Shows a blank white area without touching the page painter, so no page is fitted or drawn here.
void TZerf2VCLSimulatingPagePanel::paintEvent(QPaintEvent* event) {
    QPainter qp(this);
    qp.fillRect(event->rect(), Qt::white);
}

} // namespace vimo::zerf2
