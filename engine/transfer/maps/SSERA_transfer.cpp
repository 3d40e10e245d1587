/*
 * Ties numbered positions of one form to dotted data paths and runs that table over a calculation
 * form and a transfer form. Control enters through the register function, which on its first call
 * builds a splitter from the field map; the map in turn is built from the constant row table the
 * first time it is asked for. Both objects are function-local statics and stay for the rest of the
 * program, while the two forms, the context and the missing argument are supplied anew on each
 * call. The row table is private to this translation unit, so other code reaches it through the
 * two functions at the end.
 */
#include "engine/transfer/maps/FormMaps.h"
#include "engine/transfer/maps/SubfieldRows.h"
#include "engine/transfer/maps/YearMaps.h"

namespace vimo::transfer::maps {
namespace {

// The person, then the six rows of public aid and the twenty-six rows of discounted costs,
// five positions a row.
constexpr FieldMapRow kSSERARows[] = {
    N(1, u"SSERA.SSERA_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst",
      u"SSERA_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.NumerIdentyfikacyjny"),
    NU(600, u"2. Nr dok", u"SSERA.NrDokumentu.Tekst", u"*2"),
    N(2, u"SSERA.SSERA_NrZalacznika.Tekst"),
    NU(3, u"3", u"SSERA.SSERA_DaneSkladajacego.Tekst"),
    Only2016(SU(u"173", u"3a nazwisko",
                u"SSERA.SSERA_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst")),
    Only2015(
        S(u"3a", u"SSERA.SSERA_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst")),
    Only2016(SU(u"174", u"3b pierwsze imię",
                u"SSERA.SSERA_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst",
                u"SSERA_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.PierwszeImie")),
    Only2015(S(u"3b", u"SSERA.SSERA_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst",
               u"SSERA_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.PierwszeImie")),
    Only2016(SU(u"175", u"3c data urodzenia",
                u"SSERA.SSERA_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.DataUr.Data",
                u"SSERA_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.DataUrodzenia")),
    Only2015(S(u"3c", u"SSERA.SSERA_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.DataUr.Data",
               u"SSERA_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.DataUrodzenia")),
    // Public aid 1.
    N(4, u"SSERA.SSERA_DaneDotyczaceOtrzymanejPomocyPublicznej[1].SSERA_"
         u"PodstawaPrawnaUdzieleniaPomocy.Tekst"),
    N(5,
      u"SSERA.SSERA_DaneDotyczaceOtrzymanejPomocyPublicznej[1].SSERA_DzienUdzieleniaPomocy.Data"),
    N(6, u"SSERA.SSERA_DaneDotyczaceOtrzymanejPomocyPublicznej[1].SSERA_WartoscUdzielonejPomocy."
         u"Kwota"),
    N(7, u"SSERA.SSERA_DaneDotyczaceOtrzymanejPomocyPublicznej[1].SSERA_ZdyskontowanaWartoscPomocy."
         u"Kwota"),
    N(8, u"SSERA.SSERA_DaneDotyczaceOtrzymanejPomocyPublicznej[1].SSERA_RodzajPodatku.Tekst"),
    // Public aid 2.
    N(9, u"SSERA.SSERA_DaneDotyczaceOtrzymanejPomocyPublicznej[2].SSERA_"
         u"PodstawaPrawnaUdzieleniaPomocy.Tekst"),
    N(10,
      u"SSERA.SSERA_DaneDotyczaceOtrzymanejPomocyPublicznej[2].SSERA_DzienUdzieleniaPomocy.Data"),
    N(11, u"SSERA.SSERA_DaneDotyczaceOtrzymanejPomocyPublicznej[2].SSERA_WartoscUdzielonejPomocy."
          u"Kwota"),
    N(12, u"SSERA.SSERA_DaneDotyczaceOtrzymanejPomocyPublicznej[2].SSERA_"
          u"ZdyskontowanaWartoscPomocy.Kwota"),
    N(13, u"SSERA.SSERA_DaneDotyczaceOtrzymanejPomocyPublicznej[2].SSERA_RodzajPodatku.Tekst"),
    // Public aid 3.
    N(14, u"SSERA.SSERA_DaneDotyczaceOtrzymanejPomocyPublicznej[3].SSERA_"
          u"PodstawaPrawnaUdzieleniaPomocy.Tekst"),
    N(15,
      u"SSERA.SSERA_DaneDotyczaceOtrzymanejPomocyPublicznej[3].SSERA_DzienUdzieleniaPomocy.Data"),
    N(16, u"SSERA.SSERA_DaneDotyczaceOtrzymanejPomocyPublicznej[3].SSERA_WartoscUdzielonejPomocy."
          u"Kwota"),
    N(17, u"SSERA.SSERA_DaneDotyczaceOtrzymanejPomocyPublicznej[3].SSERA_"
          u"ZdyskontowanaWartoscPomocy.Kwota"),
    N(18, u"SSERA.SSERA_DaneDotyczaceOtrzymanejPomocyPublicznej[3].SSERA_RodzajPodatku.Tekst"),
    // Public aid 4.
    N(19, u"SSERA.SSERA_DaneDotyczaceOtrzymanejPomocyPublicznej[4].SSERA_"
          u"PodstawaPrawnaUdzieleniaPomocy.Tekst"),
    N(20,
      u"SSERA.SSERA_DaneDotyczaceOtrzymanejPomocyPublicznej[4].SSERA_DzienUdzieleniaPomocy.Data"),
    N(21, u"SSERA.SSERA_DaneDotyczaceOtrzymanejPomocyPublicznej[4].SSERA_WartoscUdzielonejPomocy."
          u"Kwota"),
    N(22, u"SSERA.SSERA_DaneDotyczaceOtrzymanejPomocyPublicznej[4].SSERA_"
          u"ZdyskontowanaWartoscPomocy.Kwota"),
    N(23, u"SSERA.SSERA_DaneDotyczaceOtrzymanejPomocyPublicznej[4].SSERA_RodzajPodatku.Tekst"),
    // Public aid 5.
    N(24, u"SSERA.SSERA_DaneDotyczaceOtrzymanejPomocyPublicznej[5].SSERA_"
          u"PodstawaPrawnaUdzieleniaPomocy.Tekst"),
    N(25,
      u"SSERA.SSERA_DaneDotyczaceOtrzymanejPomocyPublicznej[5].SSERA_DzienUdzieleniaPomocy.Data"),
    N(26, u"SSERA.SSERA_DaneDotyczaceOtrzymanejPomocyPublicznej[5].SSERA_WartoscUdzielonejPomocy."
          u"Kwota"),
    N(27, u"SSERA.SSERA_DaneDotyczaceOtrzymanejPomocyPublicznej[5].SSERA_"
          u"ZdyskontowanaWartoscPomocy.Kwota"),
    N(28, u"SSERA.SSERA_DaneDotyczaceOtrzymanejPomocyPublicznej[5].SSERA_RodzajPodatku.Tekst"),
    // Public aid 6.
    N(29, u"SSERA.SSERA_DaneDotyczaceOtrzymanejPomocyPublicznej[6].SSERA_"
          u"PodstawaPrawnaUdzieleniaPomocy.Tekst"),
    N(30,
      u"SSERA.SSERA_DaneDotyczaceOtrzymanejPomocyPublicznej[6].SSERA_DzienUdzieleniaPomocy.Data"),
    N(31, u"SSERA.SSERA_DaneDotyczaceOtrzymanejPomocyPublicznej[6].SSERA_WartoscUdzielonejPomocy."
          u"Kwota"),
    N(32, u"SSERA.SSERA_DaneDotyczaceOtrzymanejPomocyPublicznej[6].SSERA_"
          u"ZdyskontowanaWartoscPomocy.Kwota"),
    N(33, u"SSERA.SSERA_DaneDotyczaceOtrzymanejPomocyPublicznej[6].SSERA_RodzajPodatku.Tekst"),
    // Cost 1.
    N(34, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[1].SSERA_"
          u"OkresObjeciaPomocaMiesiac.Liczba"),
    N(35,
      u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[1].SSERA_OkresObjeciaPomocaRok.Rok"),
    N(36, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[1].SSERA_WartoscKosztu.Kwota"),
    N(37, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[1].SSERA_"
          u"ZdyskontowanaWartoscKosztu.Kwota"),
    N(38, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[1].SSERA_RodzajKosztu.Tekst"),
    // Cost 2.
    N(39, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[2].SSERA_"
          u"OkresObjeciaPomocaMiesiac.Liczba"),
    N(40,
      u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[2].SSERA_OkresObjeciaPomocaRok.Rok"),
    N(41, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[2].SSERA_WartoscKosztu.Kwota"),
    N(42, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[2].SSERA_"
          u"ZdyskontowanaWartoscKosztu.Kwota"),
    N(43, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[2].SSERA_RodzajKosztu.Tekst"),
    // Cost 3.
    N(44, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[3].SSERA_"
          u"OkresObjeciaPomocaMiesiac.Liczba"),
    N(45,
      u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[3].SSERA_OkresObjeciaPomocaRok.Rok"),
    N(46, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[3].SSERA_WartoscKosztu.Kwota"),
    N(47, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[3].SSERA_"
          u"ZdyskontowanaWartoscKosztu.Kwota"),
    N(48, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[3].SSERA_RodzajKosztu.Tekst"),
    // Cost 4.
    N(49, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[4].SSERA_"
          u"OkresObjeciaPomocaMiesiac.Liczba"),
    N(50,
      u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[4].SSERA_OkresObjeciaPomocaRok.Rok"),
    N(51, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[4].SSERA_WartoscKosztu.Kwota"),
    N(52, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[4].SSERA_"
          u"ZdyskontowanaWartoscKosztu.Kwota"),
    N(53, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[4].SSERA_RodzajKosztu.Tekst"),
    // Cost 5.
    N(54, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[5].SSERA_"
          u"OkresObjeciaPomocaMiesiac.Liczba"),
    N(55,
      u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[5].SSERA_OkresObjeciaPomocaRok.Rok"),
    N(56, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[5].SSERA_WartoscKosztu.Kwota"),
    N(57, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[5].SSERA_"
          u"ZdyskontowanaWartoscKosztu.Kwota"),
    N(58, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[5].SSERA_RodzajKosztu.Tekst"),
    // Cost 6.
    N(59, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[6].SSERA_"
          u"OkresObjeciaPomocaMiesiac.Liczba"),
    N(60,
      u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[6].SSERA_OkresObjeciaPomocaRok.Rok"),
    N(61, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[6].SSERA_WartoscKosztu.Kwota"),
    N(62, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[6].SSERA_"
          u"ZdyskontowanaWartoscKosztu.Kwota"),
    N(63, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[6].SSERA_RodzajKosztu.Tekst"),
    // Cost 7.
    N(64, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[7].SSERA_"
          u"OkresObjeciaPomocaMiesiac.Liczba"),
    N(65,
      u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[7].SSERA_OkresObjeciaPomocaRok.Rok"),
    N(66, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[7].SSERA_WartoscKosztu.Kwota"),
    N(67, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[7].SSERA_"
          u"ZdyskontowanaWartoscKosztu.Kwota"),
    N(68, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[7].SSERA_RodzajKosztu.Tekst"),
    // Cost 8.
    N(69, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[8].SSERA_"
          u"OkresObjeciaPomocaMiesiac.Liczba"),
    N(70,
      u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[8].SSERA_OkresObjeciaPomocaRok.Rok"),
    N(71, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[8].SSERA_WartoscKosztu.Kwota"),
    N(72, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[8].SSERA_"
          u"ZdyskontowanaWartoscKosztu.Kwota"),
    N(73, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[8].SSERA_RodzajKosztu.Tekst"),
    // Cost 9.
    N(74, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[9].SSERA_"
          u"OkresObjeciaPomocaMiesiac.Liczba"),
    N(75,
      u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[9].SSERA_OkresObjeciaPomocaRok.Rok"),
    N(76, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[9].SSERA_WartoscKosztu.Kwota"),
    N(77, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[9].SSERA_"
          u"ZdyskontowanaWartoscKosztu.Kwota"),
    N(78, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[9].SSERA_RodzajKosztu.Tekst"),
    // Cost 10.
    N(79, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[10].SSERA_"
          u"OkresObjeciaPomocaMiesiac.Liczba"),
    N(80,
      u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[10].SSERA_OkresObjeciaPomocaRok.Rok"),
    N(81, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[10].SSERA_WartoscKosztu.Kwota"),
    N(82, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[10].SSERA_"
          u"ZdyskontowanaWartoscKosztu.Kwota"),
    N(83, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[10].SSERA_RodzajKosztu.Tekst"),
    // Cost 11.
    N(84, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[11].SSERA_"
          u"OkresObjeciaPomocaMiesiac.Liczba"),
    N(85,
      u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[11].SSERA_OkresObjeciaPomocaRok.Rok"),
    N(86, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[11].SSERA_WartoscKosztu.Kwota"),
    N(87, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[11].SSERA_"
          u"ZdyskontowanaWartoscKosztu.Kwota"),
    N(88, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[11].SSERA_RodzajKosztu.Tekst"),
    // Cost 12.
    N(89, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[12].SSERA_"
          u"OkresObjeciaPomocaMiesiac.Liczba"),
    N(90,
      u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[12].SSERA_OkresObjeciaPomocaRok.Rok"),
    N(91, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[12].SSERA_WartoscKosztu.Kwota"),
    N(92, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[12].SSERA_"
          u"ZdyskontowanaWartoscKosztu.Kwota"),
    N(93, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[12].SSERA_RodzajKosztu.Tekst"),
    // Cost 13.
    N(94, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[13].SSERA_"
          u"OkresObjeciaPomocaMiesiac.Liczba"),
    N(95,
      u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[13].SSERA_OkresObjeciaPomocaRok.Rok"),
    N(96, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[13].SSERA_WartoscKosztu.Kwota"),
    N(97, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[13].SSERA_"
          u"ZdyskontowanaWartoscKosztu.Kwota"),
    N(98, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[13].SSERA_RodzajKosztu.Tekst"),
    // Cost 14.
    N(99, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[14].SSERA_"
          u"OkresObjeciaPomocaMiesiac.Liczba"),
    N(100,
      u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[14].SSERA_OkresObjeciaPomocaRok.Rok"),
    N(101, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[14].SSERA_WartoscKosztu.Kwota"),
    N(102, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[14].SSERA_"
           u"ZdyskontowanaWartoscKosztu.Kwota"),
    N(103, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[14].SSERA_RodzajKosztu.Tekst"),
    // Cost 15.
    N(104, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[15].SSERA_"
           u"OkresObjeciaPomocaMiesiac.Liczba"),
    N(105,
      u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[15].SSERA_OkresObjeciaPomocaRok.Rok"),
    N(106, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[15].SSERA_WartoscKosztu.Kwota"),
    N(107, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[15].SSERA_"
           u"ZdyskontowanaWartoscKosztu.Kwota"),
    N(108, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[15].SSERA_RodzajKosztu.Tekst"),
    // Cost 16.
    N(109, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[16].SSERA_"
           u"OkresObjeciaPomocaMiesiac.Liczba"),
    N(110,
      u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[16].SSERA_OkresObjeciaPomocaRok.Rok"),
    N(111, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[16].SSERA_WartoscKosztu.Kwota"),
    N(112, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[16].SSERA_"
           u"ZdyskontowanaWartoscKosztu.Kwota"),
    N(113, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[16].SSERA_RodzajKosztu.Tekst"),
    // Cost 17.
    N(114, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[17].SSERA_"
           u"OkresObjeciaPomocaMiesiac.Liczba"),
    N(115,
      u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[17].SSERA_OkresObjeciaPomocaRok.Rok"),
    N(116, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[17].SSERA_WartoscKosztu.Kwota"),
    N(117, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[17].SSERA_"
           u"ZdyskontowanaWartoscKosztu.Kwota"),
    N(118, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[17].SSERA_RodzajKosztu.Tekst"),
    // Cost 18.
    N(119, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[18].SSERA_"
           u"OkresObjeciaPomocaMiesiac.Liczba"),
    N(120,
      u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[18].SSERA_OkresObjeciaPomocaRok.Rok"),
    N(121, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[18].SSERA_WartoscKosztu.Kwota"),
    N(122, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[18].SSERA_"
           u"ZdyskontowanaWartoscKosztu.Kwota"),
    N(123, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[18].SSERA_RodzajKosztu.Tekst"),
    // Cost 19.
    N(124, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[19].SSERA_"
           u"OkresObjeciaPomocaMiesiac.Liczba"),
    N(125,
      u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[19].SSERA_OkresObjeciaPomocaRok.Rok"),
    N(126, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[19].SSERA_WartoscKosztu.Kwota"),
    N(127, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[19].SSERA_"
           u"ZdyskontowanaWartoscKosztu.Kwota"),
    N(128, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[19].SSERA_RodzajKosztu.Tekst"),
    // Cost 20.
    N(129, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[20].SSERA_"
           u"OkresObjeciaPomocaMiesiac.Liczba"),
    N(130,
      u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[20].SSERA_OkresObjeciaPomocaRok.Rok"),
    N(131, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[20].SSERA_WartoscKosztu.Kwota"),
    N(132, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[20].SSERA_"
           u"ZdyskontowanaWartoscKosztu.Kwota"),
    N(133, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[20].SSERA_RodzajKosztu.Tekst"),
    // Cost 21.
    N(134, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[21].SSERA_"
           u"OkresObjeciaPomocaMiesiac.Liczba"),
    N(135,
      u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[21].SSERA_OkresObjeciaPomocaRok.Rok"),
    N(136, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[21].SSERA_WartoscKosztu.Kwota"),
    N(137, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[21].SSERA_"
           u"ZdyskontowanaWartoscKosztu.Kwota"),
    N(138, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[21].SSERA_RodzajKosztu.Tekst"),
    // Cost 22.
    N(139, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[22].SSERA_"
           u"OkresObjeciaPomocaMiesiac.Liczba"),
    N(140,
      u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[22].SSERA_OkresObjeciaPomocaRok.Rok"),
    N(141, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[22].SSERA_WartoscKosztu.Kwota"),
    N(142, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[22].SSERA_"
           u"ZdyskontowanaWartoscKosztu.Kwota"),
    N(143, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[22].SSERA_RodzajKosztu.Tekst"),
    // Cost 23.
    N(144, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[23].SSERA_"
           u"OkresObjeciaPomocaMiesiac.Liczba"),
    N(145,
      u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[23].SSERA_OkresObjeciaPomocaRok.Rok"),
    N(146, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[23].SSERA_WartoscKosztu.Kwota"),
    N(147, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[23].SSERA_"
           u"ZdyskontowanaWartoscKosztu.Kwota"),
    N(148, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[23].SSERA_RodzajKosztu.Tekst"),
    // Cost 24.
    N(149, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[24].SSERA_"
           u"OkresObjeciaPomocaMiesiac.Liczba"),
    N(150,
      u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[24].SSERA_OkresObjeciaPomocaRok.Rok"),
    N(151, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[24].SSERA_WartoscKosztu.Kwota"),
    N(152, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[24].SSERA_"
           u"ZdyskontowanaWartoscKosztu.Kwota"),
    N(153, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[24].SSERA_RodzajKosztu.Tekst"),
    // Cost 25.
    N(154, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[25].SSERA_"
           u"OkresObjeciaPomocaMiesiac.Liczba"),
    N(155,
      u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[25].SSERA_OkresObjeciaPomocaRok.Rok"),
    N(156, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[25].SSERA_WartoscKosztu.Kwota"),
    N(157, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[25].SSERA_"
           u"ZdyskontowanaWartoscKosztu.Kwota"),
    N(158, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[25].SSERA_RodzajKosztu.Tekst"),
    // Cost 26.
    N(159, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[26].SSERA_"
           u"OkresObjeciaPomocaMiesiac.Liczba"),
    N(160,
      u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[26].SSERA_OkresObjeciaPomocaRok.Rok"),
    N(161, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[26].SSERA_WartoscKosztu.Kwota"),
    N(162, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[26].SSERA_"
           u"ZdyskontowanaWartoscKosztu.Kwota"),
    N(163, u"SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[26].SSERA_RodzajKosztu.Tekst"),
};

} // namespace

// Returns the field map by reference, so the caller owns nothing and must not free it. The
// positions behind it follow a fixed step of five, counted from one: aid row r starts at 4 + 5 *
// (r - 1) and cost row r at 34 + 5 * (r - 1). Aid row 3 therefore starts at 14, and its third
// field, the aid value, is 16. Cost row 14 starts at 99, and its fourth field, the discounted
// cost, is 102. The last cost row, 26, runs from 159 to 163. A row's number and the index in its
// path must be changed together.
const FieldMap& SSERAFieldMap() {
    // Built once, on the first call, and C++ makes other threads wait until that is done. The
    // second string is the segment that opens the main path of each row. The array goes in whole,
    // so an added row needs no count updated here. It holds both year variants side by side: the
    // surname path stands once as number 173 under Only2016 and once as key 3a under Only2015, and
    // likewise 174 with 3b and 175 with 3c. A change to one of these paths has to be made in both
    // rows. Numbers 173 to 175 and 600 lie beyond 163, clear of the five-step run.
    static const YearFieldMap maps{u"SSE-R/A", u"SSERA", kSSERARows};
    // current() is asked again on every call, as only the YearFieldMap object is kept and not its
    // answer. This function makes no choice between the Only2016 and Only2015 rows itself; it
    // takes the map that YearFieldMap hands back. Because maps has static storage, it is still
    // alive after the return, which a reference into it would need. A plain local here would be
    // destroyed on return and leave such a reference dangling.
    return maps.current();
}

// Runs the table for one pair of forms. The result is not returned: the function is void and
// passes both forms on by non-const reference, so the caller has to look at the forms, or at what
// it supplied as missing, to see an effect. Nothing about a particular form is kept in this
// function between calls, so it can be called again with another pair. The first call costs more
// than later ones, since it builds the field map and the splitter before any work on the forms
// starts.
void RegisterSSERAItems(TFormNode& calcForm, TDataTransferForm& form, MF missing) {
    // The initialiser runs once, so SSERAFieldMap() is called from here on the first registration
    // only, and later calls reuse the splitter made from the map returned then. That nested call
    // also fixes the lifetimes: maps is fully constructed before split is, and statics are
    // destroyed in reverse order, so the map source outlives the splitter at program exit. If
    // building either object throws, its static counts as not initialised and the next call tries
    // again. The object is const and shared by all callers, so data belonging to one form must not
    // be stored in it.
    static const SplitFieldMap split(SSERAFieldMap());
    // The context is worked out from calcForm on each call and is deliberately not a static like
    // the splitter: it belongs to the form passed in, and a kept one would carry the first form's
    // context over to the next. ContextOf has finished before run is entered, because arguments
    // are evaluated before the call. The missing argument is passed on untouched, with no test or
    // default applied here, so its value is entirely the caller's decision. An exception from
    // either call leaves this function uncaught, while the splitter stays built for the next call.
    split.run(calcForm, form, ContextOf(calcForm), missing);
}

} // namespace vimo::transfer::maps
