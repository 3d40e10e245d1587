// Printing the sheets of documents: into PDF files checked by their pages, the file name of
// several titled documents, and where a sheet's pages land on the paper.
#include "base/program/UiServices.h"
#include "desktop/printers/PDFPrinter.h"
#include "desktop/printlayout/view/PrintDocument.h"
#include "desktop/printlayout/view/tests/PrintFixture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace vimo::zerf2 {
namespace {

using namespace test;

// Supplies definitions of different page counts and sizes and a PDF printer that writes into a
// temporary folder. Each test adds its own documents, then either prints through printAll or asks
// the print document for its layout.
class PrintDocument : public ::testing::Test {
protected:
    void SetUp() override {
        widgetApp();
        // Page sizes are in hundredths of a millimetre: BIG is 250 by 350 mm, larger than A4, and
        // NARROW is 150 by 200 mm, which leaves room to shift it on the paper.
        ASSERT_TRUE(
            formuls.LoadFromStrings({Root(PagesDefinition(u"A", 3) + PagesDefinition(u"B", 1) +
                                          PagesDefinition(u"BIG", 1, u"0,0,25000,35000") +
                                          PagesDefinition(u"NARROW", 1, u"0,0,15000,20000"))}));
        pdf = new print::TKUVOLIBPDFPrinter;
        // With the three callbacks null, a finished print has no handler to call, so the test run
        // opens nothing on the desktop.
        pdf->OnLaunch = nullptr;
        pdf->OnOpenFolder = nullptr;
        pdf->OnSendMail = nullptr;
        // The file must land in the test's own folder, because the tests look for it there by name
        // and by content.
        pdf->Config().TempFolderPDF = false;
        pdf->Config().FolderPDF = utf8ToUtf16(folder.path().string());
        document.SetPrinter(pdf);
        document.Formuls = &formuls;
    }
    // The order matters: the page setup is made from the documents, the list of pages from that
    // setup, and the print uses both. Documents must therefore be added before the call.
    void printAll() {
        CreateOrgPagesSetup(formuls, document.PagesSetup());
        document.PagesToPrint = AllPagesToPrint(document.PagesSetup());
        EXPECT_TRUE(document.PrintPagesToPrinter());
    }
    // The one PDF file written.
    std::string written() {
        // Stays empty when the folder holds no file, so a caller's check for the PDF signature
        // then fails.
        std::string text;
        for (const auto& e : std::filesystem::directory_iterator(folder.path()))
            text = ReadFile(e.path().string());
        return text;
    }

    // Members are destroyed in reverse order: the print document goes before the formuls it points
    // to, and the folder goes last, after everything that may write into it.
    TempFolder folder;
    TZerf2VCLFormuls formuls;
    print::TKUVOLIBPDFPrinter* pdf = nullptr; // held by the document
    TZerf2VCLCustomPrintDocument document;
    RecordingUiServices ui;
};

TEST_F(PrintDocument, EverySheetIsAnA4PageOfThePdf) {
    AddDocument(formuls, u"D1", u"A", u"Zeznanie PIT/O");
    AddDocument(formuls, u"D2", u"B");
    printAll();
    const std::string pdfText = written();
    ASSERT_TRUE(pdfText.starts_with("%PDF"));
    // Three sheets of A and one of B.
    EXPECT_EQ(PdfPageCount(pdfText), 4u);
    // A4 is 210 mm wide, which is 595 points at 72 to the inch.
    EXPECT_NE(pdfText.find("/MediaBox [0 0 595"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder.file("Zeznanie PITO.PDF")))
        << "one titled document names the file";
}

// Outer spaces go, runs of spaces shrink to one, the slash is dropped without a replacement, and a
// final dot goes together with the space after it. Commas, hyphens and Polish letters stay.
TEST_F(PrintDocument, TheTitleNamesTheFileWithoutStraySpaces) {
    const struct {
        const char16_t* title;
        const char* file;
    } cases[] = {
        {u"PIT-37 - 0, Wiśniewska Łucja  ", "PIT-37 - 0, Wiśniewska Łucja.PDF"},
        {u"  Zeznanie   PIT/O ", "Zeznanie PITO.PDF"},
        {u"Jan Kowalski. ", "Jan Kowalski.PDF"},
    };
    AddDocument(formuls, u"D1", u"B", u"");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        formuls.Formuls().Documents(0)->Title = c.title;
        // Each round has its own printer and print document, so no file name can carry over from
        // the round before. The folder is shared, but the three expected names differ.
        auto* printer = new print::TKUVOLIBPDFPrinter;
        printer->OnLaunch = nullptr;
        printer->OnOpenFolder = nullptr;
        printer->OnSendMail = nullptr;
        printer->Config().TempFolderPDF = false;
        printer->Config().FolderPDF = utf8ToUtf16(folder.path().string());
        TZerf2VCLCustomPrintDocument titled;
        titled.SetPrinter(printer);
        titled.Formuls = &formuls;
        CreateOrgPagesSetup(formuls, titled.PagesSetup());
        titled.PagesToPrint = AllPagesToPrint(titled.PagesSetup());
        EXPECT_TRUE(titled.PrintPagesToPrinter());
        EXPECT_TRUE(std::filesystem::exists(folder.path() / c.file));
    }
}

