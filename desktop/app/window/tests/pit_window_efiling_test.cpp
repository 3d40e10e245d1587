// "Zeznania do Urzędu" in a tax-return window with the engine bound: the set is checked and
// handed to the engine's sender; without the e-filing library beside the engine the sender's
// error is shown after the wizard step.

#include "base/formats/W7QFile.h"
#include "base/formats/tests/TempFolder.h"
#include "base/program/UiServices.h"
#include "base/resources/ResourceMan.h"
#include "desktop/app/efiling/EFilingCommand.h"
#include "desktop/app/efiling/KwotaPop.h"
#include "desktop/app/window/PITWindow.h"
#include "desktop/app/window/PITWindowEFiling.h"
#include "desktop/app/window/PITWindowLinks.h"
#include "desktop/app/window/tests/EngineWindowFixture.h"
#include "desktop/app/window/tests/SavedSampleSet.h"
#include "desktop/calc/calculators/FormulCalc.h"
#include "desktop/calc/calculators/FormulCalcManager.h"
#include "desktop/calc/calculators/PITUnitManager.h"
#include "desktop/calc/engine/EngineBinding.h"
#include "desktop/calc/modules/FormModules.h"
#include "desktop/docwindow/frame/tests/FrameTestSupport.h"
#include "desktop/docwindow/print/PrintModule.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/htmlview/HtmlForm.h"
#include "desktop/htmlview/HtmlFrame.h"
#include "desktop/widgets/TickTimer.h"
#include "platform/Bstr.h"
#include "platform/TextCodec.h"
#include "resources/compiled/FormResources.h"

#include <QApplication>
#include <QPointer>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

const char* windowFakePrintModuleDir();

using namespace vimo;
using namespace vimo::app;

