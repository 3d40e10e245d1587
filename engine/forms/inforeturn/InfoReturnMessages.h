/*
 * Gives names to the catalogue numbers of the messages and offers two ways to reach an entry. Msg
 * fetches the message object that rules pass to AddErr, and Tekst fetches only the default text.
 * Both hand the number straight to the catalogue, so a changed constant silently selects a
 * different message.
 */
#pragma once

// Messages of the information returns (PIT-11, PIT-8C, PIT-40A/11A, PIT-R): each names its place
// in the calculation catalogue, so the text shown is always the catalogue's own.

#include "engine/core/MessageCatalog.h"

#include <string_view>

namespace vimo::upit {

namespace komunikat {
// clang-format off
inline constexpr int NiePodanoRokuPodatkowego = 742;
// TRokPodatkowy::CheckErrors raises this with the expected tax year as its argument.
inline constexpr int WpisanoNieprawidlowyRokPodatkowy = 743;
// Raised on the birth date field, with the position number of the identifier field as its
// argument.
inline constexpr int DataUrodzeniaINumerPESELPodany = 745;
// TDaneIdentOsFiz::CheckErrors uses none of the identifier constants by name; it takes its text
// from KomunikatIdentyfikatora.
inline constexpr int WpisanyIdentyfikatorPodatkowyNie = 748;
inline constexpr int WpisanoIdentyfikatorPodatkowyOraz = 749;
inline constexpr int WpisanoBlednyNumerPESEL = 750;
inline constexpr int WpisanoBlednyNIP = 751;
inline constexpr int PrzekreslonoNapisNumerPESELChociaz = 752;
inline constexpr int PrzekreslonoNapisNIPChociazWPoz = 753;
// Six names begin with NiePodanoKwotyPrzychodu: 754, 762, 768, 769, 795 and 815. They are separate
// entries, so a rule has to be matched to the exact number.
inline constexpr int NiePodanoKwotyPrzychoduWPozLub = 754;
inline constexpr int NieOkreslonoJakieKosztyWRamachUzyskanych = 755;
inline constexpr int NieOkreslonoGdzieWpisacNaZeznaniu = 756;
// The same care is needed with NieNalezyWypelniacPozJesliWPoz, which begins the names of 757, 767,
// 771, 774 and 775.
inline constexpr int NieNalezyWypelniacPozJesliWPozZaznaczonoKwadrat50 = 757;
inline constexpr int NiePodanoKwotyZaliczkiPobranej = 758;
inline constexpr int NieOkreslonoCzyBylWyplacanyDodatek = 759;
inline constexpr int NieOkreslonoInformacjiOKosztach = 760;
inline constexpr int KwotaKosztowUzyskaniaPrzychodow = 761;
inline constexpr int NiePodanoKwotyPrzychodu = 762;
inline constexpr int NieOkreslonoRodzajuUzyskanegoPrzychodu = 763;
inline constexpr int NieOkreslonoIlosciStosunkowPrawnych = 764;
inline constexpr int FaktyczniePoniesioneKosztyUzyskania = 765;
inline constexpr int NieOkreslonoJakieKosztyWRamach = 766;
inline constexpr int NieNalezyWypelniacPozJesliWPoz = 767;
inline constexpr int NiePodanoKwotyPrzychoduDoPozZostanie = 768;
inline constexpr int NiePodanoKwotyPrzychoduWPoz = 769;
// Comes from TRok::CheckErrors, so a TRokPodatkowy value can raise it as well, next to 743.
inline constexpr int WprowadzonyRokNieJestPrawidlowy = 770;
inline constexpr int NieNalezyWypelniacPozJesliWPozZaznaczono = 771;
inline constexpr int DoPozZostaniePrzeniesionaKwota = 772;
inline constexpr int FaktyczniePoniesioneKosztyUzyskaniaPrzychodow = 773;
inline constexpr int NieNalezyWypelniacPozJesliWPozZaznaczonoKwadrat = 774;
inline constexpr int NieNalezyWypelniacPozJesliWPozZaznaczonoKwadratDotyczacy = 775;
// The numbering has gaps, here from 775 to 778 and further down from 798 to 815, so a number
// cannot be worked out by counting on from its neighbour.
inline constexpr int NieOkreslonoGdzieWpisacNaZeznaniuKwote = 778;
inline constexpr int ZagraniczneSkladkiNaUbezpieczenia = 780;
inline constexpr int ZagraniczneSkladkiNaUbezpieczenie = 781;
inline constexpr int ZaznaczonoTakWPozAFaktycznieNie = 782;
inline constexpr int NieOkreslonoZaznaczeniaWPoz = 783;
inline constexpr int ZaznaczonoNieWPozAFaktycznieDolaczono = 784;
inline constexpr int UtworzonaWersjaFormularzaPIT11 = 785;
inline constexpr int UtworzonaWersjaFormularzaPIT11Nie = 786;
inline constexpr int UtworzonaWersjaFormularzaPIT11NieObsluguje = 787;
inline constexpr int SumaKwotWolnychOdPodatkuZPozIPoz = 790;
inline constexpr int KwotaWolnaOdPodatkuDochodowego = 791;
inline constexpr int NiePodanoKwotyWyplaconej = 792;
inline constexpr int NieSkreslonoZadnejMozliwosciPIT = 793;
inline constexpr int SkreslonoJednoczesniePIT40AIPIT = 794;
inline constexpr int NiePodanoKwotyPrzychoduDochodu = 795;
inline constexpr int NiePodanoKwotyZaliczkiPobranejI = 796;
inline constexpr int NiepotrzebniePodanoDaneWWierszu = 797;
inline constexpr int NiePodanoKwotyPodatkuNaleznego = 798;
inline constexpr int NiePodanoKwotyPrzychoduPomimoPodania = 815;
inline constexpr int NiePodanoWyplaconejKwotyStypendium = 816;
inline constexpr int NiePodanoKwotyWolnejOdPodatkuDochodowego = 817;
inline constexpr int KwotaWolnaNaPodstawieArt21Ust1 = 818;
inline constexpr int KwotWolnaNaPodstawieArt21Ust1Pkt = 819;
inline constexpr int PodanoDaneDotOdplatnegoZbyciaPapierow = 822;
inline constexpr int NieOkreslonoInformacjiCzyPrzychod = 823;
inline constexpr int WPozZaznaczonoKwadratPodlegaOpodatkowaniu = 824;
inline constexpr int WPozZaznaczonoKwadratPodlegaOpodatkowaniuW = 825;
inline constexpr int WPozZaznaczonoKwadratPodlegaOpodatkowaniuWCzesci = 826;
// clang-format on
} // namespace komunikat

// A catalogue message as a rule raises it.
inline const TUserMsg& Msg(int ANumer) {
    // The number is not checked here; pass one of the constants above.
    return UserMsgObliczen(ANumer);
}
// The default text of a catalogue message, for rules that hand the text on.
inline std::u16string_view Tekst(int ANumer) {
    // The result is a view that owns no text, so a caller that keeps the message has to copy it
    // into a string of its own.
    return KomunikatObliczen(ANumer).Def;
}

} // namespace vimo::upit
