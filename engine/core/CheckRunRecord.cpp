#include "engine/core/CheckRunRecord.h"

#include "engine/core/FormNode.h"
#include "engine/core/NodeMessages.h"

#include <typeinfo>

namespace vimo {

namespace {

// Per thread, as the calculation of a tree runs in one thread.
thread_local uint64_t tCheckPass = 0;
thread_local TCheckRunRecord* tRecording = nullptr;
thread_local const TFormNode* tRecordingRunner = nullptr;

} // namespace

uint64_t CurrentCheckPass() noexcept {
    return tCheckPass;
}

void BeginOrEndCheckPass() noexcept {
    ++tCheckPass;
}

TCheckRunRecord::~TCheckRunRecord() {
    if (tRecording == this) {
        tRecording = nullptr;
        tRecordingRunner = nullptr;
    }
}

bool TCheckRunRecord::CanReplay() const noexcept {
    return FReplayable && FPass == tCheckPass;
}

void TCheckRunRecord::Replay() {
    for (const TEntry& e : FEntries)
        e.Target->TFormNode::AddErr(e.Message->Duplicate());
}

void TCheckRunRecord::Clear() noexcept {
    FEntries.clear();
    FReplayable = false;
    FSpoiled = false;
    FPass = 0;
}

TCheckRunRecord::TRecording::TRecording(TCheckRunRecord& ARecord, const TFormNode* ARunner)
    : FRecord(ARecord), FOuter(tRecording), FOuterRunner(tRecordingRunner) {
    FRecord.Clear();
    FRecord.FPass = tCheckPass;
    // A recording inside another one: the outer run calculated a node of its own, so it is not
    // the whole story of the outer node's messages.
    if (FOuter)
        FOuter->FSpoiled = true;
    tRecording = &FRecord;
    tRecordingRunner = ARunner;
}

TCheckRunRecord::TRecording::~TRecording() {
    FRecord.FReplayable = FComplete && !FRecord.FSpoiled && FRecord.FPass == tCheckPass;
    tRecording = FOuter;
    tRecordingRunner = FOuterRunner;
}

void TCheckRunRecord::TRecording::Complete() noexcept {
    FComplete = true;
}

void TCheckRunRecord::NoteMessage(const TFormNode* ARaiser, TFormNode* ATarget,
                                  const TError& AError) {
    TCheckRunRecord* r = tRecording;
    if (!r)
        return;
    // A message of a class of its own cannot be copied whole, and one raised by a node the run
    // calculated would not be raised again by a replay.
    if (ARaiser != tRecordingRunner || typeid(AError) != typeid(TError)) {
        r->FSpoiled = true;
        return;
    }
    r->FEntries.push_back(TEntry{ATarget, AError.Duplicate()});
}

} // namespace vimo
