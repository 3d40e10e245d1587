/*
 * Adapts host calls on forms and sets to the operations of the objects behind them. A slot reaches
 * its object through obj(), calls the operation, and turns the result into a BSTR, a referenced
 * interface pointer, a 0/1 byte or a malloc'ed array. Where a slot runs inside guardExport(), a
 * failure yields the neutral value given as its first argument. The host takes over the references
 * and memory it is handed.
 */
#pragma once

// The interface slots of transfer forms and of sets: each converts between the binding's types
// and the object's operations, and lets no exception out.

#include "engine/transfer/CustomDataTransferSet.h"
#include "engine/transfer/DataTransferForm.h"
#include "engine/transfer/DataTransferItem.h"

#include <cstdlib>
#include <cstring>

namespace vimo::transfer {

template <class Intf, class Self> class FormFace : public DataTransferFace<Intf, Self> {
protected:
    // Self must derive from TDataTransferForm. The this-> is required because self() comes from a
    // base that depends on the template parameters and would not be found otherwise.
    TDataTransferForm& obj() { return static_cast<TDataTransferForm&>(this->self()); }
    // Both f() and allocBstr() run inside the guard, so a failure in the operation or in the
    // conversion ends as a null BSTR.
    template <class F> BSTR text(F&& f) {
        return guardExport(BSTR(nullptr), [&] { return allocBstr(f()); });
    }
    // intf() adds no reference, so referenced() takes the one the host will release. A missing
    // item is tested first, because intf() cannot be called on null.
    static IDataTransferItem* ref(TDataTransferItem* item) {
        return referenced(item ? item->intf() : nullptr);
    }
    template <class F> IDataTransferItem* item(F&& f) {
        return guardExport(static_cast<IDataTransferItem*>(nullptr), [&] { return ref(f()); });
    }

public:
    uint8_t Modified() override {
        // The cast gives the lambda the same type as the fallback; the bare conditional would be
        // an int.
        return guardExport(uint8_t{0}, [&] { return uint8_t(obj().modified() ? 1 : 0); });
    }
    void ClearModified() override {
        guardExportVoid([&] { obj().clearModified(); });
    }
    // Called outside guardExport(), so the operation has to remain one that does not throw; wrap
    // the slot if that changes.
    uint8_t GetToInitValues() override { return obj().getToInitValues() ? 1 : 0; }
    void SetToInitValues(uint8_t v) override { obj().setToInitValues(v != 0); }
    IDataTransferItem* GetItem(int32_t index) override {
        return item([&] { return obj().getItem(index); });
    }
    int32_t ItemCount() override { return obj().itemCount(); }
    IDataTransferItem* FindItem(uint16_t nrPola) override {
        return item([&] { return obj().findItem(nrPola); });
    }
    IDataTransferItem* FindItem(const char16_t* symbol) override {
        return item([&] { return obj().findItem(bstrView(symbol)); });
    }
    IDataTransferItem* FindItemByAnalytic(const char16_t* cn) override {
        return item([&] { return obj().findItemByAnalytic(bstrView(cn)); });
    }
    uint8_t GetCalcEnabled() override {
        return guardExport(uint8_t{0}, [&] { return uint8_t(obj().getCalcEnabled() ? 1 : 0); });
    }
    void SetCalcEnabled(uint8_t v) override {
        guardExportVoid([&] { obj().setCalcEnabled(v != 0); });
    }
    TWordDynArray GetCalcNrPolList() override {
        return guardExport(TWordDynArray{}, [&] {
            const std::vector<uint16_t> list = obj().getCalcNrPolList();
            TWordDynArray r;
            // Settled before the allocation, because malloc(0) may return either null or a block
            // that somebody would have to free.
            if (list.empty())
                return r;
            // The block leaves this function with the result, so it has to be released with
            // std::free, not delete[]. Three numbers take 6 bytes.
            r.data = static_cast<uint16_t*>(std::malloc(list.size() * sizeof(uint16_t)));
            if (!r.data)
                return r;
            std::memcpy(r.data, list.data(), list.size() * sizeof(uint16_t));
            // Set last, so a failed allocation returns without announcing elements that do not
            // exist.
            r.count = static_cast<int32_t>(list.size());
            return r;
        });
    }
    void SetAlias(const char16_t* v) override {
        guardExportVoid([&] { obj().setAlias(bstrView(v)); });
    }
    BSTR GetAlias() override {
        return text([&] { return obj().getAlias(); });
    }
    TKogoDane_transfer KogoForm() override {
        return guardExport(kdtUndef, [&] { return obj().kogoForm(); });
    }
    void SetUserCaption(const char16_t* v) override {
        guardExportVoid([&] { obj().setUserCaption(bstrView(v)); });
    }
    BSTR GetUserCaption() override {
        return text([&] { return obj().getUserCaption(); });
    }
    BSTR GetShortCaption() override {
        return text([&] { return obj().getShortCaption(); });
    }
    BSTR GetFormSymbol() override {
        return text([&] { return obj().getFormSymbol(); });
    }
    void SetFormSymbol(const char16_t* v) override {
        guardExportVoid([&] { obj().setFormSymbol(bstrView(v)); });
    }
    int32_t ChildFormCount() override { return obj().childFormCount(); }
    IDataTransferForm* GetChildFormIntf(int32_t index) override {
        // Has to come first, since the result of GetChildForm() is dereferenced without a null
        // test. With two children, 0 and 1 pass, while -1 and 2 give null.
        if (index < 0 || index >= obj().childFormCount())
            return nullptr;
        return referenced(obj().GetChildForm(index)->intf());
    }
    int32_t GetFormIndex() override { return obj().getFormIndex(); }
    BSTR GetUPOData() override {
        return text([&] { return obj().getUPOData(); });
    }
    void SetUPOData(const char16_t* v) override {
        guardExportVoid([&] { obj().setUPOData(bstrView(v)); });
    }
    uint8_t IsKorekta() override {
        return guardExport(uint8_t{0}, [&] { return uint8_t(obj().isKorekta() ? 1 : 0); });
    }
};

// Slots of a set. It builds on InterfaceFace, not on DataTransferFace as the form's does, and
// declares ErrorCount() and GetError() itself.
template <class Intf, class Self> class SetFace : public InterfaceFace<Intf, Self> {
protected:
    TCustomDataTransferSet& obj() { return static_cast<TCustomDataTransferSet&>(this->self()); }
    template <class F> IDataTransferItem* item(F&& f) {
        return guardExport(static_cast<IDataTransferItem*>(nullptr), [&] {
            TDataTransferItem* found = f();
            return referenced(found ? found->intf() : nullptr);
        });
    }

public:
    void Clear() override {
        guardExportVoid([&] { obj().clearSet(); });
    }
    uint8_t GetCheckAllErrors() override {
        return guardExport(uint8_t{0}, [&] { return uint8_t(obj().getCheckAllErrors() ? 1 : 0); });
    }
    void SetCheckAllErrors(uint8_t v) override {
        guardExportVoid([&] { obj().setCheckAllErrors(v != 0); });
    }
    int32_t FormCount() override { return obj().formCount(); }
    IDataTransferForm* GetForms(int32_t index) override {
        // The index goes on as it came; a null from getForms() becomes a null interface for the
        // host.
        TDataTransferForm* form = obj().getForms(index);
        return referenced(form ? form->intf() : nullptr);
    }
    void RemoveForm(IDataTransferForm* form, uint8_t onlyTransfer) override {
        guardExportVoid([&] {
            // The host passes an interface, while removeForm() needs the object behind it. When
            // formOf() finds none, the call does nothing.
            if (TDataTransferForm* f = obj().formOf(form))
                obj().removeForm(f, onlyTransfer != 0);
        });
    }
    int32_t ErrorCount() override {
        return guardExport(int32_t{0}, [&] { return obj().errorCount(); });
    }
    IDataTransferError* GetError(int32_t index) override {
        return guardExport(static_cast<IDataTransferError*>(nullptr),
                           [&] { return obj().getError(index); });
    }
    void SetinitializingValues(uint8_t v) override { obj().setinitializingValues(v != 0); }
    uint8_t GetinitializingValues() override { return obj().getinitializingValues() ? 1 : 0; }
    void SetNoRemoveForms(uint8_t v) override { obj().setNoRemoveForms(v != 0); }
    uint8_t GetNoRemoveForms() override { return obj().getNoRemoveForms() ? 1 : 0; }
    void RemoveFormWithoutDataTransfer() override {
        guardExportVoid([&] { obj().removeFormWithoutDataTransfer(); });
    }
    IDataTransferItem* FindItemByItemID(const char16_t* id) override {
        return item([&] { return obj().findItemByItemID(bstrView(id)); });
    }
    IDataTransferItem* FindItemByAnalytic(const char16_t* cn) override {
        return item([&] { return obj().findItemByAnalytic(bstrView(cn)); });
    }
    uint8_t FindAllItemsByAnalytic(const char16_t* cn, TDataTransferItems* found) override {
        return guardExport(uint8_t{0}, [&] {
            // Without a place for the result nothing is searched, and the answer is 0.
            if (!found)
                return uint8_t{0};
            *found = TDataTransferItems{};
            // The host's structure was reset just above, so if the search throws, it holds an
            // empty result and not leftovers of an earlier call.
            const std::vector<TDataTransferItem*> items =
                obj().findAllItemsByAnalytic(bstrView(cn));
            if (items.empty())
                return uint8_t{0};
            auto* array = static_cast<IDataTransferItem**>(
                std::malloc(items.size() * sizeof(IDataTransferItem*)));
            if (!array)
                return uint8_t{0};
            // Each entry carries its own reference: for three items found, the host has three to
            // release besides the array. The list must hold no null, as intf() is called on every
            // entry.
            for (size_t i = 0; i < items.size(); ++i)
                array[i] = referenced(items[i]->intf());
            // Published after the loop, so the host's structure never points to a partly filled
            // array.
            found->items = array;
            found->count = static_cast<int32_t>(items.size());
            return uint8_t{1};
        });
    }
    uint8_t FindByAnalytic(const char16_t* cn, BSTR* fieldSymbol, BSTR* formClassName) override {
        return guardExport(uint8_t{0}, [&] {
            std::u16string symbol, className;
            // A static lookup: it is given nothing of this set, so the answer does not depend on
            // the forms the set holds.
            const bool ok = TCustomDataTransferSet::findByAnalytic(bstrView(cn), symbol, className);
            // Both outputs are written even when the search failed, so the returned byte, not the
            // text, tells success. Either pointer may be null if the host does not want that part.
            if (fieldSymbol)
                *fieldSymbol = allocBstr(symbol);
            if (formClassName)
                *formClassName = allocBstr(className);
            return uint8_t(ok ? 1 : 0);
        });
    }
};

} // namespace vimo::transfer
