#pragma once

// Stand-in for the PIT/CFC return until its family provides it.

#include "engine/core/YearBases.h"

namespace vimo::standin {

class TPITCFC : public TFormularzKogoData {
    VIMO_CLASS_NAME(TPITCFC)
    using TFormularzKogoData::TFormularzKogoData;
};

} // namespace vimo::standin
