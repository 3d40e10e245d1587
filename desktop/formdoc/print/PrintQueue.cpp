/*
 * Runs queued print jobs one at a time in the loop of the first Print call. A job leaves FJobs
 * only after RunJob returns, so a non-empty queue means a run is on. Stop and CloseQuery only set
 * the break mark and a flag, which that loop reads after the job.
 */
#include "desktop/formdoc/print/PrintQueue.h"

#include "base/program/UiServices.h"

namespace vimo::formdoc {

void TPrintQueue::Print(std::u16string ACaption) {
    FJobs.push_back(std::move(ACaption));
    if (FJobs.size() > 1)
        return; // the running loop takes it
    // Old status content is cleared unless the window is reported open.
    if (ClearStatus && (!StatusOpen || !StatusOpen()))
        ClearStatus();
    if (OpenStatus)
        OpenStatus();
    if (SetBreak)
        SetBreak(false);
    while (!FJobs.empty()) {
        if (RunJob)
            RunJob(FJobs.front());
        FJobs.erase(FJobs.begin());
        if (FFreeAllPrintThreads) {
            FJobs.clear();
            FFreeAllPrintThreads = false;
        }
        // Each job starts unstopped.
        if (!FJobs.empty() && SetBreak)
            SetBreak(false);
    }
    if (CloseStatus)
        CloseStatus();
}

void TPrintQueue::Stop() {
    if (SetBreak)
        SetBreak(true);
    if (FJobs.size() > 1 &&
        AskYesNo(u"UWAGA!", u"Czy anulować także wszystkie oczekujące wydruki?"))
        FFreeAllPrintThreads = true;
}

bool TPrintQueue::CloseQuery() {
    if (FJobs.empty())
        return true;
    if (!AskYesNo(u"UWAGA!", u"Czy przerwać wydruk?"))
        return false;
    if (SetBreak)
        SetBreak(true);
    FFreeAllPrintThreads = true;
    return true;
}

} // namespace vimo::formdoc
