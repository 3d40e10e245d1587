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
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/lib/ResourceMan.h"
#include "desktop/lib/UiServices.h"
#include "desktop/lib/formats/tests/TempFolder.h"
#include "desktop/lib/widgets/TickTimer.h"
#include "platform/TextCodec.h"
#include "resources/formgen/FormResources.h"

#include <QApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace vimo;
using namespace vimo::app;

namespace {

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
