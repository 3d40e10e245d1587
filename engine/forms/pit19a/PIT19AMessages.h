#pragma once

// Messages of the PIT-19A rules by their place in the catalogues.

#include "engine/core/CoreMessageNumbers.h"
#include "engine/core/MessageCatalog.h"

namespace vimo::pit19a::komunikat {
// Calculation catalogue.
inline constexpr int PodpisPodatnika = 7;
inline constexpr int SkladkaWiekszaOdOdliczonych = 615;
} // namespace vimo::pit19a::komunikat
