#pragma once

// The folders of form definitions and of documents, kept in the settings store and cached
// for the run. Their defaults follow the XDG user directories.

#include <string>

namespace vimo {
class TApliParams;
}

namespace vimo::formdoc {

// $XDG_DATA_HOME (else ~/.local/share) + "/vimo2016ng/Definicje/".
std::u16string DefaultDefinitionsDir();
// $XDG_DOCUMENTS_DIR (else ~/Documents) + "/" + the documents folder word + "/".
std::u16string DefaultDocumentsDir();
// Registers the two defaults with the store unless it has its own.
void RegisterFolderDefaults(TApliParams& params);

// Section "Folders", key "DefinitionsDir_def"; a folder that cannot be made leaves the cache
// empty.
std::u16string GetDefinitionsDir(bool createIfMissing);
std::u16string GetDefinitionsDir(bool createIfMissing, TApliParams& params);
// The user's "UserFolders"/"DocumentsDir_def", else the one of "Folders".
std::u16string ReadDocumentsDir(bool createIfMissing, TApliParams& params);
std::u16string GetDocumentsDir(bool createIfMissing);
std::u16string GetDocumentsDir(bool createIfMissing, TApliParams& params);
// Forgets both caches (a new settings store, tests).
void ResetFolderCaches();

} // namespace vimo::formdoc
