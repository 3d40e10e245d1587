#pragma once

// The three housing amounts the set carries from a PIT/D annex into the return (credit
// interest and housing deductions from income, housing deductions from tax): what the user is
// told when a typed amount differs from the carried one, and the PIT/D a typed amount needs.

#include "engine/core/FormFieldsNumeric.h"

#include <memory>

namespace vimo {

class TPITSkala;

class TPITSkala_GeneratorCalcs : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITSkala_GeneratorCalcs)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    // The amount itself says that the PIT/D value will be carried; the core adds nothing.
    std::unique_ptr<TError> ValueNotEqualMessage() override;
    void CheckErrors() override;
};

// The credit interest holds only a typed or a carried value; a typed one is checked against the
// income left for it.
class TPIT36PIT37_OdsetkiOdKredytu : public TPITSkala_GeneratorCalcs {
    VIMO_CLASS_NAME(TPIT36PIT37_OdsetkiOdKredytu)
    using TPITSkala_GeneratorCalcs::TPITSkala_GeneratorCalcs;
    void DoCalculate() override;
    void CheckErrors() override;
    std::unique_ptr<TError> ValueNotEqualMessage() override;
};

// A typed housing deduction with no PIT/D behind it asks for the annex.
class TPIT36PIT37_OdliczeniaMieszkanioweOdDochodu : public TPITSkala_GeneratorCalcs {
    VIMO_CLASS_NAME(TPIT36PIT37_OdliczeniaMieszkanioweOdDochodu)
    using TPITSkala_GeneratorCalcs::TPITSkala_GeneratorCalcs;
    void CheckErrors() override;
};

class TPIT36PIT37_OdliczeniaMieszkanioweOdPodatku : public TPITSkala_GeneratorCalcs {
    VIMO_CLASS_NAME(TPIT36PIT37_OdliczeniaMieszkanioweOdPodatku)
    using TPITSkala_GeneratorCalcs::TPITSkala_GeneratorCalcs;
    void CheckErrors() override;
};

// A PIT/D stands behind the return: its own, or the one the return says the taxpayer attached
// to his PIT-28 or the spouse to one of the spouse's returns.
bool PITDZaZeznaniem(TPITSkala* AForm);

} // namespace vimo
