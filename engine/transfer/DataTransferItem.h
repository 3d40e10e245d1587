/*
 * Represents one position of a form for the host: a base class holds its identity, aliases and
 * place among the other items, and two branches below it decide where the value lives. One branch
 * owns a CalcField and passes reads and writes on to it; the other keeps flags, texts and messages
 * in its own members. A form first registers an item with its symbol, number and analytic, then
 * uses it, and finally detaches it before items are freed. Plain pointers to forms, sets and other
 * items own nothing; the ComPtr members are what keep objects alive.
 */
#pragma once

#include "engine/transfer/CalcField.h"
#include "engine/transfer/DataTransfer.h"

#include <memory>
#include <string>
#include <vector>

namespace vimo::transfer {

// Pointers are all that is needed of these types here, so declaring them is enough and their
// headers need not be included.
class TCustomDataTransferSet;
class TDataTransferForm;
class TDataTransferSumator;

// The abstract-method error: an accessor of another type than the item's.
[[noreturn]] void abstractError();

// One position of a form as the host sees it. Operations carry the names of the interface
// methods they serve in lower camel case; the interface slots are in ItemFace.
class TDataTransferItem : public TDataTransfer {
public:
    // ---- values, by type -------------------------------------------------------------------
    virtual std::u16string getAsText() { abstractError(); }
    // abstractError() is [[noreturn]], which lets the getters here compile without a return
    // statement. A derived class overrides the accessors of its own type; calling one it left
    // alone fails at run time, not at compile time.
    virtual void setAsText(std::u16string_view) { abstractError(); }
    virtual std::u16string getAsString() { abstractError(); }
    virtual void setAsString(std::u16string_view) { abstractError(); }
    virtual int32_t getAsInt() { abstractError(); }
    virtual void setAsInt(int32_t) { abstractError(); }
    virtual long double getAsFloat() { abstractError(); }
    virtual void setAsFloat(long double) { abstractError(); }
    // Amounts travel as a 64-bit integer. A floating value passed to setAsCurr() converts silently
    // and loses its fraction (12.75 arrives as 12), so the caller has to convert it to the integer
    // form first.
    virtual int64_t getAsCurr() { abstractError(); }
    virtual void setAsCurr(int64_t) { abstractError(); }
    virtual double getAsDate() { abstractError(); }
    virtual void setAsDate(double) { abstractError(); }
    virtual TSetOfByte getAsBits() { abstractError(); }
    virtual void setAsBits(const TSetOfByte&) { abstractError(); }
    virtual bool getAsBool() { abstractError(); }
    virtual void setAsBool(bool) { abstractError(); }

    // ---- buffer and state --------------------------------------------------------------------
    virtual bool getModified() = 0;
    // Neither branch below implements this, getModified(), clearModified() or dataType(), so both
    // stay abstract and the concrete item types have to supply them.
    virtual void restoreValueFromBuffer() = 0;
    virtual void clearModified() = 0;
    virtual void setCalcLock(bool value) = 0;
    virtual bool getCalcLock() = 0;
    virtual void setCalcLockByUser(bool value) = 0;
    virtual bool getCalcLockByUser() = 0;
    virtual bool getIsEmpty() = 0;
    virtual void setIsEmpty(bool value) = 0;
    virtual void setImputValue(std::u16string_view value) = 0;
    virtual std::u16string getImputValue() = 0;
    virtual bool getEnabled() = 0;
    virtual void setNote(std::u16string_view value) = 0;
    virtual std::u16string getNote() = 0;
    virtual std::u16string getSumatorObliczeniowki() = 0;
    virtual void setSumatorObliczeniowki(std::u16string_view value) = 0;
    virtual void setValueState(TDataTransferValueState value) = 0;
    virtual TDataTransferValueState getValueState() = 0;
    virtual TDataTransferType dataType() = 0;
    virtual TKogoDane_transfer kogoDane() = 0;
    virtual std::u16string caption() = 0;
    virtual bool isResultField() = 0;
    // The ExcludeValue property of every item: writing has no effect, reading gives False.
    void setExcludeValueProperty(bool) {}
    // Not virtual and unrelated to TDataTransferItemWithPF::getExcludeValue(): for a field whose
    // flag is set, that one gives true and this one still false.
    bool getExcludeValueProperty() const { return false; }

