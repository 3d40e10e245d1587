#include "engine/forms/pit40a11a/RoczneObliczenie.h"

namespace vimo {

RoczneObliczeniePIT40A ObliczRocznie(OptAmount przychod, OptAmount zaliczka, OptAmount odliczenie,
                                     OptAmount podatekNalezny) {
    RoczneObliczeniePIT40A r;
    // In the annual computation the base and both differences are never left empty: the
    // authority prints 0 there when it has nothing to show.
    r.podstawa = RoznicaNieujemna(przychod, odliczenie).value_or(0);
    r.doZaplaty = RoznicaNieujemna(podatekNalezny, zaliczka).value_or(0);
    r.nadplata = RoznicaNieujemna(zaliczka, podatekNalezny).value_or(0);
    if (*r.doZaplaty > 0)
        r.zaliczkaKoncowa = zaliczka.value_or(0) + *r.doZaplaty;
    else if (*r.nadplata > 0)
        r.zaliczkaKoncowa = zaliczka.value_or(0) - *r.nadplata;
    return r;
}

} // namespace vimo
