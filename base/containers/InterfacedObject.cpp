/*
 * Implements reference counting, interface lookup and the chain of error lines from an object to
 * its parents. An object destroys itself when its last reference is released, or through Free when
 * none is held. A registering child adds itself to its parent in its constructor and leaves in its
 * destructor, holding one reference on the parent in between. The parent's list holds plain
 * pointers and owns no child.
 */
#include "base/containers/InterfacedObject.h"

#include "base/text/StringRoutines.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <algorithm>

namespace vimo {

HRESULT TKuvoLibInterfacedObject::QueryInterface(const TGUID& iid, void** obj) {
    if (!obj)
        return E_POINTER;
    void* found = iid == IID_IInterface ? static_cast<IInterface*>(this) : interfaceFor(iid);
    *obj = found;
    if (!found)
        return E_NOINTERFACE;
    // The reference is taken only for an interface that was found; on failure the caller gets null
    // and has nothing to release.
    _AddRef();
    return S_OK;
}

void* TKuvoLibInterfacedObject::interfaceFor(const TGUID&) {
    return nullptr;
}

int32_t TKuvoLibInterfacedObject::_AddRef() {
    return FRefCount.fetch_add(1) + 1;
}

int32_t TKuvoLibInterfacedObject::_Release() {
    const int32_t v = FRefCount.fetch_sub(1) - 1;
    // Releases made while the object is being destroyed must not destroy it again.
    if (FIsDestroyed)
        return FRefCount.load();
    if (v == 0)
        destroy();
    // The object may be gone by now, so only the local copy of the count may be used.
    return v;
}

void TKuvoLibInterfacedObject::Free() {
    if (FRefCount.load() != 0)
        throw PolishError(u"Nieprawidłowa operacja na wskaźniku.");
    destroy();
}

void TKuvoLibInterfacedObject::destroy() {
    FIsDestroyed = true;
    delete this;
}

TKuvoMainObjectNOCOM::TKuvoMainObjectNOCOM(TKuvoMainObjectNOCOM* parent, bool noParentRef_)
    : FParent(parent), noParentRef(noParentRef_) {
    if (FParent && !noParentRef)
        FParent->AddObj(this);
}

// Leaving the parent drops this child's reference and may destroy the parent, so FParent must not
// be used after it. An object made with noParentRef holds no reference, yet the error methods
// still follow FParent, so that parent must outlive it.
TKuvoMainObjectNOCOM::~TKuvoMainObjectNOCOM() {
    FErrors.clear();
    if (FParent && !noParentRef)
        FParent->RemoveObj(this);
}

void* TKuvoMainObjectNOCOM::interfaceFor(const TGUID& iid) {
    // The cast matters: IBase is a second base, so its address must be computed before the type is
    // lost in void*.
    return iid == IID_IBase ? static_cast<IBase*>(this) : nullptr;
}

// Drops a line that equals a stored one when case is ignored; the same number with another text is
// kept.
void TKuvoMainObjectNOCOM::addLine(std::u16string line) {
    const std::u16string key = toUpperPl(line);
    for (const auto& l : FErrors)
        if (toUpperPl(l) == key)
            return;
    FErrors.push_back(std::move(line));
}

void TKuvoMainObjectNOCOM::AddError(int32_t number) {
    addLine(utf8ToUtf16(std::to_string(number)) + u"=");
}

// Joins the parts with single spaces: number 7 with "a" and "b" gives "7=a b".
void TKuvoMainObjectNOCOM::AddError(int32_t number,
                                    std::initializer_list<std::u16string_view> parts) {
    std::u16string line = utf8ToUtf16(std::to_string(number)) + u"=";
    bool first = true;
    for (auto p : parts) {
        if (!first)
            line += u" ";
        line += p;
        first = false;
    }
    addLine(std::move(line));
}

void TKuvoMainObjectNOCOM::AddObj(TKuvoMainObjectNOCOM* child) {
    _AddRef();
    FObjList.push_back(child);
}

// Releases only when the child was listed, which keeps one reference per entry. The release comes
// last because it may destroy this object.
void TKuvoMainObjectNOCOM::RemoveObj(TKuvoMainObjectNOCOM* child) {
    auto it = std::find(FObjList.begin(), FObjList.end(), child);
    if (it == FObjList.end())
        return;
    FObjList.erase(it);
    _Release();
}

int32_t TKuvoMainObjectNOCOM::ErrorCount() {
    int32_t n = 0;
    for (auto* o = this; o; o = o->FParent)
        n += static_cast<int32_t>(o->FErrors.size());
    return n;
}

HRESULT TKuvoMainObjectNOCOM::ErrorsClear() {
    for (auto* o = this; o; o = o->FParent)
        o->FErrors.clear();
    return S_OK;
}

// Indexes run through the object's own lines first, then each parent's. With two own lines, index
// 3 becomes index 1 in the parent. An index outside the chain, or a line whose number cannot be
// read, gives 0 with S_OK.
HRESULT TKuvoMainObjectNOCOM::Get_Errors(int32_t index, int32_t* value) {
    if (!value)
        return E_POINTER;
    *value = 0;
    if (index < 0)
        return S_OK;
    for (auto* o = this; o; o = o->FParent) {
        if (index < static_cast<int32_t>(o->FErrors.size())) {
            int64_t number = 0;
            if (TryStrToIntVal(GetNamePart(o->FErrors[static_cast<size_t>(index)]), number))
                *value = static_cast<int32_t>(number);
            return S_OK;
        }
        index -= static_cast<int32_t>(o->FErrors.size());
    }
    return S_OK;
}

} // namespace vimo
