/*
 * Maps the items of the PIT-8C information form to paths in the form tree, for two yearly layouts
 * held in one table. Rows without a year mark belong to both layouts; where they differ, the table
 * holds an Only2015 and an Only2016 version side by side, and PIT8CFieldMap returns the map that
 * the year-aware wrapper gives as current. Both versions of a row lead to the same data, so a path
 * that changes must be changed in both places.
 */
#include "engine/transfer/maps/FormMaps.h"
#include "engine/transfer/maps/YearMaps.h"

namespace vimo::transfer::maps {
namespace {

// The 2015 form writes its crossing-out boxes as "(skr.11/k)" and shows the three answers of 49a
// as yes/no subfields of 49.
constexpr FieldMapRow kPIT8CRows[] = {
    N(4, u"PIT8C.RokPodatkowy.Rok"),
    NU(7, u"7-9", u"PIT8C.NazwaOpisPlatnika.Tekst"),
    N(10, u"PIT8C.DaneIdentOsFiz.IdPESELLubNIP.Tekst"),
    Only2016(BU(u"410_1", u"(skr. 10/1)", u"PIT8C.DaneIdentOsFiz.SkreslenieNIP.Logiczny")),
    Only2016(BU(u"411_1", u"(skr. 10/2)", u"PIT8C.DaneIdentOsFiz.SkresleniePESEL.Logiczny")),
    Only2015(BU(u"410_1", u"(skr.11/1)", u"PIT8C.DaneIdentOsFiz.SkreslenieNIP.Logiczny")),
    Only2015(BU(u"411_1", u"(skr.11/2)", u"PIT8C.DaneIdentOsFiz.SkresleniePESEL.Logiczny")),
    N(11, u"PIT8C.DaneIdentOsFiz.Nazwisko.Tekst"),
    N(12, u"PIT8C.DaneIdentOsFiz.Imie.Tekst"),
    N(13, u"PIT8C.DaneIdentOsFiz.DataUrodzenia.Data"),
    N(24, u"PIT8C.PIT8C_InforPrzychodArt20Ust1[1].PIT8C_RodzajPrzychod.Tekst"),
    N(25, u"PIT8C.PIT8C_InforPrzychodArt20Ust1[1].PIT8C_KwPrzychodArt20Ust1.Kwota"),
    N(26, u"PIT8C.PIT8C_InforPrzychodArt20Ust1[2].PIT8C_RodzajPrzychod.Tekst"),
    N(27, u"PIT8C.PIT8C_InforPrzychodArt20Ust1[2].PIT8C_KwPrzychodArt20Ust1.Kwota"),
    N(28, u"PIT8C.PIT8C_InforPrzychodArt20Ust1[3].PIT8C_RodzajPrzychod.Tekst"),
    N(29, u"PIT8C.PIT8C_InforPrzychodArt20Ust1[3].PIT8C_KwPrzychodArt20Ust1.Kwota"),
    N(30, u"PIT8C.PIT8C_RazemPrzychodArt20Ust1.Kwota"),
    N(31, u"PIT8C.PIT8C_Stypendium.PIT8C_WyplaconaKwStypendium.Kwota"),
    N(32, u"PIT8C.PIT8C_Stypendium.PIT8C_KwWolnaStypendium.Kwota"),
    N(33, u"PIT8C.PIT8C_Stypendium.PIT8C_KwStypendiumPoOdliczKwWolnej.Kwota"),
    N(34, u"PIT8C.PIT8C_Stypendium.PIT8C_StypendiumZalPobranaPrzezPlatnika.Kwota"),
    N(35, u"PIT8C.PIT8C_ZbyciePapierWartosc.PIT8C_PrzychodZbyciePapierWartosc.Kwota"),
    N(36, u"PIT8C.PIT8C_ZbyciePapierWartosc.PIT8C_KosztUzyskPrzychZbyciePapierWartosc.Kwota"),
    S(u"36a",
      u"PIT8C.PIT8C_ZbyciePapierWartosc.PIT8C_InnyKosztUzyskPrzychZbyciePapierWartosc.Kwota"),
    N(37, u"PIT8C.PIT8C_PrawaPapierWartosc.PIT8C_PrzychodPrawaPapierWartosc.Kwota"),
    N(38, u"PIT8C.PIT8C_PrawaPapierWartosc.PIT8C_KosztUzyskPrzychPrawaPapierWartosc.Kwota"),
    S(u"38a", u"PIT8C.PIT8C_PrawaPapierWartosc.PIT8C_InnyKosztUzyskPrzychPrawaPapierWartosc.Kwota"),
    N(39, u"PIT8C.PIT8C_ZbycieInstrFin.PIT8C_PrzychodZbycieInstrFin.Kwota"),
    N(40, u"PIT8C.PIT8C_ZbycieInstrFin.PIT8C_KosztUzyskPrzychZbycieInstrFin.Kwota"),
    S(u"40a", u"PIT8C.PIT8C_ZbycieInstrFin.PIT8C_InnyKosztUzyskPrzychZbycieInstrFin.Kwota"),
    N(41, u"PIT8C.PIT8C_ZbycieUdzialowSpolka.PIT8C_PrzychodZbycieUdzialowSpolka.Kwota"),
    N(42, u"PIT8C.PIT8C_ZbycieUdzialowSpolka.PIT8C_KosztUzyskPrzychZbycieUdzialowSpolka.Kwota"),
    S(u"42a",
      u"PIT8C.PIT8C_ZbycieUdzialowSpolka.PIT8C_InnyKosztUzyskPrzychZbycieUdzialowSpolka.Kwota"),
    N(43, u"PIT8C.PIT8C_ObjecieUdzialowSpolka.PIT8C_PrzychodObjecieUdzialowSpolka.Kwota"),
    N(44, u"PIT8C.PIT8C_ObjecieUdzialowSpolka.PIT8C_KosztUzyskPrzychObjecieUdzialowSpolka.Kwota"),
    S(u"44a",
      u"PIT8C.PIT8C_ObjecieUdzialowSpolka.PIT8C_InnyKosztUzyskPrzychObjecieUdzialowSpolka.Kwota"),
    N(45, u"PIT8C.PIT8C_PrzychodRazemArt30bUst2.Kwota"),
    N(46, u"PIT8C.PIT8C_KosztUzyskPrzychRazemArt30bUst2.Kwota"),
    N(47, u"PIT8C.PIT8C_DochodRazemArt30bUst2.Kwota"),
    N(48, u"PIT8C.PIT8C_StrataRazemArt30bUst2.Kwota"),
    N(49, u"PIT8C.PIT8C_PrzychodZbyciePapierWartoscArt19.Kwota"),
    Only2016(S(u"49a", u"PIT8C.PIT8C_InformPrzychodPapierWartoscAOpodatk.Opodatkowanie",
               u"PIT8C_InformPrzychodPapierWartoscAOpodatk")),
    Only2016(BIT(
        u"1", u"PIT8C.PIT8C_InformPrzychodPapierWartoscAOpodatk.Opodatkowanie.PodlegaOpodatkCalosc."
              u"Logiczny")),
    Only2016(BIT(
        u"2", u"PIT8C.PIT8C_InformPrzychodPapierWartoscAOpodatk.Opodatkowanie.PodlegaOpodatkCzesc."
              u"Logiczny")),
    Only2016(BIT(u"3",
                 u"PIT8C.PIT8C_InformPrzychodPapierWartoscAOpodatk.Opodatkowanie.NIEPodlegaOpodatk."
                 u"Logiczny")),
    Only2015(S(u"49a_1",
               u"PIT8C.PIT8C_InformPrzychodPapierWartoscAOpodatk.Opodatkowanie."
               u"PodlegaOpodatkCalosc.Logiczny",
               u"PIT8C_InformPrzychodPapierWartoscAOpodatk.#1")),
    Only2015(S(u"49a_2",
               u"PIT8C.PIT8C_InformPrzychodPapierWartoscAOpodatk.Opodatkowanie.PodlegaOpodatkCzesc."
               u"Logiczny",
               u"PIT8C_InformPrzychodPapierWartoscAOpodatk.#2")),
    Only2015(S(
        u"49a_3",
        u"PIT8C.PIT8C_InformPrzychodPapierWartoscAOpodatk.Opodatkowanie.NIEPodlegaOpodatk.Logiczny",
        u"PIT8C_InformPrzychodPapierWartoscAOpodatk.#3")),
    S(u"49b", u"PIT8C.PIT8C_PrzychodOpodatkZbyciePapierWartoscArt19.Kwota"),
    S(u"49c", u"PIT8C.PIT8C_KosztZbyciePapierWartoscArt19.Kwota"),
};

} // namespace

// Keys 410_1 and 411_1 appear twice, told apart only by their year mark: 410_1 reads "(skr. 10/1)"
// for 2016 and "(skr.11/1)" for 2015, over one path. Dropping a mark would put the key twice into
// the same layout. Item 49a in 2016 is one row followed by BIT rows 1 to 3, which name no item and
// so must stay below it; in 2015 the same three answers are separate rows 49a_1 to 49a_3, whose
// second names end in "#1" to "#3".
const FieldMap& PIT8CFieldMap() {
    // The repeated Art20Ust1 entries are indexed from 1, and entry k takes items 22 + 2k for the
    // kind and 23 + 2k for the amount: entry 1 gives 24 and 25, entry 3 gives 28 and 29, and item
    // 30 is their total. Items 35 to 44 likewise go in pairs, revenue then cost, with the other
    // cost as an "a" item, such as 41, 42 and 42a. The wrapper is built once from these rows.
    static const YearFieldMap maps{u"PIT-8C", u"PIT8C", kPIT8CRows};
    // Asked anew on each call, because the two layouts disagree on labels and on the shape of 49a;
    // a map kept from an earlier call stays with the layout it was given for.
    return maps.current();
}

} // namespace vimo::transfer::maps
