#pragma once

// TMainInterfacedObject: the reference-counted base of nodes, messages and node lists. Its
// count starts at one and interface references never free it: its owner deletes it.

#include "platform/Interface.h"

#include <atomic>
#include <cstdint>

namespace vimo {

class TMainInterfacedObject : public IInterface {
public:
    TMainInterfacedObject() = default;
    TMainInterfacedObject(const TMainInterfacedObject&) = delete;
    TMainInterfacedObject& operator=(const TMainInterfacedObject&) = delete;
    virtual ~TMainInterfacedObject() = default;

    HRESULT QueryInterface(const TGUID& iid, void** obj) override;
    int32_t _AddRef() override { return ++refCount_; }
    // The owner frees the object; dropping the last interface reference does not.
    int32_t _Release() override { return --refCount_; }
    int32_t RefCount() const noexcept { return refCount_; }

private:
    std::atomic<int32_t> refCount_{1};
};

// Lets a class that implements further interfaces forward their IInterface slots to its
// TMainInterfacedObject base.
#define VIMO_FORWARD_IINTERFACE(Base)                                                              \
    ::vimo::HRESULT QueryInterface(const ::vimo::TGUID& iid, void** obj) override;                 \
    int32_t _AddRef() override {                                                                   \
        return Base::_AddRef();                                                                    \
    }                                                                                              \
    int32_t _Release() override {                                                                  \
        return Base::_Release();                                                                   \
    }

} // namespace vimo