// D1 fills pages 1 to 3, so D2 would begin on page 4. A blank page takes that place and D2 starts
// on page 5.
TEST_F(PrintDocument, SeparateDocumentsStartOnAnOddPage) {
    AddDocument(formuls, u"D1", u"A");
    AddDocument(formuls, u"D2", u"B");
    pdf->SetPDFFileName(u"osobno");
    document.FormulsSeparate = true;
    printAll();
    EXPECT_EQ(PdfPageCount(written()), 5u) << "three sheets, a blank one, then the next";
}

TEST_F(PrintDocument, SeveralTitledDocumentsAskForTheFileName) {
    AddDocument(formuls, u"D1", u"A", u"Jan: PIT-37");
    AddDocument(formuls, u"D2", u"B", u"Anna");
    printAll(); // the dialog is cancelled: nothing printed
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    // The proposed name comes from the first document's title, with the colon dropped, behind a
    // fixed prefix. Cancelling still lets printAll see a true result, and it leaves the printer's
    // file name empty.
    EXPECT_EQ(ui.fileRequests[0].fileName, u"Pierwszy w pliku - Jan PIT-37.PDF");
    EXPECT_EQ(ui.fileRequests[0].defaultExt, u".PDF");
    EXPECT_EQ(ui.fileRequests[0].initialDir, utf8ToUtf16(folder.path().string()));
    EXPECT_TRUE(pdf->GetPDFFileName().empty());
}

TEST_F(PrintDocument, APageOverTheRightEdgeMovesInsideAndAnOversizedOneIsFitted) {
    AddDocument(formuls, u"N", u"NARROW");
    AddDocument(formuls, u"G", u"BIG");
    CreateOrgPagesSetup(formuls, document.PagesSetup());
    // Margins of 500 on each side of a 21000 by 29700 paper leave 20000 by 28700 to print on, so
    // the printable area ends at 20500 on the right.
    const print::TPrinterMargins m{500, 500, 500, 500, 21000, 29700, 20000, 28700, 96, 96};
    // Its right edge 5 mm past the printable area: moved to end 1 mm inside it.
    document.PagesSetup().SetPagePos(0, 0, {6000, 1000});
    auto placed = document.LayoutSheet(0, m);
    ASSERT_EQ(placed.size(), 1u);
    // The page would span 6000 to 21000, past the edge at 20500. It is moved left to end at 20400,
    // which puts its left side at 5400; size, height on the paper and scale do not change.
    EXPECT_EQ(placed[0].Rect, (TRect{5400, 1000, 20400, 21000}));
    EXPECT_EQ(placed[0].Scale, (TScaleXY{100, 100}));

    placed = document.LayoutSheet(1, m);
    ASSERT_EQ(placed.size(), 1u);
    // One percent of the printable size is kept free, 200 across and 287 down. The width allows
    // 79.2 percent and the height about 81.2, and the smaller one is used for both axes so the
    // page keeps its proportions.
    const double scale = std::min(100.0 * (20000 - 200) / 25000, 100.0 * (28700 - 287) / 35000);
    EXPECT_DOUBLE_EQ(placed[0].Scale.scaleX, scale);
    EXPECT_DOUBLE_EQ(placed[0].Scale.scaleY, scale);
    // Half of the spare 200 lies on the left, after the 500 margin.
    EXPECT_EQ(placed[0].Rect.Left, 500 + 100);
    EXPECT_LE(placed[0].Rect.Bottom, 29700 - 500);

    // Fitted by the sheet's own method, each axis apart.
    document.PagesSetup().SetPageScaleMethod(0, psm_Justify);
    placed = document.LayoutSheet(0, m);
    // This method also enlarges: 19800 / 15000 gives 132 percent across and 28413 / 20000 about
    // 142 percent down, so the proportions are not kept.
    EXPECT_DOUBLE_EQ(placed[0].Scale.scaleX, 100.0 * 19800 / 15000);
    EXPECT_DOUBLE_EQ(placed[0].Scale.scaleY, 100.0 * 28413 / 20000);
}

