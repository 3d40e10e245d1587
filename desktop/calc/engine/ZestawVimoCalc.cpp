#include "desktop/calc/engine/ZestawVimoCalc.h"

#include "desktop/calc/engine/EngineBinding.h"
#include "desktop/calc/engine/PolaFormulVimoCalc.h"

#include <algorithm>

namespace vimo::calc {

void TNotifyEventList::Add(const TNotifyEvent& e) {
    if (!Contains(e))
        FItems.push_back(e);
}

void TNotifyEventList::Remove(const TNotifyEvent& e) {
    std::erase(FItems, e);
}

bool TNotifyEventList::Contains(const TNotifyEvent& e) const {
    return std::find(FItems.begin(), FItems.end(), e) != FItems.end();
}

TZestawVimoCalc::TZestawVimoCalc() = default;

TZestawVimoCalc::~TZestawVimoCalc() {
    LetReadingLockGo();
    UnlockMainForms();
    notify(FOnDestroyList);
    zestaw.reset();
}

void TZestawVimoCalc::notify(const TNotifyEventList& list) {
    // From a copy: a handler may unregister itself (or others) while it is called.
    const std::vector<TNotifyEvent> handlers = list.Items();
    for (const TNotifyEvent& h : handlers)
        if (h.Code)
            h.Code(h.Object, this);
}

void TZestawVimoCalc::AddPolaFormul(TPolaFormulVimoCalc* calc) {
    if (calc && std::find(FPolaFormul.begin(), FPolaFormul.end(), calc) == FPolaFormul.end())
        FPolaFormul.push_back(calc);
}

void TZestawVimoCalc::RemovePolaFormul(TPolaFormulVimoCalc* calc) {
    std::erase(FPolaFormul, calc);
}

bool TZestawVimoCalc::SetZestaw(dti::TDataTransfer_RodzajRozliczenia rr) {
    LetReadingLockGo();
    if (rr == dti::rrUndefined) {
        if (zestaw) {
            zestaw.reset();
            notify(FOnZestawChangeList);
        }
        return false;
    }
    if (zestaw && zestaw->GetRodzajRozliczenia() != dti::rrUndefined &&
        zestaw->GetRodzajRozliczenia() == rr)
        return false;
    zestaw.reset();
    makeZestaw(rr);
    notify(FOnZestawChangeList);
    return false;
}

void TZestawVimoCalc::makeZestaw(dti::TDataTransfer_RodzajRozliczenia rr) {
    zestaw = EngineCreateDataTransferSet(rr);
    if (zestaw)
        zestaw->SetinitializingValues(FInitializingValues ? 1 : 0);
    FAsMade = zestaw != nullptr;
}

bool TZestawVimoCalc::TransferZestaw(dti::TDataTransfer_RodzajRozliczenia toRR) {
    const TVimoUtilsGlobalRec& rec = VimoUtilsGlobalRec();
    if (!rec.CheckConvertRodzajRozliczenia || !rec.TransformZestawToRodzajRozliczenia)
        return false;
    ComPtr<dti::IDataTransferSet> newSet =
        EngineTransformZestawToRodzajRozliczenia(zestaw.get(), toRR);
    if (!newSet)
        return false;
    LetReadingLockGo();
    for (TPolaFormulVimoCalc* c : FPolaFormul)
        c->ReleaseMainForm();
    zestaw = std::move(newSet);
    FAsMade = false;
    return true;
}

void TZestawVimoCalc::StartAnew() {
    const dti::TDataTransfer_RodzajRozliczenia rr = RR();
    LetReadingLockGo();
    UnlockMainForms();
    // The forms go before the set that holds them.
    for (TPolaFormulVimoCalc* c : FPolaFormul)
        c->StartAnewFromDocument();
    FErrorList.Clear();
    zestaw.reset();
    if (rr != dti::rrUndefined)
        makeZestaw(rr);
    notify(FOnZestawChangeList);
}

dti::TDataTransfer_RodzajRozliczenia TZestawVimoCalc::RR() const {
    return zestaw ? zestaw->GetRodzajRozliczenia() : dti::rrUndefined;
}

void TZestawVimoCalc::CalcAll(bool checkAllErrors) {
    if (!zestaw)
        return;
    LetReadingLockGo();
    // Setting the flag to its own value would not be noticed; flipping it first always is.
    zestaw->SetCheckAllErrors(checkAllErrors ? 0 : 1);
    zestaw->SetCheckAllErrors(checkAllErrors ? 1 : 0);
    Calculate();
}

void TZestawVimoCalc::FinishLoading(bool checkAllErrors) {
    if (!zestaw)
        return;
    LetReadingLockGo();
    // Flipped, so every form of the set is calculated anew with the flag.
    zestaw->SetCheckAllErrors(checkAllErrors ? 0 : 1);
    zestaw->SetCheckAllErrors(checkAllErrors ? 1 : 0);
    // Closing the loading recalculates the whole set: a calculation made inside the loading
    // would be thrown away by it, so none is made there.
    ++FCalculations;
    zestaw->SetLoadingData(0);
}

void TZestawVimoCalc::Calculate() {
    if (!zestaw)
        return;
    LetReadingLockGo();
    ++FCalculations;
    zestaw->Calculate();
}

void TZestawVimoCalc::HoldReadingLock(std::vector<ComPtr<dti::IDataTransferItem>> locked) {
    LetReadingLockGo();
    FReadingLocked = std::move(locked);
    FReadingLockHeld = true;
}

void TZestawVimoCalc::ReadingDone() {
    if (FReadingRounds == 0)
        LetReadingLockGo();
}

void TZestawVimoCalc::LetReadingLockGo() {
    // Whatever writes into the engine, reads from it or calculates it comes through here first.
    FAsMade = false;
    if (!FReadingLockHeld)
        return;
    // Marked let go first: an unlock that fails leaves no item counted as still locked.
    FReadingLockHeld = false;
    std::vector<ComPtr<dti::IDataTransferItem>> locked;
    locked.swap(FReadingLocked);
    for (const ComPtr<dti::IDataTransferItem>& item : locked)
        item->SetCalcLock(0);
}

void TZestawVimoCalc::EndReadingRound() {
    if (FReadingRounds > 0 && --FReadingRounds == 0)
        LetReadingLockGo();
}

void TZestawVimoCalc::LockMainForms() {
    FStoreZestaw = zestaw;
    FStoreForms.clear();
    for (TPolaFormulVimoCalc* c : FPolaFormul)
        FStoreForms.push_back(c->BoundForm());
}

void TZestawVimoCalc::UnlockMainForms() {
    FStoreForms.clear();
    FStoreZestaw.reset();
}

void TZestawVimoCalc::SetInitializingValues(bool v) {
    FInitializingValues = v;
    if (zestaw)
        zestaw->SetinitializingValues(v ? 1 : 0);
}

} // namespace vimo::calc
