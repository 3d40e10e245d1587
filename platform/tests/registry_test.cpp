/*
 * Checks the registry kept in files: where its hives lie, how keys are opened, written, committed
 * and deleted, and that no key path leads out of its hive. The fixture gives each test its own
 * temporary folder for both hives, so the user's real settings stay untouched. Values are written
 * to a key, stored by Commit and then mostly read back through a newly opened key.
 */
#include "platform/Registry.h"

#include "FileSizeLimit.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

using namespace vimo;
namespace fs = std::filesystem;

namespace {

// Points the user's configuration folder and the machine folder at a fresh temporary folder.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in this buffer with a unique ending, so it needs a writable
        // string.
        std::string pattern = (fs::temp_directory_path() / "vimoXXXXXX").string();
        home_ = ::mkdtemp(pattern.data());
        // The old value is copied before setenv replaces it; an empty optional means the variable
        // was not set, and TearDown then removes it again.
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            oldConfig_ = old;
        ::setenv("XDG_CONFIG_HOME", (home_ / "config").c_str(), 1);
        setMachineDataFolder((home_ / "machine").string());
    }
    void TearDown() override {
        setMachineDataFolder("");
        if (oldConfig_)
            ::setenv("XDG_CONFIG_HOME", oldConfig_->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        fs::remove_all(home_);
    }
    size_t filesUnder(const fs::path& dir) {
        size_t n = 0;
        for (const auto& e : fs::recursive_directory_iterator(dir))
            n += e.is_regular_file() ? 1 : 0;
        return n;
    }
    fs::path home_;
    std::optional<std::string> oldConfig_;
};

} // namespace

TEST_F(RegistryTest, HivesLieInTheConfiguredFolders) {
    EXPECT_EQ(registryRootFolder(RegistryRoot::CurrentUser),
              (home_ / "config/ZOQKT-registry").string());
    EXPECT_EQ(registryRootFolder(RegistryRoot::LocalMachine),
              (home_ / "machine/registry").string());
    EXPECT_EQ(registryRootName(RegistryRoot::LocalMachine), u"HKEY_LOCAL_MACHINE");
}

TEST_F(RegistryTest, MissingKeyOpensOnlyWhenCreatedAndNamesIgnoreCase) {
    EXPECT_EQ(RegistryKey::Open(RegistryRoot::CurrentUser, u"Software\\ZOQKT\\VIMO2016NG", false),
              nullptr);
    auto key = RegistryKey::Open(RegistryRoot::CurrentUser, u"Software\\ZOQKT\\VIMO2016NG\\", true);
    ASSERT_NE(key, nullptr);
    key->WriteString(u"LastPath", u"/opt/vimo/vimo2016ng");
    // The equals sign, the backslash and the line break must come back unchanged, as must the
    // equals sign in the name below.
    key->WriteString(u"Multi", u"a=b\\c\r\nd");
    key->WriteString(u"na=me", u"x");
    ASSERT_TRUE(key->Commit());

    // Opened again with other letter case and without creating, so it must find the key stored
    // above.
    auto again =
        RegistryKey::Open(RegistryRoot::CurrentUser, u"SOFTWARE\\zoqkt\\vimo2016ng", false);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->ReadString(u"lastpath"), u"/opt/vimo/vimo2016ng");
    EXPECT_EQ(again->ReadString(u"Multi"), u"a=b\\c\r\nd");
    EXPECT_EQ(again->ReadString(u"na=me"), u"x");
    // Lookup ignores case, but the names are listed in the spelling they were written with.
    EXPECT_EQ(again->ValueNames(), (std::vector<std::u16string>{u"LastPath", u"Multi", u"na=me"}));
    EXPECT_FALSE(again->ReadString(u"none"));
    EXPECT_EQ(
        RegistryKey::Open(RegistryRoot::CurrentUser, u"Software\\ZOQKT", false)->SubKeyNames(),
        std::vector<std::u16string>{u"VIMO2016NG"});
}

TEST_F(RegistryTest, NoKeyPathLeavesItsHive) {
    struct Case {
        std::u16string path;
        bool valid;
    };
    // Refused are the parts "." and "..", a line break, and a name of 256 characters. Accepted are
    // a leading dot, Polish letters, and leading, doubled or trailing backslashes.
    const Case cases[] = {
        {u"Software\\..\\..\\etc", false}, {u"Software\\.", false},
        {u"Software\\a\nb", false},        {std::u16string(256, u'k'), false},
        {u"Software\\a/../../b", true}, // one name with slashes and dots, encoded
        {u"Software\\.hidden", true},      {u"Software\\Zażółć", true},
        {u"\\Software\\\\ZOQKT\\", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path.begin(), c.path.end()));
        EXPECT_EQ(isValidRegistryKeyPath(c.path), c.valid);
        auto key = RegistryKey::Open(RegistryRoot::CurrentUser, c.path, true);
        EXPECT_EQ(key != nullptr, c.valid);
        if (!key)
            continue;
        key->WriteString(u"v", u"1");
        ASSERT_TRUE(key->Commit());
        const auto root = fs::weakly_canonical(registryRootFolder(RegistryRoot::CurrentUser));
        const auto folder = fs::weakly_canonical(key->folder());
        // rfind from position 0 tests for a prefix. The added slash keeps a sibling folder whose
        // name merely begins like the root's from matching.
        EXPECT_EQ(folder.string().rfind(root.string() + "/", 0), 0u) << folder;
    }
    EXPECT_FALSE(fs::exists(home_ / "etc"));
    EXPECT_FALSE(fs::exists(home_ / "config" / "b"));
}

TEST_F(RegistryTest, DeleteKeyRemovesTheSubtreeButNeverTheHive) {
    auto key = RegistryKey::Open(RegistryRoot::LocalMachine, u"Software\\ZOQKT\\A\\B", true);
    key->WriteString(u"v", u"1");
    ASSERT_TRUE(key->Commit());
    // A path of separators alone names the hive itself, so the deletion is refused.
    EXPECT_FALSE(RegistryKey::DeleteKey(RegistryRoot::LocalMachine, u"\\"));
    // Deletes A together with B below it, found in spite of the letter case; the parent ZOQKT
    // stays.
    EXPECT_TRUE(RegistryKey::DeleteKey(RegistryRoot::LocalMachine, u"software\\zoqkt\\a"));
    EXPECT_FALSE(RegistryKey::Exists(RegistryRoot::LocalMachine, u"Software\\ZOQKT\\A"));
    EXPECT_TRUE(RegistryKey::Exists(RegistryRoot::LocalMachine, u"Software\\ZOQKT"));
}

TEST_F(RegistryTest, FailedCommitKeepsTheStoredValues) {
    auto key = RegistryKey::Open(RegistryRoot::CurrentUser, u"Software\\ZOQKT\\P", true);
    key->WriteString(u"v", u"old");
    ASSERT_TRUE(key->Commit());
    // 5000 characters cannot fit in the 100 bytes allowed below, so the write must fail partway.
    key->WriteString(u"v", std::u16string(5000, u'n'));
    {
        FileSizeLimit limit(100);
        EXPECT_FALSE(key->Commit());
    }
    EXPECT_EQ(RegistryKey::Open(RegistryRoot::CurrentUser, u"Software\\ZOQKT\\P", false)
                  ->ReadString(u"v"),
              u"old");
    // Only the file of the first commit may remain; a leftover from the failed one would make it
    // 2.
    EXPECT_EQ(filesUnder(home_), 1u);
}
