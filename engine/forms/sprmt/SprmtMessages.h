/*
 * Gives names to message numbers and fetches the texts behind them. Two catalogues are in use, so
 * a number has a meaning only together with the function that looks it up.
 */
#pragma once

// Messages of the SPR/MT rules by their place in the catalogues.

#include "engine/core/CoreMessageNumbers.h"
#include "engine/core/MessageCatalog.h"

namespace vimo::sprmt {

namespace komunikat {
// Calculation catalogue.
inline constexpr int NiePodanoDatyOd = 553;
// Shared by the report period and the decision's validity period.
inline constexpr int DataDoWczesniejsza = 554;
inline constexpr int DatyBezRokuPodatkowego = 555;
inline constexpr int NiePodanoDatyDo = 556;
inline constexpr int NiePodanoDatyDecyzji = 557;
inline constexpr int NiePodanoNumeruDecyzji = 558;
inline constexpr int NiePodanoOkresuOd = 559;
inline constexpr int NiePodanoOkresuDo = 560;
inline constexpr int NiePodanoRodzajuPorozumienia = 561;
inline constexpr int NiePodanoNazwyPodmiotu = 562;
// Takes two field numbers as arguments; the next two messages take one each.
inline constexpr int NiePodanoDanychWPoz = 563;
inline constexpr int NiePodanoNumeruZagranicznego = 564;
inline constexpr int NiePodanoKoduKraju = 565;
inline constexpr int NiePodanoMetody = 566;
inline constexpr int NiePodanoWielkosciSprzedazy = 567;
inline constexpr int NiePodanoCenyTransakcyjnej = 568;
inline constexpr int NiePodanoOkresuStosowania = 569;
inline constexpr int NiePodanoRodzajuZmiany = 570;
inline constexpr int NiePodanoPrzyczynyZmiany = 571;
inline constexpr int NiePodanoSkutkowFinansowych = 572;
inline constexpr int NiePodanoDatySprawozdania = 573;
inline constexpr int PodpisNaPapierze = 574;
} // namespace komunikat

// For the shared messages of the core catalogue, such as those on addresses and NIP.
inline const TUserMsg& KomunikatOgolny(int ANumer) {
    return UserMsgCore(ANumer);
}

// For the constants above; both functions return a reference, so no message is copied.
inline const TUserMsg& Komunikat(int ANumer) {
    return UserMsgObliczen(ANumer);
}

} // namespace vimo::sprmt
