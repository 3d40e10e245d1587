#pragma once

// Printing a form document from its screen layout: every sheet of the pages text goes onto the
// printer (or into a PDF) with its pages placed, scaled and turned as the sheet layout says.

#include "desktop/formdoc/print/SheetLayout.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vimo::print {
class TKUVOLIBCustomPrinter;
}

namespace vimo {
class TScaler;
}

namespace vimo::formdoc {

class TActiveLayers;
class TFormulData;
class TFormulPanel;

// Paints the placed pages of the sheets onto a printer whose document has begun.
class TPrinterSheetTarget final : public TSheetPrintTarget {
public:
    TPrinterSheetTarget(print::TKUVOLIBCustomPrinter& APrinter, TFormulData& AData);

    void BeginDoc() override;
    void EndDoc() override;
    void NewPage() override;
    void DrawPage(const TLogPagesRec& ASheet, const TPagesRec& APage) override;

    ~TPrinterSheetTarget();

    // The layers printed (none: all) and the lines of the correction in use (none: null).
    const TActiveLayers* Layers = nullptr;
    const std::vector<std::u16string>* CorrectLines = nullptr;

private:
    print::TKUVOLIBCustomPrinter& FPrinter;
    TFormulData& FData;
    // One printing panel for every page of the run, switched to each page in turn; made for
    // the device of the first page drawn.
    std::unique_ptr<TScaler> FScaler;
    std::unique_ptr<TFormulPanel> FPanel;
};

// The size of each page of the document at 100 %, in 0.1 mm.
TSheetPageSizes DocumentPageSizes(TFormulData& AData);

// Prints the document: the sheets of APages (one document page per sheet when empty), all of
// them or those listed, fitted to the printer's printable area. False when the printer could
// not start or the user stopped the run at a pause.
bool PrintDocument(print::TKUVOLIBCustomPrinter& APrinter, TFormulData& AData,
                   std::u16string_view APages, const std::vector<int32_t>& ASheets = {});

} // namespace vimo::formdoc
