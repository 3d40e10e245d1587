/*
 * Gives the yes/no, choice, text, whole number and date fields their ways of reading, writing,
 * emptying and converting a value. SetValue stores nothing in the check calculation; otherwise it
 * finds out whether the value changes, stores it and ends in WriteFinish. GetValue calls
 * PrepareRead and answers the null value of the kind for a disabled field. A choice and its items
 * mirror each other: an item's write reaches EnumItemChanged, a write of the choice ticks its
 * item, and FInItemChanged with the tests for equal values ends the loop. Unreadable saved text
 * throws PolishError.
 */
#include "engine/core/FormFieldsBasic.h"

#include "engine/core/NodeCast.h"
#include "engine/core/Rounding.h"
#include "engine/core/SumList.h"
#include "platform/PolishError.h"
#include "platform/ScopeGuard.h"

namespace vimo {
namespace {

// Asked after a conversion has failed, to tell a number that is too large from text that is no
// number: a minus and thirty digits give true, "12a" and a lone "-" give false.
bool signedDigitsOnly(std::u16string_view t) {
    size_t i = (!t.empty() && t[0] == u'-') ? 1 : 0;
    if (i >= t.size())
        return false;
    for (; i < t.size(); ++i)
        if (t[i] < u'0' || t[i] > u'9')
            return false;
    return true;
}

} // namespace

// ---- TPFLogiczne ----

void TPFLogiczne::SetValue(bool Value) {
    if (InCheckCalculation()) {
        MarkInitialIfInitializing();
        return;
    }
    // An empty field already holds false, so comparing values alone would miss a first write of
    // false and leave the field empty.
    const bool changed = RawEmpty() || FValue != Value;
    WriteStore(changed, CommonBlocked(), [&] { FValue = Value; });
    WriteFinish(changed, TVariant(Value), [&] {
        if (OnSetValue)
            OnSetValue(this);
    });
}

bool TPFLogiczne::GetValue() {
    PrepareRead();
    // A disabled field answers false but keeps FValue, which shows again once the field is
    // enabled.
    return FStates.Contains(s_Enabled) && FValue;
}

void TPFLogiczne::SetEmpty(bool Value) {
    if (InCheckCalculation())
        return;
    const bool changed = Value != FStates.Contains(s_IsEmpty);
    const bool running = CalculationRunning();
    auto apply = [&] {
        // Emptying also puts the value back to false and drops the typed text; leaving the empty
        // state changes the flag alone and keeps the value.
        if (Value) {
            FStates.Include(s_IsEmpty);
            FValue = false;
            FImputValue.clear();
        } else {
            FStates.Exclude(s_IsEmpty);
        }
    };
    if (changed) {
        if (running) {
            const bool blocked = CommonBlocked();
            // The same rule as in WriteStore: a lock keeps the state as it is, and the refused
            // change is left for CheckErrors to report.
            FAddErrorValueNotEqual = blocked;
            if (!blocked) {
                apply();
                FAddErrorBadFormat = false;
            }
        } else {
            apply();
        }
    } else if (running) {
        FAddErrorValueNotEqual = false;
    }
    if (!running)
        TakeShortLockOnOutsideWrite();
    if (OnSetValue)
        OnSetValue(this);
    if (running) {
        SetIsResultField(true);
        SetLastUpdateBy(lubCalculations);
    } else {
        SetLastUpdateBy(lubExternal);
    }
    RegisterWrite(changed, TWriteKind::wkValue);
}

bool TPFLogiczne::GetNull() {
    PrepareRead();
    // For a yes/no field null means false, so a field answered with "no" is null without being
    // empty.
    return !FStates.Contains(s_Enabled) || !FValue;
}

void TPFLogiczne::SetNull(bool Value) {
    SetNullCommon(Value, FValue, [&] { FValue = false; });
}

std::unique_ptr<TError> TPFLogiczne::ValueNotEqualMessage() {
    return std::make_unique<TErrSelectionNotEqual>(NumerPola());
}

void TPFLogiczne::SetAsText(const std::u16string& Value) {
    TFormNode::SetAsText(Value);
    // Just "1" means yes; any other text, "true" included, means no.
    if (Value == u"1") {
        SetValue(true);
    } else if (!Value.empty()) {
        SetValue(false);
    } else {
        // The order matters: storing a value takes the field out of the empty state, so the
        // emptying has to come second.
        SetValue(false);
        SetEmpty(true);
    }
}

TVariant TPFLogiczne::GetAsVariant() {
    // The unassigned variant keeps "not answered" apart from "no"; SetAsVariant turns it back into
    // an empty field.
    if (Empty())
        return {};
    return Value();
}

void TPFLogiczne::SetAsVariant(const TVariant& Value) {
    if (Value.IsUnassigned()) {
        SetEmpty(true);
        return;
    }
    SetValue(Value.ToBool());
}

void TPFLogiczne::LoadSavedValueText(const std::u16string& AText) {
    auto b = TextToBool(AText);
    // Thrown before anything is written, so the field keeps its former value.
    if (!b)
        throw PolishError(u"\"" + AText + u"\" nie jest poprawną wartością logiczną.");
    SetValue(*b);
}

bool TPFLogiczne::IsSavedValueTextValid(const std::u16string& AText) const {
    // Uses the same conversion as LoadSavedValueText, so a text accepted here does not make the
    // loading throw on its format.
    return TextToBool(AText).has_value();
}

// ---- TEnumItem ----

TPFEnum* TEnumItem::Owner() const noexcept {
    // A parent that is not a choice is asked again (no item is made so in the forms).
    if (!FOwner)
        FOwner = NodeCast<TPFEnum>(FParent);
    return FOwner;
}

bool TEnumItem::GetValue() {
    // The reader is linked to the item alone, and is sent back as a reader of the choice would
    // be: by every change of what the item answers (a choice of another item clears this one by
    // its write, a change of its enabled state tells its readers, and a choice that empties
    // clears its items and tells their readers, TPFEnum::SetEmpty), and by whatever sends the
    // choice's own readers back (the choice made stale or switched off or on, see
    // TFormNode::InvalidateValueLinks and SetEnabled): a rule may read an item to be run again
    // whenever the choice is, e.g. a rule of a set when the forms of the set change.
    // The choice's read protocol runs first only where it has work of its own: it waits to be
    // calculated, is being calculated, or holds a short lock. The rules ask the choices about
    // two thousand times a return.
    if (TPFEnum* owner = Owner();
        owner && (owner->ToCalculate() || owner->Calculating() || owner->ShortLock()))
        owner->PrepareRead();
    return TPFLogiczne::GetValue();
}

void TEnumItem::SetValue(bool Value) {
    if (InCheckCalculation()) {
        MarkInitialIfInitializing();
        return;
    }
    TPFEnum* owner = Owner();
    const bool changed = RawEmpty() || FValue != Value;
    // AnyLocked covers the choice and all its items: a lock on item 2 also stops the calculation
    // from ticking item 0, which would otherwise untick the locked one.
    const bool blocked = owner ? (owner->AnyLocked() || !CalcEnabled()) : CommonBlocked();
    const bool stored = WriteStore(changed, blocked, [&] { FValue = Value; });
    // Captured by value: three references would not fit in the function object and be
    // allocated at every write of an item.
    WriteFinish(changed, TVariant(Value), [this, stored, Value] {
        // Unlike a plain yes/no field, an item keeps quiet about a refused or unchanged write. Its
        // OnSetValue leads to EnumItemChanged, and this silence is one of the things that end the
        // calls between choice and items.
        if (!stored)
            return;
        if (OnSetValue)
            OnSetValue(this);
        if (OnChange)
            OnChange(false, TVariant(Value));
    });
}

void TEnumItem::Check() {
    // During a calculation a locked item is left as it is; outside one the item is ticked in spite
    // of the lock.
    if (!(CalcLock() && CalculationRunning()))
        SetValue(true);
    MarkInitialIfInitializing();
}

void TEnumItem::SetIsResultField(bool Value) {
    // This test ends the mutual calls. The item stores the mark and tells the choice, the choice
    // stores it and tells its items, and an item that already has it returns here. The base call
    // must therefore come before the call to the owner. The two setters below work the same way.
    if (Value == FIsResultField)
        return;
    TPoleFormularza::SetIsResultField(Value);
    if (TPFEnum* owner = Owner())
        owner->SetIsResultField(Value);
}

void TEnumItem::SetIsInitialValue(bool Value) {
    if (Value == FIsInitialValue)
        return;
    TPoleFormularza::SetIsInitialValue(Value);
    if (TPFEnum* owner = Owner())
        owner->SetIsInitialValue(Value);
}

void TEnumItem::SetLastUpdateBy(TEnumLastUpdateBy Value) {
    if (Value == FLastUpdateBy || FGlobalSettings->LockUpdateLastMofifiedBy)
        return;
    TPoleFormularza::SetLastUpdateBy(Value);
    if (TPFEnum* owner = Owner())
        owner->SetLastUpdateBy(Value);
}

void TEnumItem::NotifyProviderInvalidation(TFormNode* AProvider, bool ACalculation) {
    TPFLogiczne::NotifyProviderInvalidation(AProvider, ACalculation);
    // The choice follows its items, so it is told when the item itself has to be calculated. The
    // base call comes first because the test looks at the state it leaves.
    if (TPFEnum* owner = Owner(); owner && ToCalculate())
        owner->NotifyProviderInvalidation(AProvider, ACalculation);
}

// ---- TPFEnum ----

void TPFEnum::BindItem(TEnumItem* AItem) {
    // Most choices have two to four items: one block for them.
    if (FItems.capacity() == 0)
        FItems.reserve(4);
    // The order of binding gives the item its index, which is the value the choice stores and
    // saves; binding in another order would change the meaning of saved values. The pointers here
    // do not own the items.
    FItems.push_back(AItem);
    // The choice occupies the item's OnSetValue: replacing this handler would cut the choice off
    // from changes of the item. OnChange remains free for others.
    AItem->OnSetValue = [this](TFormNode* sender) { EnumItemChanged(sender); };
}

TEnumItem* TPFEnum::GetItems(int32_t Index) const {
    if (Index < 0 || Index >= EnumCount())
        throw PolishError(u"Wartość indeksu jest poza zakresem");
    return FItems[static_cast<size_t>(Index)];
}

int32_t TPFEnum::IndexOfItem(const TEnumItem* AItem) const noexcept {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i] == AItem)
            return static_cast<int32_t>(i);
    // Also the answer for a null pointer, which EnumItemChanged relies on when the sender is not
    // an item.
    return -1;
}

