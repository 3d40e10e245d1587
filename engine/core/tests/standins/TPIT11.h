#pragma once

// Stand-in for the PIT-11 information return until its family provides it.

#include "engine/core/YearBases.h"

namespace vimo::standin {

class TPIT11 : public TFormularzKogoData {
    VIMO_CLASS_NAME(TPIT11)
    using TFormularzKogoData::TFormularzKogoData;
};

} // namespace vimo::standin
