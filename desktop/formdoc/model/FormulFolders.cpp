/*
 * Finds the folders of form definitions and of documents, reading them from the settings store
 * after giving it defaults built from the environment. The cached getters read the store once and
 * then answer from two process-wide caches, so a later change in the store shows only after
 * ResetFolderCaches. Defaults are registered before a value is read, on both reading paths. A
 * getter asked to create a folder that cannot be made blanks its cache, and callers get an empty
 * path from then on.
 */
#include "desktop/formdoc/model/FormulFolders.h"

#include "base/settings/ApliParams.h"
#include "base/settings/PathNames.h"
#include "desktop/formdoc/model/FormulUtils.h"
#include "platform/TextCodec.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

namespace vimo::formdoc {

namespace {

// No value means not read yet; an empty string means read but without a usable folder, and is not
// read again.
std::optional<std::u16string>& definitionsCache() {
    static std::optional<std::u16string> cache;
    return cache;
}

std::optional<std::u16string>& documentsCache() {
    static std::optional<std::u16string> cache;
    return cache;
}

// A variable set to nothing counts as unset: with HOME empty, home() gives "/tmp".
std::string envOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback;
}

std::string home() {
    return envOr("HOME", "/tmp");
}

// False when the folder is missing and cannot be made.
bool ensureFolder(const std::u16string& path) {
    if (path.empty())
        return false;
    std::error_code ec;
    const std::filesystem::path p(utf16ToUtf8(path));
    if (std::filesystem::is_directory(p, ec))
        return true;
    std::filesystem::create_directories(p, ec);
    // The result of create_directories tells whether something was made, not whether the folder is
    // there, so the folder itself is tested again.
    return !ec && std::filesystem::is_directory(p, ec);
}

// An empty path stays empty: a delimiter alone would name the root folder.
std::u16string withDelimiter(const std::u16string& path) {
    return path.empty() ? path : IncludePathDelimiter(path);
}

} // namespace

std::u16string DefaultDefinitionsDir() {
    const std::string data = envOr("XDG_DATA_HOME", home() + "/.local/share");
    return utf8ToUtf16(data + "/vimo2016ng/Definicje/");
}

std::u16string DefaultDocumentsDir() {
    const std::string docs = envOr("XDG_DOCUMENTS_DIR", home() + "/Documents");
    return utf8ToUtf16(docs + "/") + FormulUtilsValues().DocumentsFolderWord + u"/";
}

void RegisterFolderDefaults(TApliParams& params) {
    if (!params.GetVDefault(u"DefinitionsDir_def"))
        params.SetVDefault(u"DefinitionsDir_def", DefaultDefinitionsDir());
    if (!params.GetVDefault(u"DocumentsDir_def"))
        params.SetVDefault(u"DocumentsDir_def", DefaultDocumentsDir());
}

std::u16string GetDefinitionsDir(bool createIfMissing) {
    return GetDefinitionsDir(createIfMissing, GetApliParams());
}

std::u16string GetDefinitionsDir(bool createIfMissing, TApliParams& params) {
    auto& cache = definitionsCache();
    if (!cache) {
        RegisterFolderDefaults(params);
        cache = params.GetValues(u"Folders", u"DefinitionsDir_def").value_or(u"");
    }
    if (createIfMissing && !ensureFolder(*cache))
        cache = std::u16string();
    return *cache;
}

std::u16string ReadDocumentsDir(bool createIfMissing, TApliParams& params) {
    RegisterFolderDefaults(params);
    params.SetSectionType(u"UserFolders", TRegSectionType::st_CurrentUser);
    std::u16string dir = params.GetValues(u"UserFolders", u"DocumentsDir_def").value_or(u"");
    const std::u16string def = params.GetVDefault(u"DocumentsDir_def").value_or(u"");
    // A user value equal to the default counts as no choice of the user's, so the machine-wide
    // folder gets its turn.
    if (dir.empty() || dir == def) {
        params.SetSectionType(u"Folders", TRegSectionType::st_LocalMachine);
        dir = params.GetValues(u"Folders", u"DocumentsDir_def").value_or(u"");
    }
    if (createIfMissing && !ensureFolder(dir))
        dir.clear();
    return withDelimiter(dir);
}

std::u16string GetDocumentsDir(bool createIfMissing) {
    return GetDocumentsDir(createIfMissing, GetApliParams());
}

std::u16string GetDocumentsDir(bool createIfMissing, TApliParams& params) {
    auto& cache = documentsCache();
    // Read without creating, so that the step below tries the folder the same way for a fresh and
    // for a cached path.
    if (!cache)
        cache = ReadDocumentsDir(false, params);
    if (createIfMissing && !ensureFolder(*cache))
        cache = std::u16string();
    return withDelimiter(*cache);
}

void ResetFolderCaches() {
    definitionsCache().reset();
    documentsCache().reset();
}

} // namespace vimo::formdoc
