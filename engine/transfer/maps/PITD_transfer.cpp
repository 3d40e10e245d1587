/*
 * Ties the positions of the PIT/D annex to paths in the calculated form, with a map that can
 * depend on the year. The table is written once for all years, and a row meant for a limited case
 * is marked in place, as 7a is with Only2016. PITDFieldMap keeps a YearFieldMap made from that
 * table and asks it for the current map on each call. RegisterPITDItems goes through the same
 * function, so a registration and a direct lookup made under the same conditions choose in the
 * same way.
 */
#include "engine/transfer/maps/FormMaps.h"
#include "engine/transfer/maps/YearMaps.h"

namespace vimo::transfer::maps {
namespace {

// Both persons' identification, then the deductions from income and from tax, the amounts per
// kind of return and person last in each part.
constexpr FieldMapRow kPITDRows[] = {
    BU(u"101_1", u"skr.1/1",
       u"PITD.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.SkreslenieNIP.Logiczny"),
    BU(u"102_1", u"skr.1/2",
       u"PITD.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.SkresleniePESEL.Logiczny"),
    N(1, u"PITD.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst",
      u"Podatnik.DaneIdentyfikacyjneOsobyFizycznej.NumerIdentyfikacyjny"),
    BU(u"103_1", u"skr.2/1",
       u"PITD.Malzonek.DaneIdentyfikacyjneOsobyFizycznej.SkreslenieNIP.Logiczny"),
    BU(u"104_1", u"skr.2/2",
       u"PITD.Malzonek.DaneIdentyfikacyjneOsobyFizycznej.SkresleniePESEL.Logiczny"),
    N(2, u"PITD.Malzonek.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst",
      u"Malzonek.DaneIdentyfikacyjneOsobyFizycznej.NumerIdentyfikacyjny"),
    N(3, u"PITD.Rok.Rok"),
    N(4, u"PITD.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst"),
    N(5, u"PITD.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst",
      u"Podatnik.DaneIdentyfikacyjneOsobyFizycznej.PierwszeImie"),
    N(6, u"PITD.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.DataUr.Data",
      u"Podatnik.DaneIdentyfikacyjneOsobyFizycznej.DataUrodzenia"),
    N(7, u"PITD.Malzonek.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst"),
    Only2016(S(u"7a", u"PITD.PITD_OrzeczenieSeparacji.Logiczny")),
    N(8, u"PITD.Malzonek.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst",
      u"Malzonek.DaneIdentyfikacyjneOsobyFizycznej.PierwszeImie"),
    N(9, u"PITD.Malzonek.DaneIdentyfikacyjneOsobyFizycznej.DataUr.Data",
      u"Malzonek.DaneIdentyfikacyjneOsobyFizycznej.DataUrodzenia"),
    N(10, u"PITD.PITD_OdliczOdDoch_Odsetki.Kwota"),
    S(u"10a", u"PITD.PITD_OdliczOdDoch_Odsetki.PITD_ppRokZakonczeniaInwestycji.Rok"),
    S(u"10b", u"PITD.PITD_OdliczOdDoch_Odsetki.PITD_ppKwotaKredytu.Kwota"),
    S(u"10c", u"PITD.PITD_OdliczOdDoch_Odsetki.PITD_ppKwotaZaplaconychOdsetek.Kwota"),
    S(u"10d", u"PITD.PITD_OdliczOdDoch_Odsetki.PITD_ppKwotaKredytuNaWydatkiNiePodlOdlicz.Kwota"),
    S(u"10e", u"PITD.PITD_OdliczOdDoch_Odsetki.PITD_ppLacznaKwotaPoniesionychWydatkow.Kwota"),
    S(u"10f", u"PITD.PITD_OdliczOdDoch_Odsetki.PITD_ppKwotaUlgiObliczonaSamodzielnie.Kwota"),
    N(11, u"PITD.PITD_OdliczOdDoch_Odsetki_PIT28.Kwota"),
    N(12, u"PITD.PITD_OdliczOdDoch_Odsetki_PIT36PIT37.Kwota"),
    N(13, u"PITD.Podatnik.PITD_KwotaOdliczOdDoch_Odsetki_PIT28.Kwota"),
    N(14, u"PITD.Malzonek.PITD_KwotaOdliczOdDoch_Odsetki_PIT28.Kwota"),
    N(15, u"PITD.Podatnik.PITD_KwotaOdliczOdDoch_Odsetki_PIT36PIT37.Kwota"),
    N(16, u"PITD.Malzonek.PITD_KwotaOdliczOdDoch_Odsetki_PIT36PIT37.Kwota"),
    N(17, u"PITD.PITD_WydatkiMieszkaniowe_opis.Tekst"),
    N(18, u"PITD.PITD_WydatkiMieszkaniowe.Kwota"),
    S(u"18a", u"PITD.PITD_WydatkiMieszkaniowe.PITD_ppPrzyslugujacyLimitOdliczen.Kwota"),
    S(u"18b", u"PITD.PITD_WydatkiMieszkaniowe.PITD_ppWykorzystanyLimitOdliczen.Kwota"),
    S(u"18c", u"PITD.PITD_WydatkiMieszkaniowe.PITD_ppPoniesioneWydatkiMieszkaniowe.Kwota"),
    N(19, u"PITD.PITD_OdliczBezPokryciaWDochodzie.Kwota"),
    N(20, u"PITD.PITD_OgolemDoOdliczeniaOdDochodu.Kwota"),
    N(21, u"PITD.PITD_OdliczOdDoch_PrawaNabyte_PIT28.Kwota"),
    N(22, u"PITD.PITD_OdliczOdDoch_PrawaNabyte_PIT36PIT37.Kwota"),
    N(23, u"PITD.Podatnik.PITD_KwotaOdliczOdDoch_PrawaNabyte_PIT28.Kwota"),
    N(24, u"PITD.Malzonek.PITD_KwotaOdliczOdDoch_PrawaNabyte_PIT28.Kwota"),
    N(25, u"PITD.Podatnik.PITD_KwotaOdliczOdDoch_PrawaNabyte_PIT36PIT37.Kwota"),
    N(26, u"PITD.Malzonek.PITD_KwotaOdliczOdDoch_PrawaNabyte_PIT36PIT37.Kwota"),
    N(27, u"PITD.PITD_KwotaOdliczOdPodatku_KasaMieszkaniowa.Kwota"),
    S(u"27a",
      u"PITD.PITD_KwotaOdliczOdPodatku_KasaMieszkaniowa.PITD_ppWykorzystanyLimit_KasaMieszk.Kwota"),
    S(u"27b", u"PITD.PITD_KwotaOdliczOdPodatku_KasaMieszkaniowa.PITD_ppKwotaDalszychWydatkow_"
              u"KasaMieszk.Kwota"),
    S(u"27c", u"PITD.PITD_KwotaOdliczOdPodatku_KasaMieszkaniowa.PITD_ppKwotaSplaconychOdsetek_"
              u"KasaMieszk.Kwota"),
    N(28, u"PITD.PITD_KwotaOdliczBezPokryciaWLatachUbieglych.Kwota"),
    N(29, u"PITD.PITD_OgolemDoOdliczeniaOdPodatku.Kwota"),
    N(30, u"PITD.PITD_OdliczOdPod_PIT28.Kwota"),
    N(31, u"PITD.PITD_OdliczOdPod_PIT36PIT37.Kwota"),
    N(32, u"PITD.Podatnik.PITD_KwotaOdliczOdPod_PIT28.Kwota"),
    N(33, u"PITD.Malzonek.PITD_KwotaOdliczOdPod_PIT28.Kwota"),
    N(34, u"PITD.Podatnik.PITD_KwotaOdliczOdPod_PIT36PIT37.Kwota"),
    N(35, u"PITD.Malzonek.PITD_KwotaOdliczOdPod_PIT36PIT37.Kwota"),
};

} // namespace

// Takes no year argument: the choice is left to YearFieldMap::current(), so it rests on state
// outside this function. A caller that keeps the returned reference keeps the choice made at the
// time of its call, and has to call again to have the choice made anew.
const FieldMap& PITDFieldMap() {
    // The YearFieldMap is built once, from the full table including the marked row 7a. Being
    // static, it is still there after the return, which a reference obtained through it may depend
    // on. A new row limited to one year belongs in the same table with its marker, at its place
    // among the others, not in a second table.
    static const YearFieldMap maps{u"PIT/D", u"PITD", kPITDRows};
    // Asked on each call and not stored in a static of its own. Keeping the first answer would fix
    // the choice of map for the rest of the run, even if the current year changed later.
    return maps.current();
}

// Registers the PIT/D positions of one calculated form, using the map that is current at the
// moment of the call. Code that sets the year therefore has to run before this, since nothing here
// looks at the choice again afterwards.
void RegisterPITDItems(TFormNode& calcForm, TDataTransferForm& form, MF missing) {
    // The map is fetched inside the call and not held between registrations, so two registrations
    // in one run can work with different maps. Node and context both come from calcForm, and
    // missing goes through as received.
    RunFieldMap(PITDFieldMap(), calcForm, form, ContextOf(calcForm), missing);
}

} // namespace vimo::transfer::maps
