/*
 * Keeps one list of calculators sorted by alias and one map from document to calculator, and runs
 * calculators together over them. Add, Remove and UpdateDataAndCalc keep the list in step with
 * documents and aliases, while FOwned holds the calculators made here, so a listed calculator may
 * belong to someone else. CalcAll copies the calculators to run, brackets the work with BeginCalc
 * and EndCalc, and starts only those whose document has no main document. The run lists, the alias
 * cache and FormulStates are shared state that EndCalc resets. Connecting or disconnecting
 * documents raises a state flag for the duration of the change, which calculators can read through
 * the manager.
 */
#include "desktop/calc/calculators/FormulCalcManager.h"

#include "desktop/calc/calculators/FormulCalc.h"
#include "desktop/calc/calculators/PITFormulCalc.h"
#include "desktop/calc/calculators/PITUnitManager.h"
#include "platform/ScopeGuard.h"

#include <algorithm>

namespace vimo::calc {

using namespace formdoc;

TFormulCalcManager::TFormulCalcManager() = default;

// The lists are emptied before FOwned, so when the owned calculators are destroyed no list entry
// points at them any more. A calculator found in both lists is told twice, so ManagerRemoved has
// to bear a repeated call.
TFormulCalcManager::~TFormulCalcManager() {
    // Calculators made elsewhere outlive the manager; they forget it.
    for (auto& [key, fc] : FormulCalcList)
        fc->ManagerRemoved();
    for (auto& [doc, fc] : FormulDataList)
        fc->ManagerRemoved();
    FormulCalcList.clear();
    ++FListGeneration;
    FormulDataList.clear();
    FOwned.clear();
}

TPITFormulCalc* TFormulCalcManager::CreateFormulCalc(TFormulData* formulData, bool findExists) {
    // An existing calculator that is not a TPITFormulCalc does not count as found, and a new one
    // is made beside it.
    if (findExists)
        if (auto* existing = dynamic_cast<TPITFormulCalc*>(FormulCalcByData(formulData)))
            return existing;
    // The flag stays up after this method returns. EndCalc lowers it, so it covers the time from
    // creation to the end of the next run.
    FormulStates |= fs_CreateFormul;
    std::unique_ptr<TPITFormulCalc> fc;
    TRPITUnitManager* unit = PITUnitManager() && formulData
                                 ? PITUnitManager()->GetRPIT(formulData->ProjectSymbol())
                                 : nullptr;
    if (unit) {
        if (unit->FormulCalcClass)
            fc = unit->FormulCalcClass();
        // A registered class may have no factory, or a factory that yields null; both fall back to
        // the plain calculator.
        if (!fc)
            fc = std::make_unique<TPITFormulCalc>();
        fc->AutoWchodzenieWPodpola = unit->AutoWchodzenieWPodpola;
        fc->OdstepPrzedGroszami = unit->OdstepPrzedGroszami;
        fc->FZawszeObliczajPodpola = !formulData->NoSubfields;
    } else {
        fc = std::make_unique<TPITFormulCalc>();
    }
    TPITFormulCalc* result = fc.get();
    // Ownership passes to the manager before the two setters run, so a throw in them does not leak
    // the calculator. The raw pointer stays valid because only the unique_ptr moves.
    FOwned.push_back(std::move(fc));
    result->SetCalcManager(this);
    result->SetFormulData(formulData);
    return result;
}

void TFormulCalcManager::relist(TCustomFormulCalc* fc, std::u16string key) {
    ++FListGeneration;
    // upper_bound puts an equal alias after those already there: adding "b" to A, B, C gives A, B,
    // b, C. FormulCalcByName therefore keeps answering with the calculator listed first.
    auto at = std::upper_bound(
        FormulCalcList.begin(), FormulCalcList.end(), key,
        [](const std::u16string& k, const auto& e) { return CompareNoCase(k, e.first) < 0; });
    FormulCalcList.emplace(at, std::move(key), fc);
}

void TFormulCalcManager::Add(TFormulData* formulData, TCustomFormulCalc* fc) {
    if (!fc)
        return;
    // A calculator gets its manager before its document: listed first under its own alias,
    // it moves under the document's alias when the document comes.
    const int32_t i = IndexOf(fc);
    // Three cases: an unlisted calculator is inserted, a listed one with a document is taken out
    // and filed again, and a listed one without a document stays where it is.
    if (i >= 0 && formulData) {
        FormulCalcList.erase(FormulCalcList.begin() + i);
        ++FListGeneration;
    }
    if (i < 0 || formulData)
        relist(fc, formulData ? formulData->AliasSymbol() : fc->AliasSymbol());
    // The first calculator registered for a document keeps it. A second one is still listed by
    // alias, but FormulCalcByData goes on returning the first.
    if (formulData && !FormulDataList.count(formulData))
        FormulDataList.emplace(formulData, fc);
}

void TFormulCalcManager::Remove(TFormulData* formulData, TCustomFormulCalc* fc) {
    const int32_t i = IndexOf(fc);
    if (i >= 0) {
        FormulCalcList.erase(FormulCalcList.begin() + i);
        ++FListGeneration;
    }
    auto at = FormulDataList.find(formulData);
    // The document may be mapped to another calculator, whose entry must survive this removal.
    if (at != FormulDataList.end() && at->second == fc)
        FormulDataList.erase(at);
    if (LastFormulCalc == fc)
        LastFormulCalc = nullptr;
}

void TFormulCalcManager::UpdateDataAndCalc(TFormulData*, TCustomFormulCalc* fc) {
    const int32_t i = IndexOf(fc);
    if (i < 0)
        return;
    // The sort key is a copy of the alias, so a changed alias needs a new entry to keep the list
    // ordered. relist raises the generation once for both the erase and the insert.
    FormulCalcList.erase(FormulCalcList.begin() + i);
    relist(fc, fc->AliasSymbol());
}

TCustomFormulCalc* TFormulCalcManager::FormulCalcByData(const TFormulData* formulData) const {
    auto at = FormulDataList.find(formulData);
    return at == FormulDataList.end() ? nullptr : at->second;
}

TCustomFormulCalc* TFormulCalcManager::FormulCalcByDataID(std::u16string_view id) const {
    for (const auto& [doc, fc] : FormulDataList)
        if (doc->ID() == id)
            return fc;
    return nullptr;
}

TCustomFormulCalc* TFormulCalcManager::FormulCalcByField(const TFormulField* field) const {
    if (!field)
        return nullptr;
    // Goes through the alias list, not the document map, so with several calculators on one
    // document the first by alias wins. Calculators without a document are skipped, or a field
    // with no document would match them.
    for (const auto& [key, fc] : FormulCalcList)
        if (fc->FormulData() && fc->FormulData() == field->FormulData)
            return fc;
    return nullptr;
}

TCustomFormulCalc* TFormulCalcManager::FormulCalcByName(std::u16string_view name) const {
    for (const auto& [key, fc] : FormulCalcList)
        if (SameText(key, name))
            return fc;
    return nullptr;
}

TCustomFormulCalc* TFormulCalcManager::GetFormulCalc(int32_t index) const {
    if (index < 0 || index >= FormulCalcCount())
        return nullptr;
    return FormulCalcList[size_t(index)].second;
}

// Searches by pointer because the alias of a calculator may no longer equal the key it is filed
// under. Returns -1 when it is not listed.
int32_t TFormulCalcManager::IndexOf(const TCustomFormulCalc* fc) const {
    for (size_t i = 0; i < FormulCalcList.size(); ++i)
        if (FormulCalcList[i].second == fc)
            return static_cast<int32_t>(i);
    return -1;
}

void* TFormulCalcManager::GetFormulWindow(TCustomFormulCalc* fc) const {
    return OnGetFormulWindow ? OnGetFormulWindow(fc) : nullptr;
}

void TFormulCalcManager::clearRunLists() {
    CalcFieldList.clear();
    CalcList.clear();
    CalcOTEList.clear();
    CalcVList.clear();
    CalcOTEVList.clear();
    CalcTempList.clear();
    CalculatedCalc.clear();
}

void TFormulCalcManager::BeginCalc() {
    clearRunLists();
    for (int32_t i = 0; i < FormulCalcCount(); ++i)
        GetFormulCalc(i)->ClearCalc();
}

void TFormulCalcManager::EndCalc() {
    clearRunLists();
    FormulStates &= static_cast<TFormulStates>(~fs_CreateFormul);
}

bool TFormulCalcManager::CacheFind(std::u16string_view alias, TCustomFormulCalc*& fc) const {
    // A hit may carry null, since CalcRemoved blanks entries instead of erasing them; callers must
    // check both the result and fc. On a miss fc is left as it was.
    for (const auto& [key, c] : CalcTempList)
        if (SameText(key, alias)) {
            fc = c;
            return true;
        }
    return false;
}

void TFormulCalcManager::CacheAdd(std::u16string_view alias, TCustomFormulCalc* fc) {
    TCustomFormulCalc* existing = nullptr;
    if (!CacheFind(alias, existing))
        CalcTempList.emplace_back(std::u16string(alias), fc);
}

void TFormulCalcManager::CalcAll(TFormulField* sender, bool onlyTestErrors, bool checkAllErrors,
                                 const std::vector<TCustomFormulCalc*>* formulCalcList,
                                 bool clearAttributed, bool formatMode) {
    // Works on a copy, so entries inserted or moved in FormulCalcList during the run do not
    // disturb the loops.
    std::vector<TCustomFormulCalc*> work;
    if (formulCalcList)
        work = *formulCalcList;
    else
        for (const auto& [key, fc] : FormulCalcList)
            work.push_back(fc);
    // Handlers of OnAfterCalc see the run already closed: the test flag is down and the run lists
    // are empty.
    auto finish = [this] {
        OnlyTestErrors = false;
        EndCalc();
        if (OnAfterCalc)
            OnAfterCalc(this);
    };
    const bool calculating = !onlyTestErrors && !formatMode;
    if (calculating && OnBeforeCalculation)
        OnBeforeCalculation(this);
    // No scope guard: a handler that fails after a failed run passes its own error on.
    try {
        runAll(work, sender, onlyTestErrors, checkAllErrors, clearAttributed, formatMode);
    } catch (...) {
        finish();
        if (calculating && OnCalculated)
            OnCalculated(this, false);
        throw;
    }
    // Stands outside the try, so an exception from OnAfterCalc does not run finish a second time.
    finish();
    if (calculating && OnCalculated)
        OnCalculated(this, true);
}

void TFormulCalcManager::runAll(const std::vector<TCustomFormulCalc*>& work, TFormulField* sender,
                                bool onlyTestErrors, bool checkAllErrors, bool clearAttributed,
                                bool formatMode) {
    BeginCalc();
    OnlyTestErrors = onlyTestErrors;
    // Three separate passes: every engine form is bound and every other document is cleared before
    // the first calculator starts, so this clearing cannot wipe what a calculator has just written
    // to another document.
    for (TCustomFormulCalc* fc : work)
        if (fc && fc->IsEngineBacked())
            fc->BindEngineForm();
    if (clearAttributed)
        for (TCustomFormulCalc* fc : work)
            if (fc && fc->FormulData() && !fc->IsEngineBacked())
                fc->FormulData()->ClearAttribField(true, false, false, kCalcSender);
    // Documents attached to a main document are not started from here.
    for (TCustomFormulCalc* fc : work)
        if (fc && fc->FormulData() && fc->FormulData()->MainDataCount() == 0)
            fc->CalcAll(sender, onlyTestErrors, checkAllErrors, clearAttributed, formatMode);
}

void TFormulCalcManager::TestAll(TFormulData* formulData, bool checkAllErrors) {
    TCustomFormulCalc* fc = FormulCalcByData(formulData);
    if (!fc)
        return;
    BeginCalc();
    // The guard closes the run even when the calculator throws.
    auto end = ScopeGuard([this] { EndCalc(); });
    fc->CalcAll(nullptr, true, checkAllErrors, true, false);
}

void TFormulCalcManager::ConnectSubDataToMainData(TFormulData* subData, std::u16string_view alias,
                                                  TFormulData* mainData, bool calculate) {
    if (!subData)
        return;
    subData->SetAliasSymbol(alias);
    if (mainData)
        subData->AddMainData(mainData);
    if (PITUnitManager() && OnCreateTabPodpol)
        OnCreateTabPodpol(subData);
    TCustomFormulCalc* subCalc = FormulCalcByData(subData);
    // Without calculation only the calculator's alias is brought into line with the document.
    if (!calculate) {
        if (subCalc)
            subCalc->SetAliasSymbol(subData->AliasSymbol());
        return;
    }
    FormulStates |= fs_AddToMainData;
    auto clearState =
        ScopeGuard([this] { FormulStates &= static_cast<TFormulStates>(~fs_AddToMainData); });
    // The list is passed even when it is empty. A null pointer would make CalcAll run every
    // calculator of the window.
    std::vector<TCustomFormulCalc*> list;
    if (TCustomFormulCalc* mc = FormulCalcByData(mainData))
        list.push_back(mc);
    CalcAll(nullptr, false, false, &list, true, false);
    // The attached document is calculated after its main document, and by a direct call, because
    // CalcAll skips documents that have a main one.
    if (subCalc) {
        subCalc->SetAliasSymbol(subData->AliasSymbol());
        subCalc->CalcAll(nullptr, false, false, true, false);
    }
}

void TFormulCalcManager::UnconnectSubData(TFormulData* subData, TFormulData* mainData) {
    if (!subData || subData->MainDataCount() == 0)
        return;
    FormulStates |= fs_RemoveSubData;
    TCustomFormulCalc* subCalc = FormulCalcByData(subData);
    // Declared before the flag on the calculator is raised, so both marks are taken back however
    // the removal ends.
    auto clearState = ScopeGuard([this, subCalc] {
        if (subCalc)
            subCalc->BeforeUnconnect = false;
        FormulStates &= static_cast<TFormulStates>(~fs_RemoveSubData);
    });
    // While this is up, TakEx with field number 0 reports the form as not attached, although the
    // link still exists.
    if (subCalc)
        subCalc->BeforeUnconnect = true;
    // A null mainData means detaching from every main document; the loop relies on each removal
    // lowering the count.
    if (mainData)
        subData->RemoveMainData(mainData);
    else
        while (subData->MainDataCount() > 0)
            subData->RemoveMainData(subData->MainData(0));
}

void TFormulCalcManager::UnconnectMainData(TFormulData* mainData) {
    if (!mainData)
        return;
    // Walks backwards because each call unlinks the document and shrinks the list: with three
    // attached, indexes 2, 1 and 0 are visited.
    for (int32_t i = mainData->SubDataCount() - 1; i >= 0; --i)
        UnconnectSubData(mainData->SubData(i), nullptr);
}

void TFormulCalcManager::DocumentRemoved(TFormulData* formulData) {
    TCustomFormulCalc* fc = FormulCalcByData(formulData);
    if (!fc)
        return;
    fc->DocumentRemoved();
    // Unlisted before it is freed, so no lookup can return it during destruction. A calculator the
    // manager does not own is only unlisted.
    Remove(formulData, fc);
    auto at =
        std::find_if(FOwned.begin(), FOwned.end(), [fc](const auto& p) { return p.get() == fc; });
    if (at != FOwned.end())
        FOwned.erase(at); // its destructor drops what is left of it here
}

void TFormulCalcManager::CalcRemoved(TCustomFormulCalc* fc) {
    Remove(fc->FormulData(), fc);
    CalcList.erase(fc);
    CalcOTEList.erase(fc);
    CalcVList.erase(fc);
    CalcOTEVList.erase(fc);
    CalculatedCalc.erase(fc);
    // Entries are blanked, not erased, so the alias stays cached and CacheFind reports a hit with
    // null.
    for (auto& [key, c] : CalcTempList)
        if (c == fc)
            c = nullptr;
}

} // namespace vimo::calc
