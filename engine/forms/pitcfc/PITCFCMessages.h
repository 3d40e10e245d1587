/*
 * Gives names to the catalogue numbers of the return's messages, so a rule asks for a text by
 * name.
 */
#pragma once

// Messages of the PIT/CFC rules by their place in the catalogues.

#include "engine/core/CoreMessageNumbers.h"
#include "engine/core/MessageCatalog.h"

namespace vimo::pitcfc::komunikat {
// A number is a position in the catalogues: changing one makes its rule show another text. The
// values are not one unbroken run, so take a new one from the catalogues.
inline constexpr int NiePodanoDatyOd = 616;
inline constexpr int NiePodanoDatyDo = 617;
inline constexpr int DataDoPrzedOd = 618;
inline constexpr int NiePodanoNazwyPelnej = 619;
inline constexpr int NiePodanoKoduKraju = 620;
inline constexpr int NiePodanoNumeruIdentyfikacyjnego = 621;
inline constexpr int NiePodanoUdzialu = 622;
inline constexpr int NiePodanoUdzialuPoPomniejszeniu = 623;
inline constexpr int NieWypelnionoPoz32 = 624;
inline constexpr int NieWypelnionoPoz33 = 625;
inline constexpr int NiePodanoDochodu35 = 626;
inline constexpr int SkorygowanoDoKwoty = 627;
inline constexpr int NiePodanoDochodu43b = 628;
inline constexpr int NiePodanoPodatku43a = 629;
inline constexpr int UdzialPoPomniejszeniuWiekszy = 741;
inline constexpr int UdzialZaokraglanyPrzyWysylce = 829;
inline constexpr int PodpisPodatnika = 7;
} // namespace vimo::pitcfc::komunikat