bool TPFEnum::AnyLocked() const noexcept {
    if (ShortLock() || CalcLock())
        return true;
    for (const TEnumItem* item : FItems)
        if (item->ShortLock() || item->CalcLock())
            return true;
    return false;
}

uint8_t TPFEnum::GetValue() {
    PrepareRead();
    // 0 comes from a disabled or emptied choice as well as from the item at index 0, so the number
    // alone does not tell these apart.
    return FStates.Contains(s_Enabled) ? FValue : 0;
}

void TPFEnum::SetValue(uint8_t Value) {
    if (InCheckCalculation()) {
        MarkInitialIfInitializing();
        return;
    }
    const bool running = CalculationRunning();
    const bool changed = RawEmpty() || FValue != Value;
    if (changed) {
        bool store = true;
        if (running) {
            // WriteStore is not used here because the locks of the items count too, and because
            // the typed text is treated differently during synchronization.
            const bool blocked = AnyLocked() || !CalcEnabled();
            FAddErrorValueNotEqual = blocked;
            store = !blocked;
            if (store)
                FImputValue.clear();
        } else if (!FGlobalSettings->SynchroShortLockField()) {
            // While SynchroShortLockField is set, an outside write leaves the typed text in place.
            FImputValue.clear();
        }
        if (store) {
            FValue = Value;
            FStates.Exclude(s_IsEmpty);
        }
    } else if (running) {
        FAddErrorValueNotEqual = false;
    }
    WriteFinish(
        changed, TVariant(Value),
        [&] {
            if (OnSetValue)
                OnSetValue(this);
            if (OnChange)
                OnChange(false, TVariant(FValue));
        },
        [&] {
            // Going from item 0 to item 2: FValue is already 2 when item 2 is ticked. Its callback
            // enters EnumItemChanged, which unticks item 0 and calls SetValue(2) again; that finds
            // nothing changed, and ticking item 2 once more is silent. A refused value ticks
            // nothing, and the bound keeps the index inside FItems.
            if (!FAddErrorValueNotEqual && Value < EnumCount())
                FItems[Value]->Check();
        });
}

