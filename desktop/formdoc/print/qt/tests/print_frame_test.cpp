// The print frame and its queue with a printer that records its pages: jobs pressed during a
// print run one after another, stopping and closing ask first, only a finished print marks
// the document printed, and fitting on every sheet reaches the sheets not shown.

#include "desktop/formdoc/print/qt/FormulPrintForm.h"
#include "desktop/formdoc/print/qt/FormulPrintFrame.h"
#include "desktop/formdoc/print/qt/FormulPrinterSheet.h"
#include "desktop/formdoc/print/qt/PrinterSelectDialog.h"

#include "base/formats/tests/TempFolder.h"
#include "base/program/UiServices.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/view/FormulPanel.h"
#include "desktop/widgets/QtText.h"
#include "platform/TextCodec.h"
#include "platform/TextLines.h"

#include "QtApp.h"
#include "RecordingPrinter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPicture>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

#include <QListWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vimo::formdoc {
namespace {

using test::app;

using test::Pit37Layout;
using test::RecordingPrinter;

// The application object comes before the window the fixture holds.
struct AppFirst {
    AppFirst() { app(); }
};

// Base classes are built before members, so AppFirst makes the application before form_, and Qt
// needs one before any widget. form_ is declared last and so destroyed first, while the document,
// the log and the recorded messages still exist.
class PrintFrame : public ::testing::Test, private AppFirst {
protected:
    void SetUp() override {
        app();
        doc_.LoadProject(Pit37Layout(), fft_DIG, 1);
        doc_.SetActive(true);
        doc_.UserCaption = u"PIT-37 Jana";
        ASSERT_GE(doc_.PageCount(), 2);
        // Each call makes a new printer, but all of them write into the one log_, so its counts
        // run over several jobs.
        frame().CreatePrinter = [this](std::u16string_view) {
            return std::make_unique<RecordingPrinter>(log_);
        };
        frame().SetPrinterNames({u"Rejestrator"});
        form_.SetFormulData(&doc_);
    }
    // The form lets go of the document while both still exist.
    void TearDown() override { form_.SetFormulData(nullptr); }
    TFrame_FormulPrint& frame() { return *form_.FormulPrint; }
    // Counts the jobs by their starting line in the status text; each line that holds it adds one.
    int startedJobs() const {
        int n = 0;
        for (const auto& line : form_.FormulPrint->PrintInfo.Lines())
            n += line.find(u"Rozpoczęcie tworzenia wydruku") != std::u16string::npos;
        return n;
    }

