/*
 * Drives a document window frame from the outside and checks its tabs, captions, modified state,
 * document removal, error jumps, zoom, menus and the new, PDF and mail commands. The fixture owns
 * a tick source and one frame, and most tests add documents through it, act on the frame and then
 * read back its tabs or actions. Delayed refreshes run only when a test advances the ticks, so a
 * check on refreshed controls has to come after that. Dialogs, questions and file commands are
 * answered by objects or hooks that a test installs first, which lets a command run to its end
 * without a user. Some settings and the mail program are shared by the whole process, so tests
 * that change them put back what later tests depend on.
 */
#include "desktop/docwindow/frame/FormulWindowFrame.h"

#include "desktop/calc/calculators/PITFormulCalc.h"

#include "base/program/MailProgram.h"
#include "base/program/UiServices.h"
#include "base/settings/ApliParams.h"
#include "desktop/docwindow/frame/tests/FrameTestSupport.h"
#include "desktop/formdoc/view/FormulErrPanel.h"
#include "desktop/formdoc/view/FormulScrollBox.h"
#include "desktop/widgets/TickTimer.h"
#include "platform/TextCodec.h"
#include "platform/TextLines.h"

#include <QAction>
#include <QDialog>
#include <QTabBar>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace vimo;
using namespace vimo::docwindow;
using formdoc::TFormulData;

// Declared at global scope on purpose: inside the unnamed namespace below it would be a different
// function with internal linkage, and the link to the real definition would fail.
const char* frameTestFormsDir();

