// Compiled once per engine library with its year; see engine/core/EngineYear.h.
#include "engine/core/EngineYear.h"

#ifndef VIMO_ENGINE_YEAR
#error "VIMO_ENGINE_YEAR must name the tax year of the engine"
#endif

namespace vimo {

int32_t LinkedTaxYear() {
    return VIMO_ENGINE_YEAR;
}

} // namespace vimo
