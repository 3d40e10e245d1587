/*
 * Ties an object's life to its reference count: the last release leads to destroy, which marks the
 * object, lets it clean up and deletes it.
 */
#include "engine/transfer/MainInterfacedObject.h"

namespace vimo::transfer {

int32_t TMainInterfacedObject::release() noexcept {
    if (FIsDestroyed)
        return 0;
    const int32_t count = --FRefCount;
    // Without FAutoFree the object outlives a count of zero until destroy is called.
    if (count == 0 && FAutoFree)
        destroy();
    else if (count > 0)
        released(count);
    return count;
}

HRESULT TMainInterfacedObject::queryInterface(const TGUID& iid, void** obj) noexcept {
    if (!obj)
        return E_POINTER;
    void* p = findInterface(iid);
    *obj = p;
    if (!p)
        return E_NOINTERFACE;
    addRef();
    return S_OK;
}

void TMainInterfacedObject::destroy() noexcept {
    if (FIsDestroyed)
        return;
    // Set before the clean-up, so that a release made during it returns 0 instead of destroying
    // again.
    FIsDestroyed = true;
    beforeDestruction();
    FRefCount = 0;
    delete this;
}

TMainInterfacedObjectWithEvents::TMainInterfacedObjectWithEvents() : FKuvoFace(*this) {}

void* TMainInterfacedObjectWithEvents::findInterface(const TGUID& iid) noexcept {
    if (iid == IID_IKuvoLibInterface)
        return static_cast<IKuvoLibInterface*>(&FKuvoFace);
    return nullptr;
}

void TMainInterfacedObjectWithEvents::beforeDestruction() noexcept {
    // The sink may look at the object, so it hears of the destruction before anything goes.
    if (auto events = std::move(FEvents))
        events->OnDestroy(&FKuvoFace);
}

} // namespace vimo::transfer
