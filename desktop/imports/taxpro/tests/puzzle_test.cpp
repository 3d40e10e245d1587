/*
 * Runs the TaxPro/Puzzle import on small export files written to a temporary folder and checks the
 * documents it builds. A test sets the folder, the kind of return and the file names on the import
 * object, calls CzytajDane2015, then looks up documents by alias through the reader and compares
 * their fields. Amounts are expected in ten-thousandths, so 50 in a file becomes 500'000.
 * Questions are answered by a callback or by the recording UI services, and locked files are
 * simulated by swapping the ini engine's global file access for the length of a scope.
 */
#include "desktop/imports/taxpro/PuzzleImport.h"

#include "base/ini/IniFile.h"
#include "base/program/UiServices.h"
#include "platform/TextCodec.h"

#include "base/formats/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace vimo::imports {
namespace {

namespace fs = std::filesystem;

// The member order matters: root is initialised from temp, so temp must be declared first. The
// temporary folder lives as long as this object, and the paths handed out are useful only that
// long.
struct Folder {
    TempFolder temp;
    fs::path root = temp.path();
    Folder() { fs::create_directories(root / "PUZZLE"); }
    // Binary mode keeps the line ends exactly as given, which the archive test relies on when it
    // expects LF input to come out as CRLF.
    std::u16string file(const std::string& name, const std::string& text) {
        const fs::path p = root / "PUZZLE" / name;
        std::ofstream(p, std::ios::binary) << text;
        return utf8ToUtf16(p.string());
    }
    // The trailing slash belongs to the value, as the import's data folder is given with its
    // separator.
    std::u16string dir() const { return utf8ToUtf16(root.string()) + u"/"; }
};

// Compares the whole alias, so PIT36_23 does not match the spouse's PIT36_23_M. Gives null both
// when the reader has no document set and when no alias fits, so callers assert the result before
// using it.
app::TDoc* docOf(const TPreviousYearReader& r, std::u16string_view alias) {
    const app::TSetDocs* docs = r.Docs();
    for (int32_t i = 0; docs && i < docs->Count(); ++i)
        if (docs->GetDoc(i)->Alias() == alias)
            return docs->GetDoc(i);
    return nullptr;
}

// Each file tests one rule. 1a has only an October form (dates are DDMMYYYY), 1b has no name, and
// 2e does not start with 1, so these three drop out. 1c shows the second part of its two-part
// ident as the nip; 1d has three parts and shows the name alone.
TEST(PuzzleExportFiles, OnlyNamedFilesWithALateForm) {
    Folder f;
    f.file("1a.dta", "[Formularze]\nCount=1\n[Form_1]\ndate=01102016\n[podatnik]\nnazwa=Stary\n");
    f.file("1b.DTA", "[Formularze]\nCount=1\n[Form_1]\ndate=01122016\n[podatnik]\nident=x\n");
    f.file("1c.dta", "[Formularze]\nCount=1\n[Form_1]\ndate=01122016\n[podatnik]\nnazwa=Jan "
                     "Kowalski\nident=K1,1234567890\n");
    f.file("1d.dta", "[Formularze]\nCount=1\n[Form_1]\ndate=01112016\n[podatnik]\nnazwa=Anna\n"
                     "ident=a,b,c\n");
    f.file("2e.dta", "[Formularze]\nCount=1\n[Form_1]\ndate=01122016\n[podatnik]\nnazwa=Inny\n");
    const auto list = UpdateDataList(f.dir());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Display, u"Jan Kowalski (nip:1234567890)");
    EXPECT_EQ(list[1].Display, u"Anna");
}

// The word "podatnikami" is not a form in the table and must stay as it is, while a tag or a
// punctuation mark next to a known form does not hinder the replacement.
TEST(PuzzleWords, PersonWordsKeepTheirCase) {
    EXPECT_EQ(ReplacePersonWords(u"Podatnika i PODATNIKOWI, nie podatnikami.", 1),
              u"Małżonka i MAŁŻONKOWI, nie podatnikami.");
    EXPECT_EQ(ReplacePersonWords(u"<u>podatnika</u>", 1), u"<u>małżonka</u>");
    EXPECT_EQ(ReplacePersonWords(u"Małżonek", 0), u"Podatnik");
}

