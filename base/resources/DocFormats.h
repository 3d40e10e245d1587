#pragma once

#include <string>
#include <string_view>

namespace vimo {

// The format names this program reads in a data file.
inline constexpr std::u16string_view kKnownDocFormats = u"VIMO2016NG,VIMO2016NG_2_0";

// True for an accepted format name, compared without regard to case.
bool IsKnownDocFormat(std::u16string_view formatName);
// The product name of the program's version data + " wersja późniejsza od 1.0.0.0".
std::u16string GetVersionLaterText();

} // namespace vimo
