// The library as the desktop program binds it: by file name and export name, from a folder of
// the test's own.

#include "importer/tests/EngineFixture.h"

#include "platform/Registry.h"

#include <cstdio>
#include <cstdlib>
#include <set>

using namespace vimo;
using namespace vimo::importer;
using namespace vimo::importer::test;

namespace {

// Asks nm for the symbols that the library defines in its dynamic table. If the tool cannot be
// started the set stays empty, and the comparison with the expected names fails.
std::set<std::string> dynamicSymbols(const std::string& library) {
    std::set<std::string> names;
    FILE* pipe = popen(("nm -D --defined-only " + library).c_str(), "r");
    if (!pipe)
        return names;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string s(line);
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
            s.pop_back();
        // The name is the last column of the nm output. In a line without a space rfind gives
        // npos, and adding 1 wraps it to 0, so the whole line is taken.
        names.insert(s.substr(s.rfind(' ') + 1));
    }
    pclose(pipe);
    return names;
}

// A settings folder of the test's own for the registry stand-in.
class ConfigHome {
public:
    // The variable is changed for the whole process, so the importer library loaded into it sees
    // the same settings folder. The former value is kept for the destructor to put back.
    explicit ConfigHome(const fs::path& dir) : dir_(dir / "config") {
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            old_ = old;
        fs::create_directories(dir_);
        setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    }
    ~ConfigHome() {
        // A variable that was unset or empty before is removed again; in both cases old_ is empty.
        if (old_.empty())
            unsetenv("XDG_CONFIG_HOME");
        else
            setenv("XDG_CONFIG_HOME", old_.c_str(), 1);
    }
    bool empty() const { return fs::is_empty(dir_); }

private:
    fs::path dir_;
    std::string old_;
};

// A single return of the spouse, with kind 4 for separate filing. Both facts are relied on later:
// the kind decides the kind of the new set, the person gives the 2_ prefix in the text.
const std::vector<Doc> kSeparateSpouses = {
    Doc{u"PIT37_22_M", u"PIT37_22", u"A", u"", {u"1005=4", u"11=\"Kowalska\""}}};

// Whole sets are compared, so an additional visible symbol fails the test just as a missing entry
// does.
TEST(ImporterExports, TheLibraryExportsExactlyItsThreeEntries) {
    EXPECT_EQ(dynamicSymbols(std::string(VIMO_LIB_DIR) + "/libImportVimoZOQ15_16.so"),
              (std::set<std::string>{"CreateNewVimoZOQ", "ImportOldVimoZOQ",
                                     "TransferZestawNewToVimoZOQString"}));
}

// Definitions and engine are both in place here, which leaves the data file as the only thing that
// can be missing.
TEST(ImporterExports, AMissingDataFileGivesNoTreeAndNamesTheFile) {
    ImporterFolder folder(kTestDefinitions, true);
    ASSERT_TRUE(folder.load()) << folder.library.lastError();
    std::u16string error;
    const auto missing = folder.path("brak.Vimo2015NG");
    EXPECT_FALSE(folder.import(missing, error));
    EXPECT_EQ(error, u"Brak bliku: " + utf8ToUtf16(missing));
}

