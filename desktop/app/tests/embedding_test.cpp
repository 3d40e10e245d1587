// The program library embedded by a host program (tests/host/host.cpp), run as a child
// process: the host drives it through the published interfaces only.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vimo::app::test {
const char* programLibrary();
} // namespace vimo::app::test

namespace {

namespace fs = std::filesystem;

int runChild(const std::vector<std::string>& args, const fs::path& errFile) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (!std::freopen(errFile.c_str(), "w", stderr))
            _exit(121);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // A locale folder another test of this process made: glibc keeps the search path it
        // builds from it beyond the leak check's reach.
        unsetenv("LOCPATH");
        std::vector<char*> argv;
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(122);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Reads the data text back from the Base64 text on its own: Base64, zlib, UTF-16LE.
constexpr char kDecode[] = R"(import base64, sys, zlib
text = open(sys.argv[1]).read()
assert text.startswith("ZIP_"), "prefix"
data = zlib.decompress(base64.b64decode(text[4:]))
assert data == open(sys.argv[2], "rb").read(), "content"
assert data.decode("utf-16-le").startswith("[BEGINDATA]"), "data text"
)";

TEST(Embedding, AHostDrivesTheLibraryThroughThePublishedInterfaces) {
    const fs::path dir = fs::temp_directory_path() / ("vimo_embed_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const int code = runChild({VIMO_EMBED_HOST, vimo::app::test::programLibrary(), dir.string()},
                              dir / "host.err");
    EXPECT_EQ(code, 0) << readFile(dir / "host.err");
    std::ofstream(dir / "decode.py") << kDecode;
    const int decoded = runChild({"python3", (dir / "decode.py").string(),
                                  (dir / "base64.txt").string(), (dir / "data.txt").string()},
                                 dir / "decode.err");
    EXPECT_EQ(decoded, 0) << readFile(dir / "decode.err");
    fs::remove_all(dir);
}

} // namespace
