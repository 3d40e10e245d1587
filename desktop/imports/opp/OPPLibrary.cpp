/*
 * Finds and loads the shared library that supplies the register of organisations and its
 * resources. Candidate file names are built from the running program's folder and name, and the
 * first library that passes the checks in Load is returned. Its register lines are unpacked once
 * during loading; other resources are fetched by name on request and copied out.
 */
#include "desktop/imports/opp/OPPLibrary.h"

#include "desktop/imports/opp/SpisOPP.h"
#include "platform/Bstr.h"
#include "platform/DynamicLibrary.h"
#include "platform/PolishError.h"

#include <filesystem>

namespace vimo {

namespace {

// Resource names are asked for with "." written as "_".
std::u16string resourceName(std::u16string_view name) {
    // "SPISOPP.CSS", for example, is asked for as "SPISOPP_CSS".
    std::u16string r(name);
    for (char16_t& c : r)
        if (c == u'.')
            c = u'_';
    return r;
}

std::filesystem::path programFile() {
    // If the link can't be read the path is empty, and so are the folder and name made from it;
    // OPPLibraryCandidates then offers no file.
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec);
}

} // namespace

// Defined here because the header only declares DynamicLibrary, and destroying the unique_ptr
// needs the complete type.
TOPPLibrary::~TOPPLibrary() = default;

std::unique_ptr<TOPPLibrary> TOPPLibrary::Load(const std::string& path) {
    std::error_code ec;
    // A relative path would depend on the current folder, so it is refused before anything is
    // loaded.
    if (path.empty() || path.front() != '/' || !std::filesystem::is_regular_file(path, ec))
        return nullptr;
    // The constructor is private, so std::make_unique can't be used.
    std::unique_ptr<TOPPLibrary> lib(new TOPPLibrary);
    lib->FLib = std::make_unique<DynamicLibrary>();
    if (!lib->FLib->tryLoad(path))
        return nullptr;
    lib->FGetResource = lib->FLib->find<TOPPGetResource>(OPPGetResourceExport);
    if (!lib->FGetResource)
        return nullptr;
    // Resource works through FGetResource, so the export has to be looked up before this.
    std::string packed;
    if (!lib->Resource(u"LISTA_OPP", packed))
        return nullptr;
    try {
        lib->FLines = UnpackOPPRegister(packed);
    } catch (const PolishError&) {
        return nullptr;
    }
    return lib;
}

bool TOPPLibrary::Resource(std::u16string_view name, std::string& bytes) const {
    if (!FGetResource || name.empty())
        return false;
    // The holder owns the name and has to live until the library's function has returned.
    const BstrHolder asked(std::u16string_view(resourceName(name)));
    const uint8_t* data = nullptr;
    int32_t size = 0;
    // An answer of success with no data or a size of zero or less still counts as having no
    // resource.
    if (!FGetResource(asked.get(), &data, &size) || !data || size <= 0)
        return false;
    // The bytes are copied, so the caller may keep them after the library is gone; what bytes
    // already held stays in front.
    bytes.append(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
    return true;
}

bool TOPPLibrary::HasResource(std::u16string_view name) const {
    // The whole resource is copied just to learn that it exists, which costs time for large ones.
    std::string bytes;
    return Resource(name, bytes);
}

const std::string& TOPPLibrary::Path() const {
    return FLib->path();
}

std::vector<std::string> OPPLibraryCandidates(const std::string& folder,
                                              std::string_view programName) {
    // A slash in the name would lead out of the folder. Either wrong argument gives an empty list,
    // so nothing is loaded.
    if (folder.empty() || folder.front() != '/' || programName.empty() ||
        programName.find('/') != std::string_view::npos)
        return {};
    std::string base = folder;
    if (base.back() != '/')
        base += '/';
    base += "lib";
    base += programName;
    // Folder "/opt/app" with name "prog" gives "/opt/app/libprogOPPEx.so" and then
    // "/opt/app/libprogOPP.so".
    return {base + "OPPEx.so", base + "OPP.so"};
}

std::unique_ptr<TOPPLibrary> FindOPPLibrary(const std::string& folder,
                                            std::string_view programName) {
    // A refused first candidate doesn't end the search; the second is still tried.
    for (const std::string& path : OPPLibraryCandidates(folder, programName))
        if (std::unique_ptr<TOPPLibrary> lib = TOPPLibrary::Load(path))
            return lib;
    return nullptr;
}

std::string OPPProgramFolder() {
    return programFile().parent_path().string();
}

std::string OPPProgramName() {
    // stem drops just the last extension: "prog.bin" gives "prog".
    return programFile().stem().string();
}

} // namespace vimo
