// The catalogue of saved sets over a temporary documents folder: filing, re-filing, removal,
// the person filter, name case and the rebuild with its early stop.

#include "base/formats/AnsiCodePage.h"
#include "base/formats/W7QFile.h"
#include "base/ini/IniFile.h"
#include "desktop/app/catalogue/ReturnCatalogue.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vimo::app {
namespace {

namespace fs = std::filesystem;

struct Person {
    std::u16string id, surname, firstName;
};

// The person fields of this form are 1, 11 and 12 for the taxpayer and 2, 24 and 25 for the
// spouse. A null spouse leaves out all three lines, so the block names one person only.
std::vector<std::u16string> pit37Block(const Person& taxpayer, const Person* spouse) {
    std::vector<std::u16string> lines = {u"[BEGINDATA]",
                                         u"[Files]",
                                         u"ProjectSymbol=PIT37_23",
                                         u"ProjectFileName=PIT37_23.ZrDEF",
                                         u"[PARAM]",
                                         u"ALIAS=PIT37_23",
                                         u"[FormulData]",
                                         u"65535=3"};
    lines.push_back(u"1=" + taxpayer.id);
    lines.push_back(u"11=\"" + taxpayer.surname + u"\"");
    lines.push_back(u"12=\"" + taxpayer.firstName + u"\"");
    if (spouse != nullptr) {
        lines.push_back(u"2=" + spouse->id);
        lines.push_back(u"24=\"" + spouse->surname + u"\"");
        lines.push_back(u"25=\"" + spouse->firstName + u"\"");
    }
    lines.push_back(u"[ENDDATA]");
    return lines;
}

// Each test works in a folder of its own, with the process number and the test name in the
// folder's name, so tests run at the same time in several processes do not meet.
class ReturnCatalogueTest : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("vimo-catalogue-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers of an earlier run with the same process number would be indexed as well, so
        // they go first.
        fs::remove_all(dir);
        fs::create_directories(dir);
        folder = utf8ToUtf16(dir.string());
    }
    void TearDown() override { fs::remove_all(dir); }

    // Writes a data file and files it in the 2016 catalogue, as saving does. The return value is
    // the full name that the removal and key functions take.
    std::u16string save(const std::u16string& name, const Person& taxpayer,
                        const Person* spouse = nullptr) {
        const std::u16string file = folder + u"/" + name;
        {
            // The inner block destroys the writer before the file is read again for the catalogue.
            TW7QFile w(file, true);
            w.Clear();
            w.AddBlock(pit37Block(taxpayer, spouse), true, u"", false);
            // A second block of a form that is not catalogued: it must add no person, or the tests
            // that compare the whole "podatnicy" section would find an extra line.
            w.AddBlock(std::vector<std::u16string>{u"[BEGINDATA]", u"[Files]",
                                                   u"ProjectSymbol=PITO_22", u"[ENDDATA]"},
                       true, u"", false);
            w.Save();
        }
        ReindexReturnFile(folder, file, u"VIMO2016NG");
        return file;
    }
    // The catalogue's lines as the file holds them, in the ANSI code page.
    std::vector<std::u16string> catalogueLines() {
        std::ifstream in(dir / "VIMO2016NG.index", std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        // Kept as bytes for the test that checks how a letter is encoded; it holds what the last
        // call read.
        rawBytes = ss.str();
        std::vector<std::u16string> out;
        std::u16string text = ansiToUnicode(rawBytes);
        size_t at = 0;
        while (at < text.size()) {
            size_t end = text.find_first_of(u"\r\n", at);
            if (end == std::u16string::npos) {
                end = text.size();
            }
            // Either line-end character ends a line and empty pieces are dropped. For "a\r\nb" the
            // cuts give "a", then nothing between "\r" and "\n", then "b".
            if (end > at) {
                out.push_back(text.substr(at, end - at));
            }
            at = end + 1;
        }
        return out;
    }
    // Collects the lines between the named header and the next one. A missing section and an empty
    // one both give an empty list, so these tests do not tell them apart.
    std::vector<std::u16string> section(const std::u16string& name) {
        std::vector<std::u16string> out;
        bool in = false;
        for (const std::u16string& line : catalogueLines()) {
            if (!line.empty() && line[0] == u'[') {
                in = line == u"[" + name + u"]";
            } else if (in) {
                out.push_back(line);
            }
        }
        return out;
    }

    fs::path dir;
    // Without a separator at the end; save adds the "/" itself.
    std::u16string folder;
    std::string rawBytes;
    const Person jan{u"12345678901", u"KOWALSKI", u"JAN"};
    const Person anna{u"98765432109", u"KOWALSKA", u"ANNA"};
};

using Lines = std::vector<std::u16string>;

// One file is listed under both persons, with the taxpayer first. The keys keep the capitals of
// the data file, and only the shown names are put in name case.
TEST_F(ReturnCatalogueTest, AJointReturnFilesBothSpousesUnderOneFile) {
    save(u"Kowalscy.VIMO2016NG", jan, &anna);
    EXPECT_EQ(section(u"podatnicy"),
              (Lines{u"12345678901_KOWALSKI_JAN=Kowalski Jan 12345678901",
                     u"98765432109_KOWALSKA_ANNA=Kowalska Anna 98765432109"}));
    EXPECT_EQ(section(u"formul_12345678901_KOWALSKI_JAN"), Lines{u"Kowalscy.VIMO2016NG=Kowalscy"});
    EXPECT_EQ(section(u"formul_98765432109_KOWALSKA_ANNA"), Lines{u"Kowalscy.VIMO2016NG=Kowalscy"});
}

// The second save has no spouse. Her only entry goes with the old ones, and since no file names
// her any more she must leave "podatnicy" too.
TEST_F(ReturnCatalogueTest, SavingAgainUnderTheSameNameReplacesTheEntries) {
    save(u"Kowalscy.VIMO2016NG", jan, &anna);
    save(u"Kowalscy.VIMO2016NG", jan);
    EXPECT_EQ(section(u"podatnicy"), Lines{u"12345678901_KOWALSKI_JAN=Kowalski Jan 12345678901"});
    EXPECT_EQ(section(u"formul_12345678901_KOWALSKI_JAN"), Lines{u"Kowalscy.VIMO2016NG=Kowalscy"});
    EXPECT_TRUE(section(u"formul_98765432109_KOWALSKA_ANNA").empty());
}

// A "=" in the key would end it too early when the line is read, so the key holds "ţ" while the
// shown name after the separator keeps its "=".
TEST_F(ReturnCatalogueTest, AnEqualsSignInAFileNameIsStoredAsTheStandInAndComesBack) {
    const std::u16string file = save(u"a=b.VIMO2016NG", jan);
    const Lines files = section(u"formul_12345678901_KOWALSKI_JAN");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0], u"a\u0163b.VIMO2016NG=a=b");
    // In the ANSI code page 1250 "ţ" is the byte FE. The literal is split because a hex escape
    // takes every hex digit that follows, and the "b" would become part of it.
    EXPECT_NE(rawBytes.find("a\xFE"
                            "b.VIMO2016NG"),
              std::string::npos);
    // The line holds two "=" signs; the first ends the key, the second belongs to the shown name.
    const std::u16string key = files[0].substr(0, files[0].find(u'='));
    EXPECT_EQ(FileOfCatalogueKey(folder, key), file);
}

