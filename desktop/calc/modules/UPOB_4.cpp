#include "desktop/calc/modules/ModuleClasses.h"

namespace vimo::calc::modules {

// The receipt of the second kind is only described: no calculator class, no window procedure,
// its procedures do nothing.
void RegisterUPOB_4() {
    TModuleSpec spec;
    spec.unit = u"UPOB_4";
    spec.answersOrder = false;
    spec.answersSubfields = false;
    spec.description = [](TPITFormulCalc* c) { return u"UPO-B - " + c->GetTekst(23); };
    RegisterModule(
        u"UPOB_4", [](uint16_t, uint16_t, TPITFormulCalc*) {},
        [](uint16_t, uint16_t, TPITFormulCalc*) {},
        [spec](uint8_t code, TPITFormulCalc* c, uint16_t nr) {
            return AnswerInfo(spec, code, c, nr);
        },
        nullptr, nullptr);
}

} // namespace vimo::calc::modules
