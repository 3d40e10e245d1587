/*
 * Drives the fixture's `data` object with form project containers that are written to a folder,
 * served from resource modules or named by a data text, and judges each load by what it leaves
 * behind. The evidence is the returned document, its own `Err` list, the documents held in `docs`
 * and the messages collected in `ui`. The resource module list and the application parameters are
 * shared beyond a single test, so a test that changes them puts them back at its end. Helpers
 * build containers block by block, and damage is made by changing or cutting the finished bytes.
 */
#include "desktop/docwindow/data/tests/DataFixture.h"

#include "base/containers/MemFileBuffer.h"
#include "base/settings/ApliParams.h"
#include "desktop/formdoc/model/FormulData.h"
#include "resources/compiled/FormResources.h"

using namespace vimo;
using namespace vimo::docwindow;
using namespace vimo::docwindow::test;

namespace {

// Copies the messages in the order of the document's list. They belong to that document, so a
// later load starts with its own.
std::vector<std::u16string> errorsOf(TFormulData* d) {
    std::vector<std::u16string> e;
    for (int32_t i = 0; i < d->Err.Count(); ++i)
        e.push_back(d->Err.ErrorText(i));
    return e;
}

// Matches a whole message, not a part of one: a text with one differing character is not found,
// and an empty list gives false.
bool contains(const std::vector<std::u16string>& list, std::u16string_view text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

} // namespace

TEST_F(DataTest, LayoutVersionsNewerOrUnreadableAreReportedAndTheDocumentStillLoads) {
    const struct {
        const char* version;
        std::u16string text;
    } cases[] = {
        {"V_1.0.1", u16("Ta wersja programu nie zna wersji \"V_1.0.1\" formatu danych projektu "
                        "dokumentu. Dokument może być źle lub nie być wcale wyświetlany!. "
                        "Zalecane jest zaktualizowanie programu!")},
        {"V_x", u16("Nagłówek wersji projektu dokumentu jest uszkodzony! Dokument może być źle "
                    "lub nie być wcale wyświetlany!")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // The version goes into both the file name and the layout block's header. Each case so has
        // its own file, for example V_x.ZrDEF holding a block of version V_x.
        const auto p =
            WriteProject(std::string(c.version) + ".ZrDEF", {DigBlock(u"PIT37_23", c.version)});
        TFormulData* d = data.LoadProject(u"", p, nullptr, false, false, false);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->ProjectSymbol(), u"PIT37_23");
        EXPECT_TRUE(contains(errorsOf(d), c.text));
        EXPECT_EQ(docs.Documents().Count(), 1); // the previous project was replaced
    }
    // The known version loads clean, with the project's names in the document.
    TFormulData* d = data.LoadProject(u"", Project(u"PIT37_23"), nullptr, false, false, false);
    ASSERT_NE(d, nullptr);
    // Zero here also shows that the errors of the two loads above did not carry over into this
    // document.
    EXPECT_EQ(d->Err.Count(), 0);
    EXPECT_EQ(formdoc::VarToText(d->GetClipboard(u"ProjectDate")), u"2017-01-05");
    EXPECT_EQ(formdoc::VarToText(d->GetClipboard(u"ProjectFileName")), path("PIT37_23.ZrDEF"));
    EXPECT_TRUE(d->Active());
    // Filling in the project's names and dates during a load must not mark the document as edited.
    EXPECT_FALSE(d->Changed());
}

TEST_F(DataTest, AHelpBlockBeforeItsLayoutIsAttachedInTheSecondPassAndAStrangerIsDropped) {
    // S ties a help block to the layout with the same symbol, N is the name it is kept under and D
    // comes back as HelpDate. The block stands first, so no layout with its symbol has been read
    // when it is met.
    const std::string help = ".HTA_V_1.0.0#U=1#D=2017-01-02#N=pit37help.hta#S=PIT37_23##\r\nHELP";
    const std::string stranger =
        ".HTA_V_1.0.0#U=1#D=2017-01-02#N=innyhelp.hta#S=PIT99_1##\r\nOTHER";
    const auto p = WriteProject("help.ZrDEF", {help, stranger, DigBlock(u"PIT37_23")});
    TFormulData* d = data.LoadProject(u"", p, nullptr, false, false, false);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(formdoc::VarToText(d->GetClipboard(u"HelpDate")), u"2017-01-02");
    EXPECT_TRUE(contains(d->AssociateFileNameList, u"pit37help.hta"));
    EXPECT_FALSE(contains(d->AssociateFileNameList, u"innyhelp.hta"));
    // An attached help is also readable as a memory file under its N name. The stranger's symbol
    // PIT99_1 has no layout in this container, so its name must appear neither in the document's
    // list nor among the memory files.
    ASSERT_NE(GetMemFile(u"pit37help.hta"), nullptr);
    EXPECT_EQ(GetMemFile(u"innyhelp.hta"), nullptr);
}

TEST_F(DataTest, ABadBlockHeaderIsReported) {
    // The bad block comes before the good one, so the reading has to go on past it to give a
    // document at all.
    const auto p = WriteProject("bad.ZrDEF", {"no header here\r\n", DigBlock(u"PIT37_23")});
    TFormulData* d = data.LoadProject(u"", p, nullptr, false, false, false);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(contains(errorsOf(d), u16("Nagłówek bloku danych jest niewłaściwy!")));
}

TEST_F(DataTest, AMissingProjectGivesNothingAndAResourceOnlyProjectLoads) {
    // With no modules to fall back on, a path without a file gives null, and no message is raised
    // for it.
    SetProjectResourceModules({});
    EXPECT_EQ(data.LoadProject(u"", path("PIT37_23.ZrDEF"), nullptr, false, false, false), nullptr);
    EXPECT_TRUE(ui.entries.empty());
    SetProjectResourceModules({&formResources()});
    TFormulData* d = data.LoadProject(u"", u"PIT37_23.ZrDEF", nullptr, false, false, false);
    // Put back before the first ASSERT, which would leave the test early on a null document and
    // keep the form resources in place for later tests.
    SetProjectResourceModules({&programResources()});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->ProjectSymbol(), u"PIT37_23");
    // The fixture's own PIT37_23 project has three fields, so a count above 100 shows that the
    // form came from the resources.
    EXPECT_GT(d->FieldList.Count(), 100);
}

