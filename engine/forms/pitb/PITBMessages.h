/*
 * Gives names to catalogue numbers, so that the checks of the annex pick a message by name and
 * fetch it through Komunikat.
 */
#pragma once

// Messages of the PIT/B rules by their place in the catalogues.

#include "engine/core/CoreMessageNumbers.h"
#include "engine/core/MessageCatalog.h"

namespace vimo::pitb {

namespace komunikat {
// clang-format off
inline constexpr int NiePodanoPrzychoduIKosztow = 11;
inline constexpr int NiePodanoPrzychoduIKosztowSpolki = 12;
inline constexpr int WpisanyProcentUdzialuPrzekracza100 = 16;
inline constexpr int WpisanyProcentUdzialuNieMozeBycUjemny = 17;
inline constexpr int NiePodanoRodzajuDzialalnosci = 63;
inline constexpr int NiePodanoNumeruREGON = 64;
inline constexpr int NiePodanoMiejscaProwadzeniaDzialalnosci = 65;
inline constexpr int NiePodanoNazwySpolki = 66;
inline constexpr int NiePodanoUdzialu = 67;
inline constexpr int PodanoLiczbeZalacznikowNiezgodna = 68;
inline constexpr int PozWypelniaSieTylkoNaPierwszym = 69;
inline constexpr int NiePodanoLacznejLiczbyZalacznikow = 70;
// Two mirrored pairs: costs without revenue and revenue without costs, first for a business row,
// then for a partnership row.
inline constexpr int PodanoKosztyANiePodanoPrzychodu = 707;
inline constexpr int PodanoPrzychodANiePodanoKosztow = 708;
inline constexpr int PodanoKosztySpolkiANiePodanoPrzychodu = 709;
inline constexpr int PodanoPrzychodSpolkiANiePodanoKosztow = 710;
inline constexpr int NiePodanoKrajuDG = 847;
inline constexpr int PodanoKrajANiePodanoKwotDG = 848;
// A single number serves both kinds of row, because both country fields inherit one check; the
// numbers around it are split by kind.
inline constexpr int WpisanoPolska = 849;
inline constexpr int NiePodanoKrajuSpolki = 850;
inline constexpr int PodanoKrajANiePodanoKwotSpolki = 851;
// clang-format on
} // namespace komunikat

// Accepts any int, so callers should pass a constant from komunikat.
inline const TUserMsg& Komunikat(int ANumer) {
    return UserMsgObliczen(ANumer);
}

} // namespace vimo::pitb
