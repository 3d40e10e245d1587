/*
 * Turns the update server's CSV reply into a sorted and filtered list of versions, and fetches
 * that reply over HTTPS. FetchVersionList only stores the unpacked text and sets the lower version
 * limit; entries appear once the caller runs Filtruj, which parses, sorts and then filters. The
 * text is kept, so limits can be changed and Filtruj run again. The sort order is one atomic
 * shared by the whole process, so creating a list or fetching one resets it for the others too.
 */
#include "base/net/VersionList.h"

#include "base/formats/TextLines.h"
#include "base/net/HttpsClient.h"
#include "base/resources/TextResources.h"
#include "base/resources/VersionInfo.h"
#include "platform/Bstr.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <optional>

namespace vimo {
namespace {

std::atomic<TSortType> gSortType{TSortType::stVersion};

constexpr std::u16string_view kOldNote = u"05.06.2013 - wersja 1.1.1.0 - ";

std::optional<uint64_t> versionNumber(std::u16string_view text) {
    uint64_t value = 0;
    int parts = 0;
    std::u16string_view rest = text;
    while (parts < 4) {
        const size_t dot = rest.find(u'.');
        const std::u16string_view part = rest.substr(0, dot);
        // At most nine digits keep n within 32 bits: 999999999 fits, while ten digits could
        // overflow.
        if (part.empty() || part.size() > 9)
            return std::nullopt;
        uint32_t n = 0;
        for (char16_t c : part) {
            if (c < u'0' || c > u'9')
                return std::nullopt;
            n = n * 10 + (c - u'0');
        }
        value = (value << 16) | (n & 0xFFFF);
        ++parts;
        if (dot == std::u16string_view::npos)
            break;
        rest = rest.substr(dot + 1);
    }
    for (; parts < 4; ++parts)
        value <<= 16;
    return value;
}

// A quoted field may hold commas, and a doubled quote inside it stands for one: "a,b","say ""x"""
// gives a,b and say "x". An empty line still gives one empty field.
std::vector<std::u16string> csvFields(std::u16string_view line) {
    std::vector<std::u16string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char16_t c = line[i];
        if (c == u'"') {
            if (quoted && i + 1 < line.size() && line[i + 1] == u'"') {
                fields.back() += u'"';
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == u',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

bool validDate(int y, int m, int d) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12 || d < 1)
        return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= days[m - 1] + (m == 2 && leap ? 1 : 0);
}

// A packed date-time as "yyyy-mm-dd"; PolishError when it is no valid moment.
std::u16string packedDate(std::u16string_view text) {
    const std::string narrow = utf16ToUtf8(text);
    uint32_t v = 0;
    const auto r = std::from_chars(narrow.data(), narrow.data() + narrow.size(), v);
    // Text that is not wholly a number becomes 0, whose month and day are 0, so the check below
    // refuses it.
    if (r.ec != std::errc() || r.ptr != narrow.data() + narrow.size())
        v = 0;
    // From the top: 7 bits of years since 1980, 4 of month, 5 of day, 5 of hour, 6 of minute, 5 of
    // seconds halved. 1244225536 gives 37, 1, 9, 12, 0 and 0, which is 2017-01-09 12:00.
    const int year = int(v >> 25) + 1980, month = int(v >> 21) & 15, day = int(v >> 16) & 31;
    const int hour = int(v >> 11) & 31, minute = int(v >> 5) & 63, second = int(v & 31) * 2;
    if (!validDate(year, month, day) || hour > 23 || minute > 59 || second > 59)
        throw PolishError(u16("Błędna data wersji: ") + std::u16string(text));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
    return utf8ToUtf16(buf);
}

TRecordVersion parseEntry(std::u16string_view line) {
    const std::vector<std::u16string> f = csvFields(line);
    TRecordVersion e;
    // csvFields returns at least one field, so f[0] exists; the members a short line does not
    // reach stay empty.
    e.wersja = f[0];
    if (f.size() > 1)
        e.url = f[1];
    if (f.size() > 2) {
        e.opis = f[2];
        if (const size_t at = e.opis.find(kOldNote); at != std::u16string::npos)
            e.opis.erase(at, kOldNote.size());
    }
    // A line without this field is accepted, but a field that is present and empty fails in
    // packedDate.
    if (f.size() > 3)
        e.data = packedDate(f[3]);
    if (f.size() > 4)
        e.AppName = f[4];
    return e;
}

} // namespace

int32_t CompareVersionNumbers(std::u16string_view a, std::u16string_view b) {
    const auto va = versionNumber(a);
    const auto vb = versionNumber(b);
    if (!va || !vb)
        return -2;
    return *va < *vb ? -1 : (*va > *vb ? 1 : 0);
}

TSortType SortType() noexcept {
    return gSortType.load();
}

void SetSortType(TSortType type) noexcept {
    gSortType.store(type);
}

TListVersions::TListVersions() {
    SetSortType(TSortType::stVersion);
}

void TListVersions::Filtruj() {
    if (FMainText.empty())
        return;
    // Cleared before parsing, so that an exception from parseEntry leaves no old entries behind.
    FVerList.clear();
    std::vector<TRecordVersion> entries;
    for (const std::u16string& line : splitLines(FMainText)) {
        if (line.starts_with(u"wersja,plik,opis,data"))
            continue;
        // A bad date stops here with nothing offered, rather than half a list.
        entries.push_back(parseEntry(line));
    }
    if (SortType() == TSortType::stVersion) {
        // Highest first; equal versions, and invalid ones among themselves, keep the order of the
        // reply.
        std::stable_sort(entries.begin(), entries.end(), [](const auto& x, const auto& y) {
            const auto kx = versionNumber(x.wersja);
            const auto ky = versionNumber(y.wersja);
            // An invalid version sorts below every valid one.
            if (!kx)
                return false;
            return !ky || *kx > *ky;
        });
    } else {
        // Newest first; zero-padded year-month-day text sorts the same way as the dates do.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto& x, const auto& y) { return x.data > y.data; });
    }
    const TFiltr& f = FFiltr;
    std::erase_if(entries, [&f](const TRecordVersion& e) {
        // Anything but 1 is dropped, so an equal version goes, and so does an unreadable one (-2).
        if (!f.FromVersion.empty() && CompareVersionNumbers(e.wersja, f.FromVersion) != 1)
            return true;
        // This limit is inclusive, and an unreadable version (-2) passes it.
        if (!f.ToVersion.empty() && CompareVersionNumbers(e.wersja, f.ToVersion) == 1)
            return true;
        // Both date limits are exclusive: an entry dated exactly on one is dropped.
        if (!f.FromDate.empty() && e.data <= f.FromDate)
            return true;
        return !f.ToDate.empty() && e.data >= f.ToDate;
    });
    FVerList = std::move(entries);
}

// Falls back on the long version when the text one is empty. An empty result means no lower limit
// in FetchVersionList.
std::u16string ProgramFileVersion() {
    ComPtr<IVersionInfo> info = GetVersionInfo(u"");
    if (!info)
        return {};
    std::u16string text = BstrHolder(info->GetFileVersion()).str();
    return text.empty() ? info->GetFileLongVersion().text() : text;
}

bool FetchVersionList(std::u16string_view productId, std::u16string_view id, TListVersions& list,
                      std::u16string_view settingsText, std::u16string_view server,
                      std::u16string* error) {
    try {
        const auto client = CreateHTTPClient(settingsText, true);
        const std::u16string url = std::u16string(server) + u"/external/ask.php?ask=4&p1=" +
                                   std::u16string(productId) + u"&p2=0&arch=zip&ID=\"" +
                                   std::u16string(id) + u"\"";
        std::string packed;
        if (client->Get(url, packed) != 200)
            return false;
        std::string bytes;
        try {
            bytes = inflateZlibStreamOrThrow(packed, kMaxVersionListSize,
                                             u"Odpowiedź serwera aktualizacji");
        } catch (const PolishError& e) {
            // The reply came but cannot be read: not a connection fault.
            if (error)
                *error = e.text();
            return false;
        }
        const std::u16string text = utf8ToUtf16(bytes);
        if (text.empty())
            return false;
        // The list is first touched here, so the refusals above leave its text and limits as they
        // were.
        SetSortType(TSortType::stVersion);
        list.SetAsString(text);
        list.Filtr().FromVersion = ProgramFileVersion();
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace vimo
