#pragma once

#include "engine/forms/inforeturn/InfoReturnAmounts.h"

namespace vimo {

// Positions of the pension authority's annual computation (PIT-40A) that follow from the typed
// ones. The whole-złoty positions take these values rounded by their own fields.
struct RoczneObliczeniePIT40A {
    OptAmount podstawa;        // 46
    OptAmount doZaplaty;       // 48
    OptAmount nadplata;        // 49
    OptAmount zaliczkaKoncowa; // 50
};

// przychod 38, zaliczka 39, odliczenie 42, podatekNalezny 47.
RoczneObliczeniePIT40A ObliczRocznie(OptAmount przychod, OptAmount zaliczka, OptAmount odliczenie,
                                     OptAmount podatekNalezny);

} // namespace vimo
