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
inline constexpr int KosztyPrzeniesioneZPITDS = 428;
inline constexpr int NieOkreslonoCzyKosztyUzyskania = 429;
inline constexpr int NieOkreslonoCzyBylDojazd = 430;
inline constexpr int NieOkreslonoCzyBylWyplacany = 431;
inline constexpr int NalezyWypelnicTylkoJednaPozycje = 440;
inline constexpr int NieOkreslonoIlosciStosunkowArt13Pkt5 = 441;
inline constexpr int KosztyArt13Pkt5JedenOgraniczone = 442;
inline constexpr int KosztyArt13Pkt5KilkaOgraniczone = 443;
inline constexpr int NieOkreslonoIlosciStosunkowArt13Pkt7 = 444;
inline constexpr int KosztyArt13Pkt7JedenOgraniczone = 445;
inline constexpr int KosztyArt13Pkt7KilkaOgraniczone = 446;
inline constexpr int NieOkreslonoIlosciStosunkowArt13Pkt9 = 447;
inline constexpr int KosztyArt13Pkt9JedenOgraniczone = 448;
inline constexpr int KosztyArt13Pkt9KilkaOgraniczone = 449;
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
    return UserMsgObliczen(ANumer);
}
inline const TUserMsg& Msg(int ANumer) {
    return UserMsgObliczen(ANumer);
}
// The default text of a catalogue message, for rules that build a message around it.
inline std::u16string Tekst(int ANumer) {
    return std::u16string(KomunikatObliczen(ANumer).Def);
}

// A message whose text the rule composes itself (texts put together from catalogue parts).
inline TUserMsg Msg(std::u16string_view ADef) {
    return TUserMsg{std::u16string(ADef), {}};
}

inline std::unique_ptr<TError> MakeError(TErrorWeight AWeight, const TUserMsg& AMsg,
                                         const TFormatArgs& AArgs = {}) {
    if (AArgs.empty())
        return std::make_unique<TError>(AWeight, AMsg);
    return std::make_unique<TError>(AWeight, std::span<const TFormatArg>(AArgs), AMsg);
}
inline std::unique_ptr<TError> MakeError(TErrorWeight AWeight, int ANumer,
                                         const TFormatArgs& AArgs = {}) {
    return MakeError(AWeight, UserMsgObliczen(ANumer), AArgs);
}
inline std::unique_ptr<TError> MakeError(TErrorWeight AWeight, std::u16string_view ADef,
                                         const TFormatArgs& AArgs = {}) {
    return MakeError(AWeight, Msg(ADef), AArgs);
}

} // namespace vimo::pitskala_nodes
