#pragma once

// The messages of one check-pass run of a rule node, kept for the later runs of the same pass.
//
// The check pass runs a node that writes many fields again for every one of them it checks:
// each check empties the field's messages first, and the writer's run puts its messages back.
// The data cannot change within one check pass, so a node whose run is costly can put back the
// messages of its first run in the pass, to the same fields and in the same order, instead of
// running its rules again. A record holds only for the check pass it was made in; a message of
// a class of its own, or one raised by another node the run calculated, makes it a record that
// is never replayed.

#include <cstdint>
#include <memory>
#include <vector>

namespace vimo {

class TError;
class TFormNode;

// The serial number of the check pass running in this thread; it changes when a check pass
// starts and when it ends, so no record outlives its pass.
uint64_t CurrentCheckPass() noexcept;
void BeginOrEndCheckPass() noexcept;

class TCheckRunRecord {
public:
    TCheckRunRecord() = default;
    TCheckRunRecord(const TCheckRunRecord&) = delete;
    TCheckRunRecord& operator=(const TCheckRunRecord&) = delete;
    ~TCheckRunRecord();

    // True when the run of this check pass has been recorded whole and can be put back.
    bool CanReplay() const noexcept;
    // Raises the recorded messages again on their fields, in their order; the node that made
    // them must be the one calculating.
    void Replay();
    // Drops the record (a calculation pass makes every record stale anyway).
    void Clear() noexcept;

    // Records the messages that ARunner raises while the returned guard lives; the record can
    // be replayed only once Complete() has been called (a run that throws stays unreplayable).
    class TRecording {
    public:
        TRecording(TCheckRunRecord& ARecord, const TFormNode* ARunner);
        TRecording(const TRecording&) = delete;
        TRecording& operator=(const TRecording&) = delete;
        ~TRecording();
        void Complete() noexcept;

    private:
        TCheckRunRecord& FRecord;
        TCheckRunRecord* FOuter;
        const TFormNode* FOuterRunner;
        bool FComplete = false;
    };

    // Called by the core for every message raised while a node calculates (ARaiser: the node
    // innermost in calculation).
    static void NoteMessage(const TFormNode* ARaiser, TFormNode* ATarget, const TError& AError);

private:
    struct TEntry {
        TFormNode* Target;
        std::unique_ptr<TError> Message;
    };
    std::vector<TEntry> FEntries;
    uint64_t FPass = 0;
    bool FReplayable = false;
    bool FSpoiled = false;
};

} // namespace vimo
