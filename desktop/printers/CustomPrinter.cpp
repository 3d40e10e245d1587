/*
 * Gives the printer base class its counted release and its copying of settings, and makes either
 * printer kind from its class name.
 */
#include "desktop/printers/CustomPrinter.h"

#include "desktop/printers/PDFPrinter.h"
#include "desktop/printers/SystemPrinter.h"

namespace vimo::print {

void TKUVOLIBCustomPrinter::ReleaseRef() noexcept {
    if (--RefCount <= 0)
        delete this;
}

void TKUVOLIBCustomPrinter::AssignTo(TKUVOLIBCustomPrinter& Dest) const {
    // The data goes first: it can carry an orientation of its own, which the last call then
    // settles.
    Dest.SetPrinterData(GetPrinterData());
    Dest.SetCopies(GetCopies());
    Dest.SetCollate(GetCollate());
    Dest.SetOrientation(GetOrientation());
}

std::unique_ptr<TKUVOLIBCustomPrinter> CreatePrinterByClassName(std::u16string_view AName) {
    if (AName == u"TKUVOLIBPrinter")
        return std::make_unique<TKUVOLIBPrinter>();
    if (AName == u"TKUVOLIBPDFPrinter")
        return std::make_unique<TKUVOLIBPDFPrinter>();
    return nullptr;
}

} // namespace vimo::print
