#pragma once

// The engine's diagnostic lines. They go to the program's log file, and only while the host
// program has its logging switched on: the program says so through the environment variable
// VIMO_APPLOG=1 of its own process. Other hosts (the importer) log nothing.

#include <string_view>

namespace vimo::efiling {

void SendToAppLog(std::u16string_view pText) noexcept;

} // namespace vimo::efiling
