// The page exports: which documents in which order, EMF files a page, a document or all in
// one, the PDF with its outline, and the export dialogs' checks.

#include "desktop/docwindow/export/ExportDialogs.h"
#include "desktop/docwindow/export/ExportPages.h"
#include "desktop/docwindow/export/PdfOutline.h"

#include "base/formats/tests/TempFolder.h"
#include "base/graphics/MetaFile.h"
#include "base/program/UiServices.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/view/FormulPanel.h"
#include "desktop/widgets/MetaFilePainter.h"
#include "platform/TextCodec.h"
#include "platform/TextLines.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

// Root folder of the form files the tests load; pit37Layout appends the path of the PIT-37 form to
// it.
const char* exportTestFormsDir();

namespace vimo::docwindow {
namespace {

using formdoc::TFormulData;
namespace fs = std::filesystem;

// The application is made on the first call and shared by all later ones, since Qt allows one per
// process. Qt keeps using argc and argv after the constructor returns, so they are static too.
QApplication& app() {
    static int argc = 1;
    static char name[] = "vimo_docwindow_export_tests";
    static char* argv[] = {name, nullptr};
    static auto* a = new QApplication(argc, argv);
    return *a;
}

// Reads the form as raw bytes, converts them from code page 1250 to UTF-16 and splits them into
// lines for LoadProject. A file that cannot be opened gives empty text with no error here.
formdoc::TStrings pit37Layout() {
    std::ifstream in(std::string(exportTestFormsDir()) + "/text/PIT37_23.dig", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return splitLines(cp1250ToUtf16(ss.str()));
}

// A file that cannot be opened gives an empty vector, which emfShape rejects by its size.
std::vector<uint8_t> readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Copied with memcpy because the offset need not be aligned for a uint32_t. The caller must see to
// it that four bytes are there from the offset on.
uint32_t u32(const std::vector<uint8_t>& b, size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

// The header's inclusive bottom bound and whether the records run from the header to an end
// record.
struct EmfShape {
    bool valid = false;
    // Inclusive, so a picture 500 rows high has 499 here. It stays 0 when emfShape gives up early.
    uint32_t bottom = 0;
};

EmfShape emfShape(const std::vector<uint8_t>& b) {
    EmfShape s;
    // An EMF file opens with a record of type 1 that holds the signature at offset 40 and the
    // file's whole length at offset 48. The size test comes first so that these reads stay inside
    // the buffer.
    if (b.size() < 108 || u32(b, 0) != 1 || u32(b, 40) != 0x464D4520u || u32(b, 48) != b.size())
        return s;
    size_t at = 0;
    uint32_t last = 0;
    while (at + 8 <= b.size()) {
        last = u32(b, at);
        const uint32_t size = u32(b, at + 4);
        // A record's size counts its own eight bytes of type and size. A size of 0 would keep the
        // loop at the same record for ever, and EMF records are multiples of four bytes long.
        if (size < 8 || size % 4 != 0)
            return s;
        at += size;
    }
    // Type 14 is the end record, and it must finish exactly at the end of the file. A record
    // claiming 40 bytes where 20 are left carries the offset past the size and fails here.
    s.valid = at == b.size() && last == 14;
    s.bottom = u32(b, 20);
    return s;
}

// Searches from the newest entry back and passes over entries of other kinds; the result is empty
// when no message was recorded.
std::u16string lastMessage(const RecordingUiServices& ui) {
    for (auto it = ui.entries.rbegin(); it != ui.entries.rend(); ++it)
        if (it->kind == RecordingUiServices::Kind::Message)
            return it->text;
    return {};
}

// Two PIT-37 documents loaded from the same layout and a temporary folder, made anew for each
// test.
class ExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt aborts when a widget is made without an application, so this precedes the panels and
        // dialogs of the tests.
        app();
        for (TFormulData* d : {&main_, &other_}) {
            d->LoadProject(pit37Layout(), formdoc::fft_DIG, 1);
            d->SetActive(true);
        }
        // The captions differ so that the PDF outline shows which document an entry came from.
        main_.UserShortCaption = u"PIT-37 Kowalski";
        other_.UserShortCaption = u"PIT-37 Nowak";
        // The numbering test reads files[2] and the first file of the second document, which needs
        // two pages or more in each.
        ASSERT_GE(main_.PageCount(), 2);
    }
    void TearDown() override {
        // With an error_code a failed removal does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    std::u16string path(const char* name) const { return utf8ToUtf16(folder_ + "/" + name); }

    // Must stay above folder_: members are initialised in the order of their declaration, and
    // folder_ is read from this one.
    TempFolder tmp_;
    const std::string folder_ = tmp_.path().string();
    TFormulData main_;
    TFormulData other_;
};

TEST(ExportChoices, DialogRowsNumberedNamesAndRefusedNames) {
    EXPECT_EQ(WhatFromRow(0), wte_OneDoc);
    EXPECT_EQ(WhatFromRow(1), wte_AllDoc);
    EXPECT_EQ(WhatFromRow(2), wte_KitDoc);
    // Rows and choices must be inverses of each other, so a change to one mapping alone fails
    // here.
    for (TWhatToExport w : {wte_OneDoc, wte_AllDoc, wte_KitDoc})
        EXPECT_EQ(WhatFromRow(RowFromWhat(w)), w);
    EXPECT_EQ(ExportToFromRow(2), et_OneDocToFile);

    // The number goes between the stem and the extension and is padded to three digits: 1 gives
    // 001 and 12 gives 012.
    EXPECT_EQ(NumberedFileName(u"D:\\Zeznanie.emf", u"_s", 1), u"D:\\Zeznanie_s001.emf");
    EXPECT_EQ(NumberedFileName(u"/a/x.emf", u"_d", 12), u"/a/x_d012.emf");
    // The dot belongs to the folder, so the name has no extension and the suffix goes to the end.
    // Three digits are a minimum: 1234 is not cut.
    EXPECT_EQ(NumberedFileName(u"/a.b/x", u"_s", 1234), u"/a.b/x_s1234");

    // Each name has one refused character, so a failure points at that character. The backslash is
    // refused inside the last part of a path written with slashes.
    for (const char16_t* bad : {u"/tmp/a<b.pdf", u"/tmp/a>b.pdf", u"/tmp/a?.pdf", u"/tmp/a*.pdf",
                                u"/tmp/a|b.pdf", u"/tmp/a\"b.pdf", u"/tmp/a\\b.pdf"})
        EXPECT_FALSE(IsValidExportFileName(bad)) << utf16ToUtf8(bad);
    EXPECT_TRUE(IsValidExportFileName(u"/tmp/Zeznanie Kowalskiego.pdf"));
    // The gap between stacked pages is half the scale, the 100 that the one-file test below counts
    // with.
    EXPECT_EQ(PageGap(200), 100);
    EXPECT_EQ(PageGap(30), 15);
}

TEST(ExportChoices, ASetIsEachMainDocumentFollowedByItsOpenAnnexes) {
    TFormulData pit37, annexA, annexB, lone;
    annexA.AddMainData(&pit37);
    annexB.AddMainData(&pit37);
    // The list has an annex first and the main document third. A set is still expected to start
    // with the main document, with its annexes in the order of this list and not in that of the
    // AddMainData calls.
    const std::vector<TFormulData*> list{&annexB, &lone, &pit37, &annexA};
    EXPECT_EQ(ExportDocuments(&annexA, list, wte_KitDoc),
              (std::vector<TFormulData*>{&pit37, &annexB, &annexA}));
    // Asked from the main document or from one of its annexes, the set is the same.
    EXPECT_EQ(ExportDocuments(&pit37, list, wte_KitDoc),
              (std::vector<TFormulData*>{&pit37, &annexB, &annexA}));
    EXPECT_EQ(ExportDocuments(&lone, list, wte_KitDoc), std::vector<TFormulData*>{&lone});
    EXPECT_EQ(ExportDocuments(&lone, list, wte_OneDoc), std::vector<TFormulData*>{&lone});
    // All documents are the list as it stands, without grouping annexes under their main document.
    EXPECT_EQ(ExportDocuments(&lone, list, wte_AllDoc), list);
}

TEST_F(ExportTest, APageAFileNumbersOnAcrossDocuments) {
    TEmfExportRequest request;
    request.FileName = path("x.emf");
    request.What = wte_AllDoc;
    request.To = et_PageToFile;
    const std::vector<std::u16string> files = WriteEMF(&main_, {&main_, &other_}, request);
    // Counted from the documents, so the test holds when the layout gains pages.
    const int32_t pages = main_.PageCount() + other_.PageCount();
    ASSERT_EQ(static_cast<int32_t>(files.size()), pages);
    EXPECT_EQ(files[0], path("x_s001.emf"));
    EXPECT_EQ(files[2], path("x_s003.emf"));
    // With two pages in the first document, index 2 is the second document's first page and must
    // be called x_s003, not x_s001.
    EXPECT_EQ(files[static_cast<size_t>(main_.PageCount())],
              NumberedFileName(path("x.emf"), u"_s", main_.PageCount() + 1))
        << "the second document goes on with the numbering";
    // Right names say nothing about the contents, so each file is read back and its records
    // walked.
    for (const std::u16string& f : files)
        EXPECT_TRUE(emfShape(readBytes(utf16ToUtf8(f))).valid) << utf16ToUtf8(f);
}

TEST_F(ExportTest, OneDocumentAFileWritesTheChosenNameForTheVisibleDocument) {
    TEmfExportRequest request;
    request.FileName = path("doc.emf");
    request.What = wte_OneDoc;
    request.To = et_OneDocToFile;
    EXPECT_EQ(WriteEMF(&main_, {&main_, &other_}, request),
              std::vector<std::u16string>{path("doc.emf")});
    // A single document takes the chosen name with no number. This has to be checked before the
    // next export, which does write doc_d001.emf.
    EXPECT_FALSE(fs::exists(folder_ + "/doc_d001.emf"));

    request.What = wte_AllDoc;
    EXPECT_EQ(WriteEMF(&main_, {&main_, &other_}, request),
              (std::vector<std::u16string>{path("doc_d001.emf"), path("doc_d002.emf")}));
}

TEST_F(ExportTest, AllPagesInOneFileStandBelowEachOtherWithHalfTheScaleBetween) {
    TEmfExportRequest request;
    request.FileName = path("all.emf");
    request.Scale = 200;
    request.What = wte_OneDoc;
    request.To = et_PagesToFile;
    ASSERT_EQ(WriteEMF(&main_, {&main_}, request).size(), 1u);
    // The panel's own page heights at 200 %.
    formdoc::TFormulPanel panel;
    panel.BevelOuter = formdoc::bvNone;
    panel.SetScale(200);
    panel.SetFormulData(&main_);
    // Starts with 50 and adds 100 after each page, the last one included. Two pages of 1000 rows
    // would give 50 + 1100 + 1100 = 2250, and the header's inclusive bottom would be 2249.
    uint32_t height = 50;
    for (int32_t n = 1; n <= main_.PageCount(); ++n) {
        // The height is read only after the page has been made active and created, so each page
        // counts with its own.
        panel.SetActivePage(n);
        panel.CreatePage();
        height += static_cast<uint32_t>(panel.Height0) + 100;
    }
    const EmfShape shape = emfShape(readBytes(folder_ + "/all.emf"));
    EXPECT_TRUE(shape.valid);
    EXPECT_EQ(shape.bottom + 1, height);
}

// The written page, drawn again by the metafile reader, looks like the panel's own drawing.
TEST_F(ExportTest, AnExportedPageDrawsLikeThePageView) {
    TEmfExportRequest request;
    request.FileName = path("p.emf");
    request.Scale = 100;
    // What and To keep their defaults here, which give a file a page with the _s number.
    ASSERT_EQ(WriteEMF(&main_, {&main_}, request).front(), path("p_s001.emf"));
    formdoc::TFormulPanel panel;
    // Scale, fonts and page options have to match those of the export, or the drawings would
    // differ for reasons other than the metafile.
    panel.BevelOuter = formdoc::bvNone;
    panel.AddSwapFont(u"Arial", u"Liberation Sans");
    panel.CreateFull = true;
    panel.IgnorePropUsed = true;
    panel.SetScale(100);
    panel.SetFormulData(&main_);
    panel.SetActivePage(1);
    panel.CreatePage();
    const int w = panel.Width0, h = panel.Height0;
    QImage direct(w, h, QImage::Format_RGB32);
    // A new QImage has undefined pixels. White is also the colour counted below as no ink.
    direct.fill(Qt::white);
    {
        QPainter p(&direct);
        panel.PaintPage(p);
    }
    QImage redrawn(w, h, QImage::Format_RGB32);
    redrawn.fill(Qt::white);
    {
        QPainter p(&redrawn);
        ASSERT_TRUE(
            widgets::PaintMetaFile(p, readBytes(folder_ + "/p_s001.emf"), QRectF(0, 0, w, h)));
    }
    int64_t differ = 0, inked = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb a = direct.pixel(x, y), b = redrawn.pixel(x, y);
            // Ink is counted in the direct drawing only, but a pixel inked only in the redrawn
            // page still counts as different.
            if (a != qRgb(255, 255, 255))
                ++inked;
            // The three channel differences are added up: 30 in each makes 90 and passes as
            // smoothing, 33 in each makes 99 and counts.
            if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                    std::abs(qBlue(a) - qBlue(b)) >
                96)
                ++differ;
        }
    // Two blank pages would agree everywhere, so some ink is required first. Of 20000 inked pixels
    // fewer than 1000 may then differ.
    ASSERT_GT(inked, 1000);
    EXPECT_LT(differ, inked / 20) << differ << " of " << inked << " inked pixels differ";
}

TEST_F(ExportTest, APdfHasAPagePerPageOfItsSheetAndAnOutlineOfDocumentAndPages) {
    const std::u16string file = path("Kowalski.pdf");
    ASSERT_TRUE(WritePDF(&main_, nullptr, {&main_, &other_}, file, false, false, wte_OneDoc, {}));
    // The outline is expected flat: the caption, then an entry for each page whose text begins
    // with a space.
    std::vector<std::u16string> expected{u"PIT-37 Kowalski"};
    for (int32_t n = 1; n <= main_.PageCount(); ++n)
        expected.push_back(u" Strona:" + utf8ToUtf16(std::to_string(n)));
    EXPECT_EQ(ReadPdfOutline(file), expected);

    const std::vector<TPdfPageSize> pages = ReadPdfPageSizes(file);
    ASSERT_EQ(static_cast<int32_t>(pages.size()), main_.PageCount());
    // An A4 sheet: 210 x 297 mm in points.
    EXPECT_NEAR(pages[0].Width, 210 / 25.4 * 72, 2.0);
    // 210 mm are about 595.3 points and 297 mm about 841.9; two points are left for rounding.
    EXPECT_NEAR(pages[0].Height, 297 / 25.4 * 72, 2.0);

    // Every open document: both captions in the outline.
    ASSERT_TRUE(WritePDF(&main_, nullptr, {&main_, &other_}, file, false, false, wte_AllDoc, {}));
    const std::vector<std::u16string> both = ReadPdfOutline(file);
    EXPECT_EQ(std::count(both.begin(), both.end(), u"PIT-37 Nowak"), 1);
    // Two captions and all pages: two documents of two pages give 6. The file is written over the
    // first PDF, so entries left from that one would show here.
    EXPECT_EQ(both.size(), static_cast<size_t>(2 + main_.PageCount() + other_.PageCount()));
}

TEST_F(ExportTest, TheDialogRefusesBadNamesAndKeepsItsChoicesForTheRun) {
    // Never passed to the dialog, yet it receives the program's messages and file requests, so it
    // has to exist before the dialog runs.
    RecordingUiServices ui;
    TForm_ExportPDF0& dialog = ExportPDFDialog();
    // The function hands out one lasting dialog, which is how choices survive between runs. The
    // send dialog is a separate object.
    EXPECT_EQ(&dialog, &ExportPDFDialog());
    EXPECT_NE(&dialog, &SendPDFDialog());
    int shown = 0;
    // Takes the place of the modal loop: it presses accept at once, and a refused accept leaves
    // the result at Rejected.
    const auto exec = [&](QDialog* d) {
        ++shown;
        d->accept();
        return d->result();
    };
    // No name: the file dialog opens at once; cancelled, "&Eksportuj" asks for a name and
    // opens it again.
    EXPECT_EQ(dialog.Execute(exec), QDialog::Rejected);
    ASSERT_EQ(ui.fileRequests.size(), 2u);
    EXPECT_EQ(ui.fileRequests[0].caption, u"Eksportuj do pliku PDF:");
    EXPECT_EQ(lastMessage(ui), u"Wprowadź nazwę pliku!");

    dialog.SetFileName(path("a?b.pdf"));
    dialog.accept();
    EXPECT_EQ(lastMessage(ui), u"Nazwa pliku jest nieprawidłowa. Proszę poprawić!");
    // A refused accept must leave the result as the run before left it.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    dialog.SetFileName(path("dobry.pdf"));
    dialog.SetWhatToExport(wte_AllDoc);
    dialog.c_AutoLaunch->setChecked(true);
    EXPECT_EQ(dialog.Execute(exec), QDialog::Accepted);
    EXPECT_TRUE(PDFAutoLaunch());
    // The second time: the same name and choice, and no file dialog for a named file.
    const size_t asked = ui.fileRequests.size();
    EXPECT_EQ(ExportPDFDialog().FileName(), path("dobry.pdf"));
    EXPECT_EQ(ExportPDFDialog().WhatToExport(), wte_AllDoc);
    EXPECT_EQ(ExportPDFDialog().Execute(exec), QDialog::Accepted);
    EXPECT_EQ(ui.fileRequests.size(), asked);
    // The setting outlives this test, so it is put back for those that follow.
    PDFAutoLaunch() = false;
}

TEST_F(ExportTest, TheSendDialogTakesTheProposedNameAndWritesWhatItSends) {
    RecordingUiServices ui;
    std::u16string name = path("Formularz.PDF");
    TExportSettings settings;
    TForm_ExportPDF0* seen = nullptr;
    settings.ExecDialog = [&](QDialog* d) {
        // Another kind of dialog would give null here and stop the test at the check of seen.
        seen = dynamic_cast<TForm_ExportPDF0*>(d);
        d->accept();
        return d->result();
    };
    ASSERT_TRUE(SendAsPDF(&main_, nullptr, {&main_}, name, settings));
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->windowTitle(), QStringLiteral("Wyślij jako *.PDF"));
    // The dialog is never really shown, so isVisible would be false for all its controls; isHidden
    // tells those that were hidden explicitly.
    EXPECT_TRUE(seen->p_ToFile->isHidden());
    EXPECT_FALSE(seen->b_ShowPDF->isHidden());
    EXPECT_TRUE(seen->c_AutoLaunch->isHidden());
    EXPECT_TRUE(ui.fileRequests.empty());
    EXPECT_TRUE(fs::exists(folder_ + "/Formularz.PDF"));

