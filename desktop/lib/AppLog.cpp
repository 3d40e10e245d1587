/*
 * Appends time-stamped lines to a log file below the state folder while a process-wide switch is
 * on. SendToAppLog works out the path and opens the file anew for each line, and returns quietly
 * when there is no state folder or the file cannot be opened.
 */
#include "desktop/lib/AppLog.h"

#include "desktop/lib/Folders.h"
#include "platform/TextCodec.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace vimo {
namespace {

bool& enabledFlag() {
    static bool enabled = false;
    return enabled;
}

std::string timestamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    // The remainder is the millisecond within the current second: a count of 1234567 gives 567.
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm local{};
    localtime_r(&t, &local);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(ms));
    return buf;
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

std::string AppLogFilePath() {
    const std::string state = GetStateFolder();
    if (state.empty())
        return {};
    // Joined without a separator, so the state folder has to end with its own.
    return state + "ZOQKT/Vimo2016NG.log";
}

void SendToAppLog(std::u16string_view text) {
    if (!enabledFlag())
        return;
    const std::string path = AppLogFilePath();
    if (path.empty())
        return;
    std::u16string line(text);
    // Line breaks become blanks to keep one call on one line; "\r\n" turns into two blanks.
    for (char16_t& c : line)
        if (c == u'\r' || c == u'\n')
            c = u' ';
    // A failure here is not read from ec; it shows when the file below does not open.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!out)
        return;
    out << timestamp() << ' ' << utf16ToUtf8(line) << '\n';
}

} // namespace vimo
