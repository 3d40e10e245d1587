#pragma once

// What the PIT-36 and PIT-37 modules share: the field numbers that differ between them, the
// links of the identification blocks, the navigation order chosen by the way of taxation and
// the spouse-address field function.

#include "desktop/calc/modules/ModuleProtocol.h"

#include <string>
#include <vector>

namespace vimo::calc::modules {

struct TScaleReturnFields {
    std::u16string_view symbol;     // "PIT36_23"
    std::u16string_view engineRoot; // "PIT36"
    dti::TPITSkalaRodzajPowiazan kind;
    uint16_t taxOffice2; // 362, 249
    uint16_t oppKRS, oppAmount, oppPurpose, oppName, oppFurther;
    uint16_t nipPeselLink;   // 348, 148
    uint16_t blank1, blank2; // 349 350, 149 150
    std::u16string_view addressFunction;
};

extern const TScaleReturnFields kPIT36Fields;
extern const TScaleReturnFields kPIT37Fields;

// The engine form of a scale return, chosen by the own alias.
ComPtr<dti::IDataTransferForm> ScaleReturnMainForm(TPolaFormulVimoCalc* calc,
                                                   dti::IDataTransferSet* zestaw,
                                                   const TScaleReturnFields& f);
// The links of the identification data (the calculator's link list must be empty).
void ScaleReturnLinks(TPITFormulCalc* calc, const TScaleReturnFields& f);
// The conditions of the navigation order, read from the engine form.
struct TTaxationWay {
    bool J = false; // taxed individually or as a single parent
    bool Z = false; // none of individually, single parent, with a deceased spouse
    bool D = false; // the spouse attaches a PIT/D
};
TTaxationWay ReadTaxationWay(dti::IDataTransferForm* form, std::u16string_view engineRoot);
void ScaleReturnFieldsOrder(const TTaxationWay& w, const TScaleReturnFields& f,
                            std::vector<std::u16string>& list);
// The calculator's navigation order by the way its main form gives: a single filer's walk
// keeps to the filer's own positions.
void ScaleReturnFieldsOrder(TPolaFormulVimoCalc* calc, const TScaleReturnFields& f,
                            std::vector<std::u16string>& list);
void ScaleReturnFormat(uint16_t nrPola, TPITFormulCalc* calc, const TScaleReturnFields& f);
TModuleSpec ScaleReturnSpec(std::u16string_view unit, const TScaleReturnFields& f);
void* ScaleReturnWindowProc(int32_t id, void* formulWindow, void* formulCalc, void* editManager,
                            TFormulField* field, const TScaleReturnFields& f);

// Both field functions copy the taxpayer's address (fields 14 to 23) to the spouse's (27 to
// 36) after the user agrees; the field number is not used.
void CzyAdresMalzonka(TFieldFunctionAsk ask, int32_t id, int32_t nrPola, TPITFormulCalc* method,
                      int32_t reserved);
void CzyAdresMalzonkaPIT37(TFieldFunctionAsk ask, int32_t id, int32_t nrPola,
                           TPITFormulCalc* method, int32_t reserved);

} // namespace vimo::calc::modules
