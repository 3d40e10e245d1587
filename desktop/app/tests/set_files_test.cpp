// Naming, saving, copying and mailing a set with the UI services recorded and a stand-in for
// the mail program.

#include "desktop/app/SetFiles.h"

#include "base/program/UiServices.h"
#include "base/resources/ResourceMan.h"
#include "base/settings/ApliParams.h"
#include "desktop/app/catalogue/ReturnCatalogue.h"
#include "desktop/docwindow/data/FormulWindowData.h"
#include "desktop/docwindow/data/PlainDocuments.h"
#include "desktop/formdoc/model/FormulData.h"
#include "platform/TextCodec.h"
#include "resources/compiled/FormResources.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace vimo;
using namespace vimo::app;
namespace fs = std::filesystem;

namespace {

// Each test works on a real PIT-37 form in a folder of its own on disk, while the two things a
// person would answer are scripted: the name dialog takes its answers from names, the message
// boxes theirs from ui.choices. What was proposed and what was shown is kept in proposals and
// ui.entries for the checks.
class SetFiles : public ::testing::Test {
protected:
    // The form modules are registered before LoadProject, which finds PIT37_23.ZrDEF through them.
    // The process number and the test's name in the folder's name keep test processes running side
    // by side apart, and the folder is emptied first in case an earlier process had the same
    // number.
    void SetUp() override {
        docwindow::SetProjectResourceModules({&programResources(), &formResources()});
        dir = fs::temp_directory_path() /
              ("vimo-setfiles-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        files.DocumentsFolder = utf8ToUtf16(dir.string());
        // This fixed text stands for the name made from the set's content, so a proposal equal to
        // it shows that the set had no file name yet.
        files.MakeFileNameFromSet = [] { return std::u16string(u"PIT-37, Jan Kowalski"); };
        ASSERT_NE(data.LoadProject(u"PIT37_23", u"PIT37_23.ZrDEF", nullptr, false, false, false),
                  nullptr);
        // The dialog is a hook shared by the whole process. The lambda notes each proposal and
        // takes one entry of names per call; an empty entry is a dialog given up, and so is a call
        // after the entries ran out, which ends a Save asking more often than planned instead of
        // letting it ask for ever.
        SaveSetDialog() = [this](std::u16string_view proposal, bool) {
            proposals.emplace_back(proposal);
            std::optional<TSaveSetAnswer> a;
            if (!names.empty()) {
                if (names.front())
                    a = TSaveSetAnswer{*names.front(), false, {}};
                names.pop_front();
            }
            return a;
        };
    }
    // The hook holds a pointer to this fixture, so it is cleared before the object goes; the form
    // modules are unregistered for the next test.
    void TearDown() override {
        SaveSetDialog() = {};
        docwindow::SetProjectResourceModules({});
        fs::remove_all(dir);
    }
    std::u16string inDir(const char* name) { return utf8ToUtf16((dir / name).string()); }
    // Reads the index from disk on each call, so a check sees what the last save wrote. Before the
    // first save there is no file and the result is an empty text.
    std::string catalogue() {
        std::ifstream in(dir / "VIMO2016NG.index", std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // The order of these members matters: data is constructed from docs, and files from data and
    // docs, so each must be declared after what it is given.
    RecordingUiServices ui;
    docwindow::TPlainDocuments docs;
    docwindow::TFormulWindowData data{docs};
    TReturnSetFiles files{data, docs};
    fs::path dir;
    std::deque<std::optional<std::u16string>> names;
    std::vector<std::u16string> proposals;
};

} // namespace

// The second Save finds names empty and would fail if it asked, so its success and the count of
// proposals staying at 1 both show that a named set is written without a dialog.
TEST_F(SetFiles, ANewSetAsksItsNameANamedSetDoesNot) {
    names = {u"Kowalski"};
    ASSERT_TRUE(files.Save());
    EXPECT_EQ(proposals, (std::vector<std::u16string>{u"PIT-37, Jan Kowalski"}));
    EXPECT_EQ(data.DataFileName(), inDir("Kowalski.VIMO2016NG"));
    EXPECT_TRUE(fs::exists(dir / "Kowalski.VIMO2016NG"));
    EXPECT_NE(catalogue().find("Kowalski.VIMO2016NG=Kowalski"), std::string::npos);
    ASSERT_TRUE(files.Save());
    EXPECT_EQ(proposals.size(), 1u);
}

TEST_F(SetFiles, ReplacedCharactersMakeAnAcceptableName) {
    // Three question marks become three underscores, and the result counts as a name like another:
    // no second question follows.
    names = {u"???"};
    ASSERT_TRUE(files.Save());
    EXPECT_EQ(data.DataFileName(), inDir("___.VIMO2016NG"));
    // Seven characters are replaced one for one here, both slashes among them. Save treats a slash
    // typed in the dialog as a folder instead, which the next test covers.
    EXPECT_EQ(SanitizeSetName(u"a'b\"c:d?e*f\\g/h"), u"a_b_c_d_e_f_g_h");
    // The check takes a full path, so the slashes between folders must not make it fail.
    EXPECT_TRUE(IsValidDataFileName(u"/x/y/ok name.VIMO2016NG"));
    EXPECT_FALSE(IsValidDataFileName(u"/x/y/a<b.VIMO2016NG"));
    EXPECT_FALSE(IsValidDataFileName(u"/x/y/a|b.VIMO2016NG"));
}

// A name holding a folder ("Zapisz jako" with "podatki/Kowalski", either slash) saves into that
// folder when it exists inside the documents folder, and a box names the file in full; any other
// such name is refused with a box naming the folder, the dialog comes back with the name as
// typed, and nothing is written (the slashes used to become "_": "nie_ma_abc" in the documents
// folder, without a word).
TEST_F(SetFiles, ANameHoldingAFolderSavesThereOnlyWhenItExistsInsideTheDocumentsFolder) {
    // Expected paths are built from the resolved folder, because the boxes and the data file name
    // give resolved paths and the temporary folder may itself lie behind a link. This docs hides
    // the fixture's member of the same name.
    const fs::path docs = fs::canonical(dir);
    fs::create_directories(docs / "podatki" / "2016");
    // A neighbour of the documents folder, with a link to it placed inside. A name going through
    // the link looks like one below the documents folder but ends outside it, and must be refused
    // by where it really leads.
    fs::create_directories(dir.parent_path() / (dir.filename().string() + "-obok"));
    fs::create_directory_symlink(dir.parent_path() / (dir.filename().string() + "-obok"),
                                 dir / "dowiazanie");
    const std::string obok = (docs.parent_path() / (docs.filename().string() + "-obok")).string();
    // Names are judged after ".." is worked out: "podatki/2016/../Nowak" is podatki/Nowak and is
    // saved, while "podatki/../../abc" climbs to the documents folder and then to its parent, so
    // the refusal names the parent.
    const struct {
        const char* typed;
        const char* savedAs; // under the documents folder; refused when null
        std::string named;   // what the refusal's box names
        const char* refusal; // its words
    } cases[] = {
        {"podatki/Kowalski", "podatki/Kowalski.VIMO2016NG", "", ""},
        {"podatki\\2016\\Kowalski", "podatki/2016/Kowalski.VIMO2016NG", "", ""},
        {"podatki/2016/../Nowak", "podatki/Nowak.VIMO2016NG", "", ""},
        {"nie_ma/abc", nullptr, (docs / "nie_ma").string(),
         "wskazuje folder, którego nie ma na dysku"},
        {"podatki/nie_ma/abc", nullptr, (docs / "podatki" / "nie_ma").string(),
         "wskazuje folder, którego nie ma na dysku"},
        {"../abc", nullptr, docs.parent_path().string(), "leżący poza folderem"},
        {"podatki/../../abc", nullptr, docs.parent_path().string(), "leżący poza folderem"},
        {"/abc", nullptr, "/", "leżący poza folderem"},
        {"dowiazanie/abc", nullptr, obok, "leżący poza folderem"},
        {"podatki/", nullptr, "", "po nazwie folderu nie wpisano nazwy pliku"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::u16string typed = utf8ToUtf16(c.typed);
        // Without a file name the set is new again and Save has to ask; otherwise the second case
        // would be written silently to the file of the first.
        data.SetDataFileName(u"");
        ui.entries.clear();
        proposals.clear();
        // A refused name comes back to be mended; the person then gives up.
        names = {typed, std::nullopt};
        const bool saved = files.Save();
        EXPECT_EQ(saved, c.savedAs != nullptr);
        // One box in either outcome: the notice of where the file goes, or the refusal. Giving up
        // the dialog afterwards adds none.
        ASSERT_EQ(ui.entries.size(), 1u);
        const std::u16string& box = ui.entries[0].text;
        if (c.savedAs) {
            const std::u16string full = utf8ToUtf16((docs / c.savedAs).string());
            EXPECT_EQ(ui.entries[0].caption, u"Zapisz formularze");
            EXPECT_EQ(box,
                      u"Nazwa pliku wskazuje folder. Zestaw zostanie zapisany w pliku:\n" + full);
            EXPECT_EQ(data.DataFileName(), full);
            EXPECT_TRUE(fs::exists(docs / c.savedAs));
            EXPECT_EQ(proposals.size(), 1u);
            continue;
        }
        EXPECT_EQ(ui.entries[0].caption, u"UWAGA !");
        EXPECT_EQ(ui.entries[0].icon, UiServices::Icon::Error);
        // The refusal has two openings, and both must quote the name just as typed, with its own
        // slashes.
        EXPECT_TRUE(box.starts_with(u"Nazwa pliku: \n" + typed + u"\n") ||
                    box.starts_with(u"W nazwie pliku: \n" + typed + u"\n"))
            << utf16ToUtf8(box);
        EXPECT_NE(box.find(utf8ToUtf16(c.refusal)), std::u16string::npos) << utf16ToUtf8(box);
        // The name ending in a slash has no folder to blame, so its named text is empty and this
        // check is left out.
        if (!c.named.empty()) {
            EXPECT_NE(box.find(u"\n" + utf8ToUtf16(c.named) + u"\n"), std::u16string::npos)
                << utf16ToUtf8(box);
        }
        // The second proposal is the typed name and not the one made from the set, so that it can
        // be corrected.
        EXPECT_EQ(proposals, (std::vector<std::u16string>{u"PIT-37, Jan Kowalski", typed}));
        EXPECT_EQ(data.DataFileName(), u"");
    }
    // Nothing was written under a refused name, nor under its slashes made "_".
    for (const auto& e : fs::recursive_directory_iterator(docs)) {
        if (e.is_regular_file() && e.path().extension() == ".VIMO2016NG") {
            EXPECT_TRUE(e.path().filename() == "Kowalski.VIMO2016NG" ||
                        e.path().filename() == "Nowak.VIMO2016NG")
                << e.path();
        }
    }
    // The walk above does not follow links to folders, so the neighbour behind the link is looked
    // at by itself.
    EXPECT_TRUE(fs::is_empty(obok));
    // The set saved in a folder of the documents folder is in its catalogue.
    EXPECT_NE(catalogue().find("podatki/Kowalski.VIMO2016NG=Kowalski"), std::string::npos);
    // This folder lies beside dir, out of reach of the removal in TearDown.
    fs::remove_all(obok);
}

TEST_F(SetFiles, NoToTheOverwriteQuestionAsksTheNameAgainWithTheSameProposal) {
    std::ofstream(dir / "Jan.VIMO2016NG") << "x";
    names = {u"Jan", u"Jan2"};
    // One answer is enough: Jan2 is not on disk, so the second name raises no question.
    ui.choices = {UiServices::Answer::No};
    ASSERT_TRUE(files.Save());
    EXPECT_EQ(proposals,
              (std::vector<std::u16string>{u"PIT-37, Jan Kowalski", u"PIT-37, Jan Kowalski"}));
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].caption, u"UWAGA !");
    EXPECT_EQ(ui.entries[0].text, u"Plik danych o nazwie: \n" + inDir("Jan.VIMO2016NG") +
                                      u"\njest już na dysku.\n\nCzy nadpisać ?");
    // Tak, Nie and Anuluj with Nie as the default button.
    EXPECT_EQ(ui.entries[0].buttons, UiServices::Buttons::YesNoCancel);
    EXPECT_EQ(ui.entries[0].defaultAnswer, UiServices::Answer::No);
    EXPECT_EQ(ui.entries[0].icon, UiServices::Icon::Question);
    EXPECT_EQ(data.DataFileName(), inDir("Jan2.VIMO2016NG"));
    std::ifstream old(dir / "Jan.VIMO2016NG");
    // The old file still holds its single "x", so the question came before anything was written.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "x");
}

TEST_F(SetFiles, CancelToTheOverwriteQuestionLeavesTheSetUnsavedYesOverwrites) {
    std::ofstream(dir / "Jan.VIMO2016NG") << "x";
    names = {u"Jan"};
    ui.choices = {UiServices::Answer::Cancel};
    EXPECT_FALSE(files.Save());
    // Cancel ends the whole save, whereas No goes back to the name dialog; hence a single
    // proposal. The set stays unnamed, which is why the next Save asks again.
    EXPECT_EQ(proposals.size(), 1u);
    EXPECT_EQ(data.DataFileName(), u"");

    names = {u"Jan"};
    ui.choices = {UiServices::Answer::Yes};
    ASSERT_TRUE(files.Save());
    EXPECT_EQ(data.DataFileName(), inDir("Jan.VIMO2016NG"));
    // The file put there was one byte long, so a greater size means that the set replaced it.
    EXPECT_GT(fs::file_size(dir / "Jan.VIMO2016NG"), 1u);
}

TEST_F(SetFiles, AFolderChosenInTheSaveDialogTakesTheSetAndItsCatalogue) {
    fs::create_directories(dir / "inny");
    // The third part of the answer is a folder, given with its closing slash. It takes the place
    // of DocumentsFolder for this save, and the index is written beside the set.
    SaveSetDialog() = [this](std::u16string_view, bool) {
        return std::optional<TSaveSetAnswer>(
            TSaveSetAnswer{u"Nowak", false, utf8ToUtf16((dir / "inny").string() + "/")});
    };
    ASSERT_TRUE(files.Save());
    EXPECT_EQ(data.DataFileName(), utf8ToUtf16((dir / "inny" / "Nowak.VIMO2016NG").string()));
    EXPECT_TRUE(fs::exists(dir / "inny" / "VIMO2016NG.index"));
}

TEST_F(SetFiles, RenamingTheFileMovesTheSetAndItsCatalogueEntry) {
    names = {u"Stary"};
    ASSERT_TRUE(files.Save());
    bool offered = false;
    SaveSetDialog() = [&](std::u16string_view proposal, bool showRenameChoice) {
        // A set that has a file is proposed under that file's name without the extension, not
        // under the name made from its content.
        EXPECT_EQ(proposal, u"Stary");
        offered = showRenameChoice;
        // The second part of the answer, true here, asks for the file to be renamed. The old file
        // and its index line must then both go, or the catalogue would list a set that is no
        // longer there.
        return std::optional<TSaveSetAnswer>(TSaveSetAnswer{u"Nowy", true, {}});
    };
    ASSERT_TRUE(files.SaveAs());
    EXPECT_TRUE(offered);
    EXPECT_EQ(data.DataFileName(), inDir("Nowy.VIMO2016NG"));
    EXPECT_TRUE(fs::exists(dir / "Nowy.VIMO2016NG"));
    EXPECT_FALSE(fs::exists(dir / "Stary.VIMO2016NG"));
    EXPECT_EQ(catalogue().find("Stary.VIMO2016NG"), std::string::npos);
    EXPECT_NE(catalogue().find("Nowy.VIMO2016NG=Nowy"), std::string::npos);
}

TEST_F(SetFiles, ACopyToAnotherFileLeavesTheSetOnItsFile) {
    // The first name serves Save, the second SaveToFile.
    names = {u"Stary", u"Kopia"};
    ASSERT_TRUE(files.Save());
    ASSERT_TRUE(files.SaveToFile());
    EXPECT_EQ(proposals.back(), u"Stary");
    EXPECT_EQ(data.DataFileName(), inDir("Stary.VIMO2016NG"));
    EXPECT_TRUE(fs::exists(dir / "Kopia.VIMO2016NG"));
    EXPECT_NE(catalogue().find("Kopia.VIMO2016NG=Kopia"), std::string::npos);
    // Left set after the copy, this flag would outlast the operation it belongs to.
    EXPECT_FALSE(data.IsSaveAs);
}

TEST_F(SetFiles, AFirstSaveMakesTheWholeMissingDocumentsFolder) {
    // On a first start neither the documents folder nor its parent exists yet.
    files.DocumentsFolder = utf8ToUtf16((dir / "Documents" / "Dokumenty Zerf").string() + "/");
    names = {u"Kowalski"};
    ASSERT_TRUE(files.Save());
    EXPECT_TRUE(fs::exists(dir / "Documents" / "Dokumenty Zerf" / "Kowalski.VIMO2016NG"));
    // Making the two missing levels is not worth a message: no box may appear.
    EXPECT_TRUE(ui.entries.empty());
}

TEST_F(SetFiles, AFailedWriteIsToldAndTheSetStaysOpenAndModified) {
    // A file stands where the folder should be: nothing can be written there.
    std::ofstream(dir / "plik") << "x";
    files.DocumentsFolder = utf8ToUtf16((dir / "plik" / "zestawy").string() + "/");
    // Marked as modified beforehand, so that a failed save clearing the mark too early would show.
    data.SetModified(true);
    names = {u"Kowalski"};
    bool saved = true;
    // The system's error must end as a box and a false result; an exception leaving Save would
    // stop the test here.
    ASSERT_NO_THROW(saved = files.Save());
    EXPECT_FALSE(saved);
    EXPECT_TRUE(data.Modified());
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].caption, u"UWAGA!");
    EXPECT_TRUE(ui.entries[0].text.starts_with(u"Nie udało się zapisać danych do pliku:\n" +
                                               files.DocumentsFolder + u"Kowalski.VIMO2016NG"))
        << utf16ToUtf8(ui.entries[0].text);
    EXPECT_FALSE(fs::exists(dir / "plik" / "zestawy"));
    // Saved elsewhere the set is written after all.
    files.DocumentsFolder = inDir("");
    // The name is cleared so that Save asks and builds the path from the new folder.
    data.SetDataFileName(u"");
    names = {u"Kowalski"};
    EXPECT_TRUE(files.Save());
    EXPECT_TRUE(fs::exists(dir / "Kowalski.VIMO2016NG"));
}

