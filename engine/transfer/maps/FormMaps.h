#pragma once

// The field maps of the forms, as tables, and the registration procedure of each form kind.

#include "engine/transfer/maps/FieldMap.h"

namespace vimo::transfer::maps {

const FieldMap& PIT37FieldMap();
const FieldMap& PITOFieldMap();
const FieldMap& PIT11FieldMap();
const FieldMap& PITRFieldMap();
const FieldMap& PIT40A11AFieldMap();
const FieldMap& PIT8CFieldMap();

// RegisterFormItems of each kind: runs the kind's map on a new transfer form over calcForm,
// with the set's kind of settlement and the annex's main return read from the calc tree.
// The PIT-36/PIT-37 form answers false when the calc form is a PIT-36, whose map is not here.
bool RegisterPITSkalaItems(TFormNode& calcForm, TDataTransferForm& form);
void RegisterPITOItems(TFormNode& calcForm, TDataTransferForm& form);
void RegisterPIT11Items(TFormNode& calcForm, TDataTransferForm& form);
void RegisterPITRItems(TFormNode& calcForm, TDataTransferForm& form);
void RegisterPIT40A11AItems(TFormNode& calcForm, TDataTransferForm& form);
void RegisterPIT8CItems(TFormNode& calcForm, TDataTransferForm& form);

} // namespace vimo::transfer::maps
