/*
 * Ties the positions of the PIT-16A form to dotted field paths, and runs that table when a
 * transfer form is filled from a calculation form. Control enters at RegisterPIT16AItems, which
 * fetches the map through PIT16AFieldMap and passes it on to RunFieldMap with both forms. The rows
 * are constant data and the map built from them is the one piece of lasting state here, so a
 * change to a position or path belongs in the table and not in the functions.
 */
#include "engine/transfer/maps/FormMaps.h"

namespace vimo::transfer::maps {
namespace {

// The shared head of the two declarations (identification, document number, year, tax office,
// purpose of filing, name), then the contribution paid and deducted month by month: month m
// paid at 8 + 2m, deducted at 9 + 2m. Numbers 2 and 3 are not positions of the form.
constexpr FieldMapRow kPIT16ARows[] = {
    N(1, u"PIT16A.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznej.NumerIdentyfikacyjny"),
    AL(u"NumerIdentPodatnika"),
    NU(600, u"2. Nr dok", u"PIT16A.NrDokumentu.Tekst", u"*1"),
    N(4, u"PIT16A.Rok.Rok", u"PIT16A_Rok"),
    N(5, u"PIT16A.PIT16A_US.Tekst"),
    AL(u"UrzadSkarbowy"),
    B(u"6_1", u"PIT16A.PIT16A_CelZlozenia.ZlozenieDeklaracji.Logiczny",
      u"PIT16A_CelZlozeniaFormularza.#1"),
    B(u"6_2", u"PIT16A.PIT16A_CelZlozenia.KorektaDeklaracji.Logiczny",
      u"PIT16A_CelZlozeniaFormularza.#2"),
    N(7, u"PIT16A.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst"),
    AL(u"NazwiskoPodatnika"),
    N(8, u"PIT16A.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznej.PierwszeImie"),
    AL(u"ImiePodatnika"),
    N(9, u"PIT16A.DaneIdentyfikacyjneOsobyFizycznej.DataUr.Data",
      u"DaneIdentyfikacyjneOsobyFizycznej.DataUrodzenia"),
    AL(u"DataUrPodatnika"),
    // The months are nodes of one class each, in month order.
    N(10, u"PIT16A.PIT16A_ZaplaconaKwotaSkladki01.Kwota", u"PIT16A_ZaplaconaKwotaSkladki[1]"),
    N(11, u"PIT16A.PIT16A_OdliczonaKwotaSkladki01.Kwota", u"PIT16A_OdliczonaKwotaSkladki[1]"),
    N(12, u"PIT16A.PIT16A_ZaplaconaKwotaSkladki02.Kwota", u"PIT16A_ZaplaconaKwotaSkladki[2]"),
    N(13, u"PIT16A.PIT16A_OdliczonaKwotaSkladki02.Kwota", u"PIT16A_OdliczonaKwotaSkladki[2]"),
    N(14, u"PIT16A.PIT16A_ZaplaconaKwotaSkladki03.Kwota", u"PIT16A_ZaplaconaKwotaSkladki[3]"),
    N(15, u"PIT16A.PIT16A_OdliczonaKwotaSkladki03.Kwota", u"PIT16A_OdliczonaKwotaSkladki[3]"),
    N(16, u"PIT16A.PIT16A_ZaplaconaKwotaSkladki04.Kwota", u"PIT16A_ZaplaconaKwotaSkladki[4]"),
    N(17, u"PIT16A.PIT16A_OdliczonaKwotaSkladki04.Kwota", u"PIT16A_OdliczonaKwotaSkladki[4]"),
    N(18, u"PIT16A.PIT16A_ZaplaconaKwotaSkladki05.Kwota", u"PIT16A_ZaplaconaKwotaSkladki[5]"),
    N(19, u"PIT16A.PIT16A_OdliczonaKwotaSkladki05.Kwota", u"PIT16A_OdliczonaKwotaSkladki[5]"),
    N(20, u"PIT16A.PIT16A_ZaplaconaKwotaSkladki06.Kwota", u"PIT16A_ZaplaconaKwotaSkladki[6]"),
    N(21, u"PIT16A.PIT16A_OdliczonaKwotaSkladki06.Kwota", u"PIT16A_OdliczonaKwotaSkladki[6]"),
    N(22, u"PIT16A.PIT16A_ZaplaconaKwotaSkladki07.Kwota", u"PIT16A_ZaplaconaKwotaSkladki[7]"),
    N(23, u"PIT16A.PIT16A_OdliczonaKwotaSkladki07.Kwota", u"PIT16A_OdliczonaKwotaSkladki[7]"),
    N(24, u"PIT16A.PIT16A_ZaplaconaKwotaSkladki08.Kwota", u"PIT16A_ZaplaconaKwotaSkladki[8]"),
    N(25, u"PIT16A.PIT16A_OdliczonaKwotaSkladki08.Kwota", u"PIT16A_OdliczonaKwotaSkladki[8]"),
    N(26, u"PIT16A.PIT16A_ZaplaconaKwotaSkladki09.Kwota", u"PIT16A_ZaplaconaKwotaSkladki[9]"),
    N(27, u"PIT16A.PIT16A_OdliczonaKwotaSkladki09.Kwota", u"PIT16A_OdliczonaKwotaSkladki[9]"),
    N(28, u"PIT16A.PIT16A_ZaplaconaKwotaSkladki10.Kwota", u"PIT16A_ZaplaconaKwotaSkladki[10]"),
    N(29, u"PIT16A.PIT16A_OdliczonaKwotaSkladki10.Kwota", u"PIT16A_OdliczonaKwotaSkladki[10]"),
    N(30, u"PIT16A.PIT16A_ZaplaconaKwotaSkladki11.Kwota", u"PIT16A_ZaplaconaKwotaSkladki[11]"),
    N(31, u"PIT16A.PIT16A_OdliczonaKwotaSkladki11.Kwota", u"PIT16A_OdliczonaKwotaSkladki[11]"),
    N(32, u"PIT16A.PIT16A_ZaplaconaKwotaSkladki12.Kwota", u"PIT16A_ZaplaconaKwotaSkladki[12]"),
    N(33, u"PIT16A.PIT16A_OdliczonaKwotaSkladki12.Kwota", u"PIT16A_OdliczonaKwotaSkladki[12]"),
    N(34, u"PIT16A.PIT16A_SkladkaArt27bUst1Pkt2.Kwota"),
    N(35, u"PIT16A.PIT16A_PodpisPodatnika.Tekst"),
    N(36, u"PIT16A.PIT16A_ImieNazwiskoPelnomocnika.Tekst"),
};

} // namespace

// The map is a function-local static: the first call builds it, and later calls return a reference
// to the same object, so callers may keep that reference while the program runs. Since C++11 that
// first construction is also guarded when several threads arrive together.
const FieldMap& PIT16AFieldMap() {
    // The second string, PIT16A, is also the leading segment of the full paths in the rows, so the
    // two must change together. Month rows follow the same arithmetic throughout: March (m = 3) is
    // paid at 14 and deducted at 15, and December ends the run at 32 and 33, directly before 34.
    // The month is zero-padded in the first path (03) but plain in the bracketed one ([3]).
    static const FieldMap map{u"PIT-16A", u"PIT16A", kPIT16ARows};
    return map;
}

// Both forms come in as non-const references, so they must exist for the whole call, and nothing
// from them is stored in this file. There is no return value, so a caller learns of the outcome
// through the arguments it passed.
void RegisterPIT16AItems(TFormNode& calcForm, TDataTransferForm& form, MF missing) {
    // The context is taken from the same calcForm that is handed over as the source, which keeps
    // the two in step. The missing argument goes through unchanged, so its handling is decided in
    // RunFieldMap.
    RunFieldMap(PIT16AFieldMap(), calcForm, form, ContextOf(calcForm), missing);
}

} // namespace vimo::transfer::maps
