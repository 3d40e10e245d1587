/*
 * Appends time-stamped lines to a log file in the user's state folder. Each call works out the
 * path from the environment, creates the folder if needed, then opens, writes and closes the file,
 * so no handle is kept between calls. Failures are not reported to the caller: without a path the
 * call ends early, and exceptions are dropped.
 */
#include "platform/AppLogFile.h"

#include "platform/TextCodec.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace vimo {
namespace {

// A relative value counts as unset; otherwise the log's place would depend on the working
// directory.
std::string AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

std::string Timestamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm local{};
    localtime_r(&t, &local);
    // Room for any value of the fields, so that nothing is ever cut off.
    char buf[80];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(ms));
    return buf;
}

} // namespace

std::string AppLogFilePath() {
    std::string folder = AbsoluteEnv("XDG_STATE_HOME");
    if (folder.empty()) {
        const std::string home = AbsoluteEnv("HOME");
        if (home.empty())
            return {};
        // A home of "/" gets no second slash and gives "/.local/state".
        folder = home + (home.back() == '/' ? "" : "/") + ".local/state";
    }
    if (folder.back() != '/')
        folder += '/';
    return folder + "ZOQKT/Vimo2016NG.log";
}

void AppendAppLogLine(std::u16string_view text) noexcept {
    try {
        const std::string path = AppLogFilePath();
        if (path.empty())
            return;
        std::u16string line(text);
        for (char16_t& c : line)
            if (c == u'\r' || c == u'\n')
                c = u' ';
        std::error_code ec;
        // The error code keeps this from throwing on a filesystem error; a folder that could not
        // be made shows up below as a stream that did not open.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        std::ofstream out(path, std::ios::app | std::ios::binary);
        if (out)
            out << Timestamp() << ' ' << utf16ToUtf8(line) << '\n';
    } catch (...) {
    }
}

} // namespace vimo
