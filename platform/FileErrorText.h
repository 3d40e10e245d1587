#pragma once

#include <string>

namespace vimo {

// Why a file operation failed, in the user's words (UTF-8): the reasons a save meets (no room,
// no permission, a folder that is not there ...) in Polish, any other the system's own text.
std::string FileErrorText(int errnum);

// True when the system refuses `path` for its length: the whole path beyond its limit, or one
// name in it beyond the limit of a name. Such a file is not "not found": it cannot be named.
bool PathTooLong(const std::string& path);

// What a path too long is told as (UTF-8): the path cut to its first 60 characters with its
// length, and the system's limits.
std::string TooLongPathMessage(const std::string& path);

} // namespace vimo
