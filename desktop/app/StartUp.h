#pragma once

// The program's start: the fixed start-up sequence, the command line (data files, form
// projects, the batch road) and the end of the run.

#include <cstdint>
#include <deque>
#include <string>

namespace vimo::app {

// Program-wide values of the start-up.
extern bool MainFormCreated;
// Set by the embedding: InitFormuls does nothing.
extern bool SkipCommandLine;
extern bool MainFormCannotClose;
// The name proposed for a set without a data file ("DN").
std::u16string& DefaultDataFileName();

// Exit codes of a batch run ("HIDE").
enum TBatchExit : int32_t {
    beOk = 0,
    beInputFailed = 1,  // the input could not be read or loaded, or nothing to calculate
    beOutputFailed = 2, // "DTXOUT" could not be written
};

// The program's screen: the window units' own start (the edit panels of fields with
// sub-fields, after the form modules) and the window road, which runs every command line
// without "HIDE" (a Qt application, the windows, the message loop). Set by the screen units
// (desktop/app/screen); a program without them runs only the batch road.
struct TScreenRoad {
    void (*StartUnits)() = nullptr;
    int32_t (*Run)(int argc, char** argv, const std::string& programFile,
                   const std::string& programFolder) = nullptr;
};
void SetScreenRoad(const TScreenRoad& road);

// The units' start: base library, settings, the engine bound from programFolder, the form
// modules registered and the form projects' resources. False when the engine is missing (the
// reason was told).
bool StartProgramUnits(const std::string& programFile, const std::string& programFolder);

// How a batch run ends: returning its exit code, or, for the program's own batch entry,
// ending the process with it once a data text's run is over (EndProcessNow): the last set's
// documents and engine set are then not let go one by one.
enum class TBatchRunEnd { Returns, EndsProcess };

// Reads the command line already handed to SetCmdLineParams. With "HIDE" it runs the batch
// road on a window without a screen and returns its exit code; otherwise it opens the windows
// (CreateFormWindow) and returns -1 for the caller to run the message loop.
int32_t InitFormuls(const std::string& programFolder, TBatchRunEnd end = TBatchRunEnd::Returns);
// The data files "-D=" named after the first one: each opens in a window of its own once the
// message loop runs. Taken once by the window road.
std::deque<std::u16string> TakePostedNames();

// The whole program: arguments without the program path; the library's folder holds the
// engine. "HIDE" runs the batch road without Qt; anything else goes to the screen road.
// Returns the process exit code (a batch run may end the process with it: `end`).
int32_t RunProgram(int argc, char** argv, const std::string& programFile,
                   const std::string& programFolder, TBatchRunEnd end = TBatchRunEnd::Returns);

} // namespace vimo::app
