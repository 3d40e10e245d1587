#pragma once

// Messages of the PIT/Z rules by their place in the calculation catalogue.

#include "engine/core/MessageCatalog.h"

namespace vimo::pitz::komunikat {
inline constexpr int BrakKosztow = 10;
inline constexpr int BrakPrzychodu = 13;
inline constexpr int PiecLatPoZwolnieniu = 18;
inline constexpr int CzescBNaPIT36L = 71;
inline constexpr int CzescCBezKwadratuPIT36L = 72;
inline constexpr int CzescBBezKwadratuPIT36 = 73;
inline constexpr int CzescCBezKwadratuPIT36 = 74;
inline constexpr int PrzychodZPITB = 75;
inline constexpr int KosztyZPITB = 76;
inline constexpr int DochodZPITB = 77;
inline constexpr int StrataZPITB = 78;
inline constexpr int NiePodanoRokuZwolnienia = 79;
inline constexpr int NieZalaczonoPITB = 80;
inline constexpr int SumaPrzychodowNierowna = 733;
inline constexpr int SumaKosztowNierowna = 734;
} // namespace vimo::pitz::komunikat
