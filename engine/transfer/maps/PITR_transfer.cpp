/*
 * Binds the numbered items of the PIT-R form to the value paths of its nodes. The rows sit in one
 * constant table, and PITRFieldMap wraps that table in a single FieldMap that callers share by
 * const reference. Nothing is registered here: the code that receives the map decides when and on
 * which form its rows are used.
 */
#include "engine/transfer/maps/FormMaps.h"

namespace vimo::transfer::maps {
namespace {

// Items 12 to 59 are twelve blocks of four rows, one block for each path index from 1 to 12. For
// index k the item is 12 + 4 * (k - 1) + column, with columns 0 to 3 in the order KwWyplacona,
// Pkt16LitB, Pkt17, KwPoOdlicz. So item 23 is index 3, column 3: 12 + 8 + 3. Index 12 ends at 59,
// which leaves 60 for the total row outside the blocks. The index is part of the path text and
// starts at 1, so a row shifted by one still compiles but ties an amount to the wrong block.
constexpr FieldMapRow kPITRRows[] = {
    N(4, u"PITR.RokPodatkowy.Rok"),
    N(7, u"PITR.NazwaOpisPlatnika.Tekst"),
    BU(u"201_1", u"(skr.8/1)", u"PITR.DaneIdentOsFiz.SkreslenieNIP.Logiczny"),
    BU(u"202_2", u"(skr.8/2)", u"PITR.DaneIdentOsFiz.SkresleniePESEL.Logiczny"),
    N(8, u"PITR.DaneIdentOsFiz.IdPESELLubNIP.Tekst"),
    N(9, u"PITR.DaneIdentOsFiz.Nazwisko.Tekst"),
    N(10, u"PITR.DaneIdentOsFiz.Imie.Tekst"),
    N(11, u"PITR.DaneIdentOsFiz.DataUrodzenia.Data"),
    N(12, u"PITR.PITR_InforKwWyplMiesiacami[1].PITR_KwWyplaconaKraj.Kwota"),
    N(13, u"PITR.PITR_InforKwWyplMiesiacami[1].PITR_KwWolnaArt21Ust1Pkt16LitBKraj.Kwota"),
    N(14, u"PITR.PITR_InforKwWyplMiesiacami[1].PITR_KwWolnaArt21Ust1Pkt17Kraj.Kwota"),
    N(15, u"PITR.PITR_InforKwWyplMiesiacami[1].PITR_KwPoOdliczKwWolnychKraj.Kwota"),
    N(16, u"PITR.PITR_InforKwWyplMiesiacami[2].PITR_KwWyplaconaKraj.Kwota"),
    N(17, u"PITR.PITR_InforKwWyplMiesiacami[2].PITR_KwWolnaArt21Ust1Pkt16LitBKraj.Kwota"),
    N(18, u"PITR.PITR_InforKwWyplMiesiacami[2].PITR_KwWolnaArt21Ust1Pkt17Kraj.Kwota"),
    N(19, u"PITR.PITR_InforKwWyplMiesiacami[2].PITR_KwPoOdliczKwWolnychKraj.Kwota"),
    N(20, u"PITR.PITR_InforKwWyplMiesiacami[3].PITR_KwWyplaconaKraj.Kwota"),
    N(21, u"PITR.PITR_InforKwWyplMiesiacami[3].PITR_KwWolnaArt21Ust1Pkt16LitBKraj.Kwota"),
    N(22, u"PITR.PITR_InforKwWyplMiesiacami[3].PITR_KwWolnaArt21Ust1Pkt17Kraj.Kwota"),
    N(23, u"PITR.PITR_InforKwWyplMiesiacami[3].PITR_KwPoOdliczKwWolnychKraj.Kwota"),
    N(24, u"PITR.PITR_InforKwWyplMiesiacami[4].PITR_KwWyplaconaKraj.Kwota"),
    N(25, u"PITR.PITR_InforKwWyplMiesiacami[4].PITR_KwWolnaArt21Ust1Pkt16LitBKraj.Kwota"),
    N(26, u"PITR.PITR_InforKwWyplMiesiacami[4].PITR_KwWolnaArt21Ust1Pkt17Kraj.Kwota"),
    N(27, u"PITR.PITR_InforKwWyplMiesiacami[4].PITR_KwPoOdliczKwWolnychKraj.Kwota"),
    N(28, u"PITR.PITR_InforKwWyplMiesiacami[5].PITR_KwWyplaconaKraj.Kwota"),
    N(29, u"PITR.PITR_InforKwWyplMiesiacami[5].PITR_KwWolnaArt21Ust1Pkt16LitBKraj.Kwota"),
    N(30, u"PITR.PITR_InforKwWyplMiesiacami[5].PITR_KwWolnaArt21Ust1Pkt17Kraj.Kwota"),
    N(31, u"PITR.PITR_InforKwWyplMiesiacami[5].PITR_KwPoOdliczKwWolnychKraj.Kwota"),
    N(32, u"PITR.PITR_InforKwWyplMiesiacami[6].PITR_KwWyplaconaKraj.Kwota"),
    N(33, u"PITR.PITR_InforKwWyplMiesiacami[6].PITR_KwWolnaArt21Ust1Pkt16LitBKraj.Kwota"),
    N(34, u"PITR.PITR_InforKwWyplMiesiacami[6].PITR_KwWolnaArt21Ust1Pkt17Kraj.Kwota"),
    N(35, u"PITR.PITR_InforKwWyplMiesiacami[6].PITR_KwPoOdliczKwWolnychKraj.Kwota"),
    N(36, u"PITR.PITR_InforKwWyplMiesiacami[7].PITR_KwWyplaconaKraj.Kwota"),
    N(37, u"PITR.PITR_InforKwWyplMiesiacami[7].PITR_KwWolnaArt21Ust1Pkt16LitBKraj.Kwota"),
    N(38, u"PITR.PITR_InforKwWyplMiesiacami[7].PITR_KwWolnaArt21Ust1Pkt17Kraj.Kwota"),
    N(39, u"PITR.PITR_InforKwWyplMiesiacami[7].PITR_KwPoOdliczKwWolnychKraj.Kwota"),
    N(40, u"PITR.PITR_InforKwWyplMiesiacami[8].PITR_KwWyplaconaKraj.Kwota"),
    N(41, u"PITR.PITR_InforKwWyplMiesiacami[8].PITR_KwWolnaArt21Ust1Pkt16LitBKraj.Kwota"),
    N(42, u"PITR.PITR_InforKwWyplMiesiacami[8].PITR_KwWolnaArt21Ust1Pkt17Kraj.Kwota"),
    N(43, u"PITR.PITR_InforKwWyplMiesiacami[8].PITR_KwPoOdliczKwWolnychKraj.Kwota"),
    N(44, u"PITR.PITR_InforKwWyplMiesiacami[9].PITR_KwWyplaconaKraj.Kwota"),
    N(45, u"PITR.PITR_InforKwWyplMiesiacami[9].PITR_KwWolnaArt21Ust1Pkt16LitBKraj.Kwota"),
    N(46, u"PITR.PITR_InforKwWyplMiesiacami[9].PITR_KwWolnaArt21Ust1Pkt17Kraj.Kwota"),
    N(47, u"PITR.PITR_InforKwWyplMiesiacami[9].PITR_KwPoOdliczKwWolnychKraj.Kwota"),
    N(48, u"PITR.PITR_InforKwWyplMiesiacami[10].PITR_KwWyplaconaKraj.Kwota"),
    N(49, u"PITR.PITR_InforKwWyplMiesiacami[10].PITR_KwWolnaArt21Ust1Pkt16LitBKraj.Kwota"),
    N(50, u"PITR.PITR_InforKwWyplMiesiacami[10].PITR_KwWolnaArt21Ust1Pkt17Kraj.Kwota"),
    N(51, u"PITR.PITR_InforKwWyplMiesiacami[10].PITR_KwPoOdliczKwWolnychKraj.Kwota"),
    N(52, u"PITR.PITR_InforKwWyplMiesiacami[11].PITR_KwWyplaconaKraj.Kwota"),
    N(53, u"PITR.PITR_InforKwWyplMiesiacami[11].PITR_KwWolnaArt21Ust1Pkt16LitBKraj.Kwota"),
    N(54, u"PITR.PITR_InforKwWyplMiesiacami[11].PITR_KwWolnaArt21Ust1Pkt17Kraj.Kwota"),
    N(55, u"PITR.PITR_InforKwWyplMiesiacami[11].PITR_KwPoOdliczKwWolnychKraj.Kwota"),
    N(56, u"PITR.PITR_InforKwWyplMiesiacami[12].PITR_KwWyplaconaKraj.Kwota"),
    N(57, u"PITR.PITR_InforKwWyplMiesiacami[12].PITR_KwWolnaArt21Ust1Pkt16LitBKraj.Kwota"),
    N(58, u"PITR.PITR_InforKwWyplMiesiacami[12].PITR_KwWolnaArt21Ust1Pkt17Kraj.Kwota"),
    N(59, u"PITR.PITR_InforKwWyplMiesiacami[12].PITR_KwPoOdliczKwWolnychKraj.Kwota"),
    N(60, u"PITR.PITR_RazemKwPoOdliczKwWolnychKraj.Kwota"),
};

} // namespace

// Each call returns the same object, so callers may keep the reference or compare addresses, and
// they can't alter the map through it.
const FieldMap& PITRFieldMap() {
    // Built on the first call, and later calls skip the construction; the language makes
    // concurrent first calls wait for it. The second string repeats the first segment of every
    // path in the table, PITR without the hyphen, so the root name has to change in both places
    // together. The rows have static storage and outlive any use of the map.
    static const FieldMap map{u"PIT-R", u"PITR", kPITRRows};
    return map;
}

} // namespace vimo::transfer::maps
