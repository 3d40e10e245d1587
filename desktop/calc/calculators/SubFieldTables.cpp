/*
 * Has the calculator of a document build its subfield tables, provided that window procedures are
 * registered and the document is not marked as done in PodpolaUtworzone.
 */
#include "desktop/calc/calculators/SubFieldTables.h"

#include "desktop/calc/calculators/FormulCalcManager.h"
#include "desktop/calc/calculators/PITFormulCalc.h"
#include "desktop/calc/calculators/PITUnitManager.h"
#include "desktop/formdoc/model/FormulData.h"

namespace vimo::calc {

void BuildSubFieldTables(TFormulCalcManager& manager, formdoc::TFormulData& document) {
    const formdoc::TFormulInfoProcList* modules = FormulInfoProcList();
    if (!modules || modules->Count() == 0 || document.PodpolaUtworzone)
        return;
    // The cast gives null both for a missing calculator and for one of another class.
    auto* fc = dynamic_cast<TPITFormulCalc*>(manager.FormulCalcByData(&document));
    if (!fc)
        return;
    fc->CreateTabPodpol_wywolanie();
    fc->ZmianaKolPoruszania();
}

} // namespace vimo::calc
