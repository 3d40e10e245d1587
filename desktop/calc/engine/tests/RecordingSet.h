/*
 * Wraps one engine set so a test can see how the check-all-errors flag was driven while the real
 * engine keeps working. A test builds the wrapper around a live set, hands it to code that expects
 * IDataTransferSet, then reads checkAllErrorsWrites. Apart from the reference count, the write
 * list is the only state kept here; forms, items, errors and settings stay in inner. Results and
 * out-parameters pass through untouched, so a caller sees what inner gives. The wrapper has its
 * own reference count and deletes itself when that falls to zero, so it must live on the heap.
 */
#pragma once

// An engine set that forwards every call to a real one and records the writes of the
// check-all-errors flag. Written from the method list of DataTransferIntf.h.

#include "engine/transfer/include/DataTransferIntf.h"

#include <atomic>
#include <vector>

namespace vimo::calc::test {

using namespace vimo::dti;

// The override on each method makes the build fail when a signature in the interface changes, so a
// forwarder cannot quietly stop overriding. A new forwarder belongs here whenever the interface
// gains a method.
class RecordingSet final : public IDataTransferSet {
public:
    // Takes a share in the real set through the ComPtr, so inner lives at least as long as the
    // wrapper. real must not be null, because the methods use inner without a check.
    explicit RecordingSet(ComPtr<IDataTransferSet> real) : inner(std::move(real)) {}

    // Answered by inner, which knows nothing of the wrapper: calls made through a pointer obtained
    // here go straight to the real set and leave no trace in checkAllErrorsWrites.
    HRESULT QueryInterface(const TGUID& iid, void** obj) override {
        return inner->QueryInterface(iid, obj);
    }
    // Counts references to the wrapper alone; the real set is held by the one reference inside
    // inner, however many holders the wrapper has.
    int32_t _AddRef() override { return ++refs; }
    int32_t _Release() override {
        // The new count is kept in a local because refs is gone once the object has deleted
        // itself, and the return below still needs the value. With two holders the first release
        // returns 1 and the second deletes and returns 0.
        int32_t n = --refs;
        if (n == 0)
            delete this;
        return n;
    }