void TPFEnum::EnumItemChanged(TFormNode* Sender) {
    auto* item = NodeCast<TEnumItem>(Sender);
    const int32_t index = IndexOfItem(item);
    if (index < 0)
        return;
    auto anyTrue = [this] {
        for (const TEnumItem* i : FItems)
            if (i->FValue)
                return true;
        return false;
    };
    // In a set several items may be ticked at once, so no other item is unticked and FValue does
    // not follow the index. The set becomes empty when its last tick goes and stops being empty
    // with the first one.
    if (IsSet) {
        if (!item->FValue && !anyTrue()) {
            FValue = 0;
            SetEmpty(true);
        } else if (item->FValue && FStates.Contains(s_IsEmpty)) {
            FStates.Exclude(s_IsEmpty);
        }
        SetToCalculate(true);
        return;
    }
    // Unticking the other items below calls back into this method; without the flag each of those
    // calls would be handled as a change of its own.
    if (FInItemChanged)
        return;
    FInItemChanged = true;
    auto reset = ScopeGuard([this] { FInItemChanged = false; });
    if (item->FValue) {
        for (size_t i = 0; i < FItems.size(); ++i) {
            if (FItems[i] == item) {
                // Compared before SetValue makes the two equal. Ticking the item that is already
                // chosen in a filled choice clears the mark instead of setting it.
                SetToCalculate(static_cast<int32_t>(FValue) != index ||
                               FStates.Contains(s_IsEmpty));
                SetValue(static_cast<uint8_t>(index));
                FStates.Exclude(s_IsEmpty);
            } else {
                FItems[i]->SetValue(false);
            }
        }
    } else if (!anyTrue()) {
        // The last tick is gone, so the choice empties. The old value and state decide whether a
        // calculation is due, and must be read before the two lines below change them.
        SetToCalculate(FValue != 0 || !FStates.Contains(s_IsEmpty));
        FValue = 0;
        SetEmpty(true);
    }
}

