// The printer frame over a set of forms: tabs, pages and visible page, layers, size, printer
// capabilities, PDF options and names, refresh coalescing, profiles stored and read back, and
// the outputs it makes.
#include "desktop/printlayout/dialog/window/PrinterFrame.h"
#include "desktop/printlayout/dialog/window/ProfileEditorForm.h"

#include "base/formats/tests/TempFolder.h"
#include "desktop/printers/PDFPrinter.h"
#include "desktop/printlayout/dialog/window/tests/FrameFixture.h"
#include "desktop/printlayout/view/PagesSetup.h"
#include "desktop/printlayout/view/PrintDocumentViewer.h"
#include "desktop/widgets/QtText.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <filesystem>

namespace vimo::zerf2 {
namespace {

using namespace test;

// Two form definitions are loaded, A with three pages and B with two. A test adds its documents
// first and calls bind() afterwards, because a frame is filled from what formuls holds at that
// moment. The store outlives the single frames of a test, so a later frame can read what an
// earlier one wrote.
class PrinterFrame : public ::testing::Test {
protected:
    void SetUp() override {
        widgetApp();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on definitions
        // that did not load.
        ASSERT_TRUE(formuls.LoadFromStrings(
            {Root(LayeredDefinition(u"A", 3) + LayeredDefinition(u"B", 2))}));
    }
    // A frame over the documents added so far, with one installed fake printer.
    std::unique_ptr<TZerf2VCLPrinterFrame>
    bind(uint8_t caps = print::pcCopies | print::pcOrientation | print::pcCollation,
         std::u16string defaultPrinter = u"Laser") {
        auto frame = std::make_unique<TZerf2VCLPrinterFrame>();
        frame->OnDataTransfer = store.event();
        // defaultPrinter is captured by value because the frame calls this after bind() has
        // returned and its parameter is gone.
        frame->OnListPrinters = [defaultPrinter](std::vector<std::u16string>& printers,
                                                 std::u16string& def) {
            printers = {u"Laser"};
            def = defaultPrinter;
        };
        // The PDF class name gets a real PDF printer, which can write files; any other kind gets a
        // fake. The pointer kept in fake is the last one made, and asking for a PDF printer leaves
        // it as it was.
        frame->OnNewPrinter = [this,
                               caps](std::u16string_view kind) -> print::TKUVOLIBCustomPrinter* {
            if (kind == kPDFPrinterClassName)
                return new print::TKUVOLIBPDFPrinter;
            fake = new FakePrinter(caps);
            return fake;
        };
        // The time stands still at 12 December 2026, 09:41, so proposed file names can be compared
        // exactly. tm_year counts from 1900 and tm_mon from 0, hence 11 for December.
        frame->Clock = [] {
            std::tm t{};
            t.tm_year = 2026 - 1900;
            t.tm_mon = 11;
            t.tm_mday = 12;
            t.tm_hour = 9;
            t.tm_min = 41;
            return t;
        };
        // Has to come after the callbacks: binding already asks for a printer and for stored data,
        // and tests read fake and the chosen profile straight after bind().
        frame->SetFormuls(&formuls);
        return frame;
    }
    // Finds a control by object name and type at any depth and gives nullptr when there is none.
    // Many callers use the result unchecked, so renaming a control in the frame crashes them
    // instead of failing an expectation.
    template <class T> T* child(QWidget& w, const char* name) {
        return w.findChild<T*>(QString::fromLatin1(name));
    }

    // Collects the messages and file name requests of a test. With nothing put into fileAnswers, a
    // request for a file name ends as if the user had cancelled it.
    RecordingUiServices ui;
    Store store;
    // The frame is given a pointer to this, so the frame must be gone first; frames local to a
    // test body are.
    TZerf2VCLFormuls formuls;
    // Null until a printer other than the PDF one has been asked for.
    FakePrinter* fake = nullptr;
};

// A single form has no tab for all forms, so tab 0 is the form itself. With two or more, tab 0
// stands for all of them, FormulData() is null there, and form i sits on tab i + 1.
TEST_F(PrinterFrame, OneFormShowsOneTabAndSeveralAnAllFormsTabFirst) {
    TZerf2FormulData* a = AddDocument(formuls, u"D1", u"A", u"PIT-37");
    auto one = bind();
    auto* tabs = child<QTabBar>(*one, "tc_Document");
    ASSERT_EQ(tabs->count(), 1);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("PIT-37"));
    EXPECT_EQ(one->FormulData(), a);

