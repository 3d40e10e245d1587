/*
 * Maps the PIT-28/A annex, whose set of positions depends on the form's year. One row table serves
 * the variants: rows wrapped in Only2016 mark the positions that the 2015 form lacks, and
 * YearFieldMap turns the table into the maps to choose from. RegisterPIT28AItems asks
 * PIT28AFieldMap for the current one and hands it to RunFieldMap with the two forms. This is why
 * the file needs YearMaps.h beside FormMaps.h.
 */
#include "engine/transfer/maps/FormMaps.h"
#include "engine/transfer/maps/YearMaps.h"

namespace vimo::transfer::maps {
namespace {

// Identification, the kind and place of the activity, then revenue by rate and by art. 17
// rate, each split by part and place (the 2015 form splits neither the 2 % rates nor their art.
// 17 counterpart).
constexpr FieldMapRow kPIT28ARows[] = {
    BU(u"101_1", u"skr.1/1", u"PIT28A.DaneIdentyfikacyjneOsobyFizycznej.SkreslenieNIP.Logiczny"),
    BU(u"102_1", u"skr.1/2", u"PIT28A.DaneIdentyfikacyjneOsobyFizycznej.SkresleniePESEL.Logiczny"),
    N(1, u"PIT28A.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznej.NumerIdentyfikacyjny"),
    N(2, u"PIT28A.Rok.Rok", u"PIT28A_Rok"),
    N(3, u"PIT28A.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst"),
    N(4, u"PIT28A.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznej.PierwszeImie"),
    N(5, u"PIT28A.DaneIdentyfikacyjneOsobyFizycznej.DataUr.Data",
      u"DaneIdentyfikacyjneOsobyFizycznej.DataUrodzenia"),
    N(6, u"PIT28A.PIT28A_Rodzaj.Tekst"),
    N(7, u"PIT28A.PIT28A_MiejsceProwadzenia.Tekst"),
    N(8, u"PIT28A.PIT28A_PrzychDG30.Kwota"),
    S(u"8a", u"PIT28A.PIT28A_PrzychDG30.PIT28A_pp1PrzychDG30Polska.Kwota"),
    S(u"8b", u"PIT28A.PIT28A_PrzychDG30.PIT28A_pp1PrzychDG30Zagranica.Kwota"),
    S(u"8c", u"PIT28A.PIT28A_PrzychDG30.PIT28A_pp2PrzychDG30Polska.Kwota"),
    S(u"8d", u"PIT28A.PIT28A_PrzychDG30.PIT28A_pp2PrzychDG30Zagranica.Kwota"),
    N(9, u"PIT28A.PIT28A_PrzychDG55.Kwota"),
    S(u"9a", u"PIT28A.PIT28A_PrzychDG55.PIT28A_pp1PrzychDG55Polska.Kwota"),
    S(u"9b", u"PIT28A.PIT28A_PrzychDG55.PIT28A_pp1PrzychDG55Zagranica.Kwota"),
    S(u"9c", u"PIT28A.PIT28A_PrzychDG55.PIT28A_pp2PrzychDG55Polska.Kwota"),
    S(u"9d", u"PIT28A.PIT28A_PrzychDG55.PIT28A_pp2PrzychDG55Zagranica.Kwota"),
    N(10, u"PIT28A.PIT28A_PrzychDG85.Kwota"),
    S(u"10a", u"PIT28A.PIT28A_PrzychDG85.PIT28A_pp1PrzychDG85Polska.Kwota"),
    S(u"10b", u"PIT28A.PIT28A_PrzychDG85.PIT28A_pp1PrzychDG85Zagranica.Kwota"),
    S(u"10c", u"PIT28A.PIT28A_PrzychDG85.PIT28A_pp2PrzychDG85Polska.Kwota"),
    S(u"10d", u"PIT28A.PIT28A_PrzychDG85.PIT28A_pp2PrzychDG85Zagranica.Kwota"),
    N(11, u"PIT28A.PIT28A_PrzychDG100.Kwota"),
    S(u"11a", u"PIT28A.PIT28A_PrzychDG100.PIT28A_pp1PrzychDG100Polska.Kwota"),
    S(u"11b", u"PIT28A.PIT28A_PrzychDG100.PIT28A_pp1PrzychDG100Zagranica.Kwota"),
    S(u"11c", u"PIT28A.PIT28A_PrzychDG100.PIT28A_pp2PrzychDG100Polska.Kwota"),
    S(u"11d", u"PIT28A.PIT28A_PrzychDG100.PIT28A_pp2PrzychDG100Zagranica.Kwota"),
    N(12, u"PIT28A.PIT28A_PrzychDG170.Kwota"),
    S(u"12a", u"PIT28A.PIT28A_PrzychDG170.PIT28A_pp1PrzychDG170Polska.Kwota"),
    S(u"12b", u"PIT28A.PIT28A_PrzychDG170.PIT28A_pp1PrzychDG170Zagranica.Kwota"),
    S(u"12c", u"PIT28A.PIT28A_PrzychDG170.PIT28A_pp2PrzychDG170Polska.Kwota"),
    S(u"12d", u"PIT28A.PIT28A_PrzychDG170.PIT28A_pp2PrzychDG170Zagranica.Kwota"),
    N(13, u"PIT28A.PIT28A_PrzychDG200.Kwota"),
    S(u"13a", u"PIT28A.PIT28A_PrzychDG200.PIT28A_pp1PrzychDG200Polska.Kwota"),
    S(u"13b", u"PIT28A.PIT28A_PrzychDG200.PIT28A_pp1PrzychDG200Zagranica.Kwota"),
    S(u"13c", u"PIT28A.PIT28A_PrzychDG200.PIT28A_pp2PrzychDG200Polska.Kwota"),
    S(u"13d", u"PIT28A.PIT28A_PrzychDG200.PIT28A_pp2PrzychDG200Zagranica.Kwota"),
    N(14, u"PIT28A.PIT28A_PrzychNajem85.Kwota"),
    S(u"14a", u"PIT28A.PIT28A_PrzychNajem85.PIT28A_ppPrzychNajem85Polska.Kwota"),
    S(u"14b", u"PIT28A.PIT28A_PrzychNajem85.PIT28A_ppPrzychNajem85Zagranica.Kwota"),
    N(15, u"PIT28A.PIT28A_PrzychSprzedProdRosliZwierz20.Kwota"),
    Only2016(S(u"15a", u"PIT28A.PIT28A_PrzychSprzedProdRosliZwierz20.PIT28A_"
                       u"ppPrzychSprzedProdRosliZwierz20Polska.Kwota")),
    Only2016(S(u"15b", u"PIT28A.PIT28A_PrzychSprzedProdRosliZwierz20.PIT28A_"
                       u"ppPrzychSprzedProdRosliZwierz20Zagranica.Kwota")),
    N(16, u"PIT28A.PIT28A_Przych20art17.Kwota"),
    Only2016(S(u"16a", u"PIT28A.PIT28A_Przych20art17.PIT28A_ppPrzych20art17Polska.Kwota")),
    Only2016(S(u"16b", u"PIT28A.PIT28A_Przych20art17.PIT28A_ppPrzych20art17Zagranica.Kwota")),
    N(17, u"PIT28A.PIT28A_Przych30art17.Kwota"),
    S(u"17a", u"PIT28A.PIT28A_Przych30art17.PIT28A_ppPrzych30art17Polska.Kwota"),
    S(u"17b", u"PIT28A.PIT28A_Przych30art17.PIT28A_ppPrzych30art17Zagranica.Kwota"),
    N(18, u"PIT28A.PIT28A_Przych55art17.Kwota"),
    S(u"18a", u"PIT28A.PIT28A_Przych55art17.PIT28A_ppPrzych55art17Polska.Kwota"),
    S(u"18b", u"PIT28A.PIT28A_Przych55art17.PIT28A_ppPrzych55art17Zagranica.Kwota"),
    N(19, u"PIT28A.PIT28A_Przych85art17.Kwota"),
    S(u"19a", u"PIT28A.PIT28A_Przych85art17.PIT28A_ppPrzych85art17DGPolska.Kwota"),
    S(u"19b", u"PIT28A.PIT28A_Przych85art17.PIT28A_ppPrzych85art17DGZagranica.Kwota"),
    S(u"19c", u"PIT28A.PIT28A_Przych85art17.PIT28A_ppPrzych85art17NajemPolska.Kwota"),
    S(u"19d", u"PIT28A.PIT28A_Przych85art17.PIT28A_ppPrzych85art17NajemZagranica.Kwota"),
    N(20, u"PIT28A.PIT28A_Przych100art17.Kwota"),
    S(u"20a", u"PIT28A.PIT28A_Przych100art17.PIT28A_ppPrzych100art17Polska.Kwota"),
    S(u"20b", u"PIT28A.PIT28A_Przych100art17.PIT28A_ppPrzych100art17Zagranica.Kwota"),
    N(21, u"PIT28A.PIT28A_Przych170art17.Kwota"),
    S(u"21a", u"PIT28A.PIT28A_Przych170art17.PIT28A_ppPrzych170art17Polska.Kwota"),
    S(u"21b", u"PIT28A.PIT28A_Przych170art17.PIT28A_ppPrzych170art17Zagranica.Kwota"),
    N(22, u"PIT28A.PIT28A_Przych200art17.Kwota"),
    S(u"22a", u"PIT28A.PIT28A_Przych200art17.PIT28A_ppPrzych200art17Polska.Kwota"),
    S(u"22b", u"PIT28A.PIT28A_Przych200art17.PIT28A_ppPrzych200art17Zagranica.Kwota"),
};

} // namespace

// Returns the map for the year in force at the time of the call. A caller that keeps the reference
// keeps that choice too, so code that may work across years should call this again and not hold on
// to an earlier result.
const FieldMap& PIT28AFieldMap() {
    // Four rows depend on the year: 15a, 15b, 16a and 16b. Their parents 15 and 16 are unwrapped,
    // so the undivided amounts stay mapped when the split is absent. Rate suffixes in the paths
    // count tenths of a percent, as the 2 % rates appear as 20: DG55 is 5.5 % and DG170 is 17 %.
    // Letters depend on the position: at 8 to 13, a and b are pp1 in Poland and abroad and c and d
    // are pp2, while at 19 the pairs are DG and Najem.
    static const YearFieldMap maps{u"PIT-28/A", u"PIT28A", kPIT28ARows};
    // The static above fixes the set of maps once, but current() runs on every call, so the choice
    // of year is not frozen by the first caller. The set has to outlive this function because a
    // reference obtained from it is returned.
    return maps.current();
}

// Nothing from calcForm is passed to the choice of map, so the year that current() goes by must
// already be settled when this is called. Calling it first and changing the year afterwards leaves
// the transfer done with the earlier set of positions.
void RegisterPIT28AItems(TFormNode& calcForm, TDataTransferForm& form, MF missing) {
    // The map is fetched afresh for each run, and RunFieldMap sees a plain FieldMap, the same type
    // the forms without year variants give it. It therefore needs no knowledge of the 2015 and
    // 2016 difference.
    RunFieldMap(PIT28AFieldMap(), calcForm, form, ContextOf(calcForm), missing);
}

} // namespace vimo::transfer::maps
