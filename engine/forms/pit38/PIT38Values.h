#pragma once

// What the PIT-38 rules share: the form above a node, catalogue messages, amounts with the
// empty rule, and the exact arithmetic of the rate, the proportional limit and the footnote
// differences.

#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/MessageCatalog.h"

#include <initializer_list>
#include <optional>

namespace vimo {
class TPIT38;
}

namespace vimo::pit38 {

TPIT38* FormOf(const TFormNode* ANode);
const TUserMsg& Msg(int ANumer);

std::optional<Amount> Wartosc(TPFKwotowe* AField);
// The filled parts added; empty when every part is.
std::optional<Amount> Suma(std::initializer_list<TPFKwotowe*> AParts);
// x − y when y ≤ x, else 0.
Amount Max0(Amount AX, Amount AY);
bool CalychZlotych(Amount AValue);

// The rate in per cent of a whole-złoty base, to the grosz, halves away from zero.
Amount PodatekWedlugStawki(Amount APodstawa, Extended AStawka);
// ADochodZagr × APodatek / ADochod, cut to four decimals; ADochod above 0.
Amount LimitProporcjonalny(Amount ADochodZagr, Amount APodatek, Amount ADochod);

// One part of a footnote difference: lump-sum tax less the tax paid abroad that may be
// deducted from it (no more than the tax) and the tax of art. 30a ust. 10; the other way round
// when AOdwrotna. Empty parts read 0.
Amount CzescRoznicy(TPFKwotowe* AZrycz, TPFKwotowe* AUst9, TPFKwotowe* AUst10, bool AOdwrotna);

// Rounding half away from zero to the grosz / to the złoty, negative values included.
Amount DoGrosza(Amount AValue);
Amount DoZlotego(Amount AValue);

} // namespace vimo::pit38
