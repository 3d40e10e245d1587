/*
 * Tests how a window's set of form documents is saved to and loaded from container files made of
 * blocks, and from a text form bracketed by [BEGINDATA] and [ENDDATA]. Many tests open three
 * documents through the fixture, save them, read the raw blocks back, change lines or bytes, and
 * load the result. The outcome is judged by the return value, by LastLoadProblem, by the dialogs
 * recorded in ui.entries and by how many documents are open afterwards. The objects data, docs and
 * ui come from the base fixture and keep their state within a test, so ui.entries is cleared
 * before a load whose messages are counted after earlier ones.
 */
#include "desktop/docwindow/data/tests/DataFixture.h"

#include "base/program/MailProgram.h"
#include "desktop/docwindow/data/DataFileMail.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"

#include <algorithm>
#include <functional>
#include <new>

using namespace vimo;
using namespace vimo::docwindow;
using namespace vimo::docwindow::test;

namespace {

// The block ids and the text lines of every block of a container.
struct Blocks {
    // The two vectors run in parallel: ids[i] and lines[i] belong to the same block, in file
    // order.
    std::vector<std::u16string> ids;
    std::vector<TStrings> lines;
};

// Walks the container from its first block to its end. The loop has no step of its own, so it
// relies on LoadBlock both returning the block's id and moving on to the next block. The second
// constructor argument is false for reading an existing file; the tests that build a container
// pass true.
Blocks ReadBlocks(const std::u16string& file) {
    Blocks b;
    TW7QFile f(file, false);
    f.First();
    while (!f.Eof()) {
        std::string bytes;
        b.ids.push_back(f.LoadBlock(bytes));
        TStrings lines;
        // A block that starts with the three bytes of the UTF-8 mark is decoded without them; one
        // without the mark is taken as Windows-1250. UTF-8 text that carries no mark would
        // therefore come back with wrong letters from this helper.
        std::u16string text = bytes.starts_with("\xEF\xBB\xBF")
                                  ? utf8ToUtf16(std::string_view(bytes).substr(3))
                                  : cp1250ToUtf16(bytes);
        std::u16string line;
        // CR is dropped and LF ends a line, so "a\r\nb\r\n\r\n" gives "a", "b" and an empty line.
        // Text after the last LF is not added to the result. Empty lines are kept, which is why
        // several tests remove them before they write the block again.
        for (char16_t c : text) {
            if (c == u'\r')
                continue;
            if (c == u'\n') {
                lines.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        b.lines.push_back(lines);
    }
    return b;
}

// Compares whole lines, so a key with another value does not count as found.
bool Has(const TStrings& lines, std::u16string_view line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace

// Adds to DataTest the two steps with which many of the tests begin: opening the set and saving it
// under a name in the test folder.
class DataFile : public DataTest {
protected:
    // A PIT-37 with two annexes, each document from its project file, 37 filled in.
    void OpenSet() {
        for (const char16_t* s : {u"PIT37_23", u"PITO_22", u"PITD_26"}) {
            // ASSERT_NE needs a function returning void and leaves only OpenSet when it fails; the
            // calling test would go on with fewer documents.
            TFormulData* d = data.LoadProject(u"", Project(s), nullptr, true, false, false);
            ASSERT_NE(d, nullptr);
            d->GetField_(u"37", u"")->SetValueText(u"100");
        }
        ASSERT_EQ(docs.Documents().Count(), 3);
    }
    // Returns a value, so it can only use EXPECT here: the ASSERT macros return without one. A
    // failed save is reported and the test continues with the name it asked for.
    std::u16string SaveSet(const std::string& name) {
        const std::u16string file = path(name);
        // SaveData gets no file name, so the window's own name has to be set first. It stays set
        // afterwards, and later checks of DataFileName rely on that.
        data.SetDataFileName(file);
        EXPECT_TRUE(data.SaveData(nullptr, false, false, false, false));
        return file;
    }
};

// Saves the same set twice, first plain and then compressed. The plain file is checked line by
// line; both files must then load to the same three documents.
TEST_F(DataFile, ASetIsSavedAsOneBlockPerDocumentWithTheSymbolsListedInTheFirst) {
    OpenSet();
    data.NoZip = true;
    const auto file = SaveSet("Kowalski.VIMO2016NG");
    const Blocks b = ReadBlocks(file);
    ASSERT_EQ(b.lines.size(), 3u);
    EXPECT_EQ(b.lines[0][0], u"[FileInfo]");
    // The symbols stand in the order in which OpenSet loaded the documents, which is also the
    // order of the blocks.
    EXPECT_EQ(b.lines[0][1], u"UseSymbols=PIT37_23,PITO_22,PITD_26");
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The comparison with i == 0 checks both directions: the first block must have the section
        // and the other two must not. The dedication lines below are expected in every one of the
        // three blocks.
        EXPECT_EQ(Has(b.lines[i], u"[FileInfo]"), i == 0);
        EXPECT_TRUE(Has(b.lines[i], u"DedicationId=VIMO2016NG_2_0"));
        EXPECT_TRUE(Has(b.lines[i], u16("DedicationName=Vimo2016 ZOQ wersja późniejsza od "
                                        "1.0.0.0")));
    }
    EXPECT_EQ(b.lines[1][0], u"[Files]");
    // Uncompressed blocks are plain text in the file.
    EXPECT_NE(Bytes(file).find("ProjectSymbol=PIT37_23"), std::string::npos);
    EXPECT_FALSE(data.Modified());

    // Compressed blocks hide the text and load the same.
    data.NoZip = false;
    const auto packed = SaveSet("packed.VIMO2016NG");
    EXPECT_EQ(Bytes(packed).find("ProjectSymbol=PIT37_23"), std::string::npos);
    for (const auto& f : {file, packed}) {
        // The second argument joins the loaded documents to the open ones when true; false
        // replaces them, so the count stays 3 and does not become 6. The third takes text lines in
        // place of a file, the fourth says that this text is comma-packed, and the fifth that a
        // window is there to show problems. The last two are false throughout these tests.
        ASSERT_TRUE(data.LoadData(f, false, nullptr, false, false, false, false));
        ASSERT_EQ(docs.Documents().Count(), 3);
        // Field 37 was filled with 100 before the save, so this proves that values come through
        // both forms and not just the documents.
        EXPECT_EQ(docs.DocumentsInSaveOrder()[0]->GetField_(u"37", u"")->AsNumber(), 100);
        EXPECT_EQ(data.DataFileName(), f);
        EXPECT_FALSE(data.Modified());
    }
    EXPECT_TRUE(ui.entries.empty());
}

// The host can put blocks of its own into the file. Saving asks the callback for index 0, 1 and so
// on until it returns false; loading gives the same content, name and index to the second
// callback.
TEST_F(DataFile, HostBlocksComeFirstAndAreHandedBackInOrder) {
    OpenSet();
    data.OnGetExtraDataBlock = [](int32_t index, std::string& stream, std::u16string& name) {
        // Indexes 0 and 1 are answered and 2 ends the asking, so the file holds 2 host blocks and
        // 3 documents, 5 blocks in all.
        if (index > 1)
            return false;
        stream = "host" + std::to_string(index);
        name = index == 0 ? u"ABC" : u"DEF";
        return true;
    };
    const auto file = SaveSet("host.VIMO2016NG");
    const Blocks b = ReadBlocks(file);
    ASSERT_EQ(b.ids.size(), 5u);
    // The id of a host block is its index in three digits and the name given by the host, so index
    // 0 with the name ABC becomes #000_ABC.
    EXPECT_EQ(b.ids[0], u"#000_ABC");
    EXPECT_EQ(b.ids[1], u"#001_DEF");
    std::vector<std::pair<int32_t, std::string>> got;
    data.OnSetExtraDataBlock = [&](int32_t index, const std::string& s, const std::u16string& n) {
        // Content and name are joined into one string so that a single comparison covers index,
        // content, name and order, as in {0, "host0/ABC"}.
        got.emplace_back(index, s + "/" + utf16ToUtf8(n));
    };
    ASSERT_TRUE(data.LoadData(file, false, nullptr, false, false, false, false));
    EXPECT_EQ(got,
              (std::vector<std::pair<int32_t, std::string>>{{0, "host0/ABC"}, {1, "host1/DEF"}}));
    // The host blocks are not counted as documents.
    EXPECT_EQ(docs.Documents().Count(), 3);
}

// Saving twice under one name has to leave the bytes of the first save in a file whose extension
// starts with a tilde.
TEST_F(DataFile, TheBackupHoldsThePreviousFile) {
    OpenSet();
    const auto file = SaveSet("Nowak.VIMO2016NG");
    const std::string first = Bytes(file);
    // Without a changed value the two saves could not be told apart, and the check of the backup
    // would prove nothing.
    docs.DocumentsInSaveOrder()[0]->GetField_(u"37", u"")->SetValueText(u"200");
    SaveSet("Nowak.VIMO2016NG");
    EXPECT_EQ(Bytes(path("Nowak.~VIMO2016NG")), first);
    EXPECT_NE(Bytes(file), first);
}

// Covers two ways for a save to fail: the target may not be written, and an exception comes out of
// the host callback. In both cases the bytes on disk have to stay as they were.
TEST_F(DataFile, AProtectedFileOrAFailedWriteLeavesFileAndBackupAsTheyWere) {
    OpenSet();
    const auto file = SaveSet("Las.VIMO2016NG");
    // The second save exists to create a backup file, which the test then compares along with the
    // file itself.
    SaveSet("Las.VIMO2016NG");
    const std::string before = Bytes(file);
    const std::string backup = Bytes(path("Las.~VIMO2016NG"));
    // The open set now differs from the file, so a write that should not happen would show in the
    // bytes.
    docs.DocumentsInSaveOrder()[0]->GetField_(u"37", u"")->SetValueText(u"300");

    fs::permissions(utf16ToUtf8(file), fs::perms::owner_read | fs::perms::group_read,
                    fs::perm_options::replace);
    EXPECT_FALSE(data.SaveData(nullptr, false, false, false, false));
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].text,
              u16("Plik istniejący na dysku jest zabezpieczony przed zapisem lub używany przez "
                  "inną aplikację.\nUsuń zabezpieczenie i ponów zapis lub zapisz dane do pliku o "
                  "innej nazwie."));
    EXPECT_EQ(Bytes(file), before);
    EXPECT_EQ(Bytes(path("Las.~VIMO2016NG")), backup);
    // A refused save must leave the set marked as changed, or closing the window would lose the
    // value without a question.
    EXPECT_TRUE(data.Modified());
    // Write permission is given back so that the next save gets past the check for protection and
    // fails in the callback instead.
    fs::permissions(utf16ToUtf8(file), fs::perms::owner_all, fs::perm_options::add);

    // A failure half way through the blocks: nothing is written.
    data.OnGetExtraDataBlock = [](int32_t index, std::string& stream, std::u16string& name) {
        // Index 0 delivers a block and index 1 throws, so the failure comes when part of the
        // content has already been collected.
        if (index == 1)
            throw std::runtime_error("host failed");
        stream = "x";
        name = u"A";
        return true;
    };
    // SaveData lets the exception through to its caller. SaveDataTime has to read false again
    // after such an exit.
    EXPECT_THROW(data.SaveData(nullptr, false, false, false, false), std::runtime_error);
    EXPECT_EQ(Bytes(file), before);
    EXPECT_FALSE(data.SaveDataTime());
}

// The text form is the same data as a list of lines, used without a file. The first half saves to
// it with the last argument true; the second half loads a text written by hand.
TEST_F(DataFile, TheTextFormHasOneBlockPerDocumentAndTwoBlocksLoadAsTwoDocuments) {
    OpenSet();
    TStrings text;
    ASSERT_TRUE(data.SaveData(&text, false, false, false, true));
    EXPECT_EQ(std::count(text.begin(), text.end(), u"[BEGINDATA]"), 3);
    EXPECT_EQ(text[1], u"[FileInfo]");
    EXPECT_EQ(text.back(), u"[ENDDATA]");

    const TStrings two{u"[BEGINDATA]",
                       u"[Files]",
                       u"ProjectSymbol=PIT37_23",
                       u"ProjectFileName=" + path("PIT37_23.ZrDEF"),
                       u"[PARAM]",
                       u"ID=T1",
                       u"[FormulData]",
                       u"37=5",
                       u"[ENDDATA]",
                       u"[BEGINDATA]",
                       u"[Files]",
                       u"ProjectSymbol=PITO_22",
                       u"ProjectFileName=" + path("PITO_22.ZrDEF"),
                       u"[PARAM]",
                       u"ID=T2",
                       u"MDID1=T1",
                       u"[FormulData]",
                       u"[ENDDATA]"};
    // A text brings no file name of its own; this name places it in the test folder, next to the
    // projects.
    docs.dataDialogName = path("Kowalski.VIMO2016NG");
    ASSERT_TRUE(data.LoadData(u"", false, &two, false, false, false, false));
    ASSERT_EQ(docs.Documents().Count(), 2);
    TFormulData* annex = docs.Documents().DataByID(u"T2");
    ASSERT_NE(annex, nullptr);
    // The link between the two documents comes from the line MDID1=T1 of the second one, which
    // names the ID of the first.
    ASSERT_EQ(annex->MainDataCount(), 1);
    EXPECT_EQ(annex->MainData(0)->ID(), u"T1");

    // The same documents as one comma-packed line.
    const TStrings packed{formdoc::MakeCommaText(two)};
    ASSERT_TRUE(data.LoadData(u"", false, &packed, true, false, false, false));
    EXPECT_EQ(docs.Documents().Count(), 2);
}

// A file says for which program it was made. The test writes three copies of one saved set with
// another dedication id or with none, and checks which of them open.
TEST_F(DataFile, Dedications) {
    OpenSet();
    data.NoZip = true;
    const auto file = SaveSet("ded.VIMO2016NG");
    const std::string original = Bytes(file);
    // Writes a copy of the saved set in which each line with the dedication id is replaced, and
    // returns its path. The other lines, among them DedicationName, stay the same.
    auto variant = [&](const std::string& name, const std::string& replacement) {
        std::string bytes = Bytes(file);
        TW7QFile in(file, false);
        const Blocks b = ReadBlocks(file);
        TW7QFile out(path(name), true);
        out.Clear();
        // Each block is copied by value, so the lines read from the file are not changed.
        for (TStrings lines : b.lines) {
            for (auto& l : lines)
                if (l.starts_with(u"DedicationId="))
                    l = utf8ToUtf16(replacement);
            // Blank lines go after the replacement, not before it: an empty replacement turns the
            // dedication line into a blank one, and this step then removes it. That is how the
            // copy without any dedication is made.
            lines.erase(std::remove(lines.begin(), lines.end(), u""), lines.end());
            out.AddBlock(lines, false, u"", false);
        }
        out.Save();
        return path(name);
    };
    // The id without the version suffix is still accepted and opens without a message. A different
    // id and a missing id are refused, each with its own text.
    const auto old = variant("old.VIMO2016NG", "DedicationId=VIMO2016NG");
    const auto other = variant("other.VIMO2016NG", "DedicationId=INNY2016");
    const auto none = variant("none.VIMO2016NG", "");

    ASSERT_TRUE(data.LoadData(old, false, nullptr, false, false, false, false));
    EXPECT_TRUE(ui.entries.empty());
    ASSERT_EQ(docs.Documents().Count(), 3);

    const struct {
        std::u16string file;
        std::u16string text;
    } refused[] = {
        {other, u16("Dane z pliku ") + other +
                    u16(" są przeznaczone dla programu \"Vimo2016 ZOQ wersja późniejsza od "
                        "1.0.0.0\". \n\nAby otworzyć plik uruchom program \"Vimo2016 ZOQ "
                        "wersja późniejsza od 1.0.0.0\".")},
        {none, u16("Dane z pliku ") + none +
                   u16(" nie są przeznaczone dla programu \"Vimo2016 ZOQ wersja późniejsza od "
                       "1.0.0.0\"!")},
    };
    // Both refusals must come before the open set is replaced, which the count at the end of each
    // round shows.
    for (const auto& r : refused) {
        ui.entries.clear();
        EXPECT_FALSE(data.LoadData(r.file, false, nullptr, false, false, false, false));
        ASSERT_EQ(ui.entries.size(), 1u);
        EXPECT_EQ(ui.entries[0].text, r.text);
        EXPECT_EQ(data.LastLoadProblem(), TLoadProblem::ForeignDedication);
        EXPECT_EQ(docs.Documents().Count(), 3); // the open documents stay
    }
    (void)original;
}

// A text block of kind UTF-8 needs no byte-order mark: the container reads it as UTF-8, and so
// does the data file's first block now, whose letters were read as Windows-1250 ("DŁUGA" came
// back as other letters) while the later blocks' were read as UTF-8.
TEST_F(DataFile, BlocksOfKindUtf8WithoutAMarkKeepTheirLettersInEveryDocument) {
    OpenSet();
    data.NoZip = true;
    Blocks b = ReadBlocks(SaveSet("saved.VIMO2016NG"));
    for (TStrings& lines : b.lines) {
        // With the blank lines gone the added line follows directly on the last section, where it
        // has to be read as the value of field ULICA.
        lines.erase(std::remove(lines.begin(), lines.end(), u""), lines.end());
        lines.push_back(u16("ULICA=DŁUGA"));
    }
    const auto marked = path("marked.VIMO2016NG");
    const auto unmarked = path("unmarked.VIMO2016NG");
    TW7QFile withMark(marked, true), withoutMark(unmarked, true);
    withMark.Clear();
    withoutMark.Clear();
    for (const TStrings& lines : b.lines) {
        // This overload takes a list of lines and the one used for the other file takes finished
        // bytes. Both files are packed and hold the same lines, so the mark is the difference
        // under test.
        withMark.AddBlock(lines, true, u"", false);
        std::string bytes;
        // Each line ends with CR and LF, the last one too.
        for (const auto& l : lines)
            bytes += utf16ToUtf8(l) + "\r\n";
        withoutMark.AddBlock(&bytes, true, u"", false);
    }
    withMark.Save();
    withoutMark.Save();
    for (const auto& f : {marked, unmarked}) {
        SCOPED_TRACE(utf16ToUtf8(f));
        ASSERT_TRUE(data.LoadData(f, false, nullptr, false, false, false, false));
        ASSERT_EQ(docs.Documents().Count(), 3);
        for (TFormulData* d : docs.DocumentsInSaveOrder()) {
            const auto* street = d->GetField_(u"ULICA", u"");
            ASSERT_NE(street, nullptr);
            // The second letter takes two bytes in UTF-8. Read as Windows-1250 the five letters
            // would become six characters, so the comparison fails for any block decoded the wrong
            // way.
            EXPECT_EQ(street->ValueText(), u16("DŁUGA"));
        }
    }
}

// The same file is loaded twice over its own open documents. Replacing them succeeds; joining them
// to the set is refused as a whole, so no document is added.
TEST_F(DataFile, DocumentsAlreadyOpenAreNotLoadedTwice) {
    OpenSet();
    const auto file = SaveSet("twice.VIMO2016NG");
    ASSERT_TRUE(data.LoadData(file, false, nullptr, false, false, false, false));
    EXPECT_FALSE(data.LoadData(file, true, nullptr, false, false, false, false));
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].text, u16("Dokumenty nie mogą zostać wczytane ponieważ niektóre z "
                                      "nich są już otwarte!"));
    EXPECT_EQ(docs.Documents().Count(), 3);
}