    // ---- subfields (field-map entries) -------------------------------------------------------
    TDataTransferItem* addSubfield(TDataTransferItem* subField);
    // The one virtual overload of the group. A derived class that overrides it hides the other
    // addSubfield() forms by name unless it also has a using declaration. The field is handed over
    // with the unique_ptr, so the caller must not count on it afterwards.
    virtual TDataTransferItem* addSubfield(std::u16string_view symbol,
                                           std::u16string_view userSymbol,
                                           std::unique_ptr<CalcField> pf,
                                           std::u16string_view analyticID);
    TDataTransferItem* addSubfield(std::u16string_view symbol, std::u16string_view userSymbol,
                                   TDataTransferItem* subField, std::u16string_view analyticID,
                                   bool duplikat);
    TDataTransferItem* addSubfield(std::u16string_view symbol, std::unique_ptr<CalcField> pf,
                                   std::u16string_view analyticID);
    // A literal nullptr as second argument selects this overload and not the CalcField one,
    // because a plain pointer conversion ranks above constructing a unique_ptr.
    TDataTransferItem* addSubfield(std::u16string_view symbol, TDataTransferItem* subField,
                                   std::u16string_view analyticID);
    // The type of the first argument alone chooses between lookup by number and by symbol: 12
    // lands in this group, u"12" in the string_view one.
    TDataTransferItem* addSubfield(int32_t nrPola, std::u16string_view userSymbol,
                                   std::unique_ptr<CalcField> pf, std::u16string_view analyticID);
    TDataTransferItem* addSubfield(int32_t nrPola, std::u16string_view userSymbol,
                                   TDataTransferItem* subField, std::u16string_view analyticID);
    TDataTransferItem* addSubfield(int32_t nrPola, std::unique_ptr<CalcField> pf,
                                   std::u16string_view analyticID);
    TDataTransferItem* addSubfield(int32_t nrPola, TDataTransferItem* subField,
                                   std::u16string_view analyticID);

    int32_t subfieldCount() const { return static_cast<int32_t>(FSubFields.size()); }
    TDataTransferItem* getSubField(int32_t index) const;
    virtual bool isSubfield(TDataTransferItem* field, bool allLevel);
    virtual void setInitValue(const TransferValue& value);
    bool InitValue();

    // ---- plain properties --------------------------------------------------------------------
    const std::u16string& Symbol() const noexcept { return FSymbol; }
    std::u16string getUserSymbol() const;
    uint16_t nrPola() const noexcept { return FNrPola; }
    const std::u16string& getAnalytic() const noexcept { return FAnatytic; }
    TDataTransferItem* ParentItem() const noexcept { return FParent; }
    TDataTransferForm* MainForm() const noexcept { return FForm; }
    void setFormattedValue(std::u16string_view v) { FFormattedValue = v; }
    // A reference into the item: a later setFormattedValue() changes the text seen through it, and
    // it ends with the item. Copy the text to keep it.
    const std::u16string& getFormattedValue() const noexcept { return FFormattedValue; }
    int32_t aliasCount() const { return static_cast<int32_t>(FAliases.size()); }
    std::u16string getAlias(int32_t index) const;
    // Appends without looking for an equal entry, so adding the same alias twice raises
    // aliasCount() by 2.
    void AddAlias(std::u16string_view alias) { FAliases.emplace_back(alias); }
    bool IsDuplikat() const noexcept { return FIsDuplikat; }
    // Handed out without an extra reference; the one in FSourceItem belongs to this item. A caller
    // that keeps the pointer has to take its own.
    IDataTransferItem* SourceItem() const noexcept { return FSourceItem.get(); }
    TCustomDataTransferSet* ZestawInternal() const noexcept { return FZestawInternal; }
    void SetZestawInternal(TCustomDataTransferSet* set) noexcept { FZestawInternal = set; }
    TCustomDataTransferSet* GetZestaw() const;

    // The item's sum list, created on first request and reloaded when the item's sum-list text
    // changed since.
    TDataTransferSumator* getSumator();