TEST(ImporterExports, TheEngineIsSoughtAgainAfterAFailureAndKeptAfterASuccess) {
    // With false the folder starts without the calculation engine, so the first import has to fail
    // at looking for it.
    ImporterFolder folder(kTestDefinitions, false);
    ConfigHome config(folder.dir);
    ASSERT_TRUE(folder.load()) << folder.library.lastError();
    const auto file = folder.path("set.Vimo2015NG");
    writeDataFile(file, kSeparateSpouses);
    std::u16string error;
    EXPECT_FALSE(folder.import(file, error));
    EXPECT_EQ(error, u"Nie znaleziono modułu obliczeń \"" +
                         utf8ToUtf16(folder.path("libVimoCalc2015ZOQ.so")) + u"\"!");
    EXPECT_TRUE(config.empty()); // no settings key was created by the search

    const auto engine = folder.dir / "libVimoCalc2015ZOQ.so";
    // The engine appears while the same library instance stays loaded. That the next import
    // succeeds shows that the earlier failure was not remembered.
    fs::create_symlink(fs::path(VIMO_LIB_DIR) / "libVimoCalc2015ZOQ.so", engine);
    auto tree = folder.import(file, error);
    EXPECT_TRUE(tree) << utf16ToUtf8(error);
    tree = nullptr;

    fs::remove(engine); // the bound engine stays loaded
    // The file is gone from the folder, so this import can succeed only with the engine bound
    // before; searching again would end in the same error as the first call.
    tree = folder.import(file, error);
    EXPECT_TRUE(tree) << utf16ToUtf8(error);
}

TEST(ImporterExports, TheEngineFolderFromTheSettingsCountsOnlyWhenAbsolute) {
    ImporterFolder folder(kTestDefinitions, false);
    ConfigHome config(folder.dir);
    ASSERT_TRUE(folder.load());
    {
        // The settings folder is new and empty, so the key has to be created here, which the last
        // argument permits. The block closes the key before the import opens it.
        auto key = RegistryKey::Open(RegistryRoot::CurrentUser,
                                     u"Software\\ZOQKT\\Vimo2015NG\\Params", true);
        ASSERT_TRUE(key);
        // The relative entry has to be passed over. LastPath names a data file in the folder where
        // the engine really lies, and the folder part of that path is what leads to it.
        key->WriteString(u"Path", u"relative/folder");
        key->WriteString(u"LastPath", utf8ToUtf16(std::string(VIMO_LIB_DIR) + "/set.Vimo2015NG"));
        // The values must be written out before the import reads the settings for itself.
        ASSERT_TRUE(key->Commit());
    }
    const auto file = folder.path("set.Vimo2015NG");
    writeDataFile(file, kSeparateSpouses);
    std::u16string error;
    // The folder of the importer holds no engine, so success means that it was found by way of the
    // settings.
    EXPECT_TRUE(folder.import(file, error)) << utf16ToUtf8(error);
}

TEST(ImporterExports, MissingDefinitionsAreNamed) {
    // The engine is present, so the import gets past that search and stops at the definitions
    // file, whose full path the message must give.
    ImporterFolder folder("", true);
    ASSERT_TRUE(folder.load());
    const auto file = folder.path("set.Vimo2015NG");
    writeDataFile(file, kSeparateSpouses);
    std::u16string error;
    EXPECT_FALSE(folder.import(file, error));
    EXPECT_EQ(error,
              u"Nie znaleziono pliku " + utf8ToUtf16(folder.path("libImportVimoZOQ15_16.ini")));
}

