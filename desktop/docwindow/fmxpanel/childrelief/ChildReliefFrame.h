#pragma once

// The frame of the PIT/O child-relief fields 41 and 42: a sub-field panel whose look comes
// wholly from the field's editor layout.

#include "desktop/docwindow/fmxpanel/FormulFieldFromFMXFrame.h"

namespace vimo::calc::modules {

class TFrame_UlgaNaDzieci : public widgets::TFrame_FormulFieldFormFMX {
public:
    using TFrame_FormulFieldFormFMX::TFrame_FormulFieldFormFMX;
    // The field's data as the panel loads it; the frame adds nothing of its own.
    void LoadControls() override;
};

// Makes the PIT/O window procedure hand its fields 41 and 42 this frame.
void InstallChildReliefFrame();

} // namespace vimo::calc::modules
