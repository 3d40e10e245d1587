/*
 * Checks the settings store against real files in a temporary home, looking at what it wrote
 * through separate registry keys and raw INI bytes and not only through its own getters. A restart
 * is imitated by making a second store over the same home and loading it. The fixture redirects
 * the environment before each test and puts it back afterwards. One test uses the process-wide
 * store; the others make stores of their own, which have AutoSave off and so write nothing when
 * they are destroyed.
 */
#include "base/settings/ApliParams.h"

#include "base/containers/FreeList.h"

#include "base/formats/tests/TempFolder.h"
#include "base/formats/tests/W7QTestFiles.h"
#include "platform/PolishError.h"
#include "platform/Registry.h"
#include "platform/TextCodec.h"
#include "platform/tests/FileSizeLimit.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace vimo;
namespace fs = std::filesystem;

namespace {

// Has to equal the store's default key name followed by the product name that store() sets, since
// the tests use it to look behind the store.
constexpr std::u16string_view kRoot = u"Software\\ZOQKT\\VIMO2016NG";

// A temporary home: the user's configuration folder and the machine folder live in it.
class ApliParamsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied at once, because setenv may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            oldConfig_ = old;
        ::setenv("XDG_CONFIG_HOME", home_.file("config").c_str(), 1);
        setMachineDataFolder(home_.file("machine"));
    }
    void TearDown() override {
        setMachineDataFolder("");
        // The optional tells a variable that was unset from one that was set but empty, so each is
        // put back as it was.
        if (oldConfig_)
            ::setenv("XDG_CONFIG_HOME", oldConfig_->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }

    // The store is returned unloaded, so a test can register defaults or change switches before
    // Load.
    static std::unique_ptr<TApliParams> store() {
        auto p = std::make_unique<TApliParams>();
        p->SetProductName(u"VIMO2016NG");
        return p;
    }
    // Opens the key anew on each call and so sees what has been persisted, not what a store holds
    // in memory. A missing key and a missing value both give nullopt.
    static std::optional<std::u16string> registryValue(std::u16string_view subKey,
                                                       std::u16string_view name) {
        auto key = RegistryKey::Open(RegistryRoot::CurrentUser,
                                     std::u16string(kRoot) + u"\\" + std::u16string(subKey), false);
        return key ? key->ReadString(name) : std::nullopt;
    }
    std::string iniPath() const { return home_.file("config/ZOQKT/VIMO2016NG.user.ini"); }

    TempFolder home_;
    std::optional<std::string> oldConfig_;
};

} // namespace

TEST_F(ApliParamsTest, FirstStartIsEmptyAndSaveCreatesTheKey) {
    // The process-wide store takes its name and loads on first use, so this has to come before
    // GetApliParams, and no earlier code in the process may have asked for the store.
    SetApliProductName(u"VIMO2016NG");
    TApliParams& p = GetApliParams();
    EXPECT_TRUE(p.IsLoaded());
    EXPECT_TRUE(p.AutoSave);
    EXPECT_EQ(p.RootName(), kRoot);
    EXPECT_EQ(p.HistoryCount(), 0u);
    EXPECT_TRUE(p.Sections().empty());
    // Loading alone must leave no key behind; only the Save below creates it.
    EXPECT_FALSE(RegistryKey::Exists(RegistryRoot::CurrentUser, kRoot));
    p.Save(false);
    // Set after the explicit Save, so only the save made when the free list is released can bring
    // it to the registry.
    p.SetParam(u"Okno", u"max");
    EXPECT_TRUE(RegistryKey::Exists(RegistryRoot::CurrentUser, kRoot));
    EXPECT_EQ(registryValue(u"Params", u"ToIniFile"), u"0");
    EXPECT_EQ(registryValue(u"Params", u"DefUserIniFile"), u"1");
    EXPECT_EQ(registryValue(u"Params", u"AppName"),
              u16("Vimo2016 ZOQ - Rozliczenia PIT za 2016 rok"));
    // With value_or a missing value and an empty one both fail the check.
    EXPECT_FALSE(registryValue(u"Params", u"LastPath").value_or(u"").empty());
    ReleaseFreeList(); // the end of the program saves the store
    EXPECT_EQ(registryValue(u"Params", u"Okno"), u"max");

    // The reference p is dead once the free list is released, so a new store does the reading. It
    // asks for "okno" to show that parameter names ignore case.
    auto again = store();
    again->Load(false);
    EXPECT_EQ(again->GetParam(u"okno"), u"max");
}

