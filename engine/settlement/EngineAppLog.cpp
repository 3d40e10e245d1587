#include "engine/settlement/EngineAppLog.h"

#include "platform/TextCodec.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace vimo::efiling {
namespace {

std::string AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

} // namespace

std::string EngineAppLogPath() {
    std::string folder = AbsoluteEnv("XDG_STATE_HOME");
    if (folder.empty()) {
        const std::string home = AbsoluteEnv("HOME");
        if (home.empty())
            return {};
        folder = home + "/.local/state";
    }
    if (folder.back() != '/')
        folder += '/';
    return folder + "ZOQKT/Vimo2016NG.log";
}

void SendToAppLog(std::u16string_view pText) noexcept {
    try {
        const char* on = std::getenv("VIMO_APPLOG");
        if (!on || std::string_view(on) != "1")
            return;
        const std::string path = EngineAppLogPath();
        if (path.empty())
            return;
        std::u16string line(pText);
        for (char16_t& c : line)
            if (c == u'\r' || c == u'\n')
                c = u' ';
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        std::ofstream out(path, std::ios::app | std::ios::binary);
        const std::time_t t =
            std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        std::tm local{};
        localtime_r(&t, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
        out << stamp << ' ' << utf16ToUtf8(line) << '\n';
    } catch (...) {
    }
}

} // namespace vimo::efiling
