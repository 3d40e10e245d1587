/*
 * Ties the positions of the PIT/O annex to paths in the calculated form and offers the result as
 * one shared map. Unlike the PIT/D and PIT/M code, it has no registration function beside the map,
 * so a caller fetches the map and runs it itself. The table goes from identification through the
 * deductions to the repeated blocks for donees and children. Many amounts are followed by lettered
 * detail rows and a SELF row, so a position is often a group of neighbouring rows that should be
 * moved or edited together.
 */
#include "engine/transfer/maps/FormMaps.h"

namespace vimo::transfer::maps {
namespace {

// Parts A-C, then the five donees and the six children written out block by block.
constexpr FieldMapRow kPITORows[] = {
    BU(u"301_1", u"skr.1/1",
       u"PITO.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.SkreslenieNIP.Logiczny"),
    BU(u"302_1", u"skr.1/2",
       u"PITO.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.SkresleniePESEL.Logiczny"),
    N(1, u"PITO.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst",
      u"Podatnik.DaneIdentyfikacyjneOsobyFizycznej.NumerIdentyfikacyjny"),
    BU(u"303_1", u"skr.2/1",
       u"PITO.Malzonek.DaneIdentyfikacyjneOsobyFizycznej.SkreslenieNIP.Logiczny"),
    BU(u"304_1", u"skr.2/2",
       u"PITO.Malzonek.DaneIdentyfikacyjneOsobyFizycznej.SkresleniePESEL.Logiczny"),
    N(2, u"PITO.Malzonek.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst",
      u"Malzonek.DaneIdentyfikacyjneOsobyFizycznej.NumerIdentyfikacyjny"),
    N(3, u"PITO.Rok.Rok"),
    N(4, u"PITO.PITO_NrZalacznika.Liczba"),
    N(5, u"PITO.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst"),
    N(6, u"PITO.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst",
      u"Podatnik.DaneIdentyfikacyjneOsobyFizycznej.PierwszeImie"),
    N(7, u"PITO.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.DataUr.Data",
      u"Podatnik.DaneIdentyfikacyjneOsobyFizycznej.DataUrodzenia"),
    N(8, u"PITO.Malzonek.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst"),
    S(u"8a", u"PITO.PITO_NieWypelniamDanychMalzonkaNaPITO.Logiczny"),
    N(9, u"PITO.Malzonek.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst",
      u"Malzonek.DaneIdentyfikacyjneOsobyFizycznej.PierwszeImie"),
    N(10, u"PITO.Malzonek.DaneIdentyfikacyjneOsobyFizycznej.DataUr.Data",
      u"Malzonek.DaneIdentyfikacyjneOsobyFizycznej.DataUrodzenia"),
    N(11, u"PITO.Podatnik.PITO_DarowiznaLimitowanaPozytekPubliczny.Kwota"),
    S(u"11a", u"PITO.Podatnik.PITO_DarowiznaLimitowanaPozytekPubliczny.PITO_"
              u"pp1DarowiznaLimitowanaPozytekPubliczny.Kwota"),
    SELF(),
    N(12, u"PITO.Malzonek.PITO_DarowiznaLimitowanaPozytekPubliczny.Kwota"),
    S(u"12a", u"PITO.Malzonek.PITO_DarowiznaLimitowanaPozytekPubliczny.PITO_"
              u"pp1DarowiznaLimitowanaPozytekPubliczny.Kwota"),
    SELF(),
    N(13, u"PITO.Podatnik.PITO_DarowiznaLimitowanaKultReligijny.Kwota"),
    S(u"13a", u"PITO.Podatnik.PITO_DarowiznaLimitowanaKultReligijny.PITO_"
              u"pp1DarowiznaLimitowanaKultReligijny.Kwota"),
    SELF(),
    N(14, u"PITO.Malzonek.PITO_DarowiznaLimitowanaKultReligijny.Kwota"),
    S(u"14a", u"PITO.Malzonek.PITO_DarowiznaLimitowanaKultReligijny.PITO_"
              u"pp1DarowiznaLimitowanaKultReligijny.Kwota"),
    SELF(),
    N(15, u"PITO.Podatnik.PITO_DarowiznaLimitowanaKrwiodawstwo.Kwota"),
    S(u"15a", u"PITO.Podatnik.PITO_DarowiznaLimitowanaKrwiodawstwo.PITO_"
              u"pp1DarowiznaLimitowanaKrwiodawstwo.Kwota"),
    SELF(),
    N(16, u"PITO.Malzonek.PITO_DarowiznaLimitowanaKrwiodawstwo.Kwota"),
    S(u"16a", u"PITO.Malzonek.PITO_DarowiznaLimitowanaKrwiodawstwo.PITO_"
              u"pp1DarowiznaLimitowanaKrwiodawstwo.Kwota"),
    SELF(),
    N(17, u"PITO.Podatnik.PITO_DarowiznaOdrebneUstawy.Kwota"),
    S(u"17a", u"PITO.Podatnik.PITO_DarowiznaOdrebneUstawy.PITO_pp1DarowiznaOdrebneUstawy.Kwota"),
    SELF(),
    N(18, u"PITO.Malzonek.PITO_DarowiznaOdrebneUstawy.Kwota"),
    S(u"18a", u"PITO.Malzonek.PITO_DarowiznaOdrebneUstawy.PITO_pp1DarowiznaOdrebneUstawy.Kwota"),
    SELF(),
    N(19, u"PITO.Podatnik.PITO_Rehabilitacyjne.Kwota"),
    S(u"19a", u"PITO.Podatnik.PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.PITO_ppLeki01.Kwota"),
    S(u"19b", u"PITO.Podatnik.PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.PITO_ppLeki02.Kwota"),
    S(u"19c", u"PITO.Podatnik.PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.PITO_ppLeki03.Kwota"),
    S(u"19d", u"PITO.Podatnik.PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.PITO_ppLeki04.Kwota"),
    S(u"19e", u"PITO.Podatnik.PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.PITO_ppLeki05.Kwota"),
    S(u"19f", u"PITO.Podatnik.PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.PITO_ppLeki06.Kwota"),
    S(u"19g", u"PITO.Podatnik.PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.PITO_ppLeki07.Kwota"),
    S(u"19h", u"PITO.Podatnik.PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.PITO_ppLeki08.Kwota"),
    S(u"19i", u"PITO.Podatnik.PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.PITO_ppLeki09.Kwota"),
    S(u"19j", u"PITO.Podatnik.PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.PITO_ppLeki10.Kwota"),
    S(u"19k", u"PITO.Podatnik.PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.PITO_ppLeki11.Kwota"),
    S(u"19l", u"PITO.Podatnik.PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.PITO_ppLeki12.Kwota"),
    S(u"19m",
      u"PITO.Podatnik.PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.PITO_PiesAsystujacy.Kwota"),
    S(u"19n",
      u"PITO.Podatnik.PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.PITO_SamochodOsobowy.Kwota"),
    S(u"19o", u"PITO.Podatnik.PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.PITO_Przewodnik.Kwota"),
    S(u"19p", u"PITO.Podatnik.PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.PITO_"
              u"OdliczeniaRehabilitacyjneBezLimitu.Kwota"),
    S(u"19r", u"PITO.Podatnik.PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.Kwota"),
    SELF(),
    N(20, u"PITO.Malzonek.PITO_Rehabilitacyjne.Kwota"),
    S(u"20a", u"PITO.Malzonek.PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.PITO_ppLeki01.Kwota"),
    S(u"20b", u"PITO.Malzonek.PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.PITO_ppLeki02.Kwota"),
    S(u"20c", u"PITO.Malzonek.PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.PITO_ppLeki03.Kwota"),
    S(u"20d", u"PITO.Malzonek.PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.PITO_ppLeki04.Kwota"),
    S(u"20e", u"PITO.Malzonek.PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.PITO_ppLeki05.Kwota"),
    S(u"20f", u"PITO.Malzonek.PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.PITO_ppLeki06.Kwota"),
    S(u"20g", u"PITO.Malzonek.PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.PITO_ppLeki07.Kwota"),
    S(u"20h", u"PITO.Malzonek.PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.PITO_ppLeki08.Kwota"),
    S(u"20i", u"PITO.Malzonek.PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.PITO_ppLeki09.Kwota"),
    S(u"20j", u"PITO.Malzonek.PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.PITO_ppLeki10.Kwota"),
    S(u"20k", u"PITO.Malzonek.PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.PITO_ppLeki11.Kwota"),
    S(u"20l", u"PITO.Malzonek.PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.PITO_ppLeki12.Kwota"),
    S(u"20m",
      u"PITO.Malzonek.PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.PITO_PiesAsystujacy.Kwota"),
    S(u"20n",
      u"PITO.Malzonek.PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.PITO_SamochodOsobowy.Kwota"),
    S(u"20o", u"PITO.Malzonek.PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.PITO_Przewodnik.Kwota"),
    S(u"20p", u"PITO.Malzonek.PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.PITO_"
              u"OdliczeniaRehabilitacyjneBezLimitu.Kwota"),
    S(u"20r", u"PITO.Malzonek.PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.Kwota"),
    SELF(),
    N(21, u"PITO.Podatnik.PITO_ZwrotSwiadczen.Kwota"),
    S(u"21a", u"PITO.Podatnik.PITO_ZwrotSwiadczen.PITO_pp1ZwrotSwiadczen.Kwota"),
    SELF(),
    N(22, u"PITO.Malzonek.PITO_ZwrotSwiadczen.Kwota"),
    S(u"22a", u"PITO.Malzonek.PITO_ZwrotSwiadczen.PITO_pp1ZwrotSwiadczen.Kwota"),
    SELF(),
    B(u"23_1", u"PITO.Podatnik.PITO_OkresKorzystZUlgiInternet."
               u"OkresKorzystZUlgiInternetZaRokUbiegly.Logiczny"),
    B(u"23_2", u"PITO.Podatnik.PITO_OkresKorzystZUlgiInternet."
               u"OkresKorzystZUlgiInternetZaLataPoprzRokUbiegly.Logiczny"),
    B(u"24_1", u"PITO.Malzonek.PITO_OkresKorzystZUlgiInternet."
               u"OkresKorzystZUlgiInternetZaRokUbiegly.Logiczny"),
    B(u"24_2", u"PITO.Malzonek.PITO_OkresKorzystZUlgiInternet."
               u"OkresKorzystZUlgiInternetZaLataPoprzRokUbiegly.Logiczny"),
    N(25, u"PITO.Podatnik.PITO_UlgaInternetowa.Kwota"),
    S(u"25a", u"PITO.Podatnik.PITO_UlgaInternetowa.PITO_pp1UlgaInternetowa.Kwota"),
    SELF(),
    N(26, u"PITO.Malzonek.PITO_UlgaInternetowa.Kwota"),
    S(u"26a", u"PITO.Malzonek.PITO_UlgaInternetowa.PITO_pp1UlgaInternetowa.Kwota"),
    SELF(),
    N(27, u"PITO.Podatnik.PITO_Technologie.Kwota"),
    S(u"27a", u"PITO.Podatnik.PITO_Technologie.PITO_pp1Technologie.Kwota"),
    SELF(),
    N(28, u"PITO.Malzonek.PITO_Technologie.Kwota"),
    S(u"28a", u"PITO.Malzonek.PITO_Technologie.PITO_pp1Technologie.Kwota"),
    SELF(),
    N(29, u"PITO.Podatnik.PITO_WplatyNaIKZE.Kwota"),
    S(u"29a", u"PITO.Podatnik.PITO_WplatyNaIKZE.PITO_ppWplatyNaIKZE.Kwota"),
    SELF(),
    N(30, u"PITO.Malzonek.PITO_WplatyNaIKZE.Kwota"),
    S(u"30a", u"PITO.Malzonek.PITO_WplatyNaIKZE.PITO_ppWplatyNaIKZE.Kwota"),
    SELF(),
    N(31, u"PITO.PITO_InneUlgiOdDochodu_opis.Tekst"),
    N(32, u"PITO.Podatnik.PITO_InneUlgiOdDochodu.Kwota"),
    S(u"32a", u"PITO.Podatnik.PITO_InneUlgiOdDochodu.PITO_pp1InneUlgiOdDochodu.Kwota"),
    SELF(),
    N(33, u"PITO.Malzonek.PITO_InneUlgiOdDochodu.Kwota"),
    S(u"33a", u"PITO.Malzonek.PITO_InneUlgiOdDochodu.PITO_pp1InneUlgiOdDochodu.Kwota"),
    SELF(),
    N(34, u"PITO.Podatnik.PITO_RazemOdliczeniaOdDochodu.Kwota"),
    N(35, u"PITO.Malzonek.PITO_RazemOdliczeniaOdDochodu.Kwota"),
    N(36, u"PITO.Podatnik.PITO_UlgaZaWyszkolenieUczniow.Kwota"),
    S(u"36a",
      u"PITO.Podatnik.PITO_UlgaZaWyszkolenieUczniow.PITO_pp1UlgaZaWyszkolenieUczniow.Kwota"),
    SELF(),
    N(37, u"PITO.Malzonek.PITO_UlgaZaWyszkolenieUczniow.Kwota"),
    S(u"37a",
      u"PITO.Malzonek.PITO_UlgaZaWyszkolenieUczniow.PITO_pp1UlgaZaWyszkolenieUczniow.Kwota"),
    SELF(),
    N(38, u"PITO.Podatnik.PITO_SkladkiZUSAktywiz.Kwota"),
    S(u"38a", u"PITO.Podatnik.PITO_SkladkiZUSAktywiz.PITO_pp1SkladkiZUSAktywiz.Kwota"),
    SELF(),
    N(39, u"PITO.Malzonek.PITO_SkladkiZUSAktywiz.Kwota"),
    S(u"39a", u"PITO.Malzonek.PITO_SkladkiZUSAktywiz.PITO_pp1SkladkiZUSAktywiz.Kwota"),
    SELF(),
    N(40, u"PITO.PITO_LiczbaDzieci.Liczba"),
    B(u"UlgaNaDzieciObliczanaPrzezProgram",
      u"PITO.PITO_UlgaNaDzieci.PITO_pp1UlgaNaDzieci.UlgaNaDzieciObliczanaPrzezProgram",
      u"PITO_OdliczeniaOdPodatku.PITO_pp1UlgaNaDzieci.UlgaNaDzieciObliczanaPrzezProgram"),
    Excluded(N(41, u"PITO.Podatnik.PITO_UlgaNaDzieci.Kwota")),
    S(u"41a", u"PITO.PITO_pp1UlgaNaDzieci.PITO_pp1UlgaNaDzieci_pod.Wyliczeniowy"),
    BIT(u"1", u"PITO.PITO_pp1UlgaNaDzieci.PITO_pp1UlgaNaDzieci_pod."
              u"UlgaNaDzieciObliczanaSamodzielnie.Logiczny"),
    BIT(u"2",
        u"PITO.PITO_pp1UlgaNaDzieci.PITO_pp1UlgaNaDzieci_pod.UlgaNaDzieciObliczanaPrzezProgram."
        u"Logiczny",
        DefaultRule::NotUnderPIT28),
    BIT(u"3", u"PITO.PITO_pp1UlgaNaDzieci.PITO_pp1UlgaNaDzieci_pod."
              u"UlgaNaDzieciObliczanaPrzezProgramWszystkiePITZnane.Logiczny"),
    S(u"41b", u"PITO.Podatnik.PITO_UlgaNaDzieci.PITO_pp2UlgaNaDzieci.Logiczny"),
    S(u"41c", u"PITO.PITO_pp3UlgaNaDzieci.PITO_pp3UlgaNaDzieci_pod"),
    BIT(u"1", u"PITO.PITO_pp3UlgaNaDzieci.PITO_pp3UlgaNaDzieci_pod."
              u"DochodMalzonkowWZwiazkuPrzezCalyRok.Logiczny"),
    BIT(u"2", u"PITO.PITO_pp3UlgaNaDzieci.PITO_pp3UlgaNaDzieci_pod."
              u"DochodOsSamotnieWychowujacejDziecko.Logiczny"),
    BIT(u"3", u"PITO.PITO_pp3UlgaNaDzieci.PITO_pp3UlgaNaDzieci_pod.DochodOsNiePozostajacejWZwiazku."
              u"Logiczny"),
    S(u"41d", u"PITO.Podatnik.PITO_UlgaNaDzieci.PITO_ppUlgaNaDzieci.Kwota"),
    SELF(),
    Excluded(N(42, u"PITO.Malzonek.PITO_UlgaNaDzieci.Kwota")),
    S(u"42a", u"PITO.PITO_pp1UlgaNaDzieci.PITO_pp1UlgaNaDzieci_mal.Wyliczeniowy"),
    BIT(u"1", u"PITO.PITO_pp1UlgaNaDzieci.PITO_pp1UlgaNaDzieci_mal."
              u"UlgaNaDzieciObliczanaSamodzielnie.Logiczny"),
    BIT(u"2",
        u"PITO.PITO_pp1UlgaNaDzieci.PITO_pp1UlgaNaDzieci_mal.UlgaNaDzieciObliczanaPrzezProgram."
        u"Logiczny",
        DefaultRule::JointNotUnderPIT28),
    BIT(u"3", u"PITO.PITO_pp1UlgaNaDzieci.PITO_pp1UlgaNaDzieci_mal."
              u"UlgaNaDzieciObliczanaPrzezProgramWszystkiePITZnane.Logiczny"),
    S(u"42b", u"PITO.Malzonek.PITO_UlgaNaDzieci.PITO_pp2UlgaNaDzieci.Logiczny"),
    S(u"42c", u"PITO.PITO_pp3UlgaNaDzieci.PITO_pp3UlgaNaDzieci_mal"),
    BIT(u"1", u"PITO.PITO_pp3UlgaNaDzieci.PITO_pp3UlgaNaDzieci_mal."
              u"DochodMalzonkowWZwiazkuPrzezCalyRok.Logiczny"),
    BIT(u"2", u"PITO.PITO_pp3UlgaNaDzieci.PITO_pp3UlgaNaDzieci_mal."
              u"DochodOsSamotnieWychowujacejDziecko.Logiczny"),
    BIT(u"3", u"PITO.PITO_pp3UlgaNaDzieci.PITO_pp3UlgaNaDzieci_mal.DochodOsNiePozostajacejWZwiazku."
              u"Logiczny"),
    S(u"42d", u"PITO.Malzonek.PITO_UlgaNaDzieci.PITO_ppUlgaNaDzieci.Kwota"),
    SELF(),
    N(43, u"PITO.Podatnik.PITO_UlgaArt27g.Kwota"),
    S(u"43a",
      u"PITO.PITO_ppSposobObliczeniaUlgaArt27g.PITO_ppSposobObliczeniaUlgaArt27g_pod.Wyliczeniowy"),
    BIT(u"1", u"PITO.PITO_ppSposobObliczeniaUlgaArt27g.PITO_ppSposobObliczeniaUlgaArt27g_pod."
              u"UlgaArt27gObliczanaPrzezProgram.Logiczny"),
    BIT(u"2", u"PITO.PITO_ppSposobObliczeniaUlgaArt27g.PITO_ppSposobObliczeniaUlgaArt27g_pod."
              u"UlgaArt27gObliczanaSamodzielnie.Logiczny"),
    S(u"43b", u"PITO.Podatnik.PITO_UlgaArt27g.PITO_pp1UlgaArt27g.Kwota"),
    SELF(),
    N(44, u"PITO.Malzonek.PITO_UlgaArt27g.Kwota"),
    S(u"44a",
      u"PITO.PITO_ppSposobObliczeniaUlgaArt27g.PITO_ppSposobObliczeniaUlgaArt27g_mal.Wyliczeniowy"),
    BIT(u"1", u"PITO.PITO_ppSposobObliczeniaUlgaArt27g.PITO_ppSposobObliczeniaUlgaArt27g_mal."
              u"UlgaArt27gObliczanaPrzezProgram.Logiczny"),
    BIT(u"2", u"PITO.PITO_ppSposobObliczeniaUlgaArt27g.PITO_ppSposobObliczeniaUlgaArt27g_mal."
              u"UlgaArt27gObliczanaSamodzielnie.Logiczny"),
    S(u"44b", u"PITO.Malzonek.PITO_UlgaArt27g.PITO_pp1UlgaArt27g.Kwota"),
    SELF(),
    N(45, u"PITO.PITO_InneUlgiOdPodatku_opis.Tekst"),
    N(46, u"PITO.Podatnik.PITO_InneUlgiOdPodatku.Kwota"),
    S(u"46a", u"PITO.Podatnik.PITO_InneUlgiOdPodatku.PITO_pp1InneUlgiOdPodatku.Kwota"),
    SELF(),
    N(47, u"PITO.Malzonek.PITO_InneUlgiOdPodatku.Kwota"),
    S(u"47a", u"PITO.Malzonek.PITO_InneUlgiOdPodatku.PITO_pp1InneUlgiOdPodatku.Kwota"),
    SELF(),
    N(48, u"PITO.Podatnik.PITO_RazemOdliczeniaOdPodatku.Kwota"),
    N(49, u"PITO.Malzonek.PITO_RazemOdliczeniaOdPodatku.Kwota"),
    NU(51, u"D.1.01",
       u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[1].PITO_NazwaObdarowanego.Tekst"),
    NU(52, u"D.1.02",
       u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[1].PITO_KrajObdarowanego.Tekst"),
    NU(54, u"D.1.04",
       u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[1].PITO_MiejscObdarowanego.Tekst"),
    NU(55, u"D.1.05",
       u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[1].PITO_UlicaObdarowanego.Tekst"),
    NU(56, u"D.1.06",
       u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[1].PITO_NrDomuObdarowanego.Tekst"),
    NU(57, u"D.1.07",
       u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[1].PITO_NrLokObdarowanego.Tekst"),
    NU(58, u"D.1.08",
       u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[1].PITO_KodPocztObdarowanego.Tekst"),
    NU(59, u"D.1.09",
       u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[1].PITO_PocztaObdarowanego.Tekst"),
    NU(60, u"D.1.10",
       u"PITO.Podatnik.PITO_InformacjaOObdarowanymIDarowiznie[1].PITO_KwotaDarowizny.Kwota"),
    S(u"D.1.10a", u"PITO.Podatnik.PITO_InformacjaOObdarowanymIDarowiznie[1].PITO_KwotaDarowizny."
                  u"PITO_ppDarowiznaLimitowanaPozytekPublicznyKw.Kwota"),
    S(u"D.1.10b", u"PITO.Podatnik.PITO_InformacjaOObdarowanymIDarowiznie[1].PITO_KwotaDarowizny."
                  u"PITO_ppDarowiznaLimitowanaKultReligijnyKw.Kwota"),
    S(u"D.1.10c", u"PITO.Podatnik.PITO_InformacjaOObdarowanymIDarowiznie[1].PITO_KwotaDarowizny."
                  u"PITO_ppDarowiznaLimitowanaKrwiodawstwoKw.Kwota"),
    S(u"D.1.10d", u"PITO.Podatnik.PITO_InformacjaOObdarowanymIDarowiznie[1].PITO_KwotaDarowizny."
                  u"PITO_ppDarowiznaOdrebneUstawyKw.Kwota"),
    NU(61, u"D.1.11",
       u"PITO.Malzonek.PITO_InformacjaOObdarowanymIDarowiznie[1].PITO_KwotaDarowizny.Kwota"),
    S(u"D.1.11a", u"PITO.Malzonek.PITO_InformacjaOObdarowanymIDarowiznie[1].PITO_KwotaDarowizny."
                  u"PITO_ppDarowiznaLimitowanaPozytekPublicznyKw.Kwota"),
    S(u"D.1.11b", u"PITO.Malzonek.PITO_InformacjaOObdarowanymIDarowiznie[1].PITO_KwotaDarowizny."
                  u"PITO_ppDarowiznaLimitowanaKultReligijnyKw.Kwota"),
    S(u"D.1.11c", u"PITO.Malzonek.PITO_InformacjaOObdarowanymIDarowiznie[1].PITO_KwotaDarowizny."
                  u"PITO_ppDarowiznaLimitowanaKrwiodawstwoKw.Kwota"),
    S(u"D.1.11d", u"PITO.Malzonek.PITO_InformacjaOObdarowanymIDarowiznie[1].PITO_KwotaDarowizny."
                  u"PITO_ppDarowiznaOdrebneUstawyKw.Kwota"),
    NU(71, u"D.2.01",
       u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[2].PITO_NazwaObdarowanego.Tekst"),
    NU(72, u"D.2.02",
       u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[2].PITO_KrajObdarowanego.Tekst"),
    NU(74, u"D.2.04",
       u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[2].PITO_MiejscObdarowanego.Tekst"),
    NU(75, u"D.2.05",
       u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[2].PITO_UlicaObdarowanego.Tekst"),
    NU(76, u"D.2.06",
       u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[2].PITO_NrDomuObdarowanego.Tekst"),
    NU(77, u"D.2.07",
       u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[2].PITO_NrLokObdarowanego.Tekst"),
    NU(78, u"D.2.08",
       u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[2].PITO_KodPocztObdarowanego.Tekst"),
    NU(79, u"D.2.09",
       u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[2].PITO_PocztaObdarowanego.Tekst"),
    NU(80, u"D.2.10",
       u"PITO.Podatnik.PITO_InformacjaOObdarowanymIDarowiznie[2].PITO_KwotaDarowizny.Kwota"),
    S(u"D.2.10a", u"PITO.Podatnik.PITO_InformacjaOObdarowanymIDarowiznie[2].PITO_KwotaDarowizny."
                  u"PITO_ppDarowiznaLimitowanaPozytekPublicznyKw.Kwota"),
    S(u"D.2.10b", u"PITO.Podatnik.PITO_InformacjaOObdarowanymIDarowiznie[2].PITO_KwotaDarowizny."
                  u"PITO_ppDarowiznaLimitowanaKultReligijnyKw.Kwota"),
    S(u"D.2.10c", u"PITO.Podatnik.PITO_InformacjaOObdarowanymIDarowiznie[2].PITO_KwotaDarowizny."
                  u"PITO_ppDarowiznaLimitowanaKrwiodawstwoKw.Kwota"),
    S(u"D.2.10d", u"PITO.Podatnik.PITO_InformacjaOObdarowanymIDarowiznie[2].PITO_KwotaDarowizny."
                  u"PITO_ppDarowiznaOdrebneUstawyKw.Kwota"),
    NU(81, u"D.2.11",
       u"PITO.Malzonek.PITO_InformacjaOObdarowanymIDarowiznie[2].PITO_KwotaDarowizny.Kwota"),
    S(u"D.2.11a", u"PITO.Malzonek.PITO_InformacjaOObdarowanymIDarowiznie[2].PITO_KwotaDarowizny."
                  u"PITO_ppDarowiznaLimitowanaPozytekPublicznyKw.Kwota"),
    S(u"D.2.11b", u"PITO.Malzonek.PITO_InformacjaOObdarowanymIDarowiznie[2].PITO_KwotaDarowizny."
                  u"PITO_ppDarowiznaLimitowanaKultReligijnyKw.Kwota"),
    S(u"D.2.11c", u"PITO.Malzonek.PITO_InformacjaOObdarowanymIDarowiznie[2].PITO_KwotaDarowizny."
                  u"PITO_ppDarowiznaLimitowanaKrwiodawstwoKw.Kwota"),
    S(u"D.2.11d", u"PITO.Malzonek.PITO_InformacjaOObdarowanymIDarowiznie[2].PITO_KwotaDarowizny."
                  u"PITO_ppDarowiznaOdrebneUstawyKw.Kwota"),
    NU(91, u"D.3.01",
       u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[3].PITO_NazwaObdarowanego.Tekst"),
    NU(92, u"D.3.02",
       u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[3].PITO_KrajObdarowanego.Tekst"),
    NU(94, u"D.3.04",
       u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[3].PITO_MiejscObdarowanego.Tekst"),
    NU(95, u"D.3.05",
       u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[3].PITO_UlicaObdarowanego.Tekst"),
    NU(96, u"D.3.06",
       u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[3].PITO_NrDomuObdarowanego.Tekst"),
    NU(97, u"D.3.07",
       u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[3].PITO_NrLokObdarowanego.Tekst"),
    NU(98, u"D.3.08",
       u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[3].PITO_KodPocztObdarowanego.Tekst"),
    NU(99, u"D.3.09",
       u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[3].PITO_PocztaObdarowanego.Tekst"),
    NU(100, u"D.3.10",
       u"PITO.Podatnik.PITO_InformacjaOObdarowanymIDarowiznie[3].PITO_KwotaDarowizny.Kwota"),
    S(u"D.3.10a", u"PITO.Podatnik.PITO_InformacjaOObdarowanymIDarowiznie[3].PITO_KwotaDarowizny."
                  u"PITO_ppDarowiznaLimitowanaPozytekPublicznyKw.Kwota"),
    S(u"D.3.10b", u"PITO.Podatnik.PITO_InformacjaOObdarowanymIDarowiznie[3].PITO_KwotaDarowizny."
                  u"PITO_ppDarowiznaLimitowanaKultReligijnyKw.Kwota"),
    S(u"D.3.10c", u"PITO.Podatnik.PITO_InformacjaOObdarowanymIDarowiznie[3].PITO_KwotaDarowizny."
                  u"PITO_ppDarowiznaLimitowanaKrwiodawstwoKw.Kwota"),
    S(u"D.3.10d", u"PITO.Podatnik.PITO_InformacjaOObdarowanymIDarowiznie[3].PITO_KwotaDarowizny."
                  u"PITO_ppDarowiznaOdrebneUstawyKw.Kwota"),
    NU(101, u"D.3.11",
       u"PITO.Malzonek.PITO_InformacjaOObdarowanymIDarowiznie[3].PITO_KwotaDarowizny.Kwota"),
    S(u"D.3.11a", u"PITO.Malzonek.PITO_InformacjaOObdarowanymIDarowiznie[3].PITO_KwotaDarowizny."
                  u"PITO_ppDarowiznaLimitowanaPozytekPublicznyKw.Kwota"),
    S(u"D.3.11b", u"PITO.Malzonek.PITO_InformacjaOObdarowanymIDarowiznie[3].PITO_KwotaDarowizny."
                  u"PITO_ppDarowiznaLimitowanaKultReligijnyKw.Kwota"),
    S(u"D.3.11c", u"PITO.Malzonek.PITO_InformacjaOObdarowanymIDarowiznie[3].PITO_KwotaDarowizny."
                  u"PITO_ppDarowiznaLimitowanaKrwiodawstwoKw.Kwota"),
    S(u"D.3.11d", u"PITO.Malzonek.PITO_InformacjaOObdarowanymIDarowiznie[3].PITO_KwotaDarowizny."
                  u"PITO_ppDarowiznaOdrebneUstawyKw.Kwota"),
    NU(111, u"D.4.01",
       u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[4].PITO_NazwaObdarowanego.Tekst"),
    NU(112, u"D.4.02",
       u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[4].PITO_KrajObdarowanego.Tekst"),
    NU(114, u"D.4.04",
       u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[4].PITO_MiejscObdarowanego.Tekst"),
    NU(115, u"D.4.05",
       u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[4].PITO_UlicaObdarowanego.Tekst"),
    NU(116, u"D.4.06",
       u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[4].PITO_NrDomuObdarowanego.Tekst"),
    NU(117, u"D.4.07",
       u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[4].PITO_NrLokObdarowanego.Tekst"),
    NU(118, u"D.4.08",
       u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[4].PITO_KodPocztObdarowanego.Tekst"),
    NU(119, u"D.4.09",
       u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[4].PITO_PocztaObdarowanego.Tekst"),
    NU(120, u"D.4.10",
       u"PITO.Podatnik.PITO_InformacjaOObdarowanymIDarowiznie[4].PITO_KwotaDarowizny.Kwota"),
    S(u"D.4.10a", u"PITO.Podatnik.PITO_InformacjaOObdarowanymIDarowiznie[4].PITO_KwotaDarowizny."
                  u"PITO_ppDarowiznaLimitowanaPozytekPublicznyKw.Kwota"),
    S(u"D.4.10b", u"PITO.Podatnik.PITO_InformacjaOObdarowanymIDarowiznie[4].PITO_KwotaDarowizny."
                  u"PITO_ppDarowiznaLimitowanaKultReligijnyKw.Kwota"),
    S(u"D.4.10c", u"PITO.Podatnik.PITO_InformacjaOObdarowanymIDarowiznie[4].PITO_KwotaDarowizny."
                  u"PITO_ppDarowiznaLimitowanaKrwiodawstwoKw.Kwota"),
    S(u"D.4.10d", u"PITO.Podatnik.PITO_InformacjaOObdarowanymIDarowiznie[4].PITO_KwotaDarowizny."
                  u"PITO_ppDarowiznaOdrebneUstawyKw.Kwota"),
    NU(121, u"D.4.11",
       u"PITO.Malzonek.PITO_InformacjaOObdarowanymIDarowiznie[4].PITO_KwotaDarowizny.Kwota"),
    S(u"D.4.11a", u"PITO.Malzonek.PITO_InformacjaOObdarowanymIDarowiznie[4].PITO_KwotaDarowizny."
                  u"PITO_ppDarowiznaLimitowanaPozytekPublicznyKw.Kwota"),
    S(u"D.4.11b", u"PITO.Malzonek.PITO_InformacjaOObdarowanymIDarowiznie[4].PITO_KwotaDarowizny."
                  u"PITO_ppDarowiznaLimitowanaKultReligijnyKw.Kwota"),
    S(u"D.4.11c", u"PITO.Malzonek.PITO_InformacjaOObdarowanymIDarowiznie[4].PITO_KwotaDarowizny."
                  u"PITO_ppDarowiznaLimitowanaKrwiodawstwoKw.Kwota"),
    S(u"D.4.11d", u"PITO.Malzonek.PITO_InformacjaOObdarowanymIDarowiznie[4].PITO_KwotaDarowizny."
                  u"PITO_ppDarowiznaOdrebneUstawyKw.Kwota"),
    NU(131, u"D.5.01",
       u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[5].PITO_NazwaObdarowanego.Tekst"),
    NU(132, u"D.5.02",
       u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[5].PITO_KrajObdarowanego.Tekst"),
    NU(134, u"D.5.04",
       u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[5].PITO_MiejscObdarowanego.Tekst"),
    NU(135, u"D.5.05",
       u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[5].PITO_UlicaObdarowanego.Tekst"),
    NU(136, u"D.5.06",
       u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[5].PITO_NrDomuObdarowanego.Tekst"),
    NU(137, u"D.5.07",
       u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[5].PITO_NrLokObdarowanego.Tekst"),
    NU(138, u"D.5.08",
       u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[5].PITO_KodPocztObdarowanego.Tekst"),
    NU(139, u"D.5.09",
       u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[5].PITO_PocztaObdarowanego.Tekst"),
    NU(140, u"D.5.10",
       u"PITO.Podatnik.PITO_InformacjaOObdarowanymIDarowiznie[5].PITO_KwotaDarowizny.Kwota"),
    S(u"D.5.10a", u"PITO.Podatnik.PITO_InformacjaOObdarowanymIDarowiznie[5].PITO_KwotaDarowizny."
                  u"PITO_ppDarowiznaLimitowanaPozytekPublicznyKw.Kwota"),
    S(u"D.5.10b", u"PITO.Podatnik.PITO_InformacjaOObdarowanymIDarowiznie[5].PITO_KwotaDarowizny."
                  u"PITO_ppDarowiznaLimitowanaKultReligijnyKw.Kwota"),
    S(u"D.5.10c", u"PITO.Podatnik.PITO_InformacjaOObdarowanymIDarowiznie[5].PITO_KwotaDarowizny."
                  u"PITO_ppDarowiznaLimitowanaKrwiodawstwoKw.Kwota"),
    S(u"D.5.10d", u"PITO.Podatnik.PITO_InformacjaOObdarowanymIDarowiznie[5].PITO_KwotaDarowizny."
                  u"PITO_ppDarowiznaOdrebneUstawyKw.Kwota"),
    NU(141, u"D.5.11",
       u"PITO.Malzonek.PITO_InformacjaOObdarowanymIDarowiznie[5].PITO_KwotaDarowizny.Kwota"),
    S(u"D.5.11a", u"PITO.Malzonek.PITO_InformacjaOObdarowanymIDarowiznie[5].PITO_KwotaDarowizny."
                  u"PITO_ppDarowiznaLimitowanaPozytekPublicznyKw.Kwota"),
    S(u"D.5.11b", u"PITO.Malzonek.PITO_InformacjaOObdarowanymIDarowiznie[5].PITO_KwotaDarowizny."
                  u"PITO_ppDarowiznaLimitowanaKultReligijnyKw.Kwota"),
    S(u"D.5.11c", u"PITO.Malzonek.PITO_InformacjaOObdarowanymIDarowiznie[5].PITO_KwotaDarowizny."
                  u"PITO_ppDarowiznaLimitowanaKrwiodawstwoKw.Kwota"),
    S(u"D.5.11d", u"PITO.Malzonek.PITO_InformacjaOObdarowanymIDarowiznie[5].PITO_KwotaDarowizny."
                  u"PITO_ppDarowiznaOdrebneUstawyKw.Kwota"),
    NU(151, u"E.1.1", u"PITO.PITO_DaneIdentyfikacyjneDziecka[1].PITO_PESELDziecka.Tekst"),
    NU(152, u"E.1.2", u"PITO.PITO_DaneIdentyfikacyjneDziecka[1].PITO_ImieDziecka.Tekst"),
    NU(153, u"E.1.3", u"PITO.PITO_DaneIdentyfikacyjneDziecka[1].PITO_NazwiskoDziecka.Tekst"),
    NU(154, u"E.1.4", u"PITO.PITO_DaneIdentyfikacyjneDziecka[1].PITO_DataUrDziecka.Data"),
    BU(u"155_1", u"E.1.5",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[1].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieCalyRok.Logiczny"),
    BU(u"157_1", u"E.1.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[1].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.1.Logiczny"),
    BU(u"157_2", u"E.1.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[1].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.2.Logiczny"),
    BU(u"157_3", u"E.1.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[1].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.3.Logiczny"),
    BU(u"157_4", u"E.1.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[1].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.4.Logiczny"),
    BU(u"157_5", u"E.1.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[1].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.5.Logiczny"),
    BU(u"157_6", u"E.1.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[1].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.6.Logiczny"),
    BU(u"157_7", u"E.1.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[1].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.7.Logiczny"),
    BU(u"157_8", u"E.1.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[1].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.8.Logiczny"),
    BU(u"157_9", u"E.1.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[1].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.9.Logiczny"),
    BU(u"157_10", u"E.1.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[1].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.10.Logiczny"),
    BU(u"157_11", u"E.1.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[1].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.11.Logiczny"),
    BU(u"157_12", u"E.1.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[1].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.12.Logiczny"),
    BU(u"156_1", u"E.1.6",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[1].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieCalyRok.Logiczny"),
    BU(u"158_1", u"E.1.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[1].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.1.Logiczny"),
    BU(u"158_2", u"E.1.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[1].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.2.Logiczny"),
    BU(u"158_3", u"E.1.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[1].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.3.Logiczny"),
    BU(u"158_4", u"E.1.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[1].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.4.Logiczny"),
    BU(u"158_5", u"E.1.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[1].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.5.Logiczny"),
    BU(u"158_6", u"E.1.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[1].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.6.Logiczny"),
    BU(u"158_7", u"E.1.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[1].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.7.Logiczny"),
    BU(u"158_8", u"E.1.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[1].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.8.Logiczny"),
    BU(u"158_9", u"E.1.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[1].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.9.Logiczny"),
    BU(u"158_10", u"E.1.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[1].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.10.Logiczny"),
    BU(u"158_11", u"E.1.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[1].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.11.Logiczny"),
    BU(u"158_12", u"E.1.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[1].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.12.Logiczny"),
    NU(159, u"E.1.7",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[1].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"PrzyslugOdliczenieZTytUlgiNaDzieci.Kwota"),
    S(u"E.1.7a",
      u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[1].PITO_OdliczeniePITOsobaFizyczna.PITO_"
      u"PrzyslugOdliczenieZTytUlgiNaDzieci.PITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci.Kwota"),
    SELF(u"E.1.7"),
    NU(160, u"E.1.8",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[1].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"PrzyslugOdliczenieZTytUlgiNaDzieci.Kwota"),
    S(u"E.1.8a",
      u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[1].PITO_OdliczeniePITOsobaFizyczna.PITO_"
      u"PrzyslugOdliczenieZTytUlgiNaDzieci.PITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci.Kwota"),
    SELF(u"E.1.8"),
    NU(161, u"E.2.1", u"PITO.PITO_DaneIdentyfikacyjneDziecka[2].PITO_PESELDziecka.Tekst"),
    NU(162, u"E.2.2", u"PITO.PITO_DaneIdentyfikacyjneDziecka[2].PITO_ImieDziecka.Tekst"),
    NU(163, u"E.2.3", u"PITO.PITO_DaneIdentyfikacyjneDziecka[2].PITO_NazwiskoDziecka.Tekst"),
    NU(164, u"E.2.4", u"PITO.PITO_DaneIdentyfikacyjneDziecka[2].PITO_DataUrDziecka.Data"),
    BU(u"165_1", u"E.2.5",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[2].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieCalyRok.Logiczny"),
    BU(u"167_1", u"E.2.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[2].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.1.Logiczny"),
    BU(u"167_2", u"E.2.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[2].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.2.Logiczny"),
    BU(u"167_3", u"E.2.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[2].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.3.Logiczny"),
    BU(u"167_4", u"E.2.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[2].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.4.Logiczny"),
    BU(u"167_5", u"E.2.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[2].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.5.Logiczny"),
    BU(u"167_6", u"E.2.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[2].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.6.Logiczny"),
    BU(u"167_7", u"E.2.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[2].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.7.Logiczny"),
    BU(u"167_8", u"E.2.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[2].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.8.Logiczny"),
    BU(u"167_9", u"E.2.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[2].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.9.Logiczny"),
    BU(u"167_10", u"E.2.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[2].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.10.Logiczny"),
    BU(u"167_11", u"E.2.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[2].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.11.Logiczny"),
    BU(u"167_12", u"E.2.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[2].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.12.Logiczny"),
    BU(u"166_1", u"E.2.6",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[2].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieCalyRok.Logiczny"),
    BU(u"168_1", u"E.2.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[2].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.1.Logiczny"),
    BU(u"168_2", u"E.2.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[2].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.2.Logiczny"),
    BU(u"168_3", u"E.2.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[2].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.3.Logiczny"),
    BU(u"168_4", u"E.2.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[2].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.4.Logiczny"),
    BU(u"168_5", u"E.2.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[2].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.5.Logiczny"),
    BU(u"168_6", u"E.2.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[2].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.6.Logiczny"),
    BU(u"168_7", u"E.2.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[2].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.7.Logiczny"),
    BU(u"168_8", u"E.2.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[2].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.8.Logiczny"),
    BU(u"168_9", u"E.2.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[2].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.9.Logiczny"),
    BU(u"168_10", u"E.2.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[2].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.10.Logiczny"),
    BU(u"168_11", u"E.2.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[2].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.11.Logiczny"),
    BU(u"168_12", u"E.2.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[2].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.12.Logiczny"),
    NU(169, u"E.2.7",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[2].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"PrzyslugOdliczenieZTytUlgiNaDzieci.Kwota"),
    S(u"E.2.7a",
      u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[2].PITO_OdliczeniePITOsobaFizyczna.PITO_"
      u"PrzyslugOdliczenieZTytUlgiNaDzieci.PITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci.Kwota"),
    SELF(u"E.2.7"),
    NU(170, u"E.2.8",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[2].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"PrzyslugOdliczenieZTytUlgiNaDzieci.Kwota"),
    S(u"E.2.8a",
      u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[2].PITO_OdliczeniePITOsobaFizyczna.PITO_"
      u"PrzyslugOdliczenieZTytUlgiNaDzieci.PITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci.Kwota"),
    SELF(u"E.2.8"),
    NU(171, u"E.3.1", u"PITO.PITO_DaneIdentyfikacyjneDziecka[3].PITO_PESELDziecka.Tekst"),
    NU(172, u"E.3.2", u"PITO.PITO_DaneIdentyfikacyjneDziecka[3].PITO_ImieDziecka.Tekst"),
    NU(173, u"E.3.3", u"PITO.PITO_DaneIdentyfikacyjneDziecka[3].PITO_NazwiskoDziecka.Tekst"),
    NU(174, u"E.3.4", u"PITO.PITO_DaneIdentyfikacyjneDziecka[3].PITO_DataUrDziecka.Data"),
    BU(u"175_1", u"E.3.5",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[3].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieCalyRok.Logiczny"),
    BU(u"177_1", u"E.3.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[3].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.1.Logiczny"),
    BU(u"177_2", u"E.3.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[3].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.2.Logiczny"),
    BU(u"177_3", u"E.3.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[3].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.3.Logiczny"),
    BU(u"177_4", u"E.3.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[3].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.4.Logiczny"),
    BU(u"177_5", u"E.3.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[3].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.5.Logiczny"),
    BU(u"177_6", u"E.3.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[3].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.6.Logiczny"),
    BU(u"177_7", u"E.3.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[3].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.7.Logiczny"),
    BU(u"177_8", u"E.3.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[3].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.8.Logiczny"),
    BU(u"177_9", u"E.3.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[3].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.9.Logiczny"),
    BU(u"177_10", u"E.3.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[3].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.10.Logiczny"),
    BU(u"177_11", u"E.3.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[3].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.11.Logiczny"),
    BU(u"177_12", u"E.3.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[3].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.12.Logiczny"),
    BU(u"176_1", u"E.3.6",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[3].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieCalyRok.Logiczny"),
    BU(u"178_1", u"E.3.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[3].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.1.Logiczny"),
    BU(u"178_2", u"E.3.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[3].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.2.Logiczny"),
    BU(u"178_3", u"E.3.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[3].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.3.Logiczny"),
    BU(u"178_4", u"E.3.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[3].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.4.Logiczny"),
    BU(u"178_5", u"E.3.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[3].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.5.Logiczny"),
    BU(u"178_6", u"E.3.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[3].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.6.Logiczny"),
    BU(u"178_7", u"E.3.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[3].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.7.Logiczny"),
    BU(u"178_8", u"E.3.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[3].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.8.Logiczny"),
    BU(u"178_9", u"E.3.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[3].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.9.Logiczny"),
    BU(u"178_10", u"E.3.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[3].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.10.Logiczny"),
    BU(u"178_11", u"E.3.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[3].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.11.Logiczny"),
    BU(u"178_12", u"E.3.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[3].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.12.Logiczny"),
    NU(179, u"E.3.7",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[3].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"PrzyslugOdliczenieZTytUlgiNaDzieci.Kwota"),
    S(u"E.3.7a",
      u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[3].PITO_OdliczeniePITOsobaFizyczna.PITO_"
      u"PrzyslugOdliczenieZTytUlgiNaDzieci.PITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci.Kwota"),
    SELF(u"E.3.7"),
    NU(180, u"E.3.8",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[3].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"PrzyslugOdliczenieZTytUlgiNaDzieci.Kwota"),
    S(u"E.3.8a",
      u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[3].PITO_OdliczeniePITOsobaFizyczna.PITO_"
      u"PrzyslugOdliczenieZTytUlgiNaDzieci.PITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci.Kwota"),
    SELF(u"E.3.8"),
    NU(181, u"E.4.1", u"PITO.PITO_DaneIdentyfikacyjneDziecka[4].PITO_PESELDziecka.Tekst"),
    NU(182, u"E.4.2", u"PITO.PITO_DaneIdentyfikacyjneDziecka[4].PITO_ImieDziecka.Tekst"),
    NU(183, u"E.4.3", u"PITO.PITO_DaneIdentyfikacyjneDziecka[4].PITO_NazwiskoDziecka.Tekst"),
    NU(184, u"E.4.4", u"PITO.PITO_DaneIdentyfikacyjneDziecka[4].PITO_DataUrDziecka.Data"),
    BU(u"185_1", u"E.4.5",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[4].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieCalyRok.Logiczny"),
    BU(u"187_1", u"E.4.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[4].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.1.Logiczny"),
    BU(u"187_2", u"E.4.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[4].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.2.Logiczny"),
    BU(u"187_3", u"E.4.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[4].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.3.Logiczny"),
    BU(u"187_4", u"E.4.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[4].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.4.Logiczny"),
    BU(u"187_5", u"E.4.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[4].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.5.Logiczny"),
    BU(u"187_6", u"E.4.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[4].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.6.Logiczny"),
    BU(u"187_7", u"E.4.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[4].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.7.Logiczny"),
    BU(u"187_8", u"E.4.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[4].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.8.Logiczny"),
    BU(u"187_9", u"E.4.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[4].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.9.Logiczny"),
    BU(u"187_10", u"E.4.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[4].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.10.Logiczny"),
    BU(u"187_11", u"E.4.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[4].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.11.Logiczny"),
    BU(u"187_12", u"E.4.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[4].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.12.Logiczny"),
    BU(u"186_1", u"E.4.6",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[4].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieCalyRok.Logiczny"),
    BU(u"188_1", u"E.4.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[4].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.1.Logiczny"),
    BU(u"188_2", u"E.4.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[4].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.2.Logiczny"),
    BU(u"188_3", u"E.4.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[4].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.3.Logiczny"),
    BU(u"188_4", u"E.4.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[4].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.4.Logiczny"),
    BU(u"188_5", u"E.4.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[4].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.5.Logiczny"),
    BU(u"188_6", u"E.4.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[4].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.6.Logiczny"),
    BU(u"188_7", u"E.4.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[4].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.7.Logiczny"),
    BU(u"188_8", u"E.4.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[4].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.8.Logiczny"),
    BU(u"188_9", u"E.4.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[4].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.9.Logiczny"),
    BU(u"188_10", u"E.4.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[4].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.10.Logiczny"),
    BU(u"188_11", u"E.4.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[4].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.11.Logiczny"),
    BU(u"188_12", u"E.4.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[4].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.12.Logiczny"),
    NU(189, u"E.4.7",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[4].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"PrzyslugOdliczenieZTytUlgiNaDzieci.Kwota"),
    S(u"E.4.7a",
      u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[4].PITO_OdliczeniePITOsobaFizyczna.PITO_"
      u"PrzyslugOdliczenieZTytUlgiNaDzieci.PITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci.Kwota"),
    SELF(u"E.4.7"),
    NU(190, u"E.4.8",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[4].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"PrzyslugOdliczenieZTytUlgiNaDzieci.Kwota"),
    S(u"E.4.8a",
      u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[4].PITO_OdliczeniePITOsobaFizyczna.PITO_"
      u"PrzyslugOdliczenieZTytUlgiNaDzieci.PITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci.Kwota"),
    SELF(u"E.4.8"),
    NU(191, u"E.5.1", u"PITO.PITO_DaneIdentyfikacyjneDziecka[5].PITO_PESELDziecka.Tekst"),
    NU(192, u"E.5.2", u"PITO.PITO_DaneIdentyfikacyjneDziecka[5].PITO_ImieDziecka.Tekst"),
    NU(193, u"E.5.3", u"PITO.PITO_DaneIdentyfikacyjneDziecka[5].PITO_NazwiskoDziecka.Tekst"),
    NU(194, u"E.5.4", u"PITO.PITO_DaneIdentyfikacyjneDziecka[5].PITO_DataUrDziecka.Data"),
    BU(u"195_1", u"E.5.5",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[5].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieCalyRok.Logiczny"),
    BU(u"197_1", u"E.5.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[5].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.1.Logiczny"),
    BU(u"197_2", u"E.5.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[5].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.2.Logiczny"),
    BU(u"197_3", u"E.5.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[5].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.3.Logiczny"),
    BU(u"197_4", u"E.5.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[5].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.4.Logiczny"),
    BU(u"197_5", u"E.5.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[5].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.5.Logiczny"),
    BU(u"197_6", u"E.5.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[5].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.6.Logiczny"),
    BU(u"197_7", u"E.5.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[5].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.7.Logiczny"),
    BU(u"197_8", u"E.5.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[5].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.8.Logiczny"),
    BU(u"197_9", u"E.5.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[5].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.9.Logiczny"),
    BU(u"197_10", u"E.5.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[5].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.10.Logiczny"),
    BU(u"197_11", u"E.5.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[5].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.11.Logiczny"),
    BU(u"197_12", u"E.5.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[5].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.12.Logiczny"),
    BU(u"196_1", u"E.5.6",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[5].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieCalyRok.Logiczny"),
    BU(u"198_1", u"E.5.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[5].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.1.Logiczny"),
    BU(u"198_2", u"E.5.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[5].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.2.Logiczny"),
    BU(u"198_3", u"E.5.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[5].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.3.Logiczny"),
    BU(u"198_4", u"E.5.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[5].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.4.Logiczny"),
    BU(u"198_5", u"E.5.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[5].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.5.Logiczny"),
    BU(u"198_6", u"E.5.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[5].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.6.Logiczny"),
    BU(u"198_7", u"E.5.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[5].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.7.Logiczny"),
    BU(u"198_8", u"E.5.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[5].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.8.Logiczny"),
    BU(u"198_9", u"E.5.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[5].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.9.Logiczny"),
    BU(u"198_10", u"E.5.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[5].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.10.Logiczny"),
    BU(u"198_11", u"E.5.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[5].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.11.Logiczny"),
    BU(u"198_12", u"E.5.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[5].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.12.Logiczny"),
    NU(199, u"E.5.7",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[5].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"PrzyslugOdliczenieZTytUlgiNaDzieci.Kwota"),
    S(u"E.5.7a",
      u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[5].PITO_OdliczeniePITOsobaFizyczna.PITO_"
      u"PrzyslugOdliczenieZTytUlgiNaDzieci.PITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci.Kwota"),
    SELF(u"E.5.7"),
    NU(200, u"E.5.8",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[5].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"PrzyslugOdliczenieZTytUlgiNaDzieci.Kwota"),
    S(u"E.5.8a",
      u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[5].PITO_OdliczeniePITOsobaFizyczna.PITO_"
      u"PrzyslugOdliczenieZTytUlgiNaDzieci.PITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci.Kwota"),
    SELF(u"E.5.8"),
    NU(201, u"E.6.1", u"PITO.PITO_DaneIdentyfikacyjneDziecka[6].PITO_PESELDziecka.Tekst"),
    NU(202, u"E.6.2", u"PITO.PITO_DaneIdentyfikacyjneDziecka[6].PITO_ImieDziecka.Tekst"),
    NU(203, u"E.6.3", u"PITO.PITO_DaneIdentyfikacyjneDziecka[6].PITO_NazwiskoDziecka.Tekst"),
    NU(204, u"E.6.4", u"PITO.PITO_DaneIdentyfikacyjneDziecka[6].PITO_DataUrDziecka.Data"),
    BU(u"205_1", u"E.6.5",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[6].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieCalyRok.Logiczny"),
    BU(u"207_1", u"E.6.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[6].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.1.Logiczny"),
    BU(u"207_2", u"E.6.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[6].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.2.Logiczny"),
    BU(u"207_3", u"E.6.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[6].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.3.Logiczny"),
    BU(u"207_4", u"E.6.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[6].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.4.Logiczny"),
    BU(u"207_5", u"E.6.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[6].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.5.Logiczny"),
    BU(u"207_6", u"E.6.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[6].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.6.Logiczny"),
    BU(u"207_7", u"E.6.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[6].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.7.Logiczny"),
    BU(u"207_8", u"E.6.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[6].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.8.Logiczny"),
    BU(u"207_9", u"E.6.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[6].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.9.Logiczny"),
    BU(u"207_10", u"E.6.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[6].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.10.Logiczny"),
    BU(u"207_11", u"E.6.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[6].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.11.Logiczny"),
    BU(u"207_12", u"E.6.5a",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[6].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.12.Logiczny"),
    BU(u"206_1", u"E.6.6",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[6].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieCalyRok.Logiczny"),
    BU(u"208_1", u"E.6.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[6].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.1.Logiczny"),
    BU(u"208_2", u"E.6.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[6].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.2.Logiczny"),
    BU(u"208_3", u"E.6.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[6].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.3.Logiczny"),
    BU(u"208_4", u"E.6.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[6].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.4.Logiczny"),
    BU(u"208_5", u"E.6.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[6].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.5.Logiczny"),
    BU(u"208_6", u"E.6.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[6].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.6.Logiczny"),
    BU(u"208_7", u"E.6.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[6].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.7.Logiczny"),
    BU(u"208_8", u"E.6.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[6].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.8.Logiczny"),
    BU(u"208_9", u"E.6.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[6].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.9.Logiczny"),
    BU(u"208_10", u"E.6.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[6].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.10.Logiczny"),
    BU(u"208_11", u"E.6.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[6].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.11.Logiczny"),
    BU(u"208_12", u"E.6.6a",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[6].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"OdliczenieMiesiac.12.Logiczny"),
    NU(209, u"E.6.7",
       u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[6].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"PrzyslugOdliczenieZTytUlgiNaDzieci.Kwota"),
    S(u"E.6.7a",
      u"PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[6].PITO_OdliczeniePITOsobaFizyczna.PITO_"
      u"PrzyslugOdliczenieZTytUlgiNaDzieci.PITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci.Kwota"),
    SELF(u"E.6.7"),
    NU(210, u"E.6.8",
       u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[6].PITO_OdliczeniePITOsobaFizyczna.PITO_"
       u"PrzyslugOdliczenieZTytUlgiNaDzieci.Kwota"),
    S(u"E.6.8a",
      u"PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[6].PITO_OdliczeniePITOsobaFizyczna.PITO_"
      u"PrzyslugOdliczenieZTytUlgiNaDzieci.PITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci.Kwota"),
    SELF(u"E.6.8"),
};

} // namespace

const FieldMap& PITOFieldMap() {
    // The person cannot be told from an odd or even number: 30 belongs to Malzonek, but 32 belongs
    // to Podatnik, because the description at 31 shifts the pairs. Lettered rows cannot be counted
    // either, since 19p is followed by 19r. The crossing-out flags are 301_1 to 304_1, above the
    // highest position, 210, while 101, the number such a flag has in PIT/D and PIT/M, is D.3.11
    // here. Rows 41 and 42 are wrapped in Excluded, yet their detail rows are not.
    static const FieldMap map{u"PIT/O", u"PITO", kPITORows};
    // Whoever searches the returned map must not expect each short symbol to be unique. The twelve
    // month flags of a child and person share one user symbol, such as E.1.5a, and differ in 157_1
    // to 157_12 and in their paths. The BIT symbols 1, 2 and 3 come back under 41a, 41c, 42a and
    // 42c, and 1 and 2 also under 43a and 44a, so they mean something only together with the row
    // they follow. Their order in the table therefore has to be kept.
    return map;
}

} // namespace vimo::transfer::maps
