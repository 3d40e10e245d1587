#pragma once

// The country choice lists of the country fields: a header entry, then one entry per country
// (value and caption the Polish name), with the codes in a parallel array.

#include "desktop/calc/calculators/CalcTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vimo::calc {

struct TRKodowPanstw {
    std::u16string KOD;
    int32_t itabWyboruPanstw = 0; // index of the country's entry in the choice table
};

// Built on first use of each variant and kept until the end.
const TTabWyboruDyn& GetCountryChoiceTable(bool withoutPoland);
const std::vector<TRKodowPanstw>& GetCountryCodes(bool withoutPoland);
// The number of countries in the table, the header not counted.
int32_t GetCountryChoiceCount(bool withoutPoland);

} // namespace vimo::calc
