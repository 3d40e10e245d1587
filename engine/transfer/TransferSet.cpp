/*
 * Ties the transfer wrappers a host works with to one calculation form set, FZestaw. The getters
 * look a wrapper up by kind and person in FSlots or FLists and, when asked to create, build the
 * calculation return, bind it, wrap it and register its fields. Results flow the other way: a
 * sweep takes the changed nodes from the form set and reports them to the wrapper of the form they
 * lie in. A new settlement kind empties the set and replaces FZestaw, after which the person views
 * and parameters must be rebuilt. Most interface methods near the end guard the call and forward
 * it.
 */
#include "engine/transfer/TransferSet.h"

#include "engine/core/EngineYear.h"
#include "engine/core/NodeCast.h"
#include "engine/transfer/CalcForms.h"
#include "engine/transfer/CoreBinding.h"
#include "engine/transfer/Messages.h"
#include "engine/transfer/SetParams.h"
#include "engine/transfer/VarFieldTree.h"

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/pitskala/BuildMarks.h"
#include "engine/forms/pitskala/PITSkala.h"

#include "platform/PolishError.h"
#include "platform/ScopeGuard.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <optional>

namespace vimo::transfer {
namespace {

// Index 0 gives kdPod and everything else kdMal, -1 included, so getListed tests for a negative
// person before it calls this.
CalcPerson personOf(int kogo) {
    return kogo == 0 ? CalcPerson::kdPod : CalcPerson::kdMal;
}

template <class I> I* give(TDataTransferForm_* w) {
    if (!w)
        return nullptr;
    auto* p = static_cast<I*>(w->kindInterface());
    if (p)
        p->_AddRef();
    return p;
}

int kogoOf(TKogoDanePIT kogo) {
    return kogoIndex(kogo);
}

} // namespace

// rrPodatnika has no case of its own: it shares the default with rrUndefined and unknown values,
// so a form set can be built for any input.
TEnumRodzajRozliczenia SettlementKindToSetKind(TDataTransfer_RodzajRozliczenia kind) {
    switch (kind) {
    case rrOsobySamotnieWychowujacejDziecko:
        return rroOsobySamotnieWychowujacejDziecko;
    case rrMalzonkowRazem:
        return rroMalzonkowRazem;
    case rrMalzonkowOsobno:
        return rroMalzonkowOsobno;
    default:
        return rroPodatnika;
    }
}

// ---- lifetime ------------------------------------------------------------------------------

TDataTransferSet::TDataTransferSet(TDataTransfer_RodzajRozliczenia kind) {
    // The form set has to exist first, because newParams dereferences it.
    newFormSet(kind);
    FParams = newParams();
    // A constructor that throws runs no destructor: the taxpayer's view made before memory ran
    // out for the spouse's goes with the set that was not made.
    auto people = ScopeGuard([this] {
        if (FPodatnik)
            FPodatnik->destroy();
        FPodatnik = nullptr;
    });
    FPodatnik = new TPodatnik(this, kogo_podatnika, false);
    FMalzonek = new TPodatnik(this, kogo_malzonka, false);
    // From here on both views stay with the set, and beforeDestruction destroys them.
    people.Dismiss();
}

TDataTransferSet::~TDataTransferSet() = default;

void TDataTransferSet::beforeDestruction() noexcept {
    // The parameters were built on the form set, so they are let go before clearSet frees it.
    FParams.reset();
    // clearSet throws when forms are left. This method is noexcept, so the exception has to end
    // here, and the views and the base still get their turn.
    try {
        clearSet();
    } catch (...) {
    }
    if (FPodatnik)
        FPodatnik->destroy();
    if (FMalzonek)
        FMalzonek->destroy();
    FPodatnik = FMalzonek = nullptr;
    TCustomDataTransferSet::beforeDestruction();
}

void TDataTransferSet::newFormSet(TDataTransfer_RodzajRozliczenia kind) {
    FZestaw = NewRoot<TZestawFormularzy>(SettlementKindToSetKind(kind));
}

ComPtr<IDataTransferParams> TDataTransferSet::newParams() {
    auto* params = new TCustomDataTransferParams();
    // Held before the parameters are added, so the object is released if adding them throws.
    ComPtr<IDataTransferParams> hold(params);
    AddSetParameters(*params, *FZestaw);
    return hold;
}

// The result is an untyped pointer, so each branch casts to IDataTransferSet first: with several
// bases that part may lie at another address than this. Whoever asks for IID_TDataTransferSetImpl
// must likewise cast back from IDataTransferSet.
void* TDataTransferSet::findInterface(const TGUID& iid) noexcept {
    if (iid == IID_IInterface || iid == IID_ICustomDataTransferSet || iid == YearSetIID())
        return static_cast<IDataTransferSet*>(this);
    if (iid == IID_TDataTransferSetImpl)
        return static_cast<IDataTransferSet*>(this);
    return TCustomDataTransferSet::findInterface(iid);
}

// ---- switches ------------------------------------------------------------------------------

bool TDataTransferSet::getCalcEnabled() {
    return FZestaw && FZestaw->CalcEnabled();
}
void TDataTransferSet::setCalcEnabled(bool value) {
    if (FZestaw)
        FZestaw->SetCalcEnabled(value);
}
// Loading has no flag of its own here. It is the opposite of the form set's synchronization
// switch, so changing that switch alone changes this answer as well.
bool TDataTransferSet::getLoadingData() {
    return FZestaw && !FZestaw->SynchronizationEnabled();
}
bool TDataTransferSet::getCheckAllErrors() {
    return FZestaw && FZestaw->CheckAllErrors();
}
void TDataTransferSet::setCheckAllErrors(bool value) {
    if (FZestaw && FZestaw->CheckAllErrors() != value)
        FZestaw->SetCheckAllErrors(value);
}

// The kind is read back from the form set and not stored beside it. Without a form set it is
// rrUndefined.
TDataTransfer_RodzajRozliczenia TDataTransferSet::getRodzajRozliczenia() const {
    if (!FZestaw)
        return rrUndefined;
    switch (FZestaw->_RodzajRozliczenia()) {
    case rroPodatnika:
        return rrPodatnika;
    case rroOsobySamotnieWychowujacejDziecko:
        return rrOsobySamotnieWychowujacejDziecko;
    case rroMalzonkowRazem:
        return rrMalzonkowRazem;
    case rroMalzonkowOsobno:
        return rrMalzonkowOsobno;
    default:
        return rrUndefined;
    }
}

void TDataTransferSet::setRodzajRozliczenia(TDataTransfer_RodzajRozliczenia value) {
    if (value == getRodzajRozliczenia())
        return;
    // Throws if a form is left; the old form set, views and parameters then stay in place. When
    // getNoRemoveForms() holds, clearSet keeps FZestaw and the next line replaces it.
    clearSet();
    newFormSet(value);
    // The person views and the parameters must not keep the freed form set's fields.
    FPodatnik->Rebuild();
    // The same view objects are filled again, not replaced, while the parameters below become a
    // new object.
    FMalzonek->Rebuild();
    FParams = newParams();
}

// ---- messages ------------------------------------------------------------------------------

int32_t TDataTransferSet::errorCount() {
    return FZestaw ? FZestaw->ErrorCount() : 0;
}

// Valid indexes run from 0 to errorCount() - 1 and others give null. The count is 0 without a form
// set, so the range test also protects the dereference of FZestaw below. Each call converts the
// engine's error anew.
IDataTransferError* TDataTransferSet::getError(int32_t index) {
    if (index < 0 || index >= errorCount())
        return nullptr;
    TError* e = FZestaw->Errors().GetError(index);
    if (!e)
        return nullptr;
    const EngineMessage message{e->Text(), e->UserMessage().Tul, e->Weight()};
    return referenced(static_cast<IDataTransferError*>(
        ConvertError(this, nullptr, nullptr, false, false, message)));
}

// ---- getters -------------------------------------------------------------------------------

void TDataTransferSet::registerNew(TDataTransferForm_* w) {
    w->setToInitValues(true);
    // A wrapper whose return was refused gets initial values but no field map. The three kinds
    // named here are listed under person -1, where getListed builds no return, and are registered
    // all the same.
    if (w->Form() || w->kind() == FormKind::UPOA || w->kind() == FormKind::PITOP ||
        w->kind() == FormKind::PITWZ)
        RegisterFormItems(*w);
}

// Keeps at most one wrapper per kind and person. Merely asking inserts a null entry for a new
// pair, so code that walks FSlots must expect nulls.
TDataTransferForm_* TDataTransferSet::getSingle(FormKind kind, int kogo, bool createNew) {
    TDataTransferForm_*& slot = FSlots[{kind, kogo}];
    if (!FZestaw) {
        slot = nullptr;
        return nullptr;
    }
    if (createNew && !slot) {
        std::unique_ptr<CalcForm> view;
        if (TFormularz* f = AddCalcReturn(*FZestaw, kind, personOf(kogo)))
            view = bindForm(f);
        // A refused return still gets its wrapper, without calculation form and field map.
        TDataTransferForm_* w =
            CreateWrapper(kind, static_cast<TCustomDataTransferSet*>(this), std::move(view), 0);
        // The slot is filled before registration, so a lookup made while the fields are registered
        // finds this wrapper and does not build a second.
        slot = w;
        registerNew(w);
    }
    // Read from the map again, so a slot nulled during registration comes back as null.
    return FSlots[{kind, kogo}];
}

// PIT-36 and PIT-37 share the slot of FormKind::PIT36, and the wrapper's own mark tells which of
// the two it is. With a PIT-37 in the slot, reading with rp_PIT36 gives null, reading with
// rp_Default gives the wrapper, and creating with rp_PIT36 turns that same wrapper into a PIT-36.
TDataTransferForm_* TDataTransferSet::getPITSkala(int kogo, bool createNew,
                                                  TPITSkalaRodzajPowiazan rodzaj) {
    const std::pair key{FormKind::PIT36, kogo};
    if (!FZestaw) {
        FSlots[key] = nullptr;
        return nullptr;
    }
    TDataTransferForm_* w = FSlots[key];
    const TDataTransfer_CzymJestem asked = rodzaj == rp_PIT36   ? jestem_PIT36
                                           : rodzaj == rp_PIT37 ? jestem_PIT37
                                                                : jestem_niewiem;
    if (createNew) {
        if (w && rodzaj != rp_Default && CzyJestemOf(*w) != asked) {
            // The wrapper and its calculation return stay. Its items are cleared after the kind
            // has changed, and then set up and registered again for the new kind.
            SetCzyJestemOf(*w, asked);
            w->ClearItems();
            w->setToInitValues(true);
            if (w->Form())
                RegisterFormItems(*w);
        } else if (!w) {
            std::unique_ptr<CalcForm> view;
            {
                // A kind asked is chosen as soon as the return is built.
                std::optional<build_marks::TCreatorChoosesNext> chosenNext;
                // The mark ends with the inner scope, so it covers the building and binding of the
                // return but not the making of the wrapper.
                if (rodzaj != rp_Default)
                    chosenNext.emplace();
                if (TFormularz* f = AddCalcReturn(*FZestaw, FormKind::PIT36, personOf(kogo)))
                    view = bindForm(f);
            }
            w = CreateWrapper(FormKind::PIT36, static_cast<TCustomDataTransferSet*>(this),
                              std::move(view), 0);
            FSlots[key] = w;
            // Nothing has reached the return since it was built.
            if (rodzaj != rp_Default)
                SetCalcCzymJestemOfNew(w->calc(), asked);
            // Registration comes after the kind is set, so the initial values and fields are made
            // with the kind already chosen.
            registerNew(w);
        }
        return w;
    }
    if (!w || rodzaj == rp_Default)
        return w;
    return CzyJestemOf(*w) == asked ? w : nullptr;
}

// Grows the list up to the index asked for: with createNew, index 2 on an empty list makes three
// wrappers and returns the last. Without it, an index past the end gives null. A negative index or
// a kind outside the engine year gives null even when creating.
TDataTransferForm_* TDataTransferSet::getListed(FormKind kind, int kogo, int32_t index,
                                                bool createNew) {
    if (index < 0 || !KindInEngineYear(kind))
        return nullptr;
    auto& list = FLists[{kind, kogo}];
    if (createNew && FZestaw) {
        while (static_cast<int32_t>(list.size()) <= index) {
            std::unique_ptr<CalcForm> view;
            // Lists of the set itself come with person -1 and get wrappers without a calculation
            // return.
            if (kogo >= 0)
                if (TFormularz* f = AddCalcReturn(*FZestaw, kind, personOf(kogo)))
                    view = bindForm(f);
            TDataTransferForm_* w = CreateWrapper(kind, static_cast<TCustomDataTransferSet*>(this),
                                                  std::move(view), index);
            FLists[{kind, kogo}].push_back(w);
            registerNew(w);
        }
    }
    auto& l = FLists[{kind, kogo}];
    return index < static_cast<int32_t>(l.size()) ? l[static_cast<size_t>(index)] : nullptr;
}

// Uses find, so unlike the getters it adds no entry and can be const. The cast holds only for
// kinds whose wrapper is a TDataTransferPITForm, so callers must ask for no others.
TDataTransferPITForm* TDataTransferSet::returnOf(FormKind kind, int kogo) const {
    auto it = FSlots.find({kind, kogo});
    return it == FSlots.end() ? nullptr : static_cast<TDataTransferPITForm*>(it->second);
}

// Kinds with one return per person accept index 0 only, while PITCFC is a true list. Other kinds,
// such as PIT11 or ZAP3, give null here and are reached through their own getters.
TDataTransferForm_* TDataTransferSet::getPIT(TVimo pit, TKogoDanePIT kogo, int32_t index,
                                             bool createNew) {
    const std::optional<FormKind> member = FormKindOfVimo(pit);
    if (!member)
        return nullptr;
    switch (const FormKind k = *member) {
    case FormKind::PIT16A:
    case FormKind::PIT19A:
    case FormKind::PIT28:
    case FormKind::PIT36L:
    case FormKind::PIT38:
    case FormKind::PIT39:
        return index == 0 ? getSingle(k, kogoOf(kogo), createNew) : nullptr;
    case FormKind::PIT36:
    case FormKind::PIT37: {
        if (index != 0)
            return nullptr;
        // Spouses settling together share one return, kept under person 0, so both persons lead to
        // the same wrapper.
        const int person = getRodzajRozliczenia() == rrMalzonkowRazem ? 0 : kogoOf(kogo);
        return getPITSkala(person, createNew, k == FormKind::PIT36 ? rp_PIT36 : rp_PIT37);
    }
    case FormKind::PITCFC:
        return getListed(FormKind::PITCFC, kogoOf(kogo), index, createNew);
    default:
        return nullptr;
    }
}

// ---- loading and calculation ---------------------------------------------------------------

void TDataTransferSet::setLoadingData(bool value) {
    if (!FZestaw)
        return;
    TGlobalSettings* settings = FZestaw->GlobalSettings();
    // Opening the bracket only stops synchronization, marks the loading and clears the
    // loaded-value branch. The costly work waits for the closing call.
    if (value) {
        FZestaw->SetSynchronizationEnabled(false);
        settings->LoadingData = true;
        FZestaw->ClearLoadedValueBranch();
        return;
    }
    // Who last modified a value stays as loaded until the bracket is closed.
    auto restore = ScopeGuard([zestaw = FZestaw.get(), settings] {
        // Undoes the false set before the second sweep, and runs also when a step in between
        // throws.
        zestaw->SetAutoClearShortLock(true);
        settings->LockUpdateLastMofifiedBy = false;
    });
    // Set once the guard exists, so a failure in a later step cannot leave the lock on.
    settings->LockUpdateLastMofifiedBy = true;
    FZestaw->SetSynchronizationEnabled(true);
    settings->LoadingData = false;
    FZestaw->SetAutoClearShortLock(true);
    // Everything is marked stale after synchronization is back on, so the sweep that follows sees
    // the loaded values calculated.
    FZestaw->InvalidateBranch();
    sweepModifiedForms();
    FZestaw->SetAutoClearShortLock(false);
    FZestaw->SetLoadedValueBranch();
    // A second pass, now with the automatic clearing off, collects what changed since the first,
    // including changes brought by SetLoadedValueBranch.
    sweepModifiedForms();
}

// Lets the wrappers calculate first and then brings the form set's changes into them.
// FCalculateLock makes a nested call return at once, so a wrapper that triggers a calculation of
// the set does not start it over.
void TDataTransferSet::calculate() {
    if (FCalculateLock)
        return;
    FCalculateLock = true;
    auto unlock = ScopeGuard([this] { FCalculateLock = false; });
    // Every wrapper, annexes included: the receipt wrappers under the returns fill their
    // fields here.
    auto calculateBranch = [](auto& self, TDataTransferForm* w) -> void {
        w->calculate();
        for (int32_t k = 0; k < w->childFormCount(); ++k)
            self(self, w->GetChildForm(k));
    };
    // The count is taken once, so forms added during the pass are not visited in it. The second
    // test in the loop keeps the index valid when forms leave.
    const int32_t count = formCount();
    for (int32_t i = 0; i < count && i < formCount(); ++i)
        calculateBranch(calculateBranch, getForms(i));
    if (!FZestaw)
        return;
    // Synchronization is off while loading, so the branch is invalidated explicitly before the
    // sweep.
    if (getLoadingData())
        FZestaw->InvalidateBranch();
    sweepModifiedForms();
}

// Matches by the identity of the calculation form: first the set's own forms, then the direct
// children of under, if given. Null means that no wrapper stands for the form, and callers then
// pass the node over.
TDataTransferForm* TDataTransferSet::wrapperOf(const TFormNode* form,
                                               TDataTransferForm* under) const {
    auto matches = [&](TDataTransferForm* w) {
        // A wrapper without a calculation form gives null here and matches nothing.
        const TFormularz* calc = calcFormOf(w->Form());
        return calc && static_cast<const TFormNode*>(calc) == form;
    };
    for (int32_t i = 0; i < formCount(); ++i)
        if (matches(getForms(i)))
            return getForms(i);
    if (under)
        for (int32_t i = 0; i < under->childFormCount(); ++i)
            if (matches(under->GetChildForm(i)))
                return under->GetChildForm(i);
    return nullptr;
}

// Takes changed nodes until none is left. FZestaw is dereferenced untested, so callers check it
// first, as setLoadingData and calculate do.
void TDataTransferSet::sweepModifiedForms() {
    // Reading the changes brings the calculation up to date first.
    // A form or an annex is told by its kind tag: most changed nodes are fields.
    while (TFormNode* node = FZestaw->GetNextModifedObject())
        if (node->IsFormularz())
            if (TDataTransferForm* w = wrapperOf(node, nullptr))
                collectCalcChanges(node, w);
}

// Empties the list of changes below one form. If a return has a changed field and an annex with
// another, the first ID goes to the return's wrapper and the second to the annex's, through the
// recursive call.
void TDataTransferSet::collectCalcChanges(TFormNode* form, TDataTransferForm* wrapper) {
    while (TFormNode* node = form->GetNextModifedObject()) {
        if (node->IsFormularz()) {
            // The current wrapper is passed along because an annex is looked for among the
            // children of its return.
            if (TDataTransferForm* w = wrapperOf(node, wrapper))
                collectCalcChanges(node, w);
            // The nested form is not recorded as a node of the outer wrapper.
            continue;
        }
        wrapper->AddCalcNode(node->ID());
    }
}

// Gives -1 without a form set, a wrapper or a calculation form. The position is read through the
// wrapper, so it must be asked for before the wrapper is removed.
int32_t TDataTransferSet::positionInSet(const TDataTransferForm* wrapper) const {
    TFormularz* calc = wrapper ? calcFormOf(wrapper->Form()) : nullptr;
    return FZestaw && calc ? FZestaw->ItemIndex(calc) : -1;
}

// ---- removal -------------------------------------------------------------------------------

void TDataTransferSet::removeChildForm(TDataTransferForm* child) {
    TCustomDataTransferSet::removeChildForm(child);
    // Slots keep their entry and become null, but list entries are erased and later ones move
    // down: after entry 0 of three goes, the former entry 1 answers to index 0. The child is only
    // compared as an address here, not read.
    for (auto& [key, slot] : FSlots)
        if (slot == child)
            slot = nullptr;
    for (auto& [key, list] : FLists)
        std::erase(list, child);
}

// Takes a form and its children out of the transfer set. Their calculation forms go too, unless
// onlyTransfer is set or getNoRemoveForms() holds.
void TDataTransferSet::removeForm(TDataTransferForm* form, bool onlyTransfer) {
    if (!form)
        return;
    // The first child is taken each time because every removal shortens the list.
    while (form->childFormCount() > 0) {
        TDataTransferForm* child = form->GetChildForm(0);
        // Must be read now, since the child may be gone after the next call.
        const int32_t position = positionInSet(child);
        form->removeChildForm(child);
        if (!onlyTransfer && position >= 0 && !getNoRemoveForms())
            FZestaw->RemoveItem(position);
    }
    // Read only after the children have gone, because removing their items can shift this
    // position.
    const int32_t position = positionInSet(form);
    // An annex leaves through its return, which keeps its lists and couplings right.
    if (TDataTransferForm* parent = form->ParentForm())
        parent->removeChildForm(form);
    else
        removeChildForm(form);
    // Position 0 is a return like any other.
    if (!onlyTransfer && position >= 0 && !getNoRemoveForms())
        FZestaw->RemoveItem(position);
}

// Lets go of forms that nobody holds. Taking and dropping a reference brings an unheld wrapper's
// count back to zero, which ends it, while one the host holds keeps its count and stays.
void TDataTransferSet::removeFormWithoutDataTransfer() {
    std::vector<ComPtr<IDataTransferForm>> held;
    auto touch = [&](TDataTransferForm* w, auto& self) -> void {
        // Children first; the list may shrink as unheld children go.
        std::vector<TDataTransferForm*> children;
        for (int32_t i = 0; i < w->childFormCount(); ++i)
            children.push_back(w->GetChildForm(i));
        for (TDataTransferForm* c : children) {
            // The copied pointer may belong to a child that has gone meanwhile, so it is looked
            // for among the present children before it is used.
            bool stillChild = false;
            for (int32_t i = 0; i < w->childFormCount(); ++i)
                stillChild = stillChild || w->GetChildForm(i) == c;
            if (stillChild)
                self(c, self);
        }
        w->addRef();
        // May destroy w, so nothing may touch it afterwards.
        w->release();
    };
    // Goes downwards, so a form that leaves does not shift those still to come. The range test
    // inside covers several leaving at once.
    for (int32_t i = formCount() - 1; i >= 0; --i) {
        if (i >= formCount())
            continue;
        TDataTransferForm* w = getForms(i);
        if (w->ParentSet() == this)
            touch(w, touch);
    }
}

void TDataTransferSet::clearSet() {
    // Puts the flag back on a throw as well. It is true only while the forms are cleared ahead of
    // the whole form set being dropped.
    auto goesWhole = ScopeGuard([this] { FCalcSetGoesWhole = false; });
    FCalcSetGoesWhole = !getNoRemoveForms();
    clear();
    // Checked before the form set is freed, since a wrapper left over would still be bound to it.
    if (formCount() != 0)
        throw PolishError(u"Nie usunięto " + utf8ToUtf16(std::to_string(formCount())) +
                          u" formularzy");
    FSlots.clear();
    FLists.clear();
    // When forms may not be removed, the form set outlives the clearing, although the slots and
    // lists have been emptied.
    if (!getNoRemoveForms())
        FZestaw.reset();
}

// ---- IDataTransferSet ----------------------------------------------------------------------

template <class F> uint8_t TDataTransferSet::flag(F&& f) {
    // Answers 0 without a form set, and 0 is also the fallback given to guardExport.
    return guardExport(uint8_t{0}, [&] { return uint8_t(FZestaw && f(*FZestaw) ? 1 : 0); });
}

namespace {

// A null field reads as empty text, and setTextOf ignores a write to it.
std::u16string textOf(TPFTekst* field) {
    return field ? field->GetValue() : std::u16string();
}

void setTextOf(TPFTekst* field, std::u16string_view value) {
    if (field)
        field->SetValue(std::u16string(value));
}

} // namespace

// Without a form set the result is an allocated empty string; null is only the fallback of the
// guard. The caller frees the string, as with any BSTR.
BSTR TDataTransferSet::GetOPP_DefaultKRS() {
    return guardExport(BSTR(nullptr), [&] {
        return allocBstr(FZestaw ? textOf(FZestaw->OPP_DefaultKRS) : std::u16string());
    });
}
void TDataTransferSet::SetOPP_DefaultKRS(const char16_t* value) {
    guardExportVoid([&] {
        if (FZestaw)
            setTextOf(FZestaw->OPP_DefaultKRS, bstrView(value));
    });
}
BSTR TDataTransferSet::GetOPP_DefaultName() {
    return guardExport(BSTR(nullptr), [&] {
        return allocBstr(FZestaw ? textOf(FZestaw->OPP_DefaultName) : std::u16string());
    });
}
void TDataTransferSet::SetOPP_DefaultName(const char16_t* value) {
    guardExportVoid([&] {
        if (FZestaw)
            setTextOf(FZestaw->OPP_DefaultName, bstrView(value));
    });
}
// Switching this off makes GetLoadingData answer 1, but does not set the LoadingData setting or
// clear the loaded-value branch as SetLoadingData does.
void TDataTransferSet::SetSynchronizationEnabled(uint8_t value) {
    guardExportVoid([&] {
        if (FZestaw)
            FZestaw->SetSynchronizationEnabled(value != 0);
    });
}
uint8_t TDataTransferSet::GetSynchronizationEnabled() {
    return flag([](auto& z) { return z.SynchronizationEnabled(); });
}
void TDataTransferSet::SetAutoClearShortLock(uint8_t value) {
    if (FZestaw)
        FZestaw->SetAutoClearShortLock(value != 0);
}
uint8_t TDataTransferSet::GetAutoClearShortLock() {
    return flag([](auto& z) { return z.AutoClearShortLock(); });
}
// A zero runs the full closing sequence with both sweeps, even when no loading was opened before.
void TDataTransferSet::SetLoadingData(uint8_t value) {
    guardExportVoid([&] { setLoadingData(value != 0); });
}
uint8_t TDataTransferSet::GetLoadingData() {
    return getLoadingData() ? 1 : 0;
}
TDataTransfer_RodzajRozliczenia TDataTransferSet::GetRodzajRozliczenia() {
    return guardExport(rrUndefined, [&] { return getRodzajRozliczenia(); });
}
void TDataTransferSet::SetRodzajRozliczenia(TDataTransfer_RodzajRozliczenia value) {
    guardExportVoid([&] { setRodzajRozliczenia(value); });
}

IDataTransferPITSkala* TDataTransferSet::GetPITSkala(TKogoDanePIT kogo, uint8_t createNew,
                                                     TPITSkalaRodzajPowiazan rodzaj) {
    return guardExport(static_cast<IDataTransferPITSkala*>(nullptr), [&] {
        // A host that asks for a new PIT-37 gets one whose PIT-36-only parts are made when the
        // return first needs them.
        std::optional<TPITSkalaJakoPIT37> asPit37;
        // Lives until the lambda returns, so it spans the building, binding and registration of
        // the return.
        if (createNew != 0 && rodzaj == rp_PIT37)
            asPit37.emplace();
        return give<IDataTransferPITSkala>(getPITSkala(kogoOf(kogo), createNew != 0, rodzaj));
    });
}

// Defines an exported getter that returns the person's single wrapper with a reference, or null.
// Name and Kind must belong together, because give casts to the interface made from Name.
#define VIMO_SINGLE(Name, Kind)                                                                    \
    IDataTransfer##Name* TDataTransferSet::Get##Name(TKogoDanePIT kogo, uint8_t createNew) {       \
        return guardExport(static_cast<IDataTransfer##Name*>(nullptr), [&] {                       \
            return give<IDataTransfer##Name>(                                                      \
                getSingle(FormKind::Kind, kogoOf(kogo), createNew != 0));                          \
        });                                                                                        \
    }