    RecordingUiServices ui_;
    RecordingPrinter::Log log_;
    TFormulData doc_;
    TForm_FormulPrint form_;
};

// The hook runs inside BeginDoc of the first job, so both Print calls in it find a print under way
// and have to wait. It runs once only; otherwise each waiting job would add two more.
TEST_F(PrintFrame, PrintsPressedDuringAPrintRunAfterItWithOneStatusWindow) {
    TPrintInfoForm* status = nullptr;
    log_.onBegin = [&] {
        status = frame().PrintInfo.Form();
        // The null check comes first, so a missing status window fails the test instead of
        // crashing it.
        EXPECT_TRUE(status && status->isVisible());
        frame().Print();
        frame().Print();
        EXPECT_EQ(log_.docs, 1); // the others wait for this one
    };
    frame().Print();
    // The outer Print returns only when the waiting jobs are done too: 1 + 2 documents.
    EXPECT_EQ(log_.docs, 3);
    EXPECT_EQ(startedJobs(), 3);
    // The same window served all three jobs and was hidden after the last.
    EXPECT_EQ(frame().PrintInfo.Form(), status);
    EXPECT_FALSE(status->isVisible());
    EXPECT_FALSE(frame().PrintThreadList.Running());
    EXPECT_TRUE(doc_.Printed());
}

// The job is stopped from inside its own BeginDoc, with two more waiting. Answering No lets these
// two run; Yes drops them as well.
TEST_F(PrintFrame, StoppingAskAboutTheWaitingJobsAndAStoppedJobPrintsNothing) {
    struct Case {
        bool dropWaiting;
        int docs;
    };
    for (const Case c : {Case{false, 3}, Case{true, 1}}) {
        // Both cases share one fixture, so the printed mark, the counts and the messages of the
        // first are cleared. Assigning an empty log also drops any hook.
        doc_.SetPrinted(false);
        log_ = {};
        ui_.entries.clear();
        ui_.answers = {c.dropWaiting};
        log_.onBegin = [&] {
            frame().Print();
            frame().Print();
            frame().PrintInfo.OnBreak(); // "Przerwij"
        };
        frame().Print();
        ASSERT_EQ(ui_.entries.size(), 1u);
        EXPECT_EQ(ui_.entries[0].text, u"Czy anulować także wszystkie oczekujące wydruki?");
        EXPECT_EQ(ui_.entries[0].caption, u"UWAGA!");
        // The stopped job counts as a document because BeginDoc had already run: 1 + 2 waiting
        // gives 3, and 1 when they are dropped.
        EXPECT_EQ(log_.docs, c.docs);
        // The stopped job left the document unprinted; jobs let run afterwards printed it.
        EXPECT_EQ(doc_.Printed(), !c.dropWaiting);
        // The last line comes from the last job that ran, so it tells of a normal end when the
        // waiting jobs were let through.
        EXPECT_EQ(frame().PrintInfo.Lines().back(),
                  c.dropWaiting ? u"<b>Tworzenie wydruku zostało przerwane!</b><br>"
                                : u"<b>Koniec tworzenia wydruku.</b><br>");
    }
}

// A job that ends early must not leave the document read-only, or the user could not go on editing
// it.
TEST_F(PrintFrame, AStoppedPrintLeavesTheDocumentEditable) {
    log_.onBegin = [&] { frame().PrintInfo.OnBreak(); };
    frame().Print();
    EXPECT_EQ(log_.docs, 1);
    EXPECT_FALSE(doc_.Printed());
    EXPECT_FALSE(doc_.IsReadOnly());
}

TEST_F(PrintFrame, ClosingDuringAPrintAsksAndNoKeepsTheWindow) {
    form_.show();
    ui_.answers = {false};
    // Starts as true so that the check below fails if the hook never ran.
    bool closed = true;
    // The window is asked to close while its own print is in BeginDoc; the answer No makes close()
    // return false and the print goes on.
    log_.onBegin = [&] { closed = form_.close(); };
    frame().Print();
    EXPECT_FALSE(closed);
    EXPECT_TRUE(form_.isVisible());
    ASSERT_EQ(ui_.entries.size(), 1u);
    EXPECT_EQ(ui_.entries[0].text, u"Czy przerwać wydruk?");
    EXPECT_TRUE(doc_.Printed()); // the print went on
    // Not printing: closes without a question.
    EXPECT_TRUE(form_.close());
    EXPECT_EQ(ui_.entries.size(), 1u);
}

// Run once with b_AdjAllPages on and once with it off. AdjustWidth is called on sheet 1 only;
// sheets 2 and 3 then show whether it reached them.
TEST_F(PrintFrame, FittingOnEverySheetReachesTheSheetsNotShown) {
    for (const bool all : {true, false}) {
        // A different text goes in first, so that in the second round too the three-sheet text is
        // a real change and not equal to the one in force.
        frame().c_Pages->setText(QStringLiteral("1,2,1"));
        frame().ApplyPagesText();
        frame().c_Pages->setText(QStringLiteral("[1,2],[2,1],[1,2]"));
        frame().ApplyPagesText();
        TFormulPrinterSheet& sheet = *frame().FormulPrinterSheet1;
        ASSERT_EQ(sheet.LogPageCount(), 3);
        sheet.SetScale(150); // too wide for the paper
        frame().b_AdjAllPages->setChecked(all);
        frame().ShowLogPage(1);
        // Fits the sheet now shown; with b_AdjAllPages on the others have to follow when they are
        // shown.
        frame().AdjustWidth();
        const long double fitted = sheet.LogPagesList.GetLogPagesRec(0)->Scale;
        EXPECT_LT(fitted, 150);
        for (int32_t n : {2, 3}) {
            // Shown before its scale is read, because the fitting of a sheet may wait until then.
            // Sheets are numbered from 1 but their records from 0, hence n - 1.
            frame().ShowLogPage(n);
            const long double scale = sheet.LogPagesList.GetLogPagesRec(n - 1)->Scale;
            if (all)
                EXPECT_NEAR(double(scale), double(fitted), 1.0) << n;
            else
                EXPECT_EQ(scale, 150) << n;
        }
        // Takes the scale of 150 back before the next round.
        sheet.SetScale(100);
    }
}

// The brackets put several document pages on one sheet side, so "[1,2],2" makes two sheets: the
// first with two panels, the second with one.
TEST_F(PrintFrame, TheSheetShowsOnePanelPerDocumentPageOfTheCurrentSheet) {
    frame().c_Pages->setText(QStringLiteral("[1,2],2"));
    frame().ApplyPagesText();
    EXPECT_EQ(frame().c_PagesList->count(), 2);
    // The list shows the number of the sheet, then its part of the pages text.
    EXPECT_EQ(frame().c_PagesList->itemText(0), QStringLiteral("1 - [1,2]"));
    EXPECT_EQ(frame().FormulPrinterSheet1->PanelList().size(), 2u);
    frame().ShowLogPage(2);
    EXPECT_EQ(frame().FormulPrinterSheet1->PanelList().size(), 1u);
    // Blank and missing pages show as paper.
    frame().c_Pages->setText(QStringLiteral("[0,99]"));
    frame().ApplyPagesText();
    // 0 stands for a blank page and 99 lies beyond the document; neither gets a panel, and neither
    // is refused.
    EXPECT_TRUE(frame().FormulPrinterSheet1->PanelList().empty());
}

TEST_F(PrintFrame, CtrlPPrintsAndEnterInThePagesBoxAppliesThem) {
    frame().c_Pages->setText(QStringLiteral("[1,2]"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Typing alone does not apply the text; Enter does, and the sheet's pages are compared only
    // after it.
    QApplication::sendEvent(frame().c_Pages, &enter);
    EXPECT_EQ(frame().FormulPrinterSheet1->Pages(), u"[1,2]");
    // "\x10" is the control character a keyboard sends as the text of Ctrl+P.
    QKeyEvent ctrlP(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier, QStringLiteral("\x10"));
    QApplication::sendEvent(&form_, &ctrlP);
    EXPECT_EQ(log_.docs, 1);
    EXPECT_EQ(log_.pages, 1); // one sheet of two pages
    const auto& lines = frame().PrintInfo.Lines();
    // The status text names both document pages of the sheet and the one being drawn.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        u"Tworzenie stron(y) 1,2 - rysowanie podstrony 2<br>"),
              lines.end());
}

// The positions are checked unturned and again after a turn, since the place of the second page
// depends on the width of the first.
TEST_F(PrintFrame, PagesLaidOutSideBySideStayApartWhenTurned) {
    frame().c_Pages->setText(QStringLiteral("[1,2]"));
    frame().ApplyPagesText();
    frame().e_ColsRows->setValue(2);
    frame().ArrangeLeftToRight();
    TFormulPrinterSheet& sheet = *frame().FormulPrinterSheet1;
    TPagesList& pages = sheet.LogPagesList.PagesList();
    ASSERT_EQ(pages.Count(), 2);
    const TLogPagesRec& s = *sheet.LogPagesList.GetLogPagesRec(0);
    // RotateLeft at the end of the first pass gives the 90 degrees the second pass expects; the
    // turn after the second pass is not checked.
    for (const double angle : {0.0, 90.0}) {
        const TPagesRec& first = *pages.GetPagesRec(0);
        const TPagesRec& second = *pages.GetPagesRec(1);
        EXPECT_EQ(first.Angle(), angle);
        EXPECT_EQ(second.PositionLog.y, first.PositionLog.y);
        // The second page starts where the first one ends plus the gap between pages. The size is
        // asked for in each pass, so it fits the angle of that moment.
        EXPECT_EQ(second.PositionLog.x, first.PositionLog.x + sheet.Layout.PageSize(s, first).x +
                                            sheet.Layout.DistancePageX);
        EXPECT_EQ(sheet.PanelList().size(), 2u);
        frame().RotateLeft();
    }
}

TEST_F(PrintFrame, AChosenPageIsPlacedByItsEditsOrDraggedAndTurnedAlone) {
    frame().c_Pages->setText(QStringLiteral("[1,2]"));
    frame().ApplyPagesText();
    frame().e_ColsRows->setValue(2);
    frame().ArrangeLeftToRight();
    TFormulPrinterSheet& sheet = *frame().FormulPrinterSheet1;
    // Two pages and none chosen: there is nothing to place.
    EXPECT_FALSE(frame().e_PageLeft->isEnabled());
    ASSERT_EQ(sheet.PanelList().size(), 2u);
    TFormulPanel* panel = sheet.PanelList()[1].get();
    // panel is captured by reference, so after it is fetched again below the same helper sends its
    // events to the new panel.
    const auto mouse = [&panel](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), QPointF(panel->mapToGlobal(at)), Qt::LeftButton, held,
                      Qt::NoModifier);
        QApplication::sendEvent(panel, &e);
    };
    // A press and a release at the same point choose the page without moving it.
    mouse(QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {5, 5}, Qt::NoButton);
    TPagesRec* page = sheet.ActivePage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->Num, 2);
    EXPECT_TRUE(frame().e_PageLeft->isEnabled());
    // The edits show a tenth of the stored units: a position of 250 reads 25.0.
    EXPECT_DOUBLE_EQ(frame().e_PageLeft->value(), page->PositionLog.x / 10.0);

    frame().e_PageLeft->setValue(25.0);
    frame().e_PageTop->setValue(40.0);
    EXPECT_EQ(page->PositionLog, (TPointLog{250, 400}));
    sheet.UpdateSheet(); // laid out again, the placed page stays
    EXPECT_EQ(page->PositionLog, (TPointLog{250, 400}));
    // Fetched again, since laying the sheet out may have replaced the panels.
    panel = sheet.PanelList()[1].get();
    const TPointLog shown = sheet.FromScreen(panel->pos());
    // A panel stands on whole pixels, so positions read from the screen can be off by what one
    // pixel covers. At a scale of 0.25 that is int32_t(4) + 1 = 5 units.
    const int32_t pixel = int32_t(1 / sheet.SheetScale()) + 1;
    EXPECT_NEAR(shown.x, 250, pixel);
    EXPECT_NEAR(shown.y, 400, pixel);

    // Dragging by 40 pixels to the right and 20 down.
    mouse(QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
    // From (5, 5) to (45, 25): 40 pixels right and 20 down, which the checks below divide by the
    // sheet's scale to get stored units.
    mouse(QEvent::MouseMove, {45, 25}, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {45, 25}, Qt::NoButton);
    EXPECT_EQ(sheet.ActivePage(), page); // a drag keeps the page chosen
    EXPECT_NEAR(page->PositionLog.x, 250 + 40 / sheet.SheetScale(), pixel);
    EXPECT_NEAR(page->PositionLog.y, 400 + 20 / sheet.SheetScale(), pixel);
    // The edits follow the drag as well, not only the other way round.
    EXPECT_DOUBLE_EQ(frame().e_PageTop->value(), page->PositionLog.y / 10.0);

    // An angle goes to the chosen page alone, or to every page with b_AllPagesAngle.
    TPagesRec* first = sheet.LogPagesList.PagesList().GetPagesRec(0);
    // Emitted by hand because a combo box sends activated only for a choice made by the user.
    // Entry 1 is 90 degrees.
    emit frame().l_PageAngle->activated(1);
    EXPECT_EQ(page->Angle(), 90);
    EXPECT_EQ(first->Angle(), 0);
    frame().b_AllPagesAngle->setChecked(true);
    // Checking the button is enough: it gives the first page the angle at once, with no new choice
    // in the list.
    EXPECT_EQ(first->Angle(), 90);
    EXPECT_EQ(sheet.ActivePage(), nullptr); // turning all takes the choice off
}

