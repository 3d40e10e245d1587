#pragma once

// The kind of settlement of a set of forms and its choice field.

#include "engine/core/CustomFormSet.h"

#include <cstdint>

namespace vimo {

// Engine order; the data-transfer interface numbers them 1..4 with 0 for none.
enum class TEnumRodzajRozliczenia : uint8_t {
    rroPodatnika,
    rroOsobySamotnieWychowujacejDziecko,
    rroMalzonkowRazem,
    rroMalzonkowOsobno,
    rroUndefined
};
using enum TEnumRodzajRozliczenia;

// The choice field of the kind: the index of the chosen item is the order of the kind.
class TRodzajRozliczenia : public TCustomRodzajRozliczenia {
    VIMO_CLASS_NAME(TRodzajRozliczenia)
    using TCustomRodzajRozliczenia::TCustomRodzajRozliczenia;

    void InitializeChilds() override;
    // Re-applies the kind to the method of taxation of every PIT-36/37 of the set.
    void DoCalculate() override;
    // Clearing a set leaves its kind of settlement in place.
    void SetDeepEmpty(bool Value) override {}
};

} // namespace vimo
