#pragma once

// Messages of the ORD-ZU rules by their place in the catalogues.

#include "engine/core/CoreMessageNumbers.h"
#include "engine/core/MessageCatalog.h"

namespace vimo::ordzu {

namespace komunikat {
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