VIMO_SINGLE(PIT36L, PIT36L)
VIMO_SINGLE(PIT38, PIT38)
VIMO_SINGLE(PIT39, PIT39)
VIMO_SINGLE(PIT28, PIT28)
VIMO_SINGLE(PIT16A, PIT16A)
VIMO_SINGLE(PIT19A, PIT19A)
VIMO_SINGLE(ZAP3, ZAP3)
#undef VIMO_SINGLE

#define VIMO_LISTED(Name)                                                                          \
    IDataTransfer##Name* TDataTransferSet::Get##Name(TKogoDanePIT kogo, int32_t index,             \
                                                     uint8_t createNew) {                          \
        return guardExport(static_cast<IDataTransfer##Name*>(nullptr), [&] {                       \
            return give<IDataTransfer##Name>(                                                      \
                getListed(FormKind::Name, kogoOf(kogo), index, createNew != 0));                   \
        });                                                                                        \
    }
VIMO_LISTED(PITCFC)
VIMO_LISTED(PIT11)
VIMO_LISTED(PITR)
VIMO_LISTED(PIT40A11A)
VIMO_LISTED(PIT8C)
#undef VIMO_LISTED

#define VIMO_SETLEVEL(Name)                                                                        \
    IDataTransfer##Name* TDataTransferSet::Get##Name(int32_t index, uint8_t createNew) {           \
        return guardExport(static_cast<IDataTransfer##Name*>(nullptr), [&] {                       \
            return give<IDataTransfer##Name>(                                                      \
                getListed(FormKind::Name, -1, index, createNew != 0));                             \
        });                                                                                        \
    }
