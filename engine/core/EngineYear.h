#pragma once

#include <cstdint>

namespace vimo {

// What sets the engine of one tax year apart from the other. Both engine libraries are linked
// from the same objects; the only code that differs is the one definition of LinkedTaxYear()
// each library links (engine/year/), and every rule that depends on the year asks here.
struct YearProfile {
    int32_t taxYear;
    // Forms and services the engine of that year does not have.
    bool hasPitBrAndPitDs;
    bool hasOppRegister;
    bool hasEFiling;
    bool hasCalculationTree;
    // The set's 1 % designation (PIT/OP) and PITWZ, forms without a calc form.
    bool hasPitOpAndPitWz;
    // Each person carries its information returns through a transfer container of its own;
    // without it one transfer node of the set runs the same steps for every person.
    bool hasPersonTransferContainer;

    int32_t previousYear() const { return taxYear - 1; }
};

// The tax year of the engine this code is linked into (defined in engine/year/; the core's
// tests and tools get the current year's definition through the core's link interface).
int32_t LinkedTaxYear();

const YearProfile& EngineYear();

inline int32_t TaxYear() {
    return EngineYear().taxYear;
}

// The profile of a given year (2015 or 2016; any other year answers the current one's).
const YearProfile& YearProfileOf(int32_t year);

} // namespace vimo