// Three files without data: a plain text, a container without blocks and a path that does not
// exist. The first two share one message, the third has its own.
TEST_F(DataFile, FilesThatHoldNoDataAreRefusedAndLeaveTheDocumentsOpen) {
    OpenSet();
    const std::u16string unknown =
        u16("Plik %s jest używany przez inną aplikację, ma nieznany format lub jest uszkodzony");
    const auto plain = path("plain.VIMO2016NG");
    std::ofstream(utf16ToUtf8(plain)) << "no container\n";
    const auto empty = path("empty.VIMO2016NG");
    {
        // Clear followed by Save writes a container with no block in it. The inner scope ends the
        // life of the writer before the file is loaded.
        TW7QFile f(empty, true);
        f.Clear();
        f.Save();
    }
    for (const auto& f : {plain, empty}) {
        ui.entries.clear();
        EXPECT_FALSE(data.LoadData(f, false, nullptr, false, false, false, false));
        ASSERT_EQ(ui.entries.size(), 1u);
        std::u16string expected = unknown;
        // The name replaces the two characters of the placeholder, as the program is expected to
        // do in its message.
        expected.replace(expected.find(u"%s"), 2, f);
        EXPECT_EQ(ui.entries[0].text, expected);
        EXPECT_EQ(data.LastLoadProblem(), TLoadProblem::UnknownFormat);
        EXPECT_EQ(docs.Documents().Count(), 3);
    }
    ui.entries.clear();
    EXPECT_FALSE(
        data.LoadData(path("missing.VIMO2016NG"), false, nullptr, false, false, false, false));
    // at(0) throws if no message was recorded, so the test fails there instead of reading past the
    // end. The expected text ends with a space after the path.
    EXPECT_EQ(ui.entries.at(0).text,
              u16("Nie znalazłem pliku: ") + path("missing.VIMO2016NG") + u" ");
}

