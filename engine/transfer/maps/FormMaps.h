#pragma once

// The field maps of the forms, as tables, and the registration procedure of each form kind.

#include "engine/transfer/FormKinds.h"
#include "engine/transfer/maps/FieldMap.h"

namespace vimo::transfer::maps {

const FieldMap& PIT36FieldMap();
const FieldMap& PIT37FieldMap();
const FieldMap& PITOFieldMap();
const FieldMap& PIT11FieldMap();
const FieldMap& PITRFieldMap();
const FieldMap& PIT40A11AFieldMap();
const FieldMap& PIT8CFieldMap();
const FieldMap& PITBFieldMap();
const FieldMap& PITDFieldMap();
const FieldMap& PIT2KFieldMap();
const FieldMap& ORDZUFieldMap();
const FieldMap& SSERFieldMap();
const FieldMap& SSERAFieldMap();
const FieldMap& SSEAFieldMap();
const FieldMap& PITZGFieldMap();
const FieldMap& PITDSFieldMap();
const FieldMap& PITBRFieldMap();
// The PIT/Z annex, the lump-sum return with its two annexes, and the flat-rate returns.
const FieldMap& PITZFieldMap();
const FieldMap& PIT28FieldMap();
const FieldMap& PIT28AFieldMap();
const FieldMap& PIT28BFieldMap();
const FieldMap& PIT36LFieldMap();
const FieldMap& PIT38FieldMap();
const FieldMap& PIT39FieldMap();

// RegisterFormItems of each kind: runs the kind's map on a new transfer form over calcForm,
// with the set's kind of settlement and the annex's main return read from the calc tree.
// The PIT-36/PIT-37 form registers the PIT-37 map on a PIT-37 and the PIT-36 map otherwise
// (also when no kind of return is chosen yet); it answers true.
using MF = MissingFields;
bool RegisterPITSkalaItems(TFormNode& calcForm, TDataTransferForm& form, MF missing = MF::Fail);
void RegisterPITOItems(TFormNode& calcForm, TDataTransferForm& form, MF missing = MF::Fail);
void RegisterPIT11Items(TFormNode& calcForm, TDataTransferForm& form, MF missing = MF::Fail);
void RegisterPITRItems(TFormNode& calcForm, TDataTransferForm& form, MF missing = MF::Fail);
void RegisterPIT40A11AItems(TFormNode& calcForm, TDataTransferForm& form, MF missing = MF::Fail);
void RegisterPIT8CItems(TFormNode& calcForm, TDataTransferForm& form, MF missing = MF::Fail);
void RegisterPITBItems(TFormNode& calcForm, TDataTransferForm& form, MF missing = MF::Fail);
void RegisterPITDItems(TFormNode& calcForm, TDataTransferForm& form, MF missing = MF::Fail);
void RegisterPIT2KItems(TFormNode& calcForm, TDataTransferForm& form, MF missing = MF::Fail);
void RegisterORDZUItems(TFormNode& calcForm, TDataTransferForm& form, MF missing = MF::Fail);
void RegisterSSERItems(TFormNode& calcForm, TDataTransferForm& form, MF missing = MF::Fail);
void RegisterSSERAItems(TFormNode& calcForm, TDataTransferForm& form, MF missing = MF::Fail);
void RegisterSSEAItems(TFormNode& calcForm, TDataTransferForm& form, MF missing = MF::Fail);
// The calc form is Initializing while the map registers, and not after, also when it throws.
void RegisterPITZGItems(TFormNode& calcForm, TDataTransferForm& form, MF missing = MF::Fail);
void RegisterPITDSItems(TFormNode& calcForm, TDataTransferForm& form, MF missing = MF::Fail);
void RegisterPITBRItems(TFormNode& calcForm, TDataTransferForm& form, MF missing = MF::Fail);
void RegisterPITZItems(TFormNode& calcForm, TDataTransferForm& form, MF missing = MF::Fail);
void RegisterPIT28Items(TFormNode& calcForm, TDataTransferForm& form, MF missing = MF::Fail);
void RegisterPIT28AItems(TFormNode& calcForm, TDataTransferForm& form, MF missing = MF::Fail);
void RegisterPIT28BItems(TFormNode& calcForm, TDataTransferForm& form, MF missing = MF::Fail);
void RegisterPIT36LItems(TFormNode& calcForm, TDataTransferForm& form, MF missing = MF::Fail);
void RegisterPIT38Items(TFormNode& calcForm, TDataTransferForm& form, MF missing = MF::Fail);
void RegisterPIT39Items(TFormNode& calcForm, TDataTransferForm& form, MF missing = MF::Fail);

// The map of the calc form's kind, chosen by its class; false when no map here fits, so that the
// caller registers another. Positions that the calc form does not hold (yet) are left out, so that
// a return whose later sections are still being built keeps the positions it has.
bool RegisterFormItemsOf(TFormNode& calcForm, TDataTransferForm& form, MF missing = MF::Skip);

// Whether the forms of the kind take a map of their own here (RegisterFormItemsOf answers true
// for them); the other kinds keep the generic map, whose paths all end in a value word. Keep
// it in step with RegisterFormItemsOf: the position-number lookup relies on it.
bool HasOwnFieldMap(FormKind kind);

// The map that the forms of the kind run when they are made alone in a set (a PIT-36 or a
// PIT-37 by its kind), null for a kind under the generic map.
const FieldMap* OwnFieldMapOf(FormKind kind);

} // namespace vimo::transfer::maps
