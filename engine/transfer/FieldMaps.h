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
// is passed; the other kinds the map of their calc form's class.
FieldMapProcedure FieldMapOf(FormKind kind);

// While one lives, the forms made on its thread whose kind has a field map of its own get no
// items: the position-number listing, which answers such kinds from their maps' rows, makes
// them only to hold the annexes of the kinds it lists by making them.
class TOwnMapsLeftOut {
public:
    TOwnMapsLeftOut() noexcept;
    ~TOwnMapsLeftOut();
    TOwnMapsLeftOut(const TOwnMapsLeftOut&) = delete;
    TOwnMapsLeftOut& operator=(const TOwnMapsLeftOut&) = delete;
};

} // namespace vimo::transfer
