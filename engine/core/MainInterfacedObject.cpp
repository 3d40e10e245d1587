/*
 * Answers interface queries for the base: IInterface alone is recognised, success adds a
 * reference, and failure nulls the output.
 */
#include "engine/core/MainInterfacedObject.h"

namespace vimo {

HRESULT TMainInterfacedObject::QueryInterface(const TGUID& iid, void** obj) {
    if (!obj)
        return E_POINTER;
    if (iid == IID_IInterface) {
        *obj = static_cast<IInterface*>(this);
        _AddRef();
        return S_OK;
    }
    *obj = nullptr;
    return E_NOINTERFACE;
}

} // namespace vimo
