#pragma once

// The batch road of a run without a screen ("DTX", "CALC", "DTXOUT" with "HIDE"): the data
// text is read set by set (a main document with the annexes and linked documents that name
// it), each set is loaded, calculated and written before the next one is read, so memory
// stays the same whatever the number of sets. The output replaces the old file only when the
// whole input was read and written; any failure leaves it byte for byte as it was.

#include <cstdint>
#include <string>
#include <string_view>

namespace vimo::app {

class TBatchFormWindow;

struct TBatchRoadRequest {
    std::u16string Input;  // the data text, resolved as the command line resolves it
    std::u16string Output; // empty: no "DTXOUT"
    bool Calculate = false;
    // The process ends right after the run (the program's own batch entry): the last set is
    // left to the end of the process instead of being let go here.
    bool ProcessEndsAfter = false;
};

// Exit codes: 0, 1 (the input is no data text, is damaged or did not load), 2 (the output
// could not be written). Every message is one line of the UI services.
// The saved-set road of a batch: a set's data file loaded into the batch window, refused where
// the data-text road refuses (the loader says why on stderr) and calculated when asked; false
// when it did not load.
bool LoadBatchDataFile(TBatchFormWindow& window, const std::u16string& fileName, bool calculate);

int32_t RunBatchRoad(TBatchFormWindow& window, const TBatchRoadRequest& request);

// "Wystąpił błąd w zapisie pliku: %s ." with the output's name and, when one is known, the
// reason beside it: "wynik.txt (brak miejsca na dysku)", or with the file that failed when that
// is another ("wynik.txt (/dane/cel.txt: brak miejsca na dysku)").
std::u16string OutputFailedMessage(std::u16string_view output, std::string_view reason);

// The message of an output file that may not be replaced (as the data-file writer says it).
std::u16string ProtectedOutputMessage();
// An output file that may not be replaced: one whose write bits are all off (a descriptor the
// program was given open for writing is none).
bool protectedOutput(const std::string& output);

} // namespace vimo::app
