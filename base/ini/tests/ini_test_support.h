/*
 * Gives the ini tests a folder of their own and short helpers to write, read and look for files in
 * it. SetUp empties the folder and saves the registry's access hooks; TearDown puts them back, so
 * a test may replace the clock or the file calls without touching the next one.
 */
#pragma once

#include "base/formats/AnsiCodePage.h"
#include "base/ini/IniFile.h"
#include "platform/AtomicFile.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

// A fresh folder per test, Windows-1250 as the narrow code page, the file system as it is.
class IniFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("vimo-ini-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        savedAccess_ = vimo::zoq::iniRegistry().access;
    }
    void TearDown() override {
        vimo::zoq::iniRegistry().access = savedAccess_;
        std::filesystem::remove_all(dir_);
    }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::u16string name(const std::string& n) const {
        const std::string p = path(n);
        // Each byte becomes one UTF-16 unit, so the path must be plain ASCII.
        return std::u16string(p.begin(), p.end());
    }
    void put(const std::string& n, const std::string& bytes) const {
        std::filesystem::create_directories(std::filesystem::path(path(n)).parent_path());
        ASSERT_TRUE(vimo::writeFileAtomically(path(n), bytes));
    }
    std::string get(const std::string& n) const {
        std::string bytes;
        vimo::readWholeFile(path(n), bytes);
        return bytes;
    }
    bool exists(const std::string& n) const { return std::filesystem::exists(path(n)); }

    std::filesystem::path dir_;
    vimo::Cp1250Scope cp_;

private:
    vimo::zoq::IniFileAccess savedAccess_;
};
