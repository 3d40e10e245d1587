/*
 * Names the catalogue positions that the PIT-38 rules pass to Msg. The numbers have to keep step
 * with the catalogue: an entry moved there without the same change here would show a different
 * text.
 */
#pragma once

// Messages of the PIT-38 rules by their place in the calculation catalogue.

#include "engine/core/MessageCatalog.h"

namespace vimo::pit38::komunikat {
inline constexpr int PodpisPodatnika = 7;
inline constexpr int BrakKosztow = 10;
inline constexpr int BrakPrzychodu = 13;
inline constexpr int NieZalaczonoPITZG = 26;
inline constexpr int PrzychodZPITZG = 27;
inline constexpr int KosztyZPITZG = 28;
inline constexpr int PodatekZPITZG = 29;
inline constexpr int IloscPITZGNiezgodna = 30;
inline constexpr int IloscPITZGBezZalacznikow = 31;
inline constexpr int NiePodanoStawki = 32;
inline constexpr int StrataPrzekraczaDochod = 33;
inline constexpr int NieWykazanoPrzychoduZagranica = 34;
inline constexpr int Przypis5 = 35;
// Used when a part of the art. 30a ust. 9 credit exceeds its tax.
inline constexpr int SkorygowanoCzesc1 = 36;
inline constexpr int SkorygowanoCzesc2 = 37;
} // namespace vimo::pit38::komunikat