// The file has the extension of a data file but holds the blocks of a form project. The load has
// to go by the content and open one document of that form.
TEST_F(DataFile, AFormProjectOpenedAsDataIsLoadedAsAProject) {
    const std::string inf = ".INF_V_1.0.0#U=1#D=2017-01-05##\r\nINFO";
    const auto file = WriteProject("project.VIMO2016NG", {inf, DigBlock(u"PIT37_23")});
    ASSERT_TRUE(data.LoadData(file, false, nullptr, false, false, false, false));
    ASSERT_EQ(docs.Documents().Count(), 1);
    EXPECT_EQ(docs.DocumentsInSaveOrder()[0]->ProjectSymbol(), u"PIT37_23");
}

// A plain block with a wrong checksum is still readable. It loads, and the damage is reported in
// the error list of its document and not as a refusal.
TEST_F(DataFile, AChangedBlockStillLoadsAndCarriesTheDamageMessage) {
    OpenSet();
    // The blocks must be plain, or the text searched for below would not be found in the bytes.
    data.NoZip = true;
    const auto file = SaveSet("damaged.VIMO2016NG");
    std::string bytes = Bytes(file);
    const size_t at = bytes.find("37=100");
    ASSERT_NE(at, std::string::npos);
    // Counted from the 3 of "37=100", offset 4 is the middle digit, so the line becomes "37=190".
    // The length stays the same, and the value 190 read at the end proves that the changed text
    // was taken over.
    bytes[at + 4] = '9'; // same length, wrong checksum
    std::ofstream(utf16ToUtf8(file), std::ios::binary | std::ios::trunc) << bytes;
    ASSERT_TRUE(data.LoadData(file, false, nullptr, false, false, false, false));
    TFormulData* first = docs.DocumentsInSaveOrder()[0];
    bool found = false;
    // Searches the whole list because the document may carry other errors as well.
    for (int32_t i = 0; i < first->Err.Count(); ++i)
        found = found || first->Err.ErrorText(i) ==
                             u16("W odczytanych danych dokumentu stwierdzono uszkodzenia lub "
                                 "celowe zmiany!");
    EXPECT_TRUE(found);
    EXPECT_EQ(first->GetField_(u"37", u"")->AsNumber(), 190);
}

// Runs the three answers through the recorded dialogs. The results 2, 7 and 6 are the Windows
// values for Cancel, No and Yes.
TEST_F(DataFile, TheSaveQuestionAsksYesNoOrCancelAndNoClosesWithoutSaving) {
    OpenSet();
    data.SetDataFileName(path("asked.VIMO2016NG"));
    const struct {
        UiServices::Answer choice;
        int32_t result;
        bool saved;
        bool modifiedAfter;
    } cases[] = {{UiServices::Answer::Cancel, 2, false, true},
                 {UiServices::Answer::No, 7, false, false},
                 {UiServices::Answer::Yes, 6, true, false}};
    // The order of the cases matters: the file must not exist after Cancel and No, so Yes, which
    // creates it, comes last.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        // The answers No and Yes clear the mark, so it is set again for each round; otherwise
        // there would be nothing to ask about.
        data.SetModified(true);
        ui.entries.clear();
        ui.choices = {c.choice};
        EXPECT_EQ(data.SaveQuery(), c.result);
        ASSERT_EQ(ui.entries.size(), 1u);
        EXPECT_EQ(ui.entries[0].text, u16("Czy zapisać zmienione dane w formularzach?"));
        // An empty script shows that the question took the scripted choice.
        EXPECT_TRUE(ui.choices.empty()) << "asked as a Yes/No/Cancel question";
        EXPECT_EQ(fs::exists(utf16ToUtf8(path("asked.VIMO2016NG"))), c.saved);
        EXPECT_EQ(data.Modified(), c.modifiedAfter);
    }
}

