#pragma once

#include "engine/transfer/InterfaceNames.h"

#include <atomic>
#include <cstdint>

namespace vimo::transfer {

// The reference-counted base of every object the engine hands to a host. The count starts at
// 0, so the first interface reference taken owns the object. The object carries no interface
// of its own: each concrete class adds the interface it shows through InterfaceFace, so that
// a typed interface and its parent share one table.
class TMainInterfacedObject {
public:
    TMainInterfacedObject() = default;
    TMainInterfacedObject(const TMainInterfacedObject&) = delete;
    TMainInterfacedObject& operator=(const TMainInterfacedObject&) = delete;

    int32_t addRef() noexcept { return ++FRefCount; }
    // Ignored (0) while the object is being destroyed, so releases made by its own parts during
    // destruction never free it twice.
    int32_t release() noexcept;
    HRESULT queryInterface(const TGUID& iid, void** obj) noexcept;

    bool AutoFree() const noexcept { return FAutoFree; }
    void SetAutoFree(bool value) noexcept { FAutoFree = value; }
    int32_t _RefCount() const noexcept { return FRefCount.load(); }
    bool IsDestroyed() const noexcept { return FIsDestroyed; }

    // Frees the object once; later calls (from parts released during destruction) do nothing.
    void destroy() noexcept;

    // The interface pointer of the object for iid, not referenced; null when not implemented.
    virtual void* findInterface(const TGUID& iid) noexcept = 0;

protected:
    virtual ~TMainInterfacedObject() = default;
    // Runs once, before the memory goes; derived classes release what they hold here or in
    // their destructors.
    virtual void beforeDestruction() noexcept {}
    // Told after a release that left the object alive, with the references left; the object
    // may be freed by what this does, so nothing may touch it afterwards.
    virtual void released(int32_t count) noexcept {}
    void markDestroyed() noexcept { FIsDestroyed = true; }

private:
    bool FAutoFree = true;
    bool FIsDestroyed = false;
    std::atomic<int32_t> FRefCount{0};
};

// Implements the three IInterface slots of Intf by forwarding to the object Self, which
// derives from TMainInterfacedObject and from this face.
template <class Intf, class Self> class InterfaceFace : public Intf {
public:
    HRESULT QueryInterface(const TGUID& iid, void** obj) override {
        return self().queryInterface(iid, obj);
    }
    int32_t _AddRef() override { return self().addRef(); }
    int32_t _Release() override { return self().release(); }

protected:
    Self& self() noexcept { return static_cast<Self&>(*this); }
};

// Adds the events sink told when destruction begins; the sink is held by reference.
class TMainInterfacedObjectWithEvents : public TMainInterfacedObject {
public:
    TMainInterfacedObjectWithEvents();

    IKuvoLibInterfaceEvents* Events() const noexcept { return FEvents.get(); }
    void SetEvents(IKuvoLibInterfaceEvents* value) {
        FEvents = ComPtr<IKuvoLibInterfaceEvents>(value);
    }

    void* findInterface(const TGUID& iid) noexcept override;

protected:
    void beforeDestruction() noexcept override;

private:
    class KuvoFace final : public IKuvoLibInterface {
    public:
        explicit KuvoFace(TMainInterfacedObjectWithEvents& owner) : owner_(owner) {}
        HRESULT QueryInterface(const TGUID& iid, void** obj) override {
            return owner_.queryInterface(iid, obj);
        }
        int32_t _AddRef() override { return owner_.addRef(); }
        int32_t _Release() override { return owner_.release(); }
        void SetEvents(IKuvoLibInterfaceEvents* value) override { owner_.SetEvents(value); }
        IKuvoLibInterfaceEvents* GetEvents() override {
            auto* e = owner_.Events();
            if (e)
                e->_AddRef();
            return e;
        }

    private:
        TMainInterfacedObjectWithEvents& owner_;
    };

    KuvoFace FKuvoFace;
    ComPtr<IKuvoLibInterfaceEvents> FEvents;
};

// Converts a caller's result into an interface pointer of the given type with a reference.
template <class Intf> Intf* referenced(Intf* p) noexcept {
    if (p)
        p->_AddRef();
    return p;
}

} // namespace vimo::transfer