    // Empties the real set only. Recorded writes survive, so a test that wants a fresh list clears
    // checkAllErrorsWrites itself.
    void Clear() override { inner->Clear(); }
    uint8_t GetCheckAllErrors() override { return inner->GetCheckAllErrors(); }
    // The one method that does more than forward. Repeated equal values are kept, so writes of 1,
    // 1, 0 leave three entries in that order.
    void SetCheckAllErrors(uint8_t value) override {
        // Recorded before forwarding, so the entry is already there while inner handles the write.
        checkAllErrorsWrites.push_back(value);
        inner->SetCheckAllErrors(value);
    }
    int32_t FormCount() override { return inner->FormCount(); }
    // The raw pointer is passed on without touching its count; whatever ownership inner attaches
    // to it holds for the caller of the wrapper too. The same goes for the other methods that
    // return interface pointers.
    IDataTransferForm* GetForms(int32_t index) override { return inner->GetForms(index); }
    void RemoveForm(IDataTransferForm* form, uint8_t onlyTransfer) override {
        inner->RemoveForm(form, onlyTransfer);
    }
    int32_t ErrorCount() override { return inner->ErrorCount(); }
    IDataTransferError* GetError(int32_t index) override { return inner->GetError(index); }
    void SetinitializingValues(uint8_t value) override { inner->SetinitializingValues(value); }
    uint8_t GetinitializingValues() override { return inner->GetinitializingValues(); }
    void SetNoRemoveForms(uint8_t value) override { inner->SetNoRemoveForms(value); }
    uint8_t GetNoRemoveForms() override { return inner->GetNoRemoveForms(); }
    void RemoveFormWithoutDataTransfer() override { inner->RemoveFormWithoutDataTransfer(); }
    IDataTransferItem* FindItemByItemID(const char16_t* id) override {
        return inner->FindItemByItemID(id);
    }
    IDataTransferItem* FindItemByAnalytic(const char16_t* cn) override {
        return inner->FindItemByAnalytic(cn);
    }
    // found is filled by inner directly; nothing is added or filtered on the way.
    uint8_t FindAllItemsByAnalytic(const char16_t* cn, TDataTransferItems* found) override {
        return inner->FindAllItemsByAnalytic(cn, found);
    }
    uint8_t FindByAnalytic(const char16_t* cn, BSTR* fieldSymbol, BSTR* formClassName) override {
        return inner->FindByAnalytic(cn, fieldSymbol, formClassName);
    }
    // The BSTR comes from inner and is neither copied nor freed here, so the caller deals with it
    // as if it had asked the real set.
    BSTR GetOPP_DefaultKRS() override { return inner->GetOPP_DefaultKRS(); }
    void SetOPP_DefaultKRS(const char16_t* Value) override { inner->SetOPP_DefaultKRS(Value); }
    BSTR GetOPP_DefaultName() override { return inner->GetOPP_DefaultName(); }
    void SetOPP_DefaultName(const char16_t* Value) override { inner->SetOPP_DefaultName(Value); }
    void SetSynchronizationEnabled(uint8_t Value) override {
        inner->SetSynchronizationEnabled(Value);
    }
    uint8_t GetSynchronizationEnabled() override { return inner->GetSynchronizationEnabled(); }
    void SetAutoClearShortLock(uint8_t Value) override { inner->SetAutoClearShortLock(Value); }
    uint8_t GetAutoClearShortLock() override { return inner->GetAutoClearShortLock(); }
    void SetLoadingData(uint8_t Value) override { inner->SetLoadingData(Value); }
    uint8_t GetLoadingData() override { return inner->GetLoadingData(); }
    TDataTransfer_RodzajRozliczenia GetRodzajRozliczenia() override {
        return inner->GetRodzajRozliczenia();
    }
    void SetRodzajRozliczenia(TDataTransfer_RodzajRozliczenia Value) override {
        inner->SetRodzajRozliczenia(Value);
    }
    // CreateNew reaches inner unchanged, so asking through the wrapper can create a form in the
    // real set just as a direct call would.
    IDataTransferPITSkala* GetPITSkala(TKogoDanePIT Kogo, uint8_t CreateNew,
                                       TPITSkalaRodzajPowiazan RodzajPowiazan) override {
        return inner->GetPITSkala(Kogo, CreateNew, RodzajPowiazan);
    }
    IDataTransferPIT36L* GetPIT36L(TKogoDanePIT Kogo, uint8_t CreateNew) override {
        return inner->GetPIT36L(Kogo, CreateNew);
    }
    IDataTransferPIT38* GetPIT38(TKogoDanePIT Kogo, uint8_t CreateNew) override {
        return inner->GetPIT38(Kogo, CreateNew);
    }
    IDataTransferPIT39* GetPIT39(TKogoDanePIT Kogo, uint8_t CreateNew) override {
        return inner->GetPIT39(Kogo, CreateNew);
    }
    IDataTransferPIT28* GetPIT28(TKogoDanePIT Kogo, uint8_t CreateNew) override {
        return inner->GetPIT28(Kogo, CreateNew);
    }
    IDataTransferPIT16A* GetPIT16A(TKogoDanePIT Kogo, uint8_t CreateNew) override {
        return inner->GetPIT16A(Kogo, CreateNew);
    }
    IDataTransferPIT19A* GetPIT19A(TKogoDanePIT Kogo, uint8_t CreateNew) override {
        return inner->GetPIT19A(Kogo, CreateNew);
    }
    IDataTransferPITCFC* GetPITCFC(TKogoDanePIT Kogo, int32_t Index, uint8_t CreateNew) override {
        return inner->GetPITCFC(Kogo, Index, CreateNew);
    }
    IDataTransferZAP3* GetZAP3(TKogoDanePIT Kogo, uint8_t CreateNew) override {
        return inner->GetZAP3(Kogo, CreateNew);
    }
    IDataTransferUPOA* GetUPOA(int32_t Index, uint8_t CreateNew) override {
        return inner->GetUPOA(Index, CreateNew);
    }
    IDataTransferPIT11* GetPIT11(TKogoDanePIT Kogo, int32_t Index, uint8_t CreateNew) override {
        return inner->GetPIT11(Kogo, Index, CreateNew);
    }
    IDataTransferPITR* GetPITR(TKogoDanePIT Kogo, int32_t Index, uint8_t CreateNew) override {
        return inner->GetPITR(Kogo, Index, CreateNew);
    }
    IDataTransferPIT40A11A* GetPIT40A11A(TKogoDanePIT Kogo, int32_t Index,
                                         uint8_t CreateNew) override {
        return inner->GetPIT40A11A(Kogo, Index, CreateNew);
    }
    IDataTransferPIT8C* GetPIT8C(TKogoDanePIT Kogo, int32_t Index, uint8_t CreateNew) override {
        return inner->GetPIT8C(Kogo, Index, CreateNew);
    }
    IDataTransferPITOP* GetPITOP(int32_t Index, uint8_t CreateNew) override {
        return inner->GetPITOP(Index, CreateNew);
    }
    IDataTransferPITWZ* GetPITWZ(int32_t Index, uint8_t CreateNew) override {
        return inner->GetPITWZ(Index, CreateNew);
    }
    uint8_t GetBuforDanychIdentyfikacyjnychAktywny() override {
        return inner->GetBuforDanychIdentyfikacyjnychAktywny();
    }
    void SetBuforDanychIdentyfikacyjnychAktywny(uint8_t Value) override {
        inner->SetBuforDanychIdentyfikacyjnychAktywny(Value);
    }
    uint8_t GetKomunikatyDanychIdentyfikacyjnychAktywne() override {
        return inner->GetKomunikatyDanychIdentyfikacyjnychAktywne();
    }
    void SetKomunikatyDanychIdentyfikacyjnychAktywne(uint8_t Value) override {
        inner->SetKomunikatyDanychIdentyfikacyjnychAktywne(Value);
    }
    uint8_t GetKomunikatyNaZakladcePodsumowaniaAktywne() override {
        return inner->GetKomunikatyNaZakladcePodsumowaniaAktywne();
    }
    void SetKomunikatyNaZakladcePodsumowaniaAktywne(uint8_t Value) override {
        inner->SetKomunikatyNaZakladcePodsumowaniaAktywne(Value);
    }
    uint8_t GetTulmerAktywny() override { return inner->GetTulmerAktywny(); }
    void SetTulmerAktywny(uint8_t Value) override { inner->SetTulmerAktywny(Value); }
    IPodatnik* GetPodatnik(TKogoDanePIT Kogo) override { return inner->GetPodatnik(Kogo); }
    IVarFieldTree* GetVarFieldTree() override { return inner->GetVarFieldTree(); }
    void Calculate() override { inner->Calculate(); }
    void DeepEmpty() override { inner->DeepEmpty(); }
    IDataTransferForm* GetPIT(TVimo PIT, TKogoDanePIT kogo, int32_t Index,
                              uint8_t CreateNew) override {
        return inner->GetPIT(PIT, kogo, Index, CreateNew);
    }

    // Public, so a test can reach the real set. A flag written through inner directly is not
    // recorded.
    ComPtr<IDataTransferSet> inner;
    // Values in call order, oldest first. It is a plain vector without a lock, so flag writes must
    // not overlap each other or a read of the list.
    std::vector<uint8_t> checkAllErrorsWrites;

private:
    // Starts at zero: the creator holds no reference until a ComPtr or an explicit _AddRef takes
    // the first one.
    std::atomic<int32_t> refs{0};
};

} // namespace vimo::calc::test
