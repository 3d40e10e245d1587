#pragma once

// Messages of the PIT/D rules by their place in the calculation catalogue.

#include "engine/core/MessageCatalog.h"

namespace vimo::pitd {

namespace komunikat {
inline constexpr int WniosekBezDanychMalzonka = 238;
inline constexpr int BrakRokuZakonczeniaInwestycji = 239;
inline constexpr int WydatkiNiepodlegajaceWiekszeOdLacznych = 240;
inline constexpr int Poz11WiekszaOdPoz10 = 241;
inline constexpr int Poz21WiekszaOdPoz20 = 247;
inline constexpr int Poz30WiekszaOdPoz29 = 253;
inline constexpr int RokSpozaLat2002 = 259;
inline constexpr int Separacja = 260;
inline constexpr int WniosekPrzyRozliczeniuWspolnym = 340;
inline constexpr int RokNiezgodnyZPIT2K = 729;
} // namespace komunikat

// The three messages of one pair of the spouses' request (0: the pair has none).
struct KomunikatyPary {
    int suma;
    int brak;
    int razem;
};

inline const TUserMsg& Komunikat(int ANumer) {
    return UserMsgObliczen(ANumer);
}

} // namespace vimo::pitd