    AddDocument(formuls, u"D2", u"B", u"PIT/O");
    auto two = bind();
    tabs = child<QTabBar>(*two, "tc_Document");
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Wszystkie"));
    EXPECT_EQ(two->FormulData(), nullptr);
    // Both forms together: 3 pages of A and 2 of B.
    EXPECT_EQ(two->PagesList().MaxPageNum(), 5);
    tabs->setCurrentIndex(2); // the second form alone
    EXPECT_EQ(two->FormulDataIndex(), 1);
    EXPECT_EQ(two->PagesList().MaxPageNum(), 2);
}

TEST_F(PrinterFrame, TheVisiblePageFollowsTheListAndATypedNumberAboveTheLastShowsTheLast) {
    AddDocument(formuls, u"D1", u"A", u"PIT-37");
    auto frame = bind();
    EXPECT_EQ(frame->PageVisible().PageNo, 1);
    // Out of range and unreadable text are treated differently: 9 is brought down to the last
    // page, 3, while "abc" further on falls back to page 1.
    frame->ChooseVisiblePageText(u"9");
    EXPECT_EQ(frame->PageVisible().PageNo, 3);
    frame->ChooseVisiblePageText(u"2");
    EXPECT_EQ(frame->PageVisible().PageNo, 2);
    // The setup index counts from 0, so page 2 has index 1.
    EXPECT_EQ(frame->PageVisible().PageSetupIndex, 1);
    frame->ChooseVisiblePageText(u"abc");
    EXPECT_EQ(frame->PageVisible().PageNo, 1);

    // The wheel over the preview turns the pages, stopping at the ends.
    auto wheel = [&](int dy) {
        // An angle delta of 120 is one notch of a usual wheel. A negative delta goes forward: from
        // page 1 one notch down gives 2, then two notches up give 1 and stay there.
        QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, dy), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&frame->Viewer(), &e);
    };
    wheel(-120);
    EXPECT_EQ(frame->PageVisible().PageNo, 2);
    wheel(120);
    wheel(120);
    EXPECT_EQ(frame->PageVisible().PageNo, 1);

    // A visible page left out of the list: the first listed page is shown.
    frame->ChooseVisiblePageText(u"3");
    // Page 3 is showing but the new list holds only 1 and 2, so the view has to move.
    frame->ApplyPagesText(u"1,2");
    EXPECT_EQ(frame->PageVisible().PageNo, 1);
    EXPECT_EQ(child<QLineEdit>(*frame, "e_Pages")->text(), QStringLiteral("1,2"));
}

// The "Strony do druku" box over all pages of two forms (3 and 2 pages).
class PrinterFramePagesBox : public PrinterFrame {
protected:
    // The base must run first, since the documents refer to definitions A and B loaded there, and
    // bind() must run after the documents so that the frame covers all five pages.
    void SetUp() override {
        PrinterFrame::SetUp();
        AddDocument(formuls, u"D1", u"A", u"PIT-37");
        AddDocument(formuls, u"D2", u"B", u"PIT/O");
        frame = bind();
        edit = child<QLineEdit>(*frame, "e_Pages");
        ASSERT_NE(edit, nullptr);
    }
    // The numbers come in printing order, not sorted, so a comparison also checks the arrangement.
    std::vector<int32_t> numbers() {
        std::vector<int32_t> out;
        for (const TRPagesToPrint& p : frame->PagesToPrint())
            out.push_back(p.PageNo);
        return out;
    }
    void typeAndLeave(const char* text) {
        // setText() clears the modified flag, so the flag is set after it; in the other order the
        // box would look untouched by the user when editingFinished arrives.
        edit->setText(QString::fromUtf8(text));
        edit->setModified(true);
        emit edit->editingFinished();
    }
    QCheckBox* box(const char* name) { return child<QCheckBox>(*frame, name); }

    // As a member of the derived class it is destroyed before formuls and store in the base, which
    // it works with.
    std::unique_ptr<TZerf2VCLPrinterFrame> frame;
    QLineEdit* edit = nullptr;
};

TEST_F(PrinterFramePagesBox, ATypedListGoesToThePrintDocument) {
    EXPECT_EQ(edit->text(), QStringLiteral("1..5"));
    EXPECT_EQ(numbers(), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    // Page 9 does not exist among five pages and drops out. The "s" is no page: it sets
    // StopBeforePrint on the page after it, here 2, and leaves 5 without a stop.
    typeAndLeave("5,s,2,9");
    EXPECT_EQ(edit->text(), QStringLiteral("5,s,2")) << "a page above the last is dropped";
    const TPagesToPrint pages = frame->PagesToPrint();
    ASSERT_EQ(numbers(), (std::vector<int32_t>{5, 2}));
    // PageIndex is the page number less one, counted through both forms: 5 gives 4 and 2 gives 1.
    // PageSetupIndex is a different number, 0 for page 5.
    EXPECT_EQ(pages[0].PageIndex, 4);
    EXPECT_EQ(pages[1].PageIndex, 1);
    EXPECT_EQ(pages[0].PageSetupIndex, 0);
    EXPECT_EQ(pages[1].PageSetupIndex, 1);
    EXPECT_FALSE(pages[0].StopBeforePrint);
    EXPECT_TRUE(pages[1].StopBeforePrint);
    // A list typed in an order the boxes cannot express puts them in the third state, neither on
    // nor off.
    EXPECT_EQ(box("c_OddFirst")->checkState(), Qt::PartiallyChecked) << "ordered by hand";
    EXPECT_EQ(box("c_EvenInReverseOrder")->checkState(), Qt::PartiallyChecked);
}

TEST_F(PrinterFramePagesBox, EnterAppliesTheListWithoutPrinting) {
    // The frame in a dialog whose default button prints.
    QDialog window;
    auto* layout = new QVBoxLayout(&window);
    // The dialog becomes the Qt parent while the unique_ptr still owns the frame. The last line of
    // the test undoes this, because window is destroyed before the fixture and would otherwise
    // delete the frame a first time.
    frame->setParent(&window);
    layout->addWidget(frame.get());
    window.show();
    edit->setFocus();
    edit->setText(QStringLiteral("4,3"));
    edit->setModified(true);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // A Return that the edit does not consume travels up to the dialog, which answers it with its
    // default button. The list must therefore be applied and the key stopped at the edit.
    QCoreApplication::sendEvent(edit, &enter);
    EXPECT_EQ(numbers(), (std::vector<int32_t>{4, 3}));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(fake ? fake->documents : 0, 0) << "nothing was printed";
    frame->setParent(nullptr);
}

// An unreadable item refuses the whole entry, unlike a page number above the last, which only
// drops out. After "1,+,2" the earlier list 2, 1 still holds, and exactly one message was shown.
TEST_F(PrinterFramePagesBox, AnUnreadableListIsReportedAndChangesNothing) {
    typeAndLeave("2,1");
    typeAndLeave("1,+,2");
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].caption, u"Strony do druku");
    EXPECT_EQ(numbers(), (std::vector<int32_t>{2, 1}));
}

