#pragma once

// The reference-counted base of the importer's objects that implement one interface.

#include "base/containers/InterfacedObject.h"

namespace vimo::importer {

template <class I> class TImportObject : public TKuvoLibInterfacedObject, public I {
public:
    HRESULT QueryInterface(const TGUID& iid, void** obj) override {
        return TKuvoLibInterfacedObject::QueryInterface(iid, obj);
    }
    int32_t _AddRef() override { return TKuvoLibInterfacedObject::_AddRef(); }
    int32_t _Release() override { return TKuvoLibInterfacedObject::_Release(); }
};

// A new object held by a ComPtr of its own class.
template <class T, class... A> ComPtr<T> MakeObject(A&&... args) {
    return ComPtr<T>(TKuvoLibInterfacedObject::New<T>(std::forward<A>(args)...));
}

// An interface pointer handed to a caller with one reference of its own.
template <class I, class T> I* HandOut(const ComPtr<T>& p) {
    if (!p)
        return nullptr;
    p->_AddRef();
    return static_cast<I*>(p.get());
}

} // namespace vimo::importer
