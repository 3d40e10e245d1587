// "Zeznania do Urzędu" in a tax-return window with the engine bound: the set is checked and
// handed to the engine's sender; without the e-filing library beside the engine the sender's
// error is shown after the wizard step.

#include "desktop/app/efiling/EFilingCommand.h"
#include "desktop/app/window/PITWindow.h"
#include "desktop/app/window/PITWindowEFiling.h"
#include "desktop/app/window/PITWindowLinks.h"
#include "desktop/calc/calculators/PITUnitManager.h"
#include "desktop/calc/engine/EngineBinding.h"
#include "desktop/calc/modules/FormModules.h"
#include "desktop/docwindow/frame/tests/FrameTestSupport.h"
#include "desktop/docwindow/print/PrintModule.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/lib/ResourceMan.h"
#include "desktop/lib/UiServices.h"
#include "desktop/lib/formats/tests/TempFolder.h"
#include "desktop/lib/widgets/TickTimer.h"
#include "platform/Bstr.h"
#include "platform/TextCodec.h"
#include "resources/formgen/FormResources.h"

#include <QApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>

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

class PITWindowEFiling : public ::testing::Test {
protected:
    void SetUp() override {
        // The e-filing library's folder may also come from the settings: none here.
        const char* config = std::getenv("XDG_CONFIG_HOME");
        savedConfig = config ? std::optional<std::string>(config) : std::nullopt;
        setenv("XDG_CONFIG_HOME", (folder.path() / "config").c_str(), 1);
        docwindow::test::testApp();
        std::filesystem::create_symlink(VIMO_ENGINE_LIB, folder.path() / calc::kEngineLibraryName);
        calc::StartVimoUtils(folder.path().string() + "/", calc::ProgramOwnExport);
        calc::FreePITUnitManager();
        calc::SetFormulInfoProcList(&procedures);
        calc::modules::InstallFormModules();
        calc::RegisterFormModules();
        docwindow::SetProjectResourceModules({&programResources(), &formResources()});
        InstallPITWindowEFiling();
        window = new TForm_PITWindow;
        window->resize(900, 700);
        window->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        NewSetWizardRunner() = {};
        if (window) {
            window->FormulWindowFrame->SetNoSave(true);
            window->close();
            delete window.data();
        }
        docwindow::SetProjectResourceModules({});
        calc::SetFormulInfoProcList(nullptr);
        calc::FreePITUnitManager();
        calc::FinishVimoUtils();
        if (savedConfig)
            setenv("XDG_CONFIG_HOME", savedConfig->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }

    widgets::TTickSource ticks;
    TempFolder folder;
    std::optional<std::string> savedConfig;
    formdoc::TFormulInfoProcList procedures;
    RecordingUiServices ui;
    QPointer<TForm_PITWindow> window;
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
    EXPECT_EQ(last.caption, u"Wstąpił błąd!");
    EXPECT_EQ(last.text,
              u"Nie znaleziono modułu wysyłania do systemu E-Deklaracje: libeFormZOQLib.so");
    // The form was numbered for its results.
    EXPECT_EQ(target.TagOf(target.EngineForm(0)), 1);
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