namespace {

// The base classes are built before the members, so the application set up by AppInit exists
// before the frame, a widget, is constructed.
class FrameTest : public ::testing::Test, public test::AppInit {
protected:
    // Lets the delayed refreshes run.
    void settle() { ticks.Advance(200); }
    // Creates the document with a page view, so each call also adds a tab. The alias doubles as
    // the short caption, which lets tests compare tab texts with the alias. The frame keeps the
    // document in its list; the returned pointer is only for access.
    TFormulData* add(std::u16string_view alias, bool active = false) {
        TFormulData* d = frame.CreateNewFormul(true);
        d->SetAliasSymbol(alias);
        d->UserShortCaption = alias;
        d->SetActive(active);
        return d;
    }
    QString tabText(int i) const { return frame.TabControl->tabText(i); }
    // The generated PIT-37 layout as the current document.
    TFormulData* addPit37() {
        // Read in binary so that the bytes reach the cp1250 conversion unchanged; the lines are
        // split only after the text is UTF-16.
        std::ifstream in(std::string(frameTestFormsDir()) + "/text/PIT37_23.dig",
                         std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        const formdoc::TStrings lines = splitLines(cp1250ToUtf16(ss.str()));
        TFormulData* d = add(u"PIT37_23", true);
        d->LoadProject(lines, formdoc::fft_DIG, 1);
        d->SetActive(true);
        // The refresh is only requested here; settle() then lets the delayed part run, so callers
        // get a frame that already shows the loaded document.
        frame.RefreshControls();
        settle();
        return d;
    }

    // Declared before the frame, so it exists when the frame is built and is destroyed after it.
    // Keep this order.
    widgets::TTickSource ticks;
    TFrame_FormulWindow frame;
};

TEST_F(FrameTest, OneDocumentHidesTheTabStripASecondShowsIt) {
    add(u"PIT37_23");
    frame.RefreshControls();
    settle();
    // The frame itself is never shown, so isVisible() would be false for any child. isVisibleTo()
    // tells whether the strip would appear if the frame did.
    EXPECT_FALSE(frame.TabControl->isVisibleTo(&frame));
    add(u"PITO_22");
    frame.RefreshControls();
    settle();
    EXPECT_TRUE(frame.TabControl->isVisibleTo(&frame));
    // Two documents are still open, so the strip can vanish here only because the explicit setting
    // outranks the document count.
    frame.SetTabsVisible(false);
    frame.RefreshControls();
    settle();
    EXPECT_FALSE(frame.TabControl->isVisibleTo(&frame));
}

// The position counts from one: the inactive document at index 1 shows "2", not its caption
// "PITO_22".
TEST_F(FrameTest, InactiveTabsShowTheirPositionActiveOnesTheirShortCaption) {
    add(u"PIT37_23", true);
    add(u"PITO_22", false);
    frame.UpdateCaptions();
    EXPECT_EQ(tabText(0).toStdString(), "PIT37_23");
    EXPECT_EQ(tabText(1).toStdString(), "2");
}

// The documents are added in a deliberately wrong order: PITB_1, PIT38_23, PIT37_23, PITO_22. Both
// annexes belong to PIT37_23, so they follow it, sorted between themselves, and PIT38_23 moves
// from index 1 to 3.
TEST_F(FrameTest, CaptionsPutEachMainDocumentBeforeItsAnnexesInAliasOrder) {
    TFormulData* annexB = add(u"PITB_1", true);
    TFormulData* second = add(u"PIT38_23", true);
    TFormulData* main = add(u"PIT37_23", true);
    TFormulData* annexO = add(u"PITO_22", true);
    annexB->AddMainData(main);
    annexO->AddMainData(main);
    frame.UpdateCaptions();
    const std::vector<std::string> order = {"PIT37_23", "PITB_1", "PITO_22", "PIT38_23"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(tabText(i).toStdString(), order[static_cast<size_t>(i)]) << i;
    // The page views must move together with the captions; a sorted strip over unsorted views
    // would open the wrong document.
    EXPECT_EQ(frame.TabView(0)->FormulData(), main);
    EXPECT_EQ(frame.TabView(3)->FormulData(), second);

    // An annex of two main documents gets two keys: the order is left as it is.
    annexB->AddMainData(second);
    // Selects the last tab first, so that a caption update that moved the selection would be
    // noticed.
    frame.TabControl->setCurrentIndex(3);
    frame.UpdateCaptions();
    EXPECT_EQ(frame.TabView(3)->FormulData(), second);
    EXPECT_EQ(frame.TabControl->currentIndex(), 3);
}

TEST_F(FrameTest, ModifiedTrueLeavesTheDocumentsUnchangedButTheWindowModified) {
    TFormulData* a = add(u"A");
    TFormulData* b = add(u"B");
    a->SetChanged(true);
    EXPECT_TRUE(frame.Modified());
    // Setting the window's flag clears the flag of each document: a was changed before and is not
    // afterwards, yet Modified() stays true because the window now holds the state itself.
    frame.SetModified(true);
    EXPECT_FALSE(a->Changed());
    EXPECT_FALSE(b->Changed());
    EXPECT_TRUE(frame.Modified());
    frame.SetModified(false);
    EXPECT_FALSE(frame.Modified());
    // With nothing changed the host decides.
    frame.OnGetModified = [](TFrame_FormulWindow*, bool& m) { m = true; };
    EXPECT_TRUE(frame.Modified());
}

// With tabs A, B, C, D and B current at index 1, removing B leaves index 1 selected, which is now
// C. D, then last at index 2, has no successor, so its removal falls back to index 1.
TEST_F(FrameTest, RemovingTheCurrentDocumentSelectsTheSameIndexOrTheLastTab) {
    add(u"A");
    TFormulData* b = add(u"B");
    add(u"C");
    TFormulData* d = add(u"D");
    frame.TabControl->setCurrentIndex(1);
    ASSERT_EQ(frame.FormulData(), b);
    EXPECT_TRUE(frame.RemoveFormul(b, false));
    EXPECT_EQ(frame.TabCount(), 3);
    EXPECT_EQ(frame.TabControl->currentIndex(), 1);
    // The current document has to follow the tab that slid into the gap, not merely keep the
    // index.
    EXPECT_EQ(frame.FormulData(), frame.TabView(1)->FormulData());

    frame.TabControl->setCurrentIndex(2);
    ASSERT_EQ(frame.FormulData(), d);
    EXPECT_TRUE(frame.RemoveFormul(d, false));
    EXPECT_EQ(frame.TabControl->currentIndex(), 1);
    EXPECT_EQ(frame.FormulDataList.Count(), 2);

    // Null and the frame's own template document FormulData1 are refused with false, and nothing
    // is removed.
    EXPECT_FALSE(frame.RemoveFormul(nullptr, false));
    EXPECT_FALSE(frame.RemoveFormul(frame.FormulData1.get(), false));
    frame.RemoveFormuls();
    EXPECT_EQ(frame.TabCount(), 0);
    EXPECT_EQ(frame.FormulDataList.Count(), 0);
    // An emptied frame has neither a current document nor a current window, so code that asks for
    // them must be ready for null.
    EXPECT_EQ(frame.FormulData(), nullptr);
    EXPECT_EQ(frame.FormulWindow(), nullptr);
}

TEST_F(FrameTest, RemovingAnAnnexWithItsKitRemovesTheWholeSetFromTheTop) {
    TFormulData* main = add(u"PIT37_23");
    TFormulData* annex = add(u"PITO_22");
    annex->AddMainData(main);
    add(u"PIT38_23");
    // The second argument extends the removal to the set the document belongs to. Starting from
    // the annex, its main document goes too, and only the unrelated PIT38_23 stays.
    EXPECT_TRUE(frame.RemoveFormul(annex, true));
    ASSERT_EQ(frame.FormulDataList.Count(), 1);
    EXPECT_EQ(frame.FormulDataList.FormulData(0)->AliasSymbol(), u"PIT38_23");
    EXPECT_EQ(frame.TabCount(), 1);
}

TEST_F(FrameTest, LoadersSeeTheDocumentsInTabOrderThenTheOthers) {
    // Created first but without a page view. It has no tab position, so the save order puts it
    // last, after a and b.
    TFormulData* hidden = frame.CreateNewFormul(false);
    TFormulData* a = add(u"A");
    TFormulData* b = add(u"B");
    frame.SelectTab(1);
    EXPECT_EQ(frame.CurrentDocument(), b);
    EXPECT_EQ(frame.DocumentsInSaveOrder(), (std::vector<TFormulData*>{a, b, hidden}));
    IOpenDocuments& open = frame;
    // The template is reached separately and is not counted among the three open documents.
    EXPECT_EQ(&open.TemplateDocument(), frame.FormulData1.get());
    EXPECT_EQ(open.Documents().Count(), 3);
    open.SetViewScale(a, 150);
    EXPECT_EQ(open.ViewScale(a), 150);
    // A document without a view has no zoom to report and gives 0.
    EXPECT_EQ(open.ViewScale(hidden), 0);

    RecordingUiServices ui;
    // Each inner list answers one file dialog, in order. The third request below finds no answer
    // left, which counts as a cancel.
    ui.fileAnswers = {{u"/f/PIT37_23.ZrDEF"}, {u"/dane/Kowalski"}};
    std::u16string project = u"PIT37_23.ZrDEF";
    EXPECT_TRUE(open.ChooseProjectFile(u"Wybierz plik", project));
    EXPECT_EQ(project, u"/f/PIT37_23.ZrDEF");
    EXPECT_EQ(open.OpenProjectDialogFileName(), u"/f/PIT37_23.ZrDEF");
    std::u16string data;
    EXPECT_TRUE(open.ChooseDataFileToSave(data));
    // The answer had no extension, so the data file's own one is appended to the chosen name.
    EXPECT_EQ(data, u"/dane/Kowalski.VIMO2016NG");
    EXPECT_EQ(ui.fileRequests[1].filter, u"Zeznania PIT za 2016 r.|*.VIMO2016NG");
    EXPECT_FALSE(open.ChooseDataFileToSave(data)); // cancelled
}

TEST_F(FrameTest, AnErrorEntryShowsTheTabOfItsDocumentOrField) {
    TFormulData* a = add(u"A");
    TFormulData* b = add(u"B");
    formdoc::TFormulField* field = b->GetField(u"10", u"", true, nullptr);
    ASSERT_NE(field, nullptr);
    // An error entry carries the address of its document or field as an integer, and the jump
    // finds the owner by it.
    const auto number = [](const void* p) {
        return formdoc::TVariant(static_cast<int64_t>(reinterpret_cast<intptr_t>(p)));
    };
    frame.SelectTab(0);
    ASSERT_EQ(frame.FormulData(), a);
    // Here the address is that of a field, so the frame must get from the field to its document b
    // and then to that document's tab.
    formdoc::FormulErrProc(nullptr, b->ID() + u"/10/", false, number(field));
    EXPECT_EQ(frame.FormulData(), b);
    JumpToErrorSource(a->ID() + u"_0", false, number(a));
    EXPECT_EQ(frame.FormulData(), a);
    // A periodic check, or an object no window holds, moves nothing.
    JumpToErrorSource(b->ID() + u"_0", true, number(b));
    // A real address that is neither a document nor a field of any window.
    int unrelated = 0;
    JumpToErrorSource(u"X_0", false, number(&unrelated));
    EXPECT_EQ(frame.FormulData(), a);
}

TEST_F(FrameTest, TheErrorPanelShowsOnlyWhileTheCurrentDocumentHasErrors) {
    TFormulData* a = add(u"A");
    add(u"B");
    formdoc::TFormulField* field = a->GetField(u"10", u"", true, nullptr);
    // The error is set on a's field only, so switching to the second tab must hide the panel
    // again, although the frame still holds a document with errors.
    field->SetError(formdoc::fe_UserTextError2);
    field->SetErrorText(u"Błędna wartość");
    frame.SelectTab(0);
    settle();
    EXPECT_TRUE(frame.ErrPanel->isVisibleTo(&frame));
    frame.SelectTab(1);
    settle();
    EXPECT_FALSE(frame.ErrPanel->isVisibleTo(&frame));
}

TEST(InitialDocScaleTest, SettingsChooseTheZoomOfANewView) {
    // One row of settings texts and the zoom they should give. An empty text means that the key is
    // not set at all.
    struct Case {
        const char16_t* docId;
        const char16_t* docScale;
        const char16_t* lastScale;
        const char16_t* scaleId;
        const char16_t* scale;
        double expected;
    };
    // BeginDocScaleId decides first: "1" takes BeginDocScale, "2" takes LastScale, and "0" gives
    // -1 even with 150 set. A document scale of "0", or id "3", passes the choice to BeginScaleId,
    // where "1" takes BeginScale and "0" gives -1. Other results are held within 10 to 1000, so 5
    // becomes 10, 2000 becomes 1000 and a BeginScale of 0 becomes 10.
    const Case cases[] = {
        {u"1", u"5", u"", u"", u"", 10},      {u"1", u"2000", u"", u"", u"", 1000},
        {u"1", u"150", u"", u"", u"", 150},   {u"0", u"150", u"", u"", u"", -1},
        {u"2", u"", u"75", u"", u"", 75},     {u"1", u"0", u"", u"0", u"", -1},
        {u"1", u"0", u"", u"1", u"120", 120}, {u"1", u"0", u"", u"1", u"0", 10},
        {u"3", u"", u"", u"2", u"", 10},      {u"3", u"", u"", u"1", u"5000", 1000},
    };
    for (const Case& c : cases) {
        // Fresh parameters for each row, so that no key set by an earlier row leaks into the next.
        TApliParams params;
        for (auto [key, value] : {std::pair{u"BeginDocScaleId", c.docId},
                                  {u"BeginDocScale", c.docScale},
                                  {u"LastScale", c.lastScale},
                                  {u"BeginScaleId", c.scaleId},
                                  {u"BeginScale", c.scale}})
            if (*value)
                params.SetParam(key, value);
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(InitialDocScale(params), c.expected);
    }
}

TEST_F(FrameTest, ANewViewStartsAtTheConfiguredZoom) {
    // These are the program-wide settings, not a copy, and the zoom is taken from them when the
    // view is created: the second document picks up the value changed just before it.
    TApliParams& params = GetApliParams();
    params.SetParam(u"BeginDocScaleId", u"1");
    params.SetParam(u"BeginDocScale", u"5");
    add(u"A");
    EXPECT_EQ(frame.TabView(0)->Scale(), 10);
    params.SetParam(u"BeginDocScale", u"2000");
    add(u"B");
    EXPECT_EQ(frame.TabView(1)->Scale(), 1000);
    // With the id back at "0" the leftover BeginDocScale of 2000 no longer affects views made by
    // later tests.
    params.SetParam(u"BeginDocScaleId", u"0");
}

TEST_F(FrameTest, FramesAreListedProgramWideWhileTheyLive) {
    // The fixture's frame is already listed, so the test compares with a starting count instead of
    // a fixed number.
    const auto count = FormulWindowList().size();
    {
        TFrame_FormulWindow other;
        EXPECT_EQ(FormulWindowList().size(), count + 1);
        EXPECT_EQ(FormulWindowList().back(), &other);
        TFormulData* d = other.CreateNewFormul(false);
        d->SetAliasSymbol(u"PIT37_23");
        // The calculator belongs to the other frame's manager, and the lookup must lead from it
        // back to that frame rather than to the fixture's.
        calc::TCustomFormulCalc* fc = other.FormulCalcManager1->CreateFormulCalc(d, true);
        fc->SetAliasSymbol(u"PIT37_23");
        EXPECT_EQ(FindFormulWindowByCalc(fc), &other);
        EXPECT_EQ(other.TabCount(), 0); // no page view without the user interface
    }
    EXPECT_EQ(FormulWindowList().size(), count);
}

// The requests come at ticks 0, 5 and 10, and the refresh at 20. Each request restarts the wait of
// 10 ticks: counted from the first one, the refresh would already have happened at 10.
TEST_F(FrameTest, MenuRequestsWithinTheIntervalEndInOneRefresh) {
    TFrame_FormulWindow other;
    const int32_t before = frame.MenuStateCount;
    frame.MenuUpdate(false);
    ticks.Advance(5);
    frame.MenuUpdate(false);
    ticks.Advance(5);
    frame.MenuUpdate(true);
    ticks.Advance(9);
    EXPECT_EQ(frame.MenuStateCount, before);
    ticks.Advance(1);
    EXPECT_EQ(frame.MenuStateCount, before + 1);
    // The other frame was never asked directly, yet it is at one refresh as well.
    EXPECT_EQ(other.MenuStateCount, 1);
    ticks.Advance(100);
    EXPECT_EQ(frame.MenuStateCount, before + 1);
}

TEST_F(FrameTest, MenuItemsAreFoundByTheirComponentNames) {
    for (const char* name : {"menu_New",
                             "menu_Open",
                             "menu_Add",
                             "menu_Save",
                             "menu_SaveAs",
                             "menu_CloseDoc",
                             "menu_DocDelete",
                             "menu_Files",
                             "menu_Print",
                             "btn_Print",
                             "menu_CalcDoc",
                             "menu_exportPDF",
                             "menu_ExportClipboard",
                             "menu_ImportClipboard",
                             "menu_NewWindow",
                             "menu_Exit",
                             "menu_HistAppl",
                             "menu_OpenAdder",
                             "menu_Notes",
                             "menu_ScriptEdit",
                             "btn_New",
                             "btn_Save"})
        EXPECT_NE(frame.findChild<QAction*>(QString::fromLatin1(name)), nullptr) << name;

    // With no document open there is nothing to save and nothing to add to, while a new document
    // can still be started.
    frame.UpdateMenuState();
    EXPECT_FALSE(frame.Action(u"menu_Save")->isEnabled());
    EXPECT_TRUE(frame.Action(u"menu_New")->isEnabled());
    EXPECT_FALSE(frame.Action(u"menu_Add")->isEnabled());
    add(u"A");
    frame.UpdateMenuState();
    EXPECT_TRUE(frame.Action(u"menu_Save")->isEnabled());
    EXPECT_FALSE(frame.Action(u"menu_SaveAs")->isEnabled()); // never saved
    // No UpdateMenuState() and no tick follows, so the read-only switch must reach the menu item
    // and the button at once.
    frame.SetReadOnly(true);
    EXPECT_FALSE(frame.Action(u"menu_Save")->isEnabled());
    EXPECT_FALSE(frame.Action(u"btn_Save")->isEnabled());
}

// Loads "projects" as empty documents named after the file and records the calls.
class FakeCommands : public IFrameFileCommands {
public:
    // Registers itself with the frame and unregisters in the destructor, so the object must not
    // outlive the frame, and the frame is never left with a dangling pointer.
    explicit FakeCommands(TFrame_FormulWindow& f) : frame(f) { frame.FileCommands = this; }
    ~FakeCommands() { frame.FileCommands = nullptr; }
    TFormulData* LoadProject(std::u16string_view, std::u16string_view fileName, TFormulData*,
                             bool add, bool, bool userInterface) override {
        calls.emplace_back(fileName, add);
        // Without add the load replaces what is open, so the old documents go before the new one
        // is created.
        if (!add)
            frame.RemoveFormuls();
        TFormulData* d = frame.CreateNewFormul(userInterface);
        d->SetAliasSymbol(fileName);
        d->SetChanged(true);
        return d;
    }
    bool LoadData(std::u16string_view, bool, const formdoc::TStrings*, bool, bool, bool,
                  bool) override {
        return false;
    }
    bool SaveData(formdoc::TStrings*, bool, bool, bool, bool) override { return false; }
    // Stands for the question whether to save changes; a false saveAnswer is the user's cancel.
    bool SaveQuery() override {
        ++saveQueries;
        return saveAnswer;
    }
    TFrame_FormulWindow& frame;
    std::vector<std::pair<std::u16string, bool>> calls;
    int saveQueries = 0;
    bool saveAnswer = true;
};

TEST_F(FrameTest, NewAsksForProjectsReplacesWithTheFirstAndAddsTheRest) {
    FakeCommands commands(frame);
    RecordingUiServices ui;
    // A single dialog answered with two files: the first is loaded with add false and replaces
    // OLD, the second with add true, which leaves two documents.
    ui.fileAnswers = {{u"/f/PIT37_23.ZrDEF", u"/f/PITO_22.ZrDEF"}};
    add(u"OLD");
    frame.findChild<QAction*>(QStringLiteral("menu_New"))->trigger();
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_EQ(ui.fileRequests[0].caption, u"Wybierz plik ze wzorem formularza");
    EXPECT_EQ(ui.fileRequests[0].filter, u"Definicja formularza|*.ZrDef");
    EXPECT_EQ(ui.fileRequests[0].defaultExt, u"ZrDef");
    EXPECT_TRUE(ui.fileRequests[0].multiple);
    ASSERT_EQ(commands.calls.size(), 2u);
    EXPECT_FALSE(commands.calls[0].second);
    EXPECT_TRUE(commands.calls[1].second);
    EXPECT_EQ(frame.FormulDataList.Count(), 2);
    EXPECT_EQ(frame.FormulData1->Caption, u"Nowy dokument");
    // The save question comes once per command, not once per file.
    EXPECT_EQ(commands.saveQueries, 1);

    // Cancel in the save question or in the dialog changes nothing.
    commands.saveAnswer = false;
    // Stopped by the save question, so no file dialog opens. The next call passes the question and
    // is cancelled in the dialog, which is why the requests grow from one to two and not to three.
    frame.menu_NewClick();
    commands.saveAnswer = true;
    frame.menu_NewClick();
    EXPECT_EQ(commands.calls.size(), 2u);
    EXPECT_EQ(ui.fileRequests.size(), 2u);
    EXPECT_EQ(frame.FormulDataList.Count(), 2);
}

} // namespace

TEST_F(FrameTest, ExportToPDFWritesTheCurrentDocumentsPagesIntoTheNamedFile) {
    TFormulData* d = addPit37();
    ASSERT_EQ(frame.FormulData(), d);
    frame.UseNewPrint = false;

    const TempFolder temp;
    const std::string folder = temp.path().string();
    const std::string file = folder + "/Kowalski.pdf";
    // The file exists beforehand with other content, so the check for the PDF header also proves
    // that it was overwritten. The temporary stream closes at the end of this statement, before
    // the export writes.
    std::ofstream(file) << "stary";
    RecordingUiServices ui;
    ui.fileAnswers = {{utf8ToUtf16(file)}};
    int dialogs = 0;
    // Takes the place of running the dialog modally, which would wait for a user. accept() sets
    // the result that is then returned.
    frame.ExecDialog = [&](QDialog* dialog) {
        ++dialogs;
        dialog->accept();
        return dialog->result();
    };
    frame.Action(u"menu_exportPDF")->trigger();
    EXPECT_EQ(dialogs, 1);
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_EQ(ui.fileRequests[0].caption, u"Eksportuj do pliku PDF:");
    std::ifstream pdf(file, std::ios::binary);
    std::stringstream written;
    written << pdf.rdbuf();
    EXPECT_TRUE(written.str().starts_with("%PDF")); // the file the user named, overwritten
    EXPECT_EQ(ui.entries.size(), 1u);               // the file dialog only, no error message

    // EMF: the dialog asks for the file every time; one file a page.
    ui.fileAnswers = {{utf8ToUtf16(folder + "/strony.emf")}};
    frame.Action(u"menu_ExportEMF")->trigger();
    EXPECT_EQ(dialogs, 2);
    EXPECT_TRUE(std::filesystem::exists(folder + "/strony_s001.emf"));
    // The second file must exist exactly when the document has more than one page, so the check
    // holds for either layout.
    EXPECT_EQ(std::filesystem::exists(folder + "/strony_s002.emf"), d->PageCount() > 1);
}

// "e-mail z PDF": the send dialog writes the proposed name, with blanks for commas and
// semicolons, into the run's folder and the mail program gets it; cancelled, nothing is sent.
TEST_F(FrameTest, MailWithPDFSendsWhatTheSendDialogWrote) {
    addPit37();
    frame.UseNewPrint = false;
    const TempFolder temp;
    const std::filesystem::path& folder = temp.path();
    const auto stub = folder / "mail-stub.sh";
    const auto log = folder / "mail.log";
    {
        // The script writes each argument on a line of its own, so its log shows both that the
        // mail program ran and with what. The inner block closes the stream before the script is
        // run; a file still open for writing cannot be executed on Linux.
        std::ofstream s(stub);
        s << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << log.string()
          << "'\n";
    }
    std::filesystem::permissions(stub, std::filesystem::perms::owner_all);
    // MailProgram() gives access to a program-wide value. It is put back before the ASSERT below,
    // which would leave the test early.
    const std::string previous = MailProgram();
    MailProgram() = stub.string();
    // Only the proposed name matters here; the other commands are inert.
    struct Names final : IFrameFileCommands {
        TFormulData* LoadProject(std::u16string_view, std::u16string_view, TFormulData*, bool,
                                 bool, bool) override {
            return nullptr;
        }
        bool LoadData(std::u16string_view, bool, const formdoc::TStrings*, bool, bool, bool,
                      bool) override {
            return false;
        }
        bool SaveData(formdoc::TStrings*, bool, bool, bool, bool) override { return false; }
        bool SaveQuery() override { return true; }
        std::u16string ProposedFileName() override { return u"Kowalski, Jan;2016"; }
    } names;
    frame.FileCommands = &names;
    RecordingUiServices ui;
    bool send = false;
    // The flag is captured by reference, so the same hook first cancels and later accepts.
    frame.ExecDialog = [&](QDialog* dialog) {
        if (send)
            dialog->accept();
        else
            dialog->reject();
        return dialog->result();
    };
    frame.Action(u"m_mailPDF")->trigger();
    EXPECT_FALSE(std::filesystem::exists(log)) << "cancelled: nothing is sent";

    send = true;
    frame.Action(u"m_mailPDF")->trigger();
    // The names object dies at the end of this test, before the fixture's frame, so the frame must
    // let go of it first.
    frame.FileCommands = nullptr;
    MailProgram() = previous;
    std::ifstream in(log);
    std::vector<std::string> args;
    for (std::string line; std::getline(in, line);)
        args.push_back(line);
    // The comma becomes a blank beside the blank already there, hence two in a row; the semicolon
    // becomes one.
    const std::string attachment = utf16ToUtf8(RunTempFolder()) + "Kowalski  Jan 2016.PDF";
    // One line per argument holds only because none of them contains a line break. The subject,
    // the text and the attachment are at 1, 3 and 5; the entries between are not compared.
    ASSERT_EQ(args.size(), 6u);
    EXPECT_EQ(args[1], "Formularz(e) w PDF");
    EXPECT_EQ(args[3], "To jest list wysłany przez użytkownika programu \"Vimo2016 ZOQ - "
                       "Rozliczenia PIT za 2016 rok\" z plikiem PDF zawierającym formularze, "
                       "który może być otwarty m.in. przy pomocy programu Acrobat Reader.");
    EXPECT_EQ(args[5], attachment);
    EXPECT_TRUE(std::filesystem::exists(attachment));
    EXPECT_TRUE(ui.fileRequests.empty()) << "the proposed name needs no file dialog";
}

