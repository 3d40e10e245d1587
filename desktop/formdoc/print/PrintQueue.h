#pragma once

// The queue of print jobs of the print frame. Everything runs on the main thread: pressing
// print while a job runs (message boxes and the status window let that happen) only adds a
// job, which the running loop takes next. The status window stays open from the first job to
// the end of the last one.

#include <functional>
#include <string>
#include <vector>

namespace vimo::formdoc {

class TPrintQueue {
public:
    // Runs one job (the caption names the document printed).
    std::function<void(const std::u16string& ACaption)> RunJob;
    // The status window: open, close, whether it is open, and clearing it.
    std::function<void()> OpenStatus;
    std::function<void()> CloseStatus;
    std::function<bool()> StatusOpen;
    std::function<void()> ClearStatus;
    // Stops the running job (the sheet's BreakPrint), or clears that mark (false).
    std::function<void(bool AStop)> SetBreak;

    // Adds a job; starts the run when none is going on.
    void Print(std::u16string ACaption);
    // The status window's stop button: stops the running job, and asks whether to drop the
    // jobs waiting behind it.
    void Stop();
    // May the window close? Asks "Czy przerwać wydruk?" while jobs are queued; Yes stops the
    // running one and drops the others.
    bool CloseQuery();

    // Jobs queued, the running one included.
    size_t Count() const noexcept { return FJobs.size(); }
    bool Running() const noexcept { return !FJobs.empty(); }

private:
    std::vector<std::u16string> FJobs;
    bool FFreeAllPrintThreads = false;
};

} // namespace vimo::formdoc
