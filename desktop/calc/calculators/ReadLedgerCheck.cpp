#include "desktop/calc/calculators/ReadLedgerCheck.h"

#include "desktop/calc/calculators/FormulCalc.h"

namespace vimo::calc {

std::vector<formdoc::TReadDifference>
CheckReadDocuments(std::span<formdoc::TFormulData* const> documents) {
    constexpr std::u16string_view noting[] = {kRoundedAmountSender};
    return formdoc::CheckReadLedgers(documents, noting);
}

} // namespace vimo::calc
