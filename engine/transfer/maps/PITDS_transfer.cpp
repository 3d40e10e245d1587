/*
 * Ties the numbered positions of the PIT/DS annex to paths in the calculated form and hands them
 * to the data transfer. The constant table holds the rows, PITDSFieldMap wraps it once together
 * with the form's two names, and RegisterPITDSItems runs that map against one calculated form and
 * one transfer form. The rows are fixed at compile time, so nothing has to be called beforehand:
 * the first registration or the first direct request builds the map, and later ones share it. The
 * path text, the number and the printed position of a row are written out separately and have to
 * be kept in step by hand.
 */
#include "engine/transfer/maps/FormMaps.h"

namespace vimo::transfer::maps {
namespace {

// Identification, the three branches run alone (part B, seven positions a row, ten numbers
// apart), the three run jointly or in a partnership (part C, eleven positions a row, twenty
// numbers apart) and the totals of the person's list. The user symbol of a row's position names
// the row and the printed position ("C.2.14").
constexpr FieldMapRow kPITDSRows[] = {
    N(1, u"PITDS.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznej.NumerIdentyfikacyjny"),
    N(2, u"PITDS.Rok.Rok", u"PITDS_Rok"),
    N(3, u"PITDS.PITDS_LacznaLiczbaPITDS.Liczba"),
    N(4, u"PITDS.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst"),
    N(5, u"PITDS.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznej.PierwszeImie"),
    N(6, u"PITDS.DaneIdentyfikacyjneOsobyFizycznej.DataUr.Data",
      u"DaneIdentyfikacyjneOsobyFizycznej.DataUrodzenia"),
    // Part B, branch 1.
    NU(7, u"B.1.07",
       u"PITDS.PITDS_DaneDotyczaceDSPRIndywid[1].PITDS_MiejsceProwadzeniaDSPRIndywid.Tekst"),
    NU(8, u"B.1.08", u"PITDS.PITDS_DaneDotyczaceDSPRIndywid[1].PITDS_RodzajDSPRIndywid.Tekst"),
    NU(9, u"B.1.09", u"PITDS.PITDS_DaneDotyczaceDSPRIndywid[1].PITDS_NrDSPRIndywid.Tekst"),
    NU(10, u"B.1.10", u"PITDS.PITDS_DaneDotyczaceDSPRIndywid[1].PITDS_RozmiarDSPRIndywid.Liczba"),
    NU(11, u"B.1.11", u"PITDS.PITDS_DaneDotyczaceDSPRIndywid[1].PITDS_PrzychDSPRIndywid.Kwota"),
    NU(12, u"B.1.12", u"PITDS.PITDS_DaneDotyczaceDSPRIndywid[1].PITDS_KosztyDSPRIndywid.Kwota"),
    NU(13, u"B.1.13",
       u"PITDS.PITDS_DaneDotyczaceDSPRIndywid[1].PITDS_DochodStrataDSPRIndywid.Kwota"),
    // Part B, branch 2.
    NU(17, u"B.2.07",
       u"PITDS.PITDS_DaneDotyczaceDSPRIndywid[2].PITDS_MiejsceProwadzeniaDSPRIndywid.Tekst"),
    NU(18, u"B.2.08", u"PITDS.PITDS_DaneDotyczaceDSPRIndywid[2].PITDS_RodzajDSPRIndywid.Tekst"),
    NU(19, u"B.2.09", u"PITDS.PITDS_DaneDotyczaceDSPRIndywid[2].PITDS_NrDSPRIndywid.Tekst"),
    NU(20, u"B.2.10", u"PITDS.PITDS_DaneDotyczaceDSPRIndywid[2].PITDS_RozmiarDSPRIndywid.Liczba"),
    NU(21, u"B.2.11", u"PITDS.PITDS_DaneDotyczaceDSPRIndywid[2].PITDS_PrzychDSPRIndywid.Kwota"),
    NU(22, u"B.2.12", u"PITDS.PITDS_DaneDotyczaceDSPRIndywid[2].PITDS_KosztyDSPRIndywid.Kwota"),
    NU(23, u"B.2.13",
       u"PITDS.PITDS_DaneDotyczaceDSPRIndywid[2].PITDS_DochodStrataDSPRIndywid.Kwota"),
    // Part B, branch 3.
    NU(27, u"B.3.07",
       u"PITDS.PITDS_DaneDotyczaceDSPRIndywid[3].PITDS_MiejsceProwadzeniaDSPRIndywid.Tekst"),
    NU(28, u"B.3.08", u"PITDS.PITDS_DaneDotyczaceDSPRIndywid[3].PITDS_RodzajDSPRIndywid.Tekst"),
    NU(29, u"B.3.09", u"PITDS.PITDS_DaneDotyczaceDSPRIndywid[3].PITDS_NrDSPRIndywid.Tekst"),
    NU(30, u"B.3.10", u"PITDS.PITDS_DaneDotyczaceDSPRIndywid[3].PITDS_RozmiarDSPRIndywid.Liczba"),
    NU(31, u"B.3.11", u"PITDS.PITDS_DaneDotyczaceDSPRIndywid[3].PITDS_PrzychDSPRIndywid.Kwota"),
    NU(32, u"B.3.12", u"PITDS.PITDS_DaneDotyczaceDSPRIndywid[3].PITDS_KosztyDSPRIndywid.Kwota"),
    NU(33, u"B.3.13",
       u"PITDS.PITDS_DaneDotyczaceDSPRIndywid[3].PITDS_DochodStrataDSPRIndywid.Kwota"),
    // Part C, branch 1.
    NU(44, u"C.1.14",
       u"PITDS.PITDS_DaneDotyczaceDSPRWspolLubSp[1].PITDS_MiejsceProwadzeniaDSPRWspolLubSp.Tekst"),
    NU(45, u"C.1.15",
       u"PITDS.PITDS_DaneDotyczaceDSPRWspolLubSp[1].PITDS_RodzajDSPRWspolLubSp.Tekst"),
    NU(46, u"C.1.16", u"PITDS.PITDS_DaneDotyczaceDSPRWspolLubSp[1].PITDS_NrDSPRWspolLubSp.Tekst"),
    NU(47, u"C.1.17",
       u"PITDS.PITDS_DaneDotyczaceDSPRWspolLubSp[1].PITDS_RozmiarDSPRWspolLubSp.Liczba"),
    NU(48, u"C.1.18",
       u"PITDS.PITDS_DaneDotyczaceDSPRWspolLubSp[1].PITDS_UdzialDSPRWspolLubSp.Procent",
       u"PITDS_DaneDotyczaceDSPRWspolLubSp[1].PITDS_UdzialDSPRWspolLubSp"),
    NU(49, u"C.1.19",
       u"PITDS.PITDS_DaneDotyczaceDSPRWspolLubSp[1].PITDS_PrzychDSPRWspolLubSp.Kwota"),
    NU(50, u"C.1.20",
       u"PITDS.PITDS_DaneDotyczaceDSPRWspolLubSp[1].PITDS_PrzychDSPRPodatnika.Kwota"),
    NU(51, u"C.1.21",
       u"PITDS.PITDS_DaneDotyczaceDSPRWspolLubSp[1].PITDS_KosztyDSPRWspolLubSp.Kwota"),
    NU(52, u"C.1.22",
       u"PITDS.PITDS_DaneDotyczaceDSPRWspolLubSp[1].PITDS_KosztyDSPRPodatnika.Kwota"),
    NU(53, u"C.1.23",
       u"PITDS.PITDS_DaneDotyczaceDSPRWspolLubSp[1].PITDS_DochodStrataDSPRWspolLubSp.Kwota"),
    NU(54, u"C.1.24",
       u"PITDS.PITDS_DaneDotyczaceDSPRWspolLubSp[1].PITDS_DochodStrataDSPRPodatnika.Kwota"),
    // Part C, branch 2.
    NU(64, u"C.2.14",
       u"PITDS.PITDS_DaneDotyczaceDSPRWspolLubSp[2].PITDS_MiejsceProwadzeniaDSPRWspolLubSp.Tekst"),
    NU(65, u"C.2.15",
       u"PITDS.PITDS_DaneDotyczaceDSPRWspolLubSp[2].PITDS_RodzajDSPRWspolLubSp.Tekst"),
    NU(66, u"C.2.16", u"PITDS.PITDS_DaneDotyczaceDSPRWspolLubSp[2].PITDS_NrDSPRWspolLubSp.Tekst"),
    NU(67, u"C.2.17",
       u"PITDS.PITDS_DaneDotyczaceDSPRWspolLubSp[2].PITDS_RozmiarDSPRWspolLubSp.Liczba"),
    NU(68, u"C.2.18",
       u"PITDS.PITDS_DaneDotyczaceDSPRWspolLubSp[2].PITDS_UdzialDSPRWspolLubSp.Procent",
       u"PITDS_DaneDotyczaceDSPRWspolLubSp[2].PITDS_UdzialDSPRWspolLubSp"),
    NU(69, u"C.2.19",
       u"PITDS.PITDS_DaneDotyczaceDSPRWspolLubSp[2].PITDS_PrzychDSPRWspolLubSp.Kwota"),
    NU(70, u"C.2.20",
       u"PITDS.PITDS_DaneDotyczaceDSPRWspolLubSp[2].PITDS_PrzychDSPRPodatnika.Kwota"),
    NU(71, u"C.2.21",
       u"PITDS.PITDS_DaneDotyczaceDSPRWspolLubSp[2].PITDS_KosztyDSPRWspolLubSp.Kwota"),
    NU(72, u"C.2.22",
       u"PITDS.PITDS_DaneDotyczaceDSPRWspolLubSp[2].PITDS_KosztyDSPRPodatnika.Kwota"),
    NU(73, u"C.2.23",
       u"PITDS.PITDS_DaneDotyczaceDSPRWspolLubSp[2].PITDS_DochodStrataDSPRWspolLubSp.Kwota"),
    NU(74, u"C.2.24",
       u"PITDS.PITDS_DaneDotyczaceDSPRWspolLubSp[2].PITDS_DochodStrataDSPRPodatnika.Kwota"),
    // Part C, branch 3.
    NU(84, u"C.3.14",
       u"PITDS.PITDS_DaneDotyczaceDSPRWspolLubSp[3].PITDS_MiejsceProwadzeniaDSPRWspolLubSp.Tekst"),
    NU(85, u"C.3.15",
       u"PITDS.PITDS_DaneDotyczaceDSPRWspolLubSp[3].PITDS_RodzajDSPRWspolLubSp.Tekst"),
    NU(86, u"C.3.16", u"PITDS.PITDS_DaneDotyczaceDSPRWspolLubSp[3].PITDS_NrDSPRWspolLubSp.Tekst"),
    NU(87, u"C.3.17",
       u"PITDS.PITDS_DaneDotyczaceDSPRWspolLubSp[3].PITDS_RozmiarDSPRWspolLubSp.Liczba"),
    NU(88, u"C.3.18",
       u"PITDS.PITDS_DaneDotyczaceDSPRWspolLubSp[3].PITDS_UdzialDSPRWspolLubSp.Procent",
       u"PITDS_DaneDotyczaceDSPRWspolLubSp[3].PITDS_UdzialDSPRWspolLubSp"),
    NU(89, u"C.3.19",
       u"PITDS.PITDS_DaneDotyczaceDSPRWspolLubSp[3].PITDS_PrzychDSPRWspolLubSp.Kwota"),
    NU(90, u"C.3.20",
       u"PITDS.PITDS_DaneDotyczaceDSPRWspolLubSp[3].PITDS_PrzychDSPRPodatnika.Kwota"),
    NU(91, u"C.3.21",
       u"PITDS.PITDS_DaneDotyczaceDSPRWspolLubSp[3].PITDS_KosztyDSPRWspolLubSp.Kwota"),
    NU(92, u"C.3.22",
       u"PITDS.PITDS_DaneDotyczaceDSPRWspolLubSp[3].PITDS_KosztyDSPRPodatnika.Kwota"),
    NU(93, u"C.3.23",
       u"PITDS.PITDS_DaneDotyczaceDSPRWspolLubSp[3].PITDS_DochodStrataDSPRWspolLubSp.Kwota"),
    NU(94, u"C.3.24",
       u"PITDS.PITDS_DaneDotyczaceDSPRWspolLubSp[3].PITDS_DochodStrataDSPRPodatnika.Kwota"),
    NU(105, u"D.25", u"PITDS.PITDS_LacznyPrzych.Kwota"),
    NU(106, u"D.26", u"PITDS.PITDS_LaczneKoszty.Kwota"),
    NU(107, u"D.27", u"PITDS.PITDS_LacznyDochod.Kwota"),
    NU(108, u"D.28", u"PITDS.PITDS_LacznaStrata.Kwota"),
};

} // namespace

// Gives access to the one PIT/DS map, for RegisterPITDSItems and for code that needs the rows
// without registering anything. A row's number is not its printed position. In part B the number
// is 10 * (branch - 1) + position, so B.2.11 is 10 + 11 = 21. In part C it is 20 * branch + 10 +
// position, so C.2.14 is 40 + 10 + 14 = 64, and in part D it is 80 + position, so D.25 is 105. A
// lookup for 21 therefore finds B.2.11 and not C.1.21, whose number is 51.
const FieldMap& PITDSFieldMap() {
    // Built on the first call only, and the language makes that first call safe when several
    // threads arrive together. The row table is constexpr with static storage, so it is ready even
    // if the call comes from another static initializer, and it outlives every use of the map. The
    // bracketed index in a path has to match the branch digit in the user symbol: [3] goes with
    // B.3 and C.3. The compiler does not compare the two, so a wrong index would tie the position
    // to another branch.
    static const FieldMap map{u"PIT/DS", u"PITDS", kPITDSRows};
    // The reference stays valid after the call because the map is a function-local static. It
    // would dangle if the map were an ordinary local variable.
    return map;
}

// Registers the PIT/DS positions of one calculated form. The map is shared and const, so whatever
// differs between two calls comes from the arguments alone. Both forms are taken by non-const
// reference, so the caller has to supply existing objects and keeps ownership of them.
void RegisterPITDSItems(TFormNode& calcForm, TDataTransferForm& form, MF missing) {
    // The context is taken from the same calcForm that is passed as the node, so the two cannot
    // describe different forms. The choice made by the caller in missing is passed on unchanged,
    // and no row is filtered or reordered here before RunFieldMap gets the map.
    RunFieldMap(PITDSFieldMap(), calcForm, form, ContextOf(calcForm), missing);
}

} // namespace vimo::transfer::maps
