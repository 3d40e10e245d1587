#pragma once

// A tax-return window whose positions are typed as in the program: the sub-field panels built
// from layouts and the child-relief frame are installed before the window is made.

#include "desktop/app/window/tests/EngineWindowFixture.h"
#include "desktop/calc/engine/PolaFormulVimoCalc.h"
#include "desktop/calc/modules/childrelief/ChildReliefFrame.h"
#include "desktop/calc/modules/pito_22.h"
#include "desktop/lib/widgets/fmxpanel/FormulFieldFromFMXFrame.h"

namespace vimo::app::test {

class PanelWindowTest : public EngineWindowTest {
protected:
    void beforeWindow() override {
        widgets::InstallFMXEditFrames();
        calc::modules::InstallChildReliefFrame();
    }
    void TearDown() override {
        EngineWindowTest::TearDown();
        calc::SetEditFrameFactory({});
        calc::modules::SetChildReliefFrameFactory({});
    }
};

} // namespace vimo::app::test
