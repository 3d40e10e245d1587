#pragma once

// The set calculator of one tax return: the engine set and the engine-backed document
// calculators bound to its forms.

#include "desktop/calc/engine/EngineErrorList.h"
#include "engine/transfer/include/DataTransferIntf.h"

#include <vector>

namespace vimo::calc {

class TZestawVimoCalc;
class TPolaFormulVimoCalc;

// A handler as a method pointer: the same handler is the same code on the same object.
struct TNotifyEvent {
    void* Object = nullptr;
    void (*Code)(void* object, TZestawVimoCalc* sender) = nullptr;
    friend bool operator==(const TNotifyEvent&, const TNotifyEvent&) = default;
};

class TNotifyEventList {
public:
    void Add(const TNotifyEvent& e);
    void Remove(const TNotifyEvent& e);
    bool Contains(const TNotifyEvent& e) const;
    const std::vector<TNotifyEvent>& Items() const noexcept { return FItems; }

private:
    std::vector<TNotifyEvent> FItems;
};

class TZestawVimoCalc {
public:
    TZestawVimoCalc();
    ~TZestawVimoCalc();
    TZestawVimoCalc(const TZestawVimoCalc&) = delete;
    TZestawVimoCalc& operator=(const TZestawVimoCalc&) = delete;

    void AddOnZestawChange(const TNotifyEvent& e) { FOnZestawChangeList.Add(e); }
    void AddOnDestroy(const TNotifyEvent& e) { FOnDestroyList.Add(e); }
    void RemoveOnZestawChange(const TNotifyEvent& e) { FOnZestawChangeList.Remove(e); }
    void RemoveOnDestroy(const TNotifyEvent& e) { FOnDestroyList.Remove(e); }

    void AddPolaFormul(TPolaFormulVimoCalc* calc);
    void RemovePolaFormul(TPolaFormulVimoCalc* calc);
    const std::vector<TPolaFormulVimoCalc*>& PolaFormul() const noexcept { return FPolaFormul; }

    // Always false.
    bool SetZestaw(dti::TDataTransfer_RodzajRozliczenia rr);
    bool TransferZestaw(dti::TDataTransfer_RodzajRozliczenia toRR);
    dti::TDataTransfer_RodzajRozliczenia RR() const;
    void CalcAll(bool checkAllErrors);
    // The engine's calculation of the whole set; every calculator of the set goes through here.
    void Calculate();
    // Ends the loading of the documents' data: the engine takes the values as loaded and
    // calculates the whole set once, with the given error checking.
    void FinishLoading(bool checkAllErrors);
    // The documents were given back an earlier state: the engine set is made again, of the
    // same kind, and every calculator of it fills the new one from its document as at opening,
    // so nothing the old set held of the later state (a tick, a child, a typed-over value)
    // stays in the figures.
    void StartAnew();
    // How many times the set has been calculated since it was made.
    int64_t Calculations() const noexcept { return FCalculations; }
    // True while the engine set is as it was made: nothing written into it, read back from it
    // or calculated since (each of those lets the reading lock go first, which ends it).
    bool AsMade() const noexcept { return FAsMade; }
    void LockMainForms();
    void UnlockMainForms();

    bool TrwaTransfer() const noexcept { return FTrwaTransfer; }
    void SetTrwaTransfer(bool v) { FTrwaTransfer = v; }
    bool InitializingValues() const noexcept { return FInitializingValues; }
    void SetInitializingValues(bool v);

    // The lock the items of the set's engine forms hold while a document reads its messages,
    // so that a calculation the reading starts cannot change a value. Outside a round of
    // readings it is let go after each reading; inside one (a run over the set's documents)
    // it is kept from one document's reading to the next, so the set is locked once a round
    // and not once a document, and let go before anything writes into the engine or
    // calculates it, and at the round's end.
    bool ReadingLockHeld() const noexcept { return FReadingLockHeld; }
    // The items locked by the caller for a reading: they are held until let go.
    void HoldReadingLock(std::vector<ComPtr<dti::IDataTransferItem>> locked);
    // A reading has ended: the lock is let go unless a round of readings keeps it.
    void ReadingDone();
    // Unlocks every item the reading lock holds; nothing when none is held.
    void LetReadingLockGo();
    void BeginReadingRound() noexcept { ++FReadingRounds; }
    void EndReadingRound();

    ComPtr<dti::IDataTransferSet> zestaw;
    TErrorList FErrorList;

private:
    void notify(const TNotifyEventList& list);
    // A new engine set of the kind, told whether values are being initialised.
    void makeZestaw(dti::TDataTransfer_RodzajRozliczenia rr);

    TNotifyEventList FOnZestawChangeList;
    TNotifyEventList FOnDestroyList;
    std::vector<TPolaFormulVimoCalc*> FPolaFormul;
    std::vector<ComPtr<dti::IDataTransferForm>> FStoreForms;
    ComPtr<dti::IDataTransferSet> FStoreZestaw;
    bool FTrwaTransfer = false;
    bool FInitializingValues = true;
    int64_t FCalculations = 0;
    std::vector<ComPtr<dti::IDataTransferItem>> FReadingLocked;
    bool FReadingLockHeld = false;
    int32_t FReadingRounds = 0;
    bool FAsMade = false;
};

} // namespace vimo::calc