// Builds an export with a November and a December form. The blocks land in the December form and
// extra in the [podatnik] section, so each must consist of whole lines ending in a newline. The
// name also fills P1 and P6, which lets a test tell the two persons' data apart.
std::string pit5(const std::string& name, const std::string& blocks,
                 const std::string& extra = {}) {
    return "[Formularze]\nCount=2\n[Form_1]\nsymbol=PIT5_15\ndate=01112016\nP53=100\n"
           "[Form_2]\nsymbol=PIT5_15\ndate=01122016\nP1=" +
           name + "\nP6=" + name + "\nP34=50\nP46=20\nP52=1000\n" + blocks +
           "[podatnik]\nnazwa=" + name + "\n" + extra;
}

// A joint return's two export files, each with a November and a December form; `count` stands
// for the files' own "Count=2".
void jointFiles(TPuzzleImport& imp, Folder& f, const std::string& count = "Count=2") {
    // Works on a copy and replaces the first match, which is the one in [Formularze]. The text
    // must contain "Count=2": otherwise find gives npos and replace throws.
    const auto counted = [&](std::string text) {
        return text.replace(text.find("Count=2"), 7, count);
    };
    imp.GravetDataDir = f.dir();
    imp.c_CzyWspolne = true;
    imp.FFileName = {f.file("1p.dta", counted(pit5("P", "P66=Sklep\nP69=1000\n"))),
                     f.file("1m.dta", counted(pit5("M", "P66=Kiosk\nP69=2000\n")))};
}

