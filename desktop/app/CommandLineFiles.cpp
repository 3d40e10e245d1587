/*
 * Recognises command-line switches, turns a bare file name into the path to open, and reads a text
 * file into lines. A bare name for reading is resolved by looking at the disk, so the result
 * depends on the current folder and on what exists at the time of the call.
 */
#include "desktop/app/CommandLineFiles.h"

#include "base/resources/TextResources.h"
#include "platform/AtomicFile.h"
#include "platform/TextCodec.h"

#include <array>
#include <filesystem>

namespace vimo::app {

bool IsKnownSwitch(std::u16string_view name) {
    static constexpr std::array<std::u16string_view, 6> known{u"DN",   u"DTX",    u"CALC",
                                                              u"HIDE", u"DTXOUT", u"NOZIP"};
    for (auto k : known)
        if (sameTextAscii(k, name))
            return true;
    return false;
}

bool IsSwitchArgument(std::u16string_view argument) {
    if (!argument.empty() && (argument[0] == u'-' || argument[0] == u'/'))
        argument.remove_prefix(1);
    // Without "=" the position is npos and the whole rest is compared: "/dtx=a.txt" is tested as
    // "dtx", "-HIDE" as "HIDE".
    const size_t eq = argument.find(u'=');
    return IsKnownSwitch(argument.substr(0, eq));
}

std::u16string ResolveInputName(std::u16string_view name, std::u16string_view programFolder) {
    if (name.find(u'/') != std::u16string_view::npos)
        return std::u16string(name);
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::path(utf16ToUtf8(name)), ec))
        return std::u16string(name);
    std::u16string folder(programFolder);
    // An empty program folder stays empty and is skipped below; a "/" added to it would point at
    // the root.
    if (!folder.empty() && folder.back() != u'/')
        folder += u'/';
    const std::u16string inProgram = folder + std::u16string(name);
    if (!folder.empty() &&
        std::filesystem::exists(std::filesystem::path(utf16ToUtf8(inProgram)), ec))
        return inProgram;
    return std::u16string(name);
}

std::u16string ResolveOutputName(std::u16string_view name) {
    return std::u16string(name);
}

bool ReadTextFileLines(const std::string& path, std::vector<std::u16string>& lines) {
    std::string bytes;
    if (!readWholeFile(path, bytes))
        return false;
    lines = splitAtLineFeeds(decodeTextBytes(bytes));
    return true;
}

} // namespace vimo::app