TEST(ImporterExports, ANewSetWithoutATargetTakesTheTreesKindAndWritesItsText) {
    ImporterFolder folder(kTestDefinitions, true);
    ASSERT_TRUE(folder.load());
    const auto file = folder.path("set.Vimo2015NG");
    writeDataFile(file, kSeparateSpouses);
    std::u16string error;
    auto tree = folder.import(file, error);
    ASSERT_TRUE(tree) << utf16ToUtf8(error);
    EXPECT_EQ(tree->GetRodzajRozliczeniaPIT(), rrp_malzonkowOsobno);
    // Through the exported interface a tick is needed on the node and on each item. Walking the
    // top level is enough here because the data hold one form without annexes.
    for (int32_t i = 0; i < tree->FormSectionCount(); ++i) {
        auto node = own(tree->GetFormSection(i));
        node->SetChecked(1);
        for (int32_t s = 0; s < node->DataSectionCount(); ++s) {
            auto section = own(node->GetDataSection(s));
            for (int32_t k = 0; k < section->ItemCount(); ++k)
                own(section->GetItems(k))->SetChecked(1);
        }
    }

    IZestawNewZOQ* result = nullptr;
    // No target set is passed, so the kind of the new one can come only from the tree, which is
    // what the check on separate filing below relies on.
    folder.createNew(&result, tree.get(), 0, nullptr);
    auto zestaw = own(result);
    ASSERT_TRUE(zestaw);
    auto set = own(zestaw->GetZestaw());
    ASSERT_TRUE(set);
    EXPECT_EQ(set->GetRodzajRozliczenia(), dti::rrMalzonkowOsobno);
    BSTR text = nullptr;
    // The text is returned through the pointer, while the result says whether a document was
    // written.
    EXPECT_TRUE(zestaw->TransferZestawNewToVimoZOQString(set.get(), &text));
    const auto t = str(text);
    EXPECT_NE(t.find(u"[EXTDATA]"), std::u16string::npos);
    EXPECT_NE(t.find(u"2_nazwisko=Kowalska"), std::u16string::npos);

    // The export itself: nil set gives false and no text.
    text = allocBstr(u"old");
    // The variable is filled beforehand so that a null pointer afterwards proves the export
    // cleared it and did not just leave it alone.
    EXPECT_FALSE(folder.transfer(nullptr, 0, &text));
    EXPECT_EQ(text, nullptr);
    // A tree that is not the library's own is not used.
    result = nullptr;
    // Nothing is expected of the result; the call with no tree has to return normally. Whatever it
    // did give is taken over by own and released.
    folder.createNew(&result, nullptr, 0, set.get());
    own(result);
}

// The importer binds both engines in the test's process: a set of each year calculates by its
// own year's rules and keeps its own values, whatever the other calculates in between.
TEST(ImporterExports, BothYearsEnginesShareTheProcessWithoutMixingTheirValues) {
    Engines& engines = Engines::get();
    ASSERT_TRUE(engines.create2015 && engines.create2016);
    ImporterFolder folder(kTestDefinitions, true);
    ASSERT_TRUE(folder.load());
    const auto file = folder.path("set.Vimo2015NG");
    writeDataFile(file, kSeparateSpouses);
    std::u16string error;
    auto tree = folder.import(file, error);
    ASSERT_TRUE(tree) << utf16ToUtf8(error);
    IZestawNewZOQ* result = nullptr;
    folder.createNew(&result, tree.get(), 0, nullptr);
    auto zestaw = own(result);
    ASSERT_TRUE(zestaw);
    auto set2016 = own(zestaw->GetZestaw());
    auto set2015 = own(engines.create2015(dti2015::rrPodatnika));
    ASSERT_TRUE(set2016 && set2015);
    auto pit2016 = own(set2016->GetPIT(dti::PIT37, dti::kogo_podatnika, 0, 1));
    auto pit2015 = own(set2015->GetPIT(dti2015::PIT37, dti2015::kogo_podatnika, 0, 1));
    ASSERT_TRUE(pit2016 && pit2015);

    // The generic parameter lets one helper serve the form interfaces of both years. The value is
    // entered as text with a decimal comma, the way a user would type it.
    auto type = [](auto* form, uint16_t nr, std::u16string_view text) {
        auto item = own(form->FindItem(nr));
        ASSERT_TRUE(item) << nr;
        item->SetAsText(BstrHolder(text).get());
    };
    // A missing field gives -1, which no expected amount equals, so it shows up as a failed
    // comparison and not as a crash.
    auto amount = [](auto* form, uint16_t nr) {
        auto item = own(form->FindItem(nr));
        return item ? item->GetAsCurr() : int64_t{-1};
    };
    auto year = [](auto* form) {
        auto item = own(form->FindItem(uint16_t{5}));
        return item ? str(item->GetAsText()) : std::u16string(u"?");
    };
    // One zloty in the ten-thousandths in which currency values are counted.
    constexpr int64_t kZl = 10000;

    // Field 39 should come out as field 37 less field 1038: 60000 - 1335 = 58665 for 2016, and
    // 40000 - 1335 = 38665 for 2015.
    type(pit2016.get(), 37, u"60000,00");
    type(pit2016.get(), 1038, u"1335,00");
    set2016->Calculate();
    type(pit2015.get(), 37, u"40000,00");
    type(pit2015.get(), 1038, u"1335,00");
    set2015->Calculate();
    // The 2016 amount is read only after the 2015 set has been calculated, so values shared
    // between the engines would show up as 38665 here.
    EXPECT_EQ(amount(pit2016.get(), 39), 58665 * kZl);
    EXPECT_EQ(amount(pit2015.get(), 39), 38665 * kZl);
    EXPECT_EQ(year(pit2016.get()), u"2016");
    EXPECT_EQ(year(pit2015.get()), u"2015");

    // Now the order is turned round: 2015 changes and is calculated first, giving 10000 - 1335 =
    // 8665, then 2016 is calculated again from untouched inputs and must still give 58665.
    type(pit2015.get(), 37, u"10000,00");
    set2015->Calculate();
    set2016->Calculate();
    EXPECT_EQ(amount(pit2015.get(), 39), 8665 * kZl);
    EXPECT_EQ(amount(pit2016.get(), 39), 58665 * kZl);
    EXPECT_EQ(year(pit2016.get()), u"2016");
}

