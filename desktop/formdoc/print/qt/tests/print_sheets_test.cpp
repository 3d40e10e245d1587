// The generated PIT-37 layout printed into PDF files: one sheet per page, two pages a sheet,
// a turned page.

#include "desktop/formdoc/print/qt/PrintSheets.h"

#include "base/formats/tests/TempFolder.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/printers/PDFPrinter.h"
#include "platform/TextCodec.h"
#include "platform/TextLines.h"

#include "QtApp.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

// Prints the generated layout through a PDF printer and judges the result from the raw bytes of
// the file. The fixture loads the document for each test. Print then takes a pages text, writes
// one PDF into the test's own temporary folder and returns its content, which PageCount searches
// for page objects. The page sizes are checked without printing.
const char* printTestFormsDir();

namespace vimo::formdoc {
namespace {

using test::app;
using test::Pit37Layout;

size_t PageCount(const std::string& pdf) {
    size_t count = 0;
    // The page tree's "/Type /Pages" also begins with "/Type /Page", so a match counts only if its
    // 12 characters are not that longer name.
    for (size_t at = pdf.find("/Type /Page"); at != std::string::npos;
         at = pdf.find("/Type /Page", at + 1))
        if (pdf.compare(at, 12, "/Type /Pages") != 0)
            ++count;
    return count;
}

class PrintSheetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        app();
        doc_.LoadProject(Pit37Layout(), fft_DIG, 1);
        doc_.SetActive(true);
        ASSERT_GE(doc_.PageCount(), 2);
    }
    // Prints into a new PDF and answers its text.
    std::string Print(std::u16string_view pages, const char* name) {
        print::TKUVOLIBPDFPrinter printer;
        printer.OnLaunch = nullptr;
        printer.OnOpenFolder = nullptr;
        printer.OnSendMail = nullptr;
        printer.Config().TempFolderPDF = false;
        printer.Config().FolderPDF = utf8ToUtf16(folder_);
        printer.SetPDFFileName(utf8ToUtf16(name));
        EXPECT_TRUE(PrintDocument(printer, doc_, pages));
        // The name is passed without an extension, and the file is looked for with an upper-case
        // one. A file that cannot be opened gives an empty text, which fails the "%PDF" check.
        std::ifstream in(folder_ + "/" + name + ".PDF", std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // Must stand before folder_, which is initialised from it.
    TempFolder tmp_;
    const std::string folder_ = tmp_.path().string();
    TFormulData doc_;
};

TEST_F(PrintSheetsTest, EveryPageOnASheetOfItsOwnOrTwoToASheet) {
    const std::string all = Print(u"", "wszystkie");
    ASSERT_TRUE(all.starts_with("%PDF"));
    EXPECT_EQ(PageCount(all), size_t(doc_.PageCount()));
    EXPECT_GT(all.size(), 20000u); // the pages' drawing, not empty sheets
    EXPECT_EQ(PageCount(Print(u"[1,2]", "dwie")), 1u);
    EXPECT_EQ(PageCount(Print(u"[A=90 1]", "obrocona")), 1u);
}

TEST_F(PrintSheetsTest, PageSizesComeFromTheLayout) {
    const TSheetPageSizes sizes = DocumentPageSizes(doc_);
    const TPointLog first = sizes(1);
    EXPECT_NEAR(first.x, 2100, 20); // A4 in 0.1 mm
    EXPECT_NEAR(first.y, 2970, 20);
}

} // namespace
} // namespace vimo::formdoc
