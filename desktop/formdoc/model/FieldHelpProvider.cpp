#include "desktop/formdoc/model/FieldHelpProvider.h"

namespace vimo::formdoc {

HRESULT TRTabPomocyEx::QueryInterface(const TGUID& iid, void** obj) {
    if (!obj)
        return E_POINTER;
    *obj = nullptr;
    // The interface has no identifier of its own; only the base one is answered.
    if (!(iid == IID_IInterface))
        return E_NOINTERFACE;
    _AddRef();
    *obj = static_cast<IInterface*>(this);
    return S_OK;
}

int32_t TRTabPomocyEx::_Release() {
    const int32_t left = --FRefCount;
    if (left == 0)
        delete this;
    return left;
}

} // namespace vimo::formdoc
