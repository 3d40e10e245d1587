/*
 * Fetches a pre-filled return by loading an outside library and calling its one export.
 * OpenFormAndReadXML finds the library, resolves the export, looks up the service address in the
 * remote settings and then passes control to the library's window. The folder list and the
 * settings reader are function-local statics returned by reference, so a replacement stays in
 * force for later calls. A missing library, export or address ends in a message and false, while
 * an exception is reported and passed on.
 */
#include "desktop/imports/prefilled/ImportPFR.h"

#include "base/ini/FastStringList.h"
#include "base/program/UiServices.h"
#include "base/resources/AppConstants.h"
#include "desktop/imports/selection/ImportSelectionForm.h"
#include "platform/Bstr.h"
#include "platform/DynamicLibrary.h"
#include "platform/TextCodec.h"

#include <filesystem>

namespace vimo::imports {

namespace {

const char16_t kCaption[] = u"Odczyt PFR";

// Only the first "%s" is replaced; a pattern without one comes back unchanged.
std::u16string format(std::u16string_view pattern, std::u16string_view arg) {
    std::u16string s(pattern);
    const size_t at = s.find(u"%s");
    if (at != std::u16string::npos)
        s.replace(at, 2, arg);
    return s;
}

} // namespace

std::u16string PFRTypeName(TPFRType type) {
    return type == pfr_PIT38 ? u"pfr_PIT38" : u"pfr_PIT37";
}

std::vector<std::string>& TImportPFR::ModuleFolders() {
    static std::vector<std::string> folders = TImportSelectionForm::DefaultModuleFolders();
    return folders;
}

std::function<std::u16string(std::u16string_view, std::u16string_view, std::u16string_view)>&
TImportPFR::RemoteSetting() {
    static std::function<std::u16string(std::u16string_view, std::u16string_view,
                                        std::u16string_view)>
        read = [](std::u16string_view section, std::u16string_view key, std::u16string_view def) {
            return zoq::TKuvoLibRemoteIniFile(u"zoqlinks").ReadString(section, key, def);
        };
    return read;
}

std::string TImportPFR::FindModulePath() {
    for (const auto& folder : ModuleFolders()) {
        // Only absolute folders count, so the result does not depend on the working directory. The
        // first folder holding the file wins.
        if (folder.empty() || folder.front() != '/')
            continue;
        const std::string path = folder + "/" + kModuleFileName;
        // With an error code the check does not throw: a folder that cannot be read counts as not
        // having the file.
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec))
            return path;
    }
    return {};
}

bool TImportPFR::OpenFormAndReadXML(void* ParentWindowHandle, int Rok, TPFRType PFRType,
                                    std::u16string& XML) {
    // Cleared first, so the caller never sees an old return after a failure.
    XML.clear();
    const std::u16string name = utf8ToUtf16(kModuleFileName);
    const std::string path = FindModulePath();
    DynamicLibrary library;
    if (path.empty() || !library.tryLoad(path)) {
        uiServices().message(kCaption, format(u"Nie znaleziono modułu: %s", name),
                             UiServices::Icon::Error);
        return false;
    }
    const auto open = library.find<TOpenFormAndReadXML>("OpenFormAndReadXML");
    if (!open) {
        uiServices().message(kCaption, format(u"Moduł %s jest niewłaściwy!", name),
                             UiServices::Icon::Error);
        return false;
    }
    const std::u16string server(kMakerWebServer);
    try {
        const std::u16string key = PFRTypeName(PFRType);
        // The section of the year comes first, the general one second: for 2023 and PIT-37, key
        // "pfr_PIT37" is sought in "PFR_2023" and then in "PFR".
        std::u16string address =
            RemoteSetting()(u"PFR_" + utf8ToUtf16(std::to_string(Rok)), key, u"");
        if (address.empty())
            address = RemoteSetting()(u"PFR", key, u"");
        if (address.empty()) {
            uiServices().message(kCaption,
                                 format(u"Nie odnaleziono adresu PFR! Brak dostępu do "
                                        u"serwera %s lub inne nieznane uszkodzenie.",
                                        server),
                                 UiServices::Icon::Error);
            return false;
        }
        BSTR xml = nullptr;
        const bool read = open(ParentWindowHandle, BstrHolder(address).get(), &xml) != 0;
        // Takes over the string even when the library reports 0, so it is freed on both outcomes.
        BstrHolder holder(xml);
        if (read)
            XML = std::u16string(holder.view());
        return read;
    } catch (...) {
        // Covers the settings lookup as well as the library call. The exception goes on to the
        // caller, so false is not the only sign of failure.
        uiServices().message(kCaption, format(u"Błąd połączenia z serwerem %s.", server),
                             UiServices::Icon::Error);
        throw;
    }
}

} // namespace vimo::imports
