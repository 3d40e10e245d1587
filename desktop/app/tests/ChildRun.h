#pragma once

// The program run as a child process of a test, in a folder of the test and without a screen,
// with what it wrote to stderr kept for the checks.

#include "base/formats/tests/FileText.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vimo::app::test {

const char* programFile();

struct ChildRun {
    int exitCode = -1;
    std::string err;
};

// What a child gets beyond its arguments: its standard output (a descriptor of the test, -1:
// the test's own) and a step run in the child before the program starts (false: the child ends
// with kChildSetupRefused, and the program does not run).
struct ChildSetup {
    int standardOutput = -1;
    std::function<bool()> inChild;
    // Descriptors closed just before the program starts, as the shell's ">&-" closes them (2:
    // nothing of the program's stderr is kept).
    std::vector<int> closed = {};
};
inline constexpr int kChildSetupRefused = 125;

// `program` in `cwd`, without a screen: no DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM reach
// it; `env` is set on top. Its stderr goes to "stderr.txt" in `cwd`. A signal that ends the
// child gives 128 plus the signal's number, as a shell reports it.
inline ChildRun runProgramFile(const std::string& program, const std::filesystem::path& cwd,
                               const std::vector<std::string>& args,
                               const std::vector<std::pair<std::string, std::string>>& env = {},
                               const ChildSetup& setup = {}) {
    const std::filesystem::path errFile = cwd / "stderr.txt";
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (setup.inChild && !setup.inChild())
            ::_exit(kChildSetupRefused);
        if (setup.standardOutput >= 0 && ::dup2(setup.standardOutput, 1) < 0)
            ::_exit(123);
        if (::chdir(cwd.c_str()) != 0)
            ::_exit(120);
        if (!std::freopen(errFile.c_str(), "w", stderr))
            ::_exit(121);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("QT_QPA_PLATFORM");
        for (const auto& [name, value] : env)
            ::setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        for (const int fd : setup.closed)
            ::close(fd);
        ::execv(program.c_str(), argv.data());
        ::_exit(122);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ChildRun r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.err = ReadWholeFile(errFile);
    return r;
}

// The built program itself.
inline ChildRun runProgram(const std::filesystem::path& cwd, const std::vector<std::string>& args,
                           const std::vector<std::pair<std::string, std::string>>& env = {},
                           const ChildSetup& setup = {}) {
    return runProgramFile(programFile(), cwd, args, env, setup);
}

// Lines ended in `text` (its line feeds): one message on stderr is one line.
inline int lineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace vimo::app::test
