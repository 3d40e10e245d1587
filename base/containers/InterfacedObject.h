#pragma once

#include "platform/Interface.h"

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace vimo {

// The reference-counted base of objects handed across module borders. A new object holds
// one reference until AfterConstruction, so that references taken and dropped inside a
// constructor cannot destroy it; make objects with New<T>(...).
class TKuvoLibInterfacedObject : public IInterface {
public:
    TKuvoLibInterfacedObject() = default;
    TKuvoLibInterfacedObject(const TKuvoLibInterfacedObject&) = delete;
    TKuvoLibInterfacedObject& operator=(const TKuvoLibInterfacedObject&) = delete;

    template <typename T, typename... A> static T* New(A&&... args) {
        T* object = new T(std::forward<A>(args)...);
        object->AfterConstruction();
        return object;
    }

    void AfterConstruction() noexcept { FRefCount.fetch_sub(1); }

    HRESULT QueryInterface(const TGUID& iid, void** obj) override;
    int32_t _AddRef() override;
    int32_t _Release() override;

    int32_t RefCount() const noexcept { return FRefCount.load(); }
    // Frees an object used through a plain pointer; refused with PolishError while any
    // reference is held.
    void Free();

protected:
    virtual ~TKuvoLibInterfacedObject() = default;
    // The interfaces an object answers besides IInterface; null when none.
    virtual void* interfaceFor(const TGUID& iid);

private:
    void destroy();

    bool FIsDestroyed = false;
    std::atomic<int32_t> FRefCount{1};
};

// Adds the four automation entry points, each doing nothing and answering success.
class TKuvoAutoObjectNoCOM : public TKuvoLibInterfacedObject {
public:
    HRESULT GetIDsOfNames(const TGUID*, void*, int32_t, int32_t, void*) { return S_OK; }
    HRESULT GetTypeInfo(int32_t, int32_t, void*) { return S_OK; }
    HRESULT GetTypeInfoCount(int32_t*) { return S_OK; }
    HRESULT Invoke(int32_t, const TGUID*, int32_t, uint16_t, void*, void*, void*, void*) {
        return S_OK;
    }
};

inline constexpr TGUID IID_IBase = {
    0x1EF4779A, 0x00E4, 0x4E10, {0x8C, 0xD3, 0x5B, 0x48, 0xEC, 0xE7, 0x44, 0x5D}};

// Error lines of an object and of its parents.
struct IBase : IInterface {
    virtual int32_t ErrorCount() = 0;
    virtual HRESULT ErrorsClear() = 0;
    virtual HRESULT Get_Errors(int32_t index, int32_t* value) = 0;

protected:
    ~IBase() = default;
};

// An object that collects error lines ("number=text") and registers with a parent, which
// each registered child keeps alive.
class TKuvoMainObjectNOCOM : public TKuvoAutoObjectNoCOM, public IBase {
public:
    // noParentRef: the object does not register with its parent.
    explicit TKuvoMainObjectNOCOM(TKuvoMainObjectNOCOM* parent, bool noParentRef = false);

    HRESULT QueryInterface(const TGUID& iid, void** obj) override {
        return TKuvoLibInterfacedObject::QueryInterface(iid, obj);
    }
    int32_t _AddRef() override { return TKuvoLibInterfacedObject::_AddRef(); }
    int32_t _Release() override { return TKuvoLibInterfacedObject::_Release(); }

    void AddError(int32_t number);
    void AddError(int32_t number, std::initializer_list<std::u16string_view> parts);
    void AddObj(TKuvoMainObjectNOCOM* child);
    void RemoveObj(TKuvoMainObjectNOCOM* child);
    int32_t ObjectCount() const noexcept { return static_cast<int32_t>(FObjList.size()); }
    TKuvoMainObjectNOCOM* GetObjects(int32_t index) const {
        return FObjList.at(static_cast<size_t>(index));
    }
    TKuvoMainObjectNOCOM* Parent() const noexcept { return FParent; }
    const std::vector<std::u16string>& ErrorLines() const noexcept { return FErrors; }

    int32_t ErrorCount() override;
    HRESULT ErrorsClear() override;
    HRESULT Get_Errors(int32_t index, int32_t* value) override;

protected:
    ~TKuvoMainObjectNOCOM() override;
    void* interfaceFor(const TGUID& iid) override;

private:
    void addLine(std::u16string line);

    std::vector<std::u16string> FErrors;
    std::vector<TKuvoMainObjectNOCOM*> FObjList;
    TKuvoMainObjectNOCOM* FParent = nullptr;
    bool noParentRef = false;
};

} // namespace vimo
