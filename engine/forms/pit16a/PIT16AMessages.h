#pragma once

// Messages of the PIT-16A rules by their place in the catalogues.

#include "engine/core/CoreMessageNumbers.h"
#include "engine/core/MessageCatalog.h"

namespace vimo::pit16a::komunikat {
// Calculation catalogue.
inline constexpr int PodpisPodatnika = 7;
inline constexpr int SkladkaWiekszaOdOdliczonych = 49;
} // namespace vimo::pit16a::komunikat