TEST_F(SetFiles, AMissingFileIsToldByName) {
    EXPECT_FALSE(DataFileExistsOrTell(inDir("brak.VIMO2016NG")));
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].caption, u"UWAGA!");
    EXPECT_EQ(ui.entries[0].text, u"Nie znaleziono pliku: " + inDir("brak.VIMO2016NG") + u"!");
}

TEST_F(SetFiles, MailingHandsAPrivateCopyToTheMailProgramAndKeepsTheSetsName) {
    names = {u"Kowalscy"};
    ASSERT_TRUE(files.Save());
    const fs::path stub = dir / "mail-stub.sh";
    const fs::path log = dir / "mail.log";
    {
        std::ofstream s(stub);
        s << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << log.string()
          << "'\n";
    }
    fs::permissions(stub, fs::perms::owner_all);
    const std::string previous = MailProgram();
    MailProgram() = stub.string();
    const bool mailed = files.MailWithData();
    // The mail program is a setting of the whole process, put back before the assertion that could
    // leave the test early.
    MailProgram() = previous;
    ASSERT_TRUE(mailed);

    std::ifstream in(log);
    std::vector<std::string> args;
    for (std::string line; std::getline(in, line);)
        args.push_back(line);
    // Guards the indexes up to 5. The body has to be one line: a line break in it would push
    // "--attach" from its place at 4.
    ASSERT_GE(args.size(), 6u);
    EXPECT_EQ(args[0], "--subject");
    EXPECT_EQ(args[1], "Zeznanie(a) Kowalscy");
    EXPECT_EQ(args[2], "--body");
    EXPECT_EQ(args[3].rfind("To jest plik danych z zeznaniem podatkowym", 0), 0u);
    EXPECT_NE(args[3].find("\"Vimo2016 ZOQ - Rozliczenia PIT za 2016 rok\""), std::string::npos);
    EXPECT_EQ(args[4], "--attach");
    // RunTempFolder ends with a slash, so the file name can be added directly.
    const std::string attachment = utf16ToUtf8(RunTempFolder()) + "Kowalscy.VIMO2016NG";
    EXPECT_EQ(args[5], attachment);
    // The copy waits for the mail program; the folder is the run's own.
    EXPECT_TRUE(fs::exists(attachment));
    struct stat st {};
    ASSERT_EQ(::stat(utf16ToUtf8(RunTempFolder()).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    EXPECT_EQ(data.DataFileName(), inDir("Kowalscy.VIMO2016NG"));
    EXPECT_EQ(formdoc::VarToText(docs.TemplateDocument().GetClipboard(u"dowysylki")), u"");
    // The search minds case, so the ".VIMO2016NG" of the set's own line is not taken for a match.
    EXPECT_EQ(catalogue().find("vimo2016ng-"), std::string::npos);
    // The folder of the set stays the last used one, not the private folder of the mail.
    EXPECT_EQ(LastDataFolder(), utf8ToUtf16(dir.string()) + u"/");
}

// The folder goes when its process ends, which cannot be seen from inside that process; a child
// makes it, sends its path through a pipe and exits.
TEST(RunTempFolder, IsRemovedWithItsContentWhenTheProgramEnds) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::string folder = utf16ToUtf8(RunTempFolder());
        std::ofstream(folder + "copy.VIMO2016NG") << "data";
        const ssize_t written = ::write(fds[1], folder.data(), folder.size());
        // std::exit runs the handlers and static destructors of a normal end, which _exit would
        // skip, and keeps the child from going on with the parent's checks.
        std::exit(written == ssize_t(folder.size()) ? 0 : 1);
    }
    ::close(fds[1]);
    char buffer[4096];
    // With the parent's writing end closed, a child that dies without writing gives 0 here instead
    // of a wait without end.
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    ::close(fds[0]);
    // The child must be waited for first: its path arrives before it exits, while the folder may
    // still be there.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_GT(n, 0);
    const std::string folder(buffer, size_t(n));
    EXPECT_EQ(folder.find(fs::temp_directory_path().string()), 0u);
    EXPECT_FALSE(fs::exists(folder));
}

