// The batch road's library, libVimo2016NGBatch.so: the program without its windows and without
// Qt. The executable loads it for a command line with "HIDE" and the full program library for
// every other one; its one export is VimoNgBatchMain.
#include "desktop/app/StartUp.h"
#include "desktop/imports/URVADLoad.h"
#include "platform/AtomicFile.h"
#include "platform/CallerDescriptors.h"
#include "platform/Export.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>

namespace {

// The library file itself: its folder holds the engine and the other libraries of the program.
std::string batchLibraryFile() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&batchLibraryFile), &info) && info.dli_fname)
        return std::filesystem::absolute(info.dli_fname).string();
    return {};
}

} // namespace

// As VimoNgMain of the program library, for a command line with "HIDE": the messages go to
// stderr and the exit code is the batch road's. Without "HIDE" it says that the window road
// needs the program library and returns 1.
VIMO_EXPORT int VimoNgBatchMain(int argc, char** argv, const char* programFile) {
    return vimo::guardExport(1, [&] {
        // Before anything is opened: the descriptors the caller gave, the closed standard
        // ones plugged, so that no file of the program takes their place.
        vimo::TakeCallerDescriptors();
        const std::string library = batchLibraryFile();
        const std::string folder = std::filesystem::path(library).parent_path().string() + "/";
        // The program's own start: Ctrl+C or SIGTERM while an output is being replaced leaves
        // no temporary file beside it.
        vimo::RemoveOpenTemporariesOnSignals();
        vimo::imports::InstallTaxOfficeDirectory();
        // The executable's own batch entry: a data text's run ends the process.
        return static_cast<int>(
            vimo::app::RunProgram(argc, argv, programFile ? std::string(programFile) : library,
                                  folder, vimo::app::TBatchRunEnd::EndsProcess));
    });
}
