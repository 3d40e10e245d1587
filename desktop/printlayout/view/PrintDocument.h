#pragma once

// Printing documents of a form set sheet by sheet: each sheet of the setup lays its small
// pages out on the printer's paper (scaled, fitted, kept inside the printable area) and paints
// them through the page painters onto the printer, a paper printer or the PDF printer.

#include "desktop/printers/CustomPrinter.h"
#include "desktop/printlayout/view/PagesSetup.h"

#include <functional>
#include <string>
#include <vector>

namespace vimo::zerf2 {

class TZerf2VCLFormuls;
class TZerf2FormulDefinition;

// Where one small page of a sheet goes: 0.01 mm from the paper's top-left corner.
struct TPlacedPage {
    int32_t SmallPageIndex = 0;
    int32_t PageDefID = 0;
    int32_t Angle = 0;
    TScaleXY Scale{100, 100};
    TRect Rect{}; // the page at its scale and angle, on the paper
};

class TZerf2VCLCustomPrintDocument {
public:
    TZerf2VCLCustomPrintDocument();
    ~TZerf2VCLCustomPrintDocument();
    TZerf2VCLCustomPrintDocument(const TZerf2VCLCustomPrintDocument&) = delete;
    TZerf2VCLCustomPrintDocument& operator=(const TZerf2VCLCustomPrintDocument&) = delete;

    bool Collate = false;
    int32_t Copies = 1;
    bool DualPagesMode = false;
    // Not owned.
    TZerf2VCLFormuls* Formuls = nullptr;
    // Each document prints as a job of its own; into a PDF it starts on an odd page.
    bool FormulsSeparate = false;
    TPagesToPrint PagesToPrint;
    std::u16string Title;
    // A comma text of the layer symbols printed; empty prints every layer.
    std::u16string VisibleLayersSymbols;
    // Asked before a sheet that waits for the user (manual two-sided printing).
    std::function<void(const TRPagesToPrint& page, bool& canStop)> OnStopBeforePrintPage;

    TPagesSetup& PagesSetup() noexcept { return FPagesSetup; }
    // Takes the given setup's sheets (shared).
    void SetPagesSetup(const TPagesSetup& setup) { FPagesSetup.Assign(setup); }

    // The printer, a paper printer of the system when none was given; one reference held.
    print::TKUVOLIBCustomPrinter& Printer();
    void SetPrinter(print::TKUVOLIBCustomPrinter* printer);
    print::TPrinterMargins PrinterMargins() { return Printer().GetPrinterMargins(); }

    // Prints the sheets to print; false when the user stopped a manual two-sided print.
    bool PrintPagesToPrinter();

    // The small pages of a sheet laid out on paper of the given margins.
    std::vector<TPlacedPage> LayoutSheet(int32_t setupIndex, const print::TPrinterMargins& m);

private:
    TZerf2FormulDefinition* definitionOf(int32_t setupIndex) const;
    bool choosePdfFileName();
    void paintSheet(int32_t setupIndex);

    TPagesSetup FPagesSetup;
    print::TKUVOLIBCustomPrinter* FPrinter = nullptr;
    std::u16string FLastFormulDataID;
};

// The small pages of a sheet laid out on paper of the given margins (0.01 mm from the paper's
// corner): scaled or fitted by the sheet's method and, by the automatic method, kept inside the
// printable area or fitted when larger.
std::vector<TPlacedPage> LayoutSheetPages(const TRLargePages& sheet,
                                          TZerf2FormulDefinition& definition,
                                          const print::TPrinterMargins& margins, bool dualPagesMode,
                                          bool onlyData);

// The sheets of the documents of a form set: one sheet for each page of each document's
// definition (documents in the set's order, or only those named), every small page at its
// place; the sheet of a filler page prints as an empty sheet.
void CreateOrgPagesSetup(TZerf2VCLFormuls& formuls, TPagesSetup& setup,
                         const std::vector<int32_t>& documentIndexes = {});
// Every sheet of a setup, in order.
TPagesToPrint AllPagesToPrint(const TPagesSetup& setup);

} // namespace vimo::zerf2