TEST_F(DataTest, APerFormZoomIsStoredOnFirstLoadAndUsedByTheNext) {
    TApliParams& params = GetApliParams();
    const auto oldId = params.GetParam(u"BeginDocScaleId");
    params.SetParam(u"BeginDocScaleId", u"3");
    // The zoom of a form is kept under LDS_ and its project symbol. "0" counts as not stored yet,
    // so the first load writes 100 there.
    params.SetParam(u"LDS_PIT37_23", u"0");
    const auto p = Project(u"PIT37_23");
    TFormulData* first = data.LoadProject(u"", p, nullptr, false, false, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(params.GetParam(u"LDS_PIT37_23").value_or(u""), u"100");
    // A value other than the 100 just written tells reading the parameter apart from working the
    // zoom out again.
    params.SetParam(u"LDS_PIT37_23", u"150");
    TFormulData* next = data.LoadProject(u"", p, nullptr, false, false, true);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(docs.scales[next], 150);
    // A parameter that was absent before the test is left as "0".
    params.SetParam(u"BeginDocScaleId", oldId.value_or(u"0"));
    params.SetParam(u"LDS_PIT37_23", u"0");
}

TEST_F(DataTest, TheSampleDataFileAndItsTextLoadTheSameSet) {
    SetProjectResourceModules({&formResources()});
    const std::string samples = std::string(test_paths::resourcesDir()) + "/samples/";
    ASSERT_TRUE(data.LoadData(utf8ToUtf16(samples + "PIT37_przyklad.VIMO2016NG"), false, nullptr,
                              false, false, false, false));
    EXPECT_TRUE(ui.entries.empty());
    ASSERT_EQ(docs.Documents().Count(), 2);
    TFormulData* pit37 = docs.Documents().DataByID(u"PRZYKLAD-PIT37");
    TFormulData* pito = docs.Documents().DataByID(u"PRZYKLAD-PITO");
    ASSERT_NE(pit37, nullptr);
    ASSERT_NE(pito, nullptr);
    EXPECT_EQ(pit37->ProjectSymbol(), u"PIT37_23");
    EXPECT_EQ(pit37->GetField_(u"37", u"")->AsNumber(), 60000);
    // The second document hangs on the first: its only main document must be the very object found
    // under PRZYKLAD-PIT37, not a copy.
    ASSERT_EQ(pito->MainDataCount(), 1);
    EXPECT_EQ(pito->MainData(0), pit37);

    // The set read from the data file is saved before the text is loaded, and the text's set is
    // saved with the same arguments, so the two lists can be compared line by line.
    TStrings fromFile;
    ASSERT_TRUE(data.SaveData(&fromFile, false, false, false, true));
    std::ifstream in(samples + "PIT37_przyklad.dtx", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    TStrings text;
    std::u16string line;
    // The sample is Windows-1250 with line ends of CR LF or LF. CR is dropped and a line is added
    // at its LF, so the last line of the file needs one too.
    for (char16_t c : cp1250ToUtf16(bytes.str())) {
        if (c == u'\r')
            continue;
        if (c == u'\n') {
            text.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    ASSERT_TRUE(data.LoadData(u"", false, &text, false, false, false, false));
    TStrings fromText;
    ASSERT_TRUE(data.SaveData(&fromText, false, false, false, true));
    EXPECT_EQ(fromText, fromFile);
    SetProjectResourceModules({&programResources()});
}

// A project of the resources is unpacked once and its blocks kept by the container's bytes:
// other bytes under the same name are read as they are, and a container with a damaged block
// is never kept, so its damage is reported at every opening.
TEST_F(DataTest, AResourceProjectIsUnpackedOnceByItsBytesAndADamagedOneNeverKept) {
    const std::string header = ".DIG_V_1.0.0#U=1#D=2017-01-05#S=PIT37_23##\r\n";
    const std::string three = Bytes(Project(u"PIT37_23"));
    // Same header and symbol as the three-field project but a layout with field 37 alone, so the
    // field count tells which bytes were read.
    const std::string one =
        Bytes(WriteProject("one.ZrDEF", {header + LayoutText(u"PIT37_23", {37})}));
    const std::string help = ".HTA_V_1.0.0#U=1#D=2017-01-02#N=kept.hta#S=PIT37_23##\r\nHELP";
    std::string damaged = Bytes(WriteProject("damaged.ZrDEF", {DigBlock(u"PIT37_23"), help}));
    // The last marker lies behind the help block, so the byte changed in front of it is past the
    // layout. The layout still gives three fields while the damage is reported. XOR with a nonzero
    // value is sure to change the byte.
    const size_t trailer = damaged.rfind("\xFD\xFD\xFDW7Q");
    ASSERT_NE(trailer, std::string::npos);
    damaged[trailer - 1] = static_cast<char>(damaged[trailer - 1] ^ 0x5A);

    // The entry points into the string without copying it, and each module points into its vector
    // of entries, so the strings and vectors must outlive the openings below. The entry with null
    // name ends the list. KEPTPROJECT_ZrDEF is what the file name KEPTPROJECT.ZrDEF is looked up
    // as.
    auto module = [](const std::string& bytes) {
        return std::vector<RcDataEntry>{{"KEPTPROJECT_ZrDEF",
                                         reinterpret_cast<const unsigned char*>(bytes.data()),
                                         bytes.size()},
                                        {nullptr, nullptr, 0}};
    };
    const auto threeEntries = module(three);
    const auto oneEntries = module(one);
    const auto damagedEntries = module(damaged);
    const ResourceModule threeModule{threeEntries.data()};
    const ResourceModule oneModule{oneEntries.data()};
    const ResourceModule damagedModule{damagedEntries.data()};
    const std::u16string damageText =
        u16("Blok danych w definicji dokumentu jest uszkodzony! Wielkość uszkodzenia i jego "
            "skutki nie są do przewidzenia.");

    // The order matters. Blocks kept by name would give three fields at the third opening instead
    // of one, and a kept damaged container would lose its message at the sixth. The last opening
    // shows that the damaged one leaves nothing behind for the same name.
    const struct {
        const char* what;
        const ResourceModule* module;
        int32_t fields;
        bool damage;
    } openings[] = {
        {"three fields", &threeModule, 3, false},
        {"three fields again", &threeModule, 3, false},
        {"one field, same name", &oneModule, 1, false},
        {"three fields once more", &threeModule, 3, false},
        {"a damaged block", &damagedModule, 3, true},
        {"the damaged block again", &damagedModule, 3, true},
        {"one field at last", &oneModule, 1, false},
    };
    for (const auto& o : openings) {
        SCOPED_TRACE(o.what);
        SetProjectResourceModules({o.module});
        TFormulData* d = data.LoadProject(u"", u"KEPTPROJECT.ZrDEF", nullptr, false, false, false);
        ASSERT_EQ(docs.Documents().Count(), 1);
        TFormulData* doc = docs.Documents().FormulData(0);
        EXPECT_EQ(doc->FieldList.Count(), o.fields);
        EXPECT_EQ(contains(errorsOf(doc), damageText), o.damage);
        EXPECT_NE(d, nullptr);
    }
    SetProjectResourceModules({&programResources()});
}

namespace {

// The container's bytes with one byte of its first block's payload changed.
std::string WithFirstPayloadByteChanged(std::string bytes) {
    // The header line ends at its line feed and the payload starts right after it: with the line
    // feed at offset 60 the byte changed is 65. The header stays readable, so only the block's
    // checksum can fail. The container must have a block with at least five payload bytes.
    const size_t header = bytes.find("\xFE\xFE\xFEW7Q_");
    const size_t payload = bytes.find('\n', header) + 1;
    bytes[payload + 4] = static_cast<char>(bytes[payload + 4] ^ 0x5A);
    return bytes;
}

// Cuts into the container's closing bytes and leaves the blocks before them whole. The input must
// be at least three bytes long.
std::string WithoutItsLastBytes(const std::string& bytes) {
    return bytes.substr(0, bytes.size() - 3);
}

} // namespace

// A damaged form project beside the data (or the program) used to leave its document out
// without a word: the batch road ended with 1 and nothing on stderr. The file is named with
// what is wrong with it, and the load fails.
TEST_F(DataTest, ADamagedProjectFileIsNamedWithWhatIsWrong) {
    fs::create_directories(folder / "data");
    const std::string help = ".HTA_V_1.0.0#U=1#D=2017-01-02#N=pit37help.hta#S=PIT37_23##\r\nHELP";
    // Each case breaks a different condition: being a container, having a complete end, a block
    // matching its checksum, and holding a layout. The last container is intact and its help names
    // the right symbol, but help alone makes no form.
    const struct {
        const char* what;
        std::string bytes;
        std::u16string why;
    } cases[] = {
        {"no container", "to nie jest definicja formularza", u16("nieznany format pliku")},
        {"its end cut off",
         WithoutItsLastBytes(Bytes(WriteProject("cut.ZrDEF", {DigBlock(u"PIT37_23")}))),
         u16("plik ucięty (niepełne zakończenie pliku)")},
        {"a packed block changed",
         WithFirstPayloadByteChanged(Bytes(WriteProject("src.ZrDEF", {DigBlock(u"PIT37_23")}))),
         u16("suma kontrolna bloku nie zgadza się")},
        {"no layout", Bytes(WriteProject("help.ZrDEF", {help})),
         u16("brak opisu formularza (bloku .DIG)")},
    };
    const std::u16string project = path("data/PIT37_23.ZrDEF");
    // The text is loaded with an empty file name, so the dialog's name supplies the folder in
    // which the project lies.
    docs.dataDialogName = path("data/x.VIMO2016NG");
    const TStrings text{u"[BEGINDATA]", u"[Files]",  u"ProjectSymbol=PIT37_23",
                        u"[PARAM]",     u"ID=N1",    u"[FormulData]",
                        u"37=5",        u"[ENDDATA]"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case overwrites the same file, since the text asks for PIT37_23 each time.
        std::ofstream(utf16ToUtf8(project), std::ios::binary | std::ios::trunc) << c.bytes;
        // The messages are compared as a whole list below, so those of the previous case must be
        // gone. Exactly one message is allowed per failed load.
        ui.entries.clear();
        EXPECT_FALSE(data.LoadData(u"", false, &text, false, false, false, false));
        EXPECT_EQ(data.LastLoadProblem(), TLoadProblem::DamagedProject);
        EXPECT_EQ(Messages(),
                  std::vector<std::u16string>{u16("Plik definicji dokumentu ") + project +
                                              u16(" jest uszkodzony: ") + c.why +
                                              u16("; dokument nie został wczytany.")});
        EXPECT_EQ(docs.Documents().Count(), 0);
    }
}
