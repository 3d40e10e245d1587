/*
 * Provides a temporary folder for the current run and hands messages to an external mail program.
 * The folder is made on the first request and removed with its contents at normal program end. The
 * mail program runs as a child process that gets its arguments as separate strings, without a
 * shell, and the caller waits until it ends.
 */
#include "desktop/lib/MailProgram.h"

#include "desktop/lib/Folders.h"
#include "platform/TextCodec.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h> // environ

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace vimo {

namespace fs = std::filesystem;

namespace {

struct TRunTempFolder {
    ~TRunTempFolder() {
        if (!path.empty()) {
            // Errors go into ec because an exception leaving a destructor would end the program.
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    }
    std::string path;
};

} // namespace

std::u16string RunTempFolder() {
    static TRunTempFolder folder;
    if (folder.path.empty()) {
        std::string base = GetTempDir();
        if (base.empty())
            base = fs::temp_directory_path().string();
        std::string pattern = (fs::path(base) / "vimo2016ng-XXXXXX").string();
        // mkdtemp writes the real name over the X characters in pattern. On failure folder.path
        // stays empty, so the next call tries again.
        if (mkdtemp(pattern.data()) == nullptr)
            return {};
        chmod(pattern.c_str(), 0700);
        folder.path = pattern;
    }
    return utf8ToUtf16(folder.path) + u"/";
}

std::string& MailProgram() {
    static std::string program = "xdg-email";
    return program;
}

bool RunMailProgram(std::u16string_view subject, std::u16string_view body,
                    std::u16string_view attachment) {
    std::vector<std::string> args{MailProgram(), "--subject", utf16ToUtf8(subject), "--body",
                                  utf16ToUtf8(body)};
    if (!attachment.empty()) {
        args.emplace_back("--attach");
        args.push_back(utf16ToUtf8(attachment));
    }
    // The pointers lead into the strings of args, so args must not grow or change from here until
    // the spawn.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    // A child ended by a signal or with a code other than 0 counts as failure.
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace vimo
