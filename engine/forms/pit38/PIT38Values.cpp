/*
 * Does the money arithmetic of PIT-38 on raw integers, where 100 raw units are one grosz, so that
 * no binary fraction enters a product. Products are formed in 128 bits and narrowed only after the
 * division, and the tax and both rounding functions share one helper for ties. Optional amounts
 * keep an empty field apart from a typed zero.
 */
#include "engine/forms/pit38/PIT38Values.h"

#include "engine/core/NodeCast.h"
#include "engine/forms/pit38/PIT38.h"

#include <cmath>

namespace vimo::pit38 {

namespace {

__extension__ typedef __int128 Wide;

// AValue / AUnit rounded half away from zero, times AUnit (raw units).
int64_t ZaokraglijDo(Wide AValue, int64_t AUnit) {
    const Wide q = AValue / AUnit;
    const Wide r = AValue % AUnit;
    Wide out = q;
    // The remainder takes the sign of AValue, so each sign needs its own branch: with a unit of
    // 100, 150 goes to 200 and -150 to -200.
    if (2 * r >= AUnit)
        ++out;
    else if (2 * r <= -AUnit)
        --out;
    return static_cast<int64_t>(out * AUnit);
}

} // namespace

TPIT38* FormOf(const TFormNode* ANode) {
    return FormParent<TPIT38>(ANode);
}

const TUserMsg& Msg(int ANumer) {
    return UserMsgObliczen(ANumer);
}

// A null pointer counts as an empty field, so callers may pass a position that is absent.
std::optional<Amount> Wartosc(TPFKwotowe* AField) {
    return AField && !AField->Empty() ? std::optional<Amount>(AField->Value()) : std::nullopt;
}

std::optional<Amount> Suma(std::initializer_list<TPFKwotowe*> AParts) {
    std::optional<Amount> sum;
    for (TPFKwotowe* p : AParts)
        if (auto v = Wartosc(p))
            sum = sum.value_or(Amount()) + *v;
    return sum;
}

Amount Max0(Amount AX, Amount AY) {
    return AY <= AX ? AX - AY : Amount();
}

bool CalychZlotych(Amount AValue) {
    return AValue.raw % Amount::kScale == 0;
}

Amount PodatekWedlugStawki(Amount APodstawa, Extended AStawka) {
    // The rate is typed with two decimals: as hundredths of a per cent the product is exact.
    const auto setne = static_cast<int64_t>(std::llround(AStawka * 100));
    // For 2 000 zł at 19 the factor is 1 900. The product is rounded to a unit of 1 000 000, one
    // grosz at this scale, and the division by 10 000 brings it back to raw units of 380 zł.
    const Wide iloczyn = static_cast<Wide>(APodstawa.raw) * setne; // raw × 10 000
    return Amount::fromRaw(ZaokraglijDo(iloczyn, int64_t{100} * 10000) / 10000);
}

Amount LimitProporcjonalny(Amount ADochodZagr, Amount APodatek, Amount ADochod) {
    if (ADochod <= Amount())
        return {};
    const Wide iloczyn = static_cast<Wide>(ADochodZagr.raw) * APodatek.raw;
    // The scale cancels out between product and divisor: 800 × 760 / 4 000 gives 152. The division
    // cuts and does not round up, so the limit is not exceeded.
    return Amount::fromRaw(static_cast<int64_t>(iloczyn / ADochod.raw));
}

Amount CzescRoznicy(TPFKwotowe* AZrycz, TPFKwotowe* AUst9, TPFKwotowe* AUst10, bool AOdwrotna) {
    const Amount z = AZrycz->Value();
    const Amount u = AUst9->Value();
    // Tax 10, paid 10 and a further 5 give 10 - (10 + 5) = -5, and the sign is kept. All three
    // pointers must be set, since they are read without a check.
    const Amount d = z - ((u < z ? u : z) + AUst10->Value());
    return AOdwrotna ? Amount() - d : d;
}

Amount DoGrosza(Amount AValue) {
    return Amount::fromRaw(ZaokraglijDo(AValue.raw, 100));
}

Amount DoZlotego(Amount AValue) {
    return Amount::fromRaw(ZaokraglijDo(AValue.raw, Amount::kScale));
}

} // namespace vimo::pit38