// The steps build on each other: each click starts from the state the row before it left, so rows
// cannot be reordered or removed alone. Starting at 1..5, reversing the even pages also switches
// odd-first on, giving 1,3,5,s,4,2. The single stop between the odd and the even pages belongs to
// that order and does not count as a stop after every page, so c_StopPages stays unchecked.
TEST_F(PrinterFramePagesBox, TheOrderBoxesRearrangeTheList) {
    const struct {
        const char* box;
        const char* text;
        Qt::CheckState oddFirst, evenReversed, stop;
    } steps[] = {
        {"c_EvenInReverseOrder", "1,3,5,s,4,2", Qt::Checked, Qt::Checked, Qt::Unchecked},
        {"c_StopPages", "1,s,3,s,5,s,4,s,2", Qt::Checked, Qt::Checked, Qt::Checked},
        {"c_OddFirst", "1,s,2,s,3,s,4,s,5", Qt::Unchecked, Qt::Unchecked, Qt::Checked},
        {"c_StopPages", "1..5", Qt::Unchecked, Qt::Unchecked, Qt::Unchecked},
        // The even pages stay reversed: that choice is kept while odd-first is off.
        {"c_OddFirst", "1,3,5,s,4,2", Qt::Checked, Qt::Checked, Qt::Unchecked},
        {"c_EvenInReverseOrder", "1,3,5,s,2,4", Qt::Checked, Qt::Unchecked, Qt::Unchecked},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.text);
        // click() runs the frame's handler before it returns, so the text and the three boxes can
        // be read at once.
        box(step.box)->click();
        EXPECT_EQ(edit->text(), QString::fromUtf8(step.text));
        EXPECT_EQ(box("c_OddFirst")->checkState(), step.oddFirst);
        EXPECT_EQ(box("c_EvenInReverseOrder")->checkState(), step.evenReversed);
        EXPECT_EQ(box("c_StopPages")->checkState(), step.stop);
    }
}

TEST_F(PrinterFrame, InScaleWithAnEmptyBoxSetsOneHundredPercent) {
    AddDocument(formuls, u"D1", u"A", u"PIT-37");
    auto frame = bind();
    // The box is emptied first, so that the 100 found afterwards can only come from the click.
    child<QComboBox>(*frame, "e_Scale")->setCurrentText({});
    child<QRadioButton>(*frame, "rb_InScale")->click();
    EXPECT_EQ(child<QComboBox>(*frame, "e_Scale")->currentText(), QStringLiteral("100"));
    // The size choice and the orientation choice do not take each other's check.
    EXPECT_TRUE(child<QRadioButton>(*frame, "rb_InScale")->isChecked());
    // Qt makes radio buttons of one parent exclude each other unless they are grouped, so without
    // separate groups choosing a size would clear the orientation.
    EXPECT_TRUE(child<QRadioButton>(*frame, "r_Portrait")->isChecked());
    // The reference is kept while the scale and method change below; the checks rely on the frame
    // changing this same object in place.
    TPagesSetup& setup = frame->NewPagesSetup(false);
    EXPECT_EQ(setup.PageScaleMethod(0), psm_scale);
    EXPECT_EQ(setup.LargePageScale(0).scaleX, 100);
    EXPECT_EQ(setup.PageScaleMethod(1), psm_auto); // only the visible page's entry

    frame->ApplyScaleText(u"50");
    EXPECT_EQ(setup.LargePageScale(0).scaleY, 50);
    // Leaving the scale choice also empties the percentage box, as no percentage applies any more.
    child<QRadioButton>(*frame, "rb_fitToPages")->click();
    EXPECT_EQ(setup.PageScaleMethod(0), psm_ProportionalJustify);
    EXPECT_EQ(child<QComboBox>(*frame, "e_Scale")->currentText(), QString());
}

