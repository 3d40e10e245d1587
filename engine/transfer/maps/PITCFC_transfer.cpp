/*
 * Describes the PIT/CFC return as a constant table of position keys and dotted paths, and passes
 * it with a form node and a transfer form to the shared runner. The table is wrapped in a map at
 * first use, and the registering function fetches that map itself, so the two functions need no
 * particular order of calls. All forms of this kind share the one map; the node, the transfer form
 * and the context are what differ from call to call.
 */
#include "engine/transfer/maps/FormMaps.h"

namespace vimo::transfer::maps {
namespace {

// The period comes first (4-5), then the tax office (6) and the purpose of filing (item 7):
// numbers the annual returns give to other positions. The identification and address items
// carry no aliases; only the tax due and the public-benefit organisation have them. Every
// PIT/CFC of a person registers the same items.
constexpr FieldMapRow kPITCFCRows[] = {
    BU(u"101_1", u"skr.1/1", u"PITCFC.DaneIdentyfikacyjneOsobyFizycznej.SkreslenieNIP.Logiczny"),
    BU(u"102_1", u"skr.1/2", u"PITCFC.DaneIdentyfikacyjneOsobyFizycznej.SkresleniePESEL.Logiczny"),
    N(1, u"PITCFC.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznej.NumerIdentyfikacyjny"),
    NU(600, u"2. Nr dok", u"PITCFC.NrDokumentu.Tekst", u"*1"),
    N(4, u"PITCFC.PITCFC_DataOd.Data"),
    N(5, u"PITCFC.PITCFC_DataDo.Data"),
    N(6, u"PITCFC.UrzadAdresowaniaZeznRocznPIT.Tekst", u"PITCFC_US"),
    B(u"7_1", u"PITCFC.CelZlozenia.ZlozenieZeznania.Logiczny", u"PITCFC_CelZlozeniaFormularza.#1"),
    B(u"7_2", u"PITCFC.CelZlozenia.KorektaZeznania.Logiczny", u"PITCFC_CelZlozeniaFormularza.#2"),
    N(8, u"PITCFC.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst"),
    N(9, u"PITCFC.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznej.PierwszeImie"),
    N(10, u"PITCFC.DaneIdentyfikacyjneOsobyFizycznej.DataUr.Data",
      u"DaneIdentyfikacyjneOsobyFizycznej.DataUrodzenia"),
    // The person's address lies deeper than the company's: the node paths name its holder.
    N(11, u"PITCFC.AdresOsobyFizycznej.Kraj.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania.Kraj"),
    N(12, u"PITCFC.AdresOsobyFizycznej.Wojewodztwo.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania.Wojewodztwo"),
    N(13, u"PITCFC.AdresOsobyFizycznej.Powiat.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania.Powiat"),
    N(14, u"PITCFC.AdresOsobyFizycznej.Gmina.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania.Gmina"),
    N(15, u"PITCFC.AdresOsobyFizycznej.Ulica.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania.Ulica"),
    N(16, u"PITCFC.AdresOsobyFizycznej.NrDomu.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania.NrDomu"),
    N(17, u"PITCFC.AdresOsobyFizycznej.NrLokalu.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania.NrLokalu"),
    N(18, u"PITCFC.AdresOsobyFizycznej.Miejscowosc.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania.Miejscowosc"),
    N(19, u"PITCFC.AdresOsobyFizycznej.KodPocztowy.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania.KodPocztowy"),
    N(20, u"PITCFC.AdresOsobyFizycznej.Poczta.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania.Poczta"),
    N(21, u"PITCFC.PITCFC_ZagrSpolkaKontrolowana.PITCFC_NazwaZagrSpKontrolow.Tekst"),
    N(22,
      u"PITCFC.PITCFC_ZagrSpolkaKontrolowana.PITCFC_KodKrajuWydaniaNrIdentZagrSpKontrolow.Tekst"),
    N(23, u"PITCFC.PITCFC_ZagrSpolkaKontrolowana.PITCFC_NrIdentZagrSpKontrolow.Tekst"),
    N(24, u"PITCFC.PITCFC_ZagrSpolkaKontrolowana.Kraj.Tekst"),
    N(25, u"PITCFC.PITCFC_ZagrSpolkaKontrolowana.Miejscowosc.Tekst"),
    N(26, u"PITCFC.PITCFC_ZagrSpolkaKontrolowana.KodPocztowy.Tekst"),
    N(27, u"PITCFC.PITCFC_ZagrSpolkaKontrolowana.Ulica.Tekst"),
    N(28, u"PITCFC.PITCFC_ZagrSpolkaKontrolowana.NrDomu.Tekst"),
    N(29, u"PITCFC.PITCFC_ZagrSpolkaKontrolowana.NrLokalu.Tekst"),
    N(30, u"PITCFC.PITCFC_ZagrSpolkaKontrolowana.PITCFC_UdzialPodatnikWZagrSpKontrolow.Procent",
      u"PITCFC_ZagrSpolkaKontrolowana.PITCFC_UdzialPodatnikWZagrSpKontrolow"),
    N(31,
      u"PITCFC.PITCFC_ZagrSpolkaKontrolowana.PITCFC_UdzialPodatnikPoPomniejszWZagrSpKontrolow."
      u"Procent",
      u"PITCFC_ZagrSpolkaKontrolowana.PITCFC_UdzialPodatnikPoPomniejszWZagrSpKontrolow"),
    N(32, u"PITCFC.PITCFC_LacznePrzychZagrSpKontrolow.Kwota"),
    N(33, u"PITCFC.PITCFC_PrzychZagrSpKontrolowArt30fUst3Pkt3Litb.Kwota"),
    N(34, u"PITCFC.PITCFC_UdzialPrzychWLacznePrzychZagrSpKontrolow.Procent",
      u"PITCFC_UdzialPrzychWLacznePrzychZagrSpKontrolow"),
    N(35, u"PITCFC.PITCFC_DochodZagrSpKontrolowArt30fUst7.Kwota"),
    N(36, u"PITCFC.PITCFC_DochodPrzypadajNaPodatnika.Kwota"),
    N(37, u"PITCFC.PITCFC_DywidOtrzymOdZagrSpKontrolow.Kwota"),
    N(38, u"PITCFC.PITCFC_KwZOdplatZbycUdzialWZagrSpKontrolow.Kwota"),
    N(39, u"PITCFC.PITCFC_KwNieodliczWLatachPoprzedArt30fUst6.Kwota"),
    N(40, u"PITCFC.PITCFC_RazemOdliczenia.Kwota"),
    N(41, u"PITCFC.PITCFC_PodstawaOpodatkowania.Kwota"),
    N(42, u"PITCFC.PITCFC_ObliczonyPodatekArt30fUst1St19Proc.Kwota"),
    N(43, u"PITCFC.PITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolow.Kwota"),
    S(u"43a", u"PITCFC.PITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolow."
              u"PITCFC_ppCalkowPodatekZaplacPrzezZagrSpKontrolow.Kwota"),
    S(u"43b", u"PITCFC.PITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolow."
              u"PITCFC_ppDochodUstalonyZgodnieZArt30fUst5Ustawy.Kwota"),
    N(44, u"PITCFC.PITCFC_PodatekNaleznyPoOdliczZaRokPodatk.Kwota"),
    AL(u"PodatekNalezny"),
    N(45, u"PITCFC.KRSOPP.Tekst"),
    AL(u"OPP_KRS"),
    SELF(),
    S(u"45a", u"PITCFC.KRSOPP.NazwaOPP.Tekst"),
    AL(u"OPP_Nazwa"),
    N(46, u"PITCFC.WnioskowanaKwotaOPP.Kwota"),
    S(u"46a", u"PITCFC.WnioskowanaKwotaOPP.ppWnioskowanaKwotaOPPmax.Kwota"),
    N(47, u"PITCFC.CelSzczegolowyOPP.Tekst"),
    B(u"48_1", u"PITCFC.PrzekazanieOPPDanych.Logiczny"),
    N(49, u"PITCFC.PITCFC_InneInformacje.Tekst"),
    N(50, u"PITCFC.PITCFC_PodpisPodatnika.Tekst"),
    N(51, u"PITCFC.PITCFC_ImieINazwiskoPelnomocnika.Tekst"),
};

} // namespace

// Returns the one map of this form, built when first asked for and constant from then on. C++
// makes that first construction happen once even if several threads call together. The rows need
// no separate lifetime care, because the table is a namespace-scope constant that exists for the
// whole run of the program.
const FieldMap& PITCFCFieldMap() {
    // The order of the rows matters near the end of the table. The names PodatekNalezny, OPP_KRS
    // and OPP_Nazwa and the SELF row carry neither an item number nor a path, so only their place
    // after 44, 45 and 45a ties them to an item. A row inserted between 45 and OPP_KRS, for
    // example, would separate that name from its item. No row count is written here, so adding a
    // row needs no second edit.
    static const FieldMap map{u"PIT/CFC", u"PITCFC", kPITCFCRows};
    return map;
}

// Handles one PIT/CFC node per call and leaves no trace of it here, so a person's several returns
// can be passed one after another. The caller owns the node and the form and must keep both alive
// until the call returns; exceptions are not caught.
void RegisterPITCFCItems(TFormNode& calcForm, TDataTransferForm& form, MF missing) {
    // The context comes from this call's own node, which keeps returns apart although they share
    // the map and the item numbers.
    RunFieldMap(PITCFCFieldMap(), calcForm, form, ContextOf(calcForm), missing);
}

} // namespace vimo::transfer::maps
