/*
 * Connects the PIT-37 calculation class to the shared ScaleReturn helpers. The overrides and the
 * registered callbacks hand kPIT37Fields to those helpers, so the field numbers used for links,
 * formatting and answers come from one table.
 */
#include "desktop/calc/modules/PIT37_23.h"

#include "desktop/calc/modules/ScaleReturn.h"

namespace vimo::calc::modules {

void TPolaFormulPIT37_23::CreateLinks() {
    // Links are built once: a later call finds a non-zero count and leaves them alone.
    if (Links().Count() != 0)
        return;
    ScaleReturnLinks(this, kPIT37Fields);
    if (TFormulField* f = GetDajPole(600))
        f->NoUpperCase = true;
}

ComPtr<dti::IDataTransferForm> TPolaFormulPIT37_23::GetMainForm(dti::IDataTransferSet* zestaw,
                                                                TPITFormulCalc*, int32_t) {
    return ScaleReturnMainForm(this, zestaw, kPIT37Fields);
}

void TPolaFormulPIT37_23::DoFieldsOrder(std::vector<std::u16string>& stringList) {
    ScaleReturnFieldsOrder(this, kPIT37Fields, stringList);
}

void RegisterPIT37_23() {
    const TModuleSpec spec = ScaleReturnSpec(u"PIT37_23", kPIT37Fields);
    // The answer callback captures spec by value, because the local variable ends with this
    // function while the callback can outlive it.
    RegisterModule(
        u"PIT37_23", &CommonObliczenia,
        [](uint16_t nr, uint16_t, TPITFormulCalc* c) { ScaleReturnFormat(nr, c, kPIT37Fields); },
        [spec](uint8_t code, TPITFormulCalc* c, uint16_t nr) {
            return AnswerInfo(spec, code, c, nr);
        },
        [](int32_t id, void* w, void* c, void* m, TFormulField* f) {
            return ScaleReturnWindowProc(id, w, c, m, f, kPIT37Fields);
        },
        [] { return std::make_unique<TPolaFormulPIT37_23>(); });
}

} // namespace vimo::calc::modules