TEST_F(PrinterFrame, WithNoLayerCheckedNothingOfTheLayersIsShownOrPrinted) {
    AddDocument(formuls, u"D1", u"A", u"PIT-37");
    auto frame = bind();
    // A layer entry is a symbol, "=", and a caption. Only the symbols go to the viewer, in list
    // order and separated by commas.
    ASSERT_EQ(frame->Layers(), (std::vector<std::u16string>{u"tl=Tło", u"dt=Dane"}));
    EXPECT_EQ(frame->Viewer().VisibleLayersSymbols, u"tl,dt");
    frame->SetLayerChecked(0, false);
    EXPECT_EQ(frame->Viewer().VisibleLayersSymbols, u"dt");
    frame->SetLayerChecked(1, false);
    // With no layer checked the list is not empty but "x", which is the symbol of neither layer in
    // this form.
    EXPECT_EQ(frame->Viewer().VisibleLayersSymbols, u"x");

    ASSERT_NE(fake, nullptr);
    ASSERT_TRUE(frame->PrintClick());
    // Hiding all layers does not shorten the print: all three pages still go to the printer.
    EXPECT_EQ(fake->pages, 3);
    // Nothing but the white paper on the printed sheet.
    const QImage& sheet = fake->image;
    // Takes every seventh pixel in both directions and compares it with the top left corner, which
    // stands for the paper. Both loops end at the first difference.
    bool blank = true;
    for (int y = 0; y < sheet.height() && blank; y += 7)
        for (int x = 0; x < sheet.width() && blank; x += 7)
            blank = sheet.pixel(x, y) == sheet.pixel(0, 0);
    EXPECT_TRUE(blank);
}

TEST_F(PrinterFrame, PrinterCapabilitiesRuleOrientationAndCopies) {
    AddDocument(formuls, u"D1", u"A", u"PIT-37");
    auto frame = bind(print::pcCopies);
    ASSERT_NE(fake, nullptr);
    // Landscape is set on the printer directly, past the frame. As this printer was made without
    // pcOrientation, UpdateFrame() must turn it back to portrait and grey the landscape choice.
    fake->orientation = print::poLandscape;
    frame->UpdateFrame();
    EXPECT_EQ(fake->orientation, print::poPortrait);
    EXPECT_TRUE(child<QRadioButton>(*frame, "r_Portrait")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(*frame, "r_Landscape")->isEnabled());
    auto* copies = child<QSpinBox>(*frame, "e_CopiesCount");
    copies->setValue(3);
    EXPECT_EQ(frame->Settings().CopiesNum, 3);
    EXPECT_TRUE(copies->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(*frame, "c_Collate")->isEnabled()); // no collation

    // The PDF "printer" makes no copies: the box is grey at 1.
    frame->SetProfileID(kPDFPrinterID);
    // The count is written past the box, so UpdateFrame() has to correct both: the box shows 1 and
    // the setting itself drops from 4 to 1.
    frame->Settings().CopiesNum = 4;
    frame->UpdateFrame();
    EXPECT_FALSE(copies->isEnabled());
    EXPECT_EQ(copies->value(), 1);
    EXPECT_EQ(frame->Settings().CopiesNum, 1);
}

// Switching one option on switches the other off, but switching one off does not bring the other
// back. Both may therefore be off, which is how the test ends; opening the folder is the initial
// state.
TEST_F(PrinterFrame, ThePDFOpeningOptionsExcludeEachOther) {
    AddDocument(formuls, u"D1", u"A", u"PIT-37");
    auto frame = bind();
    EXPECT_TRUE(frame->Settings().PDFOpenFolder);
    frame->SetPDFAutoLaunch(true);
    EXPECT_TRUE(frame->Settings().PDFAutoLaunch);
    EXPECT_FALSE(frame->Settings().PDFOpenFolder);
    frame->SetPDFOpenFolder(true);
    EXPECT_FALSE(frame->Settings().PDFAutoLaunch);
    EXPECT_TRUE(frame->Settings().PDFOpenFolder);
    frame->SetPDFOpenFolder(false);
    EXPECT_FALSE(frame->Settings().PDFAutoLaunch);
}

TEST_F(PrinterFrame, TheExecuteButtonNamesTheDefaultActionAndCloseCancels) {
    AddDocument(formuls, u"D1", u"A", u"PIT-37");
    auto frame = bind();
    auto* execute = child<QPushButton>(*frame, "b_Print");
    const std::pair<TDefaultPrintAction, const char*> cases[] = {
        {dpa_CreatePDF, "Twórz PDF"},
        {dpa_CreatePDFAndEmail, "Wyślij PDF"},
        {dpa_Print, "Wykonaj.."},
    };
    for (auto [action, caption] : cases) {
        frame->SetDefaultPrintAction(action);
        EXPECT_EQ(execute->text(), QString::fromUtf8(caption));
    }
    // IsCancel() is true from the start, so a window left without doing anything counts as
    // cancelled. Printing clears it, and the close button sets it again even after a print.
    EXPECT_TRUE(frame->IsCancel());
    ASSERT_TRUE(frame->PrintClick());
    EXPECT_FALSE(frame->IsCancel());
    child<QPushButton>(*frame, "b_Cancel")->click();
    EXPECT_TRUE(frame->IsCancel());
}

TEST_F(PrinterFrame, APDFIsProposedUnderTheDateAndTimeAndACancelledNameMakesNothing) {
    AddDocument(formuls, u"D1", u"A", u"PIT-37");
    auto frame = bind();
    frame->SetProfileID(kPDFPrinterID);
    // No answer is queued, so the request for a name counts as cancelled and the call returns
    // false.
    EXPECT_FALSE(frame->SaveToPDFClick(false));
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    // The name is built from the fixed clock: day, month and year, then "g" with the hour and "m"
    // with the minute, each padded to two digits.
    EXPECT_EQ(ui.fileRequests[0].fileName, u"PDF_12-12-2026g09m41");
    EXPECT_EQ(ui.fileRequests[0].caption, u"Ustal nazwę tworzonego pliku PDF");
    EXPECT_EQ(ui.fileRequests[0].filter, u"Plik PDF|*.pdf|Wszystkie pliki|*.*");
    // Giving up on the file name is not closing the window: IsCancel() has left its initial true
    // although no file was made.
    EXPECT_FALSE(frame->IsCancel());
}

