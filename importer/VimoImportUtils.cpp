/*
 * Locates the calculation library of a tax year, loads it and keeps one instance per year for
 * later callers. Holder creates the instance on first use and has it load the library, which looks
 * up the entry points; once that has succeeded, further calls return at once. A failed load throws
 * but leaves the instance in place, so the next call tries again.
 */
#include "importer/VimoImportUtils.h"

#include "platform/PolishError.h"
#include "platform/Registry.h"
#include "platform/TextCodec.h"

#include <filesystem>

namespace vimo::importer {

namespace {

// The error code overload keeps file system errors from throwing; they count as a missing file.
bool fileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::string withSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

// Every year but 2015 shares the second slot. The reference lets callers fill or reset it.
std::unique_ptr<TVimoZOQUtils>& slot(uint16_t year) {
    static std::unique_ptr<TVimoZOQUtils> holder2015;
    static std::unique_ptr<TVimoZOQUtils> holder2016;
    return year == 2015 ? holder2015 : holder2016;
}

} // namespace

std::string ImporterFolder() {
    return moduleFolderOf(reinterpret_cast<const void*>(&ImporterFolder));
}

TVimoZOQUtils::TVimoZOQUtils(uint16_t year, std::string fileName)
    : FYear(year), FVimoCalcLibFileName(std::move(fileName)) {}

// The engine beside the importer; else in the folder the desktop program of the year keeps as
// "Path" or, failing that, in the folder of its "LastPath". The settings are only read (no key
// is created) and a folder from them counts only when it is absolute.
std::string TVimoZOQUtils::enginePath() const {
    const std::string name = FVimoCalcLibFileName.empty()
                                 ? "libVimoCalc" + std::to_string(FYear) + "ZOQ.so"
                                 : FVimoCalcLibFileName;
    std::string path = withSlash(ImporterFolder()) + name;
    if (fileExists(path))
        return path;
    const std::u16string keyPath =
        u"Software\\ZOQKT\\Vimo" + utf8ToUtf16(std::to_string(FYear)) + u"NG\\Params";
    const auto key = RegistryKey::Open(RegistryRoot::CurrentUser, keyPath, false);
    if (!key)
        return path;
    const auto absoluteFolder = [](const std::optional<std::u16string>& v) -> std::string {
        if (!v)
            return {};
        std::filesystem::path p(utf16ToUtf8(*v));
        return p.is_absolute() ? p.string() : std::string();
    };
    if (auto folder = absoluteFolder(key->ReadString(u"Path")); !folder.empty()) {
        path = withSlash(folder) + name;
        if (fileExists(path))
            return path;
    }
    if (auto last = absoluteFolder(key->ReadString(u"LastPath")); !last.empty()) {
        const auto folder = std::filesystem::path(last).parent_path().string();
        // "LastPath" names a file, so its parent folder is used. The result is not tested here:
        // LoadVIMOCalcLib checks it and quotes it in its error.
        if (!folder.empty())
            path = withSlash(folder) + name;
    }
    return path;
}

void TVimoZOQUtils::LoadVIMOCalcLib() {
    if (FIsLoad)
        return;
    FLastPath = enginePath();
    // An earlier attempt may have loaded the library without finding CreateDataTransferSet; it is
    // then not loaded twice.
    if (fileExists(FLastPath) && (FLib.isLoaded() || FLib.tryLoad(FLastPath))) {
        FCreateDataTransferSet = FLib.findSymbol("CreateDataTransferSet");
        FConvertAnalyticToFieldNumber = FLib.findSymbol("ConvertAnalyticToFieldNumber");
        FCheckConvertRodzajRozliczenia = FLib.findSymbol("CheckConvertRodzajRozliczenia");
        FTransformZestawToRodzajRozliczenia = FLib.findSymbol("TransformZestawToRodzajRozliczenia");
        FLimitPodatkowy = FLib.findSymbol("LimitPodatkowy");
        FLimitPodatkowyAsText = FLib.findSymbol("LimitPodatkowyAsText");
        // Only CreateDataTransferSet is required. The other entry points may stay null after a
        // successful load.
        FIsLoad = FCreateDataTransferSet != nullptr;
    }
    if (!FCreateDataTransferSet)
        throw PolishError(u"Nie znaleziono modułu obliczeń \"" + utf8ToUtf16(FLastPath) + u"\"!");
}

TVimoZOQUtils& TVimoZOQUtils::Holder(uint16_t year) {
    auto& h = slot(year);
    if (!h)
        h = std::make_unique<TVimoZOQUtils>(year, std::string());
    h->LoadVIMOCalcLib();
    return *h;
}

// References obtained from Holder are invalid afterwards; the next Holder call builds a new
// instance.
void TVimoZOQUtils::FreeHolder(uint16_t year) noexcept {
    slot(year).reset();
}

// Tells that an instance exists, not that its library was loaded.
bool TVimoZOQUtils::HasHolder(uint16_t year) noexcept {
    return slot(year) != nullptr;
}

} // namespace vimo::importer
