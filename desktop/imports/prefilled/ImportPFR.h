#pragma once

// The fetch of a pre-filled return through the outside library of the tax administration's
// service ("libPFRZOQ.so" in the program's folder): it shows its own window, talks to the
// service at the address the remote settings give and hands back the return as XML.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vimo::imports {

enum TPFRType : uint8_t { pfr_PIT37, pfr_PIT38 };

// The library's export: parent window, address, out XML (a BSTR the caller frees); 0/1.
using TOpenFormAndReadXML = uint8_t (*)(void* parentWindow, const char16_t* address,
                                        char16_t** xml);

class TImportPFR {
public:
    static constexpr const char* kModuleFileName = "libPFRZOQ.so";
    // The library in the program's folder, by absolute path; empty when it is not there.
    static std::string FindModulePath();
    static bool Exists() { return !FindModulePath().empty(); }
    // Fetches the return of the year and kind; false (after a message captioned "Odczyt PFR")
    // when the library or the address is missing, false without a message when the library
    // gives nothing.
    static bool OpenFormAndReadXML(void* ParentWindowHandle, int Rok, TPFRType PFRType,
                                   std::u16string& XML);

    // Where the library is sought (default: the program's folders); tests point elsewhere.
    static std::vector<std::string>& ModuleFolders();
    // The remote settings read (file symbol "zoqlinks"): section, key, default.
    static std::function<std::u16string(std::u16string_view, std::u16string_view,
                                        std::u16string_view)>&
    RemoteSetting();
};

// The name of a kind as the settings keys spell it.
std::u16string PFRTypeName(TPFRType type);

} // namespace vimo::imports
