/*
 * Turns the addresses and answers an HTML view works with into something it can read. A page URL
 * is split into plain parts, joined to its base folder and checked twice, first by its parts and
 * then by the resolved path on disk. An answer may be unpacked in place, and help links are
 * replaced through a table read from an archive. A refused URL gives an empty optional, a damaged
 * container an empty stream.
 */
#include "base/html/HtmlSources.h"

#include "base/formats/W7QFile.h"
#include "base/resources/HTAFile.h"
#include "base/resources/ResourceMan.h"
#include "base/text/StringRoutines.h"
#include "platform/TextCodec.h"
#include "platform/TextLines.h"

#include <filesystem>
#include <vector>

namespace vimo {

namespace fs = std::filesystem;

namespace {

// The URL's parts without "." and with ".." taken back; nullopt when ".." climbs above the
// start or a part is absolute (a drive, a scheme or a leading separator).
std::optional<std::vector<std::u16string>> normalisedParts(std::u16string_view url) {
    // A colon anywhere is refused, so neither "c:x" nor "http:x" gets as far as the splitting.
    if (url.empty() || url.front() == u'/' || url.front() == u'\\' ||
        url.find(u':') != std::u16string_view::npos)
        return std::nullopt;
    std::vector<std::u16string> parts;
    size_t start = 0;
    // The loop also runs for start == size, which gives the empty part after a trailing separator;
    // that part is dropped. After the last part, end + 1 passes size and stops the loop.
    while (start <= url.size()) {
        size_t end = url.find_first_of(u"/\\", start);
        if (end == std::u16string_view::npos)
            end = url.size();
        const std::u16string_view part = url.substr(start, end - start);
        if (part == u"..") {
            if (parts.empty())
                return std::nullopt;
            // For "a/../b" the "a" goes and "b" remains; for "a/../../b" the second ".." finds no
            // part left and the URL is refused.
            parts.pop_back();
        } else if (!part.empty() && part != u".") {
            parts.emplace_back(part);
        }
        start = end + 1;
    }
    if (parts.empty())
        return std::nullopt;
    return parts;
}

// Compares whole path components, so "/data/www2" does not count as lying in "/data/www", as it
// would when comparing the start of the strings.
bool inside(const fs::path& base, const fs::path& file) {
    auto b = base.begin();
    auto f = file.begin();
    for (; b != base.end(); ++b, ++f) {
        if (b->empty() && std::next(b) == base.end())
            break; // the trailing separator of the base folder
        if (f == file.end() || *b != *f)
            return false;
    }
    return true;
}

} // namespace

std::optional<std::string> PlainFileUnder(std::u16string_view basePath, std::u16string_view url) {
    if (basePath.empty())
        return std::nullopt;
    const auto parts = normalisedParts(StripUrlAnchor(url));
    if (!parts)
        return std::nullopt;
    std::string base = utf16ToUtf8(basePath);
    for (char& c : base)
        if (c == '\\')
            c = '/';
    fs::path file(base);
    for (const std::u16string& part : *parts)
        file /= utf16ToUtf8(part);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return std::nullopt;
    // Links inside the folder may still point elsewhere.
    const fs::path realBase = fs::weakly_canonical(fs::path(base), ec);
    if (ec)
        return std::nullopt;
    const fs::path realFile = fs::weakly_canonical(file, ec);
    if (ec || !inside(realBase, realFile))
        return std::nullopt;
    // The joined path is returned; the resolved one served only for the check.
    return file.string();
}

void UnwrapW7Q(std::string& stream) {
    if (stream.size() < 6 || stream.compare(0, 6, "\xFF\xFF\xFFW7Q") != 0)
        return;
    std::string payload;
    try {
        TW7QFile container(&stream, false);
        container.LoadBlock(payload);
        if (container.Err() != w7qOk)
            payload.clear();
    } catch (const EW7QError&) {
        payload.clear();
    }
    // The container was given a pointer to stream, so the content is replaced only after the
    // container's scope has ended.
    stream = std::move(payload);
}

void THtmlLinkTable::LoadFromText(std::u16string_view text) {
    for (const std::u16string& line : splitLines(text)) {
        const size_t eq = line.find(u'=');
        if (eq == std::u16string::npos || eq == 0)
            continue;
        // emplace keeps the first line of a name: after "a=1" and "A=2" the name maps to "1". The
        // value is everything after the first "=", further "=" included.
        FLinks.emplace(toUpperPl(std::u16string_view(line).substr(0, eq)), line.substr(eq + 1));
    }
}

std::u16string THtmlLinkTable::Map(std::u16string_view url) const {
    const auto it = FLinks.find(toUpperPl(url));
    return it == FLinks.end() ? std::u16string(url) : it->second;
}

THtmlLinkTable LoadHtmlLinkTable(const std::string& programDir) {
    THtmlLinkTable table;
    tHTAFile archive;
    try {
        std::error_code ec;
        const fs::path file = fs::path(programDir) / "TEKSTY.HTA";
        // An empty programDir would make the path relative to the current folder, so that case
        // goes straight to the resource.
        if (!programDir.empty() && fs::is_regular_file(file, ec)) {
            archive.LoadFromFile(utf8ToUtf16(file.string()));
        } else {
            std::string stream;
            if (!LoadResourceToStream(u"TEKSTY.HTA", stream))
                return table;
            archive.LoadFromStream(&stream);
        }
        std::string doc;
        archive.CopyToStream(&doc, u"LinkTable.htm");
        table.LoadFromText(cp1250ToUtf16(doc));
    } catch (...) {
        // A damaged table leaves the links as written.
    }
    return table;
}

} // namespace vimo