// Uses the AskYesNoCancel hook in place of the recorded dialogs and adds the case in which Yes is
// answered but there is no file to save to.
TEST_F(DataFile, TheSaveQuestionKeepsUnsavedDataUnlessTheUserSaysNo) {
    OpenSet();
    data.SetModified(true);
    // Cancel keeps everything; No drops the changes; Yes without a file name cannot save.
    const struct {
        int32_t answer;
        int32_t result;
        bool modifiedAfter;
    } cases[] = {{2, 2, true}, {7, 7, false}};
    for (const auto& c : cases) {
        data.SetModified(true);
        data.AskYesNoCancel = [&](std::u16string_view, std::u16string_view) { return c.answer; };
        EXPECT_EQ(data.SaveQuery(), c.result);
        EXPECT_EQ(data.Modified(), c.modifiedAfter);
    }
    data.SetModified(true);
    data.AskYesNoCancel = [](std::u16string_view, std::u16string_view) { return 6; };
    // Yes without a file name saves nothing, so the result becomes 2, as for Cancel, and the data
    // stays marked as changed. A caller that closes on any other result would lose it.
    EXPECT_EQ(data.SaveQuery(), 2);
    EXPECT_TRUE(data.Modified());
    // The hook still answers 6 here. With false the window may not close because the save did not
    // happen; with true it may close although the data is unsaved.
    EXPECT_FALSE(data.CloseQuery(false));
    EXPECT_TRUE(data.CloseQuery(true));
    // With a file, Yes saves.
    data.SetDataFileName(path("query.VIMO2016NG"));
    EXPECT_EQ(data.SaveQuery(), 6);
    EXPECT_TRUE(fs::exists(utf16ToUtf8(path("query.VIMO2016NG"))));
    EXPECT_FALSE(data.Modified());
}

TEST_F(DataFile, SavingOverAFormProjectAsksWithNieAsTheDefault) {
    // The save dialog of this window answers with a form project.
    class ProjectChosen : public ScaledDocuments {
    public:
        // Returning true means that a file was chosen; its name goes back through the reference.
        bool ChooseDataFileToSave(std::u16string& fileName) override {
            fileName = chosen;
            return true;
        }
        std::u16string chosen;
    } chooser;
    // The test needs a window of its own, since the overridden dialog belongs to the documents
    // object that the window is built on.
    TFormulWindowData window{chooser};
    const std::u16string project = Project(u"PIT37_23");
    const std::string before = Bytes(project);
    chooser.chosen = project;
    // The question for replacing the project is answered with No, so SaveForm must give up. The
    // checks below show that the project keeps its bytes and that the window does not take over
    // the chosen name.
    ui.answers = {false};
    EXPECT_FALSE(window.SaveForm());
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].caption, u"UWAGA!");
    EXPECT_EQ(ui.entries[0].text,
              u"Czy na pewno chcesz zastąpić plik PIT37_23.ZrDEF zawierający wzór formularza?");
    EXPECT_EQ(ui.entries[0].buttons, UiServices::Buttons::YesNo);
    EXPECT_EQ(ui.entries[0].defaultAnswer, UiServices::Answer::No);
    EXPECT_EQ(Bytes(project), before);
    EXPECT_EQ(window.DataFileName(), u"");
}

// The user answers Yes, but the file cannot be written. The save question must then report 2, as
// for Cancel, so that the window does not close over unsaved data.
TEST_F(DataFile, ASaveThatFailsOnClosingIsToldAndKeepsTheDocumentsOpen) {
    OpenSet();
    // A file where the folder should be: nothing can be written below it.
    std::ofstream(folder / "plik") << "x";
    data.SetDataFileName(path("plik/zestaw.VIMO2016NG"));
    data.SetModified(true);
    // Only one answer is scripted, for the first question. CloseQuery asks again and finds the
    // script empty.
    ui.choices = {UiServices::Answer::Yes};
    EXPECT_EQ(data.SaveQuery(), 2);
    EXPECT_TRUE(data.Modified());
    EXPECT_FALSE(data.CloseQuery(false)) << "asked again; the empty script answers Cancel";
    ASSERT_GE(ui.entries.size(), 2u);
    // Entry 0 is the save question and entry 1 the message about the failed save, which has to
    // name the file.
    EXPECT_FALSE(ui.entries[1].question);
    EXPECT_NE(ui.entries[1].text.find(u"zestaw.VIMO2016NG"), std::u16string::npos);
}

// The file notes.txt holds a valid block of the right form, so only its name can be the reason for
// refusing it. The problem reported is a missing project, not bad data.
TEST_F(DataFile, ADataFileOpensOnlyFormProjectsByTheNameItGives) {
    // A "project" that is some other file is not read, whatever the path names.
    const auto other = WriteProject("notes.txt", {DigBlock(u"PIT37_23")});
    const TStrings text{
        u"[BEGINDATA]", u"[Files]", u"ProjectSymbol=PIT37_23", u"ProjectFileName=" + other,
        u"[PARAM]",     u"ID=N1",   u"[FormulData]",           u"37=5",
        u"[ENDDATA]"};
    EXPECT_FALSE(data.LoadData(u"", false, &text, false, false, false, false));
    EXPECT_EQ(data.LastLoadProblem(), TLoadProblem::MissingProject);
    EXPECT_EQ(docs.Documents().Count(), 0);
}

namespace {

// A copy of a saved set with its blocks as given (uncompressed).
std::u16string WriteSetBlocks(const std::u16string& file, const std::vector<TStrings>& blocks) {
    // The order is fixed: open for writing, clear, add the blocks, save. The vector decides the
    // order of the blocks, which the messages number from 1.
    TW7QFile out(file, true);
    out.Clear();
    for (const TStrings& b : blocks)
        out.AddBlock(b, false, u"", false);
    out.Save();
    return file;
}

// Works on its own copy and replaces the whole line, so the new text must repeat the key. Every
// line that starts with the prefix is replaced, and none if there is no match. The prefix "ID="
// does not catch "MDID1=" or "DedicationId=", because the match is at the start of the line.
TStrings WithLine(TStrings lines, std::u16string_view prefix, std::u16string_view with) {
    for (auto& l : lines)
        if (l.starts_with(prefix))
            l = with;
    return lines;
}

} // namespace

// The second block names a form for which there is no project. The same file is loaded once with a
// window and once without, which changes the outcome from a warning to a failure.
TEST_F(DataFile, ADocumentLeftOutOfASavedSetIsToldOrFailsTheLoad) {
    OpenSet();
    const Blocks b = ReadBlocks(SaveSet("set.VIMO2016NG"));
    // Both lines have to change: a project can be found by its file name as well as by its symbol.
    TStrings unknown = WithLine(b.lines[1], u"ProjectSymbol=", u"ProjectSymbol=PIT99_1");
    unknown = WithLine(unknown, u"ProjectFileName=", u"ProjectFileName=PIT99_1.ZrDEF");
    const auto file = WriteSetBlocks(path("unknown.VIMO2016NG"), {b.lines[0], unknown, b.lines[2]});

    // A person who cancelled the choice of its project is told what is left out.
    ui.entries.clear();
    // With a window the load succeeds with two documents. The message numbers the blocks from 1,
    // so b.lines[1] is called "blok 2".
    ASSERT_TRUE(data.LoadData(file, false, nullptr, false, true, false, false));
    EXPECT_EQ(docs.Documents().Count(), 2);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find(u16("Dokument PIT99_1 (blok 2 pliku ")), std::u16string::npos)
        << utf16ToUtf8(Messages()[0]);
    EXPECT_NE(Messages()[0].find(u16("nie został wczytany")), std::u16string::npos);
    EXPECT_EQ(ui.entries[0].icon, UiServices::Icon::Warning);

    // Where nobody could be asked, the file does not load.
    ui.entries.clear();
    EXPECT_FALSE(data.LoadData(file, false, nullptr, false, false, false, false));
    EXPECT_EQ(data.LastLoadProblem(), TLoadProblem::MissingProject);
    // Unlike a refusal that comes before the replacement, this failure is found when the old set
    // has already gone, so nothing is open.
    EXPECT_EQ(docs.Documents().Count(), 0);
}

