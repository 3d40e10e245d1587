#pragma once

// A tax-return window whose positions are typed as in the program: the sub-field panels built
// from layouts and the child-relief frame are installed before the window is made.

#include "desktop/app/window/tests/EngineWindowFixture.h"
#include "desktop/calc/engine/PolaFormulVimoCalc.h"
#include "desktop/calc/modules/pito_22.h"
#include "desktop/docwindow/data/FormulWindowData.h"
#include "desktop/docwindow/fmxpanel/FormulFieldFromFMXFrame.h"
#include "desktop/docwindow/fmxpanel/childrelief/ChildReliefFrame.h"
#include "desktop/formdoc/model/FormulField.h"
#include "platform/TextCodec.h"

#include <string>
#include <vector>

namespace vimo::app::test {

// An amount position whose panel only answers a question: every other sub-field is a box of an
// answer, so the panel holds no box of its own that takes typing.
inline bool OnlyAnswersAQuestion(formdoc::TFormulField& f) {
    if (f.DataType != formdoc::dt_Currency || (f.MainField() && f.MainField() != &f) || !f.Source)
        return false;
    bool question = false;
    for (int32_t i = 0; i < f.SubFieldCount(); ++i) {
        const formdoc::TFormulField* s = f.SubField(i);
        if (!s || s == &f || s->Symbol() == f.Symbol())
            continue;
        if (s->DataType != formdoc::dt_Boolean && s->DataType != formdoc::dt_Bits)
            return false;
        question = true;
    }
    return question;
}

// The symbols of the document's positions whose panel only answers a question, in its order.
inline std::vector<std::u16string> AnswerOnlyPositions(formdoc::TFormulData& d) {
    std::vector<std::u16string> positions;
    for (int32_t i = 0; i < d.FieldList.Count(); ++i)
        if (OnlyAnswersAQuestion(*d.FieldList.FormulField(i)))
            positions.push_back(d.FieldList.FormulField(i)->Symbol());
    return positions;
}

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

    // The window's set saved under a new name and opened again, as "Zapisz jako" and "Otwórz"
    // do; false when it could not be saved.
    bool saveAndOpenAgain() {
        const std::u16string file = utf8ToUtf16((savedSets.path() / "zestaw.VIMO2016NG").string());
        window->Data().SetDataFileName(file);
        if (!window->Data().SaveData(nullptr, false, false, false, false))
            return false;
        window->LoadFormul(file);
        QApplication::processEvents();
        ticks.Advance(10);
        return true;
    }

    TempFolder savedSets;
};

} // namespace vimo::app::test
