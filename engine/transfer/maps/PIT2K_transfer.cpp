/*
 * Pairs the item numbers and box symbols of the two-person PIT-2K annex with the data paths they
 * belong to, and runs that table for one form. The rows are constant data, PIT2KFieldMap wraps
 * them under the form's name and path prefix, and RegisterPIT2KItems hands the result to the
 * shared RunFieldMap. The tax year is not consulted here, so the same numbering is used whatever
 * year is set.
 */
#include "engine/transfer/maps/FormMaps.h"

namespace vimo::transfer::maps {
namespace {

// Both persons' identification, the kind of investment as the four bits of item 9, the
// expenses, years and credit, the signatures. The annex names no tax year.
constexpr FieldMapRow kPIT2KRows[] = {
    BU(u"101_1", u"skr.1/1",
       u"PIT2K.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.SkreslenieNIP.Logiczny"),
    BU(u"102_1", u"skr.1/2",
       u"PIT2K.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.SkresleniePESEL.Logiczny"),
    N(1, u"PIT2K.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst",
      u"Podatnik.DaneIdentyfikacyjneOsobyFizycznej.NumerIdentyfikacyjny"),
    BU(u"103_1", u"skr.2/1",
       u"PIT2K.Malzonek.DaneIdentyfikacyjneOsobyFizycznej.SkreslenieNIP.Logiczny"),
    BU(u"104_1", u"skr.2/2",
       u"PIT2K.Malzonek.DaneIdentyfikacyjneOsobyFizycznej.SkresleniePESEL.Logiczny"),
    N(2, u"PIT2K.Malzonek.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst",
      u"Malzonek.DaneIdentyfikacyjneOsobyFizycznej.NumerIdentyfikacyjny"),
    N(3, u"PIT2K.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst"),
    N(4, u"PIT2K.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst",
      u"Podatnik.DaneIdentyfikacyjneOsobyFizycznej.PierwszeImie"),
    N(5, u"PIT2K.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.DataUr.Data",
      u"Podatnik.DaneIdentyfikacyjneOsobyFizycznej.DataUrodzenia"),
    N(6, u"PIT2K.Malzonek.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst"),
    N(7, u"PIT2K.Malzonek.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst",
      u"Malzonek.DaneIdentyfikacyjneOsobyFizycznej.PierwszeImie"),
    N(8, u"PIT2K.Malzonek.DaneIdentyfikacyjneOsobyFizycznej.DataUr.Data",
      u"Malzonek.DaneIdentyfikacyjneOsobyFizycznej.DataUrodzenia"),
    B(u"9_1", u"PIT2K.PIT2K_RodzajInwestycji.BudowaBudynkuMieszkaln.Logiczny"),
    B(u"9_2", u"PIT2K.PIT2K_RodzajInwestycji.WniesienieWkladuBudowlanegoLubMieszkaniow.Logiczny"),
    B(u"9_3", u"PIT2K.PIT2K_RodzajInwestycji.ZakupNowoWybudowBudynMieszkLubLokMieszk.Logiczny"),
    B(u"9_4", u"PIT2K.PIT2K_RodzajInwestycji.NadbudLubRozbudBudynNaCeleMieszkLubPrzebud.Logiczny"),
    N(10, u"PIT2K.PIT2K_PoniesioneWydatki.Kwota"),
    N(11, u"PIT2K.PIT2K_PoniesioneWydatkiVAT.Kwota"),
    N(12, u"PIT2K.PIT2K_RokRozpoczeciaBudowy.Rok"),
    N(13, u"PIT2K.PIT2K_RokZakonczeniaBudowy.Rok"),
    N(14, u"PIT2K.PIT2K_RokKredytu.Rok"),
    N(15, u"PIT2K.PIT2K_KwotaKredytu.Kwota"),
    N(16, u"PIT2K.Podatnik.PIT2K_Podpis.Tekst"),
    N(17, u"PIT2K.Malzonek.PIT2K_Podpis.Tekst"),
    N(18, u"PIT2K.PIT2K_ImieNazwiskoPelnomocnika.Tekst"),
};

} // namespace

// Built on the first call and returned by reference afterwards, so callers share a single map that
// lasts until the program ends. The rows are a namespace-level constant and outlive it.
const FieldMap& PIT2KFieldMap() {
    static const FieldMap map{u"PIT-2K", u"PIT2K", kPIT2KRows};
    return map;
}

// Holds no logic of its own: the context is derived from the same calcForm that is passed on, so
// the two cannot disagree, and missing goes through unread. A new item therefore needs just a row
// in the table, not a change here.
void RegisterPIT2KItems(TFormNode& calcForm, TDataTransferForm& form, MF missing) {
    RunFieldMap(PIT2KFieldMap(), calcForm, form, ContextOf(calcForm), missing);
}

} // namespace vimo::transfer::maps