VIMO_SETLEVEL(UPOA)
VIMO_SETLEVEL(PITOP)
VIMO_SETLEVEL(PITWZ)
#undef VIMO_SETLEVEL

uint8_t TDataTransferSet::GetBuforDanychIdentyfikacyjnychAktywny() {
    return flag([](auto& z) { return z.GetBuforDanychIdentyfikacyjnychAktywny(); });
}
void TDataTransferSet::SetBuforDanychIdentyfikacyjnychAktywny(uint8_t value) {
    guardExportVoid([&] {
        if (FZestaw)
            FZestaw->SetBuforDanychIdentyfikacyjnychAktywny(value != 0);
    });
}
uint8_t TDataTransferSet::GetKomunikatyDanychIdentyfikacyjnychAktywne() {
    return flag([](auto& z) { return z.GetKomunikatyDanychIdentyfikacyjnychAktywne(); });
}
void TDataTransferSet::SetKomunikatyDanychIdentyfikacyjnychAktywne(uint8_t value) {
    guardExportVoid([&] {
        if (FZestaw)
            FZestaw->SetKomunikatyDanychIdentyfikacyjnychAktywne(value != 0);
    });
}
uint8_t TDataTransferSet::GetKomunikatyNaZakladcePodsumowaniaAktywne() {
    return flag([](auto& z) { return z.GetKomunikatyNaZakladcePodsumowaniaAktywne(); });
}
void TDataTransferSet::SetKomunikatyNaZakladcePodsumowaniaAktywne(uint8_t value) {
    guardExportVoid([&] {
        if (FZestaw)
            FZestaw->SetKomunikatyNaZakladcePodsumowaniaAktywne(value != 0);
    });
}
uint8_t TDataTransferSet::GetTulmerAktywny() {
    return flag([](auto& z) { return z.GetTulmerAktywny(); });
}
void TDataTransferSet::SetTulmerAktywny(uint8_t value) {
    guardExportVoid([&] {
        if (FZestaw)
            FZestaw->SetTulmerAktywny(value != 0);
    });
}

