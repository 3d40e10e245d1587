#pragma once

// A tax-return window with the engine bound and the form modules registered, as at start-up:
// the engine library is linked into a fresh folder that stands for the program's own.

#include "base/formats/tests/TempFolder.h"
#include "base/program/UiServices.h"
#include "desktop/app/tests/ProgramSetUp.h"
#include "desktop/app/window/PITWindow.h"
#include "desktop/app/window/tests/WindowDriving.h"
#include "desktop/docwindow/frame/tests/FrameTestSupport.h"
#include "desktop/widgets/TickTimer.h"

#include <QApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

namespace vimo::app::test {

class EngineWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        docwindow::test::testApp();
        program.emplace(folder.path(), procedures);
        beforeWindow();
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
        program.reset();
    }
    // What a test installs once the engine is bound, before the window is made.
    virtual void beforeWindow() {}
    // Clicks and keys for the window, made when first asked for.
    TWindowDriver& driver() {
        if (!FDriver)
            FDriver = std::make_unique<TWindowDriver>(*window, ticks);
        return *FDriver;
    }

    // Before the window: its frame's timers tick from here.
    widgets::TTickSource ticks;
    TempFolder folder;
    formdoc::TFormulInfoProcList procedures;
    std::optional<TProgramSetUp> program;
    RecordingUiServices ui;
    QPointer<TForm_PITWindow> window;
    std::unique_ptr<TWindowDriver> FDriver;
};

} // namespace vimo::app::test
