#pragma once

// TGlobalSettings: the calculation context shared by every node of one tree: node numbering,
// the stack of nodes being calculated, the short locks, the set of changed nodes that the
// passes work through, the synchronisation registry and the mode flags. The year's context
// (the set of forms' TPITGlobalSettings) derives from it and answers the tax limits.

#include "engine/core/Amount.h"
#include "engine/core/NodePool.h"
#include "engine/core/NodeQueue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vimo {

class TFormNode;

class TGlobalSettings {
public:
    TGlobalSettings() = default;
    TGlobalSettings(const TGlobalSettings&) = delete;
    TGlobalSettings& operator=(const TGlobalSettings&) = delete;
    virtual ~TGlobalSettings() = default;

    // --- virtual operations, in their documented order ---
    // No limit in the base: the largest finite Extended.
    virtual Extended LimitPodatkowy(int32_t pLimit, int32_t pRok);
    virtual std::u16string LimitPodatkowyAsText(int32_t pLimit, int32_t pRok);
    virtual void AddUpdatedObject(TFormNode* AObject);
    virtual void RemoveUpdatedObject(TFormNode* AObject);
    // Calculation pass over the changed nodes until none is stale, then the check pass.
    virtual void PerformCalculations();

    // --- tree ---
    TFormNode* Parent() const noexcept { return FParent; }
    // The memory of the tree's nodes below the root (NewNode).
    TNodePool& NodePool() noexcept { return FNodePool; }
    int32_t GenerateId() noexcept { return ++FObjID; }
    int32_t ObjID() const noexcept { return FObjID; }
    // Makes AId the last number handed out and answers the one it replaces: a branch made later
    // in numbers kept for it takes them this way, and the caller puts the counter back.
    int32_t ExchangeObjID(int32_t AId) noexcept {
        const int32_t last = FObjID;
        FObjID = AId;
        return last;
    }

    // --- calculating stack ---
    void RegisterCalculating(TFormNode* AObject);
    // Pops the innermost entry, whatever AObject is.
    void UnregisterCalculating(TFormNode* AObject);
    bool Calculating(const TFormNode* AObject) const noexcept;
    TFormNode* TopCalculating() const noexcept {
        return FCalculationStack.empty() ? nullptr : FCalculationStack.back();
    }
    std::u16string CallStackAsString() const;

    // --- short locks ---
    TFormNode* ShortLockField() const noexcept {
        return FObiektyZKrotkimiBlokadami.empty() ? nullptr : FObiektyZKrotkimiBlokadami.front();
    }
    int32_t ShortLockFieldCount() const noexcept {
        return static_cast<int32_t>(FObiektyZKrotkimiBlokadami.size());
    }
    bool HasShortLockField(const TFormNode* AObject) const noexcept;
    // Appends AObject (nullptr: nothing); with AutoClearShortLock releases every short lock
    // but the newest.
    void SetShortLockField(TFormNode* AObject);
    void RemoveShortLockField(TFormNode* AObject);

    // --- synchronisation ---
    void RegisterSynchro(TFormNode* AObject);
    void UngegisterSynchro(TFormNode* AObject);
    void GetSychroObjects(const std::u16string& pSychType, std::vector<TFormNode*>& vObjects) const;
    const std::vector<TFormNode*>& SychroRegistry() const noexcept { return FSychroRegistry; }
    void PerformChange(TFormNode* AObject);
    bool SynchronizationEnabled() const noexcept { return FSynchronizationEnabled; }
    void SetSynchronizationEnabled(bool Value);
    TFormNode* SynchroShortLockField() const noexcept { return FSynchroShortLockField; }
    void SetSynchroShortLockField(TFormNode* AObject) noexcept { FSynchroShortLockField = AObject; }

    // --- changed nodes ---
    std::vector<TFormNode*> UpdatedObjects() const { return FUpdatedObjectSet.ToVector(); }
    bool HasUpdatedObject(const TFormNode* AObject) const {
        return FUpdatedObjectSet.Contains(AObject);
    }

    // --- diagnostics of ordering faults in rules (newest first) ---
    const std::vector<std::u16string>& WriteAfterReadLog() const noexcept {
        return FWriteAfterReadLog;
    }
    const std::vector<std::u16string>& WriteAfterCheckLog() const noexcept {
        return FWriteAfterCheckLog;
    }
    void LogWriteAfterRead(const std::u16string& AText);
    void LogWriteAfterCheck(const std::u16string& AText);
    void ClearLogs();

    // --- mode flags ---
    bool CheckAllErrors = false;
    bool AutoClearShortLock = true;
    // True outside the check pass.
    bool Calculation() const noexcept { return FCalculation; }
    bool Loading = false;
    bool LoadingData = false;
    bool CalcEnabled = true;
    bool TulmerControl = false;
    bool LockUpdateLastMofifiedBy = false;

private:
    friend class TFormNode;
    friend struct TFormNodeDeleter;
    void ForgetNode(TFormNode* AObject) noexcept;
    // The same for a node of a tree that goes whole (its queue was dropped already).
    void ForgetNodeOfTree(TFormNode* AObject) noexcept;
    void ReleaseShortLock(TFormNode* AObject);

    // First, so that it goes last: every node it holds has gone before the context.
    TNodePool FNodePool;
    TFormNode* FParent = nullptr;
    int32_t FObjID = 0;
    std::vector<TFormNode*> FCalculationStack;
    std::vector<TFormNode*> FObiektyZKrotkimiBlokadami;
    std::vector<std::u16string> FWriteAfterReadLog;
    std::vector<std::u16string> FWriteAfterCheckLog;
    std::vector<TFormNode*> FSychroRegistry;
    bool FSynchronizationEnabled = true;
    TNodeQueue FUpdatedObjectSet{TNodeQueue::kContextMark};
    bool FCalculation = true;
    TFormNode* FSynchroShortLockField = nullptr;
    // Nodes already written by the outermost AsText call in progress.
    class TCustomObjectList* FAsTextVisited = nullptr;
    bool FTreeDestroying = false;
    // True while the nodes of a branch whose links to the rest were unpicked at once go: links
    // between two of them go with them, so no node unpicks its own.
    bool FBranchUnlinked = false;
    // Moves whenever a node stops being stale (calculated, or told it need not calculate or
    // check): a node being built tells by it whether the branch its children made is still
    // wholly stale.
    uint64_t FStaleCleared = 0;

    // Pairs of a node and a reader (with the pass: the check pass keeps links of its own) known
    // to be linked, so that a repeated read need not search the link lists again. Links only
    // go when a node goes, and then the cache is emptied before its next use; a pair that lost
    // its slot to another is searched as before.
    struct TReadLink {
        const TFormNode* node = nullptr;
        uintptr_t reader = 0;
    };
    static constexpr unsigned kReadLinkBits = 12;
    static uintptr_t ReadLinkKey(const TFormNode* AReader, bool ACheckPass) noexcept {
        return reinterpret_cast<uintptr_t>(AReader) | (ACheckPass ? 1u : 0u);
    }
    TReadLink& ReadLinkSlot(const TFormNode* ANode, uintptr_t AReaderKey) {
        if (FReadLinksStale)
            ResetReadLinks();
        const uint64_t h =
            (reinterpret_cast<uint64_t>(ANode) ^ (AReaderKey * 0x9E3779B97F4A7C15ull)) *
            0xC2B2AE3D27D4EB4Full;
        return FReadLinks[static_cast<size_t>(h >> (64 - kReadLinkBits))];
    }
    void ResetReadLinks();
    std::vector<TReadLink> FReadLinks;
    bool FReadLinksStale = true;
};

} // namespace vimo
