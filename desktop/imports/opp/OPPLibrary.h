#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vimo {

class DynamicLibrary;

// The one export of an OPP library: its resources by name (the register "LISTA_OPP", the
// texts, banners and description archives the register names, the style sheet "SPISOPP_CSS").
// The name is a BSTR owned by the caller, with every "." written as "_", matched without regard
// to case. On success the library points data at the bytes, which stay valid while it is
// loaded, sets size and answers 1; otherwise 0. No exception leaves it.
using TOPPGetResource = uint8_t (*)(const char16_t* name, const uint8_t** data, int32_t* size);
inline constexpr const char* OPPGetResourceExport = "OPPGetResource";

// A loaded OPP library that supplies a readable register.
class TOPPLibrary {
public:
    ~TOPPLibrary();
    TOPPLibrary(const TOPPLibrary&) = delete;
    TOPPLibrary& operator=(const TOPPLibrary&) = delete;

    // The library at an absolute path; null when the file is missing, does not load, lacks the
    // export or holds no readable register (such a library is refused).
    static std::unique_ptr<TOPPLibrary> Load(const std::string& path);

    // The resource's bytes appended to bytes; false (nothing appended) when it has none.
    bool Resource(std::u16string_view name, std::string& bytes) const;
    bool HasResource(std::u16string_view name) const;
    // The register's lines, read when the library was accepted.
    const std::vector<std::u16string>& RegisterLines() const { return FLines; }
    const std::string& Path() const;

private:
    TOPPLibrary() = default;

    std::unique_ptr<DynamicLibrary> FLib;
    TOPPGetResource FGetResource = nullptr;
    std::vector<std::u16string> FLines;
};

// The file names looked for beside the program, in order: "lib" + name + "OPPEx.so", then
// "lib" + name + "OPP.so". Only an absolute folder is searched (none otherwise).
std::vector<std::string> OPPLibraryCandidates(const std::string& folder,
                                              std::string_view programName);
// The first candidate that is accepted; null when none is there or every one is refused.
std::unique_ptr<TOPPLibrary> FindOPPLibrary(const std::string& folder,
                                            std::string_view programName);
// The running program's folder and file name (without folder and extension).
std::string OPPProgramFolder();
std::string OPPProgramName();

} // namespace vimo
