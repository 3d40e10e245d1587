#pragma once

// Holding and asking the interfaces an engine hands out, as another module does.

#include "platform/Interface.h"

namespace vimo::years_test {

// Takes over the reference an export handed out.
template <class T> ComPtr<T> own(T* p) {
    return ComPtr<T>::attach(p);
}

inline bool answers(IInterface* obj, const TGUID& iid) {
    void* p = nullptr;
    if (obj->QueryInterface(iid, &p) != S_OK)
        return false;
    static_cast<IInterface*>(p)->_Release();
    return true;
}

} // namespace vimo::years_test
