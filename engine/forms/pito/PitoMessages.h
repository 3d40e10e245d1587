/*
 * Binds readable names to message numbers and gives the rules two ways to reach the message behind
 * a number. A rule passes a constant to Komunikat when it raises the message as it stands, or to
 * Tekst when it needs a string to keep or to join with other text. Both take the same numbers, so
 * one constant serves either path. The name is only a handle for the reader: the number alone
 * decides which message comes out.
 */
#pragma once

// Messages of the PIT/O rules: each names its place in the calculation catalogue, so the text
// shown is always the catalogue's own.

#include "engine/core/CoreMessageNumbers.h"
#include "engine/core/MessageCatalog.h"

#include <string>

namespace vimo::pito {

namespace komunikat {
// clang-format off
inline constexpr int SumaWplatNaIndywidualneKontoZabezpieczenia = 19;
// These are plain ints, so a mistyped number compiles as readily as the right one and would select
// a different entry. Check the catalogue whenever a value here changes.
inline constexpr int WplatyDokonywanePrzezMaloletniego = 20;
inline constexpr int WybranoRodzajRozliczeniaRozliczenieMalzonkow = 23;
inline constexpr int JezeliMalzonkowieRozliczajaSieIndywidualnie = 24;
// The numbers rise down the list but leave gaps: they jump here from 24 to 456, and 462, 464, 465
// and 468 have no name below. Replacing the explicit values with a counted enum would therefore
// shift the messages.
inline constexpr int PodanoKwotePrzyslugujacegoOdliczenia = 456;
inline constexpr int WpisanoBlednyNumerPESELDziecka = 457;
inline constexpr int WPozZaznaczonoMiesiacEZaKtorePrzysluguje = 458;
inline constexpr int NiePodanoDatyUrodzeniaDziecka = 459;
inline constexpr int RokUrodzeniaDzieckaJestPozniejszy = 460;
inline constexpr int CzesciENieWypelniajaPodatnicy = 461;
inline constexpr int NiePodanoImieniaDziecka = 463;
inline constexpr int SkorygowanoKwoteOdliczeniaZTytuluInnych = 466;
// Some names differ only in their ending, as 466 and 467 do, and likewise 482 and 483, 484 and
// 485, 487 and 488. They are separate entries, so pick one by its number and text, not by the
// start of its name.
inline constexpr int SkorygowanoKwoteOdliczeniaZTytuluInnychUlg = 467;
inline constexpr int WCzesciEWystarczyWpisacNumerPESEL = 469;
inline constexpr int KwoteOdliczeniaNalezyWpisacW = 470;
inline constexpr int NieNalezyWpisywacOdliczenMalzonkaJesliJest = 471;
inline constexpr int NieNalezyWpisywacOdliczenMalzonkaJesliW = 472;
inline constexpr int NieWpisanoLiczbyDzieciIloscDzieci = 473;
inline constexpr int LiczbeDzieciNalezyWpisacW = 474;
inline constexpr int LiczbaDzieciJestObliczanaNaPodstawie = 475;
inline constexpr int NiePodanoNazwiskaDziecka = 476;
inline constexpr int NieZaznaczonoKwadratuOwWCzesci = 477;
inline constexpr int NiepotrzebnieZaznaczonoKwadratMalzonka = 478;
inline constexpr int ZaznaczonoMiesiacEWczesniejsze = 479;
inline constexpr int DataUrodzeniaDzieckaINumerPESEL = 480;
inline constexpr int NiePodanoKwotyPrzyslugujacegoOdliczenia = 481;
inline constexpr int SkorygowanoKwoteOdliczeniaZTytuluSkladek = 482;
inline constexpr int SkorygowanoKwoteOdliczeniaZTytuluSkladekNa = 483;
inline constexpr int SkorygowanoKwoteOdliczeniaZTytuluUlgiO = 484;
inline constexpr int SkorygowanoKwoteOdliczeniaZTytuluUlgiOKtorej = 485;
inline constexpr int NieZaznaczonoKwadratuWPozProgram = 486;
inline constexpr int SkorygowanoKwoteOdliczeniaZTytuluUlgiNa = 487;
inline constexpr int SkorygowanoKwoteOdliczeniaZTytuluUlgiNaDzieci = 488;
inline constexpr int PoniewazKwotaDochodowWykazanaNa = 489;
inline constexpr int PoniewazKwotaDochodowOsobySamotnie = 490;
inline constexpr int PoniewazKwotaDochodowRodzicowOpiekunow = 491;
inline constexpr int SkorygowanoKwoteOdliczeniaZTytulu = 492;
inline constexpr int SkorygowanoKwoteOdliczeniaZTytuluUlgi = 493;
inline constexpr int WPozNiepotrzebnieWpisanoOdliczenia = 494;
inline constexpr int NiePodanoKwotyZTytuluUlgiNaDzieci = 495;
inline constexpr int RodzajOdliczeniaNalezyWpisacW = 496;
inline constexpr int NiePodanoRodzajuUlgi = 503;
inline constexpr int SkorygowanoKwoteWydatkowPoniesionychZ = 504;
inline constexpr int OdliczenieWydatkowPoniesionychZTytulu = 505;
inline constexpr int KwotaWPozZostanieObliczona = 512;
inline constexpr int NiePodanoKwotyDarowiznyWOdpowiednimPodpoluDoPoz = 513;
inline constexpr int NiePodanoKwotyDarowiznyWOdpowiednimPodpoluDoPozI = 514;
inline constexpr int NiePodanoNazwyPelnej = 515;
inline constexpr int ZawartoscPolaJestNiezgodnaZ = 516;
inline constexpr int NiePodanoNumeruZalacznika = 517;
inline constexpr int WKolejnychZalacznikachPITO = 518;
inline constexpr int PozNieWypelniajaPodatnicySkladajacy = 519;
inline constexpr int KwoteWydatkowNaNabycieNowych = 520;
inline constexpr int KwotaWPozPrzekraczaKwote = 521;
inline constexpr int WPozKwoteWplatNa = 522;
inline constexpr int NiePodanoKwotyUlgiWPoz = 523;
inline constexpr int NiePodanoKwotyUlgiWPozLub = 524;
inline constexpr int WPozZaznaczonoKwadratNie = 525;
inline constexpr int WPozNiepotrzebnieOkreslonoDodatkowe = 526;
inline constexpr int WyborWPozNieJestZgodnyZWyborem = 527;
inline constexpr int SumaKwotDoOdliczeniaWydatkowZTytulu = 706;
// The name begins like that of 20 and adds only two letters, but it selects entry 716.
inline constexpr int WplatyDokonywanePrzezMaloletniegoNa = 716;
inline constexpr int AbyProgramMoglPoprawnieObliczyc = 730;
inline constexpr int NieOkreslonoSposobuObliczeniaUlgiNaDzieci = 731;
inline constexpr int WystapiloPowtorzenieDanychPodaneDane = 732;
// clang-format on
} // namespace komunikat

// A catalogue message as a rule raises it.
inline const TUserMsg& Komunikat(int ANumer) {
    // Hands on the message by const reference, so a rule can raise it but not alter it through
    // this call.
    return UserMsgObliczen(ANumer);
}
// The default text of a catalogue message, for rules that keep or compose it.
inline std::u16string Tekst(int ANumer) {
    // Builds a new string from Def, so the caller owns the copy and can extend it without touching
    // the catalogue entry.
    return std::u16string(KomunikatObliczen(ANumer).Def);
}

} // namespace vimo::pito
