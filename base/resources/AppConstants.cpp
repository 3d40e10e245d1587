/*
 * Joins the update links from the fixed server and path constants, and finds the optional portal
 * files that lie beside the program file. registerPortalPack gives loadPortalPack a callback that
 * stores the pack's archive among the in-memory files, while portalIconFile only reports a path.
 */
#include "base/resources/AppConstants.h"

#include "base/containers/MemFileBuffer.h"
#include "base/formats/W7QFile.h"
#include "platform/TextCodec.h"

#include <filesystem>

namespace vimo {
namespace {

// Only the last extension is dropped: "/opt/vimo.exe" with "_portal.ico" gives
// "/opt/vimo_portal.ico".
std::string besideProgram(const std::string& programFile, std::string_view suffix) {
    std::filesystem::path path(programFile);
    path.replace_extension();
    return path.string() + std::string(suffix);
}

} // namespace

std::u16string actualVersionLink() {
    return std::u16string(kMakerWebServer) + std::u16string(kActualVersionPath);
}

std::u16string actualHistoryLink(std::u16string_view versionText) {
    return std::u16string(kMakerWebServer) + std::u16string(kActualHistoryPath) + u"?v=" +
           std::u16string(versionText);
}

bool loadPortalPack(const std::string& programFile,
                    const std::function<void(std::u16string_view, std::string)>& addMemFile) {
    const std::string pack = besideProgram(programFile, "_portal.w7q");
    // With an error_code the check does not throw on a file system error; such a path counts as a
    // missing pack.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(pack, ec))
        return false;
    try {
        TW7QFile container(utf8ToUtf16(pack), false);
        if (container.Eof())
            return false;
        std::string archive;
        container.LoadBlock(archive);
        // The callback runs inside the try, so an exception from it also ends in false.
        addMemFile(u"portal.hta", std::move(archive));
        return true;
    } catch (...) {
        // The portal is optional: the program starts without it.
        return false;
    }
}

bool registerPortalPack(const std::string& programFile) {
    return loadPortalPack(programFile, [](std::u16string_view name, std::string bytes) {
        TMemFileStream stream;
        stream.Data.assign(bytes.begin(), bytes.end());
        AddMemFile(name, &stream);
    });
}

std::optional<std::string> portalIconFile(const std::string& programFile) {
    const std::string icon = besideProgram(programFile, "_portal.ico");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(icon, ec))
        return std::nullopt;
    return icon;
}

} // namespace vimo
