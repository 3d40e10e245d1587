#pragma once

#include "base/resources/AppConstants.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vimo {

// -1, 0 or 1 as a is lower, equal or higher; -2 when either is not a version. Up to four
// whole-number parts separated by "." (16 bits each, missing parts 0, parts past the fourth
// ignored).
int32_t CompareVersionNumbers(std::u16string_view a, std::u16string_view b);

// One version offered by the update server.
struct TRecordVersion {
    std::u16string wersja;
    std::u16string url;
    std::u16string opis;
    std::u16string data; // "yyyy-mm-dd"
    std::u16string AppName;
};

// Limits of the versions offered; an empty text is no limit.
struct TFiltr {
    std::u16string FromVersion;
    std::u16string ToVersion;
    std::u16string FromDate;
    std::u16string ToDate;
    void Clear() { *this = TFiltr(); }
};

enum class TSortType : uint8_t { stVersion, stDate };

// The order of every list of the process; a new list resets it to stVersion.
TSortType SortType() noexcept;
void SetSortType(TSortType type) noexcept;

// The update server's reply (lines of comma-separated fields) and the entries it gives.
class TListVersions {
public:
    TListVersions();

    const std::u16string& AsString() const noexcept { return FMainText; }
    void SetAsString(std::u16string_view text) { FMainText = text; }
    // Parses, sorts and filters the reply. A bad release date raises PolishError and leaves
    // the list empty; an empty reply leaves the previous entries.
    void Filtruj();

    int32_t Count() const noexcept { return static_cast<int32_t>(FVerList.size()); }
    TRecordVersion Items(int32_t index) const { return FVerList.at(size_t(index)); }
    TFiltr& Filtr() noexcept { return FFiltr; }

private:
    std::u16string FMainText;
    std::vector<TRecordVersion> FVerList;
    TFiltr FFiltr;
};

// This program's file version, "a.b.c.d".
std::u16string ProgramFileVersion();

// Asks the update server (server: "https://host[:port]") for the versions of productId
// over HTTPS and loads the reply into list, its filter starting above this program's
// version. False for no answer, a status other than 200, a reply that is not zlib data, one
// that unpacks to more than kMaxVersionListSize bytes or an empty one; never throws. A reply
// that came but cannot be unpacked leaves its Polish reason in error (when given); a failed
// connection leaves error untouched.
bool FetchVersionList(std::u16string_view productId, std::u16string_view id, TListVersions& list,
                      std::u16string_view settingsText,
                      std::u16string_view server = kMakerWebServer,
                      std::u16string* error = nullptr);
// The update server's version list is refused beyond this unpacked size.
inline constexpr size_t kMaxVersionListSize = 4u << 20;

} // namespace vimo
