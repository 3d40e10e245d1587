#pragma once

// The engine's diagnostic lines. They go to the program's log file, and only while the host
// program has its logging switched on: the program says so through the environment variable
// VIMO_APPLOG=1 of its own process. Other hosts (the importer) log nothing.

#include <string>
#include <string_view>

namespace vimo::efiling {

// $XDG_STATE_HOME/ZOQKT/Vimo2016NG.log (or ~/.local/state/...); empty when no home is known.
std::string EngineAppLogPath();

// Appends one time-stamped line; failures to write are swallowed.
void SendToAppLog(std::u16string_view pText) noexcept;

} // namespace vimo::efiling
