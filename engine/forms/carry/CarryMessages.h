#pragma once

// Messages of the input-form transfer and its checks: each names its place in the calculation
// catalogue, so the text shown is always the catalogue's own.

#include "engine/core/MessageCatalog.h"

namespace vimo::carry {

namespace komunikat {
// clang-format off
inline constexpr int JesliPrzychodyZTytPelnieniaObowiazkow = 799;
inline constexpr int SprzecznoscArt13Pkt5 = 800;
inline constexpr int SprzecznoscArt13Pkt7 = 801;
inline constexpr int SprzecznoscArt13Pkt9 = 802;
inline constexpr int SprzecznoscStosunekPracy = 803;
inline constexpr int LacznaKwoteKosztowUzyskaniaPrzychodow = 804;
inline constexpr int StypendiumOdWieluPlatnikow = 828;
inline constexpr int RozneKoszty50ProcNaPIT11 = 832;
inline constexpr int RozneWierszePrawAutorskich = 833;
inline constexpr int RozneWierszeStosunkuPracy = 834;
inline constexpr int RozneKosztyArt13Pkt2 = 835;
inline constexpr int RozneKosztyArt13Pkt4 = 836;
inline constexpr int RozneKosztyArt13Pkt6 = 837;
inline constexpr int RozneKosztyArt13Pkt8 = 838;
inline constexpr int BrakKilkaArt13Pkt5 = 839;
inline constexpr int BrakJedenArt13Pkt5 = 840;
inline constexpr int BrakKilkaArt13Pkt7 = 841;
inline constexpr int BrakJedenArt13Pkt7 = 842;
inline constexpr int BrakKilkaArt13Pkt9 = 843;
inline constexpr int BrakJedenArt13Pkt9 = 844;
inline constexpr int BrakWieleStosunekPracy = 845;
inline constexpr int BrakJedenStosunekPracy = 846;
inline constexpr int NieOdliczonoCalychSkladekZUS = 857;
inline constexpr int NieOdliczonoCalejSkladkiZdrowotnej = 858;
inline constexpr int StypendiumOdJednegoPlatnika = 859;
inline constexpr int DaneDotDochodowPrzychodowUlegly = 860;
// clang-format on
} // namespace komunikat

// A catalogue message as a rule raises it.
inline const TUserMsg& Komunikat(int ANumer) {
    return UserMsgObliczen(ANumer);
}

} // namespace vimo::carry
