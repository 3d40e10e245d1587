#pragma once

// The diagnostic log every module of the program writes to: one file in the user's state
// folder, one time-stamped line per call.

#include <string>
#include <string_view>

namespace vimo {

// $XDG_STATE_HOME/ZOQKT/Vimo2016NG.log (or ~/.local/state/...); empty when no absolute home is
// known.
std::string AppLogFilePath();

// Appends one line (line breaks inside become spaces); failures to write are swallowed.
void AppendAppLogLine(std::u16string_view text) noexcept;

} // namespace vimo