    settings.ExecDialog = [](QDialog* d) {
        d->reject();
        return d->result();
    };
    // A second name, because the first run's file is still in the folder and would spoil the check
    // that nothing was written.
    std::u16string other = path("Inny.PDF");
    EXPECT_FALSE(SendAsPDF(&main_, nullptr, {&main_}, other, settings));
    EXPECT_FALSE(fs::exists(folder_ + "/Inny.PDF"));
}

TEST(ExportDialogs, TheProgramsVariantsOfferTwoChoicesAndTheScaleFollowsItsList) {
    // This test has no fixture, so it makes the application itself before the form.
    app();
    TForm_ExportEMF emf;
    const QList<QRadioButton*> rows = emf.rg_CoEksportowac->findChildren<QRadioButton*>();
    ASSERT_EQ(rows.size(), 3);
    // Row 2 is the whole set by WhatFromRow; hiding it leaves the two choices.
    EXPECT_TRUE(rows[2]->isHidden());
    EXPECT_EQ(emf.c_AAFont->text(), QString::fromUtf8("Wygładzaj fonty (powstanie duży plik !)"));
    EXPECT_EQ(emf.Scale(), 200);
    emf.SetScale(150);
    EXPECT_EQ(emf.Scale(), 150);
    // The spin box holds a position in the list of scales, not the scale: 150 is at 3 and 30 at 0.
    EXPECT_EQ(emf.UpDown_Scale->value(), 3);
    emf.SetScale(125);
    // An unlisted scale goes back to the starting 200, not to the nearest entry.
    EXPECT_EQ(emf.Scale(), 200) << "a scale not in the list";
    emf.UpDown_Scale->setValue(0);
    EXPECT_EQ(emf.Scale(), 30);
    emf.SetExportTo(et_PagesToFile);
    EXPECT_EQ(emf.ExportTo(), et_PagesToFile);
}

} // namespace
} // namespace vimo::docwindow
