#include "desktop/imports/office/GravetFolders.h"
#include "desktop/imports/office/GravetFiles.h"

#include "base/settings/ApliParams.h"
#include "platform/TextCodec.h"
#include "platform/TextLines.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace vimo::imports {

namespace fs = std::filesystem;

namespace {

// A name with a character zero names no file: the system would cut it there and take another.
bool isFolder(const std::u16string& path) {
    std::error_code ec;
    return !path.empty() && path.find(u'\0') == std::u16string::npos &&
           fs::is_directory(utf16ToUtf8(path), ec);
}

// A key of a section of a location file (code page 1250; names without regard to case). The
// program's INI engine takes every "win.ini" for the one beside the program, so the location
// files are read here by their own path.
std::optional<std::u16string> locationValue(const std::u16string& file, std::u16string_view section,
                                            std::u16string_view key) {
    std::ifstream in(utf16ToUtf8(file), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bool inSection = false;
    for (const std::u16string& raw : splitLines(cp1250ToUtf16(bytes))) {
        std::u16string_view line(raw);
        while (!line.empty() && (line.front() == u' ' || line.front() == u'\t'))
            line.remove_prefix(1);
        if (!line.empty() && line.front() == u'[') {
            const size_t end = line.find(u']');
            inSection = end != std::u16string_view::npos &&
                        toUpperPl(line.substr(1, end - 1)) == toUpperPl(section);
            continue;
        }
        const size_t eq = line.find(u'=');
        if (inSection && eq != std::u16string_view::npos &&
            toUpperPl(line.substr(0, eq)) == toUpperPl(key))
            return std::u16string(line.substr(eq + 1));
    }
    return std::nullopt;
}

// Reads "katalog" and "kat_danych" of section "Formularze" of a location file.
void readLocationFile(const std::u16string& file, TGravetLocation& l) {
    l.GravetFound = false;
    l.GravetProgramDir.clear();
    l.GravetDataDir.clear();
    if (file.empty())
        return;
    l.GravetProgramDir = locationValue(file, u"Formularze", u"katalog").value_or(u"");
    l.GravetDataDir =
        locationValue(file, u"Formularze", u"kat_danych").value_or(l.GravetProgramDir);
    for (std::u16string* dir : {&l.GravetProgramDir, &l.GravetDataDir}) {
        if (dir->empty())
            continue;
        *dir = withSlash(*dir);
        if (!isFolder(*dir))
            dir->clear();
    }
    l.GravetFound =
        !l.GravetProgramDir.empty() && !FindFileNoCase(l.GravetProgramDir, u"FORMUL.INI").empty();
}

} // namespace

TGravetLocation& GravetLocation() {
    static TGravetLocation location;
    return location;
}

std::u16string FindFileNoCase(const std::u16string& folder, std::u16string_view name) {
    if (!isFolder(folder) || name.find(u'\0') != std::u16string_view::npos)
        return {};
    const std::u16string wanted = toUpperPl(name);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(utf16ToUtf8(folder), ec)) {
        const std::u16string file = utf8ToUtf16(entry.path().filename().string());
        if (toUpperPl(file) == wanted)
            return utf8ToUtf16(entry.path().string());
    }
    return {};
}

void FindGravetFolders(TApliParams& params, const std::u16string& programFolder,
                       TGravetLocation& l) {
    if (l.Done)
        return;
    l.GravetProgramDir.clear();
    const std::u16string gvDir = params.GetValues(u"Folders", u"GVDir").value_or(u"");
    const std::u16string gvDataDir = params.GetValues(u"Folders", u"GVDataDir").value_or(u"");
    // The bare "win.ini": the one in the program's own folder.
    const std::u16string own = FindFileNoCase(programFolder, u"win.ini");
    if (!own.empty())
        readLocationFile(own, l);
    if (l.GravetProgramDir.empty() && !gvDir.empty())
        readLocationFile(FindFileNoCase(withSlash(gvDir), u"win.ini"), l);
    l.GravetDataDir = withSlash(l.GravetDataDir);
    if (!gvDir.empty()) {
        l.GravetProgramDir = withSlash(gvDir);
        l.GravetFound = !FindFileNoCase(l.GravetProgramDir, u"FORMUL.INI").empty();
    }
    if (!gvDataDir.empty())
        l.GravetDataDir = withSlash(gvDataDir);
    l.Done = true;
}

} // namespace vimo::imports
