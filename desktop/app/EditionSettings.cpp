/*
 * Turns the edition's archives into fields of a TEditionSettings, which EditionSettings() holds
 * once for the whole process. ReadEditionFile puts the blocks of the edition container among the
 * in-memory files and parses the documents of the first one. ReadPortalArchive looks only among
 * the in-memory files, so portal.hta has to be there before it is called. Both may set
 * LicenceTextArchive, and the later call wins when both archives hold a licence.
 * ApplyEditionToDesignation passes on what has been read by then, so it belongs after the readers.
 */
#include "desktop/app/EditionSettings.h"

#include "base/containers/MemFileBuffer.h"
#include "base/formats/AnsiCodePage.h"
#include "base/formats/W7QFile.h"
#include "base/resources/HTAFile.h"
#include "desktop/calc/engine/OPPDesignation.h"
#include "platform/CNumbers.h"
#include "platform/TextCodec.h"

#include <cmath>
#include <filesystem>
#include <optional>

namespace vimo::app {
namespace {

namespace fs = std::filesystem;

// CR LF counts as one break, a lone CR or LF also as one. Blank lines are kept because
// ReadKrsLines goes by line position: "a" CR LF CR LF "b" gives "a", "", "b". A break at the very
// end adds no empty line.
std::vector<std::u16string> textLines(std::u16string_view text) {
    std::vector<std::u16string> out;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find_first_of(u"\r\n", at);
        if (end == std::u16string_view::npos) {
            end = text.size();
        }
        out.emplace_back(text.substr(at, end - at));
        at = end + (end + 1 < text.size() && text[end] == u'\r' && text[end + 1] == u'\n' ? 2 : 1);
    }
    return out;
}

// A document of the archive as text (Windows-1250); none when it is missing or empty.
std::optional<std::u16string> entry(const tHTAFile& archive, std::u16string_view name) {
    std::string bytes;
    // An archive that throws here counts as one without the document, so the caller can still look
    // for the others.
    try {
        archive.CopyToStream(&bytes, name);
    } catch (...) {
        return std::nullopt;
    }
    if (bytes.empty()) {
        return std::nullopt;
    }
    return ansiToUnicode(bytes);
}

void addMemFile(std::u16string_view name, const std::string& bytes) {
    TMemFileStream stream;
    stream.Data.assign(bytes.begin(), bytes.end());
    AddMemFile(name, &stream);
}

} // namespace

TEditionSettings& EditionSettings() {
    static TEditionSettings settings;
    return settings;
}

void ReadKrsLines(const std::vector<std::u16string>& lines, TEditionSettings& s) {
    if (lines.empty()) {
        return;
    }
    s.DefaultOPPKRS = lines[0];
    const std::u16string second = lines.size() > 1 ? lines[1] : std::u16string();
    s.OPPExclusive = second == u"wyłączność";
    s.OPPNoDraw = second == u"bezLosowaniaOPP";
    s.OPPFieldsLocked = lines.size() >= 3 && lines[2] == u"blokadaPólOPP";
    if (lines.size() > 3) {
        const std::u16string& fourth = lines[3];
        const size_t eq = fourth.find(u'=');
        if (eq != std::u16string::npos && fourth.substr(0, eq) == u"dolnyLimitOPP") {
            const std::string value = utf16ToUtf8(fourth.substr(eq + 1));
            char* end = nullptr;
            const long double number = StrToLongDoubleC(value.c_str(), &end);
            // The number must take up the whole value: "100zł" stops at "z" and leaves the limit
            // unset.
            if (end != value.c_str() && *end == '\0') {
                // Kept in ten-thousandths: 1500.5 becomes 15005000.
                s.OPPLowerLimit = std::llround(number * 10000.0L);
                s.OPPLowerLimitSet = true;
            }
        }
    }
}