// Writes sets with one bad block each and expects a refusal even though a window is there. Where
// the fault is found decides what stays open: 3 documents if it shows before the replacement, none
// if it shows later.
TEST_F(DataFile, DamageAValueItsFieldCannotHoldOrTwoDocumentsOfOneIdRefuseTheLoad) {
    OpenSet();
    data.NoZip = true;
    const std::u16string setFile = SaveSet("set.VIMO2016NG");
    const Blocks b = ReadBlocks(setFile);
    const auto idAt = std::find_if(b.lines[1].begin(), b.lines[1].end(),
                                   [](const std::u16string& l) { return l.starts_with(u"ID="); });
    ASSERT_NE(idAt, b.lines[1].end());
    // Block 3 is given this line in the last case, so it carries the same ID as block 2.
    const std::u16string idLine = *idAt;
    const struct {
        const char* name;
        std::vector<TStrings> blocks;
        std::u16string said;
        int32_t openAfter = 0; // found before the open documents go, damage leaves them
    } cases[] = {
        {"a block that is no document",
         {b.lines[0], {u"Ala ma kota."}, b.lines[2]},
         u16(" jest uszkodzony: blok 2 nie jest dokumentem"),
         3},
        // A name of megabytes used to be kept as a field, the calculation queue asking for its
        // length times the fields of the document; one beyond the limit is refused, quoted cut,
        // before the open documents go.
        {"a field name beyond its limit",
         {b.lines[0], WithLine(b.lines[1], u"37=", std::u16string(300, u'N') + u"=1"), b.lines[2]},
         u16("blok 2, pole ") + std::u16string(60, u'N') +
             u16("… (300 znaków), wiersz 13 bloku: nazwa pola ma 300 znaków, a może mieć "
                 "najwyżej 255."),
         3},
        {"a value its field cannot hold",
         {b.lines[0], WithLine(b.lines[1], u"37=", u"37=ABC"), b.lines[2]},
         u16("pole 37, wiersz ")},
        {"two documents of one ID",
         {b.lines[0], b.lines[1], WithLine(b.lines[2], u"ID=", idLine)},
         u16("dwa dokumenty mają ten sam identyfikator ") + idLine + u16(" (blok 2 i blok 3)")},
    };
    // The cases run on one window without reopening the set. The two that keep it come first; the
    // third empties the window, and the fourth starts and ends with none open.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = WriteSetBlocks(path("case.VIMO2016NG"), c.blocks);
        ui.entries.clear();
        EXPECT_FALSE(data.LoadData(file, false, nullptr, false, true, false, false));
        EXPECT_EQ(data.LastLoadProblem(), TLoadProblem::RefusedData);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_NE(Messages()[0].find(c.said), std::u16string::npos) << utf16ToUtf8(Messages()[0]);
        EXPECT_EQ(docs.Documents().Count(), c.openAfter);
        // The set kept keeps its file; a window emptied by the refusal is named after none,
        // so that a save asks for a name instead of writing over the refused file.
        EXPECT_EQ(data.DataFileName(), c.openAfter > 0 ? setFile : std::u16string());
    }
    // The same file refused while it is joined to the open documents: an empty window stays
    // without a file, an open set keeps its own.
    const std::u16string refused = path("case.VIMO2016NG");
    // The file still has the content of the last case, two documents with one ID. The second
    // argument is true here, so a refusal has no set to replace.
    EXPECT_FALSE(data.LoadData(refused, true, nullptr, false, true, false, false));
    EXPECT_EQ(docs.Documents().Count(), 0);
    EXPECT_EQ(data.DataFileName(), u"");
    OpenSet();
    data.SetDataFileName(setFile);
    EXPECT_FALSE(data.LoadData(refused, true, nullptr, false, true, false, false));
    EXPECT_EQ(docs.Documents().Count(), 3);
    EXPECT_EQ(data.DataFileName(), setFile);
    // Empties the window so that the load from text starts without documents.
    docs.RemoveFormuls();
    // Two documents of one ID in a text are named by their lines.
    const TStrings two{
        u"[BEGINDATA]", u"[Files]", u"ProjectSymbol=PIT37_23", u"[PARAM]", u"ID=T1", u"[ENDDATA]",
        u"[BEGINDATA]", u"[Files]", u"ProjectSymbol=PITO_22",  u"[PARAM]", u"ID=t1", u"[ENDDATA]"};
    docs.dataDialogName = path("x.VIMO2016NG");
    ui.entries.clear();
    EXPECT_FALSE(data.LoadData(u"", false, &two, false, false, false, false));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find(u16("ID=t1 (wiersz 1 i wiersz 7)")), std::u16string::npos)
        << utf16ToUtf8(Messages()[0]);
}

