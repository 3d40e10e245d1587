#pragma once

// The calculators of one document window: made per document, found by alias and by
// document, and run together. Also holds the flags and lists a run shares.

#include "desktop/calc/calculators/CalcTypes.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vimo::calc {

class IFormulWindowFrame;

class TFormulCalcManager {
public:
    TFormulCalcManager();
    ~TFormulCalcManager();
    TFormulCalcManager(const TFormulCalcManager&) = delete;
    TFormulCalcManager& operator=(const TFormulCalcManager&) = delete;

    // The calculator of the document: the existing one with findExists, else a new one of the
    // class the document's module registered (a plain form-procedure calculator otherwise).
    // The manager owns the calculators it makes.
    TPITFormulCalc* CreateFormulCalc(TFormulData* formulData, bool findExists);
    void Add(TFormulData* formulData, TCustomFormulCalc* fc);
    void Remove(TFormulData* formulData, TCustomFormulCalc* fc);
    void UpdateDataAndCalc(TFormulData* formulData, TCustomFormulCalc* fc);

    TCustomFormulCalc* FormulCalcByData(const TFormulData* formulData) const;
    TCustomFormulCalc* FormulCalcByDataID(std::u16string_view id) const;
    TCustomFormulCalc* FormulCalcByField(const TFormulField* field) const;
    TCustomFormulCalc* FormulCalcByName(std::u16string_view name) const;
    int32_t FormulCalcCount() const noexcept { return static_cast<int32_t>(FormulCalcList.size()); }
    TCustomFormulCalc* GetFormulCalc(int32_t index) const;
    int32_t IndexOf(const TCustomFormulCalc* fc) const;
    // Moves whenever the list of calculators changes.
    uint64_t ListGeneration() const noexcept { return FListGeneration; }
    // Calculators of one kind picked from the list, kept by the manager for the kind that picks
    // them until the list changes: every document of a set asks for them in each round of a
    // run, and a set of many annexes would otherwise walk the whole list once per document.
    struct TPickedCalcs {
        uint64_t Generation = ~uint64_t{0};
        std::vector<TCustomFormulCalc*> Calcs;
    };
    TPickedCalcs& EngineCalcsPicked() const noexcept { return FEngineCalcsPicked; }
    void* GetFormulWindow(TCustomFormulCalc* fc) const;

    void BeginCalc();
    void EndCalc();
    // Sender: the field whose edit or lock started the run, else null. With a list only its
    // calculators take part.
    void CalcAll(TFormulField* sender, bool onlyTestErrors, bool checkAllErrors,
                 const std::vector<TCustomFormulCalc*>* formulCalcList, bool clearAttributed,
                 bool formatMode);
    void ReCalcAll() { CalcAll(nullptr, false, false, nullptr, false, false); }
    void TestAll(bool checkAllErrors) {
        CalcAll(nullptr, true, checkAllErrors, nullptr, true, false);
    }
    void TestAll(TFormulData* formulData, bool checkAllErrors);
    void ConnectSubDataToMainData(TFormulData* subData, std::u16string_view alias,
                                  TFormulData* mainData, bool calculate);
    void UnconnectSubData(TFormulData* subData, TFormulData* mainData);
    void UnconnectMainData(TFormulData* mainData);
    void Update() {}

    // A document of the window is going away: its calculator is freed.
    void DocumentRemoved(TFormulData* formulData);
    // A calculator is going away (called from its destructor).
    void CalcRemoved(TCustomFormulCalc* fc);

    TFormulStates FormulStates = 0;
    std::function<void*(TCustomFormulCalc*)> OnGetFormulWindow;
    std::function<void(TFormulData*)> OnCreateTabPodpol;
    std::function<void(TFormulCalcManager*)> OnAfterCalc;
    // Around a run of CalcAll that calculates (one that only tests or formats has neither):
    // before it starts, and once it ended (completed false when it threw).
    std::function<void(TFormulCalcManager*)> OnBeforeCalculation;
    std::function<void(TFormulCalcManager*, bool completed)> OnCalculated;
    void* ControlWindow = nullptr;
    // The document-window frame that owns this manager and its calculators.
    IFormulWindowFrame* OwnerFrame = nullptr;

    // Shared by the calculators during a run.
    bool CalculateTime = false;
    bool OnlyTestErrors = false;
    bool PrzeliczOdNowa = false;
    // The calculation anew follows the set's check on opening at once (the batch road): the
    // loading's end calculated the whole set there, so the calculation anew reads every item
    // back without calculating it all again.
    bool OdNowaPoOtwarciu = false;
    TCustomFormulCalc* LastFormulCalc = nullptr;
    std::set<TFormulField*> CalcFieldList;
    std::set<TCustomFormulCalc*> CalcList, CalcOTEList, CalcVList, CalcOTEVList;
    std::set<TCustomFormulCalc*> CalculatedCalc;
    bool CacheFind(std::u16string_view alias, TCustomFormulCalc*& fc) const;
    void CacheAdd(std::u16string_view alias, TCustomFormulCalc* fc);
    bool CacheEmpty() const noexcept { return CalcTempList.empty(); }

private:
    void clearRunLists();
    void runAll(const std::vector<TCustomFormulCalc*>& work, TFormulField* sender,
                bool onlyTestErrors, bool checkAllErrors, bool clearAttributed, bool formatMode);
    void relist(TCustomFormulCalc* fc, std::u16string key);

    // Sorted by alias without regard to case; a calculator whose alias is taken is still
    // listed (after the first), so every calculator of the window takes part in a run.
    std::vector<std::pair<std::u16string, TCustomFormulCalc*>> FormulCalcList;
    std::map<const TFormulData*, TCustomFormulCalc*> FormulDataList;
    std::vector<std::pair<std::u16string, TCustomFormulCalc*>> CalcTempList;
    std::vector<std::unique_ptr<TCustomFormulCalc>> FOwned;
    uint64_t FListGeneration = 0;
    mutable TPickedCalcs FEngineCalcsPicked;
};

} // namespace vimo::calc
