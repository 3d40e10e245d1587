/*
 * Maps the items of the PIT-36L return to their data paths and chooses the numbering that fits the
 * tax year. One table holds the rows of both forms, with Only2015 and Only2016 marking those that
 * belong to one of them. PIT36LFieldMap takes the year's rows from YearFieldMap, and for 2015
 * passes them once through Renumbered2015, which lowers the later numbers to close the gaps.
 * RegisterPIT36LItems then runs whichever map was chosen. Rows are thus written with the newer
 * numbers even when they apply to 2015 alone, as the Only2015 row 45a is; it comes out as 42a.
 */
#include "engine/core/EngineYear.h"
#include "engine/transfer/maps/FormMaps.h"
#include "engine/transfer/maps/YearMaps.h"

#include <deque>
#include <string>

namespace vimo::transfer::maps {
namespace {

// Identification, additional information, income and deductions, tax and settlement, the
// three monthly tables (tax, interest, advances; month 1 to 12 each, the table's own month
// fields), the organisation and the closing positions. The bits of 29a, 30a, 45a and 51a take
// the number of their subfield.
//
// The return of 2015 is the same table in its own numbering (Renumbered2015 below): it has no
// qualified research costs (28 to 30), no split of the special agricultural revenue, the way
// the art. 27g relief is computed and the advances paid without bits, and no counts of PIT/BR
// and PIT/DS.
constexpr FieldMapRow kPIT36LRows[] = {
    N(1, u"PIT36L.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznej.NumerIdentyfikacyjny"),
    AL(u"NumerIdentPodatnika"),
    NU(600, u"2. Nr dok", u"PIT36L.NrDokumentu.Tekst", u"*1"),
    N(4, u"PIT36L.Rok.Rok", u"PIT36L_Rok"),
    N(5, u"PIT36L.UrzadAdresowaniaZeznRocznPIT.Tekst", u"UrzadSkarbowy"),
    AL(u"UrzadSkarbowy"),
    B(u"6_1", u"PIT36L.CelZlozenia.ZlozenieZeznania.Logiczny"),
    B(u"6_2", u"PIT36L.CelZlozenia.KorektaZeznania.Logiczny"),
    N(7, u"PIT36L.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst"),
    AL(u"NazwiskoPodatnika"),
    N(8, u"PIT36L.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznej.PierwszeImie"),
    AL(u"ImiePodatnika"),
    N(9, u"PIT36L.DaneIdentyfikacyjneOsobyFizycznej.DataUr.Data",
      u"DaneIdentyfikacyjneOsobyFizycznej.DataUrodzenia"),
    AL(u"DataUrPodatnika"),
    B(u"10_1", u"PIT36L.PIT36L_InfDodatDokumentacjaArt25aUst1.Logiczny"),
    B(u"11_1", u"PIT36L.PIT36L_InfDodat_5LatZwolnienieArt44Ust7a7f.Logiczny"),
    N(12, u"PIT36L.PIT36L_RokZwolnieniaArt44Ust7a.Rok"),
    N(13, u"PIT36L.PIT36L_PrzychDG.Kwota"),
    S(u"13a", u"PIT36L.PIT36L_PrzychDG.PIT36L_ppPrzychDG.Kwota"),
    S(u"13b", u"PIT36L.PIT36L_PrzychDG.PIT36L_ppPrzychDGZZagr.Kwota"),
    S(u"13c", u"PIT36L.PIT36L_PrzychDG.PIT36L_ppPrzychDGUtrataPrawIDoliczen.Kwota"),
    N(14, u"PIT36L.PIT36L_KosztyDG.Kwota"),
    S(u"14a", u"PIT36L.PIT36L_KosztyDG.PIT36L_ppKosztyDG.Kwota"),
    S(u"14b", u"PIT36L.PIT36L_KosztyDG.PIT36L_ppKosztyDGZZagr.Kwota"),
    N(15, u"PIT36L.PIT36L_DochodDG.Kwota"),
    N(16, u"PIT36L.PIT36L_StrataDG.Kwota"),
    N(17, u"PIT36L.PIT36L_ZaliczkaDG.Kwota"),
    N(18, u"PIT36L.PIT36L_PrzychDSPR.Kwota"),
    Only2016(S(u"18a", u"PIT36L.PIT36L_PrzychDSPR.PIT36L_ppPrzychDSPR.Kwota")),
    Only2016(S(u"18b", u"PIT36L.PIT36L_PrzychDSPR.PIT36L_ppPrzychDSPRUtrataPrawIDoliczen.Kwota")),
    N(19, u"PIT36L.PIT36L_KosztyDSPR.Kwota"),
    N(20, u"PIT36L.PIT36L_DochodDSPR.Kwota"),
    N(21, u"PIT36L.PIT36L_StrataDSPR.Kwota"),
    N(22, u"PIT36L.PIT36L_ZaliczkaDSPR.Kwota"),
    NU(223, u"23.A", u"PIT36L.PIT36L_StratyZLatUbieglych_zrodla.Tekst"),
    N(23, u"PIT36L.PIT36L_StratyZLatUbieglych.Kwota"),
    S(u"23a", u"PIT36L.PIT36L_StratyZLatUbieglych.PIT36L_ppStratyZLatUbieglychDG.Kwota"),
    S(u"23b", u"PIT36L.PIT36L_StratyZLatUbieglych.PIT36L_ppStratyZLatUbieglychDSPR.Kwota"),
    N(24, u"PIT36L.PIT36L_SkladkiZUS.Kwota"),
    S(u"24a", u"PIT36L.PIT36L_SkladkiZUS.PIT36L_pp1SkladkiZUS.Kwota"),
    N(25, u"PIT36L.PIT36L_ZagraniczneSkladkiZUS.Kwota"),
    N(26, u"PIT36L.PIT36L_WplatyNaKontoIKZE.Kwota"),
    S(u"26a", u"PIT36L.PIT36L_WplatyNaKontoIKZE.PIT36L_ppWplatyNaKontoIKZE.Kwota"),
    N(27, u"PIT36L.PIT36L_DochodPoOdliczeniach.Kwota"),
    Only2016(N(28, u"PIT36L.PIT36L_KwKosztKwalifikWykazNaPITBR.Kwota")),
    Only2016(N(29, u"PIT36L.PIT36L_OdliczZTytKosztKwalifikWRokuPodatk.Kwota")),
    Only2016(S(u"29a", u"PIT36L.PIT36L_OdliczZTytKosztKwalifikWRokuPodatk.PIT36L_"
                       u"OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan")),
    Only2016(BIT(u"1", u"PIT36L.PIT36L_OdliczZTytKosztKwalifikWRokuPodatk.PIT36L_"
                       u"OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan.Tak.Logiczny")),
    Only2016(BIT(u"2", u"PIT36L.PIT36L_OdliczZTytKosztKwalifikWRokuPodatk.PIT36L_"
                       u"OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan.Nie.Logiczny")),
    Only2016(N(30, u"PIT36L.PIT36L_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8.Kwota")),
    Only2016(S(u"30a", u"PIT36L.PIT36L_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8.PIT36L_"
                       u"KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan")),
    Only2016(BIT(u"1",
                 u"PIT36L.PIT36L_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8.PIT36L_"
                 u"KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan.Tak.Logiczny")),
    Only2016(BIT(u"2",
                 u"PIT36L.PIT36L_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8.PIT36L_"
                 u"KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan.Nie.Logiczny")),
    N(31, u"PIT36L.PIT36L_OdliczeniaDoKtorychUtraconoPrawo.Kwota"),
    S(u"31a", u"PIT36L.PIT36L_OdliczeniaDoKtorychUtraconoPrawo.PIT36L_"
              u"ppOdliczeniaDoKtorychUtraconoPrawoDG.Kwota"),
    S(u"31b", u"PIT36L.PIT36L_OdliczeniaDoKtorychUtraconoPrawo.PIT36L_"
              u"ppOdliczeniaDoKtorychUtraconoPrawoDSPR.Kwota"),
    N(32, u"PIT36L.PIT36L_ZwiekszeniePodstOpodatkowania.Kwota"),
    N(33, u"PIT36L.PIT36L_ZmniejszenieStratyDG.Kwota"),
    N(34, u"PIT36L.PIT36L_ZmniejszenieStratyDSPR.Kwota"),
    N(35, u"PIT36L.PIT36L_StrataDGPoZmniejszeniach.Kwota"),
    N(36, u"PIT36L.PIT36L_StrataDSPRPoZmniejszeniach.Kwota"),
    N(37, u"PIT36L.PIT36L_DochodDoOpodatkowania.Kwota"),
    N(38, u"PIT36L.PIT36L_PodstawaObliczeniaPodatku.Kwota"),
    N(39, u"PIT36L.PIT36L_ObliczonyPodatek.Kwota"),
    N(40, u"PIT36L.PIT36L_DoliczeniaDoPodatku.Kwota"),
    N(41, u"PIT36L.PIT36L_PodatekZaplaconyZaGranicaArt30cUst4i5.Kwota"),
    S(u"41a", u"PIT36L.PIT36L_PodatekZaplaconyZaGranicaArt30cUst4i5.PIT36L_"
              u"ppPodatekZaplaconyZaGranicaArt30cUst4i5.Kwota"),
    N(42, u"PIT36L.PIT36L_Podatek.Kwota"),
    N(43, u"PIT36L.PIT36L_SkladkaZdrowotna.Kwota"),
    S(u"43a", u"PIT36L.PIT36L_SkladkaZdrowotna.PIT36L_ppSkladkaZdrowotna.Kwota"),
    N(44, u"PIT36L.PIT36L_ZagranicznaSkladkaZdrowotna.Kwota"),
    N(45, u"PIT36L.PIT36L_UlgaArt27g.Kwota"),
    Only2016(S(u"45a",
               u"PIT36L.PIT36L_UlgaArt27g.PIT36L_pp1UlgaArt27g.SposobObliczeniaUlgi.Wyliczeniowy",
               u"PIT36L_UlgaArt27g.PIT36L_pp1UlgaArt27g")),
    Only2016(BIT(u"1", u"PIT36L.PIT36L_UlgaArt27g.PIT36L_pp1UlgaArt27g.SposobObliczeniaUlgi."
                       u"UlgaAbolicyjnaObliczonaPrzezProgram.Logiczny")),
    Only2016(BIT(u"2", u"PIT36L.PIT36L_UlgaArt27g.PIT36L_pp1UlgaArt27g.SposobObliczeniaUlgi."
                       u"UlgaAbolicyjnaObliczonaSamodzielnie.Logiczny")),
    Only2015(S(u"45a", u"PIT36L.PIT36L_UlgaArt27g.PIT36L_pp1UlgaArt27g.Wyliczeniowy")),
    S(u"45b", u"PIT36L.PIT36L_UlgaArt27g.PIT36L_ppUlgaArt27g.Kwota"),
    N(46, u"PIT36L.PIT36L_PodatekPoOdliczeniu.Kwota"),
    N(47, u"PIT36L.PIT36L_PodatekNalezny.Kwota"),
    AL(u"PodatekNalezny"),
    N(48, u"PIT36L.PIT36L_SumaNaleznychZaliczekZaRok.Kwota"),
    N(49, u"PIT36L.PIT36L_RoznicaPomPodatkiemNalASumaZaliczek.Kwota"),
    N(50, u"PIT36L.PIT36L_RoznicaPomSumaZaliczekAPodatkiemNal.Kwota"),
    N(51, u"PIT36L.PIT36L_SumaZaliczekWplaconych.Kwota"),
    S(u"51a", u"PIT36L.PIT36L_SumaZaliczekWplaconych.PIT36L_SumaZaliczekWplaconych_DodatkDzialan."
              u"Wyliczeniowy"),
    Only2016(BIT(u"1", u"PIT36L.PIT36L_SumaZaliczekWplaconych."
                       u"PIT36L_SumaZaliczekWplaconych_DodatkDzialan.Tak.Logiczny")),
    Only2016(BIT(u"2", u"PIT36L.PIT36L_SumaZaliczekWplaconych."
                       u"PIT36L_SumaZaliczekWplaconych_DodatkDzialan.Nie.Logiczny")),
    SELF(),
    N(52, u"PIT36L.PIT36L_ZryczPodDochArt29_30_30a.Kwota"),
    S(u"52a", u"PIT36L.PIT36L_ZryczPodDochArt29_30_30a.PIT36L_pp1ZryczPodDochArt29_30_30a.Kwota"),
    S(u"52b", u"PIT36L.PIT36L_ZryczPodDochArt29_30_30a.PIT36L_pp2ZryczPodDochArt29_30_30a.Kwota"),
    N(53, u"PIT36L.PIT36L_ZryczPodObliczOdPrzychPozaRP.Kwota"),
    S(u"53a",
      u"PIT36L.PIT36L_ZryczPodObliczOdPrzychPozaRP.PIT36L_pp1ZryczPodObliczOdPrzychPozaRP.Kwota"),
    S(u"53b",
      u"PIT36L.PIT36L_ZryczPodObliczOdPrzychPozaRP.PIT36L_pp2ZryczPodObliczOdPrzychPozaRP.Kwota"),
    N(54, u"PIT36L.PIT36L_PodatekZaplZaGranicaArt30aUst9.Kwota"),
    S(u"54a", u"PIT36L.PIT36L_PodatekZaplZaGranicaArt30aUst9.PIT36L_"
              u"pp1PodatekZaplZaGranicaArt30aUst9.Kwota"),
    S(u"54b", u"PIT36L.PIT36L_PodatekZaplZaGranicaArt30aUst9.PIT36L_"
              u"pp2PodatekZaplZaGranicaArt30aUst9.Kwota"),
    N(55, u"PIT36L.PIT36L_PodatekZaplZaGranicaArt30aUst10.Kwota"),
    S(u"55a", u"PIT36L.PIT36L_PodatekZaplZaGranicaArt30aUst10.PIT36L_"
              u"pp1PodatekZaplZaGranicaArt30aUst10.Kwota"),
    S(u"55b", u"PIT36L.PIT36L_PodatekZaplZaGranicaArt30aUst10.PIT36L_"
              u"pp2PodatekZaplZaGranicaArt30aUst10.Kwota"),
    N(56, u"PIT36L.PIT36L_RoznicaPomZryczPodatkiemAPodZaplZaGranica.Kwota"),
    N(57, u"PIT36L.PIT36L_RoznicaPomPodZaplZaGranicaAZryczPodatkiem.Kwota"),
    N(58, u"PIT36L.PIT36L_KwotaDoZaplaty.Kwota"),
    N(59, u"PIT36L.PIT36L_Nadplata.Kwota"),
    N(60, u"PIT36L.PIT36L_Podatek01.Kwota", u"PIT36L_ZryczPodDochArt44Ust1b.*1"),
    N(61, u"PIT36L.PIT36L_Podatek02.Kwota", u"PIT36L_ZryczPodDochArt44Ust1b.*2"),
    N(62, u"PIT36L.PIT36L_Podatek03.Kwota", u"PIT36L_ZryczPodDochArt44Ust1b.*3"),
    N(63, u"PIT36L.PIT36L_Podatek04.Kwota", u"PIT36L_ZryczPodDochArt44Ust1b.*4"),
    N(64, u"PIT36L.PIT36L_Podatek05.Kwota", u"PIT36L_ZryczPodDochArt44Ust1b.*5"),
    N(65, u"PIT36L.PIT36L_Podatek06.Kwota", u"PIT36L_ZryczPodDochArt44Ust1b.*6"),
    N(66, u"PIT36L.PIT36L_Podatek07.Kwota", u"PIT36L_ZryczPodDochArt44Ust1b.*7"),
    N(67, u"PIT36L.PIT36L_Podatek08.Kwota", u"PIT36L_ZryczPodDochArt44Ust1b.*8"),
    N(68, u"PIT36L.PIT36L_Podatek09.Kwota", u"PIT36L_ZryczPodDochArt44Ust1b.*9"),
    N(69, u"PIT36L.PIT36L_Podatek10.Kwota", u"PIT36L_ZryczPodDochArt44Ust1b.*10"),
    N(70, u"PIT36L.PIT36L_Podatek11.Kwota", u"PIT36L_ZryczPodDochArt44Ust1b.*11"),
    N(71, u"PIT36L.PIT36L_Podatek12.Kwota", u"PIT36L_ZryczPodDochArt44Ust1b.*12"),
    N(72, u"PIT36L.PIT36L_Odsetki01.Kwota", u"PIT36L_OdsetkiArt22eUst1Pkt4IUst2.*1"),
    N(73, u"PIT36L.PIT36L_Odsetki02.Kwota", u"PIT36L_OdsetkiArt22eUst1Pkt4IUst2.*2"),
    N(74, u"PIT36L.PIT36L_Odsetki03.Kwota", u"PIT36L_OdsetkiArt22eUst1Pkt4IUst2.*3"),
    N(75, u"PIT36L.PIT36L_Odsetki04.Kwota", u"PIT36L_OdsetkiArt22eUst1Pkt4IUst2.*4"),
    N(76, u"PIT36L.PIT36L_Odsetki05.Kwota", u"PIT36L_OdsetkiArt22eUst1Pkt4IUst2.*5"),
    N(77, u"PIT36L.PIT36L_Odsetki06.Kwota", u"PIT36L_OdsetkiArt22eUst1Pkt4IUst2.*6"),
    N(78, u"PIT36L.PIT36L_Odsetki07.Kwota", u"PIT36L_OdsetkiArt22eUst1Pkt4IUst2.*7"),
    N(79, u"PIT36L.PIT36L_Odsetki08.Kwota", u"PIT36L_OdsetkiArt22eUst1Pkt4IUst2.*8"),
    N(80, u"PIT36L.PIT36L_Odsetki09.Kwota", u"PIT36L_OdsetkiArt22eUst1Pkt4IUst2.*9"),
    N(81, u"PIT36L.PIT36L_Odsetki10.Kwota", u"PIT36L_OdsetkiArt22eUst1Pkt4IUst2.*10"),
    N(82, u"PIT36L.PIT36L_Odsetki11.Kwota", u"PIT36L_OdsetkiArt22eUst1Pkt4IUst2.*11"),
    N(83, u"PIT36L.PIT36L_Odsetki12.Kwota", u"PIT36L_OdsetkiArt22eUst1Pkt4IUst2.*12"),
    N(84, u"PIT36L.PIT36L_ZaliczkaDG01.Kwota", u"PIT36L_ZalArt44Ust1Pkt1.*1"),
    N(85, u"PIT36L.PIT36L_ZaliczkaDG02.Kwota", u"PIT36L_ZalArt44Ust1Pkt1.*2"),
    N(86, u"PIT36L.PIT36L_ZaliczkaDG03.Kwota", u"PIT36L_ZalArt44Ust1Pkt1.*3"),
    N(87, u"PIT36L.PIT36L_ZaliczkaDG04.Kwota", u"PIT36L_ZalArt44Ust1Pkt1.*4"),
    N(88, u"PIT36L.PIT36L_ZaliczkaDG05.Kwota", u"PIT36L_ZalArt44Ust1Pkt1.*5"),
    N(89, u"PIT36L.PIT36L_ZaliczkaDG06.Kwota", u"PIT36L_ZalArt44Ust1Pkt1.*6"),
    N(90, u"PIT36L.PIT36L_ZaliczkaDG07.Kwota", u"PIT36L_ZalArt44Ust1Pkt1.*7"),
    N(91, u"PIT36L.PIT36L_ZaliczkaDG08.Kwota", u"PIT36L_ZalArt44Ust1Pkt1.*8"),
    N(92, u"PIT36L.PIT36L_ZaliczkaDG09.Kwota", u"PIT36L_ZalArt44Ust1Pkt1.*9"),
    N(93, u"PIT36L.PIT36L_ZaliczkaDG10.Kwota", u"PIT36L_ZalArt44Ust1Pkt1.*10"),
    N(94, u"PIT36L.PIT36L_ZaliczkaDG11.Kwota", u"PIT36L_ZalArt44Ust1Pkt1.*11"),
    N(95, u"PIT36L.PIT36L_ZaliczkaDG12.Kwota", u"PIT36L_ZalArt44Ust1Pkt1.*12"),
    N(96, u"PIT36L.PIT36L_DochPrzychWykazNaPodstArt45Ust3c.Kwota"),
    N(97, u"PIT36L.KRSOPP.Tekst"),
    AL(u"OPP_KRS"),
    SELF(),
    S(u"97a", u"PIT36L.KRSOPP.NazwaOPP.Tekst"),
    AL(u"OPP_Nazwa"),
    N(98, u"PIT36L.WnioskowanaKwotaOPP.Kwota"),
    S(u"98a", u"PIT36L.WnioskowanaKwotaOPP.ppWnioskowanaKwotaOPPmax.Kwota"),
    N(99, u"PIT36L.CelSzczegolowyOPP.Tekst"),
    B(u"100_1", u"PIT36L.PrzekazanieOPPDanych.Logiczny"),
    N(101, u"PIT36L.PIT36L_InneInformacje.Tekst"),
    N(102, u"PIT36L.PIT36L_IloscPITB.Liczba"),
    N(103, u"PIT36L.PIT36L_IloscPITZ.Liczba"),
    N(104, u"PIT36L.PIT36L_IloscPITZG.Liczba"),
    Only2016(N(105, u"PIT36L.PIT36L_IloscPITBR.Liczba")),
    Only2016(N(106, u"PIT36L.PIT36L_IloscPITDS.Liczba")),
    N(107, u"PIT36L.PIT36L_IloscSprOUstalaniuCeny.Liczba"),
    N(108, u"PIT36L.PIT36L_PodpisPodatnika.Tekst"),
    N(109, u"PIT36L.PIT36L_ImieINazwiskoPelnomocnika.Tekst"),
};

// The 2015 map: the rows of that year numbered as that form is, three lower from 31 (no
// research costs) and five lower after the missing counts of PIT/BR and PIT/DS; subfields and
// yes/no boxes follow their position. The new symbols are kept beside the rows that name them.
struct Renumbered2015 {
    // A block of item numbers, both ends included, and the amount to subtract from each number in
    // it. The amount must not exceed first, because the subtraction is unsigned.
    struct Shift {
        uint16_t first, last, by;
    };
    // The ranges are in the table's own numbering, not in that of 2015. With 28 to 30 gone, 31
    // becomes 28 and follows 27 directly; 104 becomes 101, and with 105 and 106 gone too, 107
    // becomes 102 and 109 becomes 104. The result has no holes or collisions. A row added or
    // removed for one year only means these bounds and amounts have to be worked out again.
    static constexpr Shift kShifts[] = {{31, 104, 3}, {107, 109, 5}};

