/*
 * Holds the PIT-40A/11A item table and exposes it as one map shared by its callers. The map has no
 * year-limited rows, so the getter returns the same object each time.
 */
#include "engine/transfer/maps/FormMaps.h"

namespace vimo::transfer::maps {
namespace {

// The crossing-out keys add 100 to the item number: 102_1 is shown as "(skr.2/1)" and 121_2 as
// "(skr.21/2)". In PIT-38 and PIT-39 the key 102_1 stands for "skr.1/2" instead, so keys do not
// carry over between forms. The row numbered 7 is shown as "7-9".
constexpr FieldMapRow kPIT40A11ARows[] = {
    BU(u"102_1", u"(skr.2/1)", u"PIT40A11A.PIT40A11A_SkresleniePIT40A.Logiczny"),
    BU(u"103_1", u"(skr.3/1)", u"PIT40A11A.PIT40A11A_SkresleniePIT11A.Logiczny"),
    BU(u"104_1", u"(skr.4/1)", u"PIT40A11A.PIT40A11A_SkreslenieRoczneObliczPodatku.Logiczny"),
    BU(u"105_1", u"(skr.5/1)", u"PIT40A11A.PIT40A11A_SkreslenieInforOdOrgRentowego.Logiczny"),
    N(4, u"PIT40A11A.RokPodatkowy.Rok"),
    NU(7, u"7-9", u"PIT40A11A.NazwaOpisPlatnika.Tekst"),
    BU(u"121_1", u"(skr.21/1)", u"PIT40A11A.DaneIdentOsFiz.SkreslenieNIP.Logiczny"),
    BU(u"121_2", u"(skr.21/2)", u"PIT40A11A.DaneIdentOsFiz.SkresleniePESEL.Logiczny"),
    N(21, u"PIT40A11A.DaneIdentOsFiz.IdPESELLubNIP.Tekst"),
    N(25, u"PIT40A11A.DaneIdentOsFiz.Nazwisko.Tekst"),
    N(26, u"PIT40A11A.DaneIdentOsFiz.Imie.Tekst"),
    N(27, u"PIT40A11A.DaneIdentOsFiz.DataUrodzenia.Data"),
    N(38, u"PIT40A11A.PIT40A11A_PrzychodEmerytKraj.Kwota"),
    N(39, u"PIT40A11A.PIT40A11A_ZaliczkaEmerytKraj.Kwota"),
    N(40, u"PIT40A11A.PIT40A11A_PrzychodZasilekPieniezny.Kwota"),
    N(41, u"PIT40A11A.PIT40A11A_ZaliczkaZasilekPieniezny.Kwota"),
    N(42, u"PIT40A11A.PIT40A11A_ZwrotPotracenieArt34Ust10Ust10b.Kwota"),
    N(43, u"PIT40A11A.PIT40A11A_SkladkaZdrowotna.Kwota"),
    N(44, u"PIT40A11A.PIT40A11A_ZwrotSkladkaZdrowotna.Kwota"),
    N(45, u"PIT40A11A.PIT40A11A_PrzychodZwolArt21Ust1Pkt2Pkt75Pkt100.Kwota"),
    N(46, u"PIT40A11A.PIT40A11A_PodstObliczPodatku.Kwota"),
    N(47, u"PIT40A11A.PIT40A11A_PodatekNalezny.Kwota"),
    N(48, u"PIT40A11A.PIT40A11A_RoznicaPodatekNalAZaliczka.Kwota"),
    N(49, u"PIT40A11A.PIT40A11A_RoznicaZaliczkaAPodatekNal.Kwota"),
    N(50, u"PIT40A11A.PIT40A11A_ZaliczkaNaPodatekZNadplZapl.Kwota"),
};

} // namespace

const FieldMap& PIT40A11AFieldMap() {
    // Built once on first use. The title keeps its hyphen and slash, while the root name PIT40A11A
    // has neither and must match the first word of the paths.
    static const FieldMap map{u"PIT-40A/11A", u"PIT40A11A", kPIT40A11ARows};
    return map;
}

} // namespace vimo::transfer::maps
