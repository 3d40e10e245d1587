#pragma once

// The form print module the document window prints through: an outside library
// "libPrintZOQModule.so" in the program's folder, else the program's own export of the same
// entry. Bound once and kept for the rest of the run.

#include "desktop/docwindow/print/FormZOQModuleIntf.h"

#include <functional>
#include <string>

namespace vimo::docwindow {

// Makes the callback object handed to the module when it is bound; replaceable by the
// tax-return window before any window binds the module.
std::function<ComPtr<IFeedBack>()>& FeedBackClass();

// The module's main interface; null when neither the library nor the program's own export
// gives one. The first call binds, later calls give what the first one got.
ComPtr<IMain_ver1_0> GetPrintModule();

// The module's main interface when one is bound; null otherwise (binds nothing).
ComPtr<IMain_ver1_0> BoundPrintModule();

// Where the module library is looked for (with a trailing "/"); the program's folder by
// default. Forgets a module already bound, so that the next GetPrintModule binds again.
void SetPrintModuleFolder(std::string folder);

} // namespace vimo::docwindow
