#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vimo {

// What this edition of the program tells the document window, the shell and the form-document
// engine about itself.
inline constexpr std::u16string_view kProductName = u"VIMO2016NG";
inline constexpr std::u16string_view kApplicationTitle =
    u"Vimo2016 ZOQ - Rozliczenia PIT za 2016 rok";
inline constexpr std::u16string_view kDataFileExt = u".VIMO2016NG";
inline constexpr std::u16string_view kBackupFileExt = u".~VIMO2016NG";
inline constexpr std::u16string_view kDataFileFilter = u"Zeznania PIT za 2016 r.|*.VIMO2016NG";
inline constexpr std::u16string_view kMakerWebServer = u"https://www.zoqkt.pl";
inline constexpr std::u16string_view kActualVersionPath = u"/link/vimo2016actual.php";
inline constexpr std::u16string_view kActualHistoryPath = u"/link/vimo2016actualhist.php";
inline constexpr bool kDrawFieldLabels = true;
// Product names of the yearly editions, tax years 2007 to 2016.
inline constexpr std::array<std::u16string_view, 10> kYearProductNames = {
    u"VIMO2007NG", u"VIMO2008NG", u"VIMO2009NG", u"VIMO2010NG", u"VIMO2011NG",
    u"VIMO2012NG", u"VIMO2013NG", u"VIMO2014NG", u"VIMO2015NG", u"VIMO2016NG"};

std::u16string actualVersionLink();
// The update-history page for this version: the link with "?v=" and the version text.
std::u16string actualHistoryLink(std::u16string_view versionText);

// The optional portal pack beside the program file: "<program without extension>_portal.w7q".
// Its first block is handed to addMemFile under the name "portal.hta"; a missing or damaged
// pack is ignored. True when the pack was registered.
bool loadPortalPack(const std::string& programFile,
                    const std::function<void(std::u16string_view, std::string)>& addMemFile);
// What the program does at start: the pack's archive goes to the in-memory files.
bool registerPortalPack(const std::string& programFile);
// "<program without extension>_portal.ico" when that file exists.
std::optional<std::string> portalIconFile(const std::string& programFile);

} // namespace vimo