    // The item's own interface (not referenced).
    IDataTransferItem* intf() noexcept {
        // findInterface() returns void*, so this cast is right only if the pointer was converted
        // to IDataTransferItem* before it was returned. With several bases, a pointer to another
        // one would have a different address.
        return static_cast<IDataTransferItem*>(findInterface(IID_IDataTransferItem));
    }
    // Names the item's class in the global analytic list.
    virtual std::u16string className() const = 0;

    // Set by the form's registration.
    void setRegistration(std::u16string_view symbol, std::u16string_view userSymbol,
                         uint16_t nrPola, TDataTransferForm* form, std::u16string_view analytic);
    // The parameter has 16 bits, so numbers must lie in 0..65535. A wider integer is cut to its
    // low half on the way in: 65537 would be stored as 1.
    void setNrPola(uint16_t nr) noexcept { FNrPola = nr; }
    void markDuplicate(IDataTransferItem* source);
    // Called when the form lets its items go: any of them may be freed now, so an item that
    // the host still holds keeps no link to the form or to the other items.
    virtual void detachFromForm();

protected:
    TDataTransferItem();
    // Protected, so outside code cannot delete an item through this type; holders keep it alive by
    // interface references, as the ComPtr members below do.
    ~TDataTransferItem() override;
    void beforeDestruction() noexcept override;

    // The engine message at index of this item converted for the host.
    IDataTransferError* convertEngineMessage(const EngineMessage& message);

    bool FBuffIsEmpty = true;

private:
    // Not owning. The subfields live as long as their form, or FOwnedSubFields, keeps them, so a
    // pointer must not stay here once that holder has let go.
    std::vector<TDataTransferItem*> FSubFields;
    std::u16string FSymbol;
    uint16_t FNrPola = 0;
    std::u16string FUserSymbol;
    std::u16string FAnatytic;
    // The earlier sum-list text, kept because a change can be noticed only by comparing it with
    // the current one.
    std::u16string FOldSumatorObliczniowki;
    // The same object as FSumatorRef, under its class type. The ComPtr carries the ownership, so
    // the two must be set and cleared together.
    TDataTransferSumator* FDataTransferSumator = nullptr;
    ComPtr<IDataTransferSumator> FSumatorRef;
    // Plain pointers here and in FParent: they do not prolong the life of the form or the parent
    // and must be cleared before either goes.
    TDataTransferForm* FForm = nullptr;
    TDataTransferItem* FParent = nullptr;
    std::u16string FFormattedValue;
    TCustomDataTransferSet* FZestawInternal = nullptr;
    std::vector<std::u16string> FAliases;
    bool FIsDuplikat = false;
    // Counted, unlike FParent, so the source item cannot disappear while this one refers to it.
    ComPtr<IDataTransferItem> FSourceItem;
    // Subfields created for an item that belongs to no form: nobody else holds them.
    std::vector<ComPtr<IDataTransferItem>> FOwnedSubFields;
};

// Creates the item for a calc field by the field's kind (not yet referenced).
TDataTransferItem* CreateDataTransferItemByPoleFormularza(std::unique_ptr<CalcField> pf);

// An item bound to a calc field: a thin view of it.
class TDataTransferItemWithPF : public TDataTransferItem {
public:
    // Dereferences without a test, as the one-line accessors below do, so FPF must be non-null for
    // the item's whole life. Even a const item gives out a changeable field, since unique_ptr does
    // not pass constness on.
    CalcField& PF() const noexcept { return *FPF; }

