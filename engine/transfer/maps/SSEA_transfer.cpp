/*
 * Maps the SSE/A annex, the person and seven partnerships, to nodes of its form tree, with some
 * rows bound to one year. The surname, first name and birth date each appear twice: the 2016 row
 * for the surname is numbered 105 with the text "5a nazwisko", the 2015 row is simply "5a", and
 * both lead to the same node. Partnership k starts at position 6 + 5 * (k - 1), so the seventh
 * takes 36 to 40 and its share is 37. The accessor selects the year's map, and the registrar runs
 * a split form of it.
 */
#include "engine/transfer/maps/FormMaps.h"
#include "engine/transfer/maps/SubfieldRows.h"
#include "engine/transfer/maps/YearMaps.h"

namespace vimo::transfer::maps {
namespace {

// The person, then the seven partnerships, five positions each.
constexpr FieldMapRow kSSEARows[] = {
    N(1, u"SSEA.SSEA_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst",
      u"SSEA_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.NumerIdentyfikacyjny"),
    NU(600, u"2. Nr dok", u"SSEA.NrDokumentu.Tekst", u"*2"),
    N(4, u"SSEA.SSEA_NrZalacznika.Tekst"),
    NU(5, u"5", u"SSEA.SSEA_DaneSkladajacego.Tekst"),
    Only2016(SU(u"105", u"5a nazwisko",
                u"SSEA.SSEA_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst")),
    Only2015(
        S(u"5a", u"SSEA.SSEA_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst")),
    Only2016(SU(u"106", u"5b pierwsze imię",
                u"SSEA.SSEA_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst",
                u"SSEA_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.PierwszeImie")),
    Only2015(S(u"5b", u"SSEA.SSEA_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst",
               u"SSEA_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.PierwszeImie")),
    Only2016(SU(u"107", u"5c data urodzenia",
                u"SSEA.SSEA_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.DataUr.Data",
                u"SSEA_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.DataUrodzenia")),
    Only2015(S(u"5c", u"SSEA.SSEA_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.DataUr.Data",
               u"SSEA_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.DataUrodzenia")),
    // Partnership 1.
    N(6, u"SSEA.SSEA_DaneSpolkiIAdresSiedziby[1].SSEA_NIPSpolki.Tekst"),
    N(7, u"SSEA.SSEA_DaneSpolkiIAdresSiedziby[1].SSEA_Udzial.Procent",
      u"SSEA_DaneSpolkiIAdresSiedziby[1].SSEA_Udzial"),
    N(8, u"SSEA.SSEA_DaneSpolkiIAdresSiedziby[1].SSEA_NazwaPelnaSpolki.Tekst"),
    N(9, u"SSEA.SSEA_DaneSpolkiIAdresSiedziby[1].SSEA_KodStrefyDGSpolki.Tekst"),
    N(10, u"SSEA.SSEA_DaneSpolkiIAdresSiedziby[1].SSEA_AdresSiedzibySpolki.Tekst"),
    // Partnership 2.
    N(11, u"SSEA.SSEA_DaneSpolkiIAdresSiedziby[2].SSEA_NIPSpolki.Tekst"),
    N(12, u"SSEA.SSEA_DaneSpolkiIAdresSiedziby[2].SSEA_Udzial.Procent",
      u"SSEA_DaneSpolkiIAdresSiedziby[2].SSEA_Udzial"),
    N(13, u"SSEA.SSEA_DaneSpolkiIAdresSiedziby[2].SSEA_NazwaPelnaSpolki.Tekst"),
    N(14, u"SSEA.SSEA_DaneSpolkiIAdresSiedziby[2].SSEA_KodStrefyDGSpolki.Tekst"),
    N(15, u"SSEA.SSEA_DaneSpolkiIAdresSiedziby[2].SSEA_AdresSiedzibySpolki.Tekst"),
    // Partnership 3.
    N(16, u"SSEA.SSEA_DaneSpolkiIAdresSiedziby[3].SSEA_NIPSpolki.Tekst"),
    N(17, u"SSEA.SSEA_DaneSpolkiIAdresSiedziby[3].SSEA_Udzial.Procent",
      u"SSEA_DaneSpolkiIAdresSiedziby[3].SSEA_Udzial"),
    N(18, u"SSEA.SSEA_DaneSpolkiIAdresSiedziby[3].SSEA_NazwaPelnaSpolki.Tekst"),
    N(19, u"SSEA.SSEA_DaneSpolkiIAdresSiedziby[3].SSEA_KodStrefyDGSpolki.Tekst"),
    N(20, u"SSEA.SSEA_DaneSpolkiIAdresSiedziby[3].SSEA_AdresSiedzibySpolki.Tekst"),
    // Partnership 4.
    N(21, u"SSEA.SSEA_DaneSpolkiIAdresSiedziby[4].SSEA_NIPSpolki.Tekst"),
    N(22, u"SSEA.SSEA_DaneSpolkiIAdresSiedziby[4].SSEA_Udzial.Procent",
      u"SSEA_DaneSpolkiIAdresSiedziby[4].SSEA_Udzial"),
    N(23, u"SSEA.SSEA_DaneSpolkiIAdresSiedziby[4].SSEA_NazwaPelnaSpolki.Tekst"),
    N(24, u"SSEA.SSEA_DaneSpolkiIAdresSiedziby[4].SSEA_KodStrefyDGSpolki.Tekst"),
    N(25, u"SSEA.SSEA_DaneSpolkiIAdresSiedziby[4].SSEA_AdresSiedzibySpolki.Tekst"),
    // Partnership 5.
    N(26, u"SSEA.SSEA_DaneSpolkiIAdresSiedziby[5].SSEA_NIPSpolki.Tekst"),
    N(27, u"SSEA.SSEA_DaneSpolkiIAdresSiedziby[5].SSEA_Udzial.Procent",
      u"SSEA_DaneSpolkiIAdresSiedziby[5].SSEA_Udzial"),
    N(28, u"SSEA.SSEA_DaneSpolkiIAdresSiedziby[5].SSEA_NazwaPelnaSpolki.Tekst"),
    N(29, u"SSEA.SSEA_DaneSpolkiIAdresSiedziby[5].SSEA_KodStrefyDGSpolki.Tekst"),
    N(30, u"SSEA.SSEA_DaneSpolkiIAdresSiedziby[5].SSEA_AdresSiedzibySpolki.Tekst"),
    // Partnership 6.
    N(31, u"SSEA.SSEA_DaneSpolkiIAdresSiedziby[6].SSEA_NIPSpolki.Tekst"),
    N(32, u"SSEA.SSEA_DaneSpolkiIAdresSiedziby[6].SSEA_Udzial.Procent",
      u"SSEA_DaneSpolkiIAdresSiedziby[6].SSEA_Udzial"),
    N(33, u"SSEA.SSEA_DaneSpolkiIAdresSiedziby[6].SSEA_NazwaPelnaSpolki.Tekst"),
    N(34, u"SSEA.SSEA_DaneSpolkiIAdresSiedziby[6].SSEA_KodStrefyDGSpolki.Tekst"),
    N(35, u"SSEA.SSEA_DaneSpolkiIAdresSiedziby[6].SSEA_AdresSiedzibySpolki.Tekst"),
    // Partnership 7.
    N(36, u"SSEA.SSEA_DaneSpolkiIAdresSiedziby[7].SSEA_NIPSpolki.Tekst"),
    N(37, u"SSEA.SSEA_DaneSpolkiIAdresSiedziby[7].SSEA_Udzial.Procent",
      u"SSEA_DaneSpolkiIAdresSiedziby[7].SSEA_Udzial"),
    N(38, u"SSEA.SSEA_DaneSpolkiIAdresSiedziby[7].SSEA_NazwaPelnaSpolki.Tekst"),
    N(39, u"SSEA.SSEA_DaneSpolkiIAdresSiedziby[7].SSEA_KodStrefyDGSpolki.Tekst"),
    N(40, u"SSEA.SSEA_DaneSpolkiIAdresSiedziby[7].SSEA_AdresSiedzibySpolki.Tekst"),
};

} // namespace

// Returns the map that the year-aware holder currently offers, not the whole table. Callers such
// as OwnFieldMapOf thus get an ordinary FieldMap and need not know that the rows differ by year.
// When a person row changes, its 2015 and 2016 versions have to be kept in step.
const FieldMap& SSEAFieldMap() {
    // The holder is built once, on the first call, and lives until the program ends; current() is
    // asked again at every call.
    static const YearFieldMap maps{u"SSE/A", u"SSEA", kSSEARows};
    return maps.current();
}

// Registers the SSE/A items of one form, reached from RegisterFormItemsOf for the class name
// TSSEA. It does not call RunFieldMap directly as the PIT/Z and SPR/MT registrars do, but goes
// through a SplitFieldMap made from the same map that the accessor gives to other callers.
void RegisterSSEAItems(TFormNode& calcForm, TDataTransferForm& form, MF missing) {
    // Made on the first registration only, and reused for every later form. SSEAFieldMap() is
    // evaluated at that moment and not again here.
    static const SplitFieldMap split(SSEAFieldMap());
    // The split map is constant and shared between forms, so everything that belongs to one form,
    // including its context, has to be passed in with each run.
    split.run(calcForm, form, ContextOf(calcForm), missing);
}

} // namespace vimo::transfer::maps
