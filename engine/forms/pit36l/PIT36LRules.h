/*
 * Turns the fields of the PIT-36L tree into amounts that rules can add and compare, and keeps a
 * field with nothing in it apart from one that holds 0. O reads a field as an optional, W flattens
 * the missing case to 0, and Suma and Minus pass the missing case on. A rule can thus ask O
 * whether there is anything to compute and then compute with W. Form climbs from a node to the
 * return it belongs to, which is how one position reaches another. Msg and Blad fetch a message
 * text by its number, and komunikat gives those numbers names.
 */
#pragma once

// What the rule files of the PIT-36L share: value helpers and the catalogue numbers of the
// messages.

#include "engine/core/MessageCatalog.h"
#include "engine/forms/pit36l/PIT36L.h"

#include <optional>

namespace vimo::pit36l {

using OptAmount = std::optional<Amount>;

// A field as a value that may be empty (empty or disabled) and as a plain number (0 then).
inline OptAmount O(TPFKwotowe* AField) {
    // A null pointer also counts as empty, so a child that was not created can be passed in
    // without a test.
    return AField ? AField->NullableValue() : std::nullopt;
}
inline Amount W(TPFKwotowe* AField) {
    return O(AField).value_or(Amount());
}
// The sum of the filled parts; empty when every part is.
inline OptAmount Suma(std::initializer_list<OptAmount> ACzesci) {
    OptAmount s;
    // Only filled parts start the sum: none, 5 and none give 5, while 0 and none give 0, which is
    // a filled result.
    for (const OptAmount& c : ACzesci)
        if (c)
            s = s.value_or(Amount()) + *c;
    return s;
}
inline OptAmount Minus(OptAmount A) {
    return A ? OptAmount(-*A) : std::nullopt;
}
inline TPIT36L* Form(const TFormNode* ANode) {
    // The result is null when the node has no PIT-36L above it, so callers test it before use.
    return ANode->FindParent<TPIT36L>();
}
inline const TUserMsg& Msg(int ANumer) {
    return UserMsgObliczen(ANumer);
}
inline std::unique_ptr<TError> Blad(TErrorWeight AWeight, int ANumer, TFormatArgs AArgs = {}) {
    return std::make_unique<TError>(AWeight, AArgs, UserMsgObliczen(ANumer));
}
inline bool Tak(TPoleLogiczneTakNie* AChoice) {
    // An unanswered question and the answer "Nie" both give false. Code that must tell them apart
    // has to look at Empty() or at the Nie field.
    return AChoice && AChoice->Tak && AChoice->Tak->Value();
}

// The sections of the tree, created by the form in this order.
void UtworzDochody(TPIT36L& F);     // 13 to 22
// The calculations of one section read positions of the others, so the whole tree has to stand
// before anything is computed.
void UtworzOdliczenia(TPIT36L& F);  // 23 to 38
void UtworzPodatek(TPIT36L& F);     // 39 to 57
void UtworzZakonczenie(TPIT36L& F); // 58 to 109

namespace komunikat {
// These numbers are the keys passed to UserMsgObliczen. A changed value would fetch another text
// without a compile error, and the arguments given with the message have to fit the text behind
// its number.
inline constexpr int PodpisPodatnika = 7;
inline constexpr int PrzychodBezKwoty = 14;
inline constexpr int LataZwolnienia = 18;
inline constexpr int CzescCBez11 = 72;
inline constexpr int Brak12 = 89;
inline constexpr int Niezaznaczone11Przy12 = 90;
inline constexpr int Niezaznaczone11PrzyPITZ = 91;
inline constexpr int Zaznaczone11BezPITZ = 92;
inline constexpr int PrzychodZPITB = 93;
inline constexpr int PrzychodZPITZ = 94;
inline constexpr int KosztyZPITB = 95;
inline constexpr int KosztyZPITZ = 96;
inline constexpr int BrakPITB = 97;
inline constexpr int BrakPITZ = 98;
inline constexpr int BrakPITZG = 99;
inline constexpr int PrzychodZPITZG = 100;
inline constexpr int KosztyZPITZG = 101;
inline constexpr int PodatekZPITZG = 102;
inline constexpr int StratyBezZrodel = 103;
inline constexpr int ZrodlaBezStrat = 104;
inline constexpr int StrataDGPonadDochod = 105;
inline constexpr int StrataDSPRPonadDochod = 106;
inline constexpr int SkladkiZUSSkorygowane = 107;
inline constexpr int ZagraniczneSkladkiZUS = 108;
inline constexpr int BrakZaliczekWplaconych = 109;
inline constexpr int IloscPITBNiezgodna = 110;
inline constexpr int IloscPITBBez = 111;
inline constexpr int IloscPITZPonadJeden = 112;
inline constexpr int IloscPITZBez = 113;
inline constexpr int IloscPITZGNiezgodna = 114;
inline constexpr int IloscPITZGBez = 115;
inline constexpr int IKZEDoDochodu = 116;
inline constexpr int IKZEDoDochoduPoOdliczeniach = 117;
inline constexpr int IKZEDoLimitu = 118;
inline constexpr int PodatekBezPrzychoduZagranica = 119;
inline constexpr int SkladkaZdrowotnaSkorygowana = 120;
inline constexpr int ZagranicznaSkladkaZdrowotna = 121;
inline constexpr int NieWybranoSposobuUlgi = 122;
inline constexpr int UlgaSkorygowana = 123;
inline constexpr int Przypis4 = 124;
inline constexpr int KorektaU9a = 125;
inline constexpr int KorektaU9b = 126;
inline constexpr int WypelnijCzescM = 127;
inline constexpr int PrzeniesionoKwote = 128;
inline constexpr int SumaCzesciMRozna = 129;
inline constexpr int CzescMBez17 = 130;
inline constexpr int IloscSPRMTBez = 131;
inline constexpr int IloscSPRMTNiezgodna = 132;
inline constexpr int NieWybrano51a = 133;
inline constexpr int KosztyKwalifikZPITBR = 134;
inline constexpr int BrakPITBR = 135;
inline constexpr int NieWybrano29a = 136;
inline constexpr int PrzepisanoKwote = 137;
inline constexpr int OgraniczonoDoLimitu = 138;
inline constexpr int Brak29 = 139;
inline constexpr int OdliczeniePonad27 = 140;
inline constexpr int NieWybrano30a = 141;
inline constexpr int RoznicaPITBR = 142;
inline constexpr int Brak30 = 143;
inline constexpr int Kwota30PonadRoznice = 144;
inline constexpr int IloscPITBRBez = 145;
inline constexpr int IloscPITBRNiezgodna = 146;
inline constexpr int IloscPITDSBez = 148;
inline constexpr int IloscPITDSNiezgodna = 149;
inline constexpr int PrzychodZPITDS = 150;
inline constexpr int BrakPITDS = 151;
inline constexpr int KosztyZPITDS = 152;
inline constexpr int SumyPrzychodowZagrNierowne = 711;
inline constexpr int SumyKosztowZagrNierowne = 712;
} // namespace komunikat

} // namespace vimo::pit36l