TEST_F(ApliParamsTest, HistoryKeeps101NewestAndMovesARepeatedNameToTheTop) {
    auto p = store();
    p->Load(false);
    for (int i = 1; i <= 120; ++i)
        p->AddHistory(u16("/dane/plik" + std::to_string(i) + ".VIMO2016NG"));
    EXPECT_EQ(p->HistoryCount(), 120u); // the list in memory is not cut
    auto key =
        RegistryKey::Open(RegistryRoot::CurrentUser, std::u16string(kRoot) + u"\\History", false);
    ASSERT_NE(key, nullptr);
    // The newest name is stored first, so position k holds file 121 - k: position 1 is file 120
    // and position 101 is file 20. Files 1 to 19 exist only in memory.
    EXPECT_EQ(key->ValueNames().size(), 101u);
    EXPECT_EQ(key->ReadString(u"1"), u"/dane/plik120.VIMO2016NG");
    EXPECT_EQ(key->ReadString(u"101"), u"/dane/plik20.VIMO2016NG");
    EXPECT_FALSE(key->ReadString(u"102"));

    // File 5 is among those known only in memory. The different case still counts as the same
    // name, so the count stays at 120, and the new spelling replaces the old one.
    p->AddHistory(u"/DANE/PLIK5.vimo2016ng");
    EXPECT_EQ(p->HistoryCount(), 120u);
    EXPECT_EQ(p->GetHistoryItem(0), u"/DANE/PLIK5.vimo2016ng");
    // No Save was called: AddHistory writes the stored list itself.
    EXPECT_EQ(registryValue(u"History", u"1"), u"/DANE/PLIK5.vimo2016ng");

    auto reread = store();
    reread->Load(false);
    // The stored list is now file 5 followed by files 120 down to 21; file 20 has dropped out.
    EXPECT_EQ(reread->HistoryCount(), 101u);
    EXPECT_EQ(reread->GetHistoryItem(0), u"/DANE/PLIK5.vimo2016ng");
    EXPECT_EQ(reread->GetHistoryItem(1), u"/dane/plik120.VIMO2016NG");
}

// A set without a file (a data text opened, a new set) has nothing to reopen: no empty name
// joins the recent files, and one stored by an earlier version is not read back.
TEST_F(ApliParamsTest, HistoryTakesNoEmptyName) {
    auto p = store();
    p->Load(false);
    p->AddHistory(u"/dane/a.VIMO2016NG");
    p->AddHistory(u"");
    // A name of spaces alone counts as empty.
    p->AddHistory(u"  ");
    EXPECT_EQ(p->HistoryCount(), 1u);
    EXPECT_EQ(p->GetHistoryItem(0), u"/dane/a.VIMO2016NG");
    EXPECT_FALSE(registryValue(u"History", u"2"));

    auto key =
        RegistryKey::Open(RegistryRoot::CurrentUser, std::u16string(kRoot) + u"\\History", true);
    ASSERT_NE(key, nullptr);
    // Written past the store, which would refuse the empty name. On reading, entry 1 is skipped
    // and entry 2 becomes item 0.
    key->WriteString(u"1", u"");
    key->WriteString(u"2", u"/dane/a.VIMO2016NG");
    ASSERT_TRUE(key->Commit());
    auto reread = store();
    reread->Load(false);
    EXPECT_EQ(reread->HistoryCount(), 1u);
    EXPECT_EQ(reread->GetHistoryItem(0), u"/dane/a.VIMO2016NG");
}

