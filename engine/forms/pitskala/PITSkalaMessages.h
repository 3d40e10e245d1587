/*
 * Gives the rules constants for catalogue numbers and small helpers that turn a number, a ready
 * message or a free text into a TError. The MakeError overloads taking a number or a text first
 * obtain a TUserMsg, then meet in the one that takes a message, where the error is built. The
 * constants stand in two blocks of the same nested namespace, before and after the helpers. Each
 * block rises by number, and a number skipped in one may be used in the other.
 */
#pragma once

// Messages of the scale-return rules: each names its place in the calculation catalogue, so the
// text shown is always the catalogue's own.

#include "engine/core/MessageCatalog.h"
#include "engine/core/NodeMessages.h"

#include <memory>
#include <string>
#include <string_view>

namespace vimo::pitskala_nodes {

namespace komunikat {
// clang-format off
inline constexpr int PodanoKosztyUzyskaniaPrzychoduA = 13;
inline constexpr int PodanoPrzychodANiePodano = 14;
inline constexpr int PodanoKwoteANiePodano = 15;
inline constexpr int PoniewazBylWyplacanyDodatekZa = 25;
inline constexpr int PrzynajmniejNaJednymZalacznikuPITZGWPozZaznaczonoWiele = 261;
inline constexpr int PrzynajmniejNaJednymZalacznikuPITZGWPozZaznaczonoZ = 262;
inline constexpr int PrzynajmniejNaJednymZalacznikuPITZGWPozZaznaczonoByl = 263;
// 264 to 266 and 267 to 269 run through the same three cases in the same order, first for Progres,
// then for Proporcjon, so matching entries lie 3 apart: 265 pairs with 268.
inline constexpr int ZagrProgresZaznaczonoWiele = 264;
inline constexpr int ZagrProgresZaznaczonoZDojazdem = 265;
inline constexpr int ZagrProgresZaznaczonoBylWyplacany = 266;
inline constexpr int ZagrProporcjonZaznaczonoWiele = 267;
inline constexpr int ZagrProporcjonZaznaczonoZDojazdem = 268;
inline constexpr int ZagrProporcjonZaznaczonoBylWyplacany = 269;
inline constexpr int PrzynajmniejNaJednymZalacznikuPITZGWPozZaznaczonoOd = 270;
inline constexpr int NiepotrzebnieZaznaczonoKwadratWPoz = 279;
inline constexpr int NieZaznaczonoKwadratuWPozChociaz = 280;
inline constexpr int PodatnicyNieprowadzacyKsiagNieWypelniaja = 281;
inline constexpr int WPozLubNieWpisano = 282;
inline constexpr int NieZalaczonoZalacznikaPITM = 283;
inline constexpr int DoPozZostaniePrzeniesionaKwotaDochoduZ = 284;
inline constexpr int DoPozZostaniePrzeniesionaKwotaNaleznej = 285;
inline constexpr int WpisanoDaneMalzonkaWPoz = 297;
inline constexpr int NieZaznaczonoKwadratuWPozLub = 298;
inline constexpr int ZaznaczonoKwadratWPozA = 299;
inline constexpr int NieZaznaczonoKwadratuWPozAlbo = 301;
inline constexpr int ZaznaczonoKwadratyWPozI = 302;
inline constexpr int NieWypelnionoPozAlboW = 303;
inline constexpr int ZwolnienieOKtorymMowaW = 304;
// 305 is declared in the second block. Look in both before adding a number, since two constants
// with one value compile and raise the same message.
inline constexpr int PrzychodPrzeniesionyZPITB = 306;
inline constexpr int KosztyPrzeniesioneZPITB = 307;
inline constexpr int NieZalaczonoZalacznikaPITZ = 308;
inline constexpr int PrzychodPrzeniesionyZPITZ = 309;
inline constexpr int KosztyPrzeniesioneZPITZ = 310;
inline constexpr int DoPozZostaniePrzeniesionaKwotaDochoduObjetego = 311;
inline constexpr int NieZalaczonoZalacznikaOwPIT = 312;
inline constexpr int PrzychodPrzeniesionyZPITZG = 313;
inline constexpr int KosztyPrzeniesioneZPITZG = 314;
inline constexpr int WpisanoKwotyZaliczekObliczonychMetoda = 318;
inline constexpr int KwoteZaliczekZDzialGosp = 319;
inline constexpr int PrzychodPrzeniesionyZPITDS = 426;
inline constexpr int KosztyPrzeniesioneZPITDS = 428;
inline constexpr int NieOkreslonoCzyKosztyUzyskania = 429;
inline constexpr int NieOkreslonoCzyBylDojazd = 430;
inline constexpr int NieOkreslonoCzyBylWyplacany = 431;
inline constexpr int NalezyWypelnicTylkoJednaPozycje = 440;
// Pkt5, Pkt7 and Pkt9 have three numbers in a row each, in the order NieOkreslono, Jeden, Kilka.
// Matching entries lie 3 apart, so 442, 445 and 448 are the Jeden ones.
inline constexpr int NieOkreslonoIlosciStosunkowArt13Pkt5 = 441;
inline constexpr int KosztyArt13Pkt5JedenOgraniczone = 442;
inline constexpr int KosztyArt13Pkt5KilkaOgraniczone = 443;
inline constexpr int NieOkreslonoIlosciStosunkowArt13Pkt7 = 444;
inline constexpr int KosztyArt13Pkt7JedenOgraniczone = 445;
inline constexpr int KosztyArt13Pkt7KilkaOgraniczone = 446;
inline constexpr int NieOkreslonoIlosciStosunkowArt13Pkt9 = 447;
inline constexpr int KosztyArt13Pkt9JedenOgraniczone = 448;
inline constexpr int KosztyArt13Pkt9KilkaOgraniczone = 449;
// The names of 451 and 454 differ only in the last letter, Kwota against Kwoty, so a slip picks
// another message and still compiles.
inline constexpr int PrzekroczonoLimit50ProcKosztowPkt1do3Kwota = 451;
inline constexpr int PrzekroczonoLimit50ProcKosztowPkt3 = 452;
inline constexpr int PrzekroczonoLimit50ProcKosztowPkt1do3Kwoty = 454;
inline constexpr int SumyPrzychodowUzyskanychZZagranicy = 713;
inline constexpr int SumyKosztowUzyskaniaPrzychodowZ = 714;
inline constexpr int WTejWersjiProgramNie = 715;
// clang-format on
} // namespace komunikat

// A catalogue message as a rule raises it.
inline const TUserMsg& Komunikat(int ANumer) {
    // Passes on the reference UserMsgObliczen gives; this function copies nothing, and the const
    // keeps callers from editing the message through it.
    return UserMsgObliczen(ANumer);
}
// Same lookup as Komunikat. The argument's type chooses the overload: Msg(13) goes to the
// catalogue, a text goes to the overload below.
inline const TUserMsg& Msg(int ANumer) {
    return UserMsgObliczen(ANumer);
}
// The default text of a catalogue message, for rules that build a message around it.
inline std::u16string Tekst(int ANumer) {
    // Copies the entry's Def into a string the caller owns, so a rule can extend it without
    // touching the catalogue. No arguments are filled in here.
    return std::u16string(KomunikatObliczen(ANumer).Def);
}

// A message whose text the rule composes itself (a text given outside the catalogue, completed
// at run time).
inline TUserMsg Msg(std::u16string_view ADef) {
    // Returned by value, as there is no catalogue entry to refer to. The text is copied, so the
    // view passed in need only last for the call; the second member starts empty.
    return TUserMsg{std::u16string(ADef), {}};
}

// Both other overloads end here. The caller becomes the sole owner of the error through the
// unique_ptr.
inline std::unique_ptr<TError> MakeError(TErrorWeight AWeight, const TUserMsg& AMsg,
                                         const TFormatArgs& AArgs = {}) {
    // Without arguments the two-argument constructor is used, so MakeError(weight, 13) ends here;
    // one argument or more takes the span constructor.
    if (AArgs.empty())
        return std::make_unique<TError>(AWeight, AMsg);
    // The span only views AArgs and copies no element, so the arguments must live at least until
    // the constructor returns.
    return std::make_unique<TError>(AWeight, std::span<const TFormatArg>(AArgs), AMsg);
}
inline std::unique_ptr<TError> MakeError(TErrorWeight AWeight, int ANumer,
                                         const TFormatArgs& AArgs = {}) {
    // UserMsgObliczen yields a TUserMsg, so this resolves to the first overload and not to this
    // one again.
    return MakeError(AWeight, UserMsgObliczen(ANumer), AArgs);
}
inline std::unique_ptr<TError> MakeError(TErrorWeight AWeight, std::u16string_view ADef,
                                         const TFormatArgs& AArgs = {}) {
    // Msg builds a temporary that lives until the return expression is evaluated, which covers the
    // whole nested call.
    return MakeError(AWeight, Msg(ADef), AArgs);
}

// Further catalogue messages of the scale-return rules.
namespace komunikat {
// clang-format off
inline constexpr int SkorygowanoKwoteWPozDoWysokosciSumy = 183;
inline constexpr int DoPozZostaniePrzeniesionaKwotaOdliczen = 185;
inline constexpr int NieMoznaJednoczesnieWpisacKwot = 287;
inline constexpr int JednoczesnieWpisanoKwotyWPozOraz = 288;
inline constexpr int JednoczesnieWpisanoKwotyWPozOrazNie = 289;
inline constexpr int WPozILubWpisanoOdliczeniaChociaz = 290;
inline constexpr int SumaOdliczenZPozIPrzekraczaDochod = 291;
inline constexpr int KwotaObnizkiZPozJestWiekszaOdKwoty = 292;
inline constexpr int KwotaDochoduZwolnionegoOdPodatku = 293;
inline constexpr int WPozSkorygowanoSumeOdliczenZPoz = 294;
inline constexpr int ObliczonoDochodWPozKorygujacKwote = 295;
inline constexpr int WSumowaniuPozSkorygowanoKwoteOdliczen = 296;
inline constexpr int NieZalaczonoZalacznikaPITB = 305;
inline constexpr int DoPozZostaniePrzeniesionaKwotaPodatku = 315;
inline constexpr int DoPozZostaniePrzeniesionaKwotaDochodu = 316;
// This name is the beginning of longer ones in both blocks, such as 284, 311, 315 and 316, so
// compare the whole name when searching.
inline constexpr int DoPozZostaniePrzeniesionaKwota = 317;
inline constexpr int BrakWymienionychZrodelStrat = 320;
inline constexpr int NieWpisanoKwotyWPozLubNiepotrzebnie = 321;
inline constexpr int LacznaKwoteStratZLatUbieglychTj = 322;
inline constexpr int KwoteStratZLatUbieglychZeStosunku = 323;
inline constexpr int KwoteStratZLatUbieglychZPozarolniczej = 324;
inline constexpr int KwoteStratyZLatUbieglychZDzialow = 325;
inline constexpr int KwoteStratZLatUbieglychZDzialalnosci = 326;
inline constexpr int KwoteStratZLatUbieglychZNajmuI = 327;
inline constexpr int KwoteStratZLatUbieglychZPrawAutorskich = 328;
inline constexpr int KwoteStratyZLatUbieglychZInnych = 329;
inline constexpr int SkorygowanoKwoteSkladkiNaUbezpieczenia = 330;
inline constexpr int ZagraniczneSkladkiNaUbezpieczenia = 331;
inline constexpr int DoPozZostaniePrzeniesionaKwotaOdliczenZ = 332;
inline constexpr int NieZalaczonoZalacznikaOwPITODo = 333;
inline constexpr int SkorygowanoKwoteWPozDoWysokosci = 334;
inline constexpr int KwotaOdliczenZPozJestWiekszaOd = 335;
inline constexpr int NieWykazanoKwotyDochoduUzyskanego = 339;
inline constexpr int KwotaOdliczenPodatnikaZPozJest = 343;
inline constexpr int SumaOdliczenZPozIJestWiekszaOd = 344;
inline constexpr int NieWypelnionoCzesciNaleznychZaliczek = 345;
inline constexpr int SkorygowanoKwoteSkladekNaUbezpieczenie = 346;
inline constexpr int SkorygowanoKwoteSkladekNaUbezpieczenieZdrowotne = 347;
inline constexpr int ZagraniczneSkladkiNaUbezpieczenie = 348;
inline constexpr int NiePodanoSumyWplaconychZaliczek = 349;
inline constexpr int PrzeniesionoKwoteZPozDoPoz = 350;
inline constexpr int PrzyObliczaniuWartosciWPozSkorygowano = 352;
inline constexpr int KwotaZostalaObliczonaZUwzglednieniem = 353;
inline constexpr int SumaNaleznychZaliczekZCzesciRozni = 382;
inline constexpr int WykazanoNalezneZaliczkiWCzesci = 383;
inline constexpr int ZagrProgresNieDokonanoWyboru = 386;
inline constexpr int ZagrProgresJedenStosunekPracyNaWieluPITZG = 387;
inline constexpr int ZagrProgresArt13Pkt5JedenStosunekNaWieluPITZG = 388;
inline constexpr int ZagrProgresArt13Pkt7JedenStosunekNaWieluPITZG = 389;
inline constexpr int ZagrProgresArt13Pkt9JedenStosunekNaWieluPITZG = 390;
// The Proporcjon entries do not follow the order of the Progres ones at 386 to 390, so adding 5 is
// no way to get from one to the other: 387 is JedenStosunekPracy, but 392 is Art13Pkt7, and its
// real partner is 394.
inline constexpr int ZagrProporcjonNieDokonanoWyboru = 391;
inline constexpr int ZagrProporcjonArt13Pkt7JedenStosunekNaWieluPITZG = 392;
inline constexpr int ZagrProporcjonArt13Pkt5JedenStosunekNaWieluPITZG = 393;
inline constexpr int ZagrProporcjonJedenStosunekPracyNaWieluPITZG = 394;
inline constexpr int ZagrProporcjonArt13Pkt9JedenStosunekNaWieluPITZG = 395;
inline constexpr int NieWypelnionoPozPomimoZalaczenia = 396;
inline constexpr int NiePodanoKwotySkladekNaUbezpieczenia = 399;
// The name of 400 is that of 399 with one word added, just as 347 extends 346; they are separate
// entries.
inline constexpr int NiePodanoKwotySkladekNaUbezpieczeniaSpoleczne = 400;
inline constexpr int PozWypelniaSieJedynieWPrzypadku = 401;
inline constexpr int PozNieWypelniaSieWPrzypadkuWybrania = 402;
inline constexpr int NiePodanoPrzyslugujacejKwotyRoznicy = 403;
inline constexpr int NieDokonanoWyboruWPoz = 404;
inline constexpr int NiePodanoKwotyRoznicyMiedzyKwota = 405;
inline constexpr int BrakPrzyslugujacejKwotyRoznicy = 406;
inline constexpr int UwagaNaZeznaniuWykazanoLacznaKwote = 407;
inline constexpr int WPozSkorygowanoKwoteDo000SumaKwot = 408;
inline constexpr int NieDokonanoWyboruKwotePrzeniesiono = 409;
inline constexpr int WPozWybranoNieWTakimPrzypadkuNalezy = 410;
inline constexpr int NieZalaczonoZalacznikaPITDS = 427;
inline constexpr int NiePodanoIdentyfikatoraPodatkowego = 700;
inline constexpr int NiepotrzebniePodanoIdentyfikator = 701;
inline constexpr int NiePodanoNazwiskaIImieniaMalzonka = 702;
inline constexpr int NiepotrzebniePodanoNazwiskoIImie = 703;
inline constexpr int NiePodanoUrzeduDoKtoregoZostal = 704;
inline constexpr int NiepotrzebniePodanoUrzadDoKtorego = 705;
inline constexpr int KwoteWpisujeSieNaZalacznikuPIT = 719;
inline constexpr int WPozZaznaczonoJedenZKwadratowA = 723;
inline constexpr int NieDokonanoWyboruWPozPatrzPrzypisy = 736;
inline constexpr int WPozSkorygowanoPrzyslugujacaKwote = 737;
inline constexpr int WPozSkorygowanoPrzyslugujacaKwoteRoznicy = 738;
inline constexpr int NiePodanoPrzyslugujacejKwotyRoznicyZ = 739;
inline constexpr int PozNieWypelniaSieWPrzypadkuZaznaczenia = 740;
inline constexpr int IdentyfikatorPodatkowyWpisanyW = 830;
// clang-format on
} // namespace komunikat

} // namespace vimo::pitskala_nodes