TEST(PuzzleImport, JointReturnTakesTheSpousesTotals) {
    Folder f;
    TForm_Import2015 dialog;
    TPreviousYearReader reader(dialog);
    TPuzzleImport imp(dialog, reader);
    jointFiles(imp, f);
    int asked = 0;
    imp.AskYesNo = [&](std::u16string_view caption, std::u16string_view text) {
        EXPECT_EQ(caption, u"Pytanie ...");
        ++asked;
        // The question names its person, so this answers yes for the taxpayer and no for the
        // spouse.
        return text.find(u"podatnika") != std::u16string_view::npos;
    };
    ASSERT_TRUE(imp.CzytajDane2015());
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(dialog.SposRozlicz, calc::modules::trWspolne);
    app::TDoc* pit = docOf(reader, u"PIT36_23");
    ASSERT_TRUE(pit);
    // A joint return has one PIT-36 for both persons, so the spouse's alias must not exist.
    EXPECT_FALSE(docOf(reader, u"PIT36_23_M"));
    EXPECT_EQ(pit->GetTekst(6), u"001");
    // Both files carry the same P34=50 and P46=20, so the fields of the two persons must come out
    // equal.
    EXPECT_EQ(pit->GetKwota(1153), 500'000);
    EXPECT_EQ(pit->GetKwota(1154), 500'000);
    EXPECT_EQ(pit->GetKwota(1196), 200'000);
    EXPECT_EQ(pit->GetKwota(1197), 200'000);
    // Advance: the November form adds to the December total; taxpayer paid, spouse not.
    EXPECT_EQ(pit->GetKwota(1057), 11'000'000);
    // December's P52=1000 plus November's P53=100 gives 1100, stored as 11'000'000.
    EXPECT_EQ(pit->GetKwota(1108), 11'000'000);
    EXPECT_EQ(pit->GetKwota(215), 11'000'000);
    EXPECT_NE(std::find(imp.Report.begin(), imp.Report.end(),
                        u"<b>W zeznaniu <u>małżonka</u> należy samodzielnie usupełnić pole "
                        u"zapłacona zaliczka.</b>"),
              imp.Report.end());
    // The spouse's annex keeps its own alias but must hold the Id of the joint PIT-36, as there is
    // no spouse's return to link it to.
    app::TDoc* spouseB = docOf(reader, u"PITB_M_Z1");
    ASSERT_TRUE(spouseB);
    EXPECT_NE(spouseB->Text().find(pit->Id()), std::u16string::npos);
    EXPECT_TRUE(
        std::count(dialog.LinkSymbolData.begin(), dialog.LinkSymbolData.end(), u"2_NIP_PESEL=M"));
}

// The file's count of forms only bounds the forms read: a damaged count of two billion reads
// the two forms the file has, as the true count does (it used to ask for every section up to
// the count, for minutes), and the file is still listed.
TEST(PuzzleImport, AFormCountFarBeyondTheFileReadsTheFormsItHas) {
    // Two billion still fits a signed 32-bit integer, so the count is read as a valid number and
    // the limit has to come from the sections found. Both counts must give the same amounts.
    for (const std::string count : {"Count=2", "Count=2000000000"}) {
        SCOPED_TRACE(count);
        Folder f;
        TForm_Import2015 dialog;
        TPreviousYearReader reader(dialog);
        TPuzzleImport imp(dialog, reader);
        jointFiles(imp, f, count);
        imp.AskYesNo = [](std::u16string_view, std::u16string_view text) {
            return text.find(u"podatnika") != std::u16string_view::npos;
        };
        EXPECT_EQ(UpdateDataList(f.dir()).size(), 2u);
        ASSERT_TRUE(imp.CzytajDane2015());
        app::TDoc* pit = docOf(reader, u"PIT36_23");
        ASSERT_TRUE(pit);
        EXPECT_EQ(pit->GetKwota(1153), 500'000);
        // The November form adds to the December total.
        EXPECT_EQ(pit->GetKwota(1057), 11'000'000);
    }
}

TEST(PuzzleImport, SeparateReturnsAndBusinessSections) {
    Folder f;
    TForm_Import2015 dialog;
    TPreviousYearReader reader(dialog);
    TPuzzleImport imp(dialog, reader);
    imp.GravetDataDir = f.dir();
    imp.c_CzyOsobne = true;
    // Three blocks repeat at a step of nine: name in P66, P75, P84 and amount in P69, P78, P87.
    // The fourth differs: P95 is a percentage share that goes with the amounts P96 and P97.
    const std::string blocks = "P66=A\nP69=100\nP75=B\nP78=200\nP84=C\nP87=300\n"
                               "P93=D\nP95=50\nP96=400\nP97=60\nP38=Ulga\nP39=30\n";
    // The spouse's file has P39 without a P38 text; the amount alone must be enough to create the
    // PIT/O annex.
    imp.FFileName = {f.file("1p.dta", pit5("P", blocks)), f.file("1m.dta", pit5("M", "P39=5\n"))};
    ASSERT_TRUE(imp.CzytajDane2015());
    app::TDoc* spouse = docOf(reader, u"PIT36_23_M");
    ASSERT_TRUE(spouse);
    EXPECT_EQ(spouse->GetTekst(6), u"01");
    EXPECT_TRUE(docOf(reader, u"PITO_M_Z1"));
    app::TDoc* b1 = docOf(reader, u"PITB_Z1");
    app::TDoc* b2 = docOf(reader, u"PITB_Z2");
    // An annex takes two of the repeating blocks, so A and B fill the first and C opens the
    // second, where D goes to separate fields.
    ASSERT_TRUE(b1 && b2);
    EXPECT_EQ(b1->GetTekst(7), u"A");
    EXPECT_EQ(b1->GetKwota(1010), 1'000'000);
    EXPECT_EQ(b1->GetTekst(13), u"B");
    EXPECT_EQ(b2->GetTekst(7), u"C");
    EXPECT_EQ(b2->GetTekst(19), u"D");
    EXPECT_EQ(b2->GetFloat(20), 50.0L);
    // The file gives the person's part and the annex also wants the whole: with a share of 50,
    // P96=400 becomes 800 in the whole and 400 in the part, and P97=60 becomes 120 and 60.
    EXPECT_EQ(b2->GetKwota(1024), 8'000'000);
    EXPECT_EQ(b2->GetKwota(1025), 4'000'000);
    EXPECT_EQ(b2->GetKwota(1026), 1'200'000);
    EXPECT_EQ(b2->GetKwota(1027), 600'000);
    EXPECT_EQ(docOf(reader, u"PITO_Z1")->GetKwota(32), 300'000);
    EXPECT_EQ(docOf(reader, u"PITO_Z1")->GetTekst(31), u"Ulga");
}

TEST(PuzzleImport, ArchiveAndTheUnreadSpouseFile) {
    Folder f;
    TForm_Import2015 dialog;
    TPreviousYearReader reader(dialog);
    TPuzzleImport imp(dialog, reader);
    imp.GravetDataDir = f.dir();
    const std::string text = pit5("P", "");
    imp.FFileName = {f.file("1p.dta", text), f.file("1m.dta", pit5("M", ""))};
    ASSERT_TRUE(imp.CzytajDane2015());
    // Neither joint nor separate returns: the spouse's file is not read.
    ASSERT_EQ(imp.FilesRead.size(), 1u);
    EXPECT_EQ(imp.FilesRead[0], imp.FFileName[0]);
    std::u16string problem;
    for (const auto& name : imp.FilesRead)
        EXPECT_TRUE(ArchiveExportFile(name, u"14-12-2026 13:00:00", problem));
    EXPECT_FALSE(fs::exists(f.root / "PUZZLE" / "1p.dta"));
    EXPECT_TRUE(fs::exists(f.root / "PUZZLE" / "1m.dta"));
    std::ifstream in(f.root / "PUZZLE" / "archiwum.txt", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string archive((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    const std::string stars(60, '*');
    // 62 characters are the 60 stars and the CRLF after them.
    EXPECT_EQ(archive.substr(0, 62), stars + "\r\n");
    EXPECT_NE(archive.find("Importowane do programu Vimo2016 dnia: 14-12-2026 13:00:00\r\n" +
                           stars + "\r\n[Formularze]\r\n"),
              std::string::npos);
    // The archived text is closed by an empty line, which separates it from the next file
    // appended.
    EXPECT_TRUE(archive.ends_with("nazwa=P\r\n\r\n"));

    // An archive that cannot be written keeps the export file.
    const std::u16string kept = f.file("1k.dta", "x\n");
    fs::create_directories(f.root / "PUZZLE" / "archiwum.txt.d");
    fs::remove(f.root / "PUZZLE" / "archiwum.txt");
    // A folder under the archive's name cannot be opened as a file, which forces the write to
    // fail. The real archive has to be removed first, or the folder could not be created.
    fs::create_directories(f.root / "PUZZLE" / "archiwum.txt");
    EXPECT_FALSE(ArchiveExportFile(kept, u"now", problem));
    EXPECT_FALSE(problem.empty());
    EXPECT_TRUE(fs::exists(f.root / "PUZZLE" / "1k.dta"));
}

// A source set through TworzIniFile replaces the export files, so no file names are given.
// December comes first here, unlike in pit5, and the sum is still 10 + 5 = 15, stored as 150'000.
// The spouse's null source must be accepted even for a joint return.
TEST(PuzzleImport, IncomeBookDataFileReadsLikeAnExport) {
    TForm_Import2015 dialog;
    TPreviousYearReader reader(dialog);
    TPuzzleImport imp(dialog, reader);
    imp.TworzIniFile = [](int person) -> std::unique_ptr<zoq::TIniFile> {
        if (person != 1)
            return nullptr;
        return zoq::TIniFile::CreateStrings({u"[Form_1]", u"P52=10", u"symbol=PIT5_15",
                                             u"date=01122016", u"[Form_2]", u"P53=5",
                                             u"symbol=PIT5_15", u"date=01112016", u"[Formularze]",
                                             u"Count=2", u"[podatnik]", u"subfolder=DANE0001.OBS"});
    };
    imp.c_CzyWspolne = true;
    ASSERT_TRUE(imp.CzytajDane2015());
    app::TDoc* pit = docOf(reader, u"PIT36_23");
    ASSERT_TRUE(pit);
    EXPECT_EQ(pit->GetKwota(1057), 150'000);
}

// Every read of a file of the given name finds it locked; the clock moves only by the engine's
// pauses, so the wait ends at once and asks whether to go on waiting (the recorded answer: no).
class LockedFile {
public:
    // The whole access is saved before any part is replaced, so the destructor can put everything
    // back. The registry is global and the new functions capture this, so the object must not be
    // copied and must outlive every read made through them.
    explicit LockedFile(std::string name) : saved_(zoq::iniRegistry().access) {
        zoq::IniFileAccess& a = zoq::iniRegistry().access;
        a.now = [this] { return clock_; };
        a.sleep = [this](std::chrono::milliseconds d) { clock_ += d; };
        // Holds its own copy of the former read function, so other files are still read from disk.
        // The match is on the file name alone, whatever the folder.
        a.read = [name = std::move(name), read = saved_.read](const std::string& p,
                                                              std::string& bytes) {
            if (fs::path(p).filename() == name)
                return zoq::IniFileAccess::ReadResult::locked;
            return read(p, bytes);
        };
    }
    ~LockedFile() { zoq::iniRegistry().access = saved_; }
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

private:
    zoq::IniFileAccess saved_;
    std::chrono::steady_clock::time_point clock_{};
};

TEST(PuzzleImport, GivingUpTheWaitForALockedFileEndsTheImportQuietly) {
    const struct {
        const char* name;
        const char* locked;
    } cases[] = {
        {"the taxpayer's export file", "1p.dta"},
        {"the spouse's export file", "1m.dta"},
        {"the client's variant data", "DANEST.DTA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Folder f;
        fs::create_directories(f.root / "K1");
        std::ofstream(f.root / "K1" / "DANEST.DTA", std::ios::binary)
            << "[warianty]\n1=a\n[wariant-1]\npesel=44051401359\n";
        TForm_Import2015 dialog;
        TPreviousYearReader reader(dialog);
        TPuzzleImport imp(dialog, reader);
        imp.GravetDataDir = f.dir();
        imp.c_CzyWspolne = true;
        // The subfolder=K1 entry leads the import to K1/DANEST.DTA under the data folder, which
        // makes the third case reach the locked file.
        imp.FFileName = {f.file("1p.dta", pit5("P", "", "subfolder=K1\n")),
                         f.file("1m.dta", pit5("M", ""))};
        RecordingUiServices ui;
        const LockedFile lock(c.locked);
        // Starts as true, so that the false expected below can come only from the call's result.
        bool read = true;
        EXPECT_NO_THROW(read = imp.CzytajDane2015());
        EXPECT_FALSE(read);
        // Nothing goes to the archive of an import that did not end.
        EXPECT_TRUE(imp.FilesRead.empty());
        // One question means that giving up ends the import at once, with no second prompt and no
        // error message after it.
        ASSERT_EQ(ui.entries.size(), 1u);
        EXPECT_TRUE(ui.entries[0].question);
    }
}

// Giving up on one file must cost only that file: the listing goes on and still finds 1b.
TEST(PuzzleExportFiles, ALockedFileGivenUpIsLeftOutOfTheList) {
    Folder f;
    f.file("1a.dta", "[Formularze]\nCount=1\n[Form_1]\ndate=01122016\n[podatnik]\nnazwa=Jan\n");
    f.file("1b.dta", "[Formularze]\nCount=1\n[Form_1]\ndate=01122016\n[podatnik]\nnazwa=Ewa\n");
    RecordingUiServices ui;
    const LockedFile lock("1a.dta");
    std::vector<TExportFile> list;
    EXPECT_NO_THROW(list = UpdateDataList(f.dir()));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Display, u"Ewa");
}

} // namespace
} // namespace vimo::imports
