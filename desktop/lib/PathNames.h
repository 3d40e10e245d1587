#pragma once

#include <string>
#include <string_view>

namespace vimo {

// Empty stays empty; a path ending in a delimiter or ":" is unchanged; a lone drive letter
// gets ":\"; any other path gets "/" when it is written with "/" only, else "\".
std::u16string IncludePathDelimiter(std::u16string_view path);
inline std::u16string AddBackslash(std::u16string_view path) {
    return IncludePathDelimiter(path);
}

// The folder part without characters invalid in a path, then the name part without
// characters invalid in a file name.
std::u16string CleanFileName(std::u16string_view path);

// The name part of a full name (after its last "/"), the part file dialogs and typed names are
// checked by.
std::u16string_view FileNamePart(std::u16string_view fullName);
// A name part holding none of \ < > ? * | or a double quote.
bool IsValidNamePart(std::u16string_view part);

} // namespace vimo
