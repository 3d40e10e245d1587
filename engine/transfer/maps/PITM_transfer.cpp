/*
 * Ties the positions of the PIT/M annex to paths in the calculated form and hands them to the data
 * transfer. One constant table feeds one shared map, and the registration function runs that map
 * for the forms it is given. The map holds no data of a particular annex, so it can serve several
 * PIT/M forms one after another.
 */
#include "engine/transfer/maps/FormMaps.h"

namespace vimo::transfer::maps {
namespace {

// Identification and year, the four sources of income wholly the parent's (pensions have no
// costs and no loss) with their totals, the same table for the sources both parents are
// entitled to (whose income and advances are totalled whole and halved), and the annex's
// totals. Every PIT/M of a person registers the same items.
constexpr FieldMapRow kPITMRows[] = {
    BU(u"101_1", u"skr.1/1", u"PITM.DaneIdentyfikacyjneOsobyFizycznej.SkreslenieNIP.Logiczny"),
    BU(u"102_1", u"skr.1/2", u"PITM.DaneIdentyfikacyjneOsobyFizycznej.SkresleniePESEL.Logiczny"),
    N(1, u"PITM.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznej.NumerIdentyfikacyjny"),
    N(2, u"PITM.Rok.Rok", u"PITM_Rok"),
    N(3, u"PITM.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst"),
    N(4, u"PITM.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznej.PierwszeImie"),
    N(5, u"PITM.DaneIdentyfikacyjneOsobyFizycznej.DataUr.Data",
      u"DaneIdentyfikacyjneOsobyFizycznej.DataUrodzenia"),
    N(6, u"PITM.PITM_PrzychRenty.Kwota"),
    N(7, u"PITM.PITM_DochodRenty.Kwota"),
    N(8, u"PITM.PITM_ZalRenty.Kwota"),
    N(9, u"PITM.PITM_PrzychNajem.Kwota"),
    N(10, u"PITM.PITM_KosztyNajem.Kwota"),
    N(11, u"PITM.PITM_DochodNajem.Kwota"),
    N(12, u"PITM.PITM_StrataNajem.Kwota"),
    N(13, u"PITM.PITM_ZalNajem.Kwota"),
    N(14, u"PITM.PITM_PrzychPrawa.Kwota"),
    N(15, u"PITM.PITM_KosztyPrawa.Kwota"),
    N(16, u"PITM.PITM_DochodPrawa.Kwota"),
    N(17, u"PITM.PITM_StrataPrawa.Kwota"),
    N(18, u"PITM.PITM_ZalPrawa.Kwota"),
    N(19, u"PITM.PITM_PrzychInneZrodla.Kwota"),
    N(20, u"PITM.PITM_KosztyInneZrodla.Kwota"),
    N(21, u"PITM.PITM_DochodInneZrodla.Kwota"),
    N(22, u"PITM.PITM_StrataInneZrodla.Kwota"),
    N(23, u"PITM.PITM_ZalInneZrodla.Kwota"),
    N(24, u"PITM.PITM_RazemKwotaPrzych.Kwota"),
    N(25, u"PITM.PITM_RazemKwotaKoszty.Kwota"),
    N(26, u"PITM.PITM_RazemKwotaDochod.Kwota"),
    N(27, u"PITM.PITM_RazemKwotaZal.Kwota"),
    N(28, u"PITM.PITM_PrzychRentyPrawObojRodz.Kwota"),
    N(29, u"PITM.PITM_DochodRentyPrawObojRodz.Kwota"),
    N(30, u"PITM.PITM_ZalRentyPrawObojRodz.Kwota"),
    N(31, u"PITM.PITM_PrzychNajemPrawObojRodz.Kwota"),
    N(32, u"PITM.PITM_KosztyNajemPrawObojRodz.Kwota"),
    N(33, u"PITM.PITM_DochodNajemPrawObojRodz.Kwota"),
    N(34, u"PITM.PITM_StrataNajemPrawObojRodz.Kwota"),
    N(35, u"PITM.PITM_ZalNajemPrawObojRodz.Kwota"),
    N(36, u"PITM.PITM_PrzychPrawaPrawObojRodz.Kwota"),
    N(37, u"PITM.PITM_KosztyPrawaPrawObojRodz.Kwota"),
    N(38, u"PITM.PITM_DochodPrawaPrawObojRodz.Kwota"),
    N(39, u"PITM.PITM_StrataPrawaPrawObojRodz.Kwota"),
    N(40, u"PITM.PITM_ZalPrawaPrawObojRodz.Kwota"),
    N(41, u"PITM.PITM_PrzychInneZrodlaPrawObojRodz.Kwota"),
    N(42, u"PITM.PITM_KosztyInneZrodlaPrawObojRodz.Kwota"),
    N(43, u"PITM.PITM_DochodInneZrodlaPrawObojRodz.Kwota"),
    N(44, u"PITM.PITM_StrataInneZrodlaPrawObojRodz.Kwota"),
    N(45, u"PITM.PITM_ZalInneZrodlaPrawObojRodz.Kwota"),
    N(46, u"PITM.PITM_RazemKwotaPrzychPrawObojRodz.Kwota"),
    N(47, u"PITM.PITM_RazemKwotaKosztyPrawObojRodz.Kwota"),
    N(48, u"PITM.PITM_RazemKwotaDochodCalyPrawObojRodz.Kwota"),
    N(49, u"PITM.PITM_RazemKwotaZalCalyPrawObojRodz.Kwota"),
    N(50, u"PITM.PITM_RazemKwotaDochodPolPrawObojRodz.Kwota"),
    N(51, u"PITM.PITM_RazemKwotaZalPolPrawObojRodz.Kwota"),
    N(52, u"PITM.PITM_RazemDochod.Kwota"),
    N(53, u"PITM.PITM_RazemZal.Kwota"),
};

} // namespace

// Positions 6 to 27 and 28 to 49 follow the same order, 22 apart: PITM_ZalNajem is 13 and its
// counterpart for both parents is 13 + 22 = 35. The halved totals 50 and 51 have no partner in the
// first block, so the step of 22 ends at 49.
const FieldMap& PITMFieldMap() {
    // One map is enough because the table has no rows marked for a year. It is made on first use,
    // and the constexpr rows behind it exist for the whole run.
    static const FieldMap map{u"PIT/M", u"PITM", kPITMRows};
    // Handed out as a const reference, so callers share the map and cannot change the rows for one
    // another.
    return map;
}

// Called with a different calcForm, this registers the same positions for another annex. Telling
// several annexes of one person apart is up to the forms passed in, because the map gives them
// identical symbols.
void RegisterPITMItems(TFormNode& calcForm, TDataTransferForm& form, MF missing) {
    // ContextOf is evaluated for this very calcForm on each call, so a context from an earlier
    // annex is not carried over to the next.
    RunFieldMap(PITMFieldMap(), calcForm, form, ContextOf(calcForm), missing);
}

} // namespace vimo::transfer::maps