// Opening a set: a value its field keeps as written with its error ("60.000" where an amount
// takes "60 000,00") opens in a window, which shows the error on the field, and fails a load
// without one, which would write it as 0.00. A NUL fails every load, where it used to cut the
// value it stood in.
TEST_F(DataFile, AValueItsFieldKeepsAsAnErrorOpensInAWindowAndANulNowhere) {
    OpenSet();
    const Blocks b = ReadBlocks(SaveSet("set.VIMO2016NG"));
    // Gives the 1-based number of the first line with the prefix, in the way the messages count
    // lines. Taking it from the block keeps the test independent of where the program writes the
    // field.
    const auto lineOf = [](const TStrings& lines, std::u16string_view prefix) {
        const auto at = std::find_if(lines.begin(), lines.end(), [&](const std::u16string& l) {
            return l.starts_with(prefix);
        });
        return std::to_string(at - lines.begin() + 1);
    };
    // Built from a count and a character because a literal would end at the NUL when it is
    // appended as a C string. The line "37=1", NUL, "00" thus keeps all seven characters.
    const std::u16string nul(1, u'\0');
    const TStrings kept = WithLine(b.lines[1], u"37=", u"37=60.000");
    const TStrings cut = WithLine(b.lines[1], u"37=", u"37=1" + nul + u"00");
    const TStrings text{u"[BEGINDATA]",
                        u"[Files]",
                        u"ProjectSymbol=PIT37_23",
                        u"ProjectFileName=" + path("PIT37_23.ZrDEF"),
                        u"[PARAM]",
                        u"ID=T1",
                        u"[FormulData]",
                        u"37=1" + nul + u"00",
                        u"[ENDDATA]"};
    const struct {
        const char* name;
        std::vector<TStrings> blocks; // empty: the text above
        bool packed;
        bool window;
        std::string said;      // empty: opens without a word
        int32_t openAfter = 3; // a NUL is found before the open set goes
    } cases[] = {
        {"a value kept as an error, in a window", {b.lines[0], kept, b.lines[2]}, false, true, ""},
        {"the same without a window",
         {b.lines[0], kept, b.lines[2]},
         false,
         false,
         "blok 2, pole 37, wiersz " + lineOf(kept, u"37=") +
             " bloku: wartość \"60.000\" nie mieści się w polu",
         0},
        {"a NUL in a packed block, in a window",
         {b.lines[0], cut, b.lines[2]},
         true,
         true,
         " jest uszkodzony: blok 2 zawiera znaki binarne (wiersz " + lineOf(cut, u"37=") +
             " bloku); dane nie zostały wczytane."},
        {"the same without a window",
         {b.lines[0], cut, b.lines[2]},
         true,
         false,
         " jest uszkodzony: blok 2 zawiera znaki binarne"},
        {"a NUL in a text, in a window",
         {},
         false,
         true,
         "Tekst danych zawiera znaki binarne (wiersz 8); dane nie zostały wczytane."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts again with the three documents of the fixture, since some of the cases
        // before it leave the window empty.
        docs.RemoveFormuls();
        OpenSet();
        ui.entries.clear();
        bool loaded = false;
        if (c.blocks.empty()) {
            loaded = data.LoadData(u"", false, &text, false, c.window, false, false);
        } else {
            const std::u16string file = path("case.VIMO2016NG");
            // The set is written here directly because the cases differ in whether the blocks are
            // packed.
            TW7QFile out(file, true);
            out.Clear();
            for (const TStrings& block : c.blocks)
                out.AddBlock(block, c.packed, u"", false);
            out.Save();
            loaded = data.LoadData(file, false, nullptr, false, c.window, false, false);
        }
        if (c.said.empty()) {
            EXPECT_TRUE(loaded);
            EXPECT_TRUE(ui.entries.empty()) << utf16ToUtf8(Messages().at(0));
            // Index 1 is the document of the changed block. Its field must hold the text exactly
            // as written and carry the error at the same time.
            formdoc::TFormulField* f = docs.DocumentsInSaveOrder().at(1)->GetField_(u"37", u"");
            EXPECT_EQ(f->ValueText(), u"60.000");
            EXPECT_EQ(f->Error(), formdoc::fe_TextNotValid);
            continue;
        }
        EXPECT_FALSE(loaded);
        EXPECT_EQ(data.LastLoadProblem(), TLoadProblem::RefusedData);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_NE(Messages()[0].find(utf8ToUtf16(c.said)), std::u16string::npos)
            << utf16ToUtf8(Messages()[0]);
        EXPECT_EQ(docs.Documents().Count(), c.openAfter);
    }
}

// Memory running out while a set was read or loaded used to leave the load through the window's
// event loop and end the program. The load says why: before the open set was replaced it stays
// as it was; after, what the load made goes again and the window holds no file's name.
TEST_F(DataFile, MemoryRunningOutInALoadIsToldAndLeavesNoHalfLoadedSet) {
    OpenSet();
    const auto file = SaveSet("set.VIMO2016NG");
    const struct {
        const char* when;
        bool beforeReplacing;
    } cases[] = {{"before the open set is replaced", true}, {"while documents are made", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        // A case that emptied the window would leave the next one nothing to keep, so the set is
        // loaded again if needed. It is done before the hooks are set, so that this load is not
        // hit by them.
        if (docs.Documents().Count() == 0) {
            ASSERT_TRUE(data.LoadData(file, false, nullptr, false, false, false, false));
        }
        // Both hooks are cleared first so that only the one chosen for this case throws.
        data.OnBeforeLoadData = nullptr;
        data.OnDocumentsLoaded = nullptr;
        // The two hooks mark the two sides of the replacement: the first runs while the old set is
        // still open, the second when the new documents have been made. Throwing bad_alloc there
        // acts like memory running out at that point.
        if (c.beforeReplacing)
            data.OnBeforeLoadData = [](bool&) { throw std::bad_alloc(); };
        else
            data.OnDocumentsLoaded = [](const std::vector<TFormulData*>&) {
                throw std::bad_alloc();
            };
        ui.entries.clear();
        EXPECT_FALSE(data.LoadData(file, false, nullptr, false, false, false, false));
        EXPECT_EQ(data.LastLoadProblem(), TLoadProblem::OutOfMemory);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0], u16("Za mało pamięci, aby wczytać dane z pliku ") + file +
                                     u16("; dane nie zostały wczytane."));
        // Before the replacement the three documents and the file name stay; after it there are no
        // documents and no name, so a later save cannot write over the file.
        EXPECT_EQ(docs.Documents().Count(), c.beforeReplacing ? 3 : 0);
        EXPECT_EQ(data.DataFileName(), c.beforeReplacing ? file : std::u16string());
    }
    data.OnBeforeLoadData = nullptr;
    data.OnDocumentsLoaded = nullptr;
}

// The same data is loaded with four different project names, and each time the project in the data
// folder must be used. A last load checks that a project of another form is refused.
TEST_F(DataFile, TheSymbolDecidesTheFormAndAProjectIsLookedUpInTheDataFolder) {
    fs::create_directories(folder / "data");
    fs::create_directories(folder / "other");
    // The data folder's project has fields 37, 41 and 113; the one a path points at has 500.
    const std::u16string own = WriteProject("data/PIT37_23.ZrDEF", {DigBlock(u"PIT37_23")});
    WriteProject("other/PIT37_23.ZrDEF",
                 {".DIG_V_1.0.0#U=1#D=2017-01-05##\r\n" + LayoutText(u"PIT37_23", {500})});
    WriteProject("data/PITO_22.ZrDEF", {DigBlock(u"PITO_22")});
    // The folder of this name is the data folder for the loads from text that follow.
    docs.dataDialogName = path("data/x.VIMO2016NG");
    // The names are an existing file in another folder, a relative path, a Windows path and a name
    // that exists nowhere. The first three end in a file name found in the data folder; the last
    // leaves only the symbol to go by.
    for (const std::u16string& named :
         {path("other/PIT37_23.ZrDEF"), std::u16string(u"../other/PIT37_23.ZrDEF"),
          std::u16string(u"C:\\other\\PIT37_23.ZrDEF"), std::u16string(u"Inny.ZrDEF")}) {
        SCOPED_TRACE(utf16ToUtf8(named));
        const TStrings text{
            u"[BEGINDATA]", u"[Files]", u"ProjectSymbol=PIT37_23", u"ProjectFileName=" + named,
            u"[PARAM]",     u"ID=N1",   u"[FormulData]",           u"37=5",
            u"[ENDDATA]"};
        ASSERT_TRUE(data.LoadData(u"", false, &text, false, false, false, false));
        TFormulData* d = docs.DocumentsInSaveOrder().at(0);
        EXPECT_EQ(formdoc::VarToText(d->GetClipboard(u"ProjectFileName")), own);
        // Field 37 exists only in the project of the data folder, so finding it proves which
        // layout was used.
        EXPECT_NE(d->GetField_(u"37", u""), nullptr);
    }
    // A project of another form never takes the data.
    const TStrings other{
        u"[BEGINDATA]", u"[Files]", u"ProjectSymbol=PITO_22", u"ProjectFileName=PIT37_23.ZrDEF",
        u"[PARAM]",     u"ID=N2",   u"[FormulData]",          u"[ENDDATA]"};
    ui.entries.clear();
    // The named file lies in the data folder, so it is read and its symbol compared with that of
    // the data. The mismatch is refused although a fitting PITO_22.ZrDEF lies beside it.
    EXPECT_FALSE(data.LoadData(u"", false, &other, false, false, false, false));
    EXPECT_EQ(data.LastLoadProblem(), TLoadProblem::RefusedData);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0],
              u16("Symbol wzoru formularza i symbol danych nie zgadzają się! Plik PIT37_23.ZrDEF "
                  "zawiera formularz PIT37_23, dane są formularza PITO_22; dokument nie został "
                  "wczytany."));
    EXPECT_EQ(docs.Documents().Count(), 0);
}

TEST(DataFileMailName, TheSetsFileNameElseTheProposalElseFormularz) {
    // The set's own name wins over the proposal and loses its folder. A proposal gets the
    // extension of data files in place of its own, so "PIT-37 Nowak.txt" becomes "PIT-37
    // Nowak.VIMO2016NG". With neither, a fixed name is used.
    EXPECT_EQ(MailDataFileName(u"/dom/Kowalscy.VIMO2016NG", u"Inna"), u"Kowalscy.VIMO2016NG");
    EXPECT_EQ(MailDataFileName(u"", u"PIT-37 Nowak.txt"), u"PIT-37 Nowak.VIMO2016NG");
    EXPECT_EQ(MailDataFileName(u"", u""), u"Formularz.VIMO2016NG");
}