    // Translates a table number to its 2015 number. It must be applied once to an original number,
    // since a result can fall into a range again: 34 gives 31, and 31 would give 28.
    static uint32_t Moved(uint32_t number) {
        // The ranges do not overlap, so at most one matches and their order has no effect on the
        // result.
        for (const Shift& s : kShifts)
            if (number >= s.first && number <= s.last)
                return number - s.by;
        // Numbers outside the ranges stay as they are: 1 to 30, and also the high numbers 223 and
        // 600, which the table gives to rows that have no plain item number of their own.
        return number;
    }

    // Expects the 2015 selection of rows still in the table's numbering. Passing a map that was
    // already renumbered would shift it a second time.
    explicit Renumbered2015(const FieldMap& rows2015) {
        // Works on its own copy, so the map it was given keeps its numbers and symbols.
        rows.assign(rows2015.rows.begin(), rows2015.rows.end());
        // Rows are changed in place; none is added, dropped or reordered, so a row keeps its place
        // next to its neighbours, on which the rows without a number of their own depend.
        for (FieldMapRow& row : rows) {
            // Moved never returns more than it was given, so the cast back to 16 bits loses
            // nothing. The first month's rows 60, 72 and 84, for instance, become 57, 69 and 81,
            // and the monthly tables stay contiguous.
            if (row.kind == EntryKind::Number)
                row.number = static_cast<uint16_t>(Moved(row.number));
            // These kinds carry their item number as text at the start of the symbol, so it has to
            // move by the same rule as the numeric rows. Otherwise item 97 would become 94 while
            // its subfield still read 97a. Rows of other kinds keep their symbol.
            if (row.kind == EntryKind::Subfield || row.kind == EntryKind::YesNo)
                row.symbol = Shifted(row.symbol);
        }
        // Done last, when rows has its final size and contents, so the map cannot refer to storage
        // that a later change to the vector would replace. Name and prefix are the same as for the
        // other years; only the rows differ.
        map = FieldMap{rows2015.name, rows2015.formPrefix, rows};
    }

