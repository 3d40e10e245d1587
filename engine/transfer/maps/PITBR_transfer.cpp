/*
 * Describes the PIT/BR annex as a constant table of rows, each joining a position key to one or
 * two dotted paths, and passes that table on together with a form node and a transfer form. One
 * function wraps the table in a map built at first use; the other fetches that map itself, so
 * callers need no setup call before registering an annex. Nothing here changes between calls, and
 * each call works on the node and form it is given. A change to a position is therefore a change
 * to the table, with key, symbol and paths kept in step.
 */
#include "engine/transfer/maps/FormMaps.h"

namespace vimo::transfer::maps {
namespace {

// Identification, the size of the enterprise, the qualified costs with the two extra-activity
// choices, the kinds of research and the three research units (eleven positions a unit, twenty
// numbers apart, the user symbol naming the unit and the printed position: "D.3.32"). The
// annex's own identification and address classes carry the annex's symbol, so those rows name
// their nodes.
constexpr FieldMapRow kPITBRRows[] = {
    N(1, u"PITBR.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst",
      u"PITBR_DaneIdentyfikacyjneOsobyFizycznej.NumerIdentyfikacyjny"),
    N(2, u"PITBR.Rok.Rok", u"PITBR_Rok"),
    N(3, u"PITBR.PITBR_LacznaLiczbaPITBR.Liczba"),
    N(4, u"PITBR.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst",
      u"PITBR_DaneIdentyfikacyjneOsobyFizycznej.Nazwisko"),
    N(5, u"PITBR.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst",
      u"PITBR_DaneIdentyfikacyjneOsobyFizycznej.PierwszeImie"),
    N(6, u"PITBR.DaneIdentyfikacyjneOsobyFizycznej.DataUr.Data",
      u"PITBR_DaneIdentyfikacyjneOsobyFizycznej.DataUrodzenia"),
    B(u"7_1", u"PITBR.PITBR_PodatnikMikroprzedsiebiorMalySredni.Tak.Logiczny",
      u"PITBR_PodatnikMikroprzedsiebiorMalySredni.#1"),
    B(u"7_2", u"PITBR.PITBR_PodatnikMikroprzedsiebiorMalySredni.Nie.Logiczny",
      u"PITBR_PodatnikMikroprzedsiebiorMalySredni.#2"),
    N(8, u"PITBR.PITBR_KosztKwalifikDotyczNaleznSkladekArt26eUst2Pkt1.Kwota"),
    N(9, u"PITBR.PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1.Kwota"),
    S(u"9a", u"PITBR.PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1.PITBR_"
             u"KwPodlegOdliczNaPodstArt26eUst7Pkt1_DodatkDzialan"),
    BIT(u"1", u"PITBR.PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1.PITBR_"
              u"KwPodlegOdliczNaPodstArt26eUst7Pkt1_DodatkDzialan.Tak.Logiczny"),
    BIT(u"2", u"PITBR.PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt1.PITBR_"
              u"KwPodlegOdliczNaPodstArt26eUst7Pkt1_DodatkDzialan.Nie.Logiczny"),
    N(10, u"PITBR.PITBR_KosztKwalifikNabycMaterialowSurowcowArt26eUst2Pkt2.Kwota"),
    N(11, u"PITBR.PITBR_KosztKwalifikEkspertyzOpiniiUslugDoradczychArt26eUst2Pkt3.Kwota"),
    N(12, u"PITBR.PITBR_KosztKwalifikOdplatnKorzystZAparaturNaukBadawArt26eUst2Pkt4.Kwota"),
    N(13, u"PITBR.PITBR_KosztKwalifikOdpisowAmortyzArt26eUst3.Kwota"),
    N(14, u"PITBR.PITBR_RazemKosztKwalifikArt26eUst2Pkt2Pkt3Pkt4Ust3.Kwota"),
    N(15, u"PITBR.PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt2.Kwota"),
    S(u"15a", u"PITBR.PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt2.PITBR_"
              u"KwPodlegOdliczNaPodstArt26eUst7Pkt2_DodatkDzialan"),
    BIT(u"1", u"PITBR.PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt2.PITBR_"
              u"KwPodlegOdliczNaPodstArt26eUst7Pkt2_DodatkDzialan.Tak.Logiczny"),
    BIT(u"2", u"PITBR.PITBR_KwPodlegOdliczNaPodstArt26eUst7Pkt2.PITBR_"
              u"KwPodlegOdliczNaPodstArt26eUst7Pkt2_DodatkDzialan.Nie.Logiczny"),
    N(16, u"PITBR.PITBR_KwKosztKwalifikPozostDoOdliczZPoprzednLatArt26eUst8.Kwota"),
    N(17, u"PITBR.PITBR_KwKosztKwalifikPodlegOdlicz.Kwota"),
    N(18, u"PITBR.PITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG.Kwota"),
    B(u"19_1", u"PITBR.PITBR_BadaniaNaukowe.Tak.Logiczny", u"PITBR_BadaniaNaukowe.#1"),
    B(u"19_2", u"PITBR.PITBR_BadaniaNaukowe.Nie.Logiczny", u"PITBR_BadaniaNaukowe.#2"),
    B(u"20_1", u"PITBR.PITBR_PraceRozwojowe.Tak.Logiczny", u"PITBR_PraceRozwojowe.#1"),
    B(u"20_2", u"PITBR.PITBR_PraceRozwojowe.Nie.Logiczny", u"PITBR_PraceRozwojowe.#2"),
    B(u"21_1", u"PITBR.PITBR_RodzajBadanNaukowych.BadaniaPodstawowe.Logiczny",
      u"PITBR_RodzajBadanNaukowych.#1"),
    B(u"21_2", u"PITBR.PITBR_RodzajBadanNaukowych.BadaniaStosowane.Logiczny",
      u"PITBR_RodzajBadanNaukowych.#2"),
    B(u"21_3", u"PITBR.PITBR_RodzajBadanNaukowych.BadaniaPrzemyslowe.Logiczny",
      u"PITBR_RodzajBadanNaukowych.#3"),
    // Research unit 1.
    NU(22, u"D.1.22",
       u"PITBR.PITBR_DaneJednostkiNaukowej[1].PITBR_NazwaPelnaJednostkiNaukowej.Tekst"),
    NU(23, u"D.1.23",
       u"PITBR.PITBR_DaneJednostkiNaukowej[1].PITBR_AdresSiedzibyJednostkiNaukowej.Kraj.Tekst",
       u"PITBR_DaneJednostkiNaukowej[1].PITBR_AdresSiedzibyJednostkiNaukowej.Kraj_JN"),
    NU(24, u"D.1.24",
       u"PITBR.PITBR_DaneJednostkiNaukowej[1].PITBR_AdresSiedzibyJednostkiNaukowej.Wojewodztwo."
       u"Tekst",
       u"PITBR_DaneJednostkiNaukowej[1].PITBR_AdresSiedzibyJednostkiNaukowej.Wojewodztwo_JN"),
    NU(25, u"D.1.25",
       u"PITBR.PITBR_DaneJednostkiNaukowej[1].PITBR_AdresSiedzibyJednostkiNaukowej.Powiat.Tekst",
       u"PITBR_DaneJednostkiNaukowej[1].PITBR_AdresSiedzibyJednostkiNaukowej.Powiat_JN"),
    NU(26, u"D.1.26",
       u"PITBR.PITBR_DaneJednostkiNaukowej[1].PITBR_AdresSiedzibyJednostkiNaukowej.Gmina.Tekst",
       u"PITBR_DaneJednostkiNaukowej[1].PITBR_AdresSiedzibyJednostkiNaukowej.Gmina_JN"),
    NU(27, u"D.1.27",
       u"PITBR.PITBR_DaneJednostkiNaukowej[1].PITBR_AdresSiedzibyJednostkiNaukowej.Ulica.Tekst",
       u"PITBR_DaneJednostkiNaukowej[1].PITBR_AdresSiedzibyJednostkiNaukowej.Ulica_JN"),
    NU(28, u"D.1.28",
       u"PITBR.PITBR_DaneJednostkiNaukowej[1].PITBR_AdresSiedzibyJednostkiNaukowej.NrDomu.Tekst",
       u"PITBR_DaneJednostkiNaukowej[1].PITBR_AdresSiedzibyJednostkiNaukowej.NrDomu_JN"),
    NU(29, u"D.1.29",
       u"PITBR.PITBR_DaneJednostkiNaukowej[1].PITBR_AdresSiedzibyJednostkiNaukowej.NrLokalu.Tekst",
       u"PITBR_DaneJednostkiNaukowej[1].PITBR_AdresSiedzibyJednostkiNaukowej.NrLokalu_JN"),
    NU(30, u"D.1.30",
       u"PITBR.PITBR_DaneJednostkiNaukowej[1].PITBR_AdresSiedzibyJednostkiNaukowej.Miejscowosc."
       u"Tekst",
       u"PITBR_DaneJednostkiNaukowej[1].PITBR_AdresSiedzibyJednostkiNaukowej.Miejscowosc_JN"),
    NU(31, u"D.1.31",
       u"PITBR.PITBR_DaneJednostkiNaukowej[1].PITBR_AdresSiedzibyJednostkiNaukowej.KodPocztowy."
       u"Tekst",
       u"PITBR_DaneJednostkiNaukowej[1].PITBR_AdresSiedzibyJednostkiNaukowej.KodPocztowy_JN"),
    NU(32, u"D.1.32",
       u"PITBR.PITBR_DaneJednostkiNaukowej[1].PITBR_AdresSiedzibyJednostkiNaukowej.Poczta.Tekst",
       u"PITBR_DaneJednostkiNaukowej[1].PITBR_AdresSiedzibyJednostkiNaukowej.Poczta_JN"),
    // Research unit 2.
    NU(42, u"D.2.22",
       u"PITBR.PITBR_DaneJednostkiNaukowej[2].PITBR_NazwaPelnaJednostkiNaukowej.Tekst"),
    NU(43, u"D.2.23",
       u"PITBR.PITBR_DaneJednostkiNaukowej[2].PITBR_AdresSiedzibyJednostkiNaukowej.Kraj.Tekst",
       u"PITBR_DaneJednostkiNaukowej[2].PITBR_AdresSiedzibyJednostkiNaukowej.Kraj_JN"),
    NU(44, u"D.2.24",
       u"PITBR.PITBR_DaneJednostkiNaukowej[2].PITBR_AdresSiedzibyJednostkiNaukowej.Wojewodztwo."
       u"Tekst",
       u"PITBR_DaneJednostkiNaukowej[2].PITBR_AdresSiedzibyJednostkiNaukowej.Wojewodztwo_JN"),
    NU(45, u"D.2.25",
       u"PITBR.PITBR_DaneJednostkiNaukowej[2].PITBR_AdresSiedzibyJednostkiNaukowej.Powiat.Tekst",
       u"PITBR_DaneJednostkiNaukowej[2].PITBR_AdresSiedzibyJednostkiNaukowej.Powiat_JN"),
    NU(46, u"D.2.26",
       u"PITBR.PITBR_DaneJednostkiNaukowej[2].PITBR_AdresSiedzibyJednostkiNaukowej.Gmina.Tekst",
       u"PITBR_DaneJednostkiNaukowej[2].PITBR_AdresSiedzibyJednostkiNaukowej.Gmina_JN"),
    NU(47, u"D.2.27",
       u"PITBR.PITBR_DaneJednostkiNaukowej[2].PITBR_AdresSiedzibyJednostkiNaukowej.Ulica.Tekst",
       u"PITBR_DaneJednostkiNaukowej[2].PITBR_AdresSiedzibyJednostkiNaukowej.Ulica_JN"),
    NU(48, u"D.2.28",
       u"PITBR.PITBR_DaneJednostkiNaukowej[2].PITBR_AdresSiedzibyJednostkiNaukowej.NrDomu.Tekst",
       u"PITBR_DaneJednostkiNaukowej[2].PITBR_AdresSiedzibyJednostkiNaukowej.NrDomu_JN"),
    NU(49, u"D.2.29",
       u"PITBR.PITBR_DaneJednostkiNaukowej[2].PITBR_AdresSiedzibyJednostkiNaukowej.NrLokalu.Tekst",
       u"PITBR_DaneJednostkiNaukowej[2].PITBR_AdresSiedzibyJednostkiNaukowej.NrLokalu_JN"),
    NU(50, u"D.2.30",
       u"PITBR.PITBR_DaneJednostkiNaukowej[2].PITBR_AdresSiedzibyJednostkiNaukowej.Miejscowosc."
       u"Tekst",
       u"PITBR_DaneJednostkiNaukowej[2].PITBR_AdresSiedzibyJednostkiNaukowej.Miejscowosc_JN"),
    NU(51, u"D.2.31",
       u"PITBR.PITBR_DaneJednostkiNaukowej[2].PITBR_AdresSiedzibyJednostkiNaukowej.KodPocztowy."
       u"Tekst",
       u"PITBR_DaneJednostkiNaukowej[2].PITBR_AdresSiedzibyJednostkiNaukowej.KodPocztowy_JN"),
    NU(52, u"D.2.32",
       u"PITBR.PITBR_DaneJednostkiNaukowej[2].PITBR_AdresSiedzibyJednostkiNaukowej.Poczta.Tekst",
       u"PITBR_DaneJednostkiNaukowej[2].PITBR_AdresSiedzibyJednostkiNaukowej.Poczta_JN"),
    // Research unit 3.
    NU(62, u"D.3.22",
       u"PITBR.PITBR_DaneJednostkiNaukowej[3].PITBR_NazwaPelnaJednostkiNaukowej.Tekst"),
    NU(63, u"D.3.23",
       u"PITBR.PITBR_DaneJednostkiNaukowej[3].PITBR_AdresSiedzibyJednostkiNaukowej.Kraj.Tekst",
       u"PITBR_DaneJednostkiNaukowej[3].PITBR_AdresSiedzibyJednostkiNaukowej.Kraj_JN"),
    NU(64, u"D.3.24",
       u"PITBR.PITBR_DaneJednostkiNaukowej[3].PITBR_AdresSiedzibyJednostkiNaukowej.Wojewodztwo."
       u"Tekst",
       u"PITBR_DaneJednostkiNaukowej[3].PITBR_AdresSiedzibyJednostkiNaukowej.Wojewodztwo_JN"),
    NU(65, u"D.3.25",
       u"PITBR.PITBR_DaneJednostkiNaukowej[3].PITBR_AdresSiedzibyJednostkiNaukowej.Powiat.Tekst",
       u"PITBR_DaneJednostkiNaukowej[3].PITBR_AdresSiedzibyJednostkiNaukowej.Powiat_JN"),
    NU(66, u"D.3.26",
       u"PITBR.PITBR_DaneJednostkiNaukowej[3].PITBR_AdresSiedzibyJednostkiNaukowej.Gmina.Tekst",
       u"PITBR_DaneJednostkiNaukowej[3].PITBR_AdresSiedzibyJednostkiNaukowej.Gmina_JN"),
    NU(67, u"D.3.27",
       u"PITBR.PITBR_DaneJednostkiNaukowej[3].PITBR_AdresSiedzibyJednostkiNaukowej.Ulica.Tekst",
       u"PITBR_DaneJednostkiNaukowej[3].PITBR_AdresSiedzibyJednostkiNaukowej.Ulica_JN"),
    NU(68, u"D.3.28",
       u"PITBR.PITBR_DaneJednostkiNaukowej[3].PITBR_AdresSiedzibyJednostkiNaukowej.NrDomu.Tekst",
       u"PITBR_DaneJednostkiNaukowej[3].PITBR_AdresSiedzibyJednostkiNaukowej.NrDomu_JN"),
    NU(69, u"D.3.29",
       u"PITBR.PITBR_DaneJednostkiNaukowej[3].PITBR_AdresSiedzibyJednostkiNaukowej.NrLokalu.Tekst",
       u"PITBR_DaneJednostkiNaukowej[3].PITBR_AdresSiedzibyJednostkiNaukowej.NrLokalu_JN"),
    NU(70, u"D.3.30",
       u"PITBR.PITBR_DaneJednostkiNaukowej[3].PITBR_AdresSiedzibyJednostkiNaukowej.Miejscowosc."
       u"Tekst",
       u"PITBR_DaneJednostkiNaukowej[3].PITBR_AdresSiedzibyJednostkiNaukowej.Miejscowosc_JN"),
    NU(71, u"D.3.31",
       u"PITBR.PITBR_DaneJednostkiNaukowej[3].PITBR_AdresSiedzibyJednostkiNaukowej.KodPocztowy."
       u"Tekst",
       u"PITBR_DaneJednostkiNaukowej[3].PITBR_AdresSiedzibyJednostkiNaukowej.KodPocztowy_JN"),
    NU(72, u"D.3.32",
       u"PITBR.PITBR_DaneJednostkiNaukowej[3].PITBR_AdresSiedzibyJednostkiNaukowej.Poczta.Tekst",
       u"PITBR_DaneJednostkiNaukowej[3].PITBR_AdresSiedzibyJednostkiNaukowej.Poczta_JN"),
};

} // namespace

// Gives other source files their way to the rows, which sit in an unnamed namespace and cannot be
// named from outside. The rows of the research units follow one rule: printed position p of unit n
// has the number p + 20 * (n - 1). Position 25 of unit 2 is 25 + 20 = 45, and position 32 of unit
// 3 is 32 + 40 = 72. Numbers 33 to 41 and 53 to 61 stay unused. The number, the middle part of the
// symbol and the index in square brackets in each path must name the same unit, so a copied block
// needs all of them changed.
const FieldMap& PITBRFieldMap() {
    // The second string equals the first segment of every row's first path, while the second paths
    // leave that segment out. A choice takes one row per box: item 21 gives 21_1, 21_2 and 21_3,
    // whose second paths end in #1, #2 and #3. The BIT keys 1 and 2 occur twice, once after 9a and
    // once after 15a, so the key alone does not identify a box; its path, which extends the path
    // of the row above the pair, does. Adjacent literals join without a separator, so a comma lost
    // between two paths would fuse them into one.
    static const FieldMap map{u"PIT/BR", u"PITBR", kPITBRRows};
    // The map has static storage, so the reference outlives this call; an ordinary local would
    // leave the caller with a dangling one. Every call returns the same object, and it is const,
    // so a caller can read it at will but cannot adapt it for a single annex. Code that runs
    // during program exit should not count on it, because function-local statics are destroyed
    // then.
    return map;
}

// Connects one PIT/BR node with the transfer form by way of the shared map. The node and the form
// come in as non-const references, so both must exist before the call and the code called from
// here may change them; ownership of either stays with the caller. There is no return value and no
// exception is caught, so a failure that throws in the map, the context or the run reaches the
// caller directly. The function keeps no record of earlier calls and does not itself notice a
// second call for the same node.
void RegisterPITBRItems(TFormNode& calcForm, TDataTransferForm& form, MF missing) {
    // The context is taken from the node on every call, never stored, so that two annexes handled
    // in turn each run with a context derived from their own node while sharing one map. Both the
    // map and the context are ready before RunFieldMap starts, but C++ does not fix which of the
    // two is evaluated first, so neither may come to depend on the other. The value in missing is
    // passed through without being looked at; whoever calls this function decides it.
    RunFieldMap(PITBRFieldMap(), calcForm, form, ContextOf(calcForm), missing);
}

} // namespace vimo::transfer::maps
