/*
 * Ties position numbers of the PIT/Z annex to dotted paths in its form tree and registers the
 * resulting items on a data transfer form. The table is plain constant data; one accessor wraps it
 * as a map, and the registrar hands that map, the form and its context to the shared RunFieldMap.
 * Numbers with a letter go one node deeper than the plain number: 6 ends in
 * PITZ_WszystkiePrzychody.Kwota, while 6a steps through PITZ_ppKrajWszystkiePrzychody and 6b
 * through PITZ_ppZagrWszystkiePrzychody before reaching Kwota. A changed node name therefore has
 * to be changed in the lettered rows as well as in the plain one.
 */
#include "engine/transfer/maps/FormMaps.h"

namespace vimo::transfer::maps {
namespace {

// Identification, then business income with its exempt part (6-22) and the additions of
// art. 44 ust. 7f (23-35). Each entry's node lies in a group node of its section that the paths
// leave out; the resolver finds it below the group by class.
constexpr FieldMapRow kPITZRows[] = {
    N(1, u"PITZ.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznej.NumerIdentyfikacyjny"),
    N(2, u"PITZ.Rok.Rok", u"PITZ_Rok"),
    N(3, u"PITZ.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst"),
    N(4, u"PITZ.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznej.PierwszeImie"),
    N(5, u"PITZ.DaneIdentyfikacyjneOsobyFizycznej.DataUr.Data",
      u"DaneIdentyfikacyjneOsobyFizycznej.DataUrodzenia"),
    N(6, u"PITZ.PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej.PITZ_WszystkiePrzychody."
         u"Kwota"),
    S(u"6a", u"PITZ.PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej.PITZ_"
             u"WszystkiePrzychody.PITZ_ppKrajWszystkiePrzychody.Kwota"),
    S(u"6b", u"PITZ.PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej.PITZ_"
             u"WszystkiePrzychody.PITZ_ppZagrWszystkiePrzychody.Kwota"),
    N(7,
      u"PITZ.PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej.PITZ_WszystkieKoszty.Kwota"),
    S(u"7a", u"PITZ.PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej.PITZ_WszystkieKoszty."
             u"PITZ_ppKrajWszystkieKoszty.Kwota"),
    S(u"7b", u"PITZ.PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej.PITZ_WszystkieKoszty."
             u"PITZ_ppZagrWszystkieKoszty.Kwota"),
    N(8,
      u"PITZ.PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej.PITZ_WszystkieDochody.Kwota"),
    N(9,
      u"PITZ.PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej.PITZ_WszystkieStraty.Kwota"),
    N(10, u"PITZ.PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej.PITZ_"
          u"PrzychodyNiezwolnione.Kwota"),
    N(11, u"PITZ.PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej.PITZ_KosztyNiezwolnione."
          u"Kwota"),
    N(12, u"PITZ.PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej.PITZ_DochodyNiezwolnione."
          u"Kwota"),
    N(13, u"PITZ.PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej.PITZ_StratyNiezwolnione."
          u"Kwota"),
    N(14, u"PITZ.PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej.PITZ_PrzychodyZwolnione."
          u"Kwota"),
    N(15,
      u"PITZ.PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej.PITZ_KosztyZwolnione.Kwota"),
    N(16,
      u"PITZ.PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej.PITZ_DochodyZwolnione.Kwota"),
    N(17,
      u"PITZ.PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej.PITZ_StratyZwolnione.Kwota"),
    N(18, u"PITZ.PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej.PITZ_LacznyPrzych.Kwota"),
    S(u"18a", u"PITZ.PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej.PITZ_LacznyPrzych."
              u"PITZ_ppKrajLacznyPrzych.Kwota"),
    S(u"18b", u"PITZ.PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej.PITZ_LacznyPrzych."
              u"PITZ_ppZagrLacznyPrzych.Kwota"),
    N(19, u"PITZ.PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej.PITZ_LaczneKoszty.Kwota"),
    S(u"19a", u"PITZ.PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej.PITZ_LaczneKoszty."
              u"PITZ_ppKrajLaczneKoszty.Kwota"),
    S(u"19b", u"PITZ.PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej.PITZ_LaczneKoszty."
              u"PITZ_ppZagrLaczneKoszty.Kwota"),
    N(20, u"PITZ.PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej.PITZ_LacznyDochod.Kwota"),
    N(21, u"PITZ.PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej.PITZ_LacznaStrata.Kwota"),
    N(22, u"PITZ.PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej.PITZ_"
          u"LacznyDochodObjetyZwolnieniem.Kwota"),
    N(23, u"PITZ.PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy.PITZ_PrzychodZPITB.Kwota"),
    S(u"23a", u"PITZ.PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy.PITZ_PrzychodZPITB."
              u"PITZ_ppKrajPrzychodZPITB.Kwota"),
    S(u"23b", u"PITZ.PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy.PITZ_PrzychodZPITB."
              u"PITZ_ppZagrPrzychodZPITB.Kwota"),
    N(24, u"PITZ.PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy.PITZ_KosztyZPITB.Kwota"),
    S(u"24a", u"PITZ.PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy.PITZ_KosztyZPITB.PITZ_"
              u"ppKrajKosztyZPITB.Kwota"),
    S(u"24b", u"PITZ.PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy.PITZ_KosztyZPITB.PITZ_"
              u"ppZagrKosztyZPITB.Kwota"),
    N(25, u"PITZ.PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy.PITZ_DochodZPITB.Kwota"),
    N(26, u"PITZ.PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy.PITZ_StrataZPITB.Kwota"),
    N(27, u"PITZ.PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy.PITZ_RokObjetyZwolnieniem."
          u"Rok"),
    N(28, u"PITZ.PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy.PITZ_"
          u"KwotaSplatyKredytuPodatkowego.Kwota"),
    N(29, u"PITZ.PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy.PITZ_StrataDGArt44Ust7f."
          u"Kwota"),
    N(30, u"PITZ.PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy.PITZ_"
          u"DochPodlegajacyDolDoDGArt44ust7f.Kwota"),
    N(31, u"PITZ.PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy.PITZ_"
          u"DochDGPoDoliczeniuArt44Ust7f.Kwota"),
    N(32, u"PITZ.PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy.PITZ_"
          u"LacznyPrzychArt44Ust7f.Kwota"),
    S(u"32a", u"PITZ.PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy.PITZ_"
              u"LacznyPrzychArt44Ust7f.PITZ_ppKrajLacznyPrzychArt44Ust7f.Kwota"),
    S(u"32b", u"PITZ.PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy.PITZ_"
              u"LacznyPrzychArt44Ust7f.PITZ_ppZagrLacznyPrzychArt44Ust7f.Kwota"),
    N(33, u"PITZ.PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy.PITZ_"
          u"LaczneKosztyArt44Ust7f.Kwota"),
    S(u"33a", u"PITZ.PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy.PITZ_"
              u"LaczneKosztyArt44Ust7f.PITZ_ppKrajLaczneKosztyArt44Ust7f.Kwota"),
    S(u"33b", u"PITZ.PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy.PITZ_"
              u"LaczneKosztyArt44Ust7f.PITZ_ppZagrLaczneKosztyArt44Ust7f.Kwota"),
    N(34, u"PITZ.PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy.PITZ_"
          u"LacznyDochodArt44Ust7f.Kwota"),
    N(35, u"PITZ.PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy.PITZ_"
          u"LacznaStrataArt44Ust7f.Kwota"),
};

} // namespace

// Gives the one map of PIT/Z, shared by the registrar below and by OwnFieldMapOf, which passes its
// address on. Both must see the same rows, so a new position is added to the table and nowhere
// else. The second text, PITZ, is also the first segment of every registered path in the table.
// Rows 1, 2, 4 and 5 carry a further path without that root, because the node is named differently
// there: row 4 registers Imie but names PierwszeImie as the node.
const FieldMap& PITZFieldMap() {
    // Built on the first call and kept until the program ends, so a reference or pointer to it
    // stays valid between calls. The language makes this first construction happen once even when
    // several threads arrive together. Being local, the map also does not depend on the order in
    // which other source files initialise their globals.
    static const FieldMap map{u"PIT/Z", u"PITZ", kPITZRows};
    return map;
}

// Registers the PIT/Z positions of one form. RegisterFormItemsOf comes here when the form's class
// name is exactly TPITZ; the class is not checked again, so a direct caller must pass a form of
// that kind itself. Nothing is returned, and the dispatcher reports the kind as handled once this
// call comes back.
void RegisterPITZItems(TFormNode& calcForm, TDataTransferForm& form, MF missing) {
    // The context is taken from the same calcForm that the map is run on, so the two cannot
    // describe different forms. The missing argument goes through untouched, which leaves the
    // treatment of absent nodes to the caller's choice and to RunFieldMap. No ItemsMade value is
    // given, unlike in the registrars of RegisterFormItems.cpp, so the default of RunFieldMap
    // applies.
    RunFieldMap(PITZFieldMap(), calcForm, form, ContextOf(calcForm), missing);
}

} // namespace vimo::transfer::maps
