#pragma once

// Stand-in for the PIT-16A return until its family provides it.

#include "engine/core/YearBases.h"

namespace vimo::standin {

class TPIT16A : public TFormularzKogoData {
    VIMO_CLASS_NAME(TPIT16A)
    using TFormularzKogoData::TFormularzKogoData;
};

} // namespace vimo::standin
