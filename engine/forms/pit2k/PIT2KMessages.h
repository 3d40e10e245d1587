#pragma once

// Messages of the PIT-2K rules by their place in the calculation catalogue.

#include "engine/core/MessageCatalog.h"

namespace vimo::pit2k::komunikat {
inline constexpr int NieOkreslonoRodzajuInwestycji = 153;
inline constexpr int NiePodanoLacznychWydatkow = 154;
inline constexpr int NiePodanoRokuRozpoczecia = 155;
inline constexpr int NiePodanoRokuZakonczenia = 156;
inline constexpr int NiePodanoRokuKredytu = 157;
inline constexpr int NiePodanoKwotyKredytu = 158;
inline constexpr int ZakonczeniePrzedRozpoczeciem = 159;
inline constexpr int RokKredytuPozaPrzedzialem = 161;
inline constexpr int WydatkiVATWiekszeOdLacznych = 160;
inline constexpr int PodpisPodatnika = 7;
inline constexpr int PodpisMalzonka = 8;
} // namespace vimo::pit2k::komunikat
