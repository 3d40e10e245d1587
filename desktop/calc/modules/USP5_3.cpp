/*
 * Registers the second payment slip with the shared USPW procedures, passing true, which selects
 * its longer look-back and its own name.
 */
#include "desktop/calc/modules/USPW.h"

namespace vimo::calc::modules {

void RegisterUSP5_3() {
    RegisterModule(
        u"USP5_3", &USPWObliczenia,
        [](uint16_t nr, uint16_t, TPITFormulCalc* c) { USPWFormat(nr, c, true); },
        [](uint8_t code, TPITFormulCalc* c, uint16_t nr) { return USPWInfo(code, c, nr, true); },
        &USPWWindowProc, [] { return std::make_unique<TPolaFormulUSPW2_3>(); });
}

} // namespace vimo::calc::modules