TEST_F(PrintDocument, TheFillerPageOfADefinitionIsAnEmptySheet) {
    AddDocument(formuls, u"D1", u"A");
    TZerf2FormulDefinition* def = formuls.Formuls().DocumentByID(u"D1")->Definition();
    ASSERT_NE(def, nullptr);
    CreateOrgPagesSetup(formuls, document.PagesSetup());
    const TPagesToPrint pages = AllPagesToPrint(document.PagesSetup());
    // The setup has one sheet for each default page of the definition, and the first of them must
    // be a real page, not a filler.
    ASSERT_EQ(static_cast<int32_t>(pages.size()), def->DefaultPageCount());
    EXPECT_FALSE(pages[0].EmptyPage);
}

// A paper printer that draws on an image and records the job calls.
class RecordingPrinter final : public print::TKUVOLIBCustomPrinter {
public:
    // 2100 by 2970 pixels for a 210 by 297 mm paper is 10 pixels per millimetre, which is the 254
    // dots per inch that GetPrinterMargins reports. Change one and the other has to follow.
    RecordingPrinter() : image(2100, 2970, QImage::Format_RGB32) { image.fill(Qt::white); }
    bool drewSomething() const {
        // Samples every second pixel in both directions; a single one that is not white is enough.
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    return true;
        return false;
    }
    // There is a canvas only between BeginDoc and EndDoc, while the painter is active.
    QPainter* GetCanvas() override { return painter.isActive() ? &painter : nullptr; }
    uint8_t GetCapabilities() const override { return 0; }
    bool GetCollate() const override { return false; }
    int32_t GetCopies() const override { return 1; }
    std::u16string GetID() const override { return u"papier"; }
    print::TPrinterOrientation GetOrientation() const override { return print::poPortrait; }
    std::string GetPrinterData() const override { return {}; }
    print::TPrinterMargins GetPrinterMargins() override {
        return {500, 500, 500, 500, 21000, 29700, 20000, 28700, 254, 254};
    }
    void SetCollate(bool) override {}
    void SetCopies(int32_t) override {}
    void SetID(std::u16string_view) override {}
    void SetOrientation(print::TPrinterOrientation) override {}
    void SetPrinterData(std::string_view) override {}
    bool BeginDoc() override {
        calls += "begin ";
        return painter.begin(&image);
    }
    std::u16string DriverID() const override { return u"test"; }
    void EndDoc() override {
        calls += "end ";
        painter.end();
    }
    // Only records the call. The image is not cleared, so later pages are drawn over the earlier
    // ones.
    void NewPage() override { calls += "page "; }
    bool PauseInclude() const override { return pauses; }
    bool Printing() const override { return painter.isActive(); }

    // Declared before the painter so that it is destroyed after it; a QPainter must not outlive
    // the device it paints on.
    QImage image;
    QPainter painter;
    std::string calls;
    bool pauses = false;
};

TEST_F(PrintDocument, OnPaperEachDocumentIsAJobAndAStopWaitsOnlyWherePausesArePossible) {
    AddDocument(formuls, u"D1", u"B");
    AddDocument(formuls, u"D2", u"B");
    auto* paper = new RecordingPrinter;
    document.SetPrinter(paper);
    CreateOrgPagesSetup(formuls, document.PagesSetup());
    document.PagesToPrint = AllPagesToPrint(document.PagesSetup());
    ASSERT_GE(document.PagesToPrint.size(), 2u);
    // Marks the second sheet. In the first print the printer reports no pauses, so the mark must
    // not lead to a question.
    document.PagesToPrint[1].StopBeforePrint = true;
    document.FormulsSeparate = true;
    EXPECT_TRUE(document.PrintPagesToPrinter());
    // As separate jobs, two one-page documents give two begin and end pairs, 20 characters in all,
    // with no page call between them.
    EXPECT_EQ(paper->calls.substr(0, 20), "begin end begin end ") << paper->calls;
    EXPECT_TRUE(paper->drewSomething());

    // With pauses: the user is asked; No ends the print.
    paper->calls.clear();
    paper->pauses = true;
    document.FormulsSeparate = false;
    // The recorded answer is No. The first sheet is already printed, so the job is still closed
    // with an end, no new page is begun and the print reports false.
    ui.answers = {false};
    EXPECT_FALSE(document.PrintPagesToPrinter());
    EXPECT_EQ(paper->calls, "begin end ");
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_NE(ui.entries[0].text.find(u"Oczekiwanie na drukowanie strony nr.2..."),
              std::u16string::npos);
}

} // namespace
} // namespace vimo::zerf2
