/*
 * Describes the ZAP-3 form as one table of rows and registers those rows on a transfer form. The
 * table goes into one shared map, which the registration passes to the common interpreter together
 * with a context taken from the calc form. It needs neither a choice by year nor a split run, as
 * it has no rows bound to a year and no SU or DUP rows. A row's second path, where given, names
 * the calc node when that differs from the path shown to the host. Row order matters: it sets the
 * order of the items, not their numbers.
 */
#include "engine/transfer/maps/FormMaps.h"

namespace vimo::transfer::maps {
namespace {

// Identification, the taxpayer's address and the correspondence address, contact data, the bank
// account (with the bank's code as 99, printed "35a", no subfield of 35), the representative
// and the signature. The crossing-out flags of the representative's identifier stand between
// 38 and 39, those of the signatures last. Fields without a class of their own are named by
// their place among the form's children.
constexpr FieldMapRow kZAP3Rows[] = {
    N(1, u"ZAP3.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznej.NumerIdentyfikacyjny"),
    NU(600, u"2. Nr dok", u"ZAP3.NrDokumentu.Tekst", u"ZAP3_NrDokumentu"),
    N(4, u"ZAP3.NaczelnikAdresowaniaZgloszenia.Tekst"),
    N(5, u"ZAP3.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst"),
    N(6, u"ZAP3.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznej.PierwszeImie"),
    // The home address lies deeper than the correspondence address: the node paths name its
    // holder.
    N(7, u"ZAP3.AdresOsobyFizycznej.Kraj.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania.Kraj"),
    N(8, u"ZAP3.AdresOsobyFizycznej.Wojewodztwo.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania.Wojewodztwo"),
    N(9, u"ZAP3.AdresOsobyFizycznej.Powiat.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania.Powiat"),
    N(10, u"ZAP3.AdresOsobyFizycznej.Gmina.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania.Gmina"),
    N(11, u"ZAP3.AdresOsobyFizycznej.Ulica.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania.Ulica"),
    N(12, u"ZAP3.AdresOsobyFizycznej.NrDomu.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania.NrDomu"),
    N(13, u"ZAP3.AdresOsobyFizycznej.NrLokalu.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania.NrLokalu"),
    N(14, u"ZAP3.AdresOsobyFizycznej.Miejscowosc.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania.Miejscowosc"),
    N(15, u"ZAP3.AdresOsobyFizycznej.KodPocztowy.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania.KodPocztowy"),
    N(16, u"ZAP3.AdresOsobyFizycznej.Poczta.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania.Poczta"),
    N(17, u"ZAP3.ZAP3_Telefon.Tekst"),
    N(18, u"ZAP3.ZAP3_Fax.Tekst", u"*5"),
    N(19, u"ZAP3.ZAP3_Email.Tekst"),
    N(20, u"ZAP3.ZAP3_AdresElektroniczny.Tekst", u"*7"),
    B(u"21_1", u"ZAP3.ZAP3_RezygnacjaZAdresElektroniczny.Logiczny", u"*8"),
    N(22, u"ZAP3.ZAP3_AdresDoKorespondencji.Kraj.Tekst"),
    N(23, u"ZAP3.ZAP3_AdresDoKorespondencji.Wojewodztwo.Tekst"),
    N(24, u"ZAP3.ZAP3_AdresDoKorespondencji.Powiat.Tekst"),
    N(25, u"ZAP3.ZAP3_AdresDoKorespondencji.Gmina.Tekst"),
    N(26, u"ZAP3.ZAP3_AdresDoKorespondencji.Ulica.Tekst"),
    N(27, u"ZAP3.ZAP3_AdresDoKorespondencji.NrDomu.Tekst"),
    N(28, u"ZAP3.ZAP3_AdresDoKorespondencji.NrLokalu.Tekst"),
    N(29, u"ZAP3.ZAP3_AdresDoKorespondencji.Miejscowosc.Tekst"),
    N(30, u"ZAP3.ZAP3_AdresDoKorespondencji.KodPocztowy.Tekst"),
    N(31, u"ZAP3.ZAP3_AdresDoKorespondencji.Poczta.Tekst"),
    N(32, u"ZAP3.ZAP3_KrajSiedzibyBanku.Tekst"),
    N(33, u"ZAP3.ZAP3_NazwaBanku.Tekst"),
    N(34, u"ZAP3.ZAP3_PosiadaczRachunku.Tekst"),
    N(35, u"ZAP3.ZAP3_NumerIBAN.Tekst"),
    NU(99, u"35a", u"ZAP3.ZAP3_KodSWIFT.Tekst"),
    B(u"36_1", u"ZAP3.ZAP3_RezygnacjaZwrotNadplatyPodatku.Logiczny", u"*15"),
    N(37, u"ZAP3.ZAP3_ImieOsReprezentujacej.Tekst"),
    N(38, u"ZAP3.ZAP3_NazwiskoOsReprezentujacej.Tekst"),
    BU(u"100_1", u"skr.39/1", u"ZAP3.ZAP3_SkreslenieNIPOsReprezentujacej.Logiczny", u"*24"),
    BU(u"101_1", u"skr.39/2", u"ZAP3.ZAP3_SkresleniePESELOsReprezentujacej.Logiczny", u"*25"),
    N(39, u"ZAP3.ZAP3_NumerIDOsReprezentujacej.Tekst"),
    N(40, u"ZAP3.ZAP3_AdresOsReprezentujacej.Tekst"),
    N(41, u"ZAP3.ZAP3_DataWypZgloszenia.Data"),
    N(42, u"ZAP3.ZAP3_Podpis.Tekst"),
    BU(u"110_1", u"skr.42/1", u"ZAP3.ZAP3_SkresleniePodpisSkladajacego.Logiczny"),
    BU(u"111_1", u"skr.42/2", u"ZAP3.ZAP3_SkresleniePodpisOsReprezentujSklad.Logiczny"),
};

} // namespace

// Each call returns the same object, built on the first call. Callers may keep the reference for
// the life of the program, since both the map and the table behind it have static storage.
const FieldMap& ZAP3FieldMap() {
    // The two names have different uses: "ZAP-3" is the form's printed name, while "ZAP3" is the
    // prefix that the paths in the table begin with. A change to the prefix must go together with
    // the paths.
    static const FieldMap map{u"ZAP-3", u"ZAP3", kZAP3Rows};
    return map;
}

// The caller's choice about missing fields goes through unchanged, so whether an unbound row is
// skipped or stops the run is decided outside. The form gets its rows in table order, which puts
// number 600 second and the flags 100_1 and 101_1 between 38 and 39.
void RegisterZAP3Items(TFormNode& calcForm, TDataTransferForm& form, MF missing) {
    RunFieldMap(ZAP3FieldMap(), calcForm, form, ContextOf(calcForm), missing);
}

} // namespace vimo::transfer::maps
