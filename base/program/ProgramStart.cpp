/*
 * Cuts a parameter text into separate arguments and starts a program with them as UTF-8.
 * StartProgram puts the program path in front as argument 0 and returns as soon as the child is
 * launched, without waiting for it to end.
 */
#include "base/program/ProgramStart.h"

#include "platform/TextCodec.h"

#include <spawn.h>
#include <sys/types.h>
#include <unistd.h> // environ

namespace vimo {

std::vector<std::u16string> SplitCommandParameters(std::u16string_view params) {
    std::vector<std::u16string> out;
    size_t i = 0;
    while (i < params.size()) {
        while (i < params.size() && params[i] == u' ')
            ++i;
        if (i == params.size())
            break;
        std::u16string arg;
        bool quoted = false;
        for (; i < params.size(); ++i) {
            const char16_t c = params[i];
            if (c == u'"') {
                // The text "a ""b"" c" d gives two arguments: a "b" c, and d.
                if (quoted && i + 1 < params.size() && params[i + 1] == u'"') {
                    arg += u'"';
                    ++i;
                    continue;
                }
                quoted = !quoted;
                continue;
            }
            if (c == u' ' && !quoted)
                break;
            arg += c;
        }
        // The push does not depend on arg having text, so an empty pair of quotes yields an empty
        // argument.
        out.push_back(std::move(arg));
    }
    return out;
}

int64_t StartProgram(std::u16string_view programPath, std::u16string_view params,
                     int32_t showCode) {
    (void)showCode;
    if (programPath.empty())
        return 0;
    std::vector<std::string> args;
    args.push_back(utf16ToUtf8(programPath));
    for (const auto& p : SplitCommandParameters(params))
        args.push_back(utf16ToUtf8(p));
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Unlike posix_spawnp, this call does not search PATH, so a bare name refers to the working
    // directory.
    if (posix_spawn(&pid, args[0].c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return 0;
    return pid;
}

} // namespace vimo