TEST_F(PrinterFrame, ExecuteOnThePDFPrinterAsksWhereToSaveAndSaysWhereItWent) {
    AddDocument(formuls, u"D1", u"A", u"PIT-37 - 0, Wiśniewska Łucja  ");
    const TempFolder tmp;
    const std::u16string chosen = (tmp.path() / "zeznanie.pdf").u16string();
    auto frame = bind();
    frame->SetProfileID(kPDFPrinterID);
    frame->SetDefaultPrintAction(dpa_Print);
    // Cancelled: nothing is written.
    EXPECT_FALSE(frame->ExecuteDefaultAction());
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_EQ(ui.fileRequests[0].caption, u"Ustal nazwę tworzonego pliku PDF");
    // Named: written there, and told.
    ui.fileAnswers = {{chosen}};
    ASSERT_TRUE(frame->ExecuteDefaultAction());
    EXPECT_TRUE(std::filesystem::exists(tmp.path() / "zeznanie.pdf"));
    // Fatal on purpose: back() on an empty vector is undefined.
    ASSERT_FALSE(ui.entries.empty());
    EXPECT_EQ(ui.entries.back().kind, RecordingUiServices::Kind::Message);
    EXPECT_EQ(ui.entries.back().text, u"Plik PDF zapisano:\n" + chosen);
}

TEST_F(PrinterFrame, APDFIsWrittenIntoTheGivenFolderFromAPrinterProfileToo) {
    AddDocument(formuls, u"D1", u"A", u"PIT-37");
    const TempFolder tmp;
    const std::filesystem::path folder = tmp.path() / "pdf"; // made by the print
    auto frame = bind();
    frame->PDFDir = folder.u16string();
    frame->ApplyPagesText(u"1,3");
    ASSERT_TRUE(frame->SaveToPDFClick(false)); // the printer profile prints through a PDF printer
    frame->SetProfileID(kPDFPrinterID);
    // The clock stands still between the two prints, so the two files counted below also show that
    // the second did not overwrite the first.
    ASSERT_TRUE(frame->SaveToPDFClick(false));
    int files = 0;
    // The comparison gives 0 or 1 and so counts files. It is case sensitive: only the upper case
    // ".PDF" is counted.
    for (const auto& e : std::filesystem::directory_iterator(folder))
        files += e.path().extension() == ".PDF";
    EXPECT_EQ(files, 2);
    EXPECT_TRUE(ui.fileRequests.empty());

    // A folder that cannot be made is forgotten: the file name is asked for.
    frame->PDFDir = u"/proc/no-such-folder/pdf";
    // Folders cannot be created under /proc even by root, so this fails whatever rights the test
    // runs with. The frame then clears PDFDir and asks for a name; with no answer queued the
    // result is false.
    EXPECT_FALSE(frame->SaveToPDFClick(false));
    EXPECT_TRUE(frame->PDFDir.empty());
    EXPECT_EQ(ui.fileRequests.size(), 1u);
}

TEST_F(PrinterFrame, RefreshRequestsAreCoalescedUntilTheTimerFires) {
    AddDocument(formuls, u"D1", u"A", u"PIT-37");
    auto frame = bind();
    // A tick with no request waiting is allowed and leaves nothing pending. The tests call the
    // tick themselves, so they do not depend on real time.
    frame->TimerRefreshTick();
    EXPECT_FALSE(frame->RefreshPending());
    frame->RepaintViewer(false);
    frame->RepaintViewer(true);
    EXPECT_TRUE(frame->RefreshPending());
    // One tick settles both requests made above.
    frame->TimerRefreshTick();
    EXPECT_FALSE(frame->RefreshPending());
    frame->RepaintViewer(false);
    // An immediate update covers the request still waiting, so the timer has nothing left to do.
    frame->UpdateAndRepaint(false);
    EXPECT_FALSE(frame->RefreshPending());
}

