// The program's own exports of the legal-basis and help texts. The maker's legal-basis
// library is not part of this build; without it these answer empty texts, so that the start
// finds both entries in the program and goes on.
#include "desktop/calc/engine/EngineBinding.h"
#include "desktop/calc/engine/FormFamilies.h"
#include "platform/Export.h"

#include <cstring>

VIMO_EXPORT BSTR GetPodstawaPrawna(const char16_t*, const char16_t*, vimo::IInterface*) {
    return nullptr;
}

VIMO_EXPORT BSTR GetPlikiPomocy(const char16_t*, const char16_t*, vimo::IInterface*) {
    return nullptr;
}

namespace vimo::calc {

void* ProgramOwnExport(const char* name) {
    if (!name)
        return nullptr;
    if (std::strcmp(name, "GetPodstawaPrawna") == 0)
        return reinterpret_cast<void*>(&::GetPodstawaPrawna);
    if (std::strcmp(name, "GetPlikiPomocy") == 0)
        return reinterpret_cast<void*>(&::GetPlikiPomocy);
    return nullptr;
}

} // namespace vimo::calc

// The field functions the form modules name; the program's function table holds the same.
VIMO_EXPORT void PytanieOPP(vimo::calc::TFieldFunctionAsk ask, int32_t id, int32_t nrPola,
                            vimo::calc::TPITFormulCalc* method, int32_t reserved) {
    vimo::guardExportVoid([&] { vimo::calc::PytanieOPP(ask, id, nrPola, method, reserved); });
}

VIMO_EXPORT void InfoCelSzczegolowyProc(vimo::calc::TFieldFunctionAsk ask, int32_t id,
                                        int32_t nrPola, vimo::calc::TPITFormulCalc* method,
                                        int32_t reserved) {
    vimo::guardExportVoid(
        [&] { vimo::calc::InfoCelSzczegolowyProc(ask, id, nrPola, method, reserved); });
}