    // Text works for the whole branch because CalcField itself offers asText() and setAsText().
    // The other typed accessors still end in abstractError() until a concrete type overrides them.
    std::u16string getAsText() override { return FPF->asText(); }
    void setAsText(std::u16string_view text) override { FPF->setAsText(text); }
    void setCalcLock(bool value) override { FPF->setCalcLock(value); }
    bool getCalcLock() override { return FPF->calcLock(); }
    void setCalcLockByUser(bool value) override { FPF->setCalcLockByUser(value); }
    bool getCalcLockByUser() override { return FPF->calcLockByUser(); }
    bool getIsEmpty() override { return FPF->empty(); }
    void setIsEmpty(bool value) override;
    void setImputValue(std::u16string_view value) override { FPF->setImputValue(value); }
    std::u16string getImputValue() override { return FPF->imputValue(); }
    bool getEnabled() override { return FPF->enabled(); }
    void setNote(std::u16string_view value) override { FPF->setNote(value); }
    std::u16string getNote() override { return FPF->note(); }
    std::u16string getSumatorObliczeniowki() override { return FPF->sumatorText(); }
    void setSumatorObliczeniowki(std::u16string_view value) override;
    void setValueState(TDataTransferValueState value) override;
    TDataTransferValueState getValueState() override;
    TKogoDane_transfer kogoDane() override;
    std::u16string caption() override;
    bool isResultField() override { return FPF->isResultField(); }
    bool isSubfield(TDataTransferItem* field, bool allLevel) override;
    void setInitValue(const TransferValue& value) override;

    int32_t errorCount() override;
    IDataTransferError* getError(int32_t index) override;

    // The bound field's own exclude-value flag.
    virtual void setExcludeValue(bool value) { FPF->setExcludeValue(value); }
    virtual bool getExcludeValue() { return FPF->excludeValue(); }

protected:
    explicit TDataTransferItemWithPF(std::unique_ptr<CalcField> pf);

    // Sole owner: the field is destroyed with the item, so references obtained from PF() must not
    // outlive it.
    std::unique_ptr<CalcField> FPF;
};

// An item with no calc field behind it: it keeps its own value, flags and messages.
class TDataTransferItemWithoutPF : public TDataTransferItem {
public:
    // Both locks are merely stored here. Nothing in this class consults them when a value is
    // written, so code that must respect a lock has to ask for it.
    void setCalcLock(bool value) override { FCalcLock = value; }
    bool getCalcLock() override { return FCalcLock; }
    void setCalcLockByUser(bool value) override { FCalcLockByUser = value; }
    bool getCalcLockByUser() override { return FCalcLockByUser; }
    bool getIsEmpty() override { return FIsEmpty; }
    // Flips the flag alone: the input text and the note keep their content.
    void setIsEmpty(bool value) override { FIsEmpty = value; }
    // Leaves FIsEmpty as it was. On a new item, setting u"5" makes getImputValue() return u"5"
    // while getIsEmpty() still gives true.
    void setImputValue(std::u16string_view value) override { FInputValue = value; }
    std::u16string getImputValue() override { return FInputValue; }
    bool getEnabled() override { return true; }
    void setNote(std::u16string_view value) override { FNote = value; }
    std::u16string getNote() override { return FNote; }
    std::u16string getSumatorObliczeniowki() override { return {}; }
    void setSumatorObliczeniowki(std::u16string_view) override {}
    // Accepted and dropped, like the sum-list text above: the getter answers vs_undefined whatever
    // was written.
    void setValueState(TDataTransferValueState) override {}
    TDataTransferValueState getValueState() override { return vs_undefined; }
    TKogoDane_transfer kogoDane() override;
    // This satisfies the pure virtual, so the compiler will not remind a concrete class to supply
    // a caption; asking for one then ends in the error.
    std::u16string caption() override { abstractError(); }
    bool isResultField() override { return FIsResultField; }

    int32_t errorCount() override { return static_cast<int32_t>(FErrors.size()); }
    IDataTransferError* getError(int32_t index) override;

    void AddError(std::u16string_view errText, TErrorWeight errWeight);
    // errorCount() is 0 afterwards, so indices obtained earlier for getError() no longer apply.
    void ErrorsClear() { FErrors.clear(); }

    // No member of this class holds the value itself, so taking in the text is left to the
    // concrete type.
    virtual bool SetResult(std::u16string_view value) = 0;

protected:
    bool FIsEmpty = true;
    bool FCalcLock = false;
    bool FCalcLockByUser = false;
    bool FIsResultField = false;
    std::u16string FInputValue;
    std::u16string FNote;
    // Kept in the engine's own form, which is the input convertEngineMessage() takes to make an
    // error object for the host.
    std::vector<EngineMessage> FErrors;
};

} // namespace vimo::transfer
