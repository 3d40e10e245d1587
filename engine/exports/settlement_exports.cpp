// The engine's exports of the settlement conversion.

#include "engine/settlement/KonwerterZestawu.h"
#include "engine/transfer/TransferSet.h"

#include "engine/exports/include/EngineExports.h"
#include "platform/Bstr.h"
#include "platform/Export.h"

using namespace vimo;
using namespace vimo::dti;

namespace {

// Whether the object is a set this engine made. Anything else is refused before the converter
// sees it: a host must not be told that a foreign object converts cleanly.
bool IsOwnSet(IDataTransferSet* ASet) {
    if (!ASet)
        return false;
    void* impl = nullptr;
    if (ASet->QueryInterface(transfer::IID_TDataTransferSetImpl, &impl) != S_OK || !impl)
        return false;
    static_cast<IDataTransferSet*>(impl)->_Release();
    return true;
}

// Bytes beyond the last kind are taken as an undefined kind, as the set factory does.
TDataTransfer_RodzajRozliczenia KindOf(uint8_t ARodzajRozliczenia) {
    return ARodzajRozliczenia <= uint8_t{rrMalzonkowOsobno}
               ? static_cast<TDataTransfer_RodzajRozliczenia>(ARodzajRozliczenia)
               : rrUndefined;
}

} // namespace

VIMO_EXPORT uint8_t CheckConvertRodzajRozliczenia(IDataTransferSet* ASet,
                                                  uint8_t ARodzajRozliczenia, BSTR* AObstacles) {
    if (AObstacles)
        *AObstacles = nullptr;
    return guardExport(uint8_t{0}, [&]() -> uint8_t {
        if (!IsOwnSet(ASet))
            return 0;
        std::u16string obstacles;
        const bool clean = settlement::CheckConversion(ASet, KindOf(ARodzajRozliczenia), obstacles);
        if (AObstacles)
            *AObstacles = allocBstr(obstacles);
        return clean ? 1 : 0;
    });
}

VIMO_EXPORT IDataTransferSet* TransformZestawToRodzajRozliczenia(IDataTransferSet* ASet,
                                                                 uint8_t ARodzajRozliczenia) {
    return guardExport(static_cast<IDataTransferSet*>(nullptr), [&] {
        return settlement::TransformZestaw(ASet, KindOf(ARodzajRozliczenia));
    });
}