// A host's before-save handler is asked first by "&Zapisz" (save-as False) and "Zapisz jako"
// (True); its answer 1 leaves the set unsaved without asking a name.
TEST_F(SetFiles, TheHostsBeforeSaveAnswerOfOneKeepsTheSetUnsaved) {
    std::vector<bool> asked;
    // The handler reads this variable at each call, so setting it to 0 further down changes the
    // answer without a new handler.
    int32_t answer = 1;
    data.OnBeforeSaveData = [&](bool saveAs, int32_t& result) {
        asked.push_back(saveAs);
        result = answer;
    };
    EXPECT_FALSE(files.Save());
    EXPECT_FALSE(files.SaveAs());
    EXPECT_EQ(asked, (std::vector<bool>{false, true}));
    // A proposal here would mean that the person was asked for a name in vain.
    EXPECT_TRUE(proposals.empty());
    EXPECT_TRUE(data.DataFileName().empty());

    answer = 0;
    names = {u"Kowalski"};
    EXPECT_TRUE(files.Save());
    EXPECT_EQ(data.DataFileName(), inDir("Kowalski.VIMO2016NG"));
    EXPECT_TRUE(fs::exists(dir / "Kowalski.VIMO2016NG"));
}

TEST_F(SetFiles, AMissingDocumentsFolderIsMadeOnSaving) {
    // No closing slash this time: the folder and the file name must be joined properly in both
    // forms.
    files.DocumentsFolder = utf8ToUtf16((dir / "Dokumenty" / "Zeznania").string());
    names = {u"Kowalski"};
    ASSERT_TRUE(files.Save());
    EXPECT_TRUE(fs::exists(dir / "Dokumenty" / "Zeznania" / "Kowalski.VIMO2016NG"));
    EXPECT_TRUE(ui.entries.empty());
}

TEST_F(SetFiles, AFailedSaveIsToldAndLeavesTheSetUnnamedAndModified) {
    // A file where the folder should be: nothing can be written below it.
    std::ofstream(dir / "plik") << "x";
    // Here the documents folder is itself a plain file, so there is not even a folder to make.
    files.DocumentsFolder = utf8ToUtf16((dir / "plik").string());
    data.SetModified(true);
    names = {u"Kowalski"};
    EXPECT_FALSE(files.Save());
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_FALSE(ui.entries[0].question);
    EXPECT_EQ(ui.entries[0].caption, u"UWAGA!");
    EXPECT_NE(ui.entries[0].text.find(u"Kowalski.VIMO2016NG"), std::u16string::npos);
    // A name kept after the failure would make the next Save write to the same bad path without
    // asking.
    EXPECT_EQ(data.DataFileName(), u"");
    EXPECT_TRUE(data.Modified());
}
