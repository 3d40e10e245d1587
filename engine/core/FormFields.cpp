/*
 * Keeps the marks shared by the field kinds: who wrote the value last, whether it is a result,
 * initial or excluded value, and what was loaded. A typed setter compares the new value with the
 * stored one, hands the outcome to WriteStore and then calls WriteFinish; both act by whether a
 * calculation is running. A computed value that meets a lock is not stored but raises
 * FAddErrorValueNotEqual, from which CheckErrors makes a message. Outside values written while
 * LoadingData is set are remembered too; SetLoadedValue later puts them back and settles whether
 * they count as typed or computed.
 */
#include "engine/core/FormFields.h"

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/NodeCast.h"
#include "engine/core/PersonNodes.h"
#include "engine/core/SumList.h"
#include "platform/ScopeGuard.h"

#include <iterator>

namespace vimo {

TPoleFormularza::TPoleFormularza(TFormNode* AParent, bool AEnabled, std::u16string ACaption)
    : TFormNode(AParent, AEnabled) {
    // The caption goes straight to its member (a short text moved through each constructor's
    // parameter is copied at every step).
    if (!ACaption.empty())
        FCaption = std::move(ACaption);
    FIsField = true;
}

// From here on the node is no longer a field, as a cast would say.
TPoleFormularza::~TPoleFormularza() {
    FIsField = false;
}

TSumator& TPoleFormularza::Sumator() const {
    // Asking for the list creates it, even through a const field, so code that just wants to know
    // about entries tests FSumator first.
    if (!FSumator)
        FSumator = std::make_unique<TSumator>(const_cast<TPoleFormularza*>(this));
    return *FSumator;
}

void TPoleFormularza::AfterConstruction() {
    FLastUpdateBy = lubUndefined;
    FIsInitialValue = false;
    FIsExcludeValue = false;
    TFormNode::AfterConstruction();
    // Dropped after the base step, so that a short lock taken during construction does not outlast
    // it.
    FShortLock = false;
}

// ---- flags ----

void TPoleFormularza::SetIsResultField(bool Value) {
    if (Value == FIsResultField)
        return;
    FIsResultField = Value;
    RegisterAsChanged();
}

void TPoleFormularza::SetLastUpdateBy(TEnumLastUpdateBy Value) {
    // Under this lock the mark stays as it is; what is kept is whether the latest attempt came
    // from the calculation, which TakeCalculatedLoadedValue reads later.
    if (FGlobalSettings->LockUpdateLastMofifiedBy) {
        FLoadedLastWriteCalculated = Value == lubCalculations;
        return;
    }
    if (Value == FLastUpdateBy)
        return;
    FLastUpdateBy = Value;
    RegisterAsChanged();
}

void TPoleFormularza::SetIsInitialValue(bool Value) {
    FIsInitialValue = Value;
}

void TPoleFormularza::SetIsExcludeValue(bool Value) {
    FIsExcludeValue = Value;
    // The call recurses through child fields; a child that is not a field is passed over together
    // with what lies below it.
    for (size_t i = 0; i < FChilds.size(); ++i)
        if (auto* f = NodeCast<TPoleFormularza>(FChilds[i].get()))
            f->SetIsExcludeValue(Value);
}

void TPoleFormularza::SetInitialValueAndSetLastUpdateToUndef() {
    // Both members are set directly, so this works under LockUpdateLastMofifiedBy as well and
    // registers no change.
    FIsInitialValue = true;
    FLastUpdateBy = lubUndefined;
}

bool TPoleFormularza::HasValueNotEqualError() {
    if (!FErrors)
        return false;
    for (int32_t i = 0; i < FErrors->Count(); ++i)
        if (NodeCast<TErrValueNotEqual>(FErrors->GetError(i)))
            return true;
    return false;
}

void TPoleFormularza::SetVisibleValue(std::u16string Value) {
    FVisibleValue = std::move(Value);
    FStates.Include(s_IsVisibleValue);
}

bool TPoleFormularza::HasUserSumatorItems() const {
    return FSumator && FSumator->NotCalculatedExist();
}

bool TPoleFormularza::SuppressShortLock() const {
    return FSumator && FSumator->InClearCalculated();
}

bool TPoleFormularza::WriteOfNoNode() const {
    return FSumator && FSumator->InWithdrawal();
}

// ---- sum list ----

TSumatorItem* TPoleFormularza::SumatorAdd(const TVariant& pValue,
                                          const std::u16string& pDescription, bool pCalculated) {
    if (!CalculationRunning() || !FGlobalSettings->Calculation())
        return nullptr;
    // The entry carries the ID of the node on top of the calculation, or 0 when there is none.
    TFormNode* T = FGlobalSettings->TopCalculating();
    return Sumator().AddItem(pValue.ToText(), pDescription, T ? T->ID() : 0, pCalculated);
}

void TPoleFormularza::SetToCalculate(bool Value) {
    TFormNode::SetToCalculate(Value);
    // The calculation adds its entries again through SumatorAdd, so the calculated ones of the
    // last run are cleared as soon as the field is due.
    if (Value && FSumator)
        FSumator->ClearCalculated(this, 0);
}

// ---- messages ----

std::unique_ptr<TError> TPoleFormularza::ValueNotEqualMessage() {
    if (FSumator && FSumator->NotCalculatedExist())
        return std::make_unique<TErrValueNotEqual2>(this, NumerPola());
    return std::make_unique<TErrValueNotEqual>(NumerPola());
}

void TPoleFormularza::CheckErrors() {
    TFormNode::CheckErrors();
    // An item of a choice stays silent here: TPFEnum::CheckErrors looks at the flags of its items
    // and reports for them.
    if (FAddErrorValueNotEqual && !NodeCast<TEnumItem>(this))
        AddErr(ValueNotEqualMessage());
}

void TPoleFormularza::AddInfo(const TUserMsg& AMessage) {
    AddErr(errInfo, AMessage);
}

void TPoleFormularza::AddInfo(const TUserMsg& AMessage, const TFormatArgs& AArgs) {
    AddErr(errInfo, AMessage, AArgs);
}

// A field of class TRok with ID 125 gives "<poz_TRok_id125>". The digits are written backwards
// from the end of the buffer, which has room for the 19 digits and the sign of the longest 64-bit
// number.
std::u16string TPoleFormularza::NumerPola() const {
    // "<poz_" class "_id" number ">", written into one text (captions and messages of a return
    // ask for hundreds of them).
    constexpr std::u16string_view kStart = u"<poz_", kId = u"_id";
    const std::u16string_view name = ClassName();
    char16_t digits[24];
    char16_t* end = digits + std::size(digits);
    char16_t* p = end;
    const int64_t id = ID();
    // Negated as an unsigned number, because the lowest int64_t has no positive counterpart and
    // negating it as signed would overflow.
    uint64_t rest = id < 0 ? 0 - static_cast<uint64_t>(id) : static_cast<uint64_t>(id);
    do {
        *--p = static_cast<char16_t>(u'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (id < 0)
        *--p = u'-';
    std::u16string text;
    text.reserve(kStart.size() + name.size() + kId.size() + static_cast<size_t>(end - p) + 1);
    text.append(kStart).append(name).append(kId).append(p, end).push_back(u'>');
    return text;
}

void TPoleFormularza::ResetValue() {
    // The lock has to go before the recalculation, since a computed write to a locked field is
    // refused (CommonBlocked).
    FShortLock = false;
    FGlobalSettings->RemoveShortLockField(this);
    ClearMessageFlags();
    SetToCalculate(true);
}

bool TPoleFormularza::EmptyForTulmer() {
    if (Empty())
        return true;
    // A filled field still counts as empty here when its sum list has entries and all of them are
    // computed.
    return FSumator && FSumator->Count() > 0 && !FSumator->NotCalculatedExist();
}

// ---- empty ----

bool TPoleFormularza::GetEmpty() {
    return TFormNode::GetEmpty();
}

void TPoleFormularza::RememberLoadedEmpty() {
    FLoadedEmptyAssigned = true;
    FLoadedEmpty = FStates.Contains(s_IsEmpty);
}

void TPoleFormularza::SetEmpty(bool Value) {
    // Asked before ClearMessageFlags drops the format flag; the message about the bad text has to
    // be checked again.
    if (FAddErrorBadFormat)
        SetToCheckErrors(true);
    ClearMessageFlags();
    const bool running = CalculationRunning();
    // Emptying a locked field during a calculation is marked as external too, so it does not turn
    // into a calculation result.
    if (!running || ShortLock() || CalcLockByUser() || CalcLock()) {
        SetLastUpdateBy(lubExternal);
        if (FGlobalSettings->LoadingData && !running) {
            FLoadedEmptyAssigned = true;
            FLoadedEmpty = Value;
        }
    } else {
        SetIsResultField(true);
        SetLastUpdateBy(lubCalculations);
    }
    // A change of the empty state from outside clears the whole sum list, the person's entries
    // included. The comparison needs the old state, so it comes before TFormNode::SetEmpty.
    if (!running && Value != FStates.Contains(s_IsEmpty) && FSumator)
        FSumator->ClearAll();
    TFormNode::SetEmpty(Value);
    MarkInitialIfInitializing();
}

// ---- the write pattern ----

bool TPoleFormularza::WriteStore(bool AChanged, bool ABlocked,
                                 const std::function<void()>& AStore) {
    const bool running = CalculationRunning();
    // A computed value equal to the stored one settles an earlier mismatch, so its flag is
    // dropped.
    if (!AChanged) {
        if (running)
            FAddErrorValueNotEqual = false;
        return false;
    }
    // With 100 stored under a lock and 120 computed, the 100 stays, the flag is raised and the
    // answer is false. Outside writes pay no heed to ABlocked.
    if (running) {
        FAddErrorValueNotEqual = ABlocked;
        if (ABlocked)
            return false;
    }
    AStore();
    FImputValue.clear();
    FStates.Exclude(s_IsEmpty);
    return true;
}

void TPoleFormularza::WriteFinish(bool AChanged, const TVariant& ANewValue,
                                  const std::function<void()>& ACallbacks,
                                  const std::function<void()>& AAfterWho) {
    const bool running = CalculationRunning();
    // This part runs for unchanged and refused writes too. The lock is taken ahead of the
    // callbacks, so that what they call already finds the field locked.
    if (!running)
        TakeShortLockOnOutsideWrite();
    if (ACallbacks)
        ACallbacks();
    if (running) {
        SetIsResultField(true);
        SetLastUpdateBy(lubCalculations);
    } else {
        SetLastUpdateBy(lubExternal);
        if (FGlobalSettings->LoadingData) {
            FLoadedValue = ANewValue;
            FLoadedVarAssigned = true;
            RememberLoadedEmpty();
        }
    }
    // Runs once the writer is marked; TPFEnum ticks the chosen item here.
    if (AAfterWho)
        AAfterWho();
    RegisterWrite(AChanged, TWriteKind::wkValue);
    // Comes after the marks above because it sets the writer back to lubUndefined while the field
    // is initializing.
    MarkInitialIfInitializing();
}

void TPoleFormularza::SetNullCommon(bool Value, bool ADiffers,
                                    const std::function<void()>& AReset) {
    if (InCheckCalculation())
        return;
    // With Value false nothing is reset, yet the writer is marked and the write registered. The
    // empty state is not touched in either case.
    const bool changed = Value && ADiffers;
    if (CalculationRunning()) {
        SetIsResultField(true);
        SetLastUpdateBy(lubCalculations);
    } else {
        SetLastUpdateBy(lubExternal);
    }
    if (changed)
        AReset();
    RegisterWrite(changed, TWriteKind::wkValue);
}

void TPoleFormularza::MarkInitialIfInitializing() {
    if (!Initializing())
        return;
    SetIsInitialValue(true);
    SetLastUpdateBy(lubUndefined);
}

// ---- data from the user ----

bool TPoleFormularza::BrakDanychUzytkownika() {
    // True means there is nothing here from the person. A computed 500 without a user lock gives
    // true; the same figure locked by the user passes this test, and the base class then decides.
    // An initial or synchronized value counts as no data even if locked.
    bool brak;
    auto* parentEnum = NodeCast<TPFEnum>(FParent);
    if (auto* logical = NodeCast<TPFLogiczne>(this); logical && !logical->Value()) {
        brak = true;
    } else if (auto* e = NodeCast<TPFEnum>(this); (e && e->Value() == 0) || Empty() ||
                                                  FSynchronization || FIsExcludeValue ||
                                                  (parentEnum && parentEnum->IsExcludeValue())) {
        brak = true;
    } else {
        brak = FIsInitialValue || (parentEnum && parentEnum->IsInitialValue()) ||
               (FIsResultField && !CalcLockByUser()) ||
               (FLastUpdateBy != lubExternal && !CalcLockByUser());
    }
    if (!brak)
        return false;
    return TFormNode::BrakDanychUzytkownika();
}

// ---- person ----

TKogoDane TPoleFormularza::KogoDane() const {
    // A section around the field that names a person takes precedence over the form; without
    // either the answer is kdUndef.
    if (auto* section = NodeParent<TFormulKogoData>(this))
        return section->KogoDane();
    TFormularz* form = OwnerForm();
    if (auto* pf = NodeCast<TCustomFormularzKogoData>(form))
        return pf->KogoDane();
    if (auto* pa = NodeCast<TCustomZalacznikKogoData>(form))
        return pa->KogoDane();
    return kdUndef;
}

// ---- text form ----

std::u16string TPoleFormularza::GetAsText() {
    TAsTextScope scope(*this);
    if (!scope.FirstVisit())
        return {};
    // StoredValueText reads the stored member as it is, so the field is brought up to date first.
    // A whole number field with ID 12 holding 7 gives "12=7", with the texts of its children on
    // the lines below.
    PrepareRead();
    std::u16string text = IntToText(ID()) + u"=" + StoredValueText();
    if (!FChilds.empty()) {
        std::u16string childs = ChildsAsText();
        if (!childs.empty())
            text += u"\r\n" + childs;
    }
    return text;
}

bool TPoleFormularza::SetLoadedValue() {
    TFormNode::SetLoadedValue();
    // A value loaded and then emptied was loaded as empty.
    const bool loadedEmpty = FLoadedEmptyAssigned && FLoadedEmpty;
    if (FLoadedVarAssigned && !loadedEmpty && !(GetAsVariant() == FLoadedValue))
        SetAsVariant(FLoadedValue);
    // Put back after the value, because storing a value clears FImputValue (WriteStore).
    if (FLoadedImputAssigned)
        FImputValue = FLoadedImputValue;
    TakeCalculatedLoadedValue();
    return true;
}

void TPoleFormularza::TakeCalculatedLoadedValue() {
    // A loaded value that the calculation made while the loading closed gave again, and took,
    // is the calculation's: a figure the program computed and saved is no typed figure when
    // it is read back (checks of typed values would speak of it). A value that differs from
    // the calculation, or that the person locked against it, stays as typed.
    const bool calculated = FLoadedLastWriteCalculated;
    // Used up here, so that the mark of one loading cannot affect a later one.
    FLoadedLastWriteCalculated = false;
    if (!calculated || !(FLoadedVarAssigned || FLoadedEmptyAssigned) ||
        FLastUpdateBy != lubExternal || FAddErrorValueNotEqual || CalcLockByUser() ||
        HasUserSumatorItems())
        return;
    // SetLastUpdateBy would merely set FLoadedLastWriteCalculated again while the lock is on. It
    // is lifted for these two calls and the guard restores its former state on leaving.
    auto unlock =
        ScopeGuard([settings = FGlobalSettings, was = FGlobalSettings->LockUpdateLastMofifiedBy] {
            settings->LockUpdateLastMofifiedBy = was;
        });
    FGlobalSettings->LockUpdateLastMofifiedBy = false;
    SetIsResultField(true);
    SetLastUpdateBy(lubCalculations);
    // Its checks, made while it counted as typed, are made again.
    SetToCheckErrors(true);
}

} // namespace vimo
