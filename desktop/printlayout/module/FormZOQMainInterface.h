#pragma once

// The module's three entries. Each keeps its own process-wide main object, not counted: the
// object lives while the host holds references, and the next call after its end makes a new,
// empty one.

#include "desktop/printlayout/module/FormZOQModuleCOM_TLB.h"

namespace vimo::formzoq {

// The 1.0 main object; Events replaces the callback of any earlier call.
HRESULT MainInterface_ver1_0(IFeedBack* Events, IMain_ver1_0** Main) noexcept;
// The 1.1 and 1.2 main objects; Events is kept only when the object is made.
HRESULT MainInterface_ver1_1(IMainEvents_v1_1* Events, IMain_ver1_1** Main) noexcept;
HRESULT MainInterface_ver1_2(IMainEvents_v1_1* Events, IMain_ver1_2** Main) noexcept;

} // namespace vimo::formzoq
