/*
 * Names the catalogue numbers that the generators pass to UserMsgObliczen when they attach a
 * message to a field. There is no logic here, so a number is right only while it matches its
 * catalogue entry. The PIT/D marks have one number per return kind, and the caller picks between
 * the pair by the kind of the return.
 */
#pragma once

// The places of the generators' messages in the calculation catalogue.

#include "engine/core/MessageCatalog.h"

namespace vimo::generator::komunikat {
// clang-format off
inline constexpr int SSERZPITBR = 147;
// Goes with a limit worked out from four fields of a PIT-36/PIT-37; the next number goes with a
// limit read from one field of a PIT-28.
inline constexpr int SkorygowanoDoSumyKwot = 183;
inline constexpr int SkorygowanoDoKwoty = 184;
// The PIT-28 and the PIT-36/PIT-37 wordings of the PIT/D marks.
inline constexpr int KwadratNr2APodatnikPIT28 = 218;
inline constexpr int KwadratNr1AMalzonekPIT28 = 219;
// UstawKodFormularzaDlaPITD indexes these three, and the matching PITSkala three, by the selected
// box 0, 1 or 2.
inline constexpr int InnyKwadratNiz1PIT28 = 220;
inline constexpr int InnyKwadratNiz2PIT28 = 221;
inline constexpr int InnyKwadratNiz3PIT28 = 222;
inline constexpr int KwadratNr2APodatnikPITSkala = 364;
inline constexpr int KwadratNr1AMalzonekPITSkala = 365;
inline constexpr int InnyKwadratNiz1PITSkala = 366;
inline constexpr int InnyKwadratNiz2PITSkala = 367;
inline constexpr int InnyKwadratNiz3PITSkala = 368;
inline constexpr int WypelniajaDolaczajacyDoInnegoPIT28 = 721;
inline constexpr int WypelniajaDolaczajacyDoInnegoPITSkala = 722;
inline constexpr int LimitArt13Pkt5 = 432;
inline constexpr int LimitArt13Pkt7 = 433;
inline constexpr int LimitArt13Pkt9 = 434;
inline constexpr int LimitJedenSP = 435;
inline constexpr int LimitJedenSPZDojazdem = 436;
inline constexpr int LimitWieleSP = 437;
inline constexpr int LimitWieleSPZDojazdem = 438;
inline constexpr int LimitKosztowAutorskich = 450;
inline constexpr int UlgaAbolicyjnaPIT28 = 575;
inline constexpr int UlgaAbolicyjnaBezPITZG = 576;
inline constexpr int FormularzeZmarlegoMalzonka = 717;
inline constexpr int PIT28ASamotnie = 727;
inline constexpr int PIT28ARazem = 728;
// clang-format on
} // namespace vimo::generator::komunikat
