#pragma once

// Stand-in for the PIT-19A return until its family provides it.

#include "engine/core/YearBases.h"

namespace vimo::standin {

class TPIT19A : public TFormularzKogoData {
    VIMO_CLASS_NAME(TPIT19A)
    using TFormularzKogoData::TFormularzKogoData;
};

} // namespace vimo::standin
