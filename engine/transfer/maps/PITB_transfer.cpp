/*
 * Describes the PIT/B annex as a constant table of position keys and dotted paths, and runs it
 * against a form node and a transfer form. Control goes through two objects built once: a map
 * wrapping the table, and a split form of that map which does the run for each annex. The
 * registering function builds both on its first call, so no setup call has to come before it.
 * Later calls reuse them and differ only in their arguments. The repeated blocks of the table, two
 * activities and three partnerships, are written out in full, so a change to one block usually has
 * to be made in its siblings.
 */
#include "engine/transfer/maps/FormMaps.h"
#include "engine/transfer/maps/SubfieldRows.h"

namespace vimo::transfer::maps {
namespace {

// Identification, the two business activities, the three partnerships and the totals of the
// person's list. The country of a partnership row is typed once, under the taxpayer's revenue;
// the partnership's revenue shows it first and the three amounts after the taxpayer's revenue
// show it again as duplicates.
constexpr FieldMapRow kPITBRows[] = {
    N(1, u"PITB.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznej.NumerIdentyfikacyjny"),
    N(2, u"PITB.Rok.Rok", u"PITB_Rok"),
    N(3, u"PITB.PITB_LacznaLiczbaPITB.Liczba"),
    N(4, u"PITB.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst"),
    N(5, u"PITB.DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst",
      u"DaneIdentyfikacyjneOsobyFizycznej.PierwszeImie"),
    N(6, u"PITB.DaneIdentyfikacyjneOsobyFizycznej.DataUr.Data",
      u"DaneIdentyfikacyjneOsobyFizycznej.DataUrodzenia"),
    // Business activity 1.
    N(7, u"PITB.PITB_DaneDotyczaceDzialalnosciGospodarczej[1].PITB_RodzajDG.Tekst"),
    N(8, u"PITB.PITB_DaneDotyczaceDzialalnosciGospodarczej[1].PITB_REGONDG.Tekst"),
    N(9, u"PITB.PITB_DaneDotyczaceDzialalnosciGospodarczej[1].PITB_MiejsceProwadzeniaDG.Tekst"),
    N(10, u"PITB.PITB_DaneDotyczaceDzialalnosciGospodarczej[1].PITB_PrzychDG.Kwota"),
    S(u"10a", u"PITB.PITB_DaneDotyczaceDzialalnosciGospodarczej[1].PITB_PrzychDG.PITB_"
              u"ppKrajPrzychDG.Kwota"),
    S(u"10b", u"PITB.PITB_DaneDotyczaceDzialalnosciGospodarczej[1].PITB_PrzychDG.PITB_"
              u"ppZagrPrzychDG.Kwota"),
    S(u"10c",
      u"PITB.PITB_DaneDotyczaceDzialalnosciGospodarczej[1].PITB_PrzychDG.PITB_ppZagrKraj.Tekst"),
    N(11, u"PITB.PITB_DaneDotyczaceDzialalnosciGospodarczej[1].PITB_KosztyDG.Kwota"),
    S(u"11a", u"PITB.PITB_DaneDotyczaceDzialalnosciGospodarczej[1].PITB_KosztyDG.PITB_"
              u"ppKrajKosztyDG.Kwota"),
    S(u"11b", u"PITB.PITB_DaneDotyczaceDzialalnosciGospodarczej[1].PITB_KosztyDG.PITB_"
              u"ppZagrKosztyDG.Kwota"),
    DUP(u"11c", 3010,
        u"PITB.PITB_DaneDotyczaceDzialalnosciGospodarczej[1].PITB_PrzychDG.PITB_ppZagrKraj_koszty."
        u"Tekst",
        u"PITB_DaneDotyczaceDzialalnosciGospodarczej[1].PITB_PrzychDG.PITB_ppZagrKraj"),
    N(12, u"PITB.PITB_DaneDotyczaceDzialalnosciGospodarczej[1].PITB_DochodDG.Kwota"),
    // Business activity 2.
    N(13, u"PITB.PITB_DaneDotyczaceDzialalnosciGospodarczej[2].PITB_RodzajDG.Tekst"),
    N(14, u"PITB.PITB_DaneDotyczaceDzialalnosciGospodarczej[2].PITB_REGONDG.Tekst"),
    N(15, u"PITB.PITB_DaneDotyczaceDzialalnosciGospodarczej[2].PITB_MiejsceProwadzeniaDG.Tekst"),
    N(16, u"PITB.PITB_DaneDotyczaceDzialalnosciGospodarczej[2].PITB_PrzychDG.Kwota"),
    S(u"16a", u"PITB.PITB_DaneDotyczaceDzialalnosciGospodarczej[2].PITB_PrzychDG.PITB_"
              u"ppKrajPrzychDG.Kwota"),
    S(u"16b", u"PITB.PITB_DaneDotyczaceDzialalnosciGospodarczej[2].PITB_PrzychDG.PITB_"
              u"ppZagrPrzychDG.Kwota"),
    S(u"16c",
      u"PITB.PITB_DaneDotyczaceDzialalnosciGospodarczej[2].PITB_PrzychDG.PITB_ppZagrKraj.Tekst"),
    N(17, u"PITB.PITB_DaneDotyczaceDzialalnosciGospodarczej[2].PITB_KosztyDG.Kwota"),
    S(u"17a", u"PITB.PITB_DaneDotyczaceDzialalnosciGospodarczej[2].PITB_KosztyDG.PITB_"
              u"ppKrajKosztyDG.Kwota"),
    S(u"17b", u"PITB.PITB_DaneDotyczaceDzialalnosciGospodarczej[2].PITB_KosztyDG.PITB_"
              u"ppZagrKosztyDG.Kwota"),
    DUP(u"17c", 3016,
        u"PITB.PITB_DaneDotyczaceDzialalnosciGospodarczej[2].PITB_PrzychDG.PITB_ppZagrKraj_koszty."
        u"Tekst",
        u"PITB_DaneDotyczaceDzialalnosciGospodarczej[2].PITB_PrzychDG.PITB_ppZagrKraj"),
    N(18, u"PITB.PITB_DaneDotyczaceDzialalnosciGospodarczej[2].PITB_DochodDG.Kwota"),
    // Partnership 1.
    N(19,
      u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[1].PITB_NazwaSpolki.Tekst"),
    N(20, u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[1].PITB_Udzial.Procent",
      u"PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[1].PITB_Udzial"),
    N(21, u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[1].PITB_NIPSP.Tekst"),
    N(22, u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[1].PITB_REGONSP.Tekst"),
    N(23, u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[1].PITB_"
          u"MiejsceProwadzeniaSP.Tekst"),
    N(24, u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[1].PITB_PrzychSP.Kwota"),
    S(u"24a", u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[1].PITB_PrzychSP.PITB_"
              u"ppKrajPrzychSP.Kwota"),
    S(u"24b", u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[1].PITB_PrzychSP.PITB_"
              u"ppZagrPrzychSP.Kwota"),
    S(u"24c",
      u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[1].PITB_PrzychPodatnika.PITB_"
      u"ppZagrPrzychIKosztPodatnikaKraj_SP.Tekst",
      u"PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[1].PITB_PrzychPodatnika.PITB_"
      u"ppZagrPrzychIKosztPodatnikaKraj"),
    N(25, u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[1].PITB_PrzychPodatnika."
          u"Kwota"),
    S(u"25a", u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[1].PITB_"
              u"PrzychPodatnika.PITB_ppKrajPrzychPodatnika.Kwota"),
    S(u"25b", u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[1].PITB_"
              u"PrzychPodatnika.PITB_ppZagrPrzychPodatnika.Kwota"),
    DUP(u"25c", 3024,
        u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[1].PITB_PrzychPodatnika."
        u"PITB_ppZagrPrzychIKosztPodatnikaKraj.Tekst",
        u"PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[1].PITB_PrzychPodatnika.PITB_"
        u"ppZagrPrzychIKosztPodatnikaKraj"),
    N(26, u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[1].PITB_KosztySP.Kwota"),
    S(u"26a", u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[1].PITB_KosztySP.PITB_"
              u"ppKrajKosztySP.Kwota"),
    S(u"26b", u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[1].PITB_KosztySP.PITB_"
              u"ppZagrKosztySP.Kwota"),
    DUP(u"26c", 3024,
        u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[1].PITB_PrzychPodatnika."
        u"PITB_ppZagrPrzychIKosztPodatnikaKraj_kosztySP.Tekst",
        u"PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[1].PITB_PrzychPodatnika.PITB_"
        u"ppZagrPrzychIKosztPodatnikaKraj"),
    N(27, u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[1].PITB_KosztyPodatnika."
          u"Kwota"),
    S(u"27a", u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[1].PITB_"
              u"KosztyPodatnika.PITB_ppKrajKosztyPodatnika.Kwota"),
    S(u"27b", u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[1].PITB_"
              u"KosztyPodatnika.PITB_ppZagrKosztyPodatnika.Kwota"),
    DUP(u"27c", 3024,
        u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[1].PITB_PrzychPodatnika."
        u"PITB_ppZagrPrzychIKosztPodatnikaKraj_koszty.Tekst",
        u"PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[1].PITB_PrzychPodatnika.PITB_"
        u"ppZagrPrzychIKosztPodatnikaKraj"),
    N(28, u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[1].PITB_DochodSP.Kwota"),
    N(29, u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[1].PITB_DochodPodatnika."
          u"Kwota"),
    // Partnership 2.
    N(30,
      u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[2].PITB_NazwaSpolki.Tekst"),
    N(31, u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[2].PITB_Udzial.Procent",
      u"PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[2].PITB_Udzial"),
    N(32, u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[2].PITB_NIPSP.Tekst"),
    N(33, u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[2].PITB_REGONSP.Tekst"),
    N(34, u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[2].PITB_"
          u"MiejsceProwadzeniaSP.Tekst"),
    N(35, u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[2].PITB_PrzychSP.Kwota"),
    S(u"35a", u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[2].PITB_PrzychSP.PITB_"
              u"ppKrajPrzychSP.Kwota"),
    S(u"35b", u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[2].PITB_PrzychSP.PITB_"
              u"ppZagrPrzychSP.Kwota"),
    S(u"35c",
      u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[2].PITB_PrzychPodatnika.PITB_"
      u"ppZagrPrzychIKosztPodatnikaKraj_SP.Tekst",
      u"PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[2].PITB_PrzychPodatnika.PITB_"
      u"ppZagrPrzychIKosztPodatnikaKraj"),
    N(36, u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[2].PITB_PrzychPodatnika."
          u"Kwota"),
    S(u"36a", u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[2].PITB_"
              u"PrzychPodatnika.PITB_ppKrajPrzychPodatnika.Kwota"),
    S(u"36b", u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[2].PITB_"
              u"PrzychPodatnika.PITB_ppZagrPrzychPodatnika.Kwota"),
    DUP(u"36c", 3035,
        u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[2].PITB_PrzychPodatnika."
        u"PITB_ppZagrPrzychIKosztPodatnikaKraj.Tekst",
        u"PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[2].PITB_PrzychPodatnika.PITB_"
        u"ppZagrPrzychIKosztPodatnikaKraj"),
    N(37, u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[2].PITB_KosztySP.Kwota"),
    S(u"37a", u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[2].PITB_KosztySP.PITB_"
              u"ppKrajKosztySP.Kwota"),
    S(u"37b", u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[2].PITB_KosztySP.PITB_"
              u"ppZagrKosztySP.Kwota"),
    DUP(u"37c", 3035,
        u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[2].PITB_PrzychPodatnika."
        u"PITB_ppZagrPrzychIKosztPodatnikaKraj_kosztySP.Tekst",
        u"PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[2].PITB_PrzychPodatnika.PITB_"
        u"ppZagrPrzychIKosztPodatnikaKraj"),
    N(38, u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[2].PITB_KosztyPodatnika."
          u"Kwota"),
    S(u"38a", u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[2].PITB_"
              u"KosztyPodatnika.PITB_ppKrajKosztyPodatnika.Kwota"),
    S(u"38b", u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[2].PITB_"
              u"KosztyPodatnika.PITB_ppZagrKosztyPodatnika.Kwota"),
    DUP(u"38c", 3035,
        u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[2].PITB_PrzychPodatnika."
        u"PITB_ppZagrPrzychIKosztPodatnikaKraj_koszty.Tekst",
        u"PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[2].PITB_PrzychPodatnika.PITB_"
        u"ppZagrPrzychIKosztPodatnikaKraj"),
    N(39, u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[2].PITB_DochodSP.Kwota"),
    N(40, u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[2].PITB_DochodPodatnika."
          u"Kwota"),
    // Partnership 3.
    N(41,
      u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[3].PITB_NazwaSpolki.Tekst"),
    N(42, u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[3].PITB_Udzial.Procent",
      u"PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[3].PITB_Udzial"),
    N(43, u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[3].PITB_NIPSP.Tekst"),
    N(44, u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[3].PITB_REGONSP.Tekst"),
    N(45, u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[3].PITB_"
          u"MiejsceProwadzeniaSP.Tekst"),
    N(46, u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[3].PITB_PrzychSP.Kwota"),
    S(u"46a", u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[3].PITB_PrzychSP.PITB_"
              u"ppKrajPrzychSP.Kwota"),
    S(u"46b", u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[3].PITB_PrzychSP.PITB_"
              u"ppZagrPrzychSP.Kwota"),
    S(u"46c",
      u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[3].PITB_PrzychPodatnika.PITB_"
      u"ppZagrPrzychIKosztPodatnikaKraj_SP.Tekst",
      u"PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[3].PITB_PrzychPodatnika.PITB_"
      u"ppZagrPrzychIKosztPodatnikaKraj"),
    N(47, u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[3].PITB_PrzychPodatnika."
          u"Kwota"),
    S(u"47a", u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[3].PITB_"
              u"PrzychPodatnika.PITB_ppKrajPrzychPodatnika.Kwota"),
    S(u"47b", u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[3].PITB_"
              u"PrzychPodatnika.PITB_ppZagrPrzychPodatnika.Kwota"),
    DUP(u"47c", 3046,
        u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[3].PITB_PrzychPodatnika."
        u"PITB_ppZagrPrzychIKosztPodatnikaKraj.Tekst",
        u"PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[3].PITB_PrzychPodatnika.PITB_"
        u"ppZagrPrzychIKosztPodatnikaKraj"),
    N(48, u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[3].PITB_KosztySP.Kwota"),
    S(u"48a", u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[3].PITB_KosztySP.PITB_"
              u"ppKrajKosztySP.Kwota"),
    S(u"48b", u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[3].PITB_KosztySP.PITB_"
              u"ppZagrKosztySP.Kwota"),
    DUP(u"48c", 3046,
        u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[3].PITB_PrzychPodatnika."
        u"PITB_ppZagrPrzychIKosztPodatnikaKraj_kosztySP.Tekst",
        u"PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[3].PITB_PrzychPodatnika.PITB_"
        u"ppZagrPrzychIKosztPodatnikaKraj"),
    N(49, u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[3].PITB_KosztyPodatnika."
          u"Kwota"),
    S(u"49a", u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[3].PITB_"
              u"KosztyPodatnika.PITB_ppKrajKosztyPodatnika.Kwota"),
    S(u"49b", u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[3].PITB_"
              u"KosztyPodatnika.PITB_ppZagrKosztyPodatnika.Kwota"),
    DUP(u"49c", 3046,
        u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[3].PITB_PrzychPodatnika."
        u"PITB_ppZagrPrzychIKosztPodatnikaKraj_koszty.Tekst",
        u"PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[3].PITB_PrzychPodatnika.PITB_"
        u"ppZagrPrzychIKosztPodatnikaKraj"),
    N(50, u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[3].PITB_DochodSP.Kwota"),
    N(51, u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[3].PITB_DochodPodatnika."
          u"Kwota"),
    // Totals of every annex of the person's list.
    N(52, u"PITB.PITB_LacznyPrzych.Kwota"),
    S(u"52a", u"PITB.PITB_LacznyPrzych.PITB_ppKrajLacznyPrzych.Kwota"),
    S(u"52b", u"PITB.PITB_LacznyPrzych.PITB_ppZagrLacznyPrzych.Kwota"),
    N(53, u"PITB.PITB_LaczneKoszty.Kwota"),
    S(u"53a", u"PITB.PITB_LaczneKoszty.PITB_ppKrajLaczneKoszty.Kwota"),
    S(u"53b", u"PITB.PITB_LaczneKoszty.PITB_ppZagrLaczneKoszty.Kwota"),
    N(54, u"PITB.PITB_LacznyDochod.Kwota"),
    N(55, u"PITB.PITB_LacznaStrata.Kwota"),
};

} // namespace

// Builds the map on the first call and returns that same object afterwards. The item numbers
// behind it run in fixed blocks. An activity takes 6 numbers, so item 10 of the first becomes 10 +
// 6 = 16 in the second. A partnership takes 11, so item 27 of the first becomes 38 in the second
// and 49 in the third. The blocks leave no gap: a third activity would start at 19, where
// partnership 1 begins, and a fourth partnership at 41 + 11 = 52, where the totals begin. Another
// block would thus need numbers outside this sequence.
const FieldMap& PITBFieldMap() {
    // In partnership 1 the rows 24c, 25c, 26c and 27c have four different first paths, ending in
    // Kraj_SP, Kraj, Kraj_kosztySP and Kraj_koszty, but one and the same second path, so all four
    // lead to a single country. The last three are DUP rows and carry the same number, 3024;
    // partnership 2 uses 3035 and partnership 3 uses 3046. When a block is copied, that number has
    // to move with the index in the paths, or the copies would refer to another partnership's
    // number than their own.
    static const FieldMap map{u"PIT/B", u"PITB", kPITBRows};
    // The activities share their country in a simpler way than the partnerships. Row 10c has only
    // a first path, and the DUP row 11c gives as its second path that same path without the
    // leading PITB and the final Tekst. Although 11c belongs to the costs, both its paths run
    // through the revenue node PITB_PrzychDG, so renaming that node affects the cost row too; 16c
    // and 17c repeat this for activity 2. The returned reference stays valid because the map is
    // static, which the split map built from it can rely on.
    return map;
}

// Runs the table for one PIT/B node, and can be called once for each annex of a person. The first
// call costs more than the rest, since it builds the map and then its split form before anything
// is run; later calls go straight to the run. Node and form are borrowed by non-const reference:
// the caller must keep them alive throughout and should expect the code called here to be able to
// change them. No result is returned and nothing is caught, so a thrown failure leaves through
// this function to the caller.
void RegisterPITBItems(TFormNode& calcForm, TDataTransferForm& form, MF missing) {
    // Being static, the split is made once from the map and not again for each annex, which means
    // it can hold nothing that belongs to a particular node or form; those come in with the run.
    // Making it calls PITBFieldMap, so the map is complete before the split is, and at exit the
    // split is destroyed first, since statics go in reverse order of completion. Should the
    // constructor throw, C++ treats the split as not yet built and the next call tries again.
    // Threads arriving together wait until one of them has finished building it.
    static const SplitFieldMap split(PITBFieldMap());
    // Everything that varies between annexes enters here: the node, the form, the context and
    // missing. The context is computed afresh from this node before the run begins; keeping it in
    // a static beside the split would make every later annex run with the context of the first.
    // Because the split is const, run has to be a const member function, and a change that made it
    // non-const would no longer compile here. The value in missing goes through untouched, so its
    // choice rests with the caller.
    split.run(calcForm, form, ContextOf(calcForm), missing);
}

} // namespace vimo::transfer::maps
