#pragma once

// The program's calculation set up as the program starts it, for the tests of its roads and
// windows: the engine library linked into a folder that stands for the program's own, the
// engine bound, the form modules registered and the form resources installed; undone when it
// goes.

#include "base/resources/ResourceMan.h"
#include "desktop/calc/calculators/PITUnitManager.h"
#include "desktop/calc/engine/EngineBinding.h"
#include "desktop/calc/modules/FormModules.h"
#include "desktop/docwindow/data/FormulWindowData.h"
#include "desktop/formdoc/model/DocumentWindowSeams.h"
#include "resources/compiled/FormResources.h"

#include <filesystem>

namespace vimo::app::test {

class TProgramSetUp {
public:
    TProgramSetUp(const std::filesystem::path& folder, formdoc::TFormulInfoProcList& procedures) {
        std::filesystem::create_symlink(VIMO_ENGINE_LIB, folder / calc::kEngineLibraryName);
        calc::StartVimoUtils(folder.string() + "/", calc::ProgramOwnExport);
        calc::FreePITUnitManager();
        calc::SetFormulInfoProcList(&procedures);
        calc::modules::InstallFormModules();
        calc::RegisterFormModules();
        docwindow::SetProjectResourceModules({&programResources(), &formResources()});
    }
    ~TProgramSetUp() {
        docwindow::SetProjectResourceModules({});
        calc::SetFormulInfoProcList(nullptr);
        calc::FreePITUnitManager();
        calc::FinishVimoUtils();
    }
    TProgramSetUp(const TProgramSetUp&) = delete;
    TProgramSetUp& operator=(const TProgramSetUp&) = delete;
};

} // namespace vimo::app::test
