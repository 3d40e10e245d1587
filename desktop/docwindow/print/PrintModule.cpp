/*
 * Binds the form print module on first demand and keeps its main interface in one process-wide
 * state that every function here but the callback factory works on. A request tries the library
 * once per folder, falls back to an entry the process already exports, and hands that entry a
 * callback object from the factory. Replacing the factory therefore affects only a later binding.
 */
#include "desktop/docwindow/print/PrintModule.h"

#include "desktop/docwindow/print/FormZOQFeedBack.h"

#include "base/settings/Folders.h"
#include "platform/DynamicLibrary.h"

#include <dlfcn.h>

#include <filesystem>
#include <memory>

namespace vimo::docwindow {
namespace {

struct TModuleState {
    std::string folder;
    bool loadTried = false;
    DynamicLibrary library;
    ComPtr<IMain_ver1_0> main;
};

TModuleState& state() {
    static TModuleState s;
    return s;
}

} // namespace

std::function<ComPtr<IFeedBack>()>& FeedBackClass() {
    static std::function<ComPtr<IFeedBack>()> make = [] {
        return ComPtr<IFeedBack>(
            static_cast<IFeedBack*>(TKuvoLibInterfacedObject::New<TFormZOQFeedBack>()));
    };
    return make;
}

ComPtr<IMain_ver1_0> GetPrintModule() {
    TModuleState& s = state();
    if (s.main)
        return s.main;
    // A failed load is not repeated, but the entry is looked up again on each call while nothing
    // is bound.
    if (!s.loadTried) {
        s.loadTried = true;
        const std::string folder = s.folder.empty() ? GetProgramDir() : s.folder;
        // By absolute path only: no search of the loader's paths.
        const auto file = std::filesystem::absolute(folder + "libPrintZOQModule.so").string();
        s.library.tryLoad(file);
    }
    // Without the outside library (or its entry), the program's own export.
    TFormZOQMainInterface entry =
        s.library.isLoaded() ? s.library.find<TFormZOQMainInterface>("FormZOQMainInterface")
                             : nullptr;
    if (!entry)
        entry = reinterpret_cast<TFormZOQMainInterface>(dlsym(RTLD_DEFAULT, "FormZOQMainInterface"));
    if (!entry)
        return {};
    ComPtr<IFeedBack> events = FeedBackClass()();
    IMain_ver1_0* main = nullptr;
    if (entry(events.get(), &main) != S_OK && main) {
        main->_Release();
        main = nullptr;
    }
    s.main = ComPtr<IMain_ver1_0>::attach(main);
    return s.main;
}

ComPtr<IMain_ver1_0> BoundPrintModule() {
    return state().main;
}

void SetPrintModuleFolder(std::string folder) {
    TModuleState& s = state();
    // The interface goes before its library, whose code its release may still run; callers must
    // have dropped their own references by then too.
    s.main = nullptr;
    s.library.unload();
    s.loadTried = false;
    s.folder = std::move(folder);
}

} // namespace vimo::docwindow
