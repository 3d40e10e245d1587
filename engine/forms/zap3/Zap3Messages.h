/*
 * Names the numbers under which the ZAP-3 checks find their texts and wraps the two catalogue
 * lookups. A rule passes a constant of komunikat to Komunikat, which reads the calculation
 * catalogue, while KomunikatOgolny reads the core one. Both hand back a reference to the
 * catalogue's message, so nothing is copied here.
 */
#pragma once

// Messages of the ZAP-3 rules by their place in the catalogues.

#include "engine/core/CoreMessageNumbers.h"
#include "engine/core/MessageCatalog.h"

namespace vimo::zap3 {

namespace komunikat {
// Calculation catalogue.
inline constexpr int NiepoprawnyEmail = 529;
inline constexpr int KrajBankuPolska = 530;
inline constexpr int NiePodanoNazwyBanku = 531;
inline constexpr int NiePodanoPosiadacza = 532;
inline constexpr int NiepoprawnyRachunek = 533;
inline constexpr int NiePodanoIBAN = 534;
inline constexpr int BrakSWIFT = 535;
inline constexpr int ZbedneImieReprezentanta = 536;
inline constexpr int NiePodanoImieniaReprezentanta = 537;
inline constexpr int ZbednyAdresReprezentanta = 538;
inline constexpr int NiePodanoAdresuReprezentanta = 539;
inline constexpr int ZbedneNazwiskoReprezentanta = 540;
inline constexpr int NiePodanoNazwiskaReprezentanta = 541;
inline constexpr int NiePodanoDatyWypelnienia = 542;
inline constexpr int ZbednyIdentyfikatorReprezentanta = 543;
inline constexpr int NiePodanoIdentyfikatoraReprezentanta = 544;
inline constexpr int PodpisKtorykolwiek = 545;
inline constexpr int PodpisReprezentanta = 546;
inline constexpr int PodpisSkladajacego = 547;
inline constexpr int SkreslonoObaPodpisy = 548;
inline constexpr int NieSkreslonoPodpisu = 549;
// The run skips 550, so a number cannot be worked out by counting on from its neighbour; it has to
// match the catalogue.
inline constexpr int AdresTakiSamJakZamieszkania = 551;
inline constexpr int RachunekBezKoduKraju = 552;
} // namespace komunikat

// Takes core numbers; the constants above belong to the other lookup.
inline const TUserMsg& KomunikatOgolny(int ANumer) {
    return UserMsgCore(ANumer);
}

inline const TUserMsg& Komunikat(int ANumer) {
    return UserMsgObliczen(ANumer);
}

} // namespace vimo::zap3