// Two kinds of failure are tried: a driver that cannot be made, for which the factory returns
// null, and a printer that exists but reports no sheet. Each is met first with Cancel and then
// with a working printer.
TEST_F(PrintFrame, APrinterThatCannotPrintIsReportedAndAnotherAskedFor) {
    frame().CreatePrinter = [this](std::u16string_view name) {
        std::unique_ptr<RecordingPrinter> p;
        if (name != u"Zepsuta")
            p = std::make_unique<RecordingPrinter>(log_);
        if (p && name == u"Wyłączona")
            p->inactive = true;
        return p;
    };
    frame().SetPrinterNames({u"Rejestrator", u"Wyłączona", u"Zepsuta"});
    std::vector<std::u16string> offered;
    std::deque<std::u16string> choices;
    // Takes the place of the printer dialog: it notes the names offered and hands out the prepared
    // choices. With none left it returns false, which is Cancel.
    frame().SelectPrinter = [&](const std::vector<std::u16string>& names, std::u16string& p) {
        offered = names;
        if (choices.empty())
            return false;
        p = choices.front();
        choices.pop_front();
        return true;
    };
    struct Case {
        const char16_t* printer;
        const char16_t* message;
    };
    for (const Case c :
         {Case{u"Wyłączona", u"Wybrana drukarka jest nieaktywna !\nWybierz inną drukarkę."},
          Case{u"Zepsuta", u"Wystapił nieznany problem z inicjalizacją sterownika drukarki ! "
                           u"\nWybierz inną drukarkę."}}) {
        // Cancel in the printer choice: the print is given up.
        ui_.entries.clear();
        frame().c_PrinterList->setCurrentText(ToQString(c.printer));
        frame().Print();
        EXPECT_EQ(log_.docs, 0);
        // Only the last message is compared, so earlier ones, such as those from choosing the
        // printer in the list, do not matter.
        ASSERT_GE(ui_.entries.size(), 2u);
        EXPECT_EQ(ui_.entries.back().caption, u"Uwaga !");
        EXPECT_EQ(ui_.entries.back().text, c.message);
        // The unusable printers stay on offer together with the working one.
        EXPECT_EQ(offered.size(), 3u);
        // A working printer chosen: the print goes there.
        choices = {u"Rejestrator"};
        frame().Print();
        // The choice also becomes the frame's printer, so later prints go there without asking.
        EXPECT_EQ(frame().PrinterName(), u"Rejestrator");
        EXPECT_EQ(log_.docs, 1);
        // The next case again expects no documents before its own print.
        log_ = {};
    }
}

