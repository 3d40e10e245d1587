/*
 * Supplies the defaults for objects without messages, hands out object numbers and resolves
 * interfaces asked for by text or by identifier.
 */
#include "engine/transfer/DataTransfer.h"

#include "platform/Export.h"

namespace vimo::transfer {
namespace {
// Shared by every object of the library; the hosts use the library from one thread.
int32_t gLastObjectId = 0;
} // namespace

IDataTransferError* TDataTransfer::getError(int32_t) {
    return nullptr;
}

int32_t TDataTransfer::errorCount() {
    return 0;
}

int32_t TDataTransfer::IDObj() {
    // 0 means no number yet; the first object asked gets 1.
    if (FID == 0)
        FID = ++gLastObjectId;
    return FID;
}

HRESULT TDataTransfer::queryInterfaceStr(std::u16string_view iid, void** obj) noexcept {
    if (obj)
        *obj = nullptr;
    TGUID guid;
    std::string ascii;
    for (char16_t c : iid) {
        // Tested before the narrowing cast, which would turn U+0141 into 'A'.
        if (c > 0x7F)
            return CO_E_IIDSTRING;
        ascii.push_back(static_cast<char>(c));
    }
    if (!tryParseGuid(ascii, guid))
        return CO_E_IIDSTRING;
    return queryInterface(guid, obj);
}

void* TDataTransferError::findInterface(const TGUID& iid) noexcept {
    if (iid == IID_IInterface)
        return static_cast<IDataTransferError*>(this);
    return nullptr;
}

} // namespace vimo::transfer
