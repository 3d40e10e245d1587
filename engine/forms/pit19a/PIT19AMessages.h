#pragma once

// Messages of the PIT-19A rules by their place in the catalogues.

#include "engine/core/MessageCatalog.h"

namespace vimo::pit19a::komunikat {
// Calculation catalogue.
inline constexpr int PodpisPodatnika = 7;
inline constexpr int SkladkaWiekszaOdOdliczonych = 615;
// General catalogue.
inline constexpr int NiepoprawnyKodPocztowy = 3;
inline constexpr int NiePodanoUrzedu = 9;
inline constexpr int NiePodanoKraju = 14;
inline constexpr int NiePodanoWojewodztwa = 15;
inline constexpr int NiePodanoPowiatu = 16;
inline constexpr int NiePodanoGminy = 17;
inline constexpr int NiePodanoNumeruDomu = 18;
inline constexpr int NiePodanoMiejscowosci = 19;
inline constexpr int NiePodanoKoduPocztowego = 20;
inline constexpr int NiePodanoPoczty = 21;
} // namespace vimo::pit19a::komunikat