TEST_F(ApliParamsTest, WithToIniFileTheIniHoldsSectionsAndWinsAfterRestart) {
    {
        // The block ends this store before the INI file is edited, so that the later one has to
        // take everything from disk.
        auto p = store();
        p->Load(false);
        p->ToIniFile = true;
        p->SetParam(u"Jezyk", u"pl");
        p->SetValues(u"DocParams", u"Zoom", u"100");
        p->AddHistory(u"/dane/a.VIMO2016NG");
        // The argument is false, yet the INI file is written, because ToIniFile is on.
        p->Save(false);
    }
    // The registry gets "Params" and "History" but no section values.
    EXPECT_EQ(registryValue(u"Params", u"ToIniFile"), u"1");
    EXPECT_EQ(registryValue(u"History", u"1"), u"/dane/a.VIMO2016NG");
    EXPECT_FALSE(
        RegistryKey::Exists(RegistryRoot::CurrentUser, std::u16string(kRoot) + u"\\DocParams"));
    std::string ini = readBytes(iniPath());
    // The header carries the closing "\" of a section name, while the list under [Sections] names
    // it without one. The 0 there is st_CurrentUser.
    EXPECT_NE(ini.find("[DocParams\\]\r\nZoom=100\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("[Sections]\r\nDocParams=0\r\n"), std::string::npos) << ini;

    // Edited by hand in the INI file: those values win on the next start.
    ini.replace(ini.find("Jezyk=pl"), 8, "Jezyk=en");
    ini.replace(ini.find("Zoom=100"), 8, "Zoom=150");
    writeBytes(iniPath(), ini);
    auto p = store();
    // The new store starts with ToIniFile off, so Load has to find the stored switch by itself
    // before the INI values can win.
    p->Load(false);
    EXPECT_TRUE(p->ToIniFile);
    EXPECT_EQ(p->GetParam(u"Jezyk"), u"en");
    EXPECT_EQ(p->GetValues(u"DocParams", u"Zoom"), u"150");
    EXPECT_EQ(p->GetHistoryItem(0), u"/dane/a.VIMO2016NG");
}

TEST_F(ApliParamsTest, FailedSaveLeavesThePreviousFilesIntact) {
    auto p = store();
    p->Load(false);
    p->ToIniFile = true;
    p->SetValues(u"DocParams", u"Zoom", u"100");
    p->Save(false);
    const std::string iniBefore = readBytes(iniPath());
    const std::string paramsFile =
        home_.file("config/ZOQKT-registry/Software/ZOQKT/VIMO2016NG/Params/=values");
    const std::string paramsBefore = readBytes(paramsFile);
    // Without this, two empty reads would compare equal below and prove nothing.
    ASSERT_FALSE(paramsBefore.empty());

    // Both the INI file and the parameters get a value of 20000 characters, far over the limit of
    // 4096 bytes, so neither can be written in full.
    p->SetValues(u"DocParams", u"Duzo", std::u16string(20000, u'x'));
    p->SetParam(u"Duzo", std::u16string(20000, u'y'));
    {
        // The limit has a block of its own so that it covers the failing Save and nothing after
        // it.
        FileSizeLimit limit(4096);
        EXPECT_THROW(p->Save(false), PolishError);
    }
    EXPECT_EQ(readBytes(iniPath()), iniBefore);
    EXPECT_EQ(readBytes(paramsFile), paramsBefore);
}

TEST_F(ApliParamsTest, ValuesDefaultsAndSectionTypes) {
    auto p = store();
    // A value default is registered by key alone and answers for any section, even one that does
    // not exist.
    p->SetVDefault(u"Kolor", u"niebieski");
    EXPECT_EQ(p->GetValues(u"Dowolna", u"Kolor"), u"niebieski");
    EXPECT_EQ(p->GetValues(u"Dowolna", u"Brak"), std::nullopt);
    // A value with an empty key is ignored and does not create its section either.
    p->SetValues(u"S", u"", u"x");
    EXPECT_TRUE(p->Sections().empty());
    p->SetValues(u"S", u"k", u"v");
    // The section is found with or without its closing "\", and the key in either case.
    EXPECT_TRUE(p->IsValue(u"S\\", u"K"));
    std::vector<std::u16string> lines;
    p->ReadSectionValues(u"S", lines);
    EXPECT_EQ(lines, std::vector<std::u16string>{u"k=v"});

    // The type asked for is not taken over: the section stays with the current user, is stored as
    // 0, and nothing appears in the machine hive.
    p->SetSectionType(u"Maszyna", TRegSectionType::st_LocalMachine);
    EXPECT_EQ(p->GetSectionType(u"Maszyna"), TRegSectionType::st_CurrentUser);
    p->Save(false);
    EXPECT_EQ(registryValue(u"Sections", u"Maszyna"), u"0");
    EXPECT_FALSE(RegistryKey::Exists(RegistryRoot::LocalMachine, kRoot));

    // SetDefault serves GetParam, as SetVDefault serves GetValues; without a default an unknown
    // name gives nullopt.
    p->SetDefault(u"Tryb", u"1");
    EXPECT_EQ(p->GetParam(u"Tryb"), u"1");
    EXPECT_EQ(p->GetParam(u"Nic"), std::nullopt);
}

TEST_F(ApliParamsTest, ToIniFileStoredAsTrueTextReadsFalse) {
    auto key =
        RegistryKey::Open(RegistryRoot::CurrentUser, std::u16string(kRoot) + u"\\Params", true);
    key->WriteString(u"ToIniFile", u"true");
    // This switch is on by default, so reading it as off shows that the stored section was really
    // read. ToIniFile is off by default and could not show that alone.
    key->WriteString(u"DefUserIniFile", u"0");
    ASSERT_TRUE(key->Commit());
    auto p = store();
    p->Load(false);
    EXPECT_FALSE(p->ToIniFile);
    EXPECT_FALSE(p->IniFileInUserAppDataFolder);
}

TEST_F(ApliParamsTest, DeleteSectionTakesSubsectionsButNotLongerNames) {
    auto p = store();
    p->Load(false);
    p->SetValues(u"Dict", u"a", u"1");
    p->SetValues(u"Dict\\Sub", u"b", u"2");
    // "Dictionary" begins with "Dict" but not with "Dict\", so it must survive the deletion, while
    // "Dict\Sub" must not.
    p->SetValues(u"Dictionary", u"c", u"3");
    p->Save(false);
    // The deletion reaches the registry without a Save, as the check on registryValue shows.
    p->DeleteKey(u"Dictionary", u"c");
    EXPECT_FALSE(p->IsValue(u"Dictionary", u"c"));
    EXPECT_FALSE(registryValue(u"Dictionary", u"c"));
    // Put back in memory only, so the value read at the end comes from the Save below.
    p->SetValues(u"Dictionary", u"c", u"3");
    // The lower-case name shows that sections are deleted without regard to case.
    p->DeleteSection(u"dict");
    EXPECT_FALSE(p->IsValue(u"Dict", u"a"));
    EXPECT_FALSE(p->IsValue(u"Dict\\Sub", u"b"));
    EXPECT_TRUE(p->IsValue(u"Dictionary", u"c"));
    EXPECT_FALSE(RegistryKey::Exists(RegistryRoot::CurrentUser, std::u16string(kRoot) + u"\\Dict"));
    // Saving after the deletion must not bring the deleted sections back, which the second store
    // checks.
    p->Save(false);
    auto reread = store();
    reread->Load(false);
    EXPECT_EQ(reread->GetValues(u"Dictionary", u"c"), u"3");
    EXPECT_FALSE(reread->IsValue(u"Dict", u"a"));
}

TEST_F(ApliParamsTest, SecondStoreReadsAnotherProductsSection) {
    {
        auto old = std::make_unique<TApliParams>();
        old->SetProductName(u"VIMO2015NG");
        old->SetValues(u"Dict", u"Urzad", u"1471");
        old->Save(false);
    }
    auto p = std::make_unique<TApliParams>();
    // Given without the closing "\", which SetKeyName adds. RootName joins key name and product
    // name with nothing between them, so the two would otherwise run together.
    p->SetKeyName(u"Software\\ZOQKT");
    EXPECT_EQ(p->KeyName(), u"Software\\ZOQKT\\");
    p->SetProductName(u"VIMO2015NG");
    p->Load(false);
    EXPECT_EQ(p->GetValues(u"Dict", u"Urzad"), u"1471");
    EXPECT_EQ(p->GetSectionKey(p->RootName(), u"Dict"), u"Software\\ZOQKT\\VIMO2015NG\\Dict\\");
}

TEST_F(ApliParamsTest, MachineStoreAndIniFilesFollowTheFolderSettings) {
    auto p = store();
    EXPECT_EQ(p->UserIniFilePath(), iniPath());
    EXPECT_EQ(p->LocalIniFilePath(), home_.file("machine/ZOQKT/VIMO2016NG.local.ini"));
    // With the application-data folder off, the file lies directly in UserIniFileDir, without the
    // subfolder used before.
    p->IniFileInUserAppDataFolder = false;
    p->UserIniFileDir = utf8ToUtf16(home_.file("inne"));
    EXPECT_EQ(p->UserIniFilePath(), home_.file("inne/VIMO2016NG.user.ini"));
    p->UserIniFileDir.clear();
    // Neither the application-data folder nor a folder of its own: the registry is used.
    auto reg = p->CreateRegUsers(true, u"", false);
    EXPECT_EQ(reg->Location(), std::u16string(u"HKEY_CURRENT_USER\\") + std::u16string(kRoot));

    // The machine hive is kept under the folder the fixture set, so the test can look for the key
    // as a folder on disk.
    auto machine = p->CreateReg(true, u"", TRegSectionType::st_LocalMachine, true);
    machine->WriteString(u"Params", u"Sciezka", u"/opt/vimo");
    ASSERT_TRUE(machine->Flush());
    EXPECT_TRUE(fs::exists(home_.file("machine/registry/Software/ZOQKT/VIMO2016NG/Params")));
    try {
        auto missing = std::make_unique<TApliParams>();
        missing->SetProductName(u"BRAK");
        // Opened for reading, a missing key is an error and is not created. The try block allows
        // the message to be compared, and reaching ADD_FAILURE means that nothing was thrown.
        missing->CreateRegUsers(false, u"Dict", true);
        ADD_FAILURE() << "opened a missing key";
    } catch (const PolishError& e) {
        EXPECT_EQ(e.text(), u16("Błąd otwarcia rejestru HKEY_CURRENT_USER klucza "
                                "Software\\ZOQKT\\BRAK\\Dict\\"));
    }
}

namespace {

// What a store reads for a value that has a default: the folders and switches of its INI
// files, the program file of the last run, a registered parameter and a section value.
struct DefaultRead {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    std::u16string (*read)(const TApliParams&);
};

// Turns switches into text, so that they are compared and printed in the same way as the other
// reads.
std::u16string flagText(bool on) {
    return on ? u"1" : u"0";
}

const DefaultRead kDefaultReads[] = {
    {"UserIniFileDir", [](const TApliParams& p) { return p.UserIniFileDir; }},
    {"LocalIniFileDir", [](const TApliParams& p) { return p.LocalIniFileDir; }},
    {"DefUserIniFile", [](const TApliParams& p) { return flagText(p.IniFileInUserAppDataFolder); }},
    {"DefLocalIniFile",
     [](const TApliParams& p) { return flagText(p.IniFileInLocalAppDataFolder); }},
    {"ToIniFile", [](const TApliParams& p) { return flagText(p.ToIniFile); }},
    {"LastPath", [](const TApliParams& p) { return p.LastPath(); }},
    {"HistoryName", [](const TApliParams& p) { return p.HistoryName; }},
    {"a registered parameter",
     [](const TApliParams& p) { return p.GetParam(u"Tryb").value_or(u"<none>"); }},
    {"a registered section value",
     [](const TApliParams& p) { return p.GetValues(u"Dowolna", u"Kolor").value_or(u"<none>"); }},
};

} // namespace

// A value with a default reads its default when it is not stored, whatever else the store
// holds: a store holding one unrelated value reads every default as a first start does.
// Before, a store holding anything read the folder of the user's INI file as empty, so the
// folders page showed it empty from the second run on.
TEST_F(ApliParamsTest, EveryDefaultStandsBesideAnUnrelatedStoredValue) {
    // Both kinds of store are made by the same steps, with the defaults registered before Load, so
    // that they differ only in what is stored.
    const auto loaded = [] {
        auto p = store();
        p->SetDefault(u"Tryb", u"1");
        p->SetVDefault(u"Kolor", u"niebieski");
        p->Load(false);
        return p;
    };
    const auto firstStart = loaded();
    // The stores are compared with this one, so it has to be a true first start, and loading it
    // must not have created the key.
    ASSERT_FALSE(RegistryKey::Exists(RegistryRoot::CurrentUser, kRoot));
    // Pins the actual value, since the loop below only compares two stores and would pass if both
    // read the folder as empty.
    EXPECT_EQ(firstStart->UserIniFileDir, utf8ToUtf16(home_.file("config")));

    // One value each in a section, the history and the parameters; none of them is read by the
    // table above.
    const struct {
        const char* name;
        const char16_t* subKey;
        const char16_t* key;
        const char16_t* value;
    } stored[] = {
        {"a window's place", u"ParamsForm", u"Left", u"196"},
        {"a file of the history", u"History", u"1", u"/dane/a.VIMO2016NG"},
        {"an unrelated parameter", u"Params", u"Okno", u"max"},
    };
    for (const auto& s : stored) {
        SCOPED_TRACE(s.name);
        // Removes what the pass before stored, so that each store holds exactly one value. On the
        // first pass there is nothing to remove, which is not an error.
        fs::remove_all(home_.file("config/ZOQKT-registry"));
        auto key = RegistryKey::Open(RegistryRoot::CurrentUser,
                                     std::u16string(kRoot) + u"\\" + s.subKey, true);
        ASSERT_NE(key, nullptr);
        key->WriteString(s.key, s.value);
        ASSERT_TRUE(key->Commit());
        const auto again = loaded();
        for (const DefaultRead& d : kDefaultReads) {
            SCOPED_TRACE(d.name);
            EXPECT_EQ(d.read(*again), d.read(*firstStart));
        }
    }
}

// A store saved while its user folder read empty (a store holding anything once read it so)
// shows the default folder again while the settings live in the application-data folder,
// where the folder is not used. Cleared by the person with the folder in use, an empty folder
// stays: it keeps the settings in the registry.
TEST_F(ApliParamsTest, AnEmptyUserFolderSavedUnusedReadsItsDefault) {
    // The second pass starts from what the first one saved, but sets the switch and the folder
    // itself, so the order of the passes does not matter.
    for (const bool inAppData : {true, false}) {
        SCOPED_TRACE(inAppData ? "application-data folder" : "a folder of its own");
        {
            auto p = store();
            p->Load(false);
            p->IniFileInUserAppDataFolder = inAppData;
            p->UserIniFileDir.clear();
            p->Save(false);
        }
        // Makes sure that an empty text was stored. A missing value would give nullopt, and the
        // check below would then test only the ordinary default.
        ASSERT_EQ(registryValue(u"Params", u"UserIniFileDir"), u"");
        auto p = store();
        p->Load(false);
        EXPECT_EQ(p->UserIniFileDir, inAppData ? utf8ToUtf16(home_.file("config")) : u"");
    }
}
