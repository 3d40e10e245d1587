// The print frame and its queue with a printer that records its pages: jobs pressed during a
// print run one after another, stopping and closing ask first, only a finished print marks
// the document printed, and fitting on every sheet reaches the sheets not shown.

#include "desktop/formdoc/print/qt/FormulPrintForm.h"
#include "desktop/formdoc/print/qt/FormulPrintFrame.h"
#include "desktop/formdoc/print/qt/FormulPrinterSheet.h"
#include "desktop/formdoc/print/qt/PrinterSelectDialog.h"

#include "desktop/formdoc/model/FormulData.h"
#include "desktop/lib/UiServices.h"
#include "platform/TextCodec.h"
#include "platform/TextLines.h"

#include "QtApp.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPicture>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

const char* printTestFormsDir();

namespace vimo::formdoc {
namespace {

using test::app;

// A4 with 5 mm margins; every page is painted into a picture of its own.
class RecordingPrinter final : public print::TKUVOLIBCustomPrinter {
public:
    struct Log {
        int docs = 0;
        int pages = 0;
        std::function<void()> onBegin;
    };
    explicit RecordingPrinter(Log& log) : log_(log) {}

    QPainter* GetCanvas() override { return painter_.get(); }
    uint8_t GetCapabilities() const override { return print::pcCopies; }
    bool GetCollate() const override { return false; }
    int32_t GetCopies() const override { return copies_; }
    std::u16string GetID() const override { return u"Rejestrator"; }
    print::TPrinterOrientation GetOrientation() const override { return orientation_; }
    std::string GetPrinterData() const override { return {}; }
    print::TPrinterMargins GetPrinterMargins() override {
        print::TPrinterMargins m;
        const bool land = orientation_ == print::poLandscape;
        m.LeftMarg = m.TopMarg = m.RightMarg = m.BottomMarg = 500;
        m.sheetWidth = land ? 29700 : 21000;
        m.sheetHeight = land ? 21000 : 29700;
        m.sheetAreaW = m.sheetWidth - 1000;
        m.sheetAreaH = m.sheetHeight - 1000;
        m.lpx = m.lpy = 72;
        return m;
    }
    void SetCollate(bool) override {}
    void SetCopies(int32_t v) override { copies_ = v; }
    void SetID(std::u16string_view) override {}
    void SetOrientation(print::TPrinterOrientation v) override { orientation_ = v; }
    void SetPrinterData(std::string_view) override {}
    bool BeginDoc() override {
        ++log_.docs;
        startPage();
        if (auto hook = std::exchange(log_.onBegin, nullptr))
            hook();
        return true;
    }
    std::u16string DriverID() const override { return u"rec"; }
    void EndDoc() override { painter_.reset(); }
    void NewPage() override { startPage(); }
    bool PauseInclude() const override { return true; }
    bool Printing() const override { return painter_ != nullptr; }

private:
    void startPage() {
        painter_.reset();
        ++log_.pages;
        painter_ = std::make_unique<QPainter>(&picture_);
    }
    Log& log_;
    QPicture picture_;
    std::unique_ptr<QPainter> painter_;
    int32_t copies_ = 1;
    print::TPrinterOrientation orientation_ = print::poPortrait;
};

TStrings Pit37Layout() {
    std::ifstream in(std::string(printTestFormsDir()) + "/text/PIT37_23.dig", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return splitLines(cp1250ToUtf16(ss.str()));
}

// The application object comes before the window the fixture holds.
struct AppFirst {
    AppFirst() { app(); }
};

class PrintFrame : public ::testing::Test, private AppFirst {
protected:
    void SetUp() override {
        app();
        doc_.LoadProject(Pit37Layout(), fft_DIG, 1);
        doc_.SetActive(true);
        doc_.UserCaption = u"PIT-37 Jana";
        ASSERT_GE(doc_.PageCount(), 2);
        frame().CreatePrinter = [this](std::u16string_view) {
            return std::make_unique<RecordingPrinter>(log_);
        };
        frame().SetPrinterNames({u"Rejestrator"});
        form_.SetFormulData(&doc_);
    }
    void TearDown() override { form_.SetFormulData(nullptr); }
    TFrame_FormulPrint& frame() { return *form_.FormulPrint; }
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

TEST_F(PrintFrame, PrintsPressedDuringAPrintRunAfterItWithOneStatusWindow) {
    TPrintInfoForm* status = nullptr;
    log_.onBegin = [&] {
        status = frame().PrintInfo.Form();
        EXPECT_TRUE(status && status->isVisible());
        frame().Print();
        frame().Print();
        EXPECT_EQ(log_.docs, 1); // the others wait for this one
    };
    frame().Print();
    EXPECT_EQ(log_.docs, 3);
    EXPECT_EQ(startedJobs(), 3);
    EXPECT_EQ(frame().PrintInfo.Form(), status);
    EXPECT_FALSE(status->isVisible());
    EXPECT_FALSE(frame().PrintThreadList.Running());
    EXPECT_TRUE(doc_.Printed());
}

TEST_F(PrintFrame, StoppingAskAboutTheWaitingJobsAndAStoppedJobPrintsNothing) {
    struct Case {
        bool dropWaiting;
        int docs;
    };
    for (const Case c : {Case{false, 3}, Case{true, 1}}) {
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
        EXPECT_EQ(log_.docs, c.docs);
        // The stopped job left the document unprinted; jobs let run afterwards printed it.
        EXPECT_EQ(doc_.Printed(), !c.dropWaiting);
        EXPECT_EQ(frame().PrintInfo.Lines().back(),
                  c.dropWaiting ? u"<b>Tworzenie wydruku zostało przerwane!</b><br>"
                                : u"<b>Koniec tworzenia wydruku.</b><br>");
    }
}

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
    bool closed = true;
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

TEST_F(PrintFrame, FittingOnEverySheetReachesTheSheetsNotShown) {
    for (const bool all : {true, false}) {
        frame().c_Pages->setText(QStringLiteral("1,2,1"));
        frame().ApplyPagesText();
        frame().c_Pages->setText(QStringLiteral("[1,2],[2,1],[1,2]"));
        frame().ApplyPagesText();
        TFormulPrinterSheet& sheet = *frame().FormulPrinterSheet1;
        ASSERT_EQ(sheet.LogPageCount(), 3);
        sheet.SetScale(150); // too wide for the paper
        frame().b_AdjAllPages->setChecked(all);
        frame().ShowLogPage(1);
        frame().AdjustWidth();
        const long double fitted = sheet.LogPagesList.GetLogPagesRec(0)->Scale;
        EXPECT_LT(fitted, 150);
        for (int32_t n : {2, 3}) {
            frame().ShowLogPage(n);
            const long double scale = sheet.LogPagesList.GetLogPagesRec(n - 1)->Scale;
            if (all)
                EXPECT_NEAR(double(scale), double(fitted), 1.0) << n;
            else
                EXPECT_EQ(scale, 150) << n;
        }
        sheet.SetScale(100);
    }
}

TEST_F(PrintFrame, TheSheetShowsOnePanelPerDocumentPageOfTheCurrentSheet) {
    frame().c_Pages->setText(QStringLiteral("[1,2],2"));
    frame().ApplyPagesText();
    EXPECT_EQ(frame().c_PagesList->count(), 2);
    EXPECT_EQ(frame().c_PagesList->itemText(0), QStringLiteral("1 - [1,2]"));
    EXPECT_EQ(frame().FormulPrinterSheet1->PanelList().size(), 2u);
    frame().ShowLogPage(2);
    EXPECT_EQ(frame().FormulPrinterSheet1->PanelList().size(), 1u);
    // Blank and missing pages show as paper.
    frame().c_Pages->setText(QStringLiteral("[0,99]"));
    frame().ApplyPagesText();
    EXPECT_TRUE(frame().FormulPrinterSheet1->PanelList().empty());
}

TEST_F(PrintFrame, CtrlPPrintsAndEnterInThePagesBoxAppliesThem) {
    frame().c_Pages->setText(QStringLiteral("[1,2]"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(frame().c_Pages, &enter);
    EXPECT_EQ(frame().FormulPrinterSheet1->Pages(), u"[1,2]");
    QKeyEvent ctrlP(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier, QStringLiteral("\x10"));
    QApplication::sendEvent(&form_, &ctrlP);
    EXPECT_EQ(log_.docs, 1);
    EXPECT_EQ(log_.pages, 1); // one sheet of two pages
    const auto& lines = frame().PrintInfo.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        u"Tworzenie stron(y) 1,2 - rysowanie podstrony 2<br>"),
              lines.end());
}

TEST_F(PrintFrame, PagesLaidOutSideBySideStayApartWhenTurned) {
    frame().c_Pages->setText(QStringLiteral("[1,2]"));
    frame().ApplyPagesText();
    frame().e_ColsRows->setValue(2);
    frame().ArrangeLeftToRight();
    TFormulPrinterSheet& sheet = *frame().FormulPrinterSheet1;
    TPagesList& pages = sheet.LogPagesList.PagesList();
    ASSERT_EQ(pages.Count(), 2);
    const TLogPagesRec& s = *sheet.LogPagesList.GetLogPagesRec(0);
    for (const double angle : {0.0, 90.0}) {
        const TPagesRec& first = *pages.GetPagesRec(0);
        const TPagesRec& second = *pages.GetPagesRec(1);
        EXPECT_EQ(first.Angle(), angle);
        EXPECT_EQ(second.PositionLog.y, first.PositionLog.y);
        EXPECT_EQ(second.PositionLog.x, first.PositionLog.x + sheet.Layout.PageSize(s, first).x +
                                            sheet.Layout.DistancePageX);
        EXPECT_EQ(sheet.PanelList().size(), 2u);
        frame().RotateLeft();
    }
}

TEST(PrinterSelect, ChoosingWithoutASelectionIsRefused) {
    app();
    RecordingUiServices ui;
    TPrinterSelectDialog dialog({u"Biuro", u"Dom"}, u"Dom");
    EXPECT_EQ(dialog.Selected(), u"Dom");
    dialog.c_PrinterList->setCurrentIndex(-1);
    dialog.accept();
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
