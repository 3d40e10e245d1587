#pragma once

// Stand-in of the PIT-8C information return until it is built.

#include "engine/core/PersonNodes.h"

namespace vimo {

class TPIT8C : public TCustomFormularzKogoData {
    VIMO_CLASS_NAME(TPIT8C)
    using TCustomFormularzKogoData::TCustomFormularzKogoData;
    std::u16string SymbolFormularza() override { return u"PIT-8C"; }
};

} // namespace vimo
