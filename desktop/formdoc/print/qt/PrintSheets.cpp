/*
 * Prints document pages through one reusable panel. PrintDocument parses the pages text, starts
 * the printer, and hands the sheets to TSheetLayout, which asks DocumentPageSizes for page sizes
 * and drives a TPrinterSheetTarget to paint each placed page. The printer must have begun its
 * document before its margins are read and pages are drawn.
 */
#include "desktop/formdoc/print/qt/PrintSheets.h"

#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/view/DeviceScaler.h"
#include "desktop/formdoc/view/FormulPanel.h"
#include "desktop/printers/CustomPrinter.h"

#include <QPainter>

#include <cmath>
#include <map>
#include <memory>

namespace vimo::formdoc {

TPrinterSheetTarget::TPrinterSheetTarget(print::TKUVOLIBCustomPrinter& APrinter, TFormulData& AData)
    : FPrinter(APrinter), FData(AData) {}

// Defined here because the header merely declares the scaler and panel classes, and unique_ptr
// needs the full types to delete them.
TPrinterSheetTarget::~TPrinterSheetTarget() = default;

void TPrinterSheetTarget::BeginDoc() {
    FPrinter.BeginDoc();
}

void TPrinterSheetTarget::EndDoc() {
    FPrinter.EndDoc();
}

void TPrinterSheetTarget::NewPage() {
    FPrinter.NewPage();
}

void TPrinterSheetTarget::DrawPage(const TLogPagesRec& ASheet, const TPagesRec& APage) {
    QPainter* canvas = FPrinter.GetCanvas();
    // A page beyond the document's last prints as a blank page: nothing to draw.
    if (!canvas || !canvas->device() || APage.Num < 1 || APage.Num > FData.PageCount())
        return;
    const print::TPrinterMargins m = FPrinter.GetPrinterMargins();
    // Layers and CorrectLines are read just this once, so they must be set before the first page
    // is drawn.
    if (!FPanel) {
        FScaler = CreateDeviceScaler(PaintDeviceCaps(*canvas->device()), false, 100);
        FPanel = std::make_unique<TFormulPanel>();
        FPanel->BevelOuter = bvNone; // a printed page has no edge of its own
        FPanel->SetScaler(FScaler.get());
        FPanel->CreateFull = true;
        FPanel->IgnorePropUsed = true;
        FPanel->SetFormulData(&FData);
        FPanel->UpdateLayerVisible(Layers);
        FPanel->SetCorrectElementList(CorrectLines);
    }
    TFormulPanel& panel = *FPanel;
    const double scale = ASheet.Scale > 0 ? double(ASheet.Scale) : 100;
    const double height = ASheet.ScaleHeight > 0 ? double(ASheet.ScaleHeight) : 100;
    panel.SetScaleXY(scale, scale * height / 100);
    panel.SetActivePage(APage.Num);
    panel.SetAngle(APage.Angle());
    panel.CreatePage();
    // Positions are in 0.1 mm from the printable area's corner, where the canvas starts.
    const double x = APage.PositionLog.x * m.lpx / 254.0;
    // 254 units of 0.1 mm make an inch: 500 units at 300 dots per inch are 500 * 300 / 254 =
    // 590.6, rounded to 591.
    const double y = APage.PositionLog.y * m.lpy / 254.0;
    canvas->save();
    canvas->translate(std::lround(x), std::lround(y));
    panel.PaintPage(*canvas);
    canvas->restore();
}

TSheetPageSizes DocumentPageSizes(TFormulData& AData) {
    auto cache = std::make_shared<std::map<int32_t, TPointLog>>();
    // The callable refers to AData, which must outlive it. Copies share one cache, and a page once
    // measured keeps that size for them.
    return [&AData, cache](int32_t ANum) {
        // Blank pages, whose number lies outside the document, take the size of A4 portrait.
        if (ANum < 1 || ANum > AData.PageCount())
            return TPointLog{2100, 2970};
        if (auto it = cache->find(ANum); it != cache->end())
            return it->second;
        // One pixel a layout unit: the panel's size is the page's size in 0.1 mm.
        TScaler unity(1, 1, 1, 1);
        // Declared after the scaler it points to, so it is destroyed before it.
        TFormulPanel panel;
        panel.BevelOuter = bvNone;
        panel.SetScaler(&unity);
        panel.SetFormulData(&AData);
        panel.SetActivePage(ANum);
        panel.CreatePage();
        const TPointLog size{panel.Width0, panel.Height0};
        (*cache)[ANum] = size;
        return size;
    };
}

bool PrintDocument(print::TKUVOLIBCustomPrinter& APrinter, TFormulData& AData,
                   std::u16string_view APages, const std::vector<int32_t>& ASheets) {
    TLogPagesList sheets;
    if (APages.empty())
        sheets.SetPageCount(AData.PageCount());
    else
        sheets.SetText(APages);
    // The pages text is parsed before the printer starts; a failed start returns with no document
    // to end.
    if (!APrinter.BeginDoc())
        return false;
    const print::TPrinterMargins m = APrinter.GetPrinterMargins();
    TSheetLayout layout(sheets, DocumentPageSizes(AData));
    layout.SheetMargRectLog = {0, 0, m.sheetAreaW / 10, m.sheetAreaH / 10};
    layout.PageLeftMarg = layout.PageTopMarg = 0;
    // Fitted, so that no page runs over the printable area.
    for (int32_t i = 0; i < sheets.Count(); ++i)
        sheets.GetLogPagesRec(i)->AddAction(lpa_AdjWOrH);
    // An empty list means all sheets, in the order of the pages text.
    std::vector<int32_t> numbers = ASheets;
    if (numbers.empty())
        for (int32_t i = 0; i < sheets.Count(); ++i)
            numbers.push_back(sheets.GetLogPagesRec(i)->LogNum);
    TPrinterSheetTarget target(APrinter, AData);
    const bool completed = layout.PrintSheets(target, numbers);
    // The document is closed after a stopped run too; the result alone tells the two apart.
    APrinter.EndDoc();
    return completed;
}

} // namespace vimo::formdoc
