/*
 * Checks that the program log is written only while its switch is on, and where its file goes. The
 * fixture points XDG_STATE_HOME at a folder of its own, so the path has to be asked for after
 * SetUp. The switch also sets or clears the variable VIMO_APPLOG.
 */
#include "base/program/AppLog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace vimo {
namespace {

class AppLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        dir_ =
            std::filesystem::temp_directory_path() / ("vimo_applog_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        ::setenv("XDG_STATE_HOME", dir_.c_str(), 1);
    }
    void TearDown() override {
        // Logging is process-wide, so it is switched off before the folder goes.
        SetAppLogEnabled(false);
        ::unsetenv("XDG_STATE_HOME");
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

TEST_F(AppLogTest, WritesOnlyWhenSwitchedOn) {
    const std::filesystem::path file = AppLogFilePath();
    EXPECT_EQ(file, dir_ / "ZOQKT/Vimo2016NG.log");
    SendToAppLog(u"nie");
    EXPECT_FALSE(std::filesystem::exists(file));

    SetAppLogEnabled(true);
    // CR and LF each turn into one space, hence the two spaces expected below, and one entry stays
    // one line.
    SendToAppLog(u"Wysyłka PIT-37\r\ndruga linia");
    SendToAppLog(u"koniec");
    std::ifstream in(file);
    std::string first, second, third;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_FALSE(std::getline(in, third));
    EXPECT_NE(first.find(" Wysyłka PIT-37  druga linia"), std::string::npos) << first;
    EXPECT_NE(second.find(" koniec"), std::string::npos);
    // The engine loaded into the program follows the same switch.
    EXPECT_STREQ(::getenv("VIMO_APPLOG"), "1");
    SetAppLogEnabled(false);
    EXPECT_EQ(::getenv("VIMO_APPLOG"), nullptr);
}

TEST_F(AppLogTest, RelativeStateFolderIsIgnored) {
    ::setenv("XDG_STATE_HOME", "relative/dir", 1);
    EXPECT_EQ(AppLogFilePath().find("relative"), std::string::npos);
}

} // namespace
} // namespace vimo
