/*
 * Maps the positions, sub-positions and tick boxes of one form to dotted data paths and applies
 * them to a calculation form and a transfer form. The table is irregular, so rows are keyed partly
 * by number and partly by text such as 34a or 7_1. The register function starts the work: its
 * first call obtains the field map, builds a splitter from it and keeps that, and each call then
 * runs the splitter on the forms it was given. The table itself is constant and is never altered
 * by a run.
 */
#include "engine/transfer/maps/FormMaps.h"
#include "engine/transfer/maps/SubfieldRows.h"
#include "engine/transfer/maps/YearMaps.h"

namespace vimo::transfer::maps {
namespace {

// The person, the permit, the aid received and its costs, the income and the tax, the two
// partnerships and the counts of the annexes SSE/A and SSE-R/A. The person's surname, first
// name and birth date are parts of 6 under numbers of their own.
constexpr FieldMapRow kSSERRows[] = {
    N(1, u"SSER.SSER_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst",
      u"SSER_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.NumerIdentyfikacyjny"),
    NU(600, u"2. Nr dok", u"SSER.NrDokumentu.Tekst", u"*2"),
    N(4, u"SSER.SSER_ZaRokPodatkowyOd.Data"),
    N(5, u"SSER.SSER_ZaRokPodatkowyDo.Data"),
    NU(6, u"6", u"SSER.SSER_DaneSkladajacego.Tekst"),
    Only2016(SU(u"106", u"6a nazwisko",
                u"SSER.SSER_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst")),
    Only2015(
        S(u"6a", u"SSER.SSER_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst")),
    Only2016(SU(u"107", u"6b pierwsze imię",
                u"SSER.SSER_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst",
                u"SSER_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.PierwszeImie")),
    Only2015(S(u"6b", u"SSER.SSER_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst",
               u"SSER_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.PierwszeImie")),
    Only2016(SU(u"108", u"6c data urodzenia",
                u"SSER.SSER_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.DataUr.Data",
                u"SSER_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.DataUrodzenia")),
    Only2015(S(u"6c", u"SSER.SSER_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.DataUr.Data",
               u"SSER_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.DataUrodzenia")),
    B(u"7_1", u"SSER.SSER_InformacjaOSkaladajacym.Fizycznych.Logiczny"),
    B(u"7_2", u"SSER.SSER_InformacjaOSkaladajacym.Prawnych.Logiczny"),
    B(u"8_1", u"SSER.SSER_InformacjaOPrzedsiebiorcy.Malym.Logiczny"),
    B(u"8_2", u"SSER.SSER_InformacjaOPrzedsiebiorcy.Srednim.Logiczny"),
    B(u"8_3", u"SSER.SSER_InformacjaOPrzedsiebiorcy.Duzym.Logiczny"),
    N(9, u"SSER.SSER_KodStrefyEkonomicznejDG.Tekst"),
    N(10, u"SSER.SSER_NumerZezwolenia.Tekst"),
    N(11, u"SSER.SSER_DataWydaniaZezwolenia.Data"),
    N(12, u"SSER.SSER_DataRozpoczeciaDzialalnosci.Data"),
    N(13, u"SSER.SSER_DataZmianyZezwolenia.Data"),
    B(u"14_1", u"SSER.SSER_DzialalnoscSektorMotoryzacyjnyArt5Ust5.Tak.Logiczny",
      u"SSER_DzialalnoscSektorMotoryzacyjnyArt5Ust5.#1"),
    B(u"14_2", u"SSER.SSER_DzialalnoscSektorMotoryzacyjnyArt5Ust5.Nie.Logiczny",
      u"SSER_DzialalnoscSektorMotoryzacyjnyArt5Ust5.#2"),
    N(15, u"SSER.SSER_ZwolnienieWPodatkuDochodowymWOkresieOdDo.Kwota"),
    N(16, u"SSER.SSER_ZwolnienieWPodatkuDochodowymRokPodatkowy.Kwota"),
    N(17, u"SSER.SSER_UlgaPodatekOdNieruchomosciWOkresieOdDo.Kwota"),
    N(18, u"SSER.SSER_UlgaPodatekOdNieruchomosciRokPodatkowy.Kwota"),
    N(19, u"SSER.SSER_UlgaPodatekOdNieruchomosciRokZlozeniaInformacji.Kwota"),
    NU(120, u"C.1.r3", u"SSER.SSER_InnaPomoc.Tekst"),
    N(20, u"SSER.SSER_InnaPomocWOkresieOdDo.Kwota"),
    N(21, u"SSER.SSER_InnaPomocRokPodatkowy.Kwota"),
    N(22, u"SSER.SSER_InnaPomocRokZlozeniaInformacji.Kwota"),
    N(23, u"SSER.SSER_LacznaWartoscPomocyWOkresieOdDo.Kwota"),
    N(24, u"SSER.SSER_LacznaWartoscPomocyRokPodatkowy.Kwota"),
    N(25, u"SSER.SSER_LacznaWartoscPomocyRokZlozeniaInformacji.Kwota"),
    N(26, u"SSER.SSER_KosztZakupSrodkowTrwalych.Kwota"),
    N(27, u"SSER.SSER_KosztRozbudowaSrodkowTrwalych.Kwota"),
    N(28, u"SSER.SSER_KosztWytworzenieWartNiematerialnych.Kwota"),
    N(29, u"SSER.SSER_KosztWniesionyWklad.Kwota"),
    N(30, u"SSER.SSER_LacznaWartoscKosztow.Kwota"),
    N(31, u"SSER.SSER_IntensywnoscPomocy.Procent", u"SSER_IntensywnoscPomocy"),
    N(32, u"SSER.SSER_MaxIntensywnoscPomocy.Procent", u"SSER_MaxIntensywnoscPomocy"),
    N(33, u"SSER.SSER_MaxWartoscPomocy.Kwota"),
    N(34, u"SSER.SSER_WartoscPomocyDoWykorzystania.Kwota"),
    S(u"34a", u"SSER.SSER_WartoscPomocyDoWykorzystania.SSER_ppWartoscPomocyDoWykorzystania.Kwota"),
    N(35, u"SSER.SSER_DochodSSENaPodstZezwolenia.Kwota"),
    N(36, u"SSER.SSER_PoniesioneStratyNieodliczoneWSSER.Kwota"),
    S(u"36a", u"SSER.SSER_PoniesioneStratyNieodliczoneWSSER.SSER_"
              u"ppPoniesioneStratyNieodliczoneWSSER.Kwota"),
    N(37, u"SSER.SSER_DochodSSENaPodstZezwoleniaPoOdliczeniuStraty.Kwota"),
    N(38, u"SSER.SSER_PodatekOdDochodu.Kwota"),
    Only2016(S(u"38a", u"SSER.SSER_PodatekOdDochodu.SSER_pp1PodatekOdDochodu")),
    Only2015(S(u"38a", u"SSER.SSER_PodatekOdDochodu.SSER_pp1PodatekOdDochodu.Wyliczeniowy")),
    Only2016(BIT(u"1", u"SSER.SSER_PodatekOdDochodu.SSER_pp1PodatekOdDochodu."
                       u"FormaOpodatPodatekWgSkaliPodatkowej.Logiczny")),
    Only2016(BIT(
        u"2",
        u"SSER.SSER_PodatekOdDochodu.SSER_pp1PodatekOdDochodu.FormaOpodatPodatekLiniowy.Logiczny")),
    Only2016(BIT(
        u"3", u"SSER.SSER_PodatekOdDochodu.SSER_pp1PodatekOdDochodu.FormaOpodatPodatekOsPrawnych."
              u"Logiczny")),
    N(39, u"SSER.SSER_DopuszczalnaPomoc.Kwota"),
    N(40, u"SSER.SSER_PodatekPrzekrIntensywnoscPomocy.Kwota"),
    N(41, u"SSER.SSER_PodatekOdDochoduZwolnionego.Kwota"),
    N(42, u"SSER.SSER_DochodZwolniony.Kwota"),
    N(43, u"SSER.SSER_DochodNieobjetyRozliczeniem.Kwota"),
    S(u"43a",
      u"SSER.SSER_DochodNieobjetyRozliczeniem.SSER_ppDochodNieobjetyRozliczeniemDuzyPrzeds.Kwota"),
    S(u"43b", u"SSER.SSER_DochodNieobjetyRozliczeniem.SSER_"
              u"ppDochodNieobjetyRozliczeniemMalyLubSredniPrzeds.Kwota"),
    N(44, u"SSER.SSER_StrataRokPodatkowy.Kwota"),
    N(45, u"SSER.SSER_WielkoscZwolnieniaProcentowo.Procent", u"SSER_WielkoscZwolnieniaProcentowo"),
    N(46, u"SSER.SSER_WielkoscZwolnieniaKwotowo.Kwota"),
    N(47, u"SSER.SSER_DochodJakiBylbyMozliwyDoZwolnienia.Kwota"),
    N(48, u"SSER.SSER_DochodJakiNiePodlegalbyZwolnieniu.Kwota"),
    N(49, u"SSER.SSER_StrataNiePrzypisanaDoDochodu.Kwota"),
    N(50, u"SSER.SSER_DochodInnaDzialalnosc.Kwota"),
    N(51, u"SSER.SSER_StrataInnaDzialalnosc.Kwota"),
    N(52, u"SSER.SSER_Dochod.Kwota"),
    N(53, u"SSER.SSER_StrataPrzedZmniejszeniamiZwiekszeniami.Kwota"),
    N(54, u"SSER.SSER_UlgaOdDochodu.Kwota"),
    S(u"54a", u"SSER.SSER_UlgaOdDochodu.SSER_ppUlgaOdDochodu.Kwota"),
    N(55, u"SSER.SSER_KwotaZwiekszajacaPodstOpodatkowania.Kwota"),
    N(56, u"SSER.SSER_PodstawaOpodatkowania.Kwota"),
    N(57, u"SSER.SSER_Strata.Kwota"),
    N(58, u"SSER.SSER_Podatek.Kwota"),
    Only2016(S(u"58a", u"SSER.SSER_Podatek.SSER_pp1Podatek")),
    Only2015(S(u"58a", u"SSER.SSER_Podatek.SSER_pp1Podatek.Wyliczeniowy")),
    Only2016(BIT(
        u"1", u"SSER.SSER_Podatek.SSER_pp1Podatek.FormaOpodatPodatekWgSkaliPodatkowej.Logiczny")),
    Only2016(BIT(u"2", u"SSER.SSER_Podatek.SSER_pp1Podatek.FormaOpodatPodatekLiniowy.Logiczny")),
    Only2016(BIT(u"3", u"SSER.SSER_Podatek.SSER_pp1Podatek.FormaOpodatPodatekOsPrawnych.Logiczny")),
    N(59, u"SSER.SSER_OdliczeniaOdPodatku.Kwota"),
    S(u"59a", u"SSER.SSER_OdliczeniaOdPodatku.SSER_ppOdliczeniaOdPodatku.Kwota"),
    N(60, u"SSER.SSER_NaleznyPodatek.Kwota"),
    N(61, u"SSER.SSER_PodatekPrzyUwzglZwolnien.Kwota"),
    N(62, u"SSER.SSER_PodatekNaRachFunduszuStrefowego.Kwota"),
    // Partnership 1.
    N(63, u"SSER.SSER_DaneSpolkiIAdresSiedziby[1].SSER_NIPSpolki.Tekst"),
    N(64, u"SSER.SSER_DaneSpolkiIAdresSiedziby[1].SSER_Udzial.Procent",
      u"SSER_DaneSpolkiIAdresSiedziby[1].SSER_Udzial"),
    N(65, u"SSER.SSER_DaneSpolkiIAdresSiedziby[1].SSER_NazwaPelnaSpolki.Tekst"),
    N(66, u"SSER.SSER_DaneSpolkiIAdresSiedziby[1].SSER_KodStrefyDGSpolki.Tekst"),
    N(67, u"SSER.SSER_DaneSpolkiIAdresSiedziby[1].SSER_AdresSiedzibySpolki.Tekst"),
    // Partnership 2.
    N(68, u"SSER.SSER_DaneSpolkiIAdresSiedziby[2].SSER_NIPSpolki.Tekst"),
    N(69, u"SSER.SSER_DaneSpolkiIAdresSiedziby[2].SSER_Udzial.Procent",
      u"SSER_DaneSpolkiIAdresSiedziby[2].SSER_Udzial"),
    N(70, u"SSER.SSER_DaneSpolkiIAdresSiedziby[2].SSER_NazwaPelnaSpolki.Tekst"),
    N(71, u"SSER.SSER_DaneSpolkiIAdresSiedziby[2].SSER_KodStrefyDGSpolki.Tekst"),
    N(72, u"SSER.SSER_DaneSpolkiIAdresSiedziby[2].SSER_AdresSiedzibySpolki.Tekst"),
    N(73, u"SSER.SSER_IloscSSEA.Liczba"),
    N(74, u"SSER.SSER_IloscSSERA.Liczba"),
};

} // namespace

// Gives access to the one shared map of this form, which the caller may read but not change. Keys
// in the table behind it are not unique on their own: BIT keys 1, 2 and 3 occur once after the 38a
// rows and again after the 58a rows. What tells them apart is their place and their path, which
// extends the path of the Only2016 row above them. Keep each group of three behind its own pair of
// rows when moving entries. The two partnerships take five numbers each, starting at 63 + 5 * (n -
// 1), so the second starts at 68.
const FieldMap& SSERFieldMap() {
    // Constructed on the first call from the whole array, with both year variants included. The
    // variants can differ in path as well as key: under Only2015 the 38a and 58a paths end in
    // Wyliczeniowy and have no BIT rows, while under Only2016 they stop one segment earlier and
    // three BIT rows follow. Long paths are written as adjacent literals that the compiler joins
    // with nothing in between, so the dot or underscore at a break must stay in one of the halves.
    static const YearFieldMap maps{u"SSE-R", u"SSER", kSSERRows};
    // Evaluated per call, so the answer comes from YearFieldMap each time and is not stored in
    // this function. The static object above must remain static for a reference into it to stay
    // valid.
    return maps.current();
}

// Entry point for applying this form's table. Both forms are taken by reference, so they must
// exist for the duration of the call, and no null form can be expressed. The annexes are not
// processed from here; the table only carries their counts, at positions 73 and 74.
void RegisterSSERItems(TFormNode& calcForm, TDataTransferForm& form, MF missing) {
    // Splitting is done once and shared by later calls, since the rows do not depend on the forms.
    // The first call reaches SSERFieldMap() from inside this initialiser, so the map source is
    // complete before the splitter exists and is destroyed after it.
    static const SplitFieldMap split(SSERFieldMap());
    // Only this step touches the forms. The context is derived afresh from the same calcForm that
    // is passed as the first argument, which keeps the two in agreement; taking it from another
    // form would break that.
    split.run(calcForm, form, ContextOf(calcForm), missing);
}

} // namespace vimo::transfer::maps
