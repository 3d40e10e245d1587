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
// The name after the last "/" or "\" of a path, and the folder before it with that delimiter
// (empty without one): names that came from Windows carry "\", and both cut there.
std::u16string_view FileNameOf(std::u16string_view path);
std::u16string_view FileFolderOf(std::u16string_view path);
// The extension of the name part from its last "." ("" without one; a name that starts with
// its only "." has none), and the path without it.
std::u16string_view FileExtensionOf(std::u16string_view path);
std::u16string_view WithoutFileExtension(std::u16string_view path);

// A name part holding none of \ < > ? * | or a double quote.
bool IsValidNamePart(std::u16string_view part);

} // namespace vimo
