/*
 * Holds the position table of the PIT-19A form and the two functions that expose it and run it.
 * RegisterPIT19AItems passes the shared map, the calculation form and the transfer form to
 * RunFieldMap, so the form's specifics sit in the rows. The table opens like the PIT-16A one up to
 * position 9 and then goes its own way, so a change to the common head has to be made in both
 * tables.
 */
#include "engine/transfer/maps/FormMaps.h"

namespace vimo::transfer::maps {
namespace {

// The shared head of the two declarations, then the address where the pastoral function is
// performed (10-19): the person's own address aliases name it, as the declaration states no
// home address. Then the contribution paid and deducted per quarter and in total.
constexpr FieldMapRow kPIT19ARows[] = {
    N(1, u"PIT19A.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznej.NumerIdentyfikacyjny"),
    AL(u"NumerIdentPodatnika"),
    NU(600, u"2. Nr dok", u"PIT19A.NrDokumentu.Tekst", u"*1"),
    N(4, u"PIT19A.Rok.Rok", u"PIT19A_Rok"),
    N(5, u"PIT19A.PIT19A_US.Tekst"),
    AL(u"UrzadSkarbowy"),
    B(u"6_1", u"PIT19A.PIT19A_CelZlozenia.ZlozenieDeklaracji.Logiczny",
      u"PIT19A_CelZlozeniaFormularza.#1"),
    B(u"6_2", u"PIT19A.PIT19A_CelZlozenia.KorektaDeklaracji.Logiczny",
      u"PIT19A_CelZlozeniaFormularza.#2"),
    N(7, u"PIT19A.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst"),
    AL(u"NazwiskoPodatnika"),
    N(8, u"PIT19A.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznej.PierwszeImie"),
    AL(u"ImiePodatnika"),
    N(9, u"PIT19A.DaneIdentyfikacyjneOsobyFizycznej.DataUr.Data",
      u"DaneIdentyfikacyjneOsobyFizycznej.DataUrodzenia"),
    AL(u"DataUrPodatnika"),
    N(10, u"PIT19A.PIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim.Kraj.Tekst"),
    AL(u"KrajPodatnika"),
    N(11, u"PIT19A.PIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim.Wojewodztwo.Tekst"),
    AL(u"WojPodatnika"),
    N(12, u"PIT19A.PIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim.Powiat.Tekst"),
    AL(u"PowPodatnika"),
    N(13, u"PIT19A.PIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim.Gmina.Tekst"),
    AL(u"GmiPodatnika"),
    N(14, u"PIT19A.PIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim.Ulica.Tekst"),
    AL(u"UliPodatnika"),
    N(15, u"PIT19A.PIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim.NrDomu.Tekst"),
    AL(u"NrDPodatnika"),
    N(16, u"PIT19A.PIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim.NrLokalu.Tekst"),
    AL(u"NrLPodatnika"),
    N(17, u"PIT19A.PIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim.Miejscowosc.Tekst"),
    AL(u"MiePodatnika"),
    N(18, u"PIT19A.PIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim.KodPocztowy.Tekst"),
    AL(u"KodPPodatnika"),
    N(19, u"PIT19A.PIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim.Poczta.Tekst"),
    AL(u"PocPodatnika"),
    N(20, u"PIT19A.PIT19A_ZaplaconaKwotaSkladkiIKw.Kwota"),
    N(21, u"PIT19A.PIT19A_ZaplaconaKwotaSkladkiIIKw.Kwota"),
    N(22, u"PIT19A.PIT19A_ZaplaconaKwotaSkladkiIIIKw.Kwota"),
    N(23, u"PIT19A.PIT19A_ZaplaconaKwotaSkladkiIVKw.Kwota"),
    N(24, u"PIT19A.PIT19A_ZaplaconaKwotaSkladkiRazem.Kwota"),
    N(25, u"PIT19A.PIT19A_OdliczonaKwotaSkladkiIKw.Kwota"),
    N(26, u"PIT19A.PIT19A_OdliczonaKwotaSkladkiIIKw.Kwota"),
    N(27, u"PIT19A.PIT19A_OdliczonaKwotaSkladkiIIIKw.Kwota"),
    N(28, u"PIT19A.PIT19A_OdliczonaKwotaSkladkiIVKw.Kwota"),
    N(29, u"PIT19A.PIT19A_OdliczonaKwotaSkladkiRazem.Kwota"),
    N(30, u"PIT19A.PIT19A_SkladkaArt27bUst1Pkt2.Kwota"),
    N(31, u"PIT19A.PIT19A_PodpisPodatnika.Tekst"),
    N(32, u"PIT19A.PIT19A_ImieNazwiskoPelnomocnika.Tekst"),
};

} // namespace

// Built on the first call and shared by later ones, so the returned reference stays good after the
// function ends and repeated transfers do not rebuild the map.
const FieldMap& PIT19AFieldMap() {
    // Contributions are grouped by kind here, not alternated as in PIT-16A: quarter q is paid at
    // 19 + q and deducted at 24 + q, with the totals at 24 and 29. The third quarter is thus paid
    // at 22 and deducted at 27, and a deducted amount sits 5 above its paid one, the totals
    // included. Moving one of the groups shifts that distance.
    static const FieldMap map{u"PIT-19A", u"PIT19A", kPIT19ARows};
    return map;
}

// Has the same parameters as the other Register functions in these maps, so a caller can treat the
// forms alike. The map is chosen by the function's own body and not by looking at calcForm, so the
// caller must pass a calculation form that belongs to PIT-19A.
void RegisterPIT19AItems(TFormNode& calcForm, TDataTransferForm& form, MF missing) {
    // ContextOf reads from the calcForm that also serves as the source. C++ does not fix the order
    // in which these arguments are evaluated, so building the map must not come to depend on
    // ContextOf having run first.
    RunFieldMap(PIT19AFieldMap(), calcForm, form, ContextOf(calcForm), missing);
}

} // namespace vimo::transfer::maps
