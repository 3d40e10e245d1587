#pragma once

// Stand-in for the PIT-36L return until its family provides it.

#include "engine/core/YearBases.h"

namespace vimo::standin {

class TPIT36L : public TFormularzKogoData {
    VIMO_CLASS_NAME(TPIT36L)
    using TFormularzKogoData::TFormularzKogoData;
};

} // namespace vimo::standin
