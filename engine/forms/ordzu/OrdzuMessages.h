#pragma once

// Messages of the ORD-ZU rules by their place in the catalogues.

#include "engine/core/MessageCatalog.h"

namespace vimo::ordzu {

namespace komunikat {
// General catalogue.
inline constexpr int NiePodanoIdentyfikatora = 4;
inline constexpr int NiePodanoNazwiska = 11;
inline constexpr int NiePodanoPierwszegoImienia = 12;
inline constexpr int NiePodanoDatyUrodzenia = 13;
inline constexpr int PrzekreslonoNIP = 22;
inline constexpr int PrzekreslonoPESEL = 23;
inline constexpr int BlednyNIP = 24;
inline constexpr int BlednyPESEL = 25;
inline constexpr int BlednyREGON = 26;
inline constexpr int NierozpoznanyIdentyfikator = 27;
inline constexpr int SkreslonoObaNapisy = 28;
inline constexpr int DataUrodzeniaNiezgodnaZPESEL = 29;
// Calculation catalogue.
inline constexpr int NiePodanoNazwyLubNazwiska = 630;
inline constexpr int NiePodanoNazwySkroconejLubImienia = 631;
inline constexpr int NiePodanoDatyUrodzeniaLubREGON = 632;
inline constexpr int PodanoDateIREGON = 633;
inline constexpr int NiePodanoUzasadnienia = 634;
inline constexpr int ZbednieWypelniono = 635;
} // namespace komunikat

inline const TUserMsg& KomunikatOgolny(int ANumer) {
    return UserMsgCore(ANumer);
}

inline const TUserMsg& Komunikat(int ANumer) {
    return UserMsgObliczen(ANumer);
}

} // namespace vimo::ordzu
