#pragma once

// The transfer layer's port over the engine's own fields and forms.

#include "engine/transfer/CalcField.h"

namespace vimo {
class TFormNode;
class TPoleFormularza;
class TFormularz;
} // namespace vimo

namespace vimo::transfer {

// A view of one engine field; views of the same field share its identity.
std::unique_ptr<CalcField> bindField(TPoleFormularza* field);
// A view of an engine form or annex.
std::unique_ptr<CalcForm> bindForm(TFormularz* form);

// The changes of a whole calc form set (or of any node that collects changes).
std::unique_ptr<CalcChangeSource> bindChangeSource(TFormNode* node);

// The engine's variant as the layer's tagged value and back.
TransferValue toTransferValue(const TVariant& value);
TVariant toVariant(const TransferValue& value);

} // namespace vimo::transfer
