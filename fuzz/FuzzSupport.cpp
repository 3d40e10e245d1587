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
        std::string pattern = (base / "vimo-fuzz-XXXXXX").string();
        std::string made = ::mkdtemp(pattern.data()) ? pattern : std::string();
        if (made.empty())
            std::abort();
        static const std::string removeAtExit = made;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(removeAtExit, ec);
        });
        return made;
    }();
    return folder;
}

void putFile(const std::string& path, std::string_view bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace vimo::fuzz