// The mail program gets the subject, the body and a private copy of the set; the set keeps its
// own file name and the mailing mark is cleared again.
TEST_F(DataFile, MailingHandsAPrivateCopyToTheMailProgram) {
    OpenSet();
    const std::u16string own = SaveSet("Kowalscy.VIMO2016NG");
    const fs::path stub = folder / "mail-stub.sh";
    const fs::path log = folder / "mail.log";
    {
        std::ofstream s(stub);
        // The stub takes the place of the mail program and writes each argument it gets on a line
        // of its own, so the log shows how the arguments were split and not just their text.
        s << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << log.string()
          << "'\n";
    }
    // The script must be executable, as it is started as a program.
    fs::permissions(stub, fs::perms::owner_all);
    // MailProgram returns a reference to a setting shared beyond this test. The old value is put
    // back before the first assertion, so a failure cannot leave the stub in place for other
    // tests.
    const std::string previous = MailProgram();
    MailProgram() = stub.string();
    const bool mailed = MailWithDataFile(data, docs, u"", u"Tytuł programu");
    MailProgram() = previous;
    ASSERT_TRUE(mailed);

    // The log is read right away, which relies on the stub having finished when MailWithDataFile
    // returns.
    std::ifstream in(log);
    std::vector<std::string> args;
    for (std::string line; std::getline(in, line);)
        args.push_back(line);
    // The copy keeps the file name of the set but lies in the temporary folder of the run, so the
    // recipient sees the usual name.
    const std::string attachment = utf16ToUtf8(RunTempFolder()) + "Kowalscy.VIMO2016NG";
    EXPECT_EQ(args, (std::vector<std::string>{
                        "--subject", "Formularz(e)", "--body",
                        "To jest list zawierający plik z danymi formularza, który może być "
                        "otwarty przy pomocy programu \"Tytuł programu\"",
                        "--attach", attachment}));
    EXPECT_TRUE(fs::exists(attachment)) << "the mail client reads it later";
    EXPECT_EQ(data.DataFileName(), own);
    EXPECT_EQ(formdoc::VarToText(docs.TemplateDocument().GetClipboard(u"dowysylki")), u"");
}