// A correction is offered when its IdLayers holds every layer shown. With all three shown only
// 1,2,3 fits; with 2 and 3 shown "2,3" fits too; with 2 alone "Druk B" joins them. The name "Druk
// A" exists both in the file and in the document but is listed once, as the file's, because the
// document's covers layer 2 only.
TEST_F(PrintFrame, LayersHiddenAndCorrectionsOfferedForTheLayersShown) {
    const TempFolder temp;
    const std::filesystem::path& dir = temp.path();
    // The form's file of corrections beside its project, and one correction of its own.
    std::ofstream(dir / "PIT37_23.ZrCOR") << "[Druk A]\nIdLayers=1,2,3\n10=1~2~3~4\n"
                                             "[Druk B]\nIdLayers=2\n";
    // The document is taken off the form while its project name and corrections change, and set
    // again so that the form sees them.
    form_.SetFormulData(nullptr);
    doc_.SetClipboard(u"ProjectFileName", TextVar(utf8ToUtf16((dir / "PIT37_23.ZrDEF").string())));
    doc_.CorrectList = {u"[Druk A]", u"IdLayers=2", u"[Własna]", u"nazwa=Na druku własnym",
                        u"IdLayers=2,3"};
    form_.SetFormulData(&doc_);
    TFormulPrinterSheet& sheet = *frame().FormulPrinterSheet1;
    const auto offered = [&] {
        std::vector<std::u16string> texts;
        for (int i = 0; i < frame().c_Corrects->count(); ++i)
            texts.push_back(FromQString(frame().c_Corrects->itemText(i)));
        return texts;
    };
    // Every layer shown: only the file's own "Druk A" is made for all three.
    widgets::TZOQCheckedComboBox& layers = *frame().c_Layers;
    ASSERT_EQ(layers.Items().size(), 3);
    EXPECT_EQ(layers.Items()[2], QStringLiteral("Tło"));
    EXPECT_EQ(layers.CheckedCount(), 3);
    // With every layer shown no set of active layers is kept at all.
    EXPECT_FALSE(sheet.ActiveLayers());
    EXPECT_EQ(offered(), (std::vector<std::u16string>{u"- bez korekty -", u"Druk A"}));

    // The background is not printed: its box cleared in the drop-down as the mouse does.
    layers.DropDown();
    QListWidgetItem* background = layers.FListBox->item(2);
    background->setCheckState(Qt::Unchecked);
    // The checks are read after the drop-down is hidden, as when the user closes it.
    layers.FPrivForm->hide();
    EXPECT_FALSE(layers.IsChecked(2));
    // Two names left, so one comma between them.
    EXPECT_EQ(layers.Text().count(QLatin1Char(',')), 1) << layers.Text().toStdString();
    // The simplified panel's list shows the same checks.
    EXPECT_FALSE(frame().c_Layers2->IsChecked(2));
    EXPECT_EQ(frame().c_Layers2->CheckedCount(), 2);
    ASSERT_TRUE(sheet.ActiveLayers());
    // The order of the list is not that of the ids: item 2, the background, is layer 1.
    EXPECT_FALSE(sheet.ActiveLayers()->IsId(1));
    EXPECT_TRUE(sheet.ActiveLayers()->IsId(2));
    EXPECT_EQ(offered(),
              (std::vector<std::u16string>{u"- bez korekty -", u"Druk A", u"Na druku własnym"}));
    // Entry 2 is shown by its "nazwa" text, while the sheet keeps the section name "Własna".
    emit frame().c_Corrects->activated(2);
    EXPECT_EQ(sheet.UseCorrectName(), u"Własna");
    ASSERT_TRUE(sheet.CorrectLines());

    // Only the data shown: every correction made for it, the one in use kept.
    frame().c_Layers2->SetChecked(1, false); // from the simplified panel this time
    EXPECT_FALSE(layers.IsChecked(1));
    EXPECT_EQ(offered(), (std::vector<std::u16string>{u"- bez korekty -", u"Druk A", u"Druk B",
                                                      u"Na druku własnym"}));
    // "Druk B" pushes the correction in use from entry 2 to entry 3, so it has to be found again
    // by name and not by its place.
    EXPECT_EQ(sheet.UseCorrectName(), u"Własna");
    EXPECT_EQ(FromQString(frame().c_Corrects->currentText()), u"Na druku własnym");
    frame().Print();
    EXPECT_EQ(log_.docs, 1);
}

