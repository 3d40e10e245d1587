// vimo2016ng: the small executable of the program. A command line with "HIDE" runs in the
// batch road's library (libVimo2016NGBatch.so, no Qt); every other one, and a batch run when
// that library is missing, in libVimo2016NG.so, which host programs can load as well. Both
// are found in the lib folder beside the executable's folder.
#include "platform/CallerDescriptors.h"
#include "platform/MemoryArenas.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

using TProgramMain = int (*)(int argc, char** argv, const char* programFile);

// The program's rule for a switch, for "HIDE": the name, or "-" or "/" and the name, with or
// without "=" and a value, in any case.
bool namesHideSwitch(std::string_view argument) {
    argument = argument.substr(0, argument.find('='));
    if (!argument.empty() && (argument[0] == '-' || argument[0] == '/'))
        argument.remove_prefix(1);
    if (argument.size() != 4)
        return false;
    for (size_t i = 0; i < 4; ++i)
        if ((argument[i] & ~0x20) != "HIDE"[i])
            return false;
    return true;
}

// The library's entry, or null with the loader's reason in `error`. The library stays loaded
// until the process ends, its exports seen by the modules it loads, as when it was linked.
// `lazy`: its calls into other libraries are bound when first made, for a library linked with
// every name it calls resolved (the batch library: the C library and zlib; the loader still
// checks the C library's versioned names when it opens it, while zlib's four calls carry no
// version and would fail only when first made, which no zlib of the system lacks); a batch run
// then binds only the few it makes.
TProgramMain loadProgramMain(const std::string& file, const char* entry, bool lazy,
                             std::string& error) {
    void* library = dlopen(file.c_str(), (lazy ? RTLD_LAZY : RTLD_NOW) | RTLD_GLOBAL);
    if (!library) {
        const char* reason = dlerror();
        error = reason ? reason : file;
        return nullptr;
    }
    auto* main = reinterpret_cast<TProgramMain>(dlsym(library, entry));
    if (!main)
        error = file + ": brak funkcji " + entry;
    return main;
}

} // namespace

int main(int argc, char** argv) {
    // A standard descriptor the caller closed is plugged before the libraries load, so that none
    // of their files takes its number.
    vimo::PlugClosedStandardDescriptors();
    // Before any library starts a thread.
    vimo::KeepOneMemoryArena();
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string programFile = ec ? std::string(argv[0]) : self.string();
    const std::string libFolder =
        (std::filesystem::path(programFile).parent_path().parent_path() / "lib").string() + "/";

    bool hide = false;
    for (int i = 1; i < argc && !hide; ++i)
        hide = namesHideSwitch(argv[i]);
    std::string error;
    if (hide)
        if (TProgramMain batchMain = loadProgramMain(libFolder + "libVimo2016NGBatch.so",
                                                     "VimoNgBatchMain", true, error))
            return batchMain(argc, argv, programFile.c_str());
    TProgramMain programMain =
        loadProgramMain(libFolder + "libVimo2016NG.so", "VimoNgMain", false, error);
    if (!programMain) {
        std::fprintf(stderr, "UWAGA!: Nie można załadować biblioteki programu: %s\n",
                     error.c_str());
        return 1;
    }
    return programMain(argc, argv, programFile.c_str());
}
