/*
 * Declares the calculation class for one yearly version of the PIT-36 return, built on TModuleCalc
 * over TPolaFormulPIT36, together with the free function that registers it; unlike the PIT-37
 * class it also overrides PITBRCollection.
 */
#pragma once

// Version 23 of PIT-36 (tax year 2016).

#include "desktop/calc/modules/ModuleProtocol.h"

namespace vimo::calc::modules {

class TPolaFormulPIT36_23 : public TModuleCalc<TPolaFormulPIT36> {
public:
    void CreateLinks() override;
    ComPtr<dti::IDataTransferForm> GetMainForm(dti::IDataTransferSet* zestaw,
                                               TPITFormulCalc* parentCalc,
                                               int32_t indexZal) override;
    void DoFieldsOrder(std::vector<std::u16string>& stringList) override;
    TPITBRCollectionPtr PITBRCollection() override;
    std::u16string ClassName() const override { return u"TPolaFormulPIT36_23"; }
};

void RegisterPIT36_23();

} // namespace vimo::calc::modules
