#pragma once

// Messages of the PIT-28/B rules by their place in the calculation catalogue.

#include "engine/core/MessageCatalog.h"

namespace vimo::pit28b {

namespace komunikat {
inline constexpr int WpisanyProcentUdzialuPrzekracza100 = 16;
inline constexpr int WpisanyProcentUdzialuNieMozeBycUjemny = 17;
inline constexpr int PodanoLiczbeZalacznikowNiezgodna = 83;
inline constexpr int NiePodanoNazwyPelnejSpolki = 84;
inline constexpr int NiePodanoNIPSpolki = 85;
inline constexpr int NiePodanoUdzialuPodatnika = 86;
inline constexpr int NiePodanoPrzychoduSpolki = 87;
inline constexpr int NiePodanoLiczbyZalacznikow = 88;
inline constexpr int WpisanoBlednyNIP = 751;
} // namespace komunikat

inline const TUserMsg& Komunikat(int ANumer) {
    return UserMsgObliczen(ANumer);
}

} // namespace vimo::pit28b
