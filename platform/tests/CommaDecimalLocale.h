#pragma once

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// Switches LC_NUMERIC of the process to Polish rules (decimal comma) for its lifetime, as the
// desktop program's toolkit does at start. When the system has no Polish locale, one is made
// with localedef in the temporary folder (once; later runs reuse it). `active()` is false when
// neither works (no locale sources installed): the caller skips.
class CommaDecimalLocale {
public:
    CommaDecimalLocale() {
        previous_ = std::setlocale(LC_NUMERIC, nullptr);
        if (!std::setlocale(LC_NUMERIC, kName) && makeLocale())
            std::setlocale(LC_NUMERIC, kName);
        const std::lconv* conv = std::localeconv();
        active_ = conv && std::string(conv->decimal_point) == ",";
    }
    ~CommaDecimalLocale() { std::setlocale(LC_NUMERIC, previous_.c_str()); }
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

    bool active() const { return active_; }

private:
    static constexpr const char* kName = "pl_PL.UTF-8";

    static bool makeLocale() {
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path root = fs::temp_directory_path(ec) / "vimo-test-locales";
        if (ec)
            return false;
        if (!fs::exists(root / kName, ec)) {
            // Made beside and renamed into place, so tests running side by side never see half
            // a locale.
            const fs::path staging = root / ("staging-" + std::to_string(::getpid()));
            fs::create_directories(staging, ec);
            const std::string target = (staging / kName).string();
            const char* argv[] = {"localedef", "-i",           "pl_PL", "-f",
                                  "UTF-8",     target.c_str(), nullptr};
            pid_t pid = 0;
            int status = 0;
            if (posix_spawnp(&pid, "localedef", nullptr, nullptr, const_cast<char**>(argv),
                             environ) != 0 ||
                waitpid(pid, &status, 0) != pid || !fs::exists(target, ec)) {
                fs::remove_all(staging, ec);
                return false;
            }
            fs::rename(target, root / kName, ec);
            fs::remove_all(staging, ec);
        }
        ::setenv("LOCPATH", root.c_str(), 1);
        return true;
    }

    std::string previous_;
    bool active_ = false;
};
