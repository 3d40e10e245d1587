/*
 * Declares the calculation class for one yearly version of the PIT-37 return, built on TModuleCalc
 * over TPolaFormulPIT37, and the function that must be called to make it known to the module
 * registry.
 */
#pragma once

// Version 23 of PIT-37 (tax year 2016).

#include "desktop/calc/modules/ModuleProtocol.h"

namespace vimo::calc::modules {

class TPolaFormulPIT37_23 : public TModuleCalc<TPolaFormulPIT37> {
public:
    void CreateLinks() override;
    ComPtr<dti::IDataTransferForm> GetMainForm(dti::IDataTransferSet* zestaw,
                                               TPITFormulCalc* parentCalc,
                                               int32_t indexZal) override;
    void DoFieldsOrder(std::vector<std::u16string>& stringList) override;
    std::u16string ClassName() const override { return u"TPolaFormulPIT37_23"; }
};

void RegisterPIT37_23();

} // namespace vimo::calc::modules
