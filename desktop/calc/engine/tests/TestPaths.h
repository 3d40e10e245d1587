#pragma once

// Paths the build hands the engine-bridge tests, and a scratch folder that plays the program's
// folder.

#include <filesystem>
#include <string>

namespace vimo::calc::test {

const char* fakeEngineNoExports();
const char* fakeLegvo();
const char* formsOutDir();

// A fresh folder, removed with the object.
class ProgramFolder {
public:
    ProgramFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "vimo-prog-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~ProgramFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;
    void put(const std::string& from, const char* as) const {
        std::filesystem::copy_file(from, std::filesystem::path(path) / as);
    }
    std::string path;
};

} // namespace vimo::calc::test
