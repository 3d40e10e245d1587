/*
 * Gives names to the message numbers that the PIT/ZG checks raise and turns a number into its
 * message. A rule passes one of the constants to Komunikat and attaches the result to a field with
 * AddErr. The constants are positions, so each has to move together with the catalogue entry it
 * points at.
 */
#pragma once

// Messages of the PIT/ZG rules by their place in the catalogue.

#include "engine/core/MessageCatalog.h"

namespace vimo::pitzg {

namespace komunikat {
// clang-format off
inline constexpr int DuplikatPanstwa = 855;
inline constexpr int NiePodanoPanstwa = 38;
inline constexpr int CzescC1 = 43;
inline constexpr int CzescC2 = 44;
inline constexpr int CzescC3 = 45;
inline constexpr int CzescC4 = 46;
inline constexpr int NiePodanoPodatku = 42;
inline constexpr int NiePodanoPrzychoduZZagranicy = 39;
inline constexpr int NiePodanoKosztowZZagranicy = 40;
inline constexpr int NiePodanoOdpisow = 41;
inline constexpr int NiePodanoDochoduAPodanoPodatek = 47;
inline constexpr int DojazdIDodatekZaRozlake = 25;
inline constexpr int Limit50ProcJednaPozycjaPrawa = 451;
inline constexpr int Limit50ProcJednaPozycjaSP = 452;
inline constexpr int KwotaWyzszaOdZrodla = 48;
inline constexpr int PrzeniesionyPrzychodPITB = 852;
inline constexpr int PrzeniesionyKosztPITB = 854;
inline constexpr int BrakKrajuNaPITB = 856;
inline constexpr int NieZalaczonoPITB = 853;
inline constexpr int JednaKwotaKosztowAutorskich = 439;
// Points 5, 7 and 9 take three numbers each: 441 for the missing answer, then 442 and 443 for
// costs of one and of several relationships, and likewise from 444 and 447.
inline constexpr int BrakIlosciStosunkowPkt5 = 441;
inline constexpr int BrakIlosciStosunkowPkt7 = 444;
inline constexpr int BrakIlosciStosunkowPkt9 = 447;
inline constexpr int KosztyJedenPkt5 = 442;
inline constexpr int KosztyKilkaPkt5 = 443;
inline constexpr int KosztyJedenPkt7 = 445;
inline constexpr int KosztyKilkaPkt7 = 446;
inline constexpr int KosztyJedenPkt9 = 448;
inline constexpr int KosztyKilkaPkt9 = 449;
// clang-format on
} // namespace komunikat

inline const TUserMsg& Komunikat(int ANumer) {
    return UserMsgObliczen(ANumer);
}

} // namespace vimo::pitzg