TEST_F(PrinterFrame, SettingsStoredOnAcceptAreReadBackByTheNextWindow) {
    AddDocument(formuls, u"D1", u"A", u"PIT-37");
    int applied = 0;
    {
        // The inner block destroys the first frame, so what the second one shows can only have
        // come through the store.
        auto frame = bind();
        frame->OnApply = [&] { ++applied; };
        EXPECT_EQ(frame->Profiles().ProfileID(), u"Laser");
        frame->SetPDFAutoLaunch(true);
        child<QCheckBox>(*frame, "c_StopPages")->click();
        frame->SetLayerChecked(0, false);
        frame->ApplyScaleText(u"90");
        child<QSpinBox>(*frame, "e_MoveHorz")->setValue(-7);
        frame->ApplySettings();
    }
    EXPECT_EQ(applied, 1);
    // Three kinds of record are written: the profile under its ID, the list of profiles, and the
    // form's page setup under the profile ID, "#" and the definition name.
    EXPECT_TRUE(store.has(u"Laser", dtt_PrinterProfile));
    EXPECT_TRUE(store.has(u"ProfileList", dtt_PrinterProfile));
    EXPECT_TRUE(store.has(u"Laser#A", dtt_FormulPrintSetup));

    TZerf2VCLFormuls again;
    ASSERT_TRUE(again.LoadFromStrings({Root(LayeredDefinition(u"A", 3))}));
    // Another document of the same definition. The setup is found all the same, because its key
    // holds the definition A and not the document D1.
    AddDocument(again, u"D9", u"A", u"PIT-37");
    auto frame = std::make_unique<TZerf2VCLPrinterFrame>();
    frame->OnDataTransfer = store.event();
    // The default printer is left unset here, so the profile chosen cannot come from it.
    frame->OnListPrinters = [](std::vector<std::u16string>& p, std::u16string&) { p = {u"Laser"}; };
    frame->OnNewPrinter = [](std::u16string_view) -> print::TKUVOLIBCustomPrinter* {
        return new FakePrinter(print::pcCopies);
    };
    frame->SetFormuls(&again);
    EXPECT_EQ(frame->Profiles().ProfileID(), u"Laser");
    EXPECT_TRUE(frame->Settings().PDFAutoLaunch);
    EXPECT_TRUE(frame->Settings().StopAllPages);
    EXPECT_EQ(frame->Viewer().VisibleLayersSymbols, u"dt");
    EXPECT_EQ(child<QLineEdit>(*frame, "e_Pages")->text(), QStringLiteral("1,s,2,s,3"));
    TPagesSetup& setup = frame->NewPagesSetup(false);
    EXPECT_EQ(setup.PageScaleMethod(0), psm_scale);
    EXPECT_EQ(setup.LargePageScale(0).scaleX, 90);
    // The box counts in units a hundred times larger than the stored correction: -7 becomes -700.
    EXPECT_EQ(setup.SmallPage(0, 0).PagePosCorrect.X, -700);
    EXPECT_EQ(child<QSpinBox>(*frame, "e_MoveHorz")->value(), -7);
    EXPECT_EQ(frame->TabMark(0), 1); // read, not changed
}

// TabMark() takes a tab number, so 0 is the tab of all forms, 1 is A and 2 is B. The marks are -1
// for nothing stored or changed, 0 for changed since storing, and 1 for equal to what is stored.
TEST_F(PrinterFrame, FormTabsAreMarkedWhileChangedAndOnceStored) {
    AddDocument(formuls, u"D1", u"A", u"PIT-37");
    AddDocument(formuls, u"D2", u"B", u"PIT/O");
    auto frame = bind();
    const std::vector<int32_t> none = {-1, -1, -1};
    auto marks = [&] {
        return std::vector<int32_t>{frame->TabMark(0), frame->TabMark(1), frame->TabMark(2)};
    };
    EXPECT_EQ(marks(), none);
    frame->SetFormulDataIndex(0);
    child<QSpinBox>(*frame, "e_MoveHorz")->setValue(5);
    // Form index 0 is A on tab 1. Its change also marks the tab of all forms, while B keeps -1.
    EXPECT_EQ(marks(), (std::vector<int32_t>{0, 0, -1}));
    frame->ApplySettings();
    EXPECT_EQ(marks(), (std::vector<int32_t>{0, 1, -1})); // all forms: B has nothing stored
    frame->ApplyPagesText(u"2");
    EXPECT_EQ(frame->TabMark(1), 0); // its page list differs from the stored one
}

TEST_F(PrinterFrame, ResetForgetsTheFormSetupsOfBothPageModes) {
    AddDocument(formuls, u"D1", u"A", u"PIT-37");
    auto frame = bind();
    frame->ApplyScaleText(u"90");
    frame->ApplySettings();
    // Two pages a sheet: the second page of the sheet moves on its own.
    frame->SetDualPageMode(true);
    // Three pages at two a sheet need two sheets, and the first sheet holds pages 1 and 2.
    ASSERT_EQ(frame->NewPagesSetup(false).Count(), 2);
    ASSERT_EQ(frame->NewPagesSetup(false).PageCount(0), 2);
    child<QSpinBox>(*frame, "e_MoveHorzDuoPage")->setValue(3);
    EXPECT_EQ(frame->NewPagesSetup(false).SmallPage(0, 1).PagePosCorrect.X, 300);
    EXPECT_EQ(frame->NewPagesSetup(false).SmallPage(0, 0).PagePosCorrect.X, 0);
    frame->ApplySettings();
    // Both records must exist before the reset; otherwise the checks after it would pass without
    // anything having been removed. The first ApplySettings() ran with one page a sheet and wrote
    // "Laser#A", the second with two and wrote "Laser#DM#A".
    ASSERT_TRUE(store.has(u"Laser#A", dtt_FormulPrintSetup));
    ASSERT_TRUE(store.has(u"Laser#DM#A", dtt_FormulPrintSetup));
    frame->ResetProfile();
    EXPECT_FALSE(store.has(u"Laser#A", dtt_FormulPrintSetup));
    EXPECT_FALSE(store.has(u"Laser#DM#A", dtt_FormulPrintSetup));
    // The reset also leaves the two-page mode, so the setup read next is the single-page one, back
    // at automatic instead of 90 percent.
    EXPECT_FALSE(frame->DualPageMode());
    EXPECT_EQ(frame->NewPagesSetup(false).PageScaleMethod(0), psm_auto);
}

