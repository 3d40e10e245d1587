/*
 * Hands a file to the desktop's mail program as a child process and, when that fails, lets the
 * user save a copy elsewhere. Each argument is passed as its own string, so spaces and quotes in a
 * subject need no escaping. The folder for such files is a function-level static, created on
 * demand and cleared during static destruction. Messages and the save dialog go through the UI
 * services in use.
 */
#include "base/program/MailProgram.h"

#include "base/program/UiServices.h"
#include "base/settings/Folders.h"
#include "platform/TextCodec.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h> // environ

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

namespace vimo {

namespace fs = std::filesystem;

namespace {

// The destructor does the clean-up at normal program end; the error_code overload keeps a failed
// removal from throwing there.
struct TRunTempFolder {
    ~TRunTempFolder() {
        if (!path.empty()) {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    }
    std::string path;
};

} // namespace

std::u16string RunTempFolder() {
    static TRunTempFolder folder;
    // The path is stored only after success, so a call after a failed attempt tries again.
    if (folder.path.empty()) {
        std::string base = GetTempDir();
        if (base.empty())
            base = fs::temp_directory_path().string();
        std::string pattern = (fs::path(base) / "vimo2016ng-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern holds the real folder name
        // afterwards.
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
    // The pointers refer into args, which must stay unchanged until the spawn has returned.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    // Waiting also reaps the child. An exit code other than 0 or an end by a signal counts as
    // failure.
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void OfferToKeepUnsentFile(std::u16string_view file, std::u16string_view caption) {
    uiServices().message(caption,
                         u16("Nie udało się przekazać pliku programowi pocztowemu (") +
                             utf8ToUtf16(MailProgram()) +
                             u16("), więc wiadomość nie została utworzona.\n\nWskaż, gdzie "
                                 "zapisać plik, aby dołączyć go do wiadomości samodzielnie."));
    const fs::path source(utf16ToUtf8(file));
    FileDialogRequest request;
    request.caption = u16("Zapisz plik");
    request.filter = u"Plik PDF|*.pdf|Wszystkie pliki|*.*";
    request.defaultExt = u"PDF";
    if (const char* home = std::getenv("HOME"))
        request.initialDir = utf8ToUtf16(home);
    request.fileName = utf8ToUtf16(source.filename().string());
    const std::optional<std::u16string> chosen = uiServices().saveFile(request);
    if (!chosen || chosen->empty())
        return;
    std::error_code ec;
    // Overwriting is allowed because the save dialog has already asked the user about an existing
    // file.
    fs::copy_file(source, fs::path(utf16ToUtf8(*chosen)), fs::copy_options::overwrite_existing, ec);
    if (ec)
        uiServices().message(caption, u16("Nie udało się zapisać pliku: ") + *chosen,
                             UiServices::Icon::Error);
    else
        uiServices().message(caption, u16("Plik zapisano:\n") + *chosen);
}

bool MailFileOrOfferToKeep(std::u16string_view subject, std::u16string_view body,
                           std::u16string_view attachment, std::u16string_view caption) {
    if (RunMailProgram(subject, body, attachment))
        return true;
    // The result stays false even if the user saves a copy: it reports the mailing, not the
    // saving.
    OfferToKeepUnsentFile(attachment, caption);
    return false;
}

} // namespace vimo
