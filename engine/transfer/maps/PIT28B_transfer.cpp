/*
 * Maps the PIT-28/B annex, which repeats one long block of positions for two partnerships and
 * closes with totals for the taxpayer. The repetition is written out row by row, so the numbering
 * and the index in the paths are kept consistent by hand and not by a loop. RegisterPIT28BItems
 * takes the map from PIT28BFieldMap and lets RunFieldMap apply it to the two forms. The table
 * names where amounts belong and does no arithmetic: the totals have paths of their own and are
 * not summed here.
 */
#include "engine/transfer/maps/FormMaps.h"

namespace vimo::transfer::maps {
namespace {

// Identification, the annex count, the two partnership blocks (the second numbered 29 above
// the first, its paths with [2]) and the taxpayer's totals from both.
constexpr FieldMapRow kPIT28BRows[] = {
    N(1, u"PIT28B.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznej.NumerIdentyfikacyjny"),
    N(2, u"PIT28B.Rok.Rok", u"PIT28B_Rok"),
    N(3, u"PIT28B.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst"),
    N(4, u"PIT28B.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznej.PierwszeImie"),
    N(5, u"PIT28B.DaneIdentyfikacyjneOsobyFizycznej.DataUr.Data",
      u"DaneIdentyfikacyjneOsobyFizycznej.DataUrodzenia"),
    N(6, u"PIT28B.PIT28B_LiczbaSklZalacznikowPIT28B.Liczba"),
    N(7, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_NazwaSpolki."
         u"Tekst"),
    N(8, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_NIPSP.Tekst"),
    N(9,
      u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_Udzial.Procent"),
    N(10,
      u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_PrzychSP.Kwota"),
    N(11,
      u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_Przych30.Kwota"),
    S(u"11a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_Przych30."
              u"PIT28B_pp1Przych30Polska.Kwota"),
    S(u"11b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_Przych30."
              u"PIT28B_pp1Przych30Zagranica.Kwota"),
    S(u"11c", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_Przych30."
              u"PIT28B_pp2Przych30Polska.Kwota"),
    S(u"11d", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_Przych30."
              u"PIT28B_pp2Przych30Zagranica.Kwota"),
    N(12,
      u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_Przych55.Kwota"),
    S(u"12a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_Przych55."
              u"PIT28B_pp1Przych55Polska.Kwota"),
    S(u"12b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_Przych55."
              u"PIT28B_pp1Przych55Zagranica.Kwota"),
    S(u"12c", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_Przych55."
              u"PIT28B_pp2Przych55Polska.Kwota"),
    S(u"12d", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_Przych55."
              u"PIT28B_pp2Przych55Zagranica.Kwota"),
    N(13,
      u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_Przych85.Kwota"),
    S(u"13a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_Przych85."
              u"PIT28B_pp1Przych85Polska.Kwota"),
    S(u"13b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_Przych85."
              u"PIT28B_pp1Przych85Zagranica.Kwota"),
    S(u"13c", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_Przych85."
              u"PIT28B_pp2Przych85Polska.Kwota"),
    S(u"13d", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_Przych85."
              u"PIT28B_pp2Przych85Zagranica.Kwota"),
    N(14,
      u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_Przych100.Kwota"),
    S(u"14a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"Przych100.PIT28B_pp1Przych100Polska.Kwota"),
    S(u"14b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"Przych100.PIT28B_pp1Przych100Zagranica.Kwota"),
    S(u"14c", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"Przych100.PIT28B_pp2Przych100Polska.Kwota"),
    S(u"14d", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"Przych100.PIT28B_pp2Przych100Zagranica.Kwota"),
    N(15,
      u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_Przych170.Kwota"),
    S(u"15a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"Przych170.PIT28B_pp1Przych170Polska.Kwota"),
    S(u"15b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"Przych170.PIT28B_pp1Przych170Zagranica.Kwota"),
    S(u"15c", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"Przych170.PIT28B_pp2Przych170Polska.Kwota"),
    S(u"15d", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"Przych170.PIT28B_pp2Przych170Zagranica.Kwota"),
    N(16,
      u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_Przych200.Kwota"),
    S(u"16a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"Przych200.PIT28B_pp1Przych200Polska.Kwota"),
    S(u"16b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"Przych200.PIT28B_pp1Przych200Zagranica.Kwota"),
    S(u"16c", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"Przych200.PIT28B_pp2Przych200Polska.Kwota"),
    S(u"16d", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"Przych200.PIT28B_pp2Przych200Zagranica.Kwota"),
    N(17, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
          u"Przych30art17.Kwota"),
    S(u"17a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"Przych30art17.PIT28B_ppPrzych30art17Polska.Kwota"),
    S(u"17b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"Przych30art17.PIT28B_ppPrzych30art17Zagranica.Kwota"),
    N(18, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
          u"Przych55art17.Kwota"),
    S(u"18a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"Przych55art17.PIT28B_ppPrzych55art17Polska.Kwota"),
    S(u"18b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"Przych55art17.PIT28B_ppPrzych55art17Zagranica.Kwota"),
    N(19, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
          u"Przych85art17.Kwota"),
    S(u"19a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"Przych85art17.PIT28B_ppPrzych85art17Polska.Kwota"),
    S(u"19b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"Przych85art17.PIT28B_ppPrzych85art17Zagranica.Kwota"),
    N(20, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
          u"Przych100art17.Kwota"),
    S(u"20a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"Przych100art17.PIT28B_ppPrzych100art17Polska.Kwota"),
    S(u"20b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"Przych100art17.PIT28B_ppPrzych100art17Zagranica.Kwota"),
    N(21, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
          u"Przych170art17.Kwota"),
    S(u"21a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"Przych170art17.PIT28B_ppPrzych170art17Polska.Kwota"),
    S(u"21b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"Przych170art17.PIT28B_ppPrzych170art17Zagranica.Kwota"),
    N(22, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
          u"Przych200art17.Kwota"),
    S(u"22a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"Przych200art17.PIT28B_ppPrzych200art17Polska.Kwota"),
    S(u"22b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"Przych200art17.PIT28B_ppPrzych200art17Zagranica.Kwota"),
    N(23, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
          u"PrzychPodatnika.Kwota"),
    N(24, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
          u"PrzychPodatnika30.Kwota"),
    S(u"24a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"PrzychPodatnika30.PIT28B_pp1PrzychPodatnika30Polska.Kwota"),
    S(u"24b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"PrzychPodatnika30.PIT28B_pp1PrzychPodatnika30Zagranica.Kwota"),
    S(u"24c", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"PrzychPodatnika30.PIT28B_pp2PrzychPodatnika30Polska.Kwota"),
    S(u"24d", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"PrzychPodatnika30.PIT28B_pp2PrzychPodatnika30Zagranica.Kwota"),
    N(25, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
          u"PrzychPodatnika55.Kwota"),
    S(u"25a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"PrzychPodatnika55.PIT28B_pp1PrzychPodatnika55Polska.Kwota"),
    S(u"25b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"PrzychPodatnika55.PIT28B_pp1PrzychPodatnika55Zagranica.Kwota"),
    S(u"25c", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"PrzychPodatnika55.PIT28B_pp2PrzychPodatnika55Polska.Kwota"),
    S(u"25d", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"PrzychPodatnika55.PIT28B_pp2PrzychPodatnika55Zagranica.Kwota"),
    N(26, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
          u"PrzychPodatnika85.Kwota"),
    S(u"26a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"PrzychPodatnika85.PIT28B_pp1PrzychPodatnika85Polska.Kwota"),
    S(u"26b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"PrzychPodatnika85.PIT28B_pp1PrzychPodatnika85Zagranica.Kwota"),
    S(u"26c", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"PrzychPodatnika85.PIT28B_pp2PrzychPodatnika85Polska.Kwota"),
    S(u"26d", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"PrzychPodatnika85.PIT28B_pp2PrzychPodatnika85Zagranica.Kwota"),
    N(27, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
          u"PrzychPodatnika100.Kwota"),
    S(u"27a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"PrzychPodatnika100.PIT28B_pp1PrzychPodatnika100Polska.Kwota"),
    S(u"27b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"PrzychPodatnika100.PIT28B_pp1PrzychPodatnika100Zagranica.Kwota"),
    S(u"27c", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"PrzychPodatnika100.PIT28B_pp2PrzychPodatnika100Polska.Kwota"),
    S(u"27d", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"PrzychPodatnika100.PIT28B_pp2PrzychPodatnika100Zagranica.Kwota"),
    N(28, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
          u"PrzychPodatnika170.Kwota"),
    S(u"28a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"PrzychPodatnika170.PIT28B_pp1PrzychPodatnika170Polska.Kwota"),
    S(u"28b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"PrzychPodatnika170.PIT28B_pp1PrzychPodatnika170Zagranica.Kwota"),
    S(u"28c", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"PrzychPodatnika170.PIT28B_pp2PrzychPodatnika170Polska.Kwota"),
    S(u"28d", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"PrzychPodatnika170.PIT28B_pp2PrzychPodatnika170Zagranica.Kwota"),
    N(29, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
          u"PrzychPodatnika200.Kwota"),
    S(u"29a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"PrzychPodatnika200.PIT28B_pp1PrzychPodatnika200Polska.Kwota"),
    S(u"29b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"PrzychPodatnika200.PIT28B_pp1PrzychPodatnika200Zagranica.Kwota"),
    S(u"29c", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"PrzychPodatnika200.PIT28B_pp2PrzychPodatnika200Polska.Kwota"),
    S(u"29d", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"PrzychPodatnika200.PIT28B_pp2PrzychPodatnika200Zagranica.Kwota"),
    N(30, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
          u"PrzychPodatnika30art17.Kwota"),
    S(u"30a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"PrzychPodatnika30art17.PIT28B_ppPrzychPodatnika30art17Polska.Kwota"),
    S(u"30b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"PrzychPodatnika30art17.PIT28B_ppPrzychPodatnika30art17Zagranica.Kwota"),
    N(31, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
          u"PrzychPodatnika55art17.Kwota"),
    S(u"31a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"PrzychPodatnika55art17.PIT28B_ppPrzychPodatnika55art17Polska.Kwota"),
    S(u"31b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"PrzychPodatnika55art17.PIT28B_ppPrzychPodatnika55art17Zagranica.Kwota"),
    N(32, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
          u"PrzychPodatnika85art17.Kwota"),
    S(u"32a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"PrzychPodatnika85art17.PIT28B_ppPrzychPodatnika85art17Polska.Kwota"),
    S(u"32b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"PrzychPodatnika85art17.PIT28B_ppPrzychPodatnika85art17Zagranica.Kwota"),
    N(33, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
          u"PrzychPodatnika100art17.Kwota"),
    S(u"33a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"PrzychPodatnika100art17.PIT28B_ppPrzychPodatnika100art17Polska.Kwota"),
    S(u"33b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"PrzychPodatnika100art17.PIT28B_ppPrzychPodatnika100art17Zagranica.Kwota"),
    N(34, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
          u"PrzychPodatnika170art17.Kwota"),
    S(u"34a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"PrzychPodatnika170art17.PIT28B_ppPrzychPodatnika170art17Polska.Kwota"),
    S(u"34b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"PrzychPodatnika170art17.PIT28B_ppPrzychPodatnika170art17Zagranica.Kwota"),
    N(35, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
          u"PrzychPodatnika200art17.Kwota"),
    S(u"35a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"PrzychPodatnika200art17.PIT28B_ppPrzychPodatnika200art17Polska.Kwota"),
    S(u"35b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_"
              u"PrzychPodatnika200art17.PIT28B_ppPrzychPodatnika200art17Zagranica.Kwota"),
    N(36, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_NazwaSpolki."
          u"Tekst"),
    N(37, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_NIPSP.Tekst"),
    N(38,
      u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_Udzial.Procent"),
    N(39,
      u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_PrzychSP.Kwota"),
    N(40,
      u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_Przych30.Kwota"),
    S(u"40a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_Przych30."
              u"PIT28B_pp1Przych30Polska.Kwota"),
    S(u"40b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_Przych30."
              u"PIT28B_pp1Przych30Zagranica.Kwota"),
    S(u"40c", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_Przych30."
              u"PIT28B_pp2Przych30Polska.Kwota"),
    S(u"40d", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_Przych30."
              u"PIT28B_pp2Przych30Zagranica.Kwota"),
    N(41,
      u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_Przych55.Kwota"),
    S(u"41a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_Przych55."
              u"PIT28B_pp1Przych55Polska.Kwota"),
    S(u"41b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_Przych55."
              u"PIT28B_pp1Przych55Zagranica.Kwota"),
    S(u"41c", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_Przych55."
              u"PIT28B_pp2Przych55Polska.Kwota"),
    S(u"41d", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_Przych55."
              u"PIT28B_pp2Przych55Zagranica.Kwota"),
    N(42,
      u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_Przych85.Kwota"),
    S(u"42a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_Przych85."
              u"PIT28B_pp1Przych85Polska.Kwota"),
    S(u"42b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_Przych85."
              u"PIT28B_pp1Przych85Zagranica.Kwota"),
    S(u"42c", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_Przych85."
              u"PIT28B_pp2Przych85Polska.Kwota"),
    S(u"42d", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_Przych85."
              u"PIT28B_pp2Przych85Zagranica.Kwota"),
    N(43,
      u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_Przych100.Kwota"),
    S(u"43a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"Przych100.PIT28B_pp1Przych100Polska.Kwota"),
    S(u"43b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"Przych100.PIT28B_pp1Przych100Zagranica.Kwota"),
    S(u"43c", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"Przych100.PIT28B_pp2Przych100Polska.Kwota"),
    S(u"43d", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"Przych100.PIT28B_pp2Przych100Zagranica.Kwota"),
    N(44,
      u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_Przych170.Kwota"),
    S(u"44a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"Przych170.PIT28B_pp1Przych170Polska.Kwota"),
    S(u"44b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"Przych170.PIT28B_pp1Przych170Zagranica.Kwota"),
    S(u"44c", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"Przych170.PIT28B_pp2Przych170Polska.Kwota"),
    S(u"44d", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"Przych170.PIT28B_pp2Przych170Zagranica.Kwota"),
    N(45,
      u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_Przych200.Kwota"),
    S(u"45a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"Przych200.PIT28B_pp1Przych200Polska.Kwota"),
    S(u"45b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"Przych200.PIT28B_pp1Przych200Zagranica.Kwota"),
    S(u"45c", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"Przych200.PIT28B_pp2Przych200Polska.Kwota"),
    S(u"45d", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"Przych200.PIT28B_pp2Przych200Zagranica.Kwota"),
    N(46, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
          u"Przych30art17.Kwota"),
    S(u"46a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"Przych30art17.PIT28B_ppPrzych30art17Polska.Kwota"),
    S(u"46b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"Przych30art17.PIT28B_ppPrzych30art17Zagranica.Kwota"),
    N(47, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
          u"Przych55art17.Kwota"),
    S(u"47a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"Przych55art17.PIT28B_ppPrzych55art17Polska.Kwota"),
    S(u"47b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"Przych55art17.PIT28B_ppPrzych55art17Zagranica.Kwota"),
    N(48, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
          u"Przych85art17.Kwota"),
    S(u"48a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"Przych85art17.PIT28B_ppPrzych85art17Polska.Kwota"),
    S(u"48b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"Przych85art17.PIT28B_ppPrzych85art17Zagranica.Kwota"),
    N(49, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
          u"Przych100art17.Kwota"),
    S(u"49a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"Przych100art17.PIT28B_ppPrzych100art17Polska.Kwota"),
    S(u"49b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"Przych100art17.PIT28B_ppPrzych100art17Zagranica.Kwota"),
    N(50, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
          u"Przych170art17.Kwota"),
    S(u"50a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"Przych170art17.PIT28B_ppPrzych170art17Polska.Kwota"),
    S(u"50b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"Przych170art17.PIT28B_ppPrzych170art17Zagranica.Kwota"),
    N(51, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
          u"Przych200art17.Kwota"),
    S(u"51a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"Przych200art17.PIT28B_ppPrzych200art17Polska.Kwota"),
    S(u"51b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"Przych200art17.PIT28B_ppPrzych200art17Zagranica.Kwota"),
    N(52, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
          u"PrzychPodatnika.Kwota"),
    N(53, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
          u"PrzychPodatnika30.Kwota"),
    S(u"53a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"PrzychPodatnika30.PIT28B_pp1PrzychPodatnika30Polska.Kwota"),
    S(u"53b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"PrzychPodatnika30.PIT28B_pp1PrzychPodatnika30Zagranica.Kwota"),
    S(u"53c", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"PrzychPodatnika30.PIT28B_pp2PrzychPodatnika30Polska.Kwota"),
    S(u"53d", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"PrzychPodatnika30.PIT28B_pp2PrzychPodatnika30Zagranica.Kwota"),
    N(54, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
          u"PrzychPodatnika55.Kwota"),
    S(u"54a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"PrzychPodatnika55.PIT28B_pp1PrzychPodatnika55Polska.Kwota"),
    S(u"54b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"PrzychPodatnika55.PIT28B_pp1PrzychPodatnika55Zagranica.Kwota"),
    S(u"54c", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"PrzychPodatnika55.PIT28B_pp2PrzychPodatnika55Polska.Kwota"),
    S(u"54d", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"PrzychPodatnika55.PIT28B_pp2PrzychPodatnika55Zagranica.Kwota"),
    N(55, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
          u"PrzychPodatnika85.Kwota"),
    S(u"55a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"PrzychPodatnika85.PIT28B_pp1PrzychPodatnika85Polska.Kwota"),
    S(u"55b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"PrzychPodatnika85.PIT28B_pp1PrzychPodatnika85Zagranica.Kwota"),
    S(u"55c", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"PrzychPodatnika85.PIT28B_pp2PrzychPodatnika85Polska.Kwota"),
    S(u"55d", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"PrzychPodatnika85.PIT28B_pp2PrzychPodatnika85Zagranica.Kwota"),
    N(56, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
          u"PrzychPodatnika100.Kwota"),
    S(u"56a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"PrzychPodatnika100.PIT28B_pp1PrzychPodatnika100Polska.Kwota"),
    S(u"56b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"PrzychPodatnika100.PIT28B_pp1PrzychPodatnika100Zagranica.Kwota"),
    S(u"56c", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"PrzychPodatnika100.PIT28B_pp2PrzychPodatnika100Polska.Kwota"),
    S(u"56d", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"PrzychPodatnika100.PIT28B_pp2PrzychPodatnika100Zagranica.Kwota"),
    N(57, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
          u"PrzychPodatnika170.Kwota"),
    S(u"57a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"PrzychPodatnika170.PIT28B_pp1PrzychPodatnika170Polska.Kwota"),
    S(u"57b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"PrzychPodatnika170.PIT28B_pp1PrzychPodatnika170Zagranica.Kwota"),
    S(u"57c", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"PrzychPodatnika170.PIT28B_pp2PrzychPodatnika170Polska.Kwota"),
    S(u"57d", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"PrzychPodatnika170.PIT28B_pp2PrzychPodatnika170Zagranica.Kwota"),
    N(58, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
          u"PrzychPodatnika200.Kwota"),
    S(u"58a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"PrzychPodatnika200.PIT28B_pp1PrzychPodatnika200Polska.Kwota"),
    S(u"58b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"PrzychPodatnika200.PIT28B_pp1PrzychPodatnika200Zagranica.Kwota"),
    S(u"58c", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"PrzychPodatnika200.PIT28B_pp2PrzychPodatnika200Polska.Kwota"),
    S(u"58d", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"PrzychPodatnika200.PIT28B_pp2PrzychPodatnika200Zagranica.Kwota"),
    N(59, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
          u"PrzychPodatnika30art17.Kwota"),
    S(u"59a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"PrzychPodatnika30art17.PIT28B_ppPrzychPodatnika30art17Polska.Kwota"),
    S(u"59b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"PrzychPodatnika30art17.PIT28B_ppPrzychPodatnika30art17Zagranica.Kwota"),
    N(60, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
          u"PrzychPodatnika55art17.Kwota"),
    S(u"60a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"PrzychPodatnika55art17.PIT28B_ppPrzychPodatnika55art17Polska.Kwota"),
    S(u"60b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"PrzychPodatnika55art17.PIT28B_ppPrzychPodatnika55art17Zagranica.Kwota"),
    N(61, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
          u"PrzychPodatnika85art17.Kwota"),
    S(u"61a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"PrzychPodatnika85art17.PIT28B_ppPrzychPodatnika85art17Polska.Kwota"),
    S(u"61b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"PrzychPodatnika85art17.PIT28B_ppPrzychPodatnika85art17Zagranica.Kwota"),
    N(62, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
          u"PrzychPodatnika100art17.Kwota"),
    S(u"62a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"PrzychPodatnika100art17.PIT28B_ppPrzychPodatnika100art17Polska.Kwota"),
    S(u"62b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"PrzychPodatnika100art17.PIT28B_ppPrzychPodatnika100art17Zagranica.Kwota"),
    N(63, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
          u"PrzychPodatnika170art17.Kwota"),
    S(u"63a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"PrzychPodatnika170art17.PIT28B_ppPrzychPodatnika170art17Polska.Kwota"),
    S(u"63b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"PrzychPodatnika170art17.PIT28B_ppPrzychPodatnika170art17Zagranica.Kwota"),
    N(64, u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
          u"PrzychPodatnika200art17.Kwota"),
    S(u"64a", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"PrzychPodatnika200art17.PIT28B_ppPrzychPodatnika200art17Polska.Kwota"),
    S(u"64b", u"PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_"
              u"PrzychPodatnika200art17.PIT28B_ppPrzychPodatnika200art17Zagranica.Kwota"),
    N(65, u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
          u"RazemPrzychPodatnika30.Kwota"),
    S(u"65a", u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
              u"RazemPrzychPodatnika30.PIT28B_pp1RazemPrzychPodatnika30Polska.Kwota"),
    S(u"65b", u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
              u"RazemPrzychPodatnika30.PIT28B_pp1RazemPrzychPodatnika30Zagranica.Kwota"),
    S(u"65c", u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
              u"RazemPrzychPodatnika30.PIT28B_pp2RazemPrzychPodatnika30Polska.Kwota"),
    S(u"65d", u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
              u"RazemPrzychPodatnika30.PIT28B_pp2RazemPrzychPodatnika30Zagranica.Kwota"),
    N(66, u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
          u"RazemPrzychPodatnika55.Kwota"),
    S(u"66a", u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
              u"RazemPrzychPodatnika55.PIT28B_pp1RazemPrzychPodatnika55Polska.Kwota"),
    S(u"66b", u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
              u"RazemPrzychPodatnika55.PIT28B_pp1RazemPrzychPodatnika55Zagranica.Kwota"),
    S(u"66c", u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
              u"RazemPrzychPodatnika55.PIT28B_pp2RazemPrzychPodatnika55Polska.Kwota"),
    S(u"66d", u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
              u"RazemPrzychPodatnika55.PIT28B_pp2RazemPrzychPodatnika55Zagranica.Kwota"),
    N(67, u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
          u"RazemPrzychPodatnika85.Kwota"),
    S(u"67a", u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
              u"RazemPrzychPodatnika85.PIT28B_pp1RazemPrzychPodatnika85Polska.Kwota"),
    S(u"67b", u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
              u"RazemPrzychPodatnika85.PIT28B_pp1RazemPrzychPodatnika85Zagranica.Kwota"),
    S(u"67c", u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
              u"RazemPrzychPodatnika85.PIT28B_pp2RazemPrzychPodatnika85Polska.Kwota"),
    S(u"67d", u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
              u"RazemPrzychPodatnika85.PIT28B_pp2RazemPrzychPodatnika85Zagranica.Kwota"),
    N(68, u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
          u"RazemPrzychPodatnika100.Kwota"),
    S(u"68a", u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
              u"RazemPrzychPodatnika100.PIT28B_pp1RazemPrzychPodatnika100Polska.Kwota"),
    S(u"68b", u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
              u"RazemPrzychPodatnika100.PIT28B_pp1RazemPrzychPodatnika100Zagranica.Kwota"),
    S(u"68c", u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
              u"RazemPrzychPodatnika100.PIT28B_pp2RazemPrzychPodatnika100Polska.Kwota"),
    S(u"68d", u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
              u"RazemPrzychPodatnika100.PIT28B_pp2RazemPrzychPodatnika100Zagranica.Kwota"),
    N(69, u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
          u"RazemPrzychPodatnika170.Kwota"),
    S(u"69a", u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
              u"RazemPrzychPodatnika170.PIT28B_pp1RazemPrzychPodatnika170Polska.Kwota"),
    S(u"69b", u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
              u"RazemPrzychPodatnika170.PIT28B_pp1RazemPrzychPodatnika170Zagranica.Kwota"),
    S(u"69c", u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
              u"RazemPrzychPodatnika170.PIT28B_pp2RazemPrzychPodatnika170Polska.Kwota"),
    S(u"69d", u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
              u"RazemPrzychPodatnika170.PIT28B_pp2RazemPrzychPodatnika170Zagranica.Kwota"),
    N(70, u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
          u"RazemPrzychPodatnika200.Kwota"),
    S(u"70a", u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
              u"RazemPrzychPodatnika200.PIT28B_pp1RazemPrzychPodatnika200Polska.Kwota"),
    S(u"70b", u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
              u"RazemPrzychPodatnika200.PIT28B_pp1RazemPrzychPodatnika200Zagranica.Kwota"),
    S(u"70c", u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
              u"RazemPrzychPodatnika200.PIT28B_pp2RazemPrzychPodatnika200Polska.Kwota"),
    S(u"70d", u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
              u"RazemPrzychPodatnika200.PIT28B_pp2RazemPrzychPodatnika200Zagranica.Kwota"),
    N(71, u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
          u"RazemPrzychPodatnika30art17.Kwota"),
    S(u"71a", u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
              u"RazemPrzychPodatnika30art17.PIT28B_ppRazemPrzychPodatnika30art17Polska.Kwota"),
    S(u"71b", u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
              u"RazemPrzychPodatnika30art17.PIT28B_ppRazemPrzychPodatnika30art17Zagranica.Kwota"),
    N(72, u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
          u"RazemPrzychPodatnika55art17.Kwota"),
    S(u"72a", u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
              u"RazemPrzychPodatnika55art17.PIT28B_ppRazemPrzychPodatnika55art17Polska.Kwota"),
    S(u"72b", u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
              u"RazemPrzychPodatnika55art17.PIT28B_ppRazemPrzychPodatnika55art17Zagranica.Kwota"),
    N(73, u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
          u"RazemPrzychPodatnika85art17.Kwota"),
    S(u"73a", u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
              u"RazemPrzychPodatnika85art17.PIT28B_ppRazemPrzychPodatnika85art17Polska.Kwota"),
    S(u"73b", u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
              u"RazemPrzychPodatnika85art17.PIT28B_ppRazemPrzychPodatnika85art17Zagranica.Kwota"),
    N(74, u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
          u"RazemPrzychPodatnika100art17.Kwota"),
    S(u"74a", u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
              u"RazemPrzychPodatnika100art17.PIT28B_ppRazemPrzychPodatnika100art17Polska.Kwota"),
    S(u"74b", u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
              u"RazemPrzychPodatnika100art17.PIT28B_ppRazemPrzychPodatnika100art17Zagranica.Kwota"),
    N(75, u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
          u"RazemPrzychPodatnika170art17.Kwota"),
    S(u"75a", u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
              u"RazemPrzychPodatnika170art17.PIT28B_ppRazemPrzychPodatnika170art17Polska.Kwota"),
    S(u"75b", u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
              u"RazemPrzychPodatnika170art17.PIT28B_ppRazemPrzychPodatnika170art17Zagranica.Kwota"),
    N(76, u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
          u"RazemPrzychPodatnika200art17.Kwota"),
    S(u"76a", u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
              u"RazemPrzychPodatnika200art17.PIT28B_ppRazemPrzychPodatnika200art17Polska.Kwota"),
    S(u"76b", u"PIT28B.PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki.PIT28B_"
              u"RazemPrzychPodatnika200art17.PIT28B_ppRazemPrzychPodatnika200art17Zagranica.Kwota"),
};

} // namespace

// Gives out one shared map, built on first use and kept until the program ends. The map is the
// same whichever year is handled, since no row here is marked for a year. A position that exists
// in one year's form alone would need the YearFieldMap arrangement that PIT28AFieldMap uses, with
// the wrapped rows and the call to current().
const FieldMap& PIT28BFieldMap() {
    // The first partnership takes 7 to 35, the second 36 to 64, and the totals 65 to 76. Inside a
    // block the taxpayer's own amount lies 13 above the partnership's, and its total lies 41 above
    // the first block's taxpayer row or 12 above the second's. For the 8.5 % rate, pp2 in Poland:
    // 13c leads to 26c, the second block has 42c and 55c, and both meet at 67c (26 + 41 and 55 +
    // 12). Rows 23 and 52, the taxpayer's revenue over all rates, have no row among the totals.
    static const FieldMap map{u"PIT-28/B", u"PIT28B", kPIT28BRows};
    // Suffix letters follow the kind of revenue. Rows by plain rate (11 to 16, 24 to 29, 40 to 45,
    // 53 to 58, 65 to 70) run from a to d: pp1 in Poland, pp1 abroad, pp2 in Poland, pp2 abroad.
    // The art. 17 rows that follow each of those runs have just a and b, Poland and abroad. Many
    // paths are split over two literals that the compiler joins with nothing between them, so 14a
    // reads PIT28B_Przych100 across the break; a space or dot added there would change the path.
    return map;
}

// Handles both partnership blocks and the totals in a single run, as they share one table. The
// blocks are told apart by the [1] and [2] in the paths, not by a parameter, so a caller does not
// invoke this once per partnership. A further partnership in the same annex would need rows of its
// own, since the table stops at index 2.
void RegisterPIT28BItems(TFormNode& calcForm, TDataTransferForm& form, MF missing) {
    // Paths are plain strings, so the compiler accepts a mistyped one, and a mistake in the table
    // can show up no earlier than this call. What happens to a path that finds no match is left to
    // RunFieldMap, which receives the caller's missing argument as it came. After editing one
    // block, compare it with its twin: a row n from 7 to 35 should differ from row n + 29 in the
    // number and the index alone.
    RunFieldMap(PIT28BFieldMap(), calcForm, form, ContextOf(calcForm), missing);
}

} // namespace vimo::transfer::maps
