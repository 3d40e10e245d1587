#pragma once

// Version 22 of PIT/O (tax year 2016), the annex of deductions of PIT-36, PIT-37 and PIT-28.

#include "desktop/calc/modules/ModuleProtocol.h"

#include <functional>

namespace vimo::calc::modules {

class TPolaFormulpito_22 : public TModuleCalc<TPolaFormulPITO> {
public:
    void CreateLinks() override;
    ComPtr<dti::IDataTransferForm> GetMainForm(dti::IDataTransferSet* zestaw,
                                               TPITFormulCalc* parentCalc,
                                               int32_t indexZal) override;
    void DoFieldsOrder(std::vector<std::u16string>& stringList) override;
    std::u16string ClassName() const override { return u"TPolaFormulpito_22"; }

    int32_t nrPITO() const noexcept { return FIndex + 1; }
    // Whether the relief-amount fields get their layout's frame (with the other carer's part):
    // the program computes the amounts and the set leaves that part to this person.
    bool CzyWarunekPodpolKwotUlgi(bool& akolPor);
    // Whether the parent return is a PIT-28.
    bool ParentIsPIT28();

    int32_t FIndex = 0;
    bool FToJestPITO = false;
    bool FToJestPITO_2 = false;
    bool FToJestPITO28 = false;
    bool FToJestPITO28_2 = false;
};

// The editor of field 41 or 42 (owner window, calculator, field, edit manager): a child-relief
// frame filled from the field's editor layout, or nil without the layout. The frame's component
// installs it; without it the field gets the layout's plain frame.
using TChildReliefFrameFactory = std::function<void*(void* formulWindow, TPITFormulCalc* calc,
                                                     TFormulField* field, void* editManager)>;
void SetChildReliefFrameFactory(TChildReliefFrameFactory factory);

void* PITOWindowProc(int32_t id, void* formulWindow, void* formulCalc, void* editManager,
                     TFormulField* field);
void RegisterPITO_22();

} // namespace vimo::calc::modules
