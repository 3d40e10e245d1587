// The choice of a saved set: persons and their files, filters, the checks of "OK" and deleting.

#include "desktop/app/catalogue/SavedReturnChoice.h"

#include "base/formats/W7QFile.h"
#include "base/program/UiServices.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace vimo::app {
namespace {

namespace fs = std::filesystem;

// The folder is named by the process number alone, so the tests of one process use it in turn,
// each emptying it before and after. The recorder keeps the messages in entries and takes the
// replies to questions from answers.
class SavedReturnChoiceTest : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vimo-choice-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        folder = utf8ToUtf16(dir.string());
    }
    void TearDown() override { fs::remove_all(dir); }
    // Writes only the data file and no catalogue entry, so the persons can appear only through the
    // rebuild that the choice starts. This form holds the surname in field 7 and the first name in
    // field 8.
    void write(const char* name, const char16_t* id, const char16_t* surname,
               const char16_t* first) {
        TW7QFile w(folder + u"/" + utf8ToUtf16(name), true);
        w.Clear();
        w.AddBlock(
            std::vector<std::u16string>{u"[BEGINDATA]", u"[Files]", u"ProjectSymbol=PIT38_11A",
                                        u"[FormulData]", u"1=" + std::u16string(id),
                                        u"7=\"" + std::u16string(surname) + u"\"",
                                        u"8=\"" + std::u16string(first) + u"\"", u"[ENDDATA]"},
            true, u"", false);
        w.Save();
    }
    RecordingUiServices ui;
    fs::path dir;
    std::u16string folder;
};

using Texts = std::vector<std::u16string>;

// Year 0 opens the 2016 catalogue. Nowak is listed first although neither file names nor
// identifiers ask for that: the order is that of the shown names.
TEST_F(SavedReturnChoiceTest, AFirstShowRebuildsAndListsPersonsAndTheirFiles) {
    write("b.VIMO2016NG", u"22222222222", u"NOWAK", u"ADAM");
    write("a.VIMO2016NG", u"11111111111", u"ZIELIŃSKA", u"EWA");
    write("c.VIMO2016NG", u"22222222222", u"NOWAK", u"ADAM");
    TSavedReturnChoice choice(folder, 0);
    EXPECT_EQ(choice.SaveVersion(), 1);
    EXPECT_EQ(choice.Persons(), (Texts{u"Nowak Adam 22222222222", u"Zielińska Ewa 11111111111"}));
    choice.SetPersonFilter(u"zielińska");
    EXPECT_EQ(choice.Persons(), Texts{u"Zielińska Ewa 11111111111"});
    choice.SetPersonFilter(u"");
    choice.SelectPerson(0);
    EXPECT_EQ(choice.DajIDPodatnika(), u"22222222222_NOWAK_ADAM");
    EXPECT_EQ(choice.Files().size(), 2u);
    // Nowak has two files, so none is selected yet. The filter leaves only "c", which is then
    // selected without SelectFile, and FileName and Accept can work.
    choice.SetFileFilter(u"c");
    EXPECT_EQ(choice.Files(), Texts{u"c"});
    EXPECT_EQ(choice.FileName(), folder + u"/c.VIMO2016NG");
    EXPECT_TRUE(choice.Accept());
    EXPECT_TRUE(ui.entries.empty());
}

TEST_F(SavedReturnChoiceTest, OkNeedsAPersonAndAFileThatStillExists) {
    write("a.VIMO2016NG", u"11111111111", u"ZIELIŃSKA", u"EWA");
    TSavedReturnChoice choice(folder, 2016);
    EXPECT_FALSE(choice.Accept());
    choice.SelectPerson(0);
    // The only file was selected as soon as the person was, so it has to be deselected to reach
    // the second message.
    choice.SelectFile(-1);
    EXPECT_FALSE(choice.Accept());
    choice.SelectFile(0);
    fs::remove(dir / "a.VIMO2016NG");
    EXPECT_FALSE(choice.Accept());
    ASSERT_EQ(ui.entries.size(), 3u);
    EXPECT_EQ(ui.entries[0].text, u"Nie wybrano podatnika.");
    EXPECT_EQ(ui.entries[1].text, u"Nie wybrano formularza.");
    EXPECT_EQ(ui.entries[2].text,
              u"Wybranego pliku nie ma już na dysku w zapamiętanej lokalizacji!");
    // The failed check took the entry out of the catalogue; as it was the person's only file, the
    // person is gone from the list as well.
    EXPECT_TRUE(choice.Persons().empty());
}

TEST_F(SavedReturnChoiceTest, DeletingAsksAndRemovesTheFileFromDiskAndList) {
    write("a.VIMO2016NG", u"11111111111", u"ZIELIŃSKA", u"EWA");
    write("b.VIMO2016NG", u"11111111111", u"ZIELIŃSKA", u"EWA");
    TSavedReturnChoice choice(folder, 2016);
    choice.SelectPerson(0);
    choice.SelectFile(0);
    // One reply for each Delete: the first refuses, the second agrees. The refusal returns before
    // any reload, so the second call still asks about the same file.
    ui.answers = {false, true};
    EXPECT_FALSE(choice.Delete());
    EXPECT_TRUE(fs::exists(dir / "a.VIMO2016NG"));
    EXPECT_TRUE(choice.Delete());
    EXPECT_FALSE(fs::exists(dir / "a.VIMO2016NG"));
    EXPECT_EQ(ui.entries[0].text, u"Czy usunąć plik: \"" + folder + u"/a.VIMO2016NG\"?");
    // The other file keeps the person in the catalogue, so the selection survives the reload and
    // the file list shows what is left.
    EXPECT_EQ(choice.DajIDPodatnika(), u"11111111111_ZIELIŃSKA_EWA");
    EXPECT_EQ(choice.Files(), Texts{u"b"});
}

} // namespace
} // namespace vimo::app

namespace vimo::app {
namespace {

// A documents folder that does not exist yet holds no set: the choice lists nobody, says
// nothing and leaves no catalogue anywhere; the year box changes nothing of that.
TEST_F(SavedReturnChoiceTest, AFolderNotMadeYetListsNobodyWithoutMessages) {
    RecordingUiServices ui;
    const fs::path missing = dir / "Dokumenty";
    TSavedReturnChoice choice(utf8ToUtf16(missing.string()), 0);
    EXPECT_TRUE(choice.Persons().empty());
    // The choice started with 2016, so this is a real change of year and loads the lists again
    // instead of returning early.
    choice.SetRok(2015);
    EXPECT_TRUE(choice.Persons().empty());
    // Even a rebuild asked for outright stops at the missing folder, so no index file and no
    // folder is made.
    choice.Rebuild();
    EXPECT_TRUE(ui.entries.empty());
    EXPECT_FALSE(fs::exists(missing));
}

} // namespace
} // namespace vimo::app