IPodatnik* TDataTransferSet::GetPodatnik(TKogoDanePIT kogo) {
    TPodatnik* p = podatnik(kogo);
    return p ? referenced(static_cast<IPodatnik*>(p)) : nullptr;
}

IVarFieldTree* TDataTransferSet::GetVarFieldTree() {
    return guardExport(static_cast<IVarFieldTree*>(nullptr), [&]() -> IVarFieldTree* {
        // Years without a calculation tree give null, which the host has to expect.
        if (!EngineYear().hasCalculationTree)
            return nullptr;
        return CreateVarFieldTree(static_cast<IDataTransferSet*>(this));
    });
}

void TDataTransferSet::Calculate() {
    guardExportVoid([&] { calculate(); });
}

// Works one way: it passes true and takes no argument for switching back.
void TDataTransferSet::DeepEmpty() {
    guardExportVoid([&] {
        if (FZestaw)
            FZestaw->SetDeepEmpty(true);
    });
}

// Returns the general form interface instead of the kind's own. The nulls of getPIT pass through,
// so PIT-38 with index 1 gives null even when createNew is set.
IDataTransferForm* TDataTransferSet::GetPIT(TVimo pit, TKogoDanePIT kogo, int32_t index,
                                            uint8_t createNew) {
    return guardExport(static_cast<IDataTransferForm*>(nullptr), [&] {
        TDataTransferForm_* w = getPIT(pit, kogo, index, createNew != 0);
        return w ? referenced(w->intf()) : nullptr;
    });
}

} // namespace vimo::transfer
