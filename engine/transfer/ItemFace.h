/*
 * Adapts an item object to a binary interface by forwarding slots to the item's methods. Getters
 * go through small helpers that pair the call with a fallback value, so a failing call comes back
 * as null, zero, false or an undefined state rather than as an error. Texts leave as newly
 * allocated BSTRs and arrive as views of the caller's buffer, booleans travel as bytes, and other
 * objects leave as referenced interface pointers. No state is kept here: values, locks and notes
 * live in the item.
 */
#pragma once

// The interface slots of items: every slot converts between the binding's types and the
// item's own operations, and lets no exception out.

#include "engine/transfer/DataTransferForm.h"
#include "engine/transfer/DataTransferItem.h"
#include "engine/transfer/Sumator.h"

namespace vimo::transfer {

// Self is the concrete item class and has to be related to TDataTransferItem by inheritance, or
// the cast in obj() does not compile. Intf is the interface whose slots are overridden here.
template <class Intf, class Self> class ItemFace : public DataTransferFace<Intf, Self> {
protected:
    // The base depends on the template parameters, so self() is found only through this->.
    TDataTransferItem& obj() { return static_cast<TDataTransferItem&>(this->self()); }

    // The allocation runs inside the guard together with the getter, so a failure in either gives
    // a null BSTR, which by COM convention reads as an empty string. The caller owns the result.
    template <class F> BSTR text(F&& f) {
        return guardExport(BSTR(nullptr), [&] { return allocBstr(f()); });
    }
    // Setters have no return value, so a caller that must know whether a value was taken has to
    // read it back.
    template <class F> void run(F&& f) { guardExportVoid(std::forward<F>(f)); }
    // Takes an item object, null included, and turns it into its interface before referencing it.
    static IDataTransferItem* ref(TDataTransferItem* item) {
        return referenced(item ? item->intf() : nullptr);
    }

public:
    BSTR GetAsText() override {
        return text([&] { return obj().getAsText(); });
    }
    // The view is made inside the guard and refers to the caller's buffer, which is only sure to
    // exist during the call.
    void SetAsText(const char16_t* v) override {
        run([&] { obj().setAsText(bstrView(v)); });
    }
    BSTR GetAsString() override {
        return text([&] { return obj().getAsString(); });
    }
    void SetAsString(const char16_t* v) override {
        run([&] { obj().setAsString(bstrView(v)); });
    }
    // A zero may be the item's value or the fallback after a failure; the same holds for the other
    // numeric getters.
    int32_t GetAsInt() override {
        return guardExport(int32_t{0}, [&] { return obj().getAsInt(); });
    }
    void SetAsInt(int32_t v) override {
        run([&] { obj().setAsInt(v); });
    }
    long double GetAsFloat() override {
        return guardExport(0.0L, [&] { return obj().getAsFloat(); });
    }
    void SetAsFloat(long double v) override {
        run([&] { obj().setAsFloat(v); });
    }
    // The 64-bit value passes through as it is in both directions; no scaling happens at this
    // level.
    int64_t GetAsCurr() override {
        return guardExport(int64_t{0}, [&] { return obj().getAsCurr(); });
    }
    void SetAsCurr(int64_t v) override {
        run([&] { obj().setAsCurr(v); });
    }
    double GetAsDate() override {
        return guardExport(0.0, [&] { return obj().getAsDate(); });
    }
    void SetAsDate(double v) override {
        run([&] { obj().setAsDate(v); });
    }
    TSetOfByte GetAsBits() override {
        return guardExport(TSetOfByte{}, [&] { return obj().getAsBits(); });
    }
    void SetAsBits(const TSetOfByte& v) override {
        run([&] { obj().setAsBits(v); });
    }
    uint8_t GetAsBool() override {
        return flag([&] { return obj().getAsBool(); });
    }
    // Any nonzero byte counts as true: 255 is passed on as true, and GetAsBool gives 1 for true,
    // not 255.
    void SetAsBool(uint8_t v) override {
        run([&] { obj().setAsBool(v != 0); });
    }
    uint8_t GetModified() override {
        return flag([&] { return obj().getModified(); });
    }
    // The cast gives the null fallback the slot's pointer type. An index for which the item
    // returns no subfield gives null too.
    IDataTransferItem* GetSubField(int32_t index) override {
        return guardExport(static_cast<IDataTransferItem*>(nullptr),
                           [&] { return ref(obj().getSubField(index)); });
    }
    BSTR GetSymbol() override {
        return text([&] { return obj().Symbol(); });
    }
    BSTR GetUserSymbol() override {
        return text([&] { return obj().getUserSymbol(); });
    }
    // Called outside the guard, so nrPola must stay free of exceptions.
    uint16_t GetnrPola() override { return obj().nrPola(); }
    void SetCalcLock(uint8_t v) override {
        run([&] { obj().setCalcLock(v != 0); });
    }
    uint8_t GetCalcLock() override {
        return flag([&] { return obj().getCalcLock(); });
    }
    // Forwarded separately from SetCalcLock; any interplay between the two locks is up to the
    // item.
    void SetCalcLockByUser(uint8_t v) override {
        run([&] { obj().setCalcLockByUser(v != 0); });
    }
    uint8_t GetCalcLockByUser() override {
        return flag([&] { return obj().getCalcLockByUser(); });
    }
    void SetImputValue(const char16_t* v) override {
        run([&] { obj().setImputValue(bstrView(v)); });
    }
    BSTR GetImputValue() override {
        return text([&] { return obj().getImputValue(); });
    }
    void SetNote(const char16_t* v) override {
        run([&] { obj().setNote(bstrView(v)); });
    }
    BSTR GetNote() override {
        return text([&] { return obj().getNote(); });
    }
    // On failure the answer is dtt_Text, the same as for a real text item.
    TDataTransferType DataType() override {
        return guardExport(dtt_Text, [&] { return obj().dataType(); });
    }
    TKogoDane_transfer KogoDane() override {
        return guardExport(kdtUndef, [&] { return obj().kogoDane(); });
    }
    BSTR Caption() override {
        return text([&] { return obj().caption(); });
    }
    void ClearModified() override {
        run([&] { obj().clearModified(); });
    }
    int32_t SubfieldCount() override { return obj().subfieldCount(); }
    IDataTransferItem* GetParentItem() override { return ref(obj().ParentItem()); }
    uint8_t IsResultField() override {
        return flag([&] { return obj().isResultField(); });
    }
    BSTR GetAnalytic() override {
        return text([&] { return obj().getAnalytic(); });
    }
    uint8_t GetEnabled() override {
        return flag([&] { return obj().getEnabled(); });
    }
    // The cast to the base interface needs the sumator's complete type, hence the include of
    // Sumator.h. A null sumator stays null through it.
    IDataTransferSumator* GetSumator() override {
        return guardExport(static_cast<IDataTransferSumator*>(nullptr), [&] {
            return referenced(static_cast<IDataTransferSumator*>(obj().getSumator()));
        });
    }
    BSTR GetSumatorObliczeniowki() override {
        return text([&] { return obj().getSumatorObliczeniowki(); });
    }
    void SetSumatorObliczeniowki(const char16_t* v) override {
        run([&] { obj().setSumatorObliczeniowki(bstrView(v)); });
    }
    uint8_t GetIsEmpty() override {
        return flag([&] { return obj().getIsEmpty(); });
    }
    void SetIsEmpty(uint8_t v) override {
        run([&] { obj().setIsEmpty(v != 0); });
    }
    void SetFormattedValue(const char16_t* v) override {
        run([&] { obj().setFormattedValue(bstrView(v)); });
    }
    BSTR GetFormattedValue() override {
        return text([&] { return obj().getFormattedValue(); });
    }
    // An item without a main form gives null, so the form is tested before its interface is asked
    // for.
    IDataTransferForm* GetMainForm() override {
        auto* form = obj().MainForm();
        return referenced(form ? form->intf() : nullptr);
    }
    void SetValueState(TDataTransferValueState v) override {
        run([&] { obj().setValueState(v); });
    }
    TDataTransferValueState GetValueState() override {
        return guardExport(vs_undefined, [&] { return obj().getValueState(); });
    }
    int32_t AliasCount() override { return obj().aliasCount(); }
    // The index goes to the item unchecked; AliasCount tells how many aliases there are.
    BSTR GetAlias(int32_t index) override {
        return text([&] { return obj().getAlias(index); });
    }
    uint8_t GetIsDuplikat() override { return obj().IsDuplikat() ? 1 : 0; }
    // SourceItem already yields an interface pointer, so it is referenced directly, without ref().
    IDataTransferItem* GetSourceItem() override { return referenced(obj().SourceItem()); }

protected:
    // Turns the result into exactly 0 or 1; a failure reads as false. The slots above can use it
    // because member bodies are compiled once the class is complete.
    template <class F> uint8_t flag(F&& f) {
        return guardExport(uint8_t{0}, [&] { return static_cast<uint8_t>(f() ? 1 : 0); });
    }
};

} // namespace vimo::transfer