// Saving writes the key with "/" and reading takes both separators. Parent steps, an absolute path
// and an empty key must all give an empty name, since the result is used to open and delete files.
TEST_F(ReturnCatalogueTest, KeysWithBackslashesAreUnderstoodAndNoKeyLeavesTheFolder) {
    fs::create_directories(dir / "rok");
    const std::u16string file = save(u"rok/Jan.VIMO2016NG", jan);
    EXPECT_EQ(section(u"formul_12345678901_KOWALSKI_JAN"), Lines{u"rok/Jan.VIMO2016NG=Jan"});
    EXPECT_EQ(FileOfCatalogueKey(folder, u"rok\\Jan.VIMO2016NG"), file);
    for (const char16_t* key : {u"../x.VIMO2016NG", u"..\\x.VIMO2016NG", u"/etc/passwd", u""}) {
        EXPECT_EQ(FileOfCatalogueKey(folder, key), u"") << utf16ToUtf8(key);
    }
    {
        // A catalogue made on the other system names the same file with a backslash.
        zoq::TIniFile ini(ReturnIndexFileName(folder, u"VIMO2016NG"), zoq::kIniDiscardContent);
        // Swaps the entry for one with a backslash. The block ends before the removal, which opens
        // the same catalogue itself.
        ini.DeleteKey(u"formul_12345678901_KOWALSKI_JAN", u"rok/Jan.VIMO2016NG");
        ini.WriteString(u"formul_12345678901_KOWALSKI_JAN", u"rok\\Jan.VIMO2016NG", u"Jan");
        ini.Flush();
    }
    // The file is given with "/" while the entry has "\", so the removal has to treat both as the
    // same file. Year 0 lies outside 2007 to 2016 and so means the current edition, here the one
    // that save filed under.
    RemoveReturnFromIndex(folder, file, 0);
    EXPECT_TRUE(section(u"podatnicy").empty());
}

// The person stays as long as one file is left: after the first removal Jan2 still holds him, and
// only the second takes his line away. The data file itself goes from the disk too.
TEST_F(ReturnCatalogueTest, DeletingThePersonsLastFileRemovesThePerson) {
    const std::u16string first = save(u"Jan1.VIMO2016NG", jan);
    const std::u16string second = save(u"Jan2.VIMO2016NG", jan);
    RemoveReturnFromIndex(folder, first, 2016);
    EXPECT_FALSE(fs::exists(utf16ToUtf8(first)));
    EXPECT_EQ(section(u"podatnicy").size(), 1u);
    EXPECT_EQ(section(u"formul_12345678901_KOWALSKI_JAN"), Lines{u"Jan2.VIMO2016NG=Jan2"});
    RemoveReturnFromIndex(folder, second, 2016);
    EXPECT_TRUE(section(u"podatnicy").empty());
    EXPECT_TRUE(section(u"formul_12345678901_KOWALSKI_JAN").empty());
}