TEST_F(PrinterFrame, ANewProfileIsStoredAndDeletingItLeavesNothingBehind) {
    AddDocument(formuls, u"D1", u"A", u"PIT-37");
    auto frame = bind();
    std::u16string proposed;
    // Takes the place of the dialog. The name comes in as a proposal and goes out as the user's
    // choice, so it is copied before being overwritten; item is an index into printers, and
    // returning true means accepted.
    frame->OnExecProfileEditor = [&](std::u16string& name, int32_t& item,
                                     const std::vector<const TRProfileInfo*>& printers, bool) {
        proposed = name;
        EXPECT_EQ(printers[static_cast<size_t>(item)]->Name, u"Laser");
        name = u"Nadruk na oryginałach";
        return true;
    };
    frame->CreateProfileEditor(true);
    EXPECT_EQ(proposed, u"Nowy Laser");
    const std::u16string id = frame->Profiles().ProfileID();
    // Fatal because the checks below look for records under this ID; were it still "Laser", they
    // would be about the printer's own profile.
    ASSERT_NE(id, u"Laser");
    EXPECT_EQ(child<QComboBox>(*frame, "c_Printers")->currentText(),
              QStringLiteral("Nadruk na oryginałach"));
    frame->ApplyScaleText(u"80");
    frame->ApplySettings();
    ASSERT_TRUE(store.has(id, dtt_PrinterProfile));
    ASSERT_TRUE(store.has(id + u"#A", dtt_FormulPrintSetup));
    // Deleting the current profile has to remove its own record and the form setups under its ID,
    // and then choose the printer's profile again.
    frame->DeleteProfile(frame->Profiles().ProfileIndex);
    EXPECT_EQ(frame->Profiles().ProfileID(), u"Laser");
    EXPECT_FALSE(store.has(id, dtt_PrinterProfile));
    EXPECT_FALSE(store.has(id + u"#A", dtt_FormulPrintSetup));
}

// The item of the menu bar at a path of captions.
QAction* menuItem(QWidget& frame, const QStringList& path) {
    // Without a menu bar the list stays empty and the first caption is not found, so the result is
    // nullptr as for any caption that does not exist.
    auto* bar = frame.findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
    QList<QAction*> actions = bar ? bar->actions() : QList<QAction*>();
    QAction* found = nullptr;
    for (const QString& caption : path) {
        // Cleared at each level, so a missing caption gives nullptr and not the parent menu found
        // before it.
        found = nullptr;
        for (QAction* a : actions)
            if (a->text() == caption)
                found = a;
        if (!found)
            return nullptr;
        if (found->menu()) {
            // Qt sends this signal when a menu opens; here it is sent by hand so that the frame
            // can bring the items up to date. The actions are read only after it, and tests call
            // menuItem() again after each change for the same reason.
            emit found->menu()->aboutToShow();
            actions = found->menu()->actions();
        }
    }
    return found;
}

TEST_F(PrinterFrame, TheMenuBarRunsThePageCommands) {
    AddDocument(formuls, u"D1", u"A", u"PIT-37");
    auto frame = bind();
    TPagesSetup& setup = frame->NewPagesSetup(false);
    const struct {
        QStringList path;
        TPageScaleMethod method;
    } sizes[] = {
        {{"&Strona", "Rozmiar rysunku", "Dopasowany"}, psm_Justify},
        {{"&Strona", "Rozmiar rysunku", "Dopasowany z zachowaniem proporcji"},
         psm_ProportionalJustify},
        {{"&Strona", "Rozmiar rysunku", "Oryginalny"}, psm_orginal},
        {{"&Strona", "Rozmiar rysunku", "Automatyczny"}, psm_auto},
    };
    // Automatic is also the initial method, so it comes last: by then the other rows have moved
    // the setup away from it and the check means something.
    for (const auto& c : sizes) {
        QAction* a = menuItem(*frame, c.path);
        ASSERT_NE(a, nullptr) << c.path.join(u'/').toStdString();
        a->trigger();
        EXPECT_EQ(setup.PageScaleMethod(0), c.method) << c.path.join(u'/').toStdString();
    }
    menuItem(*frame, {"&Strona", "Obrót rysunku strony", "180 st."})->trigger();
    // Angles are kept in tenths of a degree, so 180 becomes 1800.
    EXPECT_EQ(setup.LargePageAngle(0), 1800);
    menuItem(*frame, {"&Profil", "Układ stron do drukowania", "Stop po każdej stronie"})->trigger();
    EXPECT_TRUE(frame->Settings().StopAllPages);
    ASSERT_NE(menuItem(*frame, {"&Wykonaj", "Tworzenie pliku PDF"}), nullptr);
    // The profile in use is the printer's own, not one made by the user, and cannot be edited.
    EXPECT_FALSE(menuItem(*frame, {"&Profil", "Edytuj wybrany profil"})->isEnabled());
}

