/*
 * Registers the first payment slip with the shared USPW procedures, passing false for the variant;
 * the flag must agree in both lambdas.
 */
#include "desktop/calc/modules/USPW.h"

namespace vimo::calc::modules {

void RegisterUSP1_3() {
    RegisterModule(
        u"USP1_3", &USPWObliczenia,
        [](uint16_t nr, uint16_t, TPITFormulCalc* c) { USPWFormat(nr, c, false); },
        [](uint8_t code, TPITFormulCalc* c, uint16_t nr) { return USPWInfo(code, c, nr, false); },
        &USPWWindowProc, [] { return std::make_unique<TPolaFormulUSPW1_3>(); });
}

} // namespace vimo::calc::modules
