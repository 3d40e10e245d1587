/*
 * Gives a fuzzing process a scratch folder that lasts until it exits, cuts one input into several
 * texts and writes bytes out as files. A target can put the parts it cut under that folder and
 * pass their paths to a reader. The folder is made once and shared by every later call.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace vimo::fuzz {

const std::string& scratchFolder() {
    static const std::string folder = [] {
        // In memory where the system has such a folder: the targets that read files write
        // their input there on every run, and a disk would make them wait.
        std::error_code ec;
        const std::filesystem::path memory = "/dev/shm";
        const std::filesystem::path base =
            std::filesystem::is_directory(memory, ec) && ::access(memory.c_str(), W_OK) == 0
                ? memory
                : std::filesystem::temp_directory_path();
        // mkdtemp writes the final name over the X's, so it needs a writable string of its own.
        std::string pattern = (base / "vimo-fuzz-XXXXXX").string();
        std::string made = ::mkdtemp(pattern.data()) ? pattern : std::string();
        if (made.empty())
            std::abort();
        // Static because the exit handler captures nothing.
        static const std::string removeAtExit = made;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(removeAtExit, ec);
        });
        return made;
    }();
    return folder;
}

std::vector<std::string_view> partsOf(std::string_view bytes, size_t count) {
    static constexpr std::string_view kCut = "\n--8<--\n";
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < count) {
        const size_t at = bytes.find(kCut);
        if (at == std::string_view::npos)
            break;
        // The part keeps its closing newline: "a\n--8<--\nb" with count 3 gives "a\n", "b" and an
        // empty part. The views point into the caller's bytes.
        parts.push_back(bytes.substr(0, at + 1));
        bytes.remove_prefix(at + kCut.size());
    }
    parts.push_back(bytes);
    parts.resize(count);
    return parts;
}

void putFile(const std::string& path, std::string_view bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace vimo::fuzz
