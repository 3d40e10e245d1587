/*
 * Holds small helpers for format settings, variants, paths and error texts. The format settings
 * are one process-wide object that GetDefaultFormatSettings copies, and ExpandLongFileName walks a
 * path element by element through GetLongName. The path and error lookups report failure as empty
 * text.
 */
#include "base/program/OlderRoutines.h"

#include "base/program/BaseLibraryStart.h"
#include "platform/TextCodec.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace vimo {

namespace {

TProcessFormatSettings polishSettings() {
    TProcessFormatSettings s;
    s.LongMonthNames = {u"styczeń",  u"luty",        u"marzec",   u"kwiecień",
                        u"maj",      u"czerwiec",    u"lipiec",   u"sierpień",
                        u"wrzesień", u"październik", u"listopad", u"grudzień"};
    s.ShortMonthNames = {u"sty", u"lut", u"mar", u"kwi", u"maj", u"cze",
                         u"lip", u"sie", u"wrz", u"paź", u"lis", u"gru"};
    s.LongDayNames = {u"niedziela", u"poniedziałek", u"wtorek", u"środa",
                      u"czwartek",  u"piątek",       u"sobota"};
    s.ShortDayNames = {u"N", u"Pn", u"Wt", u"Śr", u"Cz", u"Pt", u"So"};
    return s;
}

} // namespace

// Returned by reference, so a change made through it shows in later copies.
TProcessFormatSettings& ProcessFormatSettings() {
    static TProcessFormatSettings settings = polishSettings();
    return settings;
}

void GetDefaultFormatSettings(TProcessFormatSettings& settings) {
    settings = ProcessFormatSettings();
    // The window comes from its own live setting, which replaces the value copied from the shared
    // object.
    settings.TwoDigitYearCenturyWindow = TwoDigitYearCenturyWindow();
}

void AddVariant(const zoq::TVariant& value, std::vector<zoq::TVariant>& values) {
    values.push_back(value);
}

std::u16string GetLongName(std::u16string_view path) {
    std::error_code ec;
    const std::filesystem::path p(utf16ToUtf8(path));
    // With the error_code overload, a path that cannot be examined counts as missing instead of
    // throwing.
    if (path.empty() || !std::filesystem::exists(p, ec))
        return {};
    std::filesystem::path name = p.filename();
    // A path ending in a separator has an empty filename, so "/a/b/" takes "b" from its parent
    // path.
    if (name.empty())
        name = p.parent_path().filename();
    return utf8ToUtf16(name.string());
}

std::u16string ExpandLongFileName(std::u16string_view path) {
    std::u16string out(path);
    // From the last separator leftwards; the part before the first one stays.
    size_t end = out.size();
    while (end > 0) {
        const size_t slash = out.rfind(u'/', end - 1);
        if (slash == std::u16string::npos || slash == 0)
            break;
        if (slash + 1 < end) {
            const std::u16string longName = GetLongName(std::u16string_view(out).substr(0, end));
            // Working from the right keeps the positions of earlier separators valid even when a
            // replacement changes the length.
            if (!longName.empty())
                out.replace(slash + 1, end - slash - 1, longName);
        }
        end = slash;
    }
    return out;
}

std::u16string SysErrorText(int32_t code) {
    if (code <= 0)
        return {};
    char buffer[256] = {};
    // The returned pointer is what counts: the GNU strerror_r may return a fixed string and leave
    // the buffer untouched.
    const char* text = strerror_r(code, buffer, sizeof buffer);
    if (!text || std::strncmp(text, "Unknown error", 13) == 0)
        return {};
    return utf8ToUtf16(text);
}

} // namespace vimo
