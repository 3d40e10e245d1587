/*
 * Ties the item numbers of the PIT-38 return to dotted paths in the form tree, and offers both
 * that table as a field map and a function that runs it on one form. The rows are constant data:
 * PIT38FieldMap wraps them once and asks for the current year's map on each call, and
 * RegisterPIT38Items hands that map to RunFieldMap with the form's context. Rows that give just a
 * name, such as PodatekNalezny below item 34, carry no item number or path of their own, so their
 * place under an item is what links them to it. Keep such rows together when moving or inserting
 * items.
 */
#include "engine/transfer/maps/FormMaps.h"
#include "engine/transfer/maps/YearMaps.h"

namespace vimo::transfer::maps {
namespace {

// Identification and address, revenue and costs (PIT-8C and other), income, tax at the typed
// rate, the credit for tax paid abroad, flat-rate taxes, settlement, the twelve months of the
// flat tax (the table's own month fields), the organisation and the closing positions. The
// identification rows name the return's own identification node, since a PIT/ZG below the
// return holds a node of the plainer class that the path's words name.
constexpr FieldMapRow kPIT38Rows[] = {
    BU(u"101_1", u"skr.1/1", u"PIT38.DaneIdentyfikacyjneOsobyFizycznej.SkreslenieNIP.Logiczny",
       u"DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania.SkreslenieNIP"),
    BU(u"102_1", u"skr.1/2", u"PIT38.DaneIdentyfikacyjneOsobyFizycznej.SkresleniePESEL.Logiczny",
       u"DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania.SkresleniePESEL"),
    N(1, u"PIT38.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania.NumerIdentyfikacyjny"),
    AL(u"NumerIdentPodatnika"),
    NU(600, u"2. Nr dok", u"PIT38.NrDokumentu.Tekst", u"*1"),
    N(4, u"PIT38.Rok.Rok", u"PIT38_Rok"),
    N(5, u"PIT38.UrzadAdresowaniaZeznRocznPIT.Tekst", u"UrzadSkarbowy"),
    AL(u"UrzadSkarbowy"),
    B(u"6_1", u"PIT38.CelZlozenia.ZlozenieZeznania.Logiczny"),
    B(u"6_2", u"PIT38.CelZlozenia.KorektaZeznania.Logiczny"),
    Only2016(ALN(6, u"CelZlozenia")),
    N(7, u"PIT38.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania.Nazwisko"),
    AL(u"NazwiskoPodatnika"),
    N(8, u"PIT38.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania.PierwszeImie"),
    AL(u"ImiePodatnika"),
    N(9, u"PIT38.DaneIdentyfikacyjneOsobyFizycznej.DataUr.Data",
      u"DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania.DataUrodzenia"),
    AL(u"DataUrPodatnika"),
    N(10, u"PIT38.AdresOsobyFizycznej.Kraj.Tekst"),
    AL(u"KrajPodatnika"),
    N(11, u"PIT38.AdresOsobyFizycznej.Wojewodztwo.Tekst"),
    AL(u"WojPodatnika"),
    N(12, u"PIT38.AdresOsobyFizycznej.Powiat.Tekst"),
    AL(u"PowPodatnika"),
    N(13, u"PIT38.AdresOsobyFizycznej.Gmina.Tekst"),
    AL(u"GmiPodatnika"),
    N(14, u"PIT38.AdresOsobyFizycznej.Ulica.Tekst"),
    AL(u"UliPodatnika"),
    N(15, u"PIT38.AdresOsobyFizycznej.NrDomu.Tekst"),
    AL(u"NrDPodatnika"),
    N(16, u"PIT38.AdresOsobyFizycznej.NrLokalu.Tekst"),
    AL(u"NrLPodatnika"),
    N(17, u"PIT38.AdresOsobyFizycznej.Miejscowosc.Tekst"),
    AL(u"MiePodatnika"),
    N(18, u"PIT38.AdresOsobyFizycznej.KodPocztowy.Tekst"),
    AL(u"KodPPodatnika"),
    N(19, u"PIT38.AdresOsobyFizycznej.Poczta.Tekst"),
    AL(u"PocPodatnika"),
    N(20, u"PIT38.PIT38_PrzychPIT8C.Kwota"),
    N(21, u"PIT38.PIT38_KosztyPIT8C.Kwota"),
    N(22, u"PIT38.PIT38_InnePrzychody_Przych.Kwota"),
    S(u"22a", u"PIT38.PIT38_InnePrzychody_Przych.PIT38_ppInnePrzychody_Przych.Kwota"),
    S(u"22b", u"PIT38.PIT38_InnePrzychody_Przych.PIT38_ppInnePrzychody_PrzychZZagranicy.Kwota"),
    N(23, u"PIT38.PIT38_InnePrzychody_Koszty.Kwota"),
    S(u"23a", u"PIT38.PIT38_InnePrzychody_Koszty.PIT38_ppInnePrzychody_Koszty.Kwota"),
    S(u"23b", u"PIT38.PIT38_InnePrzychody_Koszty.PIT38_ppInnePrzychody_KosztyZZagranicy.Kwota"),
    N(24, u"PIT38.PIT38_RazemPrzych.Kwota"),
    N(25, u"PIT38.PIT38_RazemKoszty.Kwota"),
    N(26, u"PIT38.PIT38_RazemDochod.Kwota"),
    N(27, u"PIT38.PIT38_RazemStrata.Kwota"),
    N(28, u"PIT38.PIT38_StratyZLatUbieglych.Kwota"),
    N(29, u"PIT38.PIT38_PodstawaObliczeniaPodatku.Kwota"),
    N(30, u"PIT38.PIT38_StawkaPodatku.Procent"),
    N(31, u"PIT38.PIT38_PodatekOdDochArt30b.Kwota"),
    N(32, u"PIT38.PIT38_PodatekZaplZaGranicaArt30bUst5a5b.Kwota"),
    S(u"32a", u"PIT38.PIT38_PodatekZaplZaGranicaArt30bUst5a5b.PIT38_"
              u"pp1PodatekZaplZaGranicaArt30bUst5a5b.Kwota"),
    N(33, u"PIT38.PIT38_PodatekZaplZaGranicaArt30bUst5c.Kwota"),
    N(34, u"PIT38.PIT38_PodatekNalezny.Kwota"),
    AL(u"PodatekNalezny"),
    N(35, u"PIT38.PIT38_RoznicaPomPodatZaplZaGranicaAPodOdDochArt30b.Kwota"),
    N(36, u"PIT38.PIT38_ZryczPodDochArt29_30_30a.Kwota"),
    S(u"36a", u"PIT38.PIT38_ZryczPodDochArt29_30_30a.PIT38_pp1ZryczPodDochArt29_30_30a.Kwota"),
    S(u"36b", u"PIT38.PIT38_ZryczPodDochArt29_30_30a.PIT38_pp2ZryczPodDochArt29_30_30a.Kwota"),
    N(37, u"PIT38.PIT38_ZryczPodatekOdDochArt30aUst1Pkt1_5.Kwota"),
    S(u"37a", u"PIT38.PIT38_ZryczPodatekOdDochArt30aUst1Pkt1_5.PIT38_"
              u"pp1ZryczPodatekOdDochArt30aUst1Pkt1_5.Kwota"),
    S(u"37b", u"PIT38.PIT38_ZryczPodatekOdDochArt30aUst1Pkt1_5.PIT38_"
              u"pp2ZryczPodatekOdDochArt30aUst1Pkt1_5.Kwota"),
    N(38, u"PIT38.PIT38_PodatekZaplZaGranicaArt30aUst9.Kwota"),
    S(u"38a",
      u"PIT38.PIT38_PodatekZaplZaGranicaArt30aUst9.PIT38_pp1PodatekZaplZaGranicaArt30aUst9.Kwota"),
    S(u"38b",
      u"PIT38.PIT38_PodatekZaplZaGranicaArt30aUst9.PIT38_pp2PodatekZaplZaGranicaArt30aUst9.Kwota"),
    N(39, u"PIT38.PIT38_PodatekZaplZaGranicaArt30aUst10.Kwota"),
    S(u"39a", u"PIT38.PIT38_PodatekZaplZaGranicaArt30aUst10.PIT38_"
              u"pp1PodatekZaplZaGranicaArt30aUst10.Kwota"),
    S(u"39b", u"PIT38.PIT38_PodatekZaplZaGranicaArt30aUst10.PIT38_"
              u"pp2PodatekZaplZaGranicaArt30aUst10.Kwota"),
    N(40, u"PIT38.PIT38_RoznicaPomZryczPodAPodZaplZaGranica.Kwota"),
    N(41, u"PIT38.PIT38_RoznicaPomPodZaplZaGranicaAZryczPod.Kwota"),
    N(42, u"PIT38.PIT38_KwotaDoZaplaty.Kwota"),
    N(43, u"PIT38.PIT38_Nadplata.Kwota"),
    N(44, u"PIT38.PIT38_Podatek01.Kwota", u"PIT38_ZryczPodDochodArt44ust1b.*1"),
    N(45, u"PIT38.PIT38_Podatek02.Kwota", u"PIT38_ZryczPodDochodArt44ust1b.*2"),
    N(46, u"PIT38.PIT38_Podatek03.Kwota", u"PIT38_ZryczPodDochodArt44ust1b.*3"),
    N(47, u"PIT38.PIT38_Podatek04.Kwota", u"PIT38_ZryczPodDochodArt44ust1b.*4"),
    N(48, u"PIT38.PIT38_Podatek05.Kwota", u"PIT38_ZryczPodDochodArt44ust1b.*5"),
    N(49, u"PIT38.PIT38_Podatek06.Kwota", u"PIT38_ZryczPodDochodArt44ust1b.*6"),
    N(50, u"PIT38.PIT38_Podatek07.Kwota", u"PIT38_ZryczPodDochodArt44ust1b.*7"),
    N(51, u"PIT38.PIT38_Podatek08.Kwota", u"PIT38_ZryczPodDochodArt44ust1b.*8"),
    N(52, u"PIT38.PIT38_Podatek09.Kwota", u"PIT38_ZryczPodDochodArt44ust1b.*9"),
    N(53, u"PIT38.PIT38_Podatek10.Kwota", u"PIT38_ZryczPodDochodArt44ust1b.*10"),
    N(54, u"PIT38.PIT38_Podatek11.Kwota", u"PIT38_ZryczPodDochodArt44ust1b.*11"),
    N(55, u"PIT38.PIT38_Podatek12.Kwota", u"PIT38_ZryczPodDochodArt44ust1b.*12"),
    N(56, u"PIT38.PIT38_DochPrzychWykazNaPodstArt45Ust3c.Kwota", u"PIT38_DochodyArt45Ust3c"),
    N(57, u"PIT38.KRSOPP.Tekst"),
    AL(u"OPP_KRS"),
    SELF(),
    S(u"57a", u"PIT38.KRSOPP.NazwaOPP.Tekst"),
    AL(u"OPP_Nazwa"),
    N(58, u"PIT38.WnioskowanaKwotaOPP.Kwota"),
    S(u"58a", u"PIT38.WnioskowanaKwotaOPP.ppWnioskowanaKwotaOPPmax.Kwota"),
    N(59, u"PIT38.CelSzczegolowyOPP.Tekst"),
    B(u"60_1", u"PIT38.PrzekazanieOPPDanych.Logiczny"),
    N(61, u"PIT38.PIT38_InneInformacje.Tekst"),
    N(62, u"PIT38.PIT38_IloscPITZG.Liczba"),
    N(63, u"PIT38.PIT38_PodpisPodatnika.Tekst"),
    N(64, u"PIT38.PIT38_ImieINazwiskoPelnomocnika.Tekst"),
};

} // namespace

// The twelve monthly rows of this map run in step: the item number is the month plus 43. Month 1
// is item 44, PIT38_Podatek01 and "*1"; month 12 is item 55, PIT38_Podatek12 and "*12". The path
// writes the month with two digits while the starred name does not, so month 9 is "09" in one and
// "*9" in the other. A row that slips by one still compiles and ties a month's amount to its
// neighbour's number, so check all three parts together.
const FieldMap& PIT38FieldMap() {
    // A function-local static is built on the first call, and the language makes that safe when
    // several threads arrive at once. The rows are constexpr at namespace scope, so they exist
    // before any call and outlive this object's use of them, whether it copies them or points at
    // them. The wrapper is the year-aware one because the CelZlozenia name of item 6 is marked
    // Only2016. The second argument is the same word that opens the paths in the table, so the two
    // must be renamed together.
    static const YearFieldMap maps{u"PIT-38", u"PIT38", kPIT38Rows};
    // The year's map is asked for on each call and not stored beside the static, so the choice is
    // not frozen by whoever calls first. Callers that keep the reference skip this step.
    return maps.current();
}

// Does no mapping of its own: which items are handled, and in what order they are listed, is
// settled by the table above. To add or change an item, edit a row and leave this function alone.
// The missing argument is passed on untouched, so its handling belongs to RunFieldMap.
void RegisterPIT38Items(TFormNode& calcForm, TDataTransferForm& form, MF missing) {
    // Both the map and the context are computed afresh for this run. C++ does not fix the order in
    // which these two arguments are evaluated, so neither call may come to depend on a side effect
    // of the other.
    RunFieldMap(PIT38FieldMap(), calcForm, form, ContextOf(calcForm), missing);
}

} // namespace vimo::transfer::maps
