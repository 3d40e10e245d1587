#pragma once

// Where the previous year's data file is first sought, and the auto-completion words the
// previous edition collected.

#include <memory>
#include <string>

namespace vimo {
class TApliParams;
}

namespace vimo::imports {

// The previous edition's settings (its product name under the maker's key), loaded.
std::unique_ptr<TApliParams> PreviousEditionSettings();

// The folder offered for the previous year's file, with a closing "/": the folder of the last
// file chosen in this run, the setting "UserFolders"/"ImportPopDir", the previous edition's
// documents folder (stored then as "ImportPopDir"); a folder that does not exist gives the
// program's documents folder.
std::u16string PreviousYearFolder(TApliParams& current, TApliParams* previous);
// Remembers the folder of a file chosen successfully (for the rest of the run).
void RememberPreviousYearFolder(const std::u16string& folder);

// Copies the previous edition's auto-completion words when this edition has none yet.
// True when they were copied.
bool MigrateDictionary(TApliParams& current, TApliParams* previous);

} // namespace vimo::imports
