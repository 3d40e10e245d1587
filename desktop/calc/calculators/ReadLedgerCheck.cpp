#include "desktop/calc/calculators/ReadLedgerCheck.h"

#include "desktop/calc/calculators/FormulCalc.h"
#include "desktop/calc/calculators/FormulCalcManager.h"

namespace vimo::calc {

std::vector<formdoc::TReadDifference>
CheckReadDocuments(std::span<formdoc::TFormulData* const> documents,
                   const TFormulCalcManager& manager) {
    constexpr std::u16string_view noting[] = {kRoundedAmountSender};
    std::vector<formdoc::TReadDifference> found = formdoc::CheckReadLedgers(documents, noting);
    // A value changed without a word may be the calculation's own rule: a position that does
    // not apply to the data given (a box that cannot be ticked for them) is cleared.
    for (formdoc::TReadDifference& r : found) {
        if (r.Computed || r.Misread || !r.Position)
            continue;
        TCustomFormulCalc* fc = manager.FormulCalcByData(r.Document);
        r.Disabled = fc && !fc->PositionEnabled(*r.Position, r.Why);
    }
    return found;
}

} // namespace vimo::calc