// Capitals follow the "-" as well as the blank, and Polish letters change case like the others.
// Empty person fields give the identifier "?" with the fixed name for unknown persons.
TEST_F(ReturnCatalogueTest, PersonsAreNamedInNameCaseAndUnknownsGetTheirOwnName) {
    save(u"Lukasz.VIMO2016NG", {u"11111111111", u"ŁĄCKI-ŻAK", u"ŁUKASZ"});
    save(u"Nikt.VIMO2016NG", {u"", u"", u""});
    EXPECT_EQ(section(u"podatnicy"),
              (Lines{u"11111111111_ŁĄCKI-ŻAK_ŁUKASZ=Łącki-Żak Łukasz 11111111111",
                     u"?=- Nieznany podatnik -"}));
    EXPECT_EQ(NameCase(u"jan MARIA de la rosa"), u"Jan Maria De La Rosa");
}

// Only the line loses its blanks, the filter keeps its own. The shown half becomes
// "KOWALSKIJAN12345678901", so "kowalskijan" is found and "kowalski jan" is not; "45678" is found
// within the identifier.
TEST(ReturnCatalogueFilter, TheSurnameFindsThePersonTheFullNameDoesNot) {
    const std::u16string line = u"12345678901_KOWALSKI_JAN=Kowalski Jan 12345678901";
    struct Case {
        const char16_t* filter;
        bool passes;
    };
    for (const Case& c : {Case{u"", true}, Case{u"kowalski", true}, Case{u"KoWaLsKi", true},
                          Case{u"kowalskijan", true}, Case{u"kowalski jan", false},
                          Case{u"nowak", false}, Case{u"45678", true}}) {
        EXPECT_EQ(PersonFilterPasses(c.filter, line), c.passes) << utf16ToUtf8(c.filter);
    }
    // Cut after the first "=", the rest "a=b" is shown whole, with its own "=" kept.
    EXPECT_EQ(ShownTextOfLine(u"a\u0163b.VIMO2016NG=a=b"), u"a=b");
}

TEST_F(ReturnCatalogueTest, AStoppedRebuildKeepsPersonsNotReachedAndAsksForAnotherRebuild) {
    for (int i = 0; i < 50; ++i) {
        // Numbers from 10 to 59 have two digits, so each identifier comes out at eleven digits,
        // for example 00000000010.
        const std::u16string n = utf8ToUtf16(std::to_string(10 + i));
        save(u"P" + n + u".VIMO2016NG", {u"000000000" + n, u"NOWAK" + n, u"ADAM"});
    }
    ASSERT_EQ(section(u"podatnicy").size(), 50u);
    // A person whose file was deleted outside the program.
    save(u"Gone.VIMO2016NG", jan);
    fs::remove(dir / "Gone.VIMO2016NG");

    // The counter is shared by the whole process; a count left by another rebuild would move the
    // showings away from the 1st and 11th file.
    IndexedFileCounter() = 0;
    int steps = 0;
    std::vector<std::u16string> shown;
    // The progress window shows itself at the 1st, 11th, ... file; "Przerwij" at the second
    // showing stops before that file.
    const bool done =
        Synchronizuj(folder, folder, u"VIMO2016NG", false, [&](const std::u16string& f) {
            ++steps;
            // Counts 1 and 11 give the remainder 1. The first showing goes on, the second returns
            // true, so the step is called 11 times and the 11th file is not filed.
            if (++IndexedFileCounter() % 10 != 1) {
                return false;
            }
            shown.push_back(f);
            return shown.size() == 2;
        });
    EXPECT_FALSE(done);
    EXPECT_EQ(steps, 11);
    // The 50 saved persons and the one whose file is gone: a rebuild that did not see every file
    // cannot know who is without one, so it removes nobody.
    EXPECT_EQ(section(u"podatnicy").size(), 51u);
    EXPECT_TRUE(section(u"param").empty());

    // Run to its end, the rebuild drops the person whose file is gone and records "ver".
    EXPECT_TRUE(Synchronizuj(folder, folder, u"VIMO2016NG", false));
    EXPECT_EQ(section(u"podatnicy").size(), 50u);
    EXPECT_EQ(section(u"param"), Lines{u"ver=1"});

    // "&Aktualizuj listę" empties the catalogue first: stopped, it still keeps everyone.
    const Lines files = section(u"formul_000000000" + utf8ToUtf16("59") + u"_NOWAK59_ADAM");
    ASSERT_EQ(files.size(), 1u);
    // Stops at the third file, so at most two are filed anew after the clearing; the other persons
    // and their files must come back from the former entries. "ver" was 1 before and must be gone
    // afterwards.
    EXPECT_FALSE(Synchronizuj(folder, folder, u"VIMO2016NG", true,
                              [n = 0](const std::u16string&) mutable { return ++n == 3; }));
    EXPECT_EQ(section(u"podatnicy").size(), 50u);
    EXPECT_EQ(section(u"formul_000000000" + utf8ToUtf16("59") + u"_NOWAK59_ADAM"), files);
    EXPECT_TRUE(section(u"param").empty());
}

} // namespace
} // namespace vimo::app