void TPFEnum::SetEmpty(bool Value) {
    TPoleFormularza::SetEmpty(Value);
    // The state is asked again after the base call, so the items are cleared when the choice
    // really is empty. StoreRaw goes round the item's setter, its locks and its callback; a write
    // through SetValue would come back here by way of EnumItemChanged.
    if (Value && FStates.Contains(s_IsEmpty)) {
        FValue = 0;
        for (TEnumItem* item : FItems) {
            const bool was = item->FValue;
            item->StoreRaw(false);
            // Its readers read it alone (TEnumItem::GetValue): they go back as after its write.
            if (was)
                item->InvalidateValueLinks();
        }
    }
}

bool TPFEnum::GetNull() {
    PrepareRead();
    return !FStates.Contains(s_Enabled) || FValue == 0;
}

void TPFEnum::SetNull(bool Value) {
    SetNullCommon(Value, FValue != 0, [&] { FValue = 0; });
}

void TPFEnum::CheckErrors() {
    TPoleFormularza::CheckErrors();
    for (const TEnumItem* item : FItems)
        if (item->ValueNotEqualFlag()) {
            // One message stands for all the items, however many of them carry the flag.
            AddErr(ValueNotEqualMessage());
            return;
        }
}

void TPFEnum::SetIsResultField(bool Value) {
    if (Value == FIsResultField)
        return;
    TPoleFormularza::SetIsResultField(Value);
    for (TEnumItem* item : FItems)
        item->SetIsResultField(Value);
}

void TPFEnum::SetIsInitialValue(bool Value) {
    if (Value == FIsInitialValue)
        return;
    TPoleFormularza::SetIsInitialValue(Value);
    for (TEnumItem* item : FItems)
        item->SetIsInitialValue(Value);
}