// Walks the simplified panel from the choice of pages to the print and checks that the full
// controls show the same state.
TEST_F(PrintFrame, TheSimplifiedViewMakesABookletOfTwoPagesASheetFittedToTheMargins) {
    frame().SetEasyPanelMode(true);
    EXPECT_TRUE(frame().ControlBar->isHidden());
    EXPECT_FALSE(frame().EasyPanel->isHidden());
    // The pages texts below hold for four pages only: 4 beside 1 on one side of the sheet, 2
    // beside 3 on the other.
    ASSERT_EQ(doc_.PageCount(), 4);
    TFormulPrinterSheet& sheet = *frame().FormulPrinterSheet1;
    frame().cb_TwoPages->setChecked(true);
    EXPECT_EQ(sheet.Pages(), u"[4,1],[2,3]");
    EXPECT_EQ(frame().c_Pages->text(), QStringLiteral("[4,1],[2,3]"));
    const TLogPagesRec& first = *sheet.LogPagesList.GetLogPagesRec(0);
    const TPagesList& pages = sheet.LogPagesList.PagesList();
    // The sheet's record holds ids, not places in the list, so the pages are looked up by id.
    const TPagesRec& left = *pages.GetItemsById(first.IdPages[0]);
    const TPagesRec& right = *pages.GetItemsById(first.IdPages[1]);
    EXPECT_EQ(left.Num, 4);
    EXPECT_EQ(right.PositionLog.y, left.PositionLog.y);
    EXPECT_GT(right.PositionLog.x, left.PositionLog.x);
    frame().cb_OddFirst->setChecked(true);
    EXPECT_EQ(sheet.Pages(), u"[4,1],S [2,3]");

    // Fitted into the printable area, every sheet when it comes.
    frame().rb_FitMargins->setChecked(true);
    // Sheet 2 is not shown yet, so it only carries a mark to be fitted, which is used when
    // ShowLogPage brings it up.
    EXPECT_TRUE(sheet.LogPagesList.GetLogPagesRec(1)->Actions.contains(lpa_AdjWOrH));
    for (int32_t n : {1, 2}) {
        frame().ShowLogPage(n);
        const TLogPagesRec& s = *sheet.LogPagesList.GetLogPagesRec(n - 1);
        const TRectLog group = sheet.Layout.GroupRect(n);
        EXPECT_LE(group.width(), sheet.Layout.SheetMargRectLog.width()) << n;
        EXPECT_LE(group.height(), sheet.Layout.SheetMargRectLog.height()) << n;
        EXPECT_LT(s.Scale, 100) << n;
    }
    frame().e_Copies2->setValue(2);
    // The simplified panel's copies edit sets the same number as the full one.
    EXPECT_EQ(frame().Copies(), 2);
    EXPECT_EQ(frame().e_Copies->value(), 2);
    ui_.answers = {true}; // the pause before the even sheets
    frame().b_Print2->click();
    // The pause splits the print into two documents; the two copies add none.
    EXPECT_EQ(log_.docs, 2);
    frame().b_Advanced->click();
    EXPECT_FALSE(frame().ControlBar->isHidden());
    // The menu repeats the tool bars' commands.
    QMenu* printing = frame().b_Menu->menu()->findChild<QMenu*>(QStringLiteral("m_Printing"));
    ASSERT_TRUE(printing);
    ui_.answers = {true};
    printing->actions().at(0)->trigger(); // "Drukuj"
    // The menu command prints the same way again: 2 + 2 documents, with a new answer for its
    // pause.
    EXPECT_EQ(log_.docs, 4);
}

