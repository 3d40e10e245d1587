/*
 * Finds the program's and the user's folders from the environment, falling back from one source to
 * the next. Most results sit in function-local statics, so a change to the environment after the
 * first call is not seen; GetStateFolder reads it on each call, and GetTempDir reads it again once
 * its remembered folder has gone. Callers can append a file name directly, since a non-empty
 * result ends in "/".
 */
#include "base/settings/Folders.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace vimo {
namespace {

// An environment value counts only when set, non-empty and absolute; relative values of
// the XDG variables are to be ignored.
std::optional<std::string> absoluteEnv(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v || v[0] != '/')
        return std::nullopt;
    return std::string(v);
}

// Empty text stays empty; adding the slash would turn "no folder" into the root folder.
std::string withSlash(std::string s) {
    if (!s.empty() && s.back() != '/')
        s += '/';
    return s;
}

std::string programDirUncached() {
    // On Linux this link names the running program file. When it cannot be read, for example
    // without /proc, the current folder stands in.
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return withSlash(std::filesystem::current_path(ec).string());
    return withSlash(exe.parent_path().string());
}

} // namespace

std::string GetProgramDir() {
    static const std::string dir = programDirUncached();
    return dir;
}

std::string GetPersonalFolder() {
    static const std::string dir = [] {
        if (auto home = absoluteEnv("HOME"))
            return withSlash(*home);
        return GetProgramDir();
    }();
    return dir;
}

std::string GetAppDataFolder() {
    static const std::string dir = [] {
        if (auto config = absoluteEnv("XDG_CONFIG_HOME"))
            return withSlash(*config);
        if (auto home = absoluteEnv("HOME"))
            return withSlash(*home) + ".config/";
        return GetProgramDir();
    }();
    return dir;
}

std::string GetCommonAppDataFolder() {
    static const std::string dir = [] {
        if (const char* dirs = std::getenv("XDG_CONFIG_DIRS"); dirs && dirs[0] == '/') {
            std::string first(dirs);
            // With "/opt/xdg:/etc/xdg" the cut at ":" leaves "/opt/xdg". Without a ":" find gives
            // npos and substr keeps the whole text.
            first = first.substr(0, first.find(':'));
            return withSlash(first);
        }
        return std::string("/etc/xdg/");
    }();
    return dir;
}

std::string GetStateFolder() {
    if (auto state = absoluteEnv("XDG_STATE_HOME"))
        return withSlash(*state);
    if (auto home = absoluteEnv("HOME"))
        return withSlash(*home) + ".local/state/";
    return {};
}

std::string GetTempDir() {
    static std::string cached;
    std::error_code ec;
    // Only a remembered folder is tested for existence. A newly chosen one is returned untested,
    // and the next call looks again if it is not there.
    if (!cached.empty() && std::filesystem::is_directory(cached, ec))
        return cached;
    auto tmp = absoluteEnv("TMPDIR");
    cached = withSlash(tmp ? *tmp : std::string("/tmp"));
    return cached;
}

} // namespace vimo
