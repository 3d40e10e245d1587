/*
 * Runs the shared passes over a tree's changed nodes and keeps the lists its nodes enrol in:
 * calculating stack, short locks, synchronisation partners, logs. Changed nodes enter one queue;
 * PerformCalculations first sweeps it until nothing in it is left to calculate, then empties it
 * node by node with the calculation flag off, so that errors are checked against settled values. A
 * changed value is passed to its partners by PerformChange. The lists hold plain pointers and own
 * no node, so a node that goes has to be struck from them through ForgetNode or ForgetNodeOfTree.
 */
#include "engine/core/GlobalSettings.h"

#include "engine/core/CheckRunRecord.h"
#include "engine/core/FormNode.h"
#include "platform/PolishError.h"
#include "platform/ScopeGuard.h"

#include <algorithm>
#include <limits>

namespace vimo {

namespace {
// Sweeps allowed in one calculation pass, counting the last one that finds nothing: 999 sweeps
// with work and an empty one pass, while the start of sweep 1001 throws.
constexpr int kMaxCalculationRounds = 1000;
}

Extended TGlobalSettings::LimitPodatkowy(int32_t, int32_t) {
    return std::numeric_limits<Extended>::max();
}

std::u16string TGlobalSettings::LimitPodatkowyAsText(int32_t, int32_t) {
    return u"<BRAK KWOTY LIMITU>";
}

void TGlobalSettings::AddUpdatedObject(TFormNode* AObject) {
    // A node held already (most are, while a return is calculated) is told by its mark.
    if (AObject && AObject->FQueueMarks.queue[TNodeQueue::kContextMark] == &FUpdatedObjectSet)
        return;
    FUpdatedObjectSet.Append(AObject);
}

void TGlobalSettings::RemoveUpdatedObject(TFormNode* AObject) {
    FUpdatedObjectSet.Remove(AObject);
}

void TGlobalSettings::PerformCalculations() {
    // No node waits to be calculated or checked: a run would find nothing (a host draining the
    // changed nodes asks for the calculation before every node it takes). A run called inside a
    // check pass (the calculation flag off) still runs, as it leaves the flag on.
    if (FCalculation && FUpdatedObjectSet.Empty())
        return;
    // Set up before the flag changes, so that an exception from a node's Calculate also leaves the
    // flag on.
    auto restore = ScopeGuard([this] { FCalculation = true; });

    FCalculation = true;
    int sweeps = 0;
    for (bool found = true; found;) {
        found = false;
        // Rules that keep making each other stale would otherwise hang the program.
        if (++sweeps > kMaxCalculationRounds)
            throw PolishError(u"Obliczenia nie kończą się: wartości pól zmieniają się bez końca.");
        // The end is fixed before the sweep, so nodes appended by a calculation wait for the next
        // sweep. One is sure to come, as that calculation set found.
        const size_t end = FUpdatedObjectSet.EndPos();
        for (size_t pos = FUpdatedObjectSet.BeginPos(); pos < end; ++pos) {
            TFormNode* node = FUpdatedObjectSet.At(pos);
            // A position may hold no node, so null is tested first. A node that is already
            // calculating further up the call chain is passed over, which keeps the pass from
            // entering it again.
            if (!node || !node->ToCalculate() || node->Calculating())
                continue;
            node->Calculate(false);
            found = true;
        }
    }

    FCalculation = false;
    // What a node recorded in this check pass holds only until it ends.
    BeginOrEndCheckPass();
    // Declared after restore and so destroyed before it: the check pass is closed first, then the
    // calculation flag goes back on.
    auto serial = ScopeGuard([] { BeginOrEndCheckPass(); });
    while (TFormNode* node = FUpdatedObjectSet.Front()) {
        // Membership is asked again before every round, because Calculate may take the node out of
        // the set.
        while (FUpdatedObjectSet.Contains(node) && node->ToCheckErrors() &&
               !node->States().Contains(s_Checking))
            node->Calculate(false);
        // Removed even if it still asks for a check, as a node in s_Checking may; otherwise Front
        // could answer the same node for ever.
        FUpdatedObjectSet.Remove(node);
    }
}

void TGlobalSettings::RegisterCalculating(TFormNode* AObject) {
    FCalculationStack.push_back(AObject);
}

// Calls have to nest like brackets: with A and then B on the stack, unregistering A still takes
// off B.
void TGlobalSettings::UnregisterCalculating(TFormNode*) {
    if (!FCalculationStack.empty())
        FCalculationStack.pop_back();
}

bool TGlobalSettings::Calculating(const TFormNode* AObject) const noexcept {
    if (!AObject)
        return false;
    return std::find(FCalculationStack.begin(), FCalculationStack.end(), AObject) !=
           FCalculationStack.end();
}

// Lists the outermost calculation first. Each entry starts with its own line break, so a non-empty
// result does too; an empty stack gives an empty text.
std::u16string TGlobalSettings::CallStackAsString() const {
    std::u16string out;
    for (const TFormNode* n : FCalculationStack) {
        std::string id = std::to_string(n->ID());
        out += u"\r\n" + std::u16string(n->ClassName()) + u"(" +
               std::u16string(id.begin(), id.end()) + u")";
    }
    return out;
}

bool TGlobalSettings::HasShortLockField(const TFormNode* AObject) const noexcept {
    return std::find(FObiektyZKrotkimiBlokadami.begin(), FObiektyZKrotkimiBlokadami.end(),
                     AObject) != FObiektyZKrotkimiBlokadami.end();
}

// AObject must not be null. Leaving the list comes first, and the loop in SetShortLockField relies
// on it: a node still listed would be picked again.
void TGlobalSettings::ReleaseShortLock(TFormNode* AObject) {
    RemoveShortLockField(AObject);
    AObject->FShortLock = false;
    AObject->NotifyProviderInvalidation(nullptr, true);
    AObject->FAddErrorValueNotEqual = false;
}

void TGlobalSettings::SetShortLockField(TFormNode* AObject) {
    if (AObject && !HasShortLockField(AObject))
        FObiektyZKrotkimiBlokadami.push_back(AObject);
    if (!AutoClearShortLock)
        return;
    // Releases from the oldest on, sparing AObject. With A, B, C held, a call for A releases B and
    // C, while a call with nullptr releases A and B and leaves C. The search starts afresh each
    // time, since a release changes the list.
    while (FObiektyZKrotkimiBlokadami.size() > 1) {
        auto it = std::find_if(FObiektyZKrotkimiBlokadami.begin(), FObiektyZKrotkimiBlokadami.end(),
                               [AObject](TFormNode* n) { return n != AObject; });
        if (it == FObiektyZKrotkimiBlokadami.end())
            break;
        ReleaseShortLock(*it);
    }
}

void TGlobalSettings::RemoveShortLockField(TFormNode* AObject) {
    auto it =
        std::find(FObiektyZKrotkimiBlokadami.begin(), FObiektyZKrotkimiBlokadami.end(), AObject);
    if (it != FObiektyZKrotkimiBlokadami.end())
        FObiektyZKrotkimiBlokadami.erase(it);
}

void TGlobalSettings::RegisterSynchro(TFormNode* AObject) {
    if (AObject &&
        std::find(FSychroRegistry.begin(), FSychroRegistry.end(), AObject) == FSychroRegistry.end())
        FSychroRegistry.push_back(AObject);
}

void TGlobalSettings::UngegisterSynchro(TFormNode* AObject) {
    auto it = std::find(FSychroRegistry.begin(), FSychroRegistry.end(), AObject);
    if (it != FSychroRegistry.end())
        FSychroRegistry.erase(it);
}

void TGlobalSettings::GetSychroObjects(const std::u16string& pSychType,
                                       std::vector<TFormNode*>& vObjects) const {
    // The type is looked for as a part of the node's text, so a node may answer several types at
    // once. Matches are added after whatever vObjects already holds.
    for (TFormNode* n : FSychroRegistry)
        if (n->SynchroTypes().find(pSychType) != std::u16string::npos)
            vObjects.push_back(n);
}

void TGlobalSettings::PerformChange(TFormNode* AObject) {
    if (Loading || !AObject)
        return;
    const std::u16string type = AObject->SynchroTypes();
    // Partners may register or leave while values are copied: walk a snapshot and skip those
    // that left.
    const std::vector<TFormNode*> snapshot = FSychroRegistry;
    for (TFormNode* n : snapshot) {
        // The pointer is looked up in the live registry before it is used, since a partner in the
        // snapshot may have been destroyed by an earlier copy.
        if (n == AObject ||
            std::find(FSychroRegistry.begin(), FSychroRegistry.end(), n) == FSychroRegistry.end())
            continue;
        // The partner's text has to contain the whole text of the source, so the match can be
        // one-sided: a source with "A" reaches a partner with "AB", but not the other way round.
        if (n->SynchroTypes().find(type) != std::u16string::npos && n->Synchronization())
            n->PerformSynchro(AObject);
    }
}

void TGlobalSettings::SetSynchronizationEnabled(bool Value) {
    FSynchronizationEnabled = Value;
    // No node is added here; the call only lets go of the short locks that piled up, all but the
    // last, and does so only under AutoClearShortLock.
    if (Value)
        SetShortLockField(nullptr);
}

namespace {
void logEntry(std::vector<std::u16string>& log, const std::u16string& text) {
    // Inserting at the front keeps the newest entry first, as the log accessors promise.
    log.insert(log.begin(), text + u"\r\n" + std::u16string(30, u'-'));
}
} // namespace

void TGlobalSettings::LogWriteAfterRead(const std::u16string& AText) {
    logEntry(FWriteAfterReadLog, AText);
}

void TGlobalSettings::LogWriteAfterCheck(const std::u16string& AText) {
    logEntry(FWriteAfterCheckLog, AText);
}

void TGlobalSettings::ClearLogs() {
    FWriteAfterReadLog.clear();
    FWriteAfterCheckLog.clear();
}

void TGlobalSettings::ResetReadLinks() {
    // 2^12 = 4096 empty slots, matching the top 12 bits of the hash that ReadLinkSlot uses as
    // index. The stale flag starts on, so the table is first allocated when a slot is first asked
    // for.
    FReadLinks.assign(size_t{1} << kReadLinkBits, TReadLink{});
    FReadLinksStale = false;
}

void TGlobalSettings::ForgetNodeOfTree(TFormNode* AObject) noexcept {
    if (!FObiektyZKrotkimiBlokadami.empty())
        RemoveShortLockField(AObject);
    if (AObject->FSynchronization)
        UngegisterSynchro(AObject);
    if (FSynchroShortLockField == AObject)
        FSynchroShortLockField = nullptr;
}

// For a single node leaving a tree that lives on: unlike ForgetNodeOfTree, it also has to take the
// node out of the changed set, or the next pass would meet a dead pointer.
void TGlobalSettings::ForgetNode(TFormNode* AObject) noexcept {
    RemoveShortLockField(AObject);
    if (AObject->FSynchronization)
        UngegisterSynchro(AObject);
    FUpdatedObjectSet.Remove(AObject);
    if (FSynchroShortLockField == AObject)
        FSynchroShortLockField = nullptr;
}

} // namespace vimo
