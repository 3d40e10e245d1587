/*
 * Two payment-order modules share one calculator class here, and the two subclasses differ in the
 * flag they hand to its constructor and in the class name they report. The flag is stored once and
 * selects the form symbol. The free procedures USPWFormat and USPWInfo receive the same choice as
 * their parameter second, so a caller must pass the value that matches the module.
 */
#pragma once

// The payment orders USP1_3 and USP5_3: annexes of a payable return whose engine form is one
// of the return's payment-order forms.

#include "desktop/calc/modules/ModuleProtocol.h"

namespace vimo::calc::modules {

struct TFormulName {
    std::u16string symbol;
};

class TPolaFormulUSPWModule : public TModuleCalc<TPolaFormulUSPW> {
public:
    explicit TPolaFormulUSPWModule(bool second) : FSecond(second) {}
    // The empty override means that a call adds no links for these forms.
    void CreateLinks() override {}
    ComPtr<dti::IDataTransferForm> GetMainForm(dti::IDataTransferSet* zestaw,
                                               TPITFormulCalc* parentCalc,
                                               int32_t indexZal) override;
    void DoFieldsOrder(std::vector<std::u16string>& stringList) override;
    // TPolaFormulUSPW2_3 passes true and so yields USP5_3S1, although its own name says 2_3;
    // TPolaFormulUSPW1_3 yields USP1_3S1.
    TFormulName FormulName() const { return {FSecond ? u"USP5_3S1" : u"USP1_3S1"}; }
    std::string FUPOData;

private:
    bool FSecond;
};

class TPolaFormulUSPW1_3 : public TPolaFormulUSPWModule {
public:
    TPolaFormulUSPW1_3() : TPolaFormulUSPWModule(false) {}
    std::u16string ClassName() const override { return u"TPolaFormulUSPW1_3"; }
};

class TPolaFormulUSPW2_3 : public TPolaFormulUSPWModule {
public:
    TPolaFormulUSPW2_3() : TPolaFormulUSPWModule(true) {}
    std::u16string ClassName() const override { return u"TPolaFormulUSPW2_3"; }
};

// The procedures of both modules; second = USP5_3.
void USPWObliczenia(uint16_t nrPola, uint16_t nrPolaZmienianego, TPITFormulCalc* calc);
void USPWFormat(uint16_t nrPola, TPITFormulCalc* calc, bool second);
TInfoAnswer USPWInfo(uint8_t code, TPITFormulCalc* calc, uint16_t nrPola, bool second);
void* USPWWindowProc(int32_t id, void* formulWindow, void* formulCalc, void* editManager,
                     TFormulField* field);

void RegisterUSP1_3();
void RegisterUSP5_3();

} // namespace vimo::calc::modules
