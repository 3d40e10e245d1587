#pragma once

// The transfer layer's port over the engine's own fields and forms.

#include "engine/transfer/CalcField.h"

namespace vimo {
class TFormNode;
class TPoleFormularza;
class TFormularz;
} // namespace vimo

namespace vimo::transfer {

// A view of one engine field; views of the same field share its identity. A view of a
// field that went with its form answers empty values and takes no writes.
std::unique_ptr<CalcField> bindField(TPoleFormularza* field);
// A view of an engine form or annex; a view of a form that went answers nothing.
std::unique_ptr<CalcForm> bindForm(TFormularz* form);
// The engine form behind a view made by bindForm; null for other views and once the form went.
TFormularz* calcFormOf(const CalcForm* form);

// The changes of a whole calc form set (or of any node that collects changes).
std::unique_ptr<CalcChangeSource> bindChangeSource(TFormNode* node);

// The engine's variant as the layer's tagged value and back.
TransferValue toTransferValue(const TVariant& value);
TVariant toVariant(const TransferValue& value);

} // namespace vimo::transfer
