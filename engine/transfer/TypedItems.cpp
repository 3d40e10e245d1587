/*
 * Carries a host's values into calculation fields and back. A setter writes the field first and
 * then records value and emptiness in the item's buffer; getModified compares the field with that
 * buffer, so it reports what changed in the field since, for example through a calculation.
 * clearModified accepts the field's present state, and restoreValueFromBuffer writes the recorded
 * state back. The text item without a field keeps its value itself and uses a flag instead of a
 * comparison.
 */
#include "engine/transfer/TypedItems.h"

#include "engine/transfer/BitsItem.h"
#include "engine/transfer/DataTransferForm.h"
#include "engine/transfer/Messages.h"

#include "platform/TextCodec.h"

namespace vimo::transfer {
namespace {

// Null lets the caller go on to ask its base class. self must already be cast to the typed
// interface: the item classes have several bases, and a void* made from another one would point to
// the wrong part.
template <class Intf> void* typedInterface(void* self, const TGUID& iid, const TGUID& own) {
    if (SameIID(iid, own) || SameIID(iid, IID_IDataTransferItem) || SameIID(iid, IID_IInterface))
        return self;
    return nullptr;
}

int64_t amountOf(const TransferValue& v) {
    if (auto* a = std::get_if<TransferValue::Amount>(&v.v))
        return a->scaled;
    return 0;
}

} // namespace

// ---- text ----------------------------------------------------------------------------------

TDataTransferString::TDataTransferString(std::unique_ptr<CalcField> pf)
    : TDataTransferItemWithPF(std::move(pf)) {}

// The buffer takes the text as passed, not as read back: if the field stores it in another form,
// getModified answers true straight away.
void TDataTransferString::setAsString(std::u16string_view v) {
    FPF->setTextValue(v);
    FBuffValue = v;
    FBuffIsEmpty = getIsEmpty();
}

// Emptiness is compared separately, as an empty field can read the same as one holding a blank
// text or a zero. After "A" is written, a field changed to "B" counts as modified until "A"
// returns or the buffer is renewed.
bool TDataTransferString::getModified() {
    return FPF->textValue() != FBuffValue || getIsEmpty() != FBuffIsEmpty;
}

void TDataTransferString::clearModified() {
    FBuffValue = FPF->textValue();
    FBuffIsEmpty = getIsEmpty();
}

void TDataTransferString::restoreValueFromBuffer() {
    // Saved first, because the setter below overwrites FBuffIsEmpty.
    const bool wasEmpty = FBuffIsEmpty;
    // A copy is passed, as setAsString assigns to FBuffValue while still holding a view of its
    // argument.
    setAsString(std::u16string(FBuffValue));
    setIsEmpty(wasEmpty);
    FBuffIsEmpty = getIsEmpty();
}

// Emptying can change what the field reads as, so the value buffer is read again; otherwise that
// side effect would show up as a modification.
void TDataTransferString::setIsEmpty(bool value) {
    TDataTransferItemWithPF::setIsEmpty(value);
    FBuffValue = FPF->textValue();
}

void* TDataTransferString::findInterface(const TGUID& iid) noexcept {
    if (void* p = typedInterface<IDataTransferString>(static_cast<IDataTransferString*>(this), iid,
                                                      IID_IDataTransferString))
        return p;
    return TDataTransferItemWithPF::findInterface(iid);
}

// ---- whole number --------------------------------------------------------------------------

TDataTransferInt::TDataTransferInt(std::unique_ptr<CalcField> pf)
    : TDataTransferItemWithPF(std::move(pf)) {}

void TDataTransferInt::setAsInt(int32_t v) {
    FPF->setIntValue(v);
    FBuffValue = v;
    FBuffIsEmpty = getIsEmpty();
}

// The field converts the text, and the buffer takes the converted number read back from it, so
// getModified compares two numbers from the same source.
void TDataTransferInt::setAsString(std::u16string_view v) {
    FPF->setAsVariant(TransferValue(std::u16string(v)));
    FBuffValue = FPF->intValue();
    FBuffIsEmpty = getIsEmpty();
}

bool TDataTransferInt::getModified() {
    return FPF->intValue() != FBuffValue || getIsEmpty() != FBuffIsEmpty;
}

void TDataTransferInt::clearModified() {
    FBuffValue = FPF->intValue();
    FBuffIsEmpty = getIsEmpty();
}

// With the buffer at 0 and empty, the field is set to 0, which may mark it filled, and is then
// marked empty again, so a blank does not come back as an entered zero.
void TDataTransferInt::restoreValueFromBuffer() {
    const bool wasEmpty = FBuffIsEmpty;
    setAsInt(FBuffValue);
    setIsEmpty(wasEmpty);
    FBuffIsEmpty = getIsEmpty();
}

void TDataTransferInt::setIsEmpty(bool value) {
    TDataTransferItemWithPF::setIsEmpty(value);
    FBuffValue = FPF->intValue();
}

void* TDataTransferInt::findInterface(const TGUID& iid) noexcept {
    if (void* p = typedInterface<IDataTransferInt>(static_cast<IDataTransferInt*>(this), iid,
                                                   IID_IDataTransferInt))
        return p;
    return TDataTransferItemWithPF::findInterface(iid);
}

// ---- real number ---------------------------------------------------------------------------

TDataTransferFloat::TDataTransferFloat(std::unique_ptr<CalcField> pf)
    : TDataTransferItemWithPF(std::move(pf)) {}

// Unlike the whole number and amount items, this records the field as filled without asking it;
// should the field still report empty, getModified answers true.
void TDataTransferFloat::setAsFloat(long double v) {
    FPF->setFloatValue(v);
    FBuffValue = v;
    FBuffIsEmpty = false;
}

void TDataTransferFloat::setAsString(std::u16string_view v) {
    FPF->setAsVariant(TransferValue(std::u16string(v)));
    FBuffValue = FPF->floatValue();
    FBuffIsEmpty = false;
}

bool TDataTransferFloat::getModified() {
    return FPF->floatValue() != FBuffValue || getIsEmpty() != FBuffIsEmpty;
}

void TDataTransferFloat::clearModified() {
    FBuffValue = FPF->floatValue();
    FBuffIsEmpty = getIsEmpty();
}

void TDataTransferFloat::restoreValueFromBuffer() {
    const bool wasEmpty = FBuffIsEmpty;
    setAsFloat(FBuffValue);
    setIsEmpty(wasEmpty);
    FBuffIsEmpty = getIsEmpty();
}

void TDataTransferFloat::setIsEmpty(bool value) {
    TDataTransferItemWithPF::setIsEmpty(value);
    FBuffValue = FPF->floatValue();
}

void* TDataTransferFloat::findInterface(const TGUID& iid) noexcept {
    if (void* p = typedInterface<IDataTransferFloat>(static_cast<IDataTransferFloat*>(this), iid,
                                                     IID_IDataTransferFloat))
        return p;
    return TDataTransferItemWithPF::findInterface(iid);
}

// ---- amount --------------------------------------------------------------------------------

TDataTransferCurr::TDataTransferCurr(std::unique_ptr<CalcField> pf)
    : TDataTransferItemWithPF(std::move(pf)) {}

// v is in 1/10,000 zł, the unit of TransferValue::Amount: 12.50 is passed as 125000. Being whole
// numbers, amounts compare without rounding error.
void TDataTransferCurr::setAsCurr(int64_t v) {
    FPF->setAmountValue(v);
    FBuffValue = v;
    FBuffIsEmpty = getIsEmpty();
}

void TDataTransferCurr::setAsString(std::u16string_view v) {
    FPF->setAsVariant(TransferValue(std::u16string(v)));
    // Read back through the variant, so a field that answers with anything but an amount leaves 0
    // in the buffer.
    FBuffValue = amountOf(FPF->asVariant());
    FBuffIsEmpty = getIsEmpty();
}

bool TDataTransferCurr::getModified() {
    return FPF->amountValue() != FBuffValue || getIsEmpty() != FBuffIsEmpty;
}

void TDataTransferCurr::clearModified() {
    FBuffValue = FPF->amountValue();
    FBuffIsEmpty = getIsEmpty();
}

void TDataTransferCurr::restoreValueFromBuffer() {
    const bool wasEmpty = FBuffIsEmpty;
    setAsCurr(FBuffValue);
    setIsEmpty(wasEmpty);
    FBuffIsEmpty = getIsEmpty();
}

void TDataTransferCurr::setIsEmpty(bool value) {
    TDataTransferItemWithPF::setIsEmpty(value);
    FBuffValue = FPF->amountValue();
}

void* TDataTransferCurr::findInterface(const TGUID& iid) noexcept {
    if (void* p = typedInterface<IDataTransferCurr>(static_cast<IDataTransferCurr*>(this), iid,
                                                    IID_IDataTransferCurr))
        return p;
    return TDataTransferItemWithPF::findInterface(iid);
}

// ---- date ----------------------------------------------------------------------------------

TDataTransferDate::TDataTransferDate(std::unique_ptr<CalcField> pf)
    : TDataTransferItemWithPF(std::move(pf)) {}

void TDataTransferDate::setAsDate(double v) {
    FPF->setDateValue(v);
    FBuffValue = v;
    FBuffIsEmpty = getIsEmpty();
}

bool TDataTransferDate::getModified() {
    return FPF->dateValue() != FBuffValue || getIsEmpty() != FBuffIsEmpty;
}

void TDataTransferDate::clearModified() {
    FBuffValue = FPF->dateValue();
    FBuffIsEmpty = getIsEmpty();
}

void TDataTransferDate::restoreValueFromBuffer() {
    const bool wasEmpty = FBuffIsEmpty;
    setAsDate(FBuffValue);
    setIsEmpty(wasEmpty);
    FBuffIsEmpty = getIsEmpty();
}

void TDataTransferDate::setIsEmpty(bool value) {
    TDataTransferItemWithPF::setIsEmpty(value);
    FBuffValue = FPF->dateValue();
}

void* TDataTransferDate::findInterface(const TGUID& iid) noexcept {
    if (void* p = typedInterface<IDataTransferDate>(static_cast<IDataTransferDate*>(this), iid,
                                                    IID_IDataTransferDate))
        return p;
    return TDataTransferItemWithPF::findInterface(iid);
}

// ---- yes/no --------------------------------------------------------------------------------

TDataTransferBool::TDataTransferBool(std::unique_ptr<CalcField> pf)
    : TDataTransferItemWithPF(std::move(pf)) {}

void TDataTransferBool::setAsBool(bool v) {
    FPF->setBoolValue(v);
    FBuffValue = v;
    FBuffIsEmpty = false;
}

// "1" and "true" in any letter case mean yes; everything else, empty text included, is written as
// no.
void TDataTransferBool::setAsText(std::u16string_view t) {
    const bool value = t == u"1" || toUpperPl(t) == u"TRUE";
    setAsBool(value);
    // Replaces what setAsBool recorded with what the field itself reports, including its own view
    // of emptiness.
    FBuffValue = getAsBool();
    FBuffIsEmpty = getIsEmpty();
}

bool TDataTransferBool::getModified() {
    return FPF->boolValue() != FBuffValue || getIsEmpty() != FBuffIsEmpty;
}

void TDataTransferBool::clearModified() {
    FBuffValue = FPF->boolValue();
    FBuffIsEmpty = getIsEmpty();
}

void TDataTransferBool::restoreValueFromBuffer() {
    const bool wasEmpty = FBuffIsEmpty;
    setAsBool(FBuffValue);
    setIsEmpty(wasEmpty);
    FBuffIsEmpty = getIsEmpty();
}

void TDataTransferBool::setIsEmpty(bool value) {
    TDataTransferItemWithPF::setIsEmpty(value);
    FBuffValue = FPF->boolValue();
}

// An item linked to a bit set passes the state on and skips its base class, so the request is
// addressed to the whole set and not to this bit alone.
void TDataTransferBool::setValueState(TDataTransferValueState value) {
    if (FBits) {
        FBits->setValueState(value);
        return;
    }
    TDataTransferItemWithPF::setValueState(value);
}

void TDataTransferBool::setExcludeValue(bool value) {
    if (FBits) {
        FBits->setExcludeValue(value);
        return;
    }
    TDataTransferItemWithPF::setExcludeValue(value);
}

void WriteYesNoDefault(CalcField& pf, const TransferValue& value) {
    const bool* b = std::get_if<bool>(&value.v);
    // Only a yes default on a choice is ticked with check(). A no default, a value that is not a
    // bool, or a field outside a choice goes through the plain write.
    if (b && *b && pf.parentChoice())
        pf.check();
    else
        pf.setAsVariant(value);
    // Marked after the write, so the marks stand whatever the write itself did to them.
    pf.setIsInitialValue(true);
    pf.setLastUpdateBy(LastUpdateBy::lubUndefined);
}

void TDataTransferBool::setInitValue(const TransferValue& value) {
    WriteYesNoDefault(*FPF, value);
}

int32_t TDataTransferBool::errorCount() {
    const int32_t own = TDataTransferItemWithPF::errorCount();
    return FBits ? own + FBits->errorCount() : own;
}

IDataTransferError* TDataTransferBool::getError(int32_t index) {
    // The base count is asked for explicitly, since errorCount() here includes the set. Own errors
    // come first: with 2 of them, index 1 is the item's second and index 3 becomes index 1 of the
    // set.
    const int32_t own = TDataTransferItemWithPF::errorCount();
    if (index < own)
        return TDataTransferItemWithPF::getError(index);
    return FBits ? FBits->getError(index - own) : nullptr;
}

int32_t TDataTransferBool::index() {
    return FBits ? FBits->positionOf(*FPF) : -1;
}

void* TDataTransferBool::findInterface(const TGUID& iid) noexcept {
    if (void* p = typedInterface<IDataTransferBool>(static_cast<IDataTransferBool*>(this), iid,
                                                    IID_IDataTransferBool))
        return p;
    return TDataTransferItemWithPF::findInterface(iid);
}

// ---- text without a calc field -------------------------------------------------------------

// With no calculation field behind the item, the item itself must say that it changed, or a
// host never sees the values a wrapper fills in.
void TDataTransferStringWithoutPF::setAsString(std::u16string_view v) {
    // An empty item given an empty text still counts as changed, because it goes from empty to
    // filled.
    const bool changed = v != FValue || FIsEmpty;
    FValue = v;
    FIsEmpty = false;
    if (changed) {
        FModified = true;
        if (MainForm())
            MainForm()->AddCalcItem(this);
    }
}

void TDataTransferStringWithoutPF::setIsEmpty(bool value) {
    TDataTransferItemWithoutPF::setIsEmpty(value);
    FValue.clear();
}

bool TDataTransferStringWithoutPF::SetResult(std::u16string_view value) {
    // Old messages go first, so a mismatch from an earlier calculation does not outlast a run that
    // agrees.
    ErrorsClear();
    bool result = true;
    if (value != FValue) {
        // Either lock protects the present text: locked "A" against a computed "B" keeps "A", adds
        // the message and returns false; unlocked, the text becomes "B" and the result is true.
        if (getCalcLock() || getCalcLockByUser()) {
            AddError(u16("Wartość jest niezgodna z obliczoną."), err_Mid);
            result = false;
        } else {
            // Unlike setAsString, a computed empty text leaves the item empty rather than filled.
            FIsEmpty = value.empty();
            FValue = value;
            FModified = true;
        }
        if (MainForm())
            MainForm()->AddCalcItem(this);
    }
    // Set even when the value agreed or was refused: it marks the item as computed, not as
    // changed.
    FIsResultField = true;
    return result;
}

void* TDataTransferStringWithoutPF::findInterface(const TGUID& iid) noexcept {
    if (void* p = typedInterface<IDataTransferString>(static_cast<IDataTransferString*>(this), iid,
                                                      IID_IDataTransferString))
        return p;
    return TDataTransferItemWithoutPF::findInterface(iid);
}

} // namespace vimo::transfer
