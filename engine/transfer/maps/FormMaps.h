#pragma once

// The field maps of the forms, as tables, and the registration procedure of each form kind.

#include "engine/transfer/FormKinds.h"
#include "engine/transfer/maps/FieldMap.h"

#include <span>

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

// ---- PIT/M, SPR/MT, PIT-16A, PIT-19A, PIT/CFC, ZAP-3 and the payment orders ----------------
const FieldMap& PITMFieldMap();
const FieldMap& SPRMTFieldMap();
const FieldMap& PIT16AFieldMap();
const FieldMap& PIT19AFieldMap();
const FieldMap& PITCFCFieldMap();
const FieldMap& ZAP3FieldMap();
// One map for the three kinds of payment order (USP1, USP2, USP4).
const FieldMap& USPWFieldMap();
void RegisterPITMItems(TFormNode& calcForm, TDataTransferForm& form, MF missing = MF::Fail);
void RegisterSPRMTItems(TFormNode& calcForm, TDataTransferForm& form, MF missing = MF::Fail);
void RegisterPIT16AItems(TFormNode& calcForm, TDataTransferForm& form, MF missing = MF::Fail);
void RegisterPIT19AItems(TFormNode& calcForm, TDataTransferForm& form, MF missing = MF::Fail);
void RegisterPITCFCItems(TFormNode& calcForm, TDataTransferForm& form, MF missing = MF::Fail);
void RegisterZAP3Items(TFormNode& calcForm, TDataTransferForm& form, MF missing = MF::Fail);
void RegisterUSPWItems(TFormNode& calcForm, TDataTransferForm& form, MF missing = MF::Fail);

// The forms without a calc form (the receipt, the 1 % designation, PITWZ) carry text items
// only: each entry is Add(nrPola or symbol, text, path), its path without a value word.
struct TextMapEntry {
    uint16_t number = 0;        // used when symbol is empty
    std::u16string_view symbol; // a symbol of its own; its field number is then 0
    std::u16string_view path;
};
constexpr TextMapEntry TX(uint16_t nr, std::u16string_view path) {
    return {nr, {}, path};
}
constexpr TextMapEntry TX(std::u16string_view symbol, std::u16string_view path) {
    return {0, symbol, path};
}
std::span<const TextMapEntry> UPOATextMap();
std::span<const TextMapEntry> PITOPTextMap();
std::span<const TextMapEntry> PITWZTextMap();
// The text map of a kind without a calc form; empty for the other kinds.
std::span<const TextMapEntry> TextMapOf(FormKind kind);
void RegisterTextMap(std::span<const TextMapEntry> entries, TDataTransferForm& form);

// The map of the calc form's kind, chosen by its class; false when no map here fits (a class
// that is no form of a kind: the caller reports it). Positions that the calc form does not hold
// (yet) are left out, so that a return whose later sections are still being built keeps the
// positions it has.
bool RegisterFormItemsOf(TFormNode& calcForm, TDataTransferForm& form, MF missing = MF::Skip);

// Whether the forms of the kind take a map of their own here (RegisterFormItemsOf answers true
// for them); the other kinds are the receipt, PIT/OP and PIT/WZ with their text maps, and the
// kinds the engine's year does not have. Keep it in step with RegisterFormItemsOf: the
// position-number lookup relies on it.
bool HasOwnFieldMap(FormKind kind);

// The map that the forms of the kind run when they are made alone in a set (a PIT-36 or a
// PIT-37 by its kind), null for a kind without one.
const FieldMap* OwnFieldMapOf(FormKind kind);

} // namespace vimo::transfer::maps