void TPFEnum::SetLastUpdateBy(TEnumLastUpdateBy Value) {
    if (Value == FLastUpdateBy || FGlobalSettings->LockUpdateLastMofifiedBy)
        return;
    TPoleFormularza::SetLastUpdateBy(Value);
    for (TEnumItem* item : FItems)
        item->SetLastUpdateBy(Value);
}

void TPFEnum::SetInitialValueAndSetLastUpdateToUndef() {
    TPoleFormularza::SetInitialValueAndSetLastUpdateToUndef();
    for (TEnumItem* item : FItems)
        item->SetInitialValueAndSetLastUpdateToUndef();
}

void TPFEnum::SetAsText(const std::u16string& Value) {
    TFormNode::SetAsText(Value);
    ClearMessageFlags();
    if (Value.empty()) {
        SetEmpty(true);
        return;
    }
    // Digits too long for an integer are flagged as out of range, other unreadable text as badly
    // formatted; either way 0 is written instead of an index.
    uint8_t index = 0;
    if (auto i = TextToInt(Value))
        index = static_cast<uint8_t>(*i & 0xFF);
    else if (signedDigitsOnly(Value))
        FAddErrorOutOfRange = true;
    else
        FAddErrorBadFormat = true;
    SetValue((FAddErrorOutOfRange || FAddErrorBadFormat) ? 0 : index);
}

TVariant TPFEnum::GetAsVariant() {
    if (Empty())
        return {};
    return Value();
}

void TPFEnum::SetAsVariant(const TVariant& Value) {
    if (Value.IsUnassigned()) {
        SetEmpty(true);
        return;
    }
    SetValue(static_cast<uint8_t>(Value.ToInt() & 0xFF));
}

std::u16string TPFEnum::StoredValueText() const {
    // Reads the member without PrepareRead, so the caller brings the field up to date first, as
    // GetAsText does.
    return IntToText(FValue);
}

void TPFEnum::LoadSavedValueText(const std::u16string& AText) {
    auto i = TextToInt(AText);
    if (!i)
        throw PolishError(u"\"" + AText + u"\" nie jest poprawnym numerem pozycji wyboru.");
    SetValue(static_cast<uint8_t>(*i & 0xFF));
}

bool TPFEnum::IsSavedValueTextValid(const std::u16string& AText) const {
    return TextToInt(AText).has_value();
}

// ---- TPFTekst ----

std::u16string TPFTekst::GetValue() {
    PrepareRead();
    return FStates.Contains(s_Enabled) ? FValue : std::u16string();
}

void TPFTekst::SetValue(const std::u16string& Value) {
    if (InCheckCalculation()) {
        MarkInitialIfInitializing();
        return;
    }
    // RawEmpty lets an empty text written to an empty field count as a change, so the field leaves
    // the empty state.
    const bool changed = RawEmpty() || FValue != Value;
    WriteStore(changed, CommonBlocked(), [&] { FValue = Value; });
    WriteFinish(changed, TVariant(Value), [&] {
        if (OnSetValue)
            OnSetValue(this);
    });
}

// Takes out the plain hyphen alone: "12-345" becomes "12345", while an en dash stays.
std::u16string TPFTekst::RemoveDashes(std::u16string_view AText) {
    std::u16string out;
    for (char16_t c : AText)
        if (c != u'-')
            out.push_back(c);
    return out;
}

// Takes out the plain space alone; tabs and no-break spaces stay.
std::u16string TPFTekst::RemoveSpaces(std::u16string_view AText) {
    std::u16string out;
    for (char16_t c : AText)
        if (c != u' ')
            out.push_back(c);
    return out;
}

bool TPFTekst::GetNull() {
    PrepareRead();
    return !FStates.Contains(s_Enabled) || FValue.empty();
}

void TPFTekst::SetNull(bool Value) {
    SetNullCommon(Value, !FValue.empty(), [&] { FValue.clear(); });
}

void TPFTekst::SetAsText(const std::u16string& Value) {
    TFormNode::SetAsText(Value);
    // An empty text is written as a value here, where the other kinds turn it into SetEmpty(true).
    SetValue(Value);
}

