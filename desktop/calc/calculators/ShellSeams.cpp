/*
 * Carries linked values between a window's calculators and text lines, and answers file name and
 * caption questions for the shell.
 */
#include "desktop/calc/calculators/ShellSeams.h"

#include "desktop/calc/calculators/FormulCalc.h"
#include "desktop/calc/calculators/FormulCalcManager.h"
#include "desktop/calc/calculators/PITUnitManager.h"

namespace vimo::calc {

void SaveLinkedValues(TFormulCalcManager& manager, TStrings& out, bool withNull) {
    for (int32_t i = 0; i < manager.FormulCalcCount(); ++i) {
        TCustomFormulCalc* c = manager.GetFormulCalc(i);
        // Links are created first, so that the save on the next line has them to write.
        c->CreateLinks();
        c->LinkSymbolsDataSaveToStrings(out, withNull);
    }
}

bool LoadLinkedValues(TFormulCalcManager& manager, const TStrings& in) {
    bool changed = false;
    // The loop does not stop at the first change, because every calculator has to receive the
    // values.
    for (int32_t i = 0; i < manager.FormulCalcCount(); ++i)
        if (manager.GetFormulCalc(i)->LinkSymbolsDataLoadFromStrings(in))
            changed = true;
    // Runs even when no field changed, so the result tells only whether loading altered something.
    manager.CalcAll(nullptr, false, false, nullptr, true, false);
    return changed;
}

std::u16string ModuleFileName(std::u16string_view projectSymbol) {
    if (TPITUnitManager* r = PITUnitManager())
        if (TRPITUnitManager* u = r->GetRPIT(projectSymbol))
            return u->FileName();
    return std::u16string(projectSymbol);
}

std::u16string MakeDefaultCaption(TCustomFormulCalc& calc) {
    return calc.GetDefCaption();
}

} // namespace vimo::calc