// The 2016 sample handed to the previous-year import gives no tree, and the text says why.
TEST(ImporterExports, The2016SampleGivesNoTreeAndSaysItIsNoSetOf2015) {
    ImporterFolder folder(kTestDefinitions, true);
    ASSERT_TRUE(folder.load());
    const std::string sample =
        std::string(VIMO_RESOURCES_DIR) + "/samples/PIT37_przyklad.VIMO2016NG";
    std::u16string error;
    // The file exists and is well formed for its own year, so the refusal rests on the tax year
    // alone, and the message names the year that was found.
    EXPECT_FALSE(folder.import(sample, error));
    EXPECT_EQ(error, u"Plik \"" + utf8ToUtf16(sample) +
                         u"\" nie jest zestawem formularzy za 2015 rok, lecz za 2016 rok: "
                         u"otwórz go poleceniem \"Otwórz zapisane zeznanie\". Nic nie "
                         u"zaimportowano.");
}

TEST(ImporterExports, ADamagedFileGivesItsTreeTogetherWithTheMessage) {
    ImporterFolder folder(kTestDefinitions, true);
    ASSERT_TRUE(folder.load());
    const auto file = folder.path("damaged.Vimo2015NG");
    // Three blocks: the main form and two annexes. The word in the last one occurs nowhere else,
    // so it can be found again among the bytes of the finished file.
    writeDataFile(file, {Doc{u"PIT36_22", u"PIT36_22", u"M", u"", {u"1005=1"}},
                         Doc{u"PITO_Z1", u"PITO_21", u"O1", u"M", {u"5=\"Pierwszy\""}},
                         Doc{u"PITO_Z2", u"PITO_21", u"O2", u"M", {u"5=\"ZEPSUTY\""}}});
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // One letter is exchanged for another, so the length stays the same and only the content of
    // the third block no longer agrees with what was written.
    bytes[bytes.find("ZEPSUTY")] = 'X';
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    std::u16string error;
    auto tree = folder.import(file, error);
    // A damaged block does not cancel the import. The caller gets both a tree and a message, so a
    // message alone must not be taken as a sign that there is no tree.
    EXPECT_TRUE(tree);
    // Blocks are counted from 1 in the message: the main form is 1, the annexes are 2 and 3.
    EXPECT_NE(error.find(u"Uszkodzony blok nr 3"), std::u16string::npos);
    EXPECT_NE(error.find(utf8ToUtf16(file)), std::u16string::npos);
}

} // namespace
