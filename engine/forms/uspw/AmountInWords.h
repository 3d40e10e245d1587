#pragma once

// The amount of a payment form written out for the bank: in full Polish words with the grosze
// as a fraction ("jeden tysiąc dwieście trzydzieści cztery 50/100"), or in the three-letter
// codes of its characters ("jed*dwa*trz*czt*zł*pie*zer*gr").

#include "engine/core/Amount.h"

#include <cstdint>
#include <string>

namespace vimo::uspw {

// Words of a whole number; 0 gives "zero".
std::u16string LiczbaSlownie(uint64_t ALiczba);
// The whole złoty in words, a space and the grosze as "NN/100". The amount is taken to the
// grosz first; a negative amount is written as its absolute value.
std::u16string KwotaSlownie(Amount AKwota);
// Three-letter codes of the amount written with two decimals and a "." (at most 120 characters).
std::u16string KwotaTrzyliterowo(Amount AKwota);

} // namespace vimo::uspw
