// An engine library that offers a set but none of the other exports (no ExternalTables): the
// program must start with it and hand no dictionary over.
#include "engine/transfer/include/DataTransferIntf.h"
#include "platform/Export.h"

VIMO_EXPORT vimo::dti::IDataTransferSet* CreateDataTransferSet(uint8_t) {
    return nullptr;
}

VIMO_EXPORT BSTR LimitPodatkowyAsText(const char16_t*, int32_t) {
    return vimo::allocBstr(u"1 000 zł");
}
