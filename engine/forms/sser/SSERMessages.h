/*
 * Gives names to message numbers and turns a number into the message object it stands for. A rule
 * picks a constant from the inner namespace and hands it to one of two lookup functions, which
 * differ only in the catalogue they read. The constants belong to the calculation catalogue, so
 * they go with the lookup that calls UserMsgObliczen. Both lookups take a plain int, so the
 * compiler accepts a number meant for the other catalogue and the mix-up shows only as a wrong
 * text.
 */
#pragma once

// Messages of the SSE-R, SSE/A and SSE-R/A rules by their place in the catalogues.

#include "engine/core/CoreMessageNumbers.h"
#include "engine/core/MessageCatalog.h"

namespace vimo::sser {

namespace komunikat {
// Calculation catalogue.
inline constexpr int ProcentUdzialuPonad100 = 16;
inline constexpr int ProcentUdzialuUjemny = 17;
inline constexpr int NiePodanoDatyOd = 649;
inline constexpr int NiePodanoDatyDo = 650;
inline constexpr int DataDoWczesniejsza = 651;
inline constexpr int NiePodanoRodzajuPodatnika = 652;
inline constexpr int NiePodanoWielkosciPrzedsiebiorcy = 653;
inline constexpr int NiePodanoKoduStrefy = 654;
inline constexpr int NiePodanoNumeruZezwolenia = 655;
inline constexpr int NiePodanoDatyWydaniaZezwolenia = 656;
inline constexpr int NiePodanoDatyRozpoczecia = 657;
inline constexpr int NiePodanoSektoraMotoryzacyjnego = 658;
inline constexpr int NieWymienionoInnejPomocy = 659;
inline constexpr int InnaPomocBezKwot = 660;
inline constexpr int NieWpisanoPomocyDoWykorzystania = 661;
inline constexpr int StratyOgraniczone = 662;
inline constexpr int NieWybranoSposobuOpodatkowania38 = 663;
inline constexpr int ZwolnienieKwotowoIProcentowo = 664;
inline constexpr int UlgaSkorygowana = 665;
inline constexpr int NieWybranoSposobuOpodatkowania58 = 666;
inline constexpr int OdliczeniaSkorygowane = 667;
// The prefix is part of the meaning, because the same question has its own entry per form: a
// missing NIP is 668 under SSER_ but 680 under SSEA_.
inline constexpr int SSER_NiePodanoNIPSpolki = 668;
inline constexpr int SSER_NiePodanoUdzialu = 669;
inline constexpr int SSER_NiePodanoNazwyPelnej = 670;
inline constexpr int SSER_NiePodanoKoduStrefySpolki = 671;
inline constexpr int SSER_NiePodanoAdresuSiedziby = 672;
inline constexpr int LiczbaSSEANiezgodna = 673;
inline constexpr int LiczbaSSEABezZalacznikow = 674;
inline constexpr int LiczbaSSERANiezgodna = 675;
inline constexpr int LiczbaSSERABezZalacznikow = 676;
inline constexpr int SSEA_NiePodanoNumeruZalacznika = 677;
inline constexpr int SSEA_FormatNumeru = 678;
inline constexpr int SSEA_NumerNiezgodny = 679;
inline constexpr int SSEA_NiePodanoNIPSpolki = 680;
inline constexpr int SSEA_NiePodanoUdzialu = 681;
inline constexpr int SSEA_NiePodanoNazwyPelnej = 682;
inline constexpr int SSEA_NiePodanoKoduStrefySpolki = 683;
inline constexpr int SSEA_NiePodanoAdresuSiedziby = 684;
inline constexpr int SSERA_NieDotyczyMSP = 685;
inline constexpr int SSERA_NiePodanoNumeruZalacznika = 686;
inline constexpr int SSERA_FormatNumeru = 687;
inline constexpr int SSERA_NumerNiezgodny = 688;
inline constexpr int NiePodanoPodstawyPrawnej = 689;
inline constexpr int NiePodanoDniaUdzielenia = 690;
inline constexpr int NiePodanoWartosciPomocy = 691;
inline constexpr int NiePodanoZdyskontowanejPomocy = 692;
inline constexpr int NiePodanoRodzajuPodatku = 693;
inline constexpr int NiePodanoMiesiaca = 694;
inline constexpr int NiePodanoRoku = 695;
inline constexpr int NiePodanoWartosciKosztu = 696;
inline constexpr int NiePodanoZdyskontowanegoKosztu = 697;
inline constexpr int NiePodanoRodzajuKosztu = 698;
inline constexpr int NieprawidlowyMiesiac = 699;
} // namespace komunikat

// Reads the general catalogue. None of the constants above are numbered for it, so the caller
// brings a number from the core set.
inline const TUserMsg& KomunikatOgolny(int ANumer) {
    return UserMsgCore(ANumer);
}

// Counterpart for the constants above, e.g. 699 for a month out of range. It hands on the
// catalogue's reference and makes no copy.
inline const TUserMsg& Komunikat(int ANumer) {
    return UserMsgObliczen(ANumer);
}

} // namespace vimo::sser
