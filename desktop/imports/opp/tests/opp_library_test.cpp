/*
 * Checks how an OPP library is sought beside the program and how a TSpisOPP built on it serves
 * texts, banners and archives. Stub libraries lie in one folder per situation under
 * fakeOPPLibraryDir(), so a test chooses its case by folder name. Lists of two entries are built
 * with a fixed pick, since the constructor would otherwise shuffle them.
 */
#include "desktop/imports/opp/OPPLibrary.h"
#include "desktop/imports/opp/SpisOPP.h"

#include "base/containers/MemFileBuffer.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Declared at global scope, so its definition must also stand outside vimo.
const char* fakeOPPLibraryDir();

namespace vimo {
namespace {

std::string caseDir(const char* name) {
    return std::string(fakeOPPLibraryDir()) + "/" + name;
}

// Uses EXPECT because ASSERT returns without a value and can't stand in a function with a result;
// callers must check for null themselves.
std::shared_ptr<const TOPPLibrary> fullLibrary() {
    std::shared_ptr<const TOPPLibrary> lib = FindOPPLibrary(caseDir("ex-ok"), "vimo2016ng");
    EXPECT_NE(lib, nullptr);
    return lib;
}

// Always takes the first line left, which keeps the register order.
size_t pickFirst(size_t) {
    return 0;
}

TEST(OPPLibraryTest, CandidatesAreTheProgramsNameBesideItInOrder) {
    EXPECT_EQ(OPPLibraryCandidates("/opt/vimo", "vimo2016ng"),
              (std::vector<std::string>{"/opt/vimo/libvimo2016ngOPPEx.so",
                                        "/opt/vimo/libvimo2016ngOPP.so"}));
    EXPECT_EQ(OPPLibraryCandidates("/opt/vimo/", "prog"),
              (std::vector<std::string>{"/opt/vimo/libprogOPPEx.so", "/opt/vimo/libprogOPP.so"}));
    // Never relative to the working folder, never a name reaching into another folder.
    EXPECT_TRUE(OPPLibraryCandidates("opt/vimo", "vimo2016ng").empty());
    EXPECT_TRUE(OPPLibraryCandidates("", "vimo2016ng").empty());
    EXPECT_TRUE(OPPLibraryCandidates("/opt/vimo", "../x").empty());
    EXPECT_TRUE(OPPLibraryCandidates("/opt/vimo", "").empty());
}

TEST(OPPLibraryTest, TheFirstAcceptedLibraryServesAndARefusedOneIsPassedOver) {
    struct Case {
        const char* dir;
        const char* acceptedFile; // nullptr: none, the program's own register serves
    };
    // In empty-then-ok the expected file is the second candidate, so a refused first one must not
    // end the search.
    const Case cases[] = {
        {"ex-ok", "libvimo2016ngOPPEx.so"},
        {"plain-ok", "libvimo2016ngOPP.so"},
        {"ex-empty", nullptr},     // the export, but no register
        {"ex-no-export", nullptr}, // a library without the export
        {"empty-then-ok", "libvimo2016ngOPP.so"},
        {"no-such-folder", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        const std::unique_ptr<TOPPLibrary> lib = FindOPPLibrary(caseDir(c.dir), "vimo2016ng");
        if (!c.acceptedFile) {
            EXPECT_EQ(lib, nullptr);
            continue;
        }
        ASSERT_NE(lib, nullptr);
        EXPECT_EQ(lib->Path(), caseDir(c.dir) + "/" + c.acceptedFile);
        // The register text ends with a line break, which must not count as a third, empty line.
        ASSERT_EQ(lib->RegisterLines().size(), 2u);
        EXPECT_TRUE(lib->RegisterLines()[0].starts_with(u"41,0000900141,"));
    }
    // Another program's name finds nothing beside it.
    EXPECT_EQ(FindOPPLibrary(caseDir("ex-ok"), "inny"), nullptr);
}

TEST(OPPLibraryTest, ResourcesAreAskedForByNameWithDotsAsUnderscores) {
    const std::shared_ptr<const TOPPLibrary> lib = fullLibrary();
    ASSERT_NE(lib, nullptr);
    // The starting x shows that Resource appends; the request itself has a dot and small letters
    // while the stub's name is SPISOPP_CSS.
    std::string bytes = "x";
    EXPECT_TRUE(lib->Resource(u"spisopp.css", bytes));
    EXPECT_EQ(bytes, "xbody { color: black }");
    bytes.clear();
    EXPECT_FALSE(lib->Resource(u"nothing.css", bytes));
    EXPECT_FALSE(lib->Resource(u"", bytes));
    // A refused request must leave the buffer as it was.
    EXPECT_TRUE(bytes.empty());
}

TEST(OPPLibraryTest, TheLibrarysRegisterTakesTextsBannersAndArchivesFromIt) {
    const TSpisOPP spis = TSpisOPP::FromLibrary(fullLibrary(), u"", false, pickFirst);
    ASSERT_NE(spis.Library(), nullptr);
    ASSERT_EQ(spis.Count(), 2);
    const int first = spis.IndexByKRS(u"0000900141");
    const int second = spis.IndexByKRS(u"0000900142");
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_EQ(spis.DajTextOPP(first), u"<p size=\"5\">Opis z biblioteki</p>");
    // A text the library lacks and the program's folder lacks as well shows nothing.
    EXPECT_EQ(spis.DajTextOPP(second), u"");
    std::string banner;
    EXPECT_TRUE(spis.ResourceBytes(u"bn41_gif", banner));
    EXPECT_EQ(banner, "GIF89a-fake");
    // Field 19 holds bibl, which becomes bibl.hta and is found as BIBL_HTA; the second entry has
    // no archive name.
    EXPECT_TRUE(spis.HTAExists(u"0000900141"));
    EXPECT_FALSE(spis.HTAExists(u"0000900142"));

    const std::u16string page = spis.BuildOPPListPage(1, u"", false);
    EXPECT_NE(page.find(u"<img src=\"res://bn41_gif\">"), std::u16string::npos);
    EXPECT_NE(page.find(u"href=\"cmd://OpenHTA.0000900141\""), std::u16string::npos);
    // The stored paragraph tag has a size attribute; the page drops it and keeps the blank before
    // it.
    EXPECT_NE(page.find(u"<p >Opis z biblioteki</p>"), std::u16string::npos);
}

TEST(OPPLibraryTest, TheLibrarysArchiveIsCopiedIntoTheFileStoreOnce) {
    const TSpisOPP spis = TSpisOPP::FromLibrary(fullLibrary(), u"", false, pickFirst);
    // The file store is shared by the whole process, so the name is cleared before and after.
    DeleteMemFile(u"bibl.hta");
    ASSERT_EQ(GetMemFile(u"bibl.hta"), nullptr);
    ASSERT_TRUE(spis.CopyHTAToMemFile(u"0000900141"));
    const TMemFileStream* stored = GetMemFile(u"bibl.hta");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(std::string(stored->Data.begin(), stored->Data.end()), "archiwum z biblioteki");
    // A file of that name already in the store is kept as it is.
    EXPECT_TRUE(spis.CopyHTAToMemFile(u"0000900141"));
    // The same pointer shows that the second call did not replace the stored file.
    EXPECT_EQ(GetMemFile(u"bibl.hta"), stored);
    DeleteMemFile(u"bibl.hta");
    // No archive named, or an organisation not listed: nothing to copy.
    EXPECT_FALSE(spis.CopyHTAToMemFile(u"0000900142"));
    EXPECT_FALSE(spis.CopyHTAToMemFile(u"0000000000"));
}

TEST(OPPLibraryTest, WithoutALibraryTheProgramsFolderStillServes) {
    const TSpisOPP spis({u"1,0000900001,\"A\",,,,,,,tx1_txt,,,,,,,1,,,"}, u"", false,
                        VIMO_TEST_DATA_DIR);
    EXPECT_EQ(spis.Library(), nullptr);
    std::string bytes;
    EXPECT_TRUE(spis.ResourceBytes(u"tx1_txt", bytes));
    // Refused for its slashes before the file system is asked.
    EXPECT_FALSE(spis.ResourceBytes(u"../data/tx1_txt", bytes));
    // The record has no archive name, so this fails before a library would matter.
    EXPECT_FALSE(spis.CopyHTAToMemFile(u"0000900001"));
}

} // namespace
} // namespace vimo
