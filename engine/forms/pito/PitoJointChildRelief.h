#pragma once

// The set's joint child relief: when both spouses' returns carry the child relief (a joint
// settlement, or a separate one with PIT/O on both spouses' PIT-36/PIT-37), the part of a
// child's amount both parents claim for the same months is shared between them, in halves or
// in proportion to each one's room for deductions from tax. The field holds the shared total
// and writes the entitled amounts of part E and each person's maximum relief (41d/42d).

#include "engine/core/FormFieldsNumeric.h"

namespace vimo::pito {

class TPITO_KwWspolnaUlgaNaDzieci : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITO_KwWspolnaUlgaNaDzieci)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    bool ZmiennaFormularza() const override { return true; }
    void DoCalculate() override;
};

} // namespace vimo::pito
