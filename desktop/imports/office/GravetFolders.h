#pragma once

// Where the accounting-office program Gravet keeps its program and its clients' data: the
// folders named by the settings "GVDir" and "GVDataDir", or the location file ("win.ini",
// section "Formularze") found in the program's own folder or in the "GVDir" folder.

#include <string>

namespace vimo {
class TApliParams;
}

namespace vimo::imports {

struct TGravetLocation {
    std::u16string GravetProgramDir; // with a closing "/" or empty
    std::u16string GravetDataDir;    // with a closing "/" or empty
    bool GravetFound = false;        // the program folder holds "FORMUL.INI"
    bool Done = false;
};

// The run's location (searched once; the folders page clears Done when applied).
TGravetLocation& GravetLocation();

// Searches once: programFolder is where a bare "win.ini" is looked for (the program's own).
void FindGravetFolders(TApliParams& params, const std::u16string& programFolder,
                       TGravetLocation& location = GravetLocation());

// The file of that name in the folder, its name matched without regard to case; empty when
// there is none.
std::u16string FindFileNoCase(const std::u16string& folder, std::u16string_view name);

} // namespace vimo::imports