// Lines with other names are passed over, and a repeated key replaces the earlier text.
// "CelSzczegolowy=a˙b" is stored as "a", CR LF, "b".
void ReadInfoExLines(const std::vector<std::u16string>& lines, TEditionSettings& s) {
    constexpr std::u16string_view key = u"CelSzczegolowy=";
    for (const std::u16string& line : lines) {
        if (line.compare(0, key.size(), key) == 0) {
            std::u16string text = line.substr(key.size());
            std::u16string out;
            for (char16_t c : text) {
                if (c == u'\u02D9') {
                    out += u"\r\n";
                } else {
                    out += c;
                }
            }
            s.OPPDetailText = out;
        }
    }
}

TEditionFile ReadEditionFile(const std::string& programFile, TEditionSettings& s) {
    TEditionFile result;
    fs::path file(programFile);
    // The suffix is appended to the bare name with no separator: "app.exe" becomes "app_html.w7q".
    file.replace_extension();
    file += "_html.w7q";
    std::error_code ec;
    // This check stands outside the try, so it uses the error_code form, which reports a file
    // system error as a missing file instead of throwing.
    if (!fs::exists(file, ec)) {
        return result;
    }
    // Every failure leaves the window without the edition's customisation.
    try {
        TW7QFile container(utf8ToUtf16(file.string()), false);
        std::string first;
        if (!container.Eof()) {
            container.LoadBlock(first);
        }
        if (!first.empty()) {
            addMemFile(u"infoTop.hta", first);
            tHTAFile archive;
            archive.LoadFromStream(&first);
            if (entry(archive, u"licencja.htm")) {
                s.LicenceTextArchive = u"infoTop.hta";
            }
            if (const auto krs = entry(archive, u"KRS.htm")) {
                ReadKrsLines(textLines(*krs), s);
            }
            if (const auto info = entry(archive, u"INFOEx.htm")) {
                ReadInfoExLines(textLines(*info), s);
            }
            result.InfoTop = true;
        }
        // The blocks come one after another from the container, so the second can be reached only
        // after the first was loaded, even when that one was empty.
        std::string second;
        if (!container.Eof()) {
            container.LoadBlock(second);
        }
        if (!second.empty()) {
            addMemFile(u"odAutora.hta", second);
            // A block of 10 bytes or fewer still becomes an in-memory file but does not count as a
            // welcome text.
            result.OdAutora = second.size() > 10;
        }
    } catch (...) {
    }
    return result;
}

bool ReadPortalArchive(TEditionSettings& s) {
    TMemFileStream* stream = GetMemFile(u"portal.hta");
    if (stream == nullptr) {
        return false;
    }
    bool more = false;
    try {
        const std::string bytes(stream->Data.begin(), stream->Data.end());
        tHTAFile archive;
        archive.LoadFromStream(&bytes);
        // Taken first, so that an exception in the later steps does not lose the answer.
        more = entry(archive, u"index_menu.html").has_value();
        if (entry(archive, u"licencja.htm")) {
            s.LicenceTextArchive = u"portal.hta";
        }
        if (const auto added = entry(archive, u"dodajOPP.txt")) {
            for (std::u16string& line : textLines(*added)) {
                if (!line.empty()) {
                    // The list is only added to: reading the archive twice into the same settings
                    // would repeat its organisations.
                    s.OPPAddedKRSList.push_back(std::move(line));
                }
            }
        }
    } catch (...) {
    }
    return more;
}

// An empty number or detail text leaves the calculators' own value in place, while both flags are
// copied in either case.
void ApplyEditionToDesignation(const TEditionSettings& s) {
    calc::TOPPDesignation& d = calc::OPPDesignation();
    if (!s.DefaultOPPKRS.empty()) {
        d.DefaultKRS = s.DefaultOPPKRS;
    }
    d.NoRandomDraw = s.OPPNoDraw;
    d.Exclusivity = s.OPPExclusive;
    if (!s.OPPDetailText.empty()) {
        d.CelSzczegolowy = s.OPPDetailText;
    }
}

} // namespace vimo::app
