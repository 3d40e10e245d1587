/*
 * Ties the numbered positions of the PIT-11 form to dotted paths into its calc form tree, for two
 * yearly layouts held in one table. Rows follow the order of the positions; a row that both
 * layouts share is written once, while one that differs stands twice, marked Only2015 and
 * Only2016. A BIT row carries just its bit number, so "1" recurs many times and gets its meaning
 * from the lettered subfield row right above it: the two must stay together and in that order. The
 * accessor at the end wraps the table and hands out the map for the current year.
 */
#include "engine/transfer/maps/FormMaps.h"
#include "engine/transfer/maps/YearMaps.h"

namespace vimo::transfer::maps {
namespace {

// The 2015 form names the kind of costs of 28 under "RodzajKosztow" and shows the items of each
// choice as yes/no subfields of the position ("30c_1", "35d_2", ...) instead of a lettered
// subfield with bits.
constexpr FieldMapRow kPIT11Rows[] = {
    N(4, u"PIT11.RokPodatkowy.Rok"),
    NU(7, u"7-9", u"PIT11.NazwaOpisPlatnika.Tekst"),
    BU(u"410_1", u"(skr.11/1)", u"PIT11.DaneIdentOsFiz.SkreslenieNIP.Logiczny"),
    BU(u"411_1", u"(skr.11/2)", u"PIT11.DaneIdentOsFiz.SkresleniePESEL.Logiczny"),
    N(11, u"PIT11.DaneIdentOsFiz.IdPESELLubNIP.Tekst"),
    N(15, u"PIT11.DaneIdentOsFiz.Nazwisko.Tekst"),
    N(16, u"PIT11.DaneIdentOsFiz.Imie.Tekst"),
    N(17, u"PIT11.DaneIdentOsFiz.DataUrodzenia.Data"),
    Only2016(B(u"28_1", u"PIT11.PIT11_SPKraj.PIT11_KosztySPIloscStosPracyKraj.Jeden.Logiczny")),
    Only2016(
        B(u"28_2", u"PIT11.PIT11_SPKraj.PIT11_KosztySPIloscStosPracyKraj.WiecejNizJeden.Logiczny")),
    Only2016(
        B(u"28_3", u"PIT11.PIT11_SPKraj.PIT11_KosztySPIloscStosPracyKraj.JedenZDojazdem.Logiczny")),
    Only2016(
        B(u"28_4",
          u"PIT11.PIT11_SPKraj.PIT11_KosztySPIloscStosPracyKraj.WiecejNizJedenZDojazdem.Logiczny")),
    Only2015(
        B(u"28_1",
          u"PIT11.PIT11_SPKraj.PIT11_KosztySPIloscStosPracyKraj.RodzajKosztow.Jeden.Logiczny")),
    Only2015(B(u"28_2", u"PIT11.PIT11_SPKraj.PIT11_KosztySPIloscStosPracyKraj.RodzajKosztow."
                        u"WiecejNizJeden.Logiczny")),
    Only2015(B(u"28_3", u"PIT11.PIT11_SPKraj.PIT11_KosztySPIloscStosPracyKraj.RodzajKosztow."
                        u"JedenZDojazdem.Logiczny")),
    Only2015(B(u"28_4", u"PIT11.PIT11_SPKraj.PIT11_KosztySPIloscStosPracyKraj.RodzajKosztow."
                        u"WiecejNizJedenZDojazdem.Logiczny")),
    N(29, u"PIT11.PIT11_SPKraj.PIT11_PrzychodSPKraj.Kwota"),
    N(30, u"PIT11.PIT11_SP.PIT11_KosztySP.Kwota"),
    S(u"30a", u"PIT11.PIT11_SPKraj.PIT11_KosztySPUstawoweKraj.Kwota"),
    S(u"30b", u"PIT11.PIT11_SPKraj.PIT11_KosztyImienneBiletyKraj.Kwota"),
    Only2016(S(u"30c", u"PIT11.PIT11_SPKraj.PIT11_KosztySPDodatekRozlakaKraj")),
    Only2016(BIT(u"1", u"PIT11.PIT11_SPKraj.PIT11_KosztySPDodatekRozlakaKraj.BezDodatku.Logiczny")),
    Only2016(BIT(u"2", u"PIT11.PIT11_SPKraj.PIT11_KosztySPDodatekRozlakaKraj.ZDodatkiem.Logiczny")),
    Only2015(
        S(u"30c_1", u"PIT11.PIT11_SPKraj.PIT11_KosztySPDodatekRozlakaKraj.BezDodatku.Logiczny")),
    Only2015(
        S(u"30c_2", u"PIT11.PIT11_SPKraj.PIT11_KosztySPDodatekRozlakaKraj.ZDodatkiem.Logiczny")),
    N(31, u"PIT11.PIT11_SP.PIT11_DochodSP.Kwota"),
    N(32, u"PIT11.PIT11_SP.PIT11_DochodZwolnionySP.Kwota"),
    N(33, u"PIT11.PIT11_SP.PIT11_ZaliczkaSP.Kwota"),
    N(34, u"PIT11.PIT11_SPKraj.PIT11_Przychod50ProcKosztySPKraj.Kwota"),
    N(35, u"PIT11.PIT11_SP.PIT11_Koszty50ProcSP.Kwota"),
    S(u"35a", u"PIT11.PIT11_SPKraj.PIT11_Koszty50ProcSPKraj.Kwota"),
    S(u"35b", u"PIT11.PIT11_SPKraj.PIT11_KosztyFaktSPKraj.Kwota"),
    Only2016(S(u"35c", u"PIT11.PIT11_SP.PIT11_RodzajStosKosztSP")),
    Only2016(BIT(u"1", u"PIT11.PIT11_SP.PIT11_RodzajStosKosztSP.Procentowe.Logiczny")),
    Only2016(BIT(u"2", u"PIT11.PIT11_SP.PIT11_RodzajStosKosztSP.Faktyczne.Logiczny")),
    Only2015(S(u"35c_1", u"PIT11.PIT11_SP.PIT11_RodzajStosKosztSP.Procentowe.Logiczny")),
    Only2015(S(u"35c_2", u"PIT11.PIT11_SP.PIT11_RodzajStosKosztSP.Faktyczne.Logiczny")),
    Only2016(S(u"35d", u"PIT11.PIT11_SP.PIT11_WierszPrzychodKosztyZKosztamiFaktSP")),
    Only2016(
        BIT(u"1", u"PIT11.PIT11_SP.PIT11_WierszPrzychodKosztyZKosztamiFaktSP.GornePoz.Logiczny")),
    Only2016(
        BIT(u"2", u"PIT11.PIT11_SP.PIT11_WierszPrzychodKosztyZKosztamiFaktSP.DolnePoz.Logiczny")),
    Only2015(
        S(u"35d_1", u"PIT11.PIT11_SP.PIT11_WierszPrzychodKosztyZKosztamiFaktSP.DolnePoz.Logiczny")),
    Only2015(
        S(u"35d_2", u"PIT11.PIT11_SP.PIT11_WierszPrzychodKosztyZKosztamiFaktSP.GornePoz.Logiczny")),
    N(36, u"PIT11.PIT11_NalSpoldzielnia.PIT11_PrzychodNalSpoldzielnia.Kwota"),
    N(37, u"PIT11.PIT11_NalSpoldzielnia.PIT11_DochodNalSpoldzielnia.Kwota"),
    N(38, u"PIT11.PIT11_NalSpoldzielnia.PIT11_ZaliczkaNalSpoldzielnia.Kwota"),
    N(39, u"PIT11.PIT11_EmeryturaRentaZagr.PIT11_PrzychodEmerytRentaZagr.Kwota"),
    N(40, u"PIT11.PIT11_EmeryturaRentaZagr.PIT11_DochodEmerytRentaZagr.Kwota"),
    N(41, u"PIT11.PIT11_EmeryturaRentaZagr.PIT11_DochodZwolnionyEmerytRentaZagr.Kwota"),
    N(42, u"PIT11.PIT11_EmeryturaRentaZagr.PIT11_ZaliczkaEmerytRentaZagr.Kwota"),
    N(43, u"PIT11.PIT11_NalAreszt.PIT11_PrzychodAreszt.Kwota"),
    N(44, u"PIT11.PIT11_NalAreszt.PIT11_DochodAreszt.Kwota"),
    N(45, u"PIT11.PIT11_NalAreszt.PIT11_ZaliczkaAreszt.Kwota"),
    N(46, u"PIT11.PIT11_SwZFunduszow.PIT11_PrzychodSwZFunduszow.Kwota"),
    N(47, u"PIT11.PIT11_SwZFunduszow.PIT11_DochodSwZFunduszow.Kwota"),
    N(48, u"PIT11.PIT11_SwZFunduszow.PIT11_ZaliczkaSwZFunduszow.Kwota"),
    N(49, u"PIT11.PIT11_DzialOs.PIT11_PrzychodDzialOsKraj.Kwota"),
    N(50, u"PIT11.PIT11_DzialOs.PIT11_KosztyDzialOs.Kwota"),
    Only2016(S(u"50a", u"PIT11.PIT11_DzialOs.PIT11_RodzajDzialWykOs")),
    Only2016(BIT(u"1", u"PIT11.PIT11_DzialOs.PIT11_RodzajDzialWykOs.Art13Pkt2.Logiczny")),
    Only2016(BIT(u"2", u"PIT11.PIT11_DzialOs.PIT11_RodzajDzialWykOs.Art13Pkt4.Logiczny")),
    Only2016(BIT(u"3", u"PIT11.PIT11_DzialOs.PIT11_RodzajDzialWykOs.Art13Pkt6.Logiczny")),
    Only2016(BIT(u"4", u"PIT11.PIT11_DzialOs.PIT11_RodzajDzialWykOs.Art13Pkt7.Logiczny")),
    Only2016(BIT(u"5", u"PIT11.PIT11_DzialOs.PIT11_RodzajDzialWykOs.Art13Pkt8.Logiczny")),
    Only2016(BIT(u"6", u"PIT11.PIT11_DzialOs.PIT11_RodzajDzialWykOs.Art13Pkt9.Logiczny")),
    Only2015(S(u"50a_1", u"PIT11.PIT11_DzialOs.PIT11_RodzajDzialWykOs.Art13Pkt2.Logiczny")),
    Only2015(S(u"50a_2", u"PIT11.PIT11_DzialOs.PIT11_RodzajDzialWykOs.Art13Pkt4.Logiczny")),
    Only2015(S(u"50a_3", u"PIT11.PIT11_DzialOs.PIT11_RodzajDzialWykOs.Art13Pkt6.Logiczny")),
    Only2015(S(u"50a_4", u"PIT11.PIT11_DzialOs.PIT11_RodzajDzialWykOs.Art13Pkt7.Logiczny")),
    Only2015(S(u"50a_5", u"PIT11.PIT11_DzialOs.PIT11_RodzajDzialWykOs.Art13Pkt8.Logiczny")),
    Only2015(S(u"50a_6", u"PIT11.PIT11_DzialOs.PIT11_RodzajDzialWykOs.Art13Pkt9.Logiczny")),
    S(u"50b", u"PIT11.PIT11_DzialOs.PIT11_KosztyDzialOsKraj.Kwota"),
    S(u"50c", u"PIT11.PIT11_DzialOs.PIT11_KosztyFaktyczneDzialOsKraj.Kwota"),
    Only2016(S(u"50d", u"PIT11.PIT11_DzialOs.PIT11_RodzajStosKosztDzialOsKraj")),
    Only2016(
        BIT(u"1", u"PIT11.PIT11_DzialOs.PIT11_RodzajStosKosztDzialOsKraj.Procentowe.Logiczny")),
    Only2016(BIT(u"2", u"PIT11.PIT11_DzialOs.PIT11_RodzajStosKosztDzialOsKraj.Faktyczne.Logiczny")),
    Only2015(
        S(u"50d_1", u"PIT11.PIT11_DzialOs.PIT11_RodzajStosKosztDzialOsKraj.Procentowe.Logiczny")),
    Only2015(
        S(u"50d_2", u"PIT11.PIT11_DzialOs.PIT11_RodzajStosKosztDzialOsKraj.Faktyczne.Logiczny")),
    Only2016(S(u"50e", u"PIT11.PIT11_DzialOs.PIT11_IloscStosPrawDzialOsKraj")),
    Only2016(BIT(u"1", u"PIT11.PIT11_DzialOs.PIT11_IloscStosPrawDzialOsKraj.jeden.Logiczny")),
    Only2016(BIT(u"2", u"PIT11.PIT11_DzialOs.PIT11_IloscStosPrawDzialOsKraj.kilka.Logiczny")),
    Only2015(S(u"50e_1", u"PIT11.PIT11_DzialOs.PIT11_IloscStosPrawDzialOsKraj.jeden.Logiczny",
               u"PIT11_DzialOs.PIT11_IloscStosPrawDzialOsKraj.#1")),
    Only2015(S(u"50e_2", u"PIT11.PIT11_DzialOs.PIT11_IloscStosPrawDzialOsKraj.kilka.Logiczny",
               u"PIT11_DzialOs.PIT11_IloscStosPrawDzialOsKraj.#2")),
    N(51, u"PIT11.PIT11_DzialOs.PIT11_DochodDzialOs.Kwota"),
    N(52, u"PIT11.PIT11_DzialOs.PIT11_ZaliczkaDzialOs.Kwota"),
    N(53, u"PIT11.PIT11_CzynSpol.PIT11_PrzychodCzynnSpolKraj.Kwota"),
    N(54, u"PIT11.PIT11_CzynSpol.PIT11_KosztyCzynnSpol.Kwota"),
    Only2016(S(u"54a", u"PIT11.PIT11_CzynSpol.PIT11_RodzajCzynnSpol")),
    Only2016(BIT(u"1", u"PIT11.PIT11_CzynSpol.PIT11_RodzajCzynnSpol.Art13Pkt5.Logiczny")),
    Only2016(BIT(u"2", u"PIT11.PIT11_CzynSpol.PIT11_RodzajCzynnSpol.Art13Pkt6.Logiczny")),
    Only2015(S(u"54a_1", u"PIT11.PIT11_CzynSpol.PIT11_RodzajCzynnSpol.Art13Pkt5.Logiczny")),
    Only2015(S(u"54a_2", u"PIT11.PIT11_CzynSpol.PIT11_RodzajCzynnSpol.Art13Pkt6.Logiczny")),
    S(u"54b", u"PIT11.PIT11_CzynSpol.PIT11_KosztyCzynnSpolKraj.Kwota"),
    S(u"54c", u"PIT11.PIT11_CzynSpol.PIT11_KosztyFaktyczneCzynnSpolKraj.Kwota"),
    Only2016(S(u"54d", u"PIT11.PIT11_CzynSpol.PIT11_RodzajStosKosztCzynnSpolKraj")),
    Only2016(
        BIT(u"1", u"PIT11.PIT11_CzynSpol.PIT11_RodzajStosKosztCzynnSpolKraj.Procentowe.Logiczny")),
    Only2016(
        BIT(u"2", u"PIT11.PIT11_CzynSpol.PIT11_RodzajStosKosztCzynnSpolKraj.Faktyczne.Logiczny")),
    Only2015(S(u"54d_1",
               u"PIT11.PIT11_CzynSpol.PIT11_RodzajStosKosztCzynnSpolKraj.Procentowe.Logiczny")),
    Only2015(
        S(u"54d_2", u"PIT11.PIT11_CzynSpol.PIT11_RodzajStosKosztCzynnSpolKraj.Faktyczne.Logiczny")),
    Only2016(S(u"54e", u"PIT11.PIT11_CzynSpol.PIT11_IloscStosPrawCzynnSpolKraj")),
    Only2016(BIT(u"1", u"PIT11.PIT11_CzynSpol.PIT11_IloscStosPrawCzynnSpolKraj.jeden.Logiczny")),
    Only2016(BIT(u"2", u"PIT11.PIT11_CzynSpol.PIT11_IloscStosPrawCzynnSpolKraj.kilka.Logiczny")),
    Only2015(S(u"54e_1", u"PIT11.PIT11_CzynSpol.PIT11_IloscStosPrawCzynnSpolKraj.jeden.Logiczny",
               u"PIT11_CzynSpol.PIT11_IloscStosPrawCzynnSpolKraj.#1")),
    Only2015(S(u"54e_2", u"PIT11.PIT11_CzynSpol.PIT11_IloscStosPrawCzynnSpolKraj.kilka.Logiczny",
               u"PIT11_CzynSpol.PIT11_IloscStosPrawCzynnSpolKraj.#2")),
    N(55, u"PIT11.PIT11_CzynSpol.PIT11_DochodCzynnSpol.Kwota"),
    N(56, u"PIT11.PIT11_CzynSpol.PIT11_ZaliczkaCzynnSpol.Kwota"),
    N(57, u"PIT11.PIT11_PrAutor.PIT11_PrzychodPrAutorKraj.Kwota"),
    N(58, u"PIT11.PIT11_PrAutor.PIT11_DochodPrAutor.Kwota"),
    N(59, u"PIT11.PIT11_PrAutor.PIT11_ZaliczkaPrAutor.Kwota"),
    N(60, u"PIT11.PIT11_PrAutor.PIT11_PrzychodZKoszt50ProcPrAutorKraj.Kwota"),
    N(61, u"PIT11.PIT11_PrAutor.PIT11_Koszty50ProcPrAutor.Kwota"),
    S(u"61a", u"PIT11.PIT11_PrAutor.PIT11_Koszty50ProcPrAutorKraj.Kwota"),
    S(u"61b", u"PIT11.PIT11_PrAutor.PIT11_KosztyFaktPrAutorKraj.Kwota"),
    Only2016(S(u"61c", u"PIT11.PIT11_PrAutor.PIT11_RodzajStosKosztPrAutor")),
    Only2016(BIT(u"1", u"PIT11.PIT11_PrAutor.PIT11_RodzajStosKosztPrAutor.Procentowe.Logiczny")),
    Only2016(BIT(u"2", u"PIT11.PIT11_PrAutor.PIT11_RodzajStosKosztPrAutor.Faktyczne.Logiczny")),
    Only2015(S(u"61c_1", u"PIT11.PIT11_PrAutor.PIT11_RodzajStosKosztPrAutor.Procentowe.Logiczny")),
    Only2015(S(u"61c_2", u"PIT11.PIT11_PrAutor.PIT11_RodzajStosKosztPrAutor.Faktyczne.Logiczny")),
    Only2016(S(u"61d", u"PIT11.PIT11_PrAutor.PIT11_WierszPrzychodKosztyZKosztamiFaktPrAutor")),
    Only2016(BIT(
        u"1",
        u"PIT11.PIT11_PrAutor.PIT11_WierszPrzychodKosztyZKosztamiFaktPrAutor.GornePoz.Logiczny")),
    Only2016(BIT(
        u"2",
        u"PIT11.PIT11_PrAutor.PIT11_WierszPrzychodKosztyZKosztamiFaktPrAutor.DolnePoz.Logiczny")),
    Only2015(
        S(u"61d_1",
          u"PIT11.PIT11_PrAutor.PIT11_WierszPrzychodKosztyZKosztamiFaktPrAutor.DolnePoz.Logiczny")),
    Only2015(
        S(u"61d_2",
          u"PIT11.PIT11_PrAutor.PIT11_WierszPrzychodKosztyZKosztamiFaktPrAutor.GornePoz.Logiczny")),
    N(62, u"PIT11.PIT11_UmowaAktywiz.PIT11_PrzychodUmowaAktywiz.Kwota"),
    N(63, u"PIT11.PIT11_UmowaAktywiz.PIT11_KosztyUmowaAktywiz.Kwota"),
    N(64, u"PIT11.PIT11_UmowaAktywiz.PIT11_DochodUmowaAktywiz.Kwota"),
    N(65, u"PIT11.PIT11_UmowaAktywiz.PIT11_ZaliczkaUmowaAktywiz.Kwota"),
    N(66, u"PIT11.PIT11_InneZrodla.PIT11_PrzychodInneZrodlaKraj.Kwota"),
    N(67, u"PIT11.PIT11_InneZrodla.PIT11_DochodInneZrodla.Kwota"),
    N(68, u"PIT11.PIT11_InneZrodla.PIT11_DochodZwolnionyInneZrodla.Kwota"),
    N(69, u"PIT11.PIT11_InneZrodla.PIT11_ZaliczkaInneZrodla.Kwota"),
    N(70, u"PIT11.PIT11_SkladkaZUS.Kwota"),
    N(71, u"PIT11.PIT11_ZagrSkladkaZUS.Kwota"),
    N(72, u"PIT11.PIT11_SkladkaZdrowotna.Kwota"),
    N(73, u"PIT11.PIT11_ZagrSkladkaZdrowotna.Kwota"),
    N(74, u"PIT11.PIT11_PrzychodZagrArt21Ust1Pkt74.Kwota"),
    N(75, u"PIT11.PIT11_PrzychodPomocZagrArt21Pkt46.Kwota"),
    B(u"76_1", u"PIT11.PIT11_InformODolaczeniuPITR.tak.Logiczny"),
    B(u"76_2", u"PIT11.PIT11_InformODolaczeniuPITR.nie.Logiczny"),
};

} // namespace

// Gives the map by value of the year, not one fixed map as ORDZUFieldMap does: the rows there
// carry no year marks, while here the same position can have two shapes. Position 30c, for
// example, is one subfield "30c" with bits 1 and 2 under the 2016 mark, but two subfields "30c_1"
// and "30c_2" under the 2015 mark, all four choice rows leading to the same BezDodatku and
// ZDodatkiem items. A caller thus should not count on a label such as "30c" being there in both
// years.
const FieldMap& PIT11FieldMap() {
    // Built once, on the first call, and kept for the life of the process; the language makes that
    // first initialisation run once even if several threads arrive together. The rows are a
    // constexpr array at namespace scope, so they outlive every use of the map. When editing them,
    // mind that the numbering of a choice is not the same in both years: in 35d and 61d the 2016
    // bit 1 is GornePoz and bit 2 DolnePoz, whereas the 2015 "_1" is DolnePoz and "_2" GornePoz.
    // Copying the order from one year to the other would swap the two answers.
    static const YearFieldMap maps{u"PIT-11", u"PIT11", kPIT11Rows};
    // The year is asked for on each call, outside the static's initialiser: storing this result in
    // a static would pin the first caller's year for the rest of the process. The paths of the
    // chosen rows follow the grammar of NodePathResolver. With the prefix "PIT11", the path of
    // position 30 loses "PIT11" in front and "Kwota" at the end, and the walk looks for "sp" and
    // then, below it, "kosztysp". The 2016 row "30c" ends in no value-kind word, so it names the
    // choice node itself, and its BIT rows go one segment deeper, to the items.
    return maps.current();
}

} // namespace vimo::transfer::maps
