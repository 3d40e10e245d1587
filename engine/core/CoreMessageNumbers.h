#pragma once

// The messages of the general catalogue, named by their place in it, for the core and every
// form family alike; and the messages of the calculation catalogue that the core raises.

namespace vimo {

namespace komunikat_ogolny {
// clang-format off
inline constexpr int BlednyNumerRachunku = 1;
inline constexpr int KwotaUjemna = 2;
inline constexpr int WpisanoNiepoprawnyKodPocztowy = 3;
inline constexpr int NiePodanoNIPLubPESEL = 4;
inline constexpr int NiePodanoNIP = 5;
inline constexpr int NiePodanoRokuPodatkowego = 6;
inline constexpr int NieprawidlowyRokPodatkowy = 7;
inline constexpr int NiePodanoUrzeduZeznania = 8;
inline constexpr int NiePodanoUrzeduDeklaracji = 9;
inline constexpr int NiePodanoCeluZlozenia = 10;
inline constexpr int NiePodanoNazwiska = 11;
inline constexpr int NiePodanoPierwszegoImienia = 12;
inline constexpr int NiePodanoDatyUrodzenia = 13;
inline constexpr int NiePodanoKraju = 14;
inline constexpr int NiePodanoWojewodztwa = 15;
inline constexpr int NiePodanoPowiatu = 16;
inline constexpr int NiePodanoGminy = 17;
inline constexpr int NiePodanoNumeruDomu = 18;
inline constexpr int NiePodanoMiejscowosci = 19;
inline constexpr int NiePodanoKoduPocztowego = 20;
inline constexpr int NiePodanoPoczty = 21;
inline constexpr int PrzekreslonoNIPChociazWpisanoNIP = 22;
inline constexpr int PrzekreslonoPESELChociazWpisanoPESEL = 23;
inline constexpr int WpisanoBlednyNIP = 24;
inline constexpr int WpisanoBlednyPESEL = 25;
inline constexpr int WpisanoBlednyREGON = 26;
inline constexpr int IdentyfikatorNieRozpoznany = 27;
inline constexpr int IdentyfikatorISkreslonoObaNapisy = 28;
inline constexpr int DataUrodzeniaNiezgodnaZPESEL = 29;
inline constexpr int NieprawidlowyUdzialProcentowy = 30;
// clang-format on
} // namespace komunikat_ogolny

namespace komunikat_obliczen {
// clang-format off
inline constexpr int WykorzystajPrawoDoWskazaniaOPP = 1;
inline constexpr int CelSzczegolowyBezKRSOPP = 2;
inline constexpr int WypelnionoPozBezKRSOPP = 3;
inline constexpr int ZgodaBezKwotyDlaOPP = 4;
inline constexpr int MozeszPrzekazacWiecejNizWnioskowana = 5;
inline constexpr int DaneOPPBezPodatkuNaleznego = 6;
inline constexpr int WprowadzonyRokNieprawidlowy = 21;
inline constexpr int OrdZuBezKorekty = 22;
inline constexpr int NiePodanoNaczelnikaUrzedu = 528;
inline constexpr int NiePodanoPESEL = 550;
// clang-format on
} // namespace komunikat_obliczen

} // namespace vimo
