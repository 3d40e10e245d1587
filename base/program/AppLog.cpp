#include "base/program/AppLog.h"

#include "platform/AppLogFile.h"

#include <cstdlib>

namespace vimo {
namespace {

bool& enabledFlag() {
    static bool enabled = false;
    return enabled;
}

} // namespace

void SetAppLogEnabled(bool enabled) {
    enabledFlag() = enabled;
    // The engine loaded into this process writes its own lines to the same file while this
    // is set.
    if (enabled)
        setenv("VIMO_APPLOG", "1", 1);
    else
        unsetenv("VIMO_APPLOG");
}
bool AppLogEnabled() {
    return enabledFlag();
}

void SendToAppLog(std::u16string_view text) {
    if (enabledFlag())
        AppendAppLogLine(text);
}

} // namespace vimo
