// The program's exports. Modules that load the program bind these names; the executable
// vimo2016ng calls VimoNgMain. Everything else of the library stays hidden.
#include "base/program/UiServices.h"
#include "base/text/TextHelpers.h"
#include "desktop/app/StartUp.h"
#include "desktop/app/program/VimoNG.h"
#include "desktop/app/screen/ScreenRoad.h"
#include "desktop/app/window/PITWindow.h"
#include "desktop/app/wizardwindow/NewSetWizard.h"
#include "desktop/calc/modules/ScaleReturn.h"
#include "desktop/imports/URVADLoad.h"
#include "desktop/widgets/QtUiServices.h"
#include "platform/AtomicFile.h"
#include "platform/CallerDescriptors.h"
#include "platform/Export.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>

namespace {

// The library file itself: its folder holds the engine and the other libraries of the program.
std::string libraryFile() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&libraryFile), &info) && info.dli_fname)
        return std::filesystem::absolute(info.dli_fname).string();
    return {};
}

} // namespace

VIMO_EXPORT int VimoNgMain(int argc, char** argv, const char* programFile) {
    return vimo::guardExport(1, [&] {
        // Before anything is opened: the descriptors the caller gave, the closed standard
        // ones plugged, so that no file of the program takes their place.
        vimo::TakeCallerDescriptors();
        const std::string library = libraryFile();
        const std::string folder = std::filesystem::path(library).parent_path().string() + "/";
        // The screen road speaks through Qt's dialogs; a batch run puts its stderr ones back.
        static vimo::widgets::QtUiServices dialogs;
        vimo::setUiServices(&dialogs);
        // The program's own start: Ctrl+C or SIGTERM while an output is being replaced leaves
        // no temporary file beside it.
        vimo::RemoveOpenTemporariesOnSignals();
        vimo::app::InstallScreenRoad();
        vimo::app::InstallPITWindow();
        vimo::app::InstallNewSetWizard();
        vimo::imports::InstallTaxOfficeDirectory();
        return static_cast<int>(vimo::app::RunProgram(
            argc, argv, programFile ? std::string(programFile) : library, folder));
    });
}

// A new embedding object for a host, stored in *Intf with one reference.
VIMO_EXPORT void GetVimoNgIntf(vimo::app::IVimoNG** Intf) {
    vimo::guardExportVoid([&] {
        if (!Intf)
            return;
        vimo::app::IVimoNG* object = vimo::app::NewVimoNG();
        object->_AddRef();
        *Intf = object;
    });
}

VIMO_EXPORT void CzyAdresMalzonka(vimo::calc::TFieldFunctionAsk ask, int32_t id, int32_t nrPola,
                                  vimo::calc::TPITFormulCalc* method, int32_t reserved) {
    vimo::guardExportVoid(
        [&] { vimo::calc::modules::CzyAdresMalzonka(ask, id, nrPola, method, reserved); });
}

VIMO_EXPORT void CzyAdresMalzonkaPIT37(vimo::calc::TFieldFunctionAsk ask, int32_t id,
                                       int32_t nrPola, vimo::calc::TPITFormulCalc* method,
                                       int32_t reserved) {
    vimo::guardExportVoid(
        [&] { vimo::calc::modules::CzyAdresMalzonkaPIT37(ask, id, nrPola, method, reserved); });
}

// The text and code-table helpers live in the base library; naming them here keeps their
// object in the library.
extern "C" __attribute__((used, visibility("hidden"))) void* const kVimoTextHelpers[] = {
    reinterpret_cast<void*>(&IntToRoman),  reinterpret_cast<void*>(&FormatujTekst),
    reinterpret_cast<void*>(&FormatTekst), reinterpret_cast<void*>(&DajTabWyboru),
    reinterpret_cast<void*>(&CzyJestKod),  reinterpret_cast<void*>(&DajOpisKodu)};
