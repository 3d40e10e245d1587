#include "engine/transfer/maps/FormMaps.h"

namespace vimo::transfer::maps {
namespace {

// The printed annex has no positions 2 and 3: the person's first name and birth date stand
// beside the surname as 106 and 107 ("6a", "6b"). The kind of agreement is one choice of three
// bits of item 11. Every SPR/MT registers the same items, under whichever return it hangs.
constexpr FieldMapRow kSPRMTRows[] = {
    N(1, u"SPRMT.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznej.NumerIdentyfikacyjny"),
    N(4, u"SPRMT.SPRMT_DataOd.Data"),
    N(5, u"SPRMT.SPRMT_DataDo.Data"),
    N(6, u"SPRMT.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst"),
    NU(106, u"6a", u"SPRMT.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst",
       u"DaneIdentyfikacyjneOsobyFizycznej.PierwszeImie"),
    NU(107, u"6b", u"SPRMT.DaneIdentyfikacyjneOsobyFizycznej.DataUr.Data",
       u"DaneIdentyfikacyjneOsobyFizycznej.DataUrodzenia"),
    N(7, u"SPRMT.SPRMT_DataDecyzji.Data"),
    N(8, u"SPRMT.SPRMT_NumerDecyzji.Tekst"),
    N(9, u"SPRMT.SPRMT_OkrObowDecyzOd.Data"),
    N(10, u"SPRMT.SPRMT_OkrObowDecyzDo.Data"),
    B(u"11_1", u"SPRMT.SPRMT_RodzajPorozumienia.Jednostronne.Logiczny",
      u"SPRMT_RodzajPorozumienia.#1"),
    B(u"11_2", u"SPRMT.SPRMT_RodzajPorozumienia.Dwustronne.Logiczny",
      u"SPRMT_RodzajPorozumienia.#2"),
    B(u"11_3", u"SPRMT.SPRMT_RodzajPorozumienia.Wielostronne.Logiczny",
      u"SPRMT_RodzajPorozumienia.#3"),
    N(12, u"SPRMT.SPRMT_PodmiotPowiazany.SPRMT_NazwaNazwiskoPodmPowiaz.Tekst"),
    N(13, u"SPRMT.SPRMT_PodmiotPowiazany.SPRMT_PierwszeImiePodmPowiaz.Tekst"),
    N(14, u"SPRMT.SPRMT_PodmiotPowiazany.SPRMT_IdPodatkNIPPodmPowiaz.Tekst"),
    N(15, u"SPRMT.SPRMT_PodmiotPowiazany.SPRMT_NrIdentPodatkPodmZagrPodmPowiaz.Tekst"),
    N(16, u"SPRMT.SPRMT_PodmiotPowiazany.SPRMT_KodKrajuIdentPodatPodmPowiaz.Tekst"),
    N(17, u"SPRMT.SPRMT_PodmiotPowiazany.Kraj.Tekst"),
    N(18, u"SPRMT.SPRMT_PodmiotPowiazany.Wojewodztwo.Tekst"),
    N(19, u"SPRMT.SPRMT_PodmiotPowiazany.Powiat.Tekst"),
    N(20, u"SPRMT.SPRMT_PodmiotPowiazany.Gmina.Tekst"),
    N(21, u"SPRMT.SPRMT_PodmiotPowiazany.Ulica.Tekst"),
    N(22, u"SPRMT.SPRMT_PodmiotPowiazany.NrDomu.Tekst"),
    N(23, u"SPRMT.SPRMT_PodmiotPowiazany.NrLokalu.Tekst"),
    N(24, u"SPRMT.SPRMT_PodmiotPowiazany.Miejscowosc.Tekst"),
    N(25, u"SPRMT.SPRMT_PodmiotPowiazany.KodPocztowy.Tekst"),
    N(26, u"SPRMT.SPRMT_PodmiotPowiazany.Poczta.Tekst"),
    N(27, u"SPRMT.SPRMT_PrzyjWDecMetUstalCenTransak.Tekst"),
    // The node's name holds the letter "ł" (U+0142), and so does the path.
    N(28, u"SPRMT.SPRMT_WielkSprzedTowIUs\u0142ugObjetDecyz.Tekst"),
    N(29, u"SPRMT.SPRMT_CenyTransakObjDecyzStosowZPodmPowiaz.Tekst"),
    N(30, u"SPRMT.SPRMT_OkresStosowMetUstalCenTransak.Tekst"),
    N(31, u"SPRMT.SPRMT_RodzajZmiany.Tekst"),
    N(32, u"SPRMT.SPRMT_PrzyczynaZmiany.Tekst"),
    N(33, u"SPRMT.SPRMT_SkutkiFinansowe.Tekst"),
    N(34, u"SPRMT.SPRMT_DataWypelnSprawozd.Data"),
    N(35, u"SPRMT.SPRMT_DataZlozeniaSprawozd.Data"),
    N(36, u"SPRMT.SPRMT_PodpisOsobySkladajacejSprawozd.Tekst"),
};

} // namespace

const FieldMap& SPRMTFieldMap() {
    static const FieldMap map{u"SPR/MT", u"SPRMT", kSPRMTRows};
    return map;
}

void RegisterSPRMTItems(TFormNode& calcForm, TDataTransferForm& form, MF missing) {
    RunFieldMap(SPRMTFieldMap(), calcForm, form, ContextOf(calcForm), missing);
}

} // namespace vimo::transfer::maps
