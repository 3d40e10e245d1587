/*
 * Passes a line to the log file only when VIMO_APPLOG is exactly "1", looked up at each call.
 */
#include "engine/settlement/EngineAppLog.h"

#include "platform/AppLogFile.h"

#include <cstdlib>
#include <string_view>

namespace vimo::efiling {

void SendToAppLog(std::u16string_view pText) noexcept {
    const char* on = std::getenv("VIMO_APPLOG");
    if (on && std::string_view(on) == "1")
        AppendAppLogLine(pText);
}

} // namespace vimo::efiling
