// The engine's export of the receipt read-out; the engines of both years carry it.

#include "engine/settlement/CurrentReceipt.h"

#include "engine/exports/include/EngineExports.h"
#include "platform/Bstr.h"
#include "platform/Export.h"

using namespace vimo;

VIMO_EXPORT BSTR ExtractCurrentUPO(const char16_t* AStatus) {
    return guardExport(BSTR(nullptr),
                       [&] { return allocBstr(efiling::ExtractCurrentUPO(bstrView(AStatus))); });
}