// Each case brings about one failure and names the start of its message and its icon. A refusal to
// join documents that are already open is a warning; the other four are errors.
TEST_F(DataFile, FailedLoadsAndSavesAreToldWithTheIconOfTheirKind) {
    using Icon = UiServices::Icon;
    OpenSet();
    std::ofstream(utf16ToUtf8(path("plain.VIMO2016NG"))) << "no container\n";
    // A plain file with the name of a folder, which makes the save in the last case fail.
    std::ofstream(folder / "plik") << "x";
    struct Case {
        const char* what;
        std::function<void()> act;
        std::u16string_view textStart;
        Icon icon;
    };
    const Case cases[] = {
        {"missing file",
         [&] {
             data.LoadData(path("missing.VIMO2016NG"), false, nullptr, false, false, false, false);
         },
         u"Nie znalazłem pliku: ", Icon::Error},
        {"unknown format",
         [&] {
             data.LoadData(path("plain.VIMO2016NG"), false, nullptr, false, false, false, false);
         },
         u"Plik ", Icon::Error},
        {"protected file",
         [&] {
             // SaveSet must come first to create the file that is then made read-only. The changed
             // value gives the second save something to write, and the permission is restored at
             // the end.
             const auto file = SaveSet("chroniony.VIMO2016NG");
             docs.DocumentsInSaveOrder()[0]->GetField_(u"37", u"")->SetValueText(u"300");
             fs::permissions(utf16ToUtf8(file), fs::perms::owner_read, fs::perm_options::replace);
             data.SaveData(nullptr, false, false, false, false);
             fs::permissions(utf16ToUtf8(file), fs::perms::owner_all, fs::perm_options::add);
         },
         u"Plik istniejący na dysku", Icon::Error},
        {"already open",
         [&] {
             const auto file = SaveSet("dwa.VIMO2016NG");
             data.LoadData(file, true, nullptr, false, false, false, false);
         },
         u"Dokumenty nie mogą zostać wczytane", Icon::Warning},
        {"save while closing",
         [&] {
             data.SetDataFileName(path("plik/zestaw.VIMO2016NG"));
             data.SetModified(true);
             ui.choices = {UiServices::Answer::Yes};
             data.SaveQuery();
         },
         u"", Icon::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.entries.clear();
        c.act();
        // Takes the first entry that is not a question, since the save question is recorded ahead
        // of the failure in the last case. That case has an empty start of text, which matches any
        // message, so only its kind and icon are checked.
        const auto told = std::find_if(ui.entries.begin(), ui.entries.end(),
                                       [](const auto& e) { return !e.question; });
        ASSERT_NE(told, ui.entries.end());
        EXPECT_EQ(told->kind, RecordingUiServices::Kind::Message);
        EXPECT_TRUE(told->text.starts_with(c.textStart));
        EXPECT_EQ(told->icon, c.icon);
    }
}

namespace {

// The bytes of a container with its trailer's count set to `count`.
std::string WithTrailerCount(std::string bytes, int count) {
    // The count is the last eight bytes of the file, in decimal digits filled up with zeros: 9 is
    // written as 00000009. The number may have at most eight digits, or the padding length would
    // wrap around.
    std::string digits = std::to_string(count);
    digits.insert(0, 8 - digits.size(), '0');
    bytes.replace(bytes.size() - 8, 8, digits);
    return bytes;
}

// The bytes of a container without its block `n` (1-based), the trailer as it was.
std::string WithoutBlock(const std::string& bytes, int n) {
    const std::string_view marker = "\xFE\xFE\xFEW7Q_";
    // Each search starts one byte after the last hit, so after n rounds the position is that of
    // marker n. The file must have at least n blocks.
    size_t at = 0;
    for (int i = 0; i < n; ++i)
        at = bytes.find(marker, i == 0 ? 0 : at + 1);
    // A block reaches up to the marker of the next one. The last block has none after it and ends
    // where the trailer begins, which is searched for from the end of the file.
    size_t end = bytes.find(marker, at + 1);
    if (end == std::string::npos)
        end = bytes.rfind("\xFD\xFD\xFDW7Q_");
    return bytes.substr(0, at) + bytes.substr(end);
}

// The bytes with one payload byte of block `n` (1-based) changed.
std::string WithBlockByteChanged(std::string bytes, int n) {
    // Finds the marker of block n and then the line feed that ends its header; the payload starts
    // behind it. XOR with a value other than zero changes the byte whatever it was, and the length
    // stays the same, so the blocks after it are still found.
    size_t at = 0;
    for (int i = 0; i < n; ++i)
        at = bytes.find("\xFE\xFE\xFEW7Q_", i == 0 ? 0 : at + 1);
    const size_t payload = bytes.find('\n', at) + 1;
    bytes[payload + 4] = static_cast<char>(bytes[payload + 4] ^ 0x5A);
    return bytes;
}

void PutBytes(const std::u16string& file, const std::string& bytes) {
    // Binary mode keeps every byte as given, and truncation removes what a longer earlier case may
    // have left in the file.
    std::ofstream(utf16ToUtf8(file), std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace

// A saved set that lost a whole block, or whose trailer announces more blocks than it holds,
// used to load without a word (the set then calculated and saved without the document). The
// window says what it read and what the trailer announces; where nobody sees it (the batch
// road) the file does not load.
TEST_F(DataFile, ASavedSetMissingABlockIsToldOrFailsTheLoad) {
    OpenSet();
    const std::string whole = Bytes(SaveSet("set.VIMO2016NG"));
    // Cutting out a block leaves the count 3 in the trailer with 2 blocks before it. The other two
    // cases keep all blocks and change only the count, once too high and once too low; a mismatch
    // in either direction must be told.
    const struct {
        const char* what;
        std::string bytes;
        int32_t inWindow;
        const char* said;
    } cases[] = {
        {"the PIT/O cut out", WithoutBlock(whole, 2), 2,
         "podaje liczbę bloków 3, a odczytano bloków: 2"},
        {"the last block cut out", WithoutBlock(whole, 3), 2,
         "podaje liczbę bloków 3, a odczytano bloków: 2"},
        {"a trailer of nine", WithTrailerCount(whole, 9), 3,
         "podaje liczbę bloków 9, a odczytano bloków: 3"},
        {"a trailer of one", WithTrailerCount(whole, 1), 3,
         "podaje liczbę bloków 1, a odczytano bloków: 3"},
    };
    const std::u16string file = path("case.VIMO2016NG");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PutBytes(file, c.bytes);
        const std::u16string said =
            u16("Plik ") + file + u16(" jest niekompletny: zakończenie pliku ") + u16(c.said);

        ui.entries.clear();
        ASSERT_TRUE(data.LoadData(file, false, nullptr, false, true, false, false));
        EXPECT_EQ(docs.Documents().Count(), c.inWindow);
        // The problem is set although the load returned true, so it must not be read as a sign of
        // failure on its own.
        EXPECT_EQ(data.LastLoadProblem(), TLoadProblem::MissingBlocks);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0], said + u16(". Wczytano tylko odczytane dokumenty; zapisanie "
                                            "zestawu usunie brakujące z pliku."));
        EXPECT_EQ(ui.entries[0].icon, UiServices::Icon::Warning);

        ui.entries.clear();
        EXPECT_FALSE(data.LoadData(file, false, nullptr, false, false, false, false));
        EXPECT_EQ(data.LastLoadProblem(), TLoadProblem::MissingBlocks);
        // Comparing the whole list checks the text and also that there is exactly one message.
        EXPECT_EQ(Messages(), std::vector<std::u16string>{said + u16("; dane nie zostały "
                                                                     "wczytane.")});
    }
    // The whole file says nothing.
    PutBytes(file, whole);
    ui.entries.clear();
    ASSERT_TRUE(data.LoadData(file, false, nullptr, false, true, false, false));
    EXPECT_EQ(docs.Documents().Count(), 3);
    EXPECT_TRUE(ui.entries.empty());
}

// A packed block that does not read used to be reported as "not a document" (block 2) or as a
// file of an unknown format (block 1). The message names the block and why.
TEST_F(DataFile, AnUnreadableBlockIsNamedWithWhy) {
    OpenSet();
    const std::string whole = Bytes(SaveSet("set.VIMO2016NG"));
    const std::u16string file = path("case.VIMO2016NG");
    // Every position is tried, since the first block must not be mistaken for a file of an unknown
    // format. Unlike the plain block in the damage test above, these blocks cannot be read after
    // the change, so the load is refused even with a window.
    for (const int n : {1, 2, 3}) {
        SCOPED_TRACE(n);
        PutBytes(file, WithBlockByteChanged(whole, n));
        ui.entries.clear();
        EXPECT_FALSE(data.LoadData(file, false, nullptr, false, true, false, false));
        EXPECT_EQ(data.LastLoadProblem(), TLoadProblem::RefusedData);
        EXPECT_EQ(Messages(), std::vector<std::u16string>{
                                  u16("Plik ") + file + u16(" jest uszkodzony: blok ") +
                                  utf8ToUtf16(std::to_string(n)) +
                                  u16(" nie daje się odczytać (suma kontrolna bloku nie zgadza "
                                      "się); dane nie zostały wczytane.")});
        EXPECT_EQ(docs.Documents().Count(), 3) << "the open set stays";
    }
}

// A line no document reads, on the window's roads: a saved set's block and a text the window
// loads (the clipboard's, a transfer's) used to load without a field placed after another
// writer's section, without a line between two documents and with "SysValues=tak" read as 0,
// and a set with a byte after its end was "of an unknown format". Each is refused naming its
// line (or what is wrong with the file's end); what is found before the open set goes leaves
// it open.
TEST_F(DataFile, ALineNoDocumentReadsIsRefusedOnTheWindowsRoads) {
    OpenSet();
    data.NoZip = true;
    const std::u16string setFile = SaveSet("set.VIMO2016NG");
    const Blocks b = ReadBlocks(setFile);
    const std::string bytes = Bytes(setFile);
    // Inserts a line in front of the first one with the prefix, or at the end if there is none. It
    // works on its own copy, so the source block can be used again.
    const auto before = [](TStrings lines, std::u16string_view prefix, std::u16string line) {
        const auto at = std::find_if(lines.begin(), lines.end(), [&](const std::u16string& l) {
            return l.starts_with(prefix);
        });
        lines.insert(at, std::move(line));
        return lines;
    };
    const auto numberOf = [](const TStrings& lines, std::u16string_view prefix) {
        const auto at = std::find_if(lines.begin(), lines.end(), [&](const std::u16string& l) {
            return l.starts_with(prefix);
        });
        return std::to_string(at - lines.begin() + 1);
    };
    // The new section heading stands directly before field 37, so that field now belongs to a
    // section the program does not know, while the lines above it stay in theirs.
    const TStrings uwagi = before(b.lines[0], u"37=", u"[Uwagi]");
    const TStrings text{u"[BEGINDATA]", u"[Files]",     u"ProjectSymbol=PIT37_23", u"[PARAM]",
                        u"ID=T1",       u"SysValues=1", u"[FormulData]",           u"41=5",
                        u"37=100",      u"[ENDDATA]"};
    TStrings between = text;
    between.push_back(u"37=1");
    for (const auto& l : WithLine(text, u"ID=", u"ID=T2"))
        between.push_back(l);
    const TStrings textUwagi = before(text, u"37=", u"[Uwagi]");
    const struct {
        const char* name;
        TStrings text;         // a text's lines, else the file's bytes
        std::string fileBytes; // with blocks: the blocks' set
        std::vector<TStrings> blocks;
        std::string said;
        // True for faults found before the open set is replaced: damage at the end of the file and
        // a line outside the documents. The others show only when the lines of a document are read
        // into it.
        bool keepsOpen;
    } cases[] = {
        {"a saved set's field after another writer's section",
         {},
         "",
         {uwagi, b.lines[1], b.lines[2]},
         "blok 1, pole 37, wiersz " + numberOf(uwagi, u"37=") +
             " bloku: wiersz stoi w sekcji [Uwagi], której program nie zna",
         false},
        {"a saved set with a byte after its end",
         {},
         bytes + "x",
         {},
         " jest uszkodzony: po zakończeniu pliku następuje jeszcze 1 B danych; dane nie zostały "
         "wczytane.",
         true},
        {"a saved set cut at its end",
         {},
         bytes.substr(0, bytes.size() - 1),
         {},
         " jest uszkodzony: plik ucięty (niepełne zakończenie pliku);",
         true},
        {"a text's field after another writer's section",
         textUwagi,
         "",
         {},
         "Błędne dane: dokument PIT37_23 (ID=T1), pole 37, wiersz " + numberOf(textUwagi, u"37=") +
             ": wiersz stoi w sekcji [Uwagi]",
         false},
        {"a text's line between two documents",
         between,
         "",
         {},
         "Błędne dane: wiersz 11 (\"37=1\") stoi poza blokami dokumentów",
         true},
        {"a text's system values given as yes",
         WithLine(text, u"SysValues=", u"SysValues=tak"),
         "",
         {},
         "Błędne dane: dokument PIT37_23 (ID=T1), wiersz 6: wiersz \"SysValues=tak\": "
         "ustawienie przyjmuje tylko 0 lub 1",
         false},
    };
    docs.dataDialogName = path("x.VIMO2016NG");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        docs.RemoveFormuls();
        OpenSet();
        ui.entries.clear();
        bool loaded = false;
        if (!c.text.empty()) {
            loaded = data.LoadData(u"", false, &c.text, false, true, false, false);
        } else {
            const std::u16string file = path("case.VIMO2016NG");
            // A case gives either finished bytes, for faults at the end of the file, or blocks
            // that are written as a proper container.
            if (c.blocks.empty())
                std::ofstream(utf16ToUtf8(file), std::ios::binary | std::ios::trunc) << c.fileBytes;
            else
                WriteSetBlocks(file, c.blocks);
            loaded = data.LoadData(file, false, nullptr, false, true, false, false);
        }
        EXPECT_FALSE(loaded);
        EXPECT_EQ(data.LastLoadProblem(), TLoadProblem::RefusedData);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_NE(Messages()[0].find(utf8ToUtf16(c.said)), std::u16string::npos)
            << utf16ToUtf8(Messages()[0]);
        EXPECT_EQ(ui.entries[0].icon, UiServices::Icon::Error);
        // For the other cases the number of open documents is left unchecked.
        if (c.keepsOpen) {
            EXPECT_EQ(docs.Documents().Count(), 3);
        }
    }
}
