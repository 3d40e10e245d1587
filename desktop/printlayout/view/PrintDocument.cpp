/*
 * Prints the sheets of a setup: PrintPagesToPrinter walks PagesToPrint inside a printer job,
 * paintSheet draws one sheet, and LayoutSheetPages works out where its small pages go. Layout is
 * done in 0.01 mm and scales in percent; paintSheet turns positions into device pixels at the last
 * moment. The held printer is shared by these steps and made on first use by Printer(), which has
 * to run before the PDF name is chosen. CreateOrgPagesSetup and AllPagesToPrint prepare the input,
 * a sheet per page of each definition and then the list to print.
 */
#include "desktop/printlayout/view/PrintDocument.h"

#include "base/program/UiServices.h"
#include "base/settings/Folders.h"
#include "desktop/printers/PDFPrinter.h"
#include "desktop/printlayout/Zerf2DataText.h"
#include "desktop/printlayout/Zerf2Design.h"
#include "desktop/printlayout/Zerf2Formuls.h"
#include "desktop/printlayout/Zerf2PagePainter.h"
#include "desktop/printlayout/qt/Zerf2QtCanvas.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <memory>

namespace vimo::zerf2 {
namespace {

// A4 in 0.01 mm, for a page that gives no size of its own.
constexpr TRect kA4{0, 0, 21000, 29700};

// Size of a page before scaling, turned with its angle. A4 stands in when there is no design, no
// painter or no positive extent.
TSize pageSize100(TZerf2FormulDefinition& def, int32_t pageDefID, int32_t angle) {
    TSize size{kA4.Right, kA4.Bottom};
    if (TZerf2FormulDesign* design = def.Graphics()) {
        std::unique_ptr<TZerf2PagePainter> painter(design->NewPagePainter(pageDefID));
        if (painter) {
            const TRect r = painter->GetRectLog(false);
            // A page reaching left of or above its origin grows by that part: Left -500 and Right
            // 21000 give a width of 21500. A positive Left or Top is not taken off.
            if (r.Right > 0 && r.Bottom > 0)
                size = {r.Right - std::min(r.Left, 0), r.Bottom - std::min(r.Top, 0)};
        }
    }
    // Angles are in tenths of a degree. The second modulo brings negative ones into 0..3599, so
    // -900 becomes 2700 and still swaps width and height.
    const int32_t quarter = ((angle % 3600) + 3600) % 3600;
    if (quarter == 900 || quarter == 2700)
        std::swap(size.cx, size.cy);
    return size;
}

// Gives the scale in percent, or a negative mark that fitScale resolves: -1 stretches an axis on
// its own, -2 keeps the proportions. The automatic method starts at 100.
TScaleXY sheetScale(const TRLargePages& sheet, TPageScaleMethod method) {
    switch (method) {
    case psm_scale:
        return sheet.Scale;
    case psm_Justify:
        return {-1, -1};
    case psm_ProportionalJustify:
        return {-2, -2};
    default:
        return {100, 100};
    }
}

// A fitted axis takes the fit size; two proportional axes take the smaller; one proportional
// axis follows the other.
TScaleXY fitScale(TScaleXY s, TSize size, TSize fit) {
    if (s.scaleX > 0 && s.scaleY > 0)
        return s;
    // Positive and zero scales pass through unchanged; negative ones are replaced below.
    TScaleXY r = s;
    // A width of 21000 on a fit width of 19800 gives 94.29 percent. An empty size gives 0 instead
    // of a division by zero.
    if (s.scaleX < 0)
        r.scaleX = size.cx > 0 ? 100.0 * fit.cx / size.cx : 0;
    if (s.scaleY < 0)
        r.scaleY = size.cy > 0 ? 100.0 * fit.cy / size.cy : 0;
    // With 94.29 across and 90.91 down both axes become 90.91, the larger scale that still fits
    // both ways.
    if (s.scaleX == -2 && s.scaleY == -2)
        r.scaleX = r.scaleY = std::min(r.scaleX, r.scaleY);
    else if (s.scaleX == -2)
        r.scaleX = r.scaleY;
    else if (s.scaleY == -2)
        r.scaleY = r.scaleX;
    return r;
}

TRect unionOf(const std::vector<TPlacedPage>& pages) {
    TRect u{};
    bool first = true;
    for (const TPlacedPage& p : pages) {
        // The first page seeds the union. Starting from the zero rectangle would pull the paper's
        // corner in, so pages beginning at 500 would seem to begin at 0. No pages give a zero
        // rectangle.
        if (first) {
            u = p.Rect;
            first = false;
            continue;
        }
        u = {std::min(u.Left, p.Rect.Left), std::min(u.Top, p.Rect.Top),
             std::max(u.Right, p.Rect.Right), std::max(u.Bottom, p.Rect.Bottom)};
    }
    return u;
}

// A document title made a file name: no character that names a folder or is not allowed in
// a name, so the file stays in the PDF folder.
// A title as a file name: characters no file name may hold dropped, runs of spaces made one,
// no space or dot at either end (a title padded with spaces gave "Łucja  .PDF").
std::u16string fileNameOf(const std::u16string& title) {
    std::u16string out;
    for (char16_t c : title) {
        // Control characters and the nine reserved ones are dropped before spaces are looked at,
        // so "A / B" becomes "A B" and not a name with two spaces.
        if (c < 0x20 || std::u16string_view(u"\\/:*?\"<>|").find(c) != std::u16string_view::npos)
            continue;
        if (c == u' ' && (out.empty() || out.back() == u' '))
            continue;
        out += c;
    }
    // The extension is set aside so that the trimming below reaches the end of the name itself. It
    // is known in all capitals or all small letters, and a bare ".PDF" counts as a name, not an
    // extension.
    const bool hasExt = out.size() > 4 && (out.ends_with(u".PDF") || out.ends_with(u".pdf"));
    std::u16string ext;
    if (hasExt) {
        ext = out.substr(out.size() - 4);
        out.resize(out.size() - 4);
    }
    while (!out.empty() && (out.back() == u' ' || out.back() == u'.'))
        out.pop_back();
    return out + ext;
}

// Applies a percentage and rounds to the nearest unit: 21000 at 50 gives 10500.
int32_t scaled(int32_t v, double scale) {
    return static_cast<int32_t>(std::lround(v * scale / 100.0));
}

} // namespace

TZerf2VCLCustomPrintDocument::TZerf2VCLCustomPrintDocument() = default;

TZerf2VCLCustomPrintDocument::~TZerf2VCLCustomPrintDocument() {
    if (FPrinter)
        FPrinter->ReleaseRef();
}

print::TKUVOLIBCustomPrinter& TZerf2VCLCustomPrintDocument::Printer() {
    if (!FPrinter) {
        // release() takes the pointer out of its owner; from then on the reference added below
        // keeps the printer, and the destructor or SetPrinter gives it back.
        FPrinter = print::CreatePrinterByClassName(u"TKUVOLIBPrinter").release();
        if (!FPrinter)
            throw PolishError(u"Brak drukarki.");
        FPrinter->AddRef();
    }
    return *FPrinter;
}

void TZerf2VCLCustomPrintDocument::SetPrinter(print::TKUVOLIBCustomPrinter* printer) {
    // The new reference is taken before the old one is dropped, so setting the printer already
    // held can't destroy it in between. Null leaves no printer, and the next Printer() call makes
    // one.
    if (printer)
        printer->AddRef();
    if (FPrinter)
        FPrinter->ReleaseRef();
    FPrinter = printer;
}

// Goes from sheet to document ID to document to definition, and gives null when a step finds
// nothing; callers then lay out or paint nothing.
TZerf2FormulDefinition* TZerf2VCLCustomPrintDocument::definitionOf(int32_t setupIndex) const {
    if (!Formuls)
        return nullptr;
    const TZerf2FormulData* doc =
        Formuls->Formuls().DocumentByID(FPagesSetup.FormulDataID(setupIndex));
    return doc ? doc->Definition() : nullptr;
}

std::vector<TPlacedPage>
TZerf2VCLCustomPrintDocument::LayoutSheet(int32_t setupIndex, const print::TPrinterMargins& m) {
    TRLargePages* sheet = FPagesSetup.LargePage(setupIndex);
    TZerf2FormulDefinition* def = definitionOf(setupIndex);
    if (!sheet || !def)
        return {};
    // Printing the "dt" layers alone counts as data only, which turns off the automatic shift and
    // fit. The text must be exactly "dt"; a longer list with it does not count.
    return LayoutSheetPages(*sheet, *def, m, DualPagesMode, VisibleLayersSymbols == u"dt");
}

std::vector<TPlacedPage> LayoutSheetPages(const TRLargePages& sheetSetup,
                                          TZerf2FormulDefinition& definition,
                                          const print::TPrinterMargins& m, bool DualPagesMode,
                                          bool onlyData) {
    std::vector<TPlacedPage> placed;
    const TRLargePages* sheet = &sheetSetup;
    TZerf2FormulDefinition* def = &definition;
    // The fit leaves one percent of the printable area free, half of it on each side. For a width
    // of 20000 the fit is 19800 and pages start 100 in from the margin.
    const TSize fit{m.sheetAreaW - m.sheetAreaW / 100, m.sheetAreaH - m.sheetAreaH / 100};
    TPageScaleMethod method = sheet->ScaleMethod;
    // A second pass runs only when the automatic method finds the pages larger than the printable
    // area and changes to a proportional fit.
    for (int pass = 0; pass < 2; ++pass) {
        placed.clear();
        const TScaleXY s = sheetScale(*sheet, method);
        // True when at least one axis has no fixed positive scale.
        const bool fitted = !(s.scaleX > 0 && s.scaleY > 0);
        // A fitted axis ignores the stored position, but the first small page's correction still
        // moves it.
        const TPoint correct0 =
            sheet->SmallPages.empty() ? TPoint{} : sheet->SmallPages[0].PagePosCorrect;
        TPoint previous{};
        for (size_t k = 0; k < sheet->SmallPages.size(); ++k) {
            const TRPageSetup& sp = sheet->SmallPages[k];
            TPlacedPage p;
            p.SmallPageIndex = static_cast<int32_t>(k);
            p.PageDefID = sp.PageDefID;
            p.Angle = sp.PageAngle + sheet->PageAngle;
            const TSize size = pageSize100(*def, sp.PageDefID, p.Angle);
            // In dual mode a fitted sheet is first laid out at full size; the scale for the whole
            // pair comes after the loop, when its total extent is known.
            p.Scale = DualPagesMode && fitted ? TScaleXY{100, 100} : fitScale(s, size, fit);
            TPoint pos;
            if (!DualPagesMode) {
                // In single mode the stored position counts from the paper's corner. Each fitted
                // axis is then replaced by the start of the fit area.
                pos = {sp.PagePos.X + sp.PagePosCorrect.X, sp.PagePos.Y + sp.PagePosCorrect.Y};
                if (s.scaleX <= 0)
                    pos.X = m.LeftMarg + m.sheetAreaW / 200 + correct0.X;
                if (s.scaleY <= 0)
                    pos.Y = m.TopMarg + m.sheetAreaH / 200 + correct0.Y;
            } else {
                // In dual mode a position counts from the page before it. From the second page on
                // it is a distance between pages, so it shrinks with them: 21000 at 50 percent
                // becomes 10500. The test relies on the order of the method values.
                TPoint own = sp.PagePos;
                if (k > 0 && method < psm_Justify)
                    own = {scaled(own.X, s.scaleX), scaled(own.Y, s.scaleY)};
                pos = {previous.X + own.X + sp.PagePosCorrect.X,
                       previous.Y + own.Y + sp.PagePosCorrect.Y};
                // The correction is left out here, so correcting one page does not move those
                // after it.
                previous = {previous.X + own.X, previous.Y + own.Y};
            }
            p.Rect = {pos.X, pos.Y, pos.X + scaled(size.cx, p.Scale.scaleX),
                      pos.Y + scaled(size.cy, p.Scale.scaleY)};
            placed.push_back(p);
        }
        if (DualPagesMode && fitted && !placed.empty()) {
            // The sheet's pages are fitted as a whole.
            const TRect u = unionOf(placed);
            // Two 21000 by 29700 pages side by side measure 42000 by 29700. On a fit of 27720 by
            // 19800 the axes give 66 and 66.67 percent, so a proportional fit uses 66 and the
            // second page starts 13860 after the first.
            const TScaleXY whole = fitScale(s, {u.Right - u.Left, u.Bottom - u.Top}, fit);
            for (TPlacedPage& p : placed) {
                const int32_t w = p.Rect.Right - p.Rect.Left, h = p.Rect.Bottom - p.Rect.Top;
                const TPoint at{m.LeftMarg + m.sheetAreaW / 200 + correct0.X +
                                    scaled(p.Rect.Left - u.Left, whole.scaleX),
                                m.TopMarg + m.sheetAreaH / 200 + correct0.Y +
                                    scaled(p.Rect.Top - u.Top, whole.scaleY)};
                p.Scale = whole;
                p.Rect = {at.X, at.Y, at.X + scaled(w, whole.scaleX),
                          at.Y + scaled(h, whole.scaleY)};
            }
        }
        // Fixed scales, fitted sheets and data printed alone keep the positions they have. The
        // fitted second pass also ends here.
        if (method != psm_auto || fitted || onlyData || placed.empty())
            break;
        // Kept on the paper: moved inside the printable area, or fitted when it is larger.
        const TRect u = unionOf(placed);
        if (u.Right - u.Left > m.sheetAreaW || u.Bottom - u.Top > m.sheetAreaH) {
            method = psm_ProportionalJustify;
            continue;
        }
        // The pages move together, so their spacing holds. They are kept 1 mm inside the printable
        // area where there is room.
        TPoint shift{};
        const int32_t maxRight = m.sheetWidth - m.RightMarg - 100;
        const int32_t maxBottom = m.sheetHeight - m.BottomMarg - 100;
        if (u.Right > maxRight)
            shift.X = maxRight - u.Right;
        if (u.Bottom > maxBottom)
            shift.Y = maxBottom - u.Bottom;
        // The left and top edges are tested last and win when both sides can't be met. With
        // margins of 500 on a 21000 sheet, a union from 0 to 19900 moves by 600 and ends at 20500,
        // past the preferred 20400 but still printable.
        if (u.Left + shift.X < m.LeftMarg + 100)
            shift.X = m.LeftMarg + 100 - u.Left;
        if (u.Top + shift.Y < m.TopMarg + 100)
            shift.Y = m.TopMarg + 100 - u.Top;
        for (TPlacedPage& p : placed)
            p.Rect = {p.Rect.Left + shift.X, p.Rect.Top + shift.Y, p.Rect.Right + shift.X,
                      p.Rect.Bottom + shift.Y};
        break;
    }
    return placed;
}

// False means the user cancelled the file dialog; all other outcomes let the job go on. It reads
// FPrinter directly, so the caller must have called Printer() first.
bool TZerf2VCLCustomPrintDocument::choosePdfFileName() {
    auto* pdf = dynamic_cast<print::TKUVOLIBPDFPrinter*>(FPrinter);
    // Nothing to choose for a paper printer, for a PDF printer that already has a name, or without
    // documents.
    if (!pdf || !pdf->GetPDFFileName().empty() || !Formuls)
        return true;
    std::vector<std::u16string> titles;
    TZerf2Formuls& f = Formuls->Formuls();
    for (int32_t i = 0; i < f.DocumentCount(); ++i)
        if (!f.Documents(i)->Title.empty())
            titles.push_back(f.Documents(i)->Title);
    // Titles are counted, not documents: three documents with one title between them need no
    // dialog.
    if (titles.size() == 1) {
        pdf->SetPDFFileName(fileNameOf(titles[0]));
        return true;
    }
    if (titles.empty())
        return true;
    FileDialogRequest request;
    request.defaultExt = u".PDF";
    request.initialDir = pdf->Config().TempFolderPDF || pdf->Config().FolderPDF.empty()
                             ? utf8ToUtf16(GetTempDir())
                             : pdf->Config().FolderPDF;
    // The extension is added before cleaning, so spaces at the end of the title are trimmed in
    // front of it.
    request.fileName = fileNameOf(u"Pierwszy w pliku - " + titles[0] + u".PDF");
    const auto chosen = uiServices().saveFile(request);
    if (!chosen)
        return false;
    pdf->SetPDFFileName(*chosen);
    return true;
}

// Paints one sheet on the page the printer has open; starting pages is the caller's work. Without
// a canvas, definition or design the sheet stays blank.
void TZerf2VCLCustomPrintDocument::paintSheet(int32_t setupIndex) {
    print::TKUVOLIBCustomPrinter& printer = Printer();
    QPainter* qp = printer.GetCanvas();
    TZerf2FormulDefinition* def = definitionOf(setupIndex);
    if (!qp || !def || !def->Graphics())
        return;
    const print::TPrinterMargins m = printer.GetPrinterMargins();
    const std::u16string docID = FPagesSetup.FormulDataID(setupIndex);
    const std::u16string layers =
        VisibleLayersSymbols.empty() ? AllLayerSymbols(*def->Graphics()) : VisibleLayersSymbols;
    // Field corrections apply only when the "dt" layers are printed alone.
    const std::u16string correctID =
        VisibleLayersSymbols == u"dt" ? FPagesSetup.FieldCorrectID(docID) : std::u16string();
    QPaintDevice* device = qp->device();
    const int lpx = m.lpx > 0 ? m.lpx : 96, lpy = m.lpy > 0 ? m.lpy : 96;
    for (const TPlacedPage& p : LayoutSheet(setupIndex, m)) {
        if (p.PageDefID == 0)
            continue; // the place of a page, printed empty
        std::unique_ptr<TZerf2PagePainter> painter(def->Graphics()->NewPagePainter(p.PageDefID));
        if (!painter)
            continue;
        painter->SetScale(p.Scale);
        painter->SetRotateAngle(p.Angle);
        painter->SetFieldsCorrectID(correctID);
        TZerf2QtCanvas canvas(*qp);
        const TRect bounds = painter->GetRect(&canvas, p.Scale);
        // Turns 0.01 mm into pixels, 2540 to the inch: 1000 at 600 dpi gives 236. The product is
        // taken in 64 bits so a large position can't overflow. Subtracting the painter's own left
        // edge puts the visible corner, not its origin, on the spot.
        const int dx =
            static_cast<int>(static_cast<int64_t>(p.Rect.Left) * lpx / 2540) - bounds.Left;
        const int dy = static_cast<int>(static_cast<int64_t>(p.Rect.Top) * lpy / 2540) - bounds.Top;
        qp->save();
        const int w = device ? device->width() : 1, h = device ? device->height() : 1;
        // Viewport and window have the same size, so this only moves the drawing and does not
        // scale it. The save and restore around it keep the move from reaching the next page.
        qp->setViewport(dx, dy, w, h);
        qp->setWindow(0, 0, w, h);
        // The layers and the document are handed over here and not to Paint, so this call has to
        // come first.
        painter->CreateMetaFile(&canvas, layers, docID);
        painter->Paint(&canvas, nullptr);
        qp->restore();
    }
}

bool TZerf2VCLCustomPrintDocument::PrintPagesToPrinter() {
    print::TKUVOLIBCustomPrinter& printer = Printer();
    printer.SetCopies(Copies);
    printer.SetCollate(Collate);
    printer.Title = Title;
    // A cancelled dialog returns true, because false is kept for a stopped two-sided print.
    if (!choosePdfFileName())
        return true;
    const bool toPdf = dynamic_cast<print::TKUVOLIBPDFPrinter*>(&printer) != nullptr;
    // Not the scope guard: a printer that fails to end the job ends the program, where the
    // guard would pass the error on or drop it.
    struct EndJob {
        print::TKUVOLIBCustomPrinter& p;
        ~EndJob() {
            // The job may already be closed, for instance when the user answers no at the pause,
            // so it is ended only while it is open.
            if (p.Printing())
                p.EndDoc();
        }
    } endJob{printer};
    if (!printer.BeginDoc())
        return true;
    int32_t sheets = 0;
    // The member outlives a call, so an earlier print must not decide where this one splits.
    FLastFormulDataID.clear();
    for (size_t i = 0; i < PagesToPrint.size(); ++i) {
        const TRPagesToPrint& entry = PagesToPrint[i];
        bool newPageStarted = false;
        if (i > 0 && entry.StopBeforePrint && printer.PauseInclude()) {
            bool canStop = true;
            if (OnStopBeforePrintPage)
                OnStopBeforePrintPage(entry, canStop);
            if (canStop) {
                // The job is closed before the question, so the sheets so far go to the printer
                // while the user waits to turn them over.
                printer.EndDoc();
                if (!AskYesNo(u"Uwaga",
                              u"Oczekiwanie na drukowanie strony nr." +
                                  utf8ToUtf16(std::to_string(entry.PageNo)) +
                                  u"...\nPrzełóż kartki i naciśnik \"Tak\"",
                              UiServices::Answer::Yes, UiServices::Icon::Warning))
                    return false;
                if (!printer.BeginDoc())
                    return true;
                // BeginDoc has opened a fresh page; another NewPage would put a blank sheet before
                // this one.
                newPageStarted = true;
            }
        }
        if (!newPageStarted && sheets > 0) {
            const std::u16string docID = FPagesSetup.FormulDataID(entry.PageSetupIndex);
            if (FormulsSeparate && docID != FLastFormulDataID) {
                if (toPdf) {
                    printer.NewPage();
                    // After 3 sheets a second new page leaves page 4 blank and the document starts
                    // on page 5; after 4 sheets a single one is enough.
                    if (sheets % 2 == 1)
                        printer.NewPage();
                } else {
                    printer.EndDoc();
                    printer.BeginDoc();
                }
                // The count starts again with each document, which keeps the odd and even test
                // right for the next one.
                sheets = 0;
            } else {
                printer.NewPage();
            }
        }
        // The blank sheet already exists through the page break or the job's start, so it is only
        // counted.
        if (entry.EmptyPage) {
            ++sheets;
            continue;
        }
        FLastFormulDataID = FPagesSetup.FormulDataID(entry.PageSetupIndex);
        ++sheets;
        paintSheet(entry.PageSetupIndex);
    }
    return true;
}

void CreateOrgPagesSetup(TZerf2VCLFormuls& formuls, TPagesSetup& setup,
                         const std::vector<int32_t>& documentIndexes) {
    setup.Clear();
    TZerf2Formuls& f = formuls.Formuls();
    std::vector<int32_t> indexes = documentIndexes;
    // An empty list means all documents, in the set's order.
    if (indexes.empty())
        for (int32_t i = 0; i < f.DocumentCount(); ++i)
            indexes.push_back(i);
    for (int32_t d : indexes) {
        // Indexes out of range are skipped, and so are documents without a definition, which give
        // no sheets.
        if (d < 0 || d >= f.DocumentCount())
            continue;
        TZerf2FormulData* doc = f.Documents(d);
        TZerf2FormulDefinition* def = doc->Definition();
        if (!def)
            continue;
        for (int32_t p = 0; p < def->DefaultPageCount(); ++p) {
            const TZerf2DefaultPage page = def->GetDefaultPage(p);
            const int32_t s = setup.New();
            setup.SetFormulDataID(s, doc->DocID());
            TRLargePages* sheet = setup.LargePage(s);
            sheet->FormulDefSymbol = def->Symbol;
            sheet->FormulDefVersion = def->Version;
            // Definition ID 0 marks a filler: AllPagesToPrint turns it into an empty page and
            // paintSheet draws nothing for it.
            setup.SetPageDefID(s, 0, page.EmptyPage ? 0 : page.PageDefID);
        }
    }
    // Filling in the defaults is not to count as a change to the setup.
    setup.ClearModified();
}

TPagesToPrint AllPagesToPrint(const TPagesSetup& setup) {
    TPagesToPrint pages;
    for (int32_t i = 0; i < setup.Count(); ++i) {
        TRPagesToPrint p;
        // Page numbers start at 1 for the user, while both indexes start at 0.
        p.PageNo = i + 1;
        p.PageIndex = i;
        p.PageSetupIndex = i;
        p.EmptyPage = setup.SmallPage(i, 0).PageDefID == 0;
        pages.push_back(p);
    }
    return pages;
}

} // namespace vimo::zerf2