TVariant TPFTekst::GetAsVariant() {
    if (Empty())
        return {};
    return Value();
}

void TPFTekst::SetAsVariant(const TVariant& Value) {
    if (Value.IsUnassigned()) {
        SetEmpty(true);
        return;
    }
    SetValue(Value.ToText());
}

// ---- TPFNumeryczne ----

int32_t TPFNumeryczne::GetValue() {
    PrepareRead();
    return FStates.Contains(s_Enabled) ? FValue : 0;
}

void TPFNumeryczne::SetValue(int32_t Value) {
    // Dropped before the check calculation is asked about, so any call clears it; SetAsText has to
    // raise it again after its own call.
    FAddErrorBadFormat = false;
    if (InCheckCalculation()) {
        MarkInitialIfInitializing();
        return;
    }
    const bool changed = RawEmpty() || FValue != Value;
    WriteStore(changed, CommonBlocked(), [&] { FValue = Value; });
    WriteFinish(changed, TVariant(Value), [&] {
        if (OnSetValue)
            OnSetValue(this);
    });
}

void TPFNumeryczne::SetCalculatedValue(int32_t Value) {
    // A locked field is left alone here without the mismatch flag that SetValue would raise. Equal
    // values end here too, so an empty field holding 0 stays empty when 0 is computed.
    if (Value == FValue || !CalculationRunning() || ShortLock() || CalcLock())
        return;
    FAddErrorBadFormat = false;
    SetValue(Value);
}

void TPFNumeryczne::CheckErrors() {
    TPoleFormularza::CheckErrors();
    // The stored number is then the 0 that SetAsText put in place of the typed one, and a message
    // about its bounds would mislead.
    if (FAddErrorOutOfRange)
        return;
    // Both bounds are themselves allowed values.
    if (FValue < Min())
        AddErr(errHigh, TUserMsg{u"Wartość nie może być mniejsza od: %s", {}},
               TFormatArgs{IntToText(Min())});
    else if (FValue > Max())
        AddErr(errHigh, TUserMsg{u"Wartość przekracza: %s", {}}, TFormatArgs{IntToText(Max())});
}

bool TPFNumeryczne::GetNull() {
    PrepareRead();
    return !FStates.Contains(s_Enabled) || FValue == 0;
}

void TPFNumeryczne::SetNull(bool Value) {
    SetNullCommon(Value, FValue != 0, [&] { FValue = 0; });
}

void TPFNumeryczne::SetAsText(const std::u16string& Value) {
    TFormNode::SetAsText(Value);
    ClearMessageFlags();
    if (Value.empty()) {
        SetEmpty(true);
        return;
    }
    int32_t number = 0;
    bool badFormat = false, outOfRange = false;
    if (auto f = TextToFloat(Value)) {
        // The part before the comma, or before the dot if there is no comma, must fit an integer
        // by itself before the whole is rounded. "12,7" read as a decimal has the part "12" and
        // gives 13; thirty digits before the comma are out of range.
        size_t cut = Value.find(u',');
        if (cut == std::u16string::npos)
            cut = Value.find(u'.');
        std::u16string_view whole = std::u16string_view(Value).substr(0, cut);
        if (TextToInt(whole))
            number = RoundToInteger(rtNearest, static_cast<double>(*f));
        else
            outOfRange = true;
    } else if (auto i = TextToInt(Value)) {
        number = *i;
    } else if (signedDigitsOnly(Value)) {
        outOfRange = true;
    } else {
        badFormat = true;
    }
    if (badFormat || outOfRange) {
        FAddErrorOutOfRange = outOfRange;
        FAddErrorBadFormat = badFormat;
        SetValue(0);
        // Raised a second time because SetValue has just cleared it. The out-of-range flag is not
        // touched there and needs no repeat.
        FAddErrorBadFormat = badFormat;
        return;
    }
    SetValue(number);
}

TVariant TPFNumeryczne::GetAsVariant() {
    if (Empty())
        return {};
    return Value();
}

void TPFNumeryczne::SetAsVariant(const TVariant& Value) {
    if (Value.IsUnassigned()) {
        SetEmpty(true);
        return;
    }
    SetValue(Value.ToInt());
}