namespace {

// What the fake print module was told, one call a line.
std::u16string PrintModuleLog() {
    void* lib = dlopen((std::string(windowFakePrintModuleDir()) + "libPrintZOQModule.so").c_str(),
                       RTLD_NOW | RTLD_NOLOAD);
    if (!lib)
        return {};
    auto get = reinterpret_cast<const char16_t* (*)()>(dlsym(lib, "FakePrintModuleLog"));
    std::u16string log = get();
    dlclose(lib);
    return log;
}

class PITWindowEFiling : public vimo::app::test::EngineWindowTest {
protected:
    void SetUp() override {
        // The e-filing library's folder may also come from the settings: none here.
        const char* config = std::getenv("XDG_CONFIG_HOME");
        savedConfig = config ? std::optional<std::string>(config) : std::nullopt;
        setenv("XDG_CONFIG_HOME", (folder.path() / "config").c_str(), 1);
        EngineWindowTest::SetUp();
    }
    void beforeWindow() override { InstallPITWindowEFiling(); }
    void TearDown() override {
        EngineWindowTest::TearDown();
        if (savedConfig)
            setenv("XDG_CONFIG_HOME", savedConfig->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }

    std::optional<std::string> savedConfig;
};

} // namespace

TEST_F(PITWindowEFiling, WithoutTheEFilingLibraryTheSendersErrorIsShown) {
    NewSetWizardRunner() = [](TForm_PITWindow*, TDocumentList& documents, bool,
                              TSettlementFlags& flags, formdoc::TStrings&) {
        documents.Add(u"PIT37_23", u"PIT37_23", TIntegers{});
        flags.Podatnika = true;
        return true;
    };
    ASSERT_TRUE(window->NewFunction());
    QApplication::processEvents();
    ticks.Advance(10);
    window->Data().SetDataFileName(utf8ToUtf16((folder.path() / "zestaw.VIMO2016NG").string()));
    window->FormulWindowFrame->SetModified(false);

    TFrameEFilingTarget target(*window);
    ASSERT_EQ(target.DocumentCount(), 1);
    ASSERT_TRUE(target.HasFormCalculator(0));
    ASSERT_NE(target.Sender(), nullptr);
    // Yes to a list of errors would go back to them: No goes on to the sending.
    ui.answers = {false, true};
    PITWindowHooks().DataToUS(window);
    ASSERT_FALSE(ui.entries.empty());
    const auto& last = ui.entries.back();
    EXPECT_EQ(last.caption, u"Wystąpił błąd!");
    // The engine's text first, then what to do without the library.
    EXPECT_EQ(last.text,
              u"Nie znaleziono modułu wysyłania do systemu E-Deklaracje: libeFormZOQLib.so\n\n"
              u"Zeznań nie wysłano. Wydrukuj je i złóż w urzędzie skarbowym na papierze "
              u"(osobiście lub pocztą) albo wyślij je w inny sposób.");
    // The form was numbered for its results.
    EXPECT_EQ(target.TagOf(target.EngineForm(0)), 1);
}

// Plik > Otwórz loads a data text without calculating it; "Zeznania do Urzędu" recalculates the
// set before anything is sent, and that calculation is the set's first: what the text gave is
// checked against it as after "Przelicz". A stand-in for a faulty step of the calculation (the
// PIT-37 calculator's own hook after its run) puts another figure in the income (37): the
// sending says it in a box naming the line, and the PIT-37's error list keeps it.
TEST_F(PITWindowEFiling, SendingAnOpenedTextFirstChecksWhatItRead) {
    std::string text;
    int32_t line = 0, n = 0;
    for (const std::u16string& l : vimo::app::test::SampleDataText()) {
        text += utf16ToCp1250(l) + "\r\n";
        ++n;
        if (line == 0 && l.starts_with(u"37="))
            line = n;
    }
    ASSERT_GT(line, 0);
    const std::filesystem::path file = folder.path() / "zeznanie.dtx";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    window->LoadFormul(utf8ToUtf16(file.string()));
    QApplication::processEvents();
    ticks.Advance(10);
    formdoc::TFormulData* pit37 = nullptr;
    auto& list = window->FormulWindowFrame->FormulDataList;
    for (int32_t i = 0; i < list.Count(); ++i)
        if (list.FormulData(i)->ProjectSymbol() == u"PIT37_23")
            pit37 = list.FormulData(i);
    ASSERT_NE(pit37, nullptr);
    calc::TCustomFormulCalc* fc = window->FormulWindowFrame->CalcManager().FormulCalcByData(pit37);
    ASSERT_NE(fc, nullptr);
    fc->OnAfterCalc = [pit37](calc::TCustomFormulCalc*) {
        pit37->GetField_(u"37", u"")->SetValueText(u"61 000,00");
    };

    // No to the question of the errors: on to the sending, which has no library here.
    ui.answers = {false, true};
    ui.entries.clear();
    PITWindowHooks().DataToUS(window);
    fc->OnAfterCalc = nullptr;
    const std::u16string said =
        u"PIT37_23, poz. 37, wiersz " + formdoc::IntToText(line) +
        u16(": podaną wartość \"60000.00\" zmieniono bez żadnego komunikatu na \"61000.00\"");
    std::string told;
    bool boxed = false;
    for (const auto& e : ui.entries) {
        told += utf16ToUtf8(e.caption) + ": " + utf16ToUtf8(e.text) + "\n";
        boxed = boxed || (e.caption == u"UWAGA !" && e.text.find(said) != std::u16string::npos);
    }
    EXPECT_TRUE(boxed) << told;
    bool listed = false;
    for (int32_t k = 0; k < pit37->Err.Count(); ++k)
        listed = listed || (pit37->Err.Error(k).SenderID == formdoc::kReadLedgerSender &&
                            pit37->Err.ErrorText(k).find(said.substr(said.find(u"poz. "))) !=
                                std::u16string::npos);
    EXPECT_TRUE(listed);
}

TEST_F(PITWindowEFiling, AnAcceptedReceiptIsPrintedOnBothReceiptLayouts) {
    docwindow::SetPrintModuleFolder(windowFakePrintModuleDir());
    TFrameEFilingTarget target(*window);
    std::unique_ptr<TEFilingCommand> command = MakeEFilingCommand(*window, target);
    using namespace std::literals;
    const BstrHolder xml(u"<Deklaracja><Naglowek><Rok>2016</Rok></Naglowek></Deklaracja>"sv),
        upo(u"<NumerReferencyjny>NR-1</NumerReferencyjny><KodUrzedu>0202</KodUrzedu>"sv);
    command->UPOPrint(0, BstrHolder(u"301"sv).get(), xml.get(), upo.get());
    EXPECT_EQ(PrintModuleLog().find(u"NewForm"), std::u16string::npos);
    command->UPOPrint(0, BstrHolder(u"200"sv).get(), xml.get(), upo.get());
    const std::u16string log = PrintModuleLog();
    docwindow::SetPrintModuleFolder({});
    const size_t first = log.find(u"NewForm UPOA_4\n");
    const size_t second = log.find(u"NewForm UPOB_4\n");
    ASSERT_NE(first, std::u16string::npos) << utf16ToUtf8(log);
    ASSERT_NE(second, std::u16string::npos);
    // Each layout gets the numbered fields, the office named from the program's code list.
    for (size_t at : {first, second}) {
        EXPECT_NE(log.find(u"Field 2=NR-1\n", at), std::u16string::npos);
        EXPECT_NE(log.find(u"Field 11=URZĄD SKARBOWY W BOLESŁAWCU\n", at), std::u16string::npos);
        EXPECT_NE(log.find(u"Field 25=2016\n", at), std::u16string::npos);
    }
    EXPECT_LT(log.find(u"Field 2=NR-1\n", first), second) << "the first layout has its own";
    EXPECT_NE(log.find(u"PrintTitle Urzędowe poświadczenie odbioru dokumentu elektronicznego\n"
                       u"DefaultAction 0\nShow modal"),
              std::u16string::npos);
}

TEST_F(PITWindowEFiling, TheAmountPageOffersThePreviousYearsAmountsAndTakesTheChosenOne) {
    const std::u16string joint = utf8ToUtf16((folder.path() / "wspolne.VIMO2015NG").string());
    {
        TW7QFile file(joint, true);
        file.AddBlock(std::vector<std::u16string>{u"ProjectSymbol=PIT37_22", u"6=001",
                                                  u"1=80010112345", u"12=JAN", u"11=NOWAK", u"64=",
                                                  u"2=82020212345", u"25=ANNA", u"24=NOWAK",
                                                  u"95=\"1 234,50\""},
                      true, u"", false);
        file.Save();
    }
    const std::u16string other = utf8ToUtf16((folder.path() / "inne.VIMO2015NG").string());
    {
        TW7QFile file(other, true);
        file.AddBlock(std::vector<std::u16string>{u"ProjectSymbol=PITO_21", u"1=1"}, true, u"",
                      false);
        file.Save();
    }
    TFrameEFilingTarget target(*window);
    std::unique_ptr<TEFilingCommand> command = MakeEFilingCommand(*window, target);
    std::u16string page;
    // The page is modal: the user's click comes from the event loop it runs.
    auto clickOnThePage = [&](std::u16string link) {
        QTimer::singleShot(0, [&page, link] {
            for (TForm_HTML* form : TForm_HTML::OpenForms())
                if (form->windowTitle().toStdU16String() == kKwotaPopTitle) {
                    page = form->HTML->Viewer1->toPlainText().toStdU16String();
                    form->HTML->OnLinkClick(link, u"");
                    return;
                }
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
    };
    ui.fileAnswers = {{joint}, {}, {other}};
    clickOnThePage(u"cmd:KwotaPrzychodu?0.00");
    int64_t amount = -1;
    command->GetKwota(0, &amount);
    EXPECT_EQ(amount, 0);
    EXPECT_NE(page.find(u"PIT-37 wspólny"), std::u16string::npos) << utf16ToUtf8(page);
    EXPECT_NE(page.find(u"JAN NOWAK : 0,00"), std::u16string::npos);
    EXPECT_NE(page.find(u"ANNA NOWAK : 1 234,50"), std::u16string::npos);
    ASSERT_FALSE(ui.fileRequests.empty());
    EXPECT_EQ(ui.fileRequests[0].filter, u"Zeznania PIT za 2015 r.|*.VIMO2015NG");
    EXPECT_TRUE(ui.fileRequests[0].multiple);

    // No file chosen, or nothing usable in the files: no amount.
    amount = -1;
    command->GetKwota(0, &amount);
    command->GetKwota(0, &amount);
    EXPECT_EQ(amount, -1);
    ASSERT_FALSE(ui.entries.empty());
    EXPECT_EQ(ui.entries.back().text, u"Nie znalazłem danych.");
}