TEST_F(PrintFrame, ThePrinterSetUpTurnsTheSheetAndPagesMoveToTheMargins) {
    // The set-up turns the paper: the sheet follows.
    frame().PrinterSetup = [](print::TKUVOLIBCustomPrinter& p) {
        p.SetOrientation(print::poLandscape);
        return true;
    };
    frame().b_PrinterParam->click();
    EXPECT_TRUE(frame().b_Landscape->isChecked());
    TFormulPrinterSheet& sheet = *frame().FormulPrinterSheet1;
    // The sheet took its measures from the turned printer: 29700 is the long side of A4.
    EXPECT_EQ(sheet.Paper().sheetWidth, 29700);
    // Cancel changes nothing.
    frame().PrinterSetup = [](print::TKUVOLIBCustomPrinter& p) {
        // The printer is turned before Cancel is returned, so a frame that ignored the result
        // would end up in portrait.
        p.SetOrientation(print::poPortrait);
        return false;
    };
    frame().b_PrinterParam->click();
    EXPECT_TRUE(frame().b_Landscape->isChecked());

    frame().c_Pages->setText(QStringLiteral("[1,2],[3,4]"));
    frame().ApplyPagesText();
    // Small enough for the pair of pages to leave room on the sheet; otherwise moving left or
    // right would hardly differ.
    sheet.SetScale(40);
    frame().b_AllCalcPos->setChecked(true);
    frame().MoveToRightTop();
    // The edges of the printable area; both sheets are measured against this copy.
    const TRectLog area = sheet.Layout.SheetMargRectLog;
    TRectLog group = sheet.Layout.GroupRect(1);
    EXPECT_EQ(group.right, area.right);
    EXPECT_EQ(group.top, area.top);
    frame().ShowLogPage(2); // marked to move when shown
    group = sheet.Layout.GroupRect(2);
    EXPECT_EQ(group.right, area.right);
    frame().MoveToLeftTop();
    // Sheet 2 is the one shown now, so this move takes effect at once.
    EXPECT_EQ(sheet.Layout.GroupRect(2).left, area.left);
}

TEST(PrinterSelect, ChoosingWithoutASelectionIsRefused) {
    app();
    RecordingUiServices ui;
    TPrinterSelectDialog dialog({u"Biuro", u"Dom"}, u"Dom");
    EXPECT_EQ(dialog.Selected(), u"Dom");
    // -1 takes the selection off, which the user could not do by choosing another entry.
    dialog.c_PrinterList->setCurrentIndex(-1);
    dialog.accept();
    // A dialog's result starts as Rejected, so this shows that accept() stopped before closing the
    // dialog.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].text, u"Proszę wybrać drukarkę.");
    dialog.c_PrinterList->setCurrentIndex(0);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Selected(), u"Biuro");
}

} // namespace
} // namespace vimo::formdoc