TEST_F(PrinterFrame, TheSecondPageItemsOfThePositionMenuOpenAndCloseItsPanel) {
    AddDocument(formuls, u"D1", u"A", u"PIT-37");
    auto frame = bind();
    const QStringList horz{"&Strona", "Pozycja rysunku", "Drugiej strony w poziomie"};
    const QStringList vert{"&Strona", "Pozycja rysunku", "Drugiej strony w pionie"};
    const QStringList close{"&Strona", "Pozycja rysunku", "Zamknij ustawienia drugiej strony"};
    // One page a sheet: no second page to shift, nothing to close.
    for (const QStringList& path : {horz, vert, close}) {
        QAction* a = menuItem(*frame, path);
        ASSERT_NE(a, nullptr) << path.join(u'/').toStdString();
        EXPECT_FALSE(a->isEnabled()) << path.join(u'/').toStdString();
    }
    auto* panel = child<QWidget>(*frame, "p_DuoPageParams");
    auto* button = child<QPushButton>(*frame, "b_DuoPageMarg");
    ASSERT_TRUE(panel && button);
    frame->SetDualPageMode(true);
    // Both items open the same panel. Each round closes it again, so the second item also starts
    // with the panel hidden and its close item grey.
    for (const QStringList& path : {horz, vert}) {
        ASSERT_TRUE(menuItem(*frame, path)->isEnabled()) << path.join(u'/').toStdString();
        EXPECT_FALSE(menuItem(*frame, close)->isEnabled());
        menuItem(*frame, path)->trigger();
        // The frame is never shown in this test, so isVisible() would be false either way;
        // isVisibleTo() tells whether the panel would show together with the frame.
        EXPECT_TRUE(panel->isVisibleTo(frame.get()));
        EXPECT_EQ(button->text(), QStringLiteral("<< schowaj"));
        ASSERT_TRUE(menuItem(*frame, close)->isEnabled());
        menuItem(*frame, close)->trigger();
        EXPECT_FALSE(panel->isVisibleTo(frame.get()));
        EXPECT_EQ(button->text(), QStringLiteral("strona obok ->"));
    }
    // A shift typed into the opened panel moves the second page of the sheet.
    menuItem(*frame, horz)->trigger();
    child<QSpinBox>(*frame, "e_MoveHorzDuoPage")->setValue(7);
    EXPECT_EQ(frame->NewPagesSetup(false).SmallPage(0, 1).PagePosCorrect.X, 700);
}

TEST_F(PrinterFrame, EveryHelpMarkExplainsItsGroup) {
    // No document is added: the help texts must be there even for a frame with no forms. Only the
    // start of each text is compared, so the rest may be reworded freely.
    auto frame = bind();
    const std::pair<const char*, const char*> marks[] = {
        {"Image2", "\"Dwie strony razem\" -\n"},  {"Image5", "\"Stop po każdej stronie\" - \n"},
        {"Image6", "\"Drukowane warstwy\" - \n"}, {"Image7", "Przesunięcie w poziomie i pionie\n"},
        {"Image8", "\"Automatyczny\"\n"},         {"Image9", "\"Profil\" służy"},
        {"Image10", "\"Orientacja wydruku\"\n"},  {"Image11", "\"Strony do druku\" - \n"},
    };
    for (auto [name, start] : marks) {
        auto* mark = child<QLabel>(*frame, name);
        ASSERT_NE(mark, nullptr) << name;
        EXPECT_TRUE(mark->toolTip().startsWith(QString::fromUtf8(start))) << name;
    }
}

TEST_F(PrinterFrame, TheProfileDialogKeepsAnEntryWithoutANameOpen) {
    // Declared before the form because the form receives its address and must not outlive it.
    TRProfileInfo laser{{},       false, u"Laser", std::u16string(kPrinterClassName),
                        u"Laser", true,  u"Laser"};
    TZerf2VCLProfileEditorForm form({&laser});
    form.e_ProfileName->clear();
    form.accept();
    // accept() was called but must not go through: with an empty name it shows one message and
    // leaves the result unaccepted, so the user can correct the name and accept again.
    EXPECT_NE(form.result(), QDialog::Accepted);
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].caption, u"UWAGA!");
    EXPECT_EQ(ui.entries[0].text, u"Profil musi mieć nazwę!");
    form.e_ProfileName->setText(QStringLiteral("Nadruk"));
    form.accept();
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(PrinterFrame, PrinterSetupMovesAUserProfileToThePrinterChosen) {
    AddDocument(formuls, u"D1", u"A", u"PIT-37");
    auto frame = bind();
    frame->OnExecProfileEditor = [](std::u16string& name, int32_t&, const auto&, bool) {
        name = u"Moj";
        return true;
    };
    frame->CreateProfileEditor(true);
    const std::u16string id = frame->Profiles().ProfileID();
    // Plays the setup dialog by changing the printer object it is handed. The frame must then read
    // the new printer and copy count back from that object.
    frame->OnPrinterSetupDialog = [](print::TKUVOLIBCustomPrinter& p) {
        EXPECT_EQ(p.GetCopies(), 1);
        p.SetID(u"Atrament");
        p.SetCopies(2);
        return true;
    };
    frame->PrinterSetupClick();
    // Only the printer behind the profile changes; the profile keeps its ID, so records stored
    // under that ID still belong to it.
    EXPECT_EQ(frame->Profiles().ProfileID(), id);
    EXPECT_EQ(frame->Profiles().Current()->PrinterID, u"Atrament");
    EXPECT_EQ(frame->Settings().CopiesNum, 2);
    // The profile is in the store although the test never calls ApplySettings().
    EXPECT_TRUE(store.has(id, dtt_PrinterProfile));
}

} // namespace
} // namespace vimo::zerf2
