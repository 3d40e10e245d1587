// The program library embedded by a host program (tests/host/host.cpp), run as a child
// process: the host drives it through the published interfaces only.

#include "desktop/app/program/VimoNG.h"
#include "platform/tests/IndependentTextReader.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace vimo::app::test {
const char* programLibrary();
const char* embedHost();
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

std::string readHostFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Embedding, AHostDrivesTheLibraryThroughThePublishedInterfaces) {
    const fs::path dir = fs::temp_directory_path() / ("vimo_embed_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const int code =
        runChild({vimo::app::test::embedHost(), vimo::app::test::programLibrary(), dir.string()},
                 dir / "host.err");
    EXPECT_EQ(code, 0) << readHostFile(dir / "host.err");
    // The Base64 text read back on its own: "ZIP_", Base64, zlib, the data text in UTF-16LE.
    const std::string base64 = readHostFile(dir / "base64.txt");
    EXPECT_TRUE(base64.starts_with("ZIP_")) << base64.substr(0, 40);
    const std::optional<std::string> data =
        InflateBase64Independently(base64.substr(std::min<size_t>(4, base64.size())));
    EXPECT_TRUE(data.has_value()) << base64.substr(0, 40);
    EXPECT_EQ(data.value_or(""), readHostFile(dir / "data.txt"));
    EXPECT_TRUE(Utf16LeIndependently(data.value_or("")).value_or(u"").starts_with(u"[BEGINDATA]"));
    fs::remove_all(dir);
}

} // namespace

namespace {

using vimo::app::IVimoNG;
using vimo::app::IVimoNGEventsIntf;

class ShowEvents final : public IVimoNGEventsIntf {
public:
    vimo::HRESULT QueryInterface(const vimo::TGUID&, void** obj) override {
        *obj = nullptr;
        return vimo::E_NOINTERFACE;
    }
    int32_t _AddRef() override { return ++refs; }
    int32_t _Release() override { return --refs; }
    void AfterCalc(vimo::dti::IDataTransferSet*) override {}
    void ShowChanged(int32_t visible) override { shown.push_back(visible); }
    bool BeforeSaveData(int32_t) override { return false; }
    void GetDaneStale(vimo::dti::IDataTransferSet*) override {}
    int32_t refs = 1;
    std::vector<int32_t> shown;
};

QWidget* windowOf(uintptr_t handle) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->internalWinId() == handle)
            return w;
    return nullptr;
}

// In this process the host and the library share one application object.
TEST(Embedding, TheCloseBoxHidesTheWindowAndShowBringsItBack) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    unsetenv("LOCPATH"); // see runChild
    void* library = dlopen(vimo::app::test::programLibrary(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    using GetIntf = void (*)(IVimoNG**);
    auto get = reinterpret_cast<GetIntf>(dlsym(library, "GetVimoNgIntf"));
    ASSERT_NE(get, nullptr);
    IVimoNG* vimo = nullptr;
    get(&vimo);
    ASSERT_NE(vimo, nullptr);
    ShowEvents events;
    const uintptr_t handle = vimo->Show(0, 0, 0, 0, nullptr, &events);
    QWidget* window = windowOf(handle);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(events.shown, (std::vector<int32_t>{1}));

    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(events.shown, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(windowOf(handle), window); // hidden, not destroyed

    EXPECT_EQ(vimo->Show(0, 0, 0, 0, nullptr, nullptr), handle);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(events.shown.back(), 1);
    vimo->_Release();
    EXPECT_EQ(events.refs, 1);
    dlclose(library);
}

} // namespace