std::u16string TPFNumeryczne::StoredValueText() const {
    return IntToText(FValue);
}

void TPFNumeryczne::LoadSavedValueText(const std::u16string& AText) {
    auto i = TextToInt(AText);
    if (!i)
        throw PolishError(u"\"" + AText + u"\" nie jest poprawną liczbą całkowitą.");
    SetValue(*i);
}

bool TPFNumeryczne::IsSavedValueTextValid(const std::u16string& AText) const {
    return TextToInt(AText).has_value();
}

void TABSLiczba::CheckErrors() {
    TPFNumeryczne::CheckErrors();
    // The bounds are checked by the base class in any case; a negative quantity is reported just
    // when all errors are asked for.
    if (CheckAllErrors() && Value() < 0)
        AddErr(errMid, TUserMsg{u"Wpisano ujemną ilość.", {}});
}

// ---- TPFData ----

TDateTime TPFData::GetValue() {
    PrepareRead();
    return FStates.Contains(s_Enabled) ? FValue : 0;
}

void TPFData::SetValue(TDateTime Value) {
    const bool running = CalculationRunning();
    // An outside write replaces unreadable text, so its flag goes. In a calculation it goes if the
    // field is free of both locks; a locked field keeps the person's text and the message about
    // it.
    if (!running || (FGlobalSettings->Calculation() && !ShortLock() && !CalcLock()))
        FAddErrorBadFormat = false;
    if (InCheckCalculation()) {
        MarkInitialIfInitializing();
        return;
    }
    const bool changed = RawEmpty() || FValue != Value;
    WriteStore(changed, CommonBlocked(), [&] { FValue = Value; });
    // Wrapped as VDate so that the remembered value stays a date and not a bare number when
    // SetLoadedValue compares it and writes it back.
    WriteFinish(changed, TVariant(VDate{Value}), [&] {
        if (OnSetValue)
            OnSetValue(this);
    });
}

bool TPFData::GetNull() {
    PrepareRead();
    // The number 0 stands for no date, which is also what GetValue answers for a disabled field.
    return !FStates.Contains(s_Enabled) || FValue == 0;
}

void TPFData::SetNull(bool Value) {
    SetNullCommon(Value, FValue != 0, [&] { FValue = 0; });
}

void TPFData::SetAsText(const std::u16string& Value) {
    TFormNode::SetAsText(Value);
    FAddErrorBadFormat = false;
    if (Value.empty()) {
        // Text left from an earlier unreadable entry goes as well, so that nothing of it remains
        // beside the empty date.
        FImputValue.clear();
        SetEmpty(true);
        return;
    }
    if (auto d = TextToDate(Value)) {
        SetValue(*d);
        return;
    }
    SetEmpty(true);
    // The unreadable text stays for the user to correct.
    SetImputValue(Value);
    // Raised last, since emptying the field clears the message flags and would take this one with
    // them.
    FAddErrorBadFormat = true;
}

TVariant TPFData::GetAsVariant() {
    if (Empty())
        return {};
    return VDate{Value()};
}

void TPFData::SetAsVariant(const TVariant& Value) {
    if (Value.IsUnassigned()) {
        SetEmpty(true);
        return;
    }
    SetValue(Value.ToDate());
}

std::u16string TPFData::StoredValueText() const {
    return DateToText(FValue);
}

std::u16string TPFData::SavedValueText() const {
    // The saved form is the day number with ten decimals, not the readable date of
    // StoredValueText. One step of the last decimal is 0.0000000001 of a day, about 9
    // microseconds, so a time of day survives saving.
    return FloatToTextDecimals(FValue, 10);
}

void TPFData::LoadSavedValueText(const std::u16string& AText) {
    // Reads back the number written by SavedValueText; a date in its readable form is not what is
    // expected here.
    auto f = TextToFloatLenient(AText);
    if (!f)
        throw PolishError(u"\"" + AText + u"\" nie jest poprawnym numerem dnia daty.");
    SetValue(static_cast<TDateTime>(*f));
}

bool TPFData::IsSavedValueTextValid(const std::u16string& AText) const {
    return TextToFloatLenient(AText).has_value();
}

} // namespace vimo
