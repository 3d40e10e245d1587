#pragma once

#include <string>

namespace vimo {

// Why a file operation failed, in the user's words (UTF-8): the reasons a save meets (no room,
// no permission, a folder that is not there ...) in Polish, any other the system's own text.
std::string FileErrorText(int errnum);

} // namespace vimo
