#pragma once

// Handing a document and its annexes to the form print module, field by field, and opening
// the module's print window for the set.

#include "desktop/docwindow/print/FormZOQModuleIntf.h"

#include <functional>
#include <string>
#include <vector>

namespace vimo::formdoc {
class TFormulData;
class TFormulField;
} // namespace vimo::formdoc

namespace vimo::docwindow {

struct TModulePrintOptions {
    bool hide = false;
    // 0 print, 1 create a PDF, 2 create a PDF and mail it.
    int32_t DefaultAction = 0;
    // Why a document should not be printed yet; empty when it may be.
    std::function<std::u16string(formdoc::TFormulData&)> CanOpenPrint;
};

// The text the module prints for a field; nullopt-like empty with AHasText false for fields
// that print nothing of their own (yes/no and hidden fields).
std::u16string PrintedFieldText(const formdoc::TFormulField& AField,
                                const formdoc::TFormulData& AData, bool& AHasText);

// Passes the document's kit (itself, its annexes, their annexes; each once) to a new set of
// the module and opens the set's print window. 1 when the window was opened (or prepared,
// with hide); 0 when the user went back to mend errors or the set could not be built (the
// reason is shown captioned "UWAGA!").
int32_t PrintThroughModule(IMain_ver1_0& AModule, formdoc::TFormulData& ACurrent,
                           const TModulePrintOptions& AOptions);

} // namespace vimo::docwindow
