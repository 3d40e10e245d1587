// The whole road of "Drukuj" through the program's own print module: the document set goes
// to the module, the module asks this window's callback for the official layouts, and its
// print window prints the set into a PDF file.
#include "base/program/UiServices.h"
#include "desktop/calc/calculators/PITUnitManager.h"
#include "desktop/docwindow/print/FormZOQFeedBack.h"
#include "desktop/docwindow/print/FormZOQPrint.h"
#include "desktop/docwindow/print/PrintModule.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "desktop/printlayout/Zerf2Formuls.h"
#include "desktop/printlayout/dialog/window/PrintForm.h"
#include "desktop/printlayout/dialog/window/PrinterFrame.h"
#include "desktop/printlayout/view/PagesSetup.h"
#include "desktop/printlayout/view/PrintDocumentViewer.h"
#include "platform/TextCodec.h"
#include "platform/TextLines.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

const char* printModuleTestFormsDir();

namespace vimo::docwindow {
namespace {

using formdoc::TFormulData;

QApplication& app() {
    static int argc = 1;
    static char name[] = "docwindow_print_tests";
    static char* argv[] = {name, nullptr};
    // Kept to the end of the process: the toolkit's own exit handlers outlive any static.
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

formdoc::TStrings RoadLayout(const char* symbol) {
    std::ifstream in(std::string(printModuleTestFormsDir()) + "/text/" + symbol + ".dig",
                     std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return splitLines(cp1250ToUtf16(ss.str()));
}

size_t PdfPageCount(const std::string& pdf) {
    size_t n = 0;
    for (size_t at = pdf.find("/Type /Page"); at != std::string::npos;
         at = pdf.find("/Type /Page", at + 1))
        if (pdf.compare(at, 12, "/Type /Pages") != 0)
            ++n;
    return n;
}

// What the print window held when it was shown, and what it printed.
struct Seen {
    bool shown = false;
    std::vector<std::u16string> symbols;
    std::u16string fieldText;
    int32_t sheets = 0;
    int32_t definitionPages = 0;
};

class ModuleRoad : public ::testing::Test {
protected:
    void SetUp() override {
        app();
        // A folder of this process: test runs of other build trees may run at the same time.
        folder = std::filesystem::temp_directory_path() /
                 ("vimo-road-" + std::to_string(::getpid()) + "-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder);
        for (const char16_t* s : {u"PIT37_23", u"PITO_22", u"PITD_26"})
            calc::RegisterPITUnitWithSymbol(s, nullptr, nullptr, nullptr, nullptr, nullptr);
        const std::string programFolder = folder.string() + "/";
        FeedBackClass() = [programFolder] {
            auto* f = TKuvoLibInterfacedObject::New<TFormZOQFeedBack>();
            f->ProgramFolder = programFolder;
            return ComPtr<IFeedBack>(static_cast<IFeedBack*>(f));
        };
        // No outside module in that folder: the program's own one.
        SetPrintModuleFolder(programFolder);
        pit37_.LoadProject(RoadLayout("PIT37_23"), formdoc::fft_DIG, 1);
        pito_.LoadProject(RoadLayout("PITO_22"), formdoc::fft_DIG, 1);
        pitd_.LoadProject(RoadLayout("PITD_26"), formdoc::fft_DIG, 1);
        pit37_.UserCaption = u"PIT-37 Jana Kowalskiego";
        pit37_.AddSubData(&pito_);
        pit37_.AddSubData(&pitd_);
    }
    void TearDown() override {
        pit37_.RemoveSubData(&pitd_);
        pit37_.RemoveSubData(&pito_);
        SetPrintModuleFolder({});
        FeedBackClass() = [] {
            return ComPtr<IFeedBack>(
                static_cast<IFeedBack*>(TKuvoLibInterfacedObject::New<TFormZOQFeedBack>()));
        };
        calc::FreePITUnitManager();
        std::filesystem::remove_all(folder);
    }
    // A text field of the PIT-37 that its print definition has too.
    formdoc::TFormulField* textField() {
        for (int32_t i = 0; i < pit37_.FieldList.Count(); ++i) {
            formdoc::TFormulField* f = pit37_.FieldList.FormulField(i);
            if (f && f->DataType == formdoc::dt_Text && !f->Hidden && f->Symbol() == u"9")
                return f;
        }
        return nullptr;
    }

    std::filesystem::path folder;
    TFormulData pit37_, pito_, pitd_;
    RecordingUiServices ui_;
};

TEST_F(ModuleRoad, PrintGoesThroughTheOwnModuleOntoTheOfficialLayouts) {
    formdoc::TFormulField* name = textField();
    ASSERT_NE(name, nullptr);
    name->SetValueVisible(u"URZĄD SKARBOWY W BOLESŁAWCU");
    const std::string pdfFile = (folder / "zeznanie.PDF").string();
    Seen seen;
    // The print window waits for the user: it is looked at and printed from while it is up.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* window = dynamic_cast<zerf2::TPrintForm*>(w);
            if (!window || !window->isVisible())
                continue;
            seen.shown = true;
            zerf2::TZerf2VCLPrinterFrame& frame = *window->PrinterFrame;
            zerf2::TZerf2Formuls& f = frame.Viewer().VCLFormuls()->Formuls();
            for (int32_t i = 0; i < f.DocumentCount(); ++i) {
                zerf2::TZerf2FormulData* doc = f.Documents(i);
                seen.symbols.push_back(doc->FormDefSymbol());
                if (doc->Definition())
                    seen.definitionPages += doc->Definition()->DefaultPageCount();
            }
            if (f.DocumentCount() > 0)
                if (auto* v = f.Documents(0)->Values().ItemBySymbol(u"9"))
                    seen.fieldText = v->GetValueVisible(0);
            seen.sheets = frame.NewPagesSetup(false).Count();
            frame.SetProfileID(zerf2::kPDFPrinterID);
            frame.Settings().FormulsSeparate = false; // no blank page between the forms
            ui_.fileAnswers.push_back({utf8ToUtf16(pdfFile)});
            frame.SaveToPDFClick(false);
        }
    });
    ASSERT_EQ(PrintThroughModule(*GetPrintModule(), pit37_, {}), 1);
    // The PDF file name was asked, and where the file went was told.
    ASSERT_EQ(ui_.entries.size(), 2u);
    EXPECT_EQ(ui_.entries[0].kind, RecordingUiServices::Kind::SaveFile);
    EXPECT_EQ(ui_.entries[1].kind, RecordingUiServices::Kind::Message);
    EXPECT_EQ(ui_.entries[1].text, u"Plik PDF zapisano:\n" + utf8ToUtf16(pdfFile));
    ASSERT_TRUE(seen.shown);
    // The return first, then its annexes in the order the set keeps them.
    ASSERT_EQ(pit37_.SubDataCount(), 2);
    EXPECT_EQ(seen.symbols, (std::vector<std::u16string>{pit37_.ProjectSymbol(),
                                                         pit37_.SubData(0)->ProjectSymbol(),
                                                         pit37_.SubData(1)->ProjectSymbol()}));
    EXPECT_EQ(seen.fieldText, u"URZĄD SKARBOWY W BOLESŁAWCU");
    EXPECT_EQ(seen.sheets, seen.definitionPages);
    std::ifstream in(pdfFile, std::ios::binary);
    std::stringstream pdf;
    pdf << in.rdbuf();
    EXPECT_EQ(static_cast<int32_t>(PdfPageCount(pdf.str())), seen.definitionPages);
}

TEST_F(ModuleRoad, AFormWithoutALayoutIsToldTwiceAndNoWindowOpens) {
    std::ofstream(folder / "PITD_26.ZERF2") << "\n"; // the file beside the program wins: empty
    bool shown = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (dynamic_cast<zerf2::TPrintForm*>(w) && w->isVisible()) {
                shown = true;
                static_cast<QDialog*>(w)->reject();
            }
    });
    EXPECT_EQ(PrintThroughModule(*GetPrintModule(), pit37_, {}), 0);
    EXPECT_FALSE(shown);
    ASSERT_EQ(ui_.entries.size(), 2u);
    EXPECT_NE(ui_.entries[0].text.find(u"Definicja wydruku formularza o symbolu PITD_26 w tej "
                                       u"wersji programu jest niedostępna!"),
              std::u16string::npos);
    EXPECT_EQ(ui_.entries[1].text, u"Brak nowej definicji formularza o symbolu: PITD_26");
}

} // namespace
} // namespace vimo::docwindow
