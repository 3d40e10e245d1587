#pragma once

// The check of what a set's data text gave its fields against what the documents hold once they
// are loaded and calculated, with the calculation's own notes of a change counted as said. Every
// road that reads a data text or a set calls it before its output is written or its load is
// called done (the batch road, the saved-set road, the window's loading and the imports through
// it).

#include "desktop/formdoc/model/ReadLedger.h"

#include <span>
#include <vector>

namespace vimo::calc {

class TFormulCalcManager;

// CheckReadLedgers of the documents, an amount the calculation took rounded (its note says both
// amounts) being said; a typed position that the documents' calculators (of the manager) disable
// for the data is marked Disabled, with what they tell of it.
std::vector<formdoc::TReadDifference>
CheckReadDocuments(std::span<formdoc::TFormulData* const> documents,
                   const TFormulCalcManager& manager);

} // namespace vimo::calc
