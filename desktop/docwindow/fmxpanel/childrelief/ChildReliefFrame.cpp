/*
 * Registers a factory that builds a sub-field panel over an engine calculator, lets GetEditFrame
 * fill it and hands back that call's result.
 */
#include "desktop/docwindow/fmxpanel/childrelief/ChildReliefFrame.h"

#include "desktop/calc/modules/pito_22.h"
#include "desktop/docwindow/fmxpanel/FMXPanelHost.h"

namespace vimo::calc::modules {

void TFrame_UlgaNaDzieci::LoadControls() {
    TFrame_FormulFieldFormFMX::LoadControls();
}

void InstallChildReliefFrame() {
    SetChildReliefFrameFactory([](void* formulWindow, TPITFormulCalc* calc, TFormulField* field,
                                  void* editManager) -> void* {
        auto* engineCalc = dynamic_cast<TPolaFormulVimoCalc*>(calc);
        if (!engineCalc)
            return nullptr;
        // The void pointers are cast straight back, so the caller must have converted exactly a
        // QWidget* and a TFormulEditManager* to void*.
        auto* frame =
            new TFrame_UlgaNaDzieci(static_cast<QWidget*>(formulWindow), calc, field, QRect(),
                                    static_cast<docwindow::TFormulEditManager*>(editManager),
                                    std::make_unique<widgets::TVimoCalcPanelHost>(engineCalc));
        frame->hide();
        // The layout fills the frame; a field without one gets no editor and no frame.
        void* editor = engineCalc->GetEditFrame(field, formulWindow, editManager, frame);
        // A frame that was not handed back has no further use, so it is deleted here.
        if (editor != frame)
            delete frame;
        return editor;
    });
}

} // namespace vimo::calc::modules
