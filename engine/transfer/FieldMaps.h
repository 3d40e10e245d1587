#pragma once

// The field map of each kind of form: the procedure that registers the positions of the
// kind's calculation form on a new wrapper, right after the wrapper is made.

#include "engine/transfer/FormKinds.h"

namespace vimo {
class TFormularz;
} // namespace vimo

namespace vimo::transfer {

class TDataTransferForm_;

// Registers the positions of calcForm (null for forms without one: the receipt, PIT/OP and
// PIT/WZ) on the wrapper.
using FieldMapProcedure = void (*)(TDataTransferForm_& wrapper, TFormularz* calcForm);

// The map of a kind. The receipt, PIT/OP and PIT/WZ take their text maps, whatever calc form
// is passed; the other kinds their own map, else the generic one.
FieldMapProcedure FieldMapOf(FormKind kind);

// While one lives, the forms made on its thread whose kind has a field map of its own get no
// items: the position-number listing, which answers such kinds from their maps' rows, makes
// them only to hold the annexes under the generic map that it lists.
class TOwnMapsLeftOut {
public:
    TOwnMapsLeftOut() noexcept;
    ~TOwnMapsLeftOut();
    TOwnMapsLeftOut(const TOwnMapsLeftOut&) = delete;
    TOwnMapsLeftOut& operator=(const TOwnMapsLeftOut&) = delete;
};

// STAND-IN for the kinds whose own map is not built yet: every field of the calculation form
// in tree order, numbered from 1, its analytic path the form prefix and the class names from
// the form down to the field (with "#n" for the n-th repeat of a path), then the value kind.
// Annexes and annex lists below the form are left to their own wrappers.
void RegisterGenericFieldMap(TDataTransferForm_& wrapper, TFormularz* calcForm);

// The form prefix of the analytic paths of a wrapper ("PIT37.PIT36PIT37." on a PIT-37,
// "PITB." on a PIT/B).
std::u16string AnalyticPrefix(TDataTransferForm_& wrapper);

} // namespace vimo::transfer