    // Rewrites the leading number of a symbol and keeps the rest: 45b becomes 42b and 100_1
    // becomes 97_1. The returned view points either at the caller's text or at a string held in
    // symbols, so it is valid no longer than that storage.
    std::u16string_view Shifted(std::u16string_view symbol) {
        size_t digits = 0;
        uint32_t number = 0;
        // Reads decimal digits up to the first other character, leaving in digits the length of
        // the number. For 100_1 it stops at the underscore with digits 3 and number 100; for 23a
        // it stops at the letter with 2 and 23.
        while (digits < symbol.size() && symbol[digits] >= u'0' && symbol[digits] <= u'9')
            number = number * 10 + static_cast<uint32_t>(symbol[digits++] - u'0');
        // A symbol that starts with no digit, an empty one included, or whose number does not move
        // is handed back as the same view, and nothing is stored. So 13a and 6_1 go on using the
        // text they came with.
        if (digits == 0 || Moved(number) == number)
            return symbol;
        // std::to_string gives narrow characters, and a UTF-16 string cannot be built from them
        // directly. The next line widens them one by one through the iterators, which is exact for
        // decimal digits. The new number may be shorter than the old, as with 100 and 97, so the
        // text is rebuilt rather than overwritten.
        const std::string shifted = std::to_string(Moved(number));
        std::u16string& text = symbols.emplace_back(shifted.begin(), shifted.end());
        // digits is at most the symbol's length, so substr cannot throw; for a symbol made of
        // digits alone it adds nothing. The append has to come before the view is taken, because
        // growing the string may move its characters.
        text.append(symbol.substr(digits));
        // The view is of the element in the deque, not of a local string, so it outlives this
        // call. That element must not be edited or removed afterwards.
        return text;
    }

