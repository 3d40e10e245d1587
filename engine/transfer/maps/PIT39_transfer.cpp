/*
 * Does for the PIT-39 return what its PIT-38 counterpart does: a constant table links item numbers
 * to paths in the form tree, PIT39FieldMap wraps the table in a map, and RegisterPIT39Items runs
 * that map on one form. No row here is limited to a year, so a single plain map serves each call
 * and there is no step that picks one. Names without a number, such as OPP_KRS below item 51,
 * depend on their position in the table, and so do the two SELF rows, which carry no arguments at
 * all.
 */
#include "engine/transfer/maps/FormMaps.h"

namespace vimo::transfer::maps {
namespace {

// Identification and address, revenue, costs and depreciation, income and the housing
// exemption, tax, flat-rate taxes, settlement, the twelve months of the flat tax (the table's
// own month fields), the organisation and the closing positions. Unlike PIT-38, item 6 has no
// alias of its own. The identification rows name the return's own identification node, since a
// PIT/ZG below the return holds a node of the plainer class that the path's words name.
constexpr FieldMapRow kPIT39Rows[] = {
    BU(u"101_1", u"skr.1/1", u"PIT39.DaneIdentyfikacyjneOsobyFizycznej.SkreslenieNIP.Logiczny",
       u"DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania.SkreslenieNIP"),
    BU(u"102_1", u"skr.1/2", u"PIT39.DaneIdentyfikacyjneOsobyFizycznej.SkresleniePESEL.Logiczny",
       u"DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania.SkresleniePESEL"),
    N(1, u"PIT39.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania.NumerIdentyfikacyjny"),
    AL(u"NumerIdentPodatnika"),
    NU(600, u"2. Nr dok", u"PIT39.NrDokumentu.Tekst", u"*1"),
    N(4, u"PIT39.Rok.Rok", u"PIT39_Rok"),
    N(5, u"PIT39.UrzadAdresowaniaZeznRocznPIT.Tekst", u"UrzadSkarbowy"),
    AL(u"UrzadSkarbowy"),
    B(u"6_1", u"PIT39.CelZlozenia.ZlozenieZeznania.Logiczny"),
    B(u"6_2", u"PIT39.CelZlozenia.KorektaZeznania.Logiczny"),
    N(7, u"PIT39.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania.Nazwisko"),
    AL(u"NazwiskoPodatnika"),
    N(8, u"PIT39.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania.PierwszeImie"),
    AL(u"ImiePodatnika"),
    N(9, u"PIT39.DaneIdentyfikacyjneOsobyFizycznej.DataUr.Data",
      u"DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania.DataUrodzenia"),
    AL(u"DataUrPodatnika"),
    N(10, u"PIT39.AdresOsobyFizycznej.Kraj.Tekst"),
    AL(u"KrajPodatnika"),
    N(11, u"PIT39.AdresOsobyFizycznej.Wojewodztwo.Tekst"),
    AL(u"WojPodatnika"),
    N(12, u"PIT39.AdresOsobyFizycznej.Powiat.Tekst"),
    AL(u"PowPodatnika"),
    N(13, u"PIT39.AdresOsobyFizycznej.Gmina.Tekst"),
    AL(u"GmiPodatnika"),
    N(14, u"PIT39.AdresOsobyFizycznej.Ulica.Tekst"),
    AL(u"UliPodatnika"),
    N(15, u"PIT39.AdresOsobyFizycznej.NrDomu.Tekst"),
    AL(u"NrDPodatnika"),
    N(16, u"PIT39.AdresOsobyFizycznej.NrLokalu.Tekst"),
    AL(u"NrLPodatnika"),
    N(17, u"PIT39.AdresOsobyFizycznej.Miejscowosc.Tekst"),
    AL(u"MiePodatnika"),
    N(18, u"PIT39.AdresOsobyFizycznej.KodPocztowy.Tekst"),
    AL(u"KodPPodatnika"),
    N(19, u"PIT39.AdresOsobyFizycznej.Poczta.Tekst"),
    AL(u"PocPodatnika"),
    N(20, u"PIT39.PIT39_Przychod.Kwota"),
    S(u"20a", u"PIT39.PIT39_Przychod.PIT39_ppPrzychod.Kwota"),
    S(u"20b", u"PIT39.PIT39_Przychod.PIT39_ppPrzychodZZagranicy.Kwota"),
    N(21, u"PIT39.PIT39_Koszty.Kwota"),
    S(u"21a", u"PIT39.PIT39_Koszty.PIT39_ppKoszty.Kwota"),
    S(u"21b", u"PIT39.PIT39_Koszty.PIT39_ppKosztyZZagranicy.Kwota"),
    N(22, u"PIT39.PIT39_SumaOdpisowAmortyzacyjnych.Kwota"),
    S(u"22a", u"PIT39.PIT39_SumaOdpisowAmortyzacyjnych.PIT39_ppSumaOdpisowAmortyzacyjnych.Kwota"),
    S(u"22b",
      u"PIT39.PIT39_SumaOdpisowAmortyzacyjnych.PIT39_ppSumaOdpisowAmortyzacyjnychZagranica.Kwota"),
    N(23, u"PIT39.PIT39_Dochod.Kwota"),
    N(24, u"PIT39.PIT39_Strata.Kwota"),
    N(25, u"PIT39.PIT39_DochodZwolnionyArt21Ust1Pkt131.Kwota"),
    S(u"25a", u"PIT39.PIT39_DochodZwolnionyArt21Ust1Pkt131.PIT39_ppWlasneCeleMieszkaniowe.Kwota"),
    N(26, u"PIT39.PIT39_PodstawaObliczeniaPodatku.Kwota"),
    N(27, u"PIT39.PIT39_PodatekOdDochArt30e.Kwota"),
    N(28, u"PIT39.PIT39_PodatekZaplZaGranicaArt30eUst8i9.Kwota"),
    S(u"28a", u"PIT39.PIT39_PodatekZaplZaGranicaArt30eUst8i9.PIT39_"
              u"pp1PodatekZaplZaGranicaArt30eUst8i9.Kwota"),
    N(29, u"PIT39.PIT39_PodatekNalezny.Kwota"),
    AL(u"PodatekNalezny"),
    N(30, u"PIT39.PIT39_ZryczPodDochArt29_30_30a.Kwota"),
    S(u"30a", u"PIT39.PIT39_ZryczPodDochArt29_30_30a.PIT39_pp1ZryczPodDochArt29_30_30a.Kwota"),
    S(u"30b", u"PIT39.PIT39_ZryczPodDochArt29_30_30a.PIT39_pp2ZryczPodDochArt29_30_30a.Kwota"),
    N(31, u"PIT39.PIT39_ZryczPodatekOdDochArt30aUst1Pkt1_5.Kwota"),
    S(u"31a", u"PIT39.PIT39_ZryczPodatekOdDochArt30aUst1Pkt1_5.PIT39_"
              u"pp1ZryczPodatekOdDochArt30aUst1Pkt1_5.Kwota"),
    S(u"31b", u"PIT39.PIT39_ZryczPodatekOdDochArt30aUst1Pkt1_5.PIT39_"
              u"pp2ZryczPodatekOdDochArt30aUst1Pkt1_5.Kwota"),
    N(32, u"PIT39.PIT39_PodatekZaplZaGranicaArt30aUst9.Kwota"),
    S(u"32a",
      u"PIT39.PIT39_PodatekZaplZaGranicaArt30aUst9.PIT39_pp1PodatekZaplZaGranicaArt30aUst9.Kwota"),
    S(u"32b",
      u"PIT39.PIT39_PodatekZaplZaGranicaArt30aUst9.PIT39_pp2PodatekZaplZaGranicaArt30aUst9.Kwota"),
    N(33, u"PIT39.PIT39_PodatekZaplZaGranicaArt30aUst10.Kwota"),
    S(u"33a", u"PIT39.PIT39_PodatekZaplZaGranicaArt30aUst10.PIT39_"
              u"pp1PodatekZaplZaGranicaArt30aUst10.Kwota"),
    S(u"33b", u"PIT39.PIT39_PodatekZaplZaGranicaArt30aUst10.PIT39_"
              u"pp2PodatekZaplZaGranicaArt30aUst10.Kwota"),
    N(34, u"PIT39.PIT39_RoznicaPomZryczPodAPodZaplZaGranica.Kwota"),
    N(35, u"PIT39.PIT39_RoznicaPomPodZaplZaGranicaAZryczPod.Kwota"),
    N(36, u"PIT39.PIT39_KwotaDoZaplaty.Kwota"),
    N(37, u"PIT39.PIT39_Nadplata.Kwota"),
    N(38, u"PIT39.PIT39_Ryczalt01.Kwota", u"PIT39_ZryczPodDochArt44Ust1b.*1"),
    N(39, u"PIT39.PIT39_Ryczalt02.Kwota", u"PIT39_ZryczPodDochArt44Ust1b.*2"),
    N(40, u"PIT39.PIT39_Ryczalt03.Kwota", u"PIT39_ZryczPodDochArt44Ust1b.*3"),
    N(41, u"PIT39.PIT39_Ryczalt04.Kwota", u"PIT39_ZryczPodDochArt44Ust1b.*4"),
    N(42, u"PIT39.PIT39_Ryczalt05.Kwota", u"PIT39_ZryczPodDochArt44Ust1b.*5"),
    N(43, u"PIT39.PIT39_Ryczalt06.Kwota", u"PIT39_ZryczPodDochArt44Ust1b.*6"),
    N(44, u"PIT39.PIT39_Ryczalt07.Kwota", u"PIT39_ZryczPodDochArt44Ust1b.*7"),
    N(45, u"PIT39.PIT39_Ryczalt08.Kwota", u"PIT39_ZryczPodDochArt44Ust1b.*8"),
    N(46, u"PIT39.PIT39_Ryczalt09.Kwota", u"PIT39_ZryczPodDochArt44Ust1b.*9"),
    N(47, u"PIT39.PIT39_Ryczalt10.Kwota", u"PIT39_ZryczPodDochArt44Ust1b.*10"),
    N(48, u"PIT39.PIT39_Ryczalt11.Kwota", u"PIT39_ZryczPodDochArt44Ust1b.*11"),
    N(49, u"PIT39.PIT39_Ryczalt12.Kwota", u"PIT39_ZryczPodDochArt44Ust1b.*12"),
    N(50, u"PIT39.PIT39_DochPrzychWykazNaPodstArt45Ust3c.Kwota"),
    N(51, u"PIT39.KRSOPP.Tekst"),
    AL(u"OPP_KRS"),
    SELF(),
    S(u"51a", u"PIT39.KRSOPP.NazwaOPP.Tekst"),
    AL(u"OPP_Nazwa"),
    N(52, u"PIT39.WnioskowanaKwotaOPP.Kwota"),
    S(u"52a", u"PIT39.WnioskowanaKwotaOPP.ppWnioskowanaKwotaOPPmax.Kwota"),
    SELF(),
    N(53, u"PIT39.CelSzczegolowyOPP.Tekst"),
    B(u"54_1", u"PIT39.PrzekazanieOPPDanych.Logiczny"),
    N(55, u"PIT39.PIT39_InneInformacje.Tekst"),
    N(56, u"PIT39.PIT39_IloscPITZG.Liczba"),
    N(57, u"PIT39.PIT39_PodpisPodatnika.Tekst"),
    N(58, u"PIT39.PIT39_ImieINazwiskoPelnomocnika.Tekst"),
};

} // namespace

// Items 1 to 19 carry the same numbers as in PIT-38, but the later ones do not, so rows cannot be
// copied across by number. From the flat-rate taxes to the end, an item here is the PIT-38 number
// less six: flat-rate tax 36 becomes 30, KRSOPP 57 becomes 51, and the last item 64 becomes 58.
// The same number can thus mean different things: 57 is the organisation's KRSOPP there and the
// taxpayer's signature field here. The monthly rows follow the month plus 37, so month 1 is item
// 38 and month 12 is item 49.
const FieldMap& PIT39FieldMap() {
    // Built on first use and kept until the program ends, with the language guarding against two
    // threads building it together. A row limited to one year would call for the year-aware
    // wrapper that PIT-38 uses, since this object is set up with no choice of year. The monthly
    // names also differ in spelling between the forms: PIT39_Ryczalt01 pairs with
    // PIT39_ZryczPodDochArt44Ust1b here, while PIT-38 writes Podatek01 and
    // ZryczPodDochodArt44ust1b, so swapping the form prefix alone does not turn one into the
    // other.
    static const FieldMap map{u"PIT-39", u"PIT39", kPIT39Rows};
    // The reference names the static itself, so callers may hold it for as long as the program
    // runs normally, and repeated calls give the same object.
    return map;
}

// Takes the two forms by reference and keeps neither in this function. As the map is the same
// object on each run, differences between two runs come from the arguments, from the context
// derived from calcForm, or from state that RunFieldMap consults, and not from the choice of
// table.
void RegisterPIT39Items(TFormNode& calcForm, TDataTransferForm& form, MF missing) {
    // The context is taken from the same node that is passed as the calculated form, which keeps
    // the two matched. Passing a context that was worked out from another return would break that
    // pairing.
    RunFieldMap(PIT39FieldMap(), calcForm, form, ContextOf(calcForm), missing);
}

} // namespace vimo::transfer::maps
