/*
 * Runs TGlobalRec against an absent library, an unloadable file, the real directory and an older
 * build, and checks both what the lookups answer and what the user is told. Each test works in a
 * temporary folder of its own, while the recording services collect messages, so that expected
 * silence can be checked as well. The real-directory test also passes its record to the form
 * modules and clears it there again at the end.
 */
#include "base/program/UiServices.h"
#include "desktop/calc/modules/OutsideLinks.h"
#include "desktop/imports/URVADLoad.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace vimo::imports {
namespace test {
// The answer serves both as a place for TGlobalRec and as the argument of DynamicLibrary, so that
// the two open the same library.
const char* fakeURVAD();
}
namespace {

namespace fs = std::filesystem;

class URVADLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep apart the folders of tests that run at the same
        // time in separate processes.
        dir_ = fs::temp_directory_path() /
               ("urvad_load_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string realLibrary() const { return std::string(VIMO_LIB_DIR) + "/libURVAD.so"; }

    fs::path dir_;
    // Installs itself when the fixture is built, before SetUp, and restores the former services
    // after TearDown.
    RecordingUiServices ui_;
};

TEST_F(URVADLoadTest, AMissingLibraryIsReportedOnceAndLooksUpNothing) {
    const std::string place = (dir_ / "libURVAD.so").string();
    // The place is given twice to show that duplicates are dropped. Four lookups follow, yet one
    // message is expected, so the failed load has to be remembered.
    TGlobalRec rec({place, place}, "/opt/vimo/libVimo2016NG.so");
    EXPECT_EQ(rec.TaxOfficeNameTable(), nullptr);
    EXPECT_EQ(rec.TaxOfficeNameCount(), 0);
    EXPECT_EQ(rec.TaxOfficeHeadByCode(u"0202"), u"");
    EXPECT_FALSE(rec.TaxOfficeCodeList());
    ASSERT_EQ(ui_.entries.size(), 1u) << "later uses show nothing";
    EXPECT_EQ(ui_.entries[0].caption, u"UWAGA!");
    EXPECT_EQ(ui_.entries[0].text,
              u16("/opt/vimo/libVimo2016NG.so: Brak biblioteki urzędów skarbowych: " + place + "."))
        << "the same place is named once";
}

TEST_F(URVADLoadTest, EveryFailedPlaceIsListedWithItsReason) {
    const std::string broken = (dir_ / "a" / "libURVAD.so").string();
    fs::create_directories(dir_ / "a");
    // The file exists but is no library, so its reason reads "Błąd ładowania", while the absent
    // file below gets "Brak".
    std::ofstream(broken) << "not a library";
    const std::string missing = (dir_ / "b" / "libURVAD.so").string();
    TGlobalRec rec({broken, missing}, "/p/vimo2016ng");
    EXPECT_FALSE(rec.LoadLib());
    ASSERT_EQ(ui_.entries.size(), 1u);
    EXPECT_EQ(ui_.entries[0].text,
              u16("/p/vimo2016ng: Błąd ładowania biblioteki urzędów skarbowych: " + broken +
                  ",\r\n/p/vimo2016ng: Brak biblioteki urzędów skarbowych: " + missing + "."));
}

TEST_F(URVADLoadTest, TheRealDirectoryServesTheLookups) {
    TGlobalRec rec({realLibrary()}, "/p/vimo2016ng");
    // Row 0 of the name table is a header, so 400 offices make 401 rows. The code list below has
    // no header and counts 400.
    EXPECT_EQ(rec.TaxOfficeNameCount(), 401);
    const TRTabWyboruWS* table = rec.TaxOfficeNameTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(std::u16string(table[0].o), u16("Urzędy skarbowe"));
    EXPECT_EQ(rec.TaxOfficeHeadByCode(u"0202"), u16("NACZELNIK URZĘDU SKARBOWEGO W BOLESŁAWCU"));
    EXPECT_EQ(rec.TaxOfficeCodeByHeadName(u16("NACZELNIK URZĘDU SKARBOWEGO W BOLESŁAWCU")),
              u"0202");
    EXPECT_EQ(rec.TaxOfficeCodeByName(u16("URZĄD SKARBOWY W BOLESŁAWCU")), u"0202");
    EXPECT_EQ(rec.TaxOfficeAccountByName(u16("URZĄD SKARBOWY W BOLESŁAWCU")), u"");
    ComPtr<IStringList> codes = rec.TaxOfficeCodeList();
    ASSERT_TRUE(codes);
    EXPECT_EQ(codes->Count(), 400);
    // Since codes still holds a reference, its address cannot be reused by a new list, and equal
    // pointers do mean the same object.
    EXPECT_EQ(rec.TaxOfficeCodeList().get(), codes.get()) << "the list is asked for once";
    EXPECT_TRUE(ui_.entries.empty());

    // The form modules see the same directory: a header and 400 offices to choose from.
    InstallTaxOfficeDirectory(rec);
    const calc::TTabWyboruDyn* names = calc::modules::TaxOfficeNameTable();
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->size(), 401u);
    // The count leaves out the header that names->size() includes, so the first office stands at
    // index 1.
    EXPECT_EQ(calc::modules::TaxOfficeNameCount(), 400);
    EXPECT_EQ((*names)[1].o, u16("URZĄD SKARBOWY W BOLESŁAWCU"));
    // Cleared while rec, a local of this test, still exists, so that later tests in the process do
    // not find it installed.
    calc::modules::SetTaxOfficeDirectory(nullptr);
}

TEST_F(URVADLoadTest, AnOlderLibraryServesTheCodeListUnderItsOtherName) {
    TGlobalRec rec({test::fakeURVAD()}, "/p/vimo2016ng");
    ComPtr<IStringList> first = rec.TaxOfficeCodeList();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Count(), 1);
    ComPtr<IStringList> second = rec.TaxOfficeCodeList();
    EXPECT_EQ(second.get(), first.get());
    // A second handle on the same library reads the counter that rec raised: two TaxOfficeCodeList
    // calls, one call of the export.
    DynamicLibrary same(test::fakeURVAD());
    EXPECT_EQ(same.get<int32_t (*)()>("FakeListCalls")(), 1);
    EXPECT_EQ(rec.TaxOfficeNameTable(), nullptr) << "a missing export answers nothing";
    EXPECT_TRUE(ui_.entries.empty());
}

// The program never loads a library from the current folder: only its own module folder and
// the executable's folder are tried, by absolute path.
TEST_F(URVADLoadTest, ACopyInTheCurrentFolderIsNeverLoaded) {
    // The copy is a loadable library, so it is the choice of places that has to keep it out.
    fs::copy_file(realLibrary(), dir_ / "libURVAD.so");
    const fs::path old = fs::current_path();
    fs::current_path(dir_);
    // Built after the folder change, so that both the choice of places and the load run with dir_
    // as the current folder.
    TGlobalRec rec;
    const bool loaded = rec.LoadLib();
    // Put back before TearDown removes dir_, so the process does not stay in a deleted folder.
    fs::current_path(old);
    for (const std::string& place : rec.Places()) {
        EXPECT_EQ(place.front(), '/');
        EXPECT_NE(fs::path(place).parent_path(), dir_);
    }
    // The test program's folder holds no directory library.
    EXPECT_FALSE(loaded);
    ASSERT_EQ(ui_.entries.size(), 1u);
    EXPECT_EQ(ui_.entries[0].text.find(u16(dir_.string())), std::u16string::npos);
}

} // namespace
} // namespace vimo::imports
