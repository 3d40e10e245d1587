#pragma once

// The return set of one settlement: owns the calculation form set, creates the returns and
// their wrappers on demand, hands out the person views, brackets bulk loads and
// recalculations.

#include "engine/core/EngineYear.h"
#include "engine/core/RodzajRozliczenia.h"
#include "engine/transfer/DataTransferParams.h"
#include "engine/transfer/FormFace.h"
#include "engine/transfer/FormWrappers.h"
#include "engine/transfer/PersonView.h"

#include <map>
#include <memory>
#include <vector>

namespace vimo {
class TZestawFormularzy;
} // namespace vimo

namespace vimo::transfer {

// Answered only by sets this engine made, so an export never takes a foreign object for one;
// the engines of the two years answer different ones, as the importer holds sets of both.
inline const TGUID IID_TDataTransferSetImpl =
    parseGuid(TaxYear() == 2015 ? "{5E3A1C27-08B4-4F6D-9A51-7C2E4D192015}"
                                : "{5E3A1C27-08B4-4F6D-9A51-7C2E4D19B830}");

// The form set's kind of settlement for a host's kind (anything unknown: taxpayer alone).
TEnumRodzajRozliczenia SettlementKindToSetKind(TDataTransfer_RodzajRozliczenia kind);

class TDataTransferSet final : public TCustomDataTransferSet,
                               public SetFace<IDataTransferSet, TDataTransferSet> {
public:
    explicit TDataTransferSet(TDataTransfer_RodzajRozliczenia kind);

    // ---- the set base's operations ---------------------------------------------------------
    bool getCalcEnabled() override;
    void setCalcEnabled(bool value) override;
    void calculate() override;
    bool getLoadingData() override;
    bool getCheckAllErrors() override;
    void setCheckAllErrors(bool value) override;
    int32_t errorCount() override;
    IDataTransferError* getError(int32_t index) override;
    void removeForm(TDataTransferForm* form, bool onlyTransfer) override;
    void removeFormWithoutDataTransfer() override;
    void clearSet() override;
    void removeChildForm(TDataTransferForm* child) override;

    // ---- own operations --------------------------------------------------------------------
    TDataTransfer_RodzajRozliczenia getRodzajRozliczenia() const;
    void setRodzajRozliczenia(TDataTransfer_RodzajRozliczenia value);
    void setLoadingData(bool value);
    // True while the set lets go of every form and its calculation set goes whole afterwards:
    // annexes are not taken out of their returns' calculation forms one by one.
    bool calcSetGoesWhole() const noexcept { return FCalcSetGoesWhole; }
    // A return held once per person; kogo 0 taxpayer, 1 spouse.
    TDataTransferForm_* getSingle(FormKind kind, int kogo, bool createNew);
    TDataTransferForm_* getPITSkala(int kogo, bool createNew, TPITSkalaRodzajPowiazan rodzaj);
    // Returns held in lists per person (kogo 0/1) or per set (kogo -1, no calculation form).
    TDataTransferForm_* getListed(FormKind kind, int kogo, int32_t index, bool createNew);
    TDataTransferForm_* getPIT(TVimo pit, TKogoDanePIT kogo, int32_t index, bool createNew);
    // The wrapper of a return held once per person, null when there is none.
    TDataTransferPITForm* returnOf(FormKind kind, int kogo) const;
    TPodatnik* podatnik(TKogoDanePIT kogo) const {
        return kogo == kogo_podatnika ? FPodatnik : FMalzonek;
    }
    TZestawFormularzy* Zestaw() const noexcept { return FZestaw.get(); }
    IDataTransferParams* Params() const noexcept { return FParams.get(); }

    // ---- IDataTransferSet ------------------------------------------------------------------
    BSTR GetOPP_DefaultKRS() override;
    void SetOPP_DefaultKRS(const char16_t* value) override;
    BSTR GetOPP_DefaultName() override;
    void SetOPP_DefaultName(const char16_t* value) override;
    void SetSynchronizationEnabled(uint8_t value) override;
    uint8_t GetSynchronizationEnabled() override;
    void SetAutoClearShortLock(uint8_t value) override;
    uint8_t GetAutoClearShortLock() override;
    void SetLoadingData(uint8_t value) override;
    uint8_t GetLoadingData() override;
    TDataTransfer_RodzajRozliczenia GetRodzajRozliczenia() override;
    void SetRodzajRozliczenia(TDataTransfer_RodzajRozliczenia value) override;
    IDataTransferPITSkala* GetPITSkala(TKogoDanePIT kogo, uint8_t createNew,
                                       TPITSkalaRodzajPowiazan rodzaj) override;
    IDataTransferPIT36L* GetPIT36L(TKogoDanePIT kogo, uint8_t createNew) override;
    IDataTransferPIT38* GetPIT38(TKogoDanePIT kogo, uint8_t createNew) override;
    IDataTransferPIT39* GetPIT39(TKogoDanePIT kogo, uint8_t createNew) override;
    IDataTransferPIT28* GetPIT28(TKogoDanePIT kogo, uint8_t createNew) override;
    IDataTransferPIT16A* GetPIT16A(TKogoDanePIT kogo, uint8_t createNew) override;
    IDataTransferPIT19A* GetPIT19A(TKogoDanePIT kogo, uint8_t createNew) override;
    IDataTransferPITCFC* GetPITCFC(TKogoDanePIT kogo, int32_t index, uint8_t createNew) override;
    IDataTransferZAP3* GetZAP3(TKogoDanePIT kogo, uint8_t createNew) override;
    IDataTransferUPOA* GetUPOA(int32_t index, uint8_t createNew) override;
    IDataTransferPIT11* GetPIT11(TKogoDanePIT kogo, int32_t index, uint8_t createNew) override;
    IDataTransferPITR* GetPITR(TKogoDanePIT kogo, int32_t index, uint8_t createNew) override;
    IDataTransferPIT40A11A* GetPIT40A11A(TKogoDanePIT kogo, int32_t index,
                                         uint8_t createNew) override;
    IDataTransferPIT8C* GetPIT8C(TKogoDanePIT kogo, int32_t index, uint8_t createNew) override;
    IDataTransferPITOP* GetPITOP(int32_t index, uint8_t createNew) override;
    IDataTransferPITWZ* GetPITWZ(int32_t index, uint8_t createNew) override;
    uint8_t GetBuforDanychIdentyfikacyjnychAktywny() override;
    void SetBuforDanychIdentyfikacyjnychAktywny(uint8_t value) override;
    uint8_t GetKomunikatyDanychIdentyfikacyjnychAktywne() override;
    void SetKomunikatyDanychIdentyfikacyjnychAktywne(uint8_t value) override;
    uint8_t GetKomunikatyNaZakladcePodsumowaniaAktywne() override;
    void SetKomunikatyNaZakladcePodsumowaniaAktywne(uint8_t value) override;
    uint8_t GetTulmerAktywny() override;
    void SetTulmerAktywny(uint8_t value) override;
    IPodatnik* GetPodatnik(TKogoDanePIT kogo) override;
    IVarFieldTree* GetVarFieldTree() override;
    void Calculate() override;
    void DeepEmpty() override;
    IDataTransferForm* GetPIT(TVimo pit, TKogoDanePIT kogo, int32_t index,
                              uint8_t createNew) override;

    void* findInterface(const TGUID& iid) noexcept override;

protected:
    ~TDataTransferSet() override;
    void beforeDestruction() noexcept override;

private:
    void newFormSet(TDataTransfer_RodzajRozliczenia kind);
    // A parameter list filled with the engine constants (made with the set's calc forms).
    ComPtr<IDataTransferParams> newParams();
    void sweepModifiedForms();
    void collectCalcChanges(TFormNode* form, TDataTransferForm* wrapper);
    TDataTransferForm* wrapperOf(const TFormNode* form, TDataTransferForm* under) const;
    int32_t positionInSet(const TDataTransferForm* wrapper) const;
    void registerNew(TDataTransferForm_* w);
    template <class F> uint8_t flag(F&& f);

    NodePtr<TZestawFormularzy> FZestaw;
    std::map<std::pair<FormKind, int>, TDataTransferForm_*> FSlots;
    std::map<std::pair<FormKind, int>, std::vector<TDataTransferForm_*>> FLists;
    TPodatnik* FPodatnik = nullptr;
    TPodatnik* FMalzonek = nullptr;
    ComPtr<IDataTransferParams> FParams;
    bool FCalculateLock = false;
    bool FCalcSetGoesWhole = false;
};

} // namespace vimo::transfer