    std::deque<std::u16string> symbols; // a deque keeps the views of earlier symbols valid
    // The rows' symbols may view strings in this object's own symbols. A copied Renumbered2015
    // would still point into the one it was copied from, which is why the object is built in place
    // and only its map is handed out by reference.
    std::vector<FieldMapRow> rows;
    FieldMap map;
};

} // namespace

// The year is read on each call, so the answer follows a change of year between calls. A reference
// obtained earlier still denotes the map of the year it was asked for.
const FieldMap& PIT36LFieldMap() {
    // Built on the first call from the full table, before any year is looked at; the year's rows
    // are then requested from it through of.
    static const YearFieldMap maps{u"PIT-36L", u"PIT36L", kPIT36LRows};
    // Only 2015 has a numbering of its own. Any other year gets its map straight from
    // YearFieldMap, with the numbers as written in the table.
    if (TaxYear() != 2015)
        return maps.of(TaxYear());
    // Initialised when control first gets here, so a run that never asks for 2015 does not build
    // it. Being static, it renumbers once however many forms are registered, and keeps the symbol
    // strings alive for as long as the returned map may be in use.
    static const Renumbered2015 map2015(maps.of(2015));
    return map2015.map;
}

// The map is chosen when the items are registered, so the tax year must already be set by then.
// Apart from that choice this follows one path for both numberings, and RunFieldMap receives a
// finished map with no year to decide.
void RegisterPIT36LItems(TFormNode& calcForm, TDataTransferForm& form, MF missing) {
    RunFieldMap(PIT36LFieldMap(), calcForm, form, ContextOf(calcForm), missing);
}

} // namespace vimo::transfer::maps
