/*
 * Chooses the field map or text map that belongs to a form. Registration starts from a live form:
 * its class name selects a registrar, which runs a map over the tree. The lookups start from a
 * FormKind instead, touch no form and first require that the kind exists in the engine's year. A
 * kind with a field map therefore stands in three places, the name chain and two switches, and
 * these have to be extended together. PIT-36 and PIT-37 are separate kinds in the switches but
 * share the class TPITSkala, so only registration has to look inside the form to tell them apart.
 */
#include "engine/core/FormFieldsBasic.h"
#include "engine/core/NodeCast.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaChoices.h"
#include "engine/transfer/maps/FormMaps.h"
#include "engine/transfer/maps/NodePath.h"

namespace vimo::transfer::maps {

// Registers a scale form as PIT-37 or PIT-36, decided by the single choice JestemPIT37. The PIT-36
// choice is never read, so if both were set the form would still run as PIT-37.
bool RegisterPITSkalaItems(TFormNode& calcForm, TDataTransferForm& form, MF missing) {
    // Neither choice set counts as a PIT-36.
    // The form's own choice answers without indexing the whole tree by name.
    TPFLogiczne* pit37 = nullptr;
    // The direct way needs both the cast and the PITSkala_CzymJestem pointer; if either is null,
    // the same node is looked up by path. That resolver is a temporary which ends with its
    // statement, while pit37 is read afterwards, so the pointer has to refer to a node of the form
    // and not to something the resolver owns.
    if (auto* skala = NodeCast<TPITSkala>(&calcForm); skala && skala->PITSkala_CzymJestem)
        pit37 = NodeCast<TPFLogiczne>(skala->PITSkala_CzymJestem->JestemPIT37);
    else
        pit37 = NodeCast<TPFLogiczne>(
            NodePathResolver(calcForm, {}).node(u"PITSkala_CzymJestem.JestemPIT37"));
    // A choice node that was not found, or is not a TPFLogiczne, leaves pit37 null and counts the
    // same as an unset choice.
    const bool isPIT37 = pit37 && pit37->Value();
    // Both accessors give references, so the map is chosen without a copy and only the chosen
    // accessor is called.
    RunFieldMap(isPIT37 ? PIT37FieldMap() : PIT36FieldMap(), calcForm, form, ContextOf(calcForm),
                missing, ItemsMade::WhenAsked);
    // True means that the kind was handled; it says nothing about nodes that were missing.
    return true;
}

// This registrar and the four after it differ only in their map. Each passes ItemsMade::WhenAsked,
// as the scale form does, so a change of that mode has to cover all of them.
void RegisterPITOItems(TFormNode& calcForm, TDataTransferForm& form, MF missing) {
    RunFieldMap(PITOFieldMap(), calcForm, form, ContextOf(calcForm), missing, ItemsMade::WhenAsked);
}

void RegisterPIT11Items(TFormNode& calcForm, TDataTransferForm& form, MF missing) {
    RunFieldMap(PIT11FieldMap(), calcForm, form, ContextOf(calcForm), missing,
                ItemsMade::WhenAsked);
}

void RegisterPITRItems(TFormNode& calcForm, TDataTransferForm& form, MF missing) {
    RunFieldMap(PITRFieldMap(), calcForm, form, ContextOf(calcForm), missing, ItemsMade::WhenAsked);
}

void RegisterPIT40A11AItems(TFormNode& calcForm, TDataTransferForm& form, MF missing) {
    RunFieldMap(PIT40A11AFieldMap(), calcForm, form, ContextOf(calcForm), missing,
                ItemsMade::WhenAsked);
}

void RegisterPIT8CItems(TFormNode& calcForm, TDataTransferForm& form, MF missing) {
    RunFieldMap(PIT8CFieldMap(), calcForm, form, ContextOf(calcForm), missing,
                ItemsMade::WhenAsked);
}

// Registers the items of whichever form is given and returns false, with nothing registered, when
// its class has no branch. Names are compared whole, so TPIT28 does not catch TPIT28A and the
// order of the branches does not matter. A class derived from a listed one is not recognised
// unless its ClassName is listed too. Unlike the lookups below, this does not test the engine's
// year.
bool RegisterFormItemsOf(TFormNode& calcForm, TDataTransferForm& form, MF missing) {
    const std::u16string_view kind = calcForm.ClassName();
    if (kind == u"TPITSkala")
        return RegisterPITSkalaItems(calcForm, form, missing);
    if (kind == u"TPITO")
        RegisterPITOItems(calcForm, form, missing);
    else if (kind == u"TPIT11")
        RegisterPIT11Items(calcForm, form, missing);
    else if (kind == u"TPITR")
        RegisterPITRItems(calcForm, form, missing);
    else if (kind == u"TPIT40A11A")
        RegisterPIT40A11AItems(calcForm, form, missing);
    else if (kind == u"TPIT8C")
        RegisterPIT8CItems(calcForm, form, missing);
    else if (kind == u"TPITB")
        RegisterPITBItems(calcForm, form, missing);
    else if (kind == u"TPITD")
        RegisterPITDItems(calcForm, form, missing);
    else if (kind == u"TPIT2K")
        RegisterPIT2KItems(calcForm, form, missing);
    else if (kind == u"TORDZU")
        RegisterORDZUItems(calcForm, form, missing);
    else if (kind == u"TSSER")
        RegisterSSERItems(calcForm, form, missing);
    else if (kind == u"TSSERA")
        RegisterSSERAItems(calcForm, form, missing);
    else if (kind == u"TSSEA")
        RegisterSSEAItems(calcForm, form, missing);
    else if (kind == u"TPITZG")
        RegisterPITZGItems(calcForm, form, missing);
    else if (kind == u"TPITDS")
        RegisterPITDSItems(calcForm, form, missing);
    else if (kind == u"TPITBR")
        RegisterPITBRItems(calcForm, form, missing);
    else if (kind == u"TPITZ")
        RegisterPITZItems(calcForm, form, missing);
    else if (kind == u"TPIT28")
        RegisterPIT28Items(calcForm, form, missing);
    else if (kind == u"TPIT28A")
        RegisterPIT28AItems(calcForm, form, missing);
    else if (kind == u"TPIT28B")
        RegisterPIT28BItems(calcForm, form, missing);
    else if (kind == u"TPIT36L")
        RegisterPIT36LItems(calcForm, form, missing);
    else if (kind == u"TPIT38")
        RegisterPIT38Items(calcForm, form, missing);
    else if (kind == u"TPIT39")
        RegisterPIT39Items(calcForm, form, missing);
    else if (kind == u"TPITM")
        RegisterPITMItems(calcForm, form, missing);
    else if (kind == u"TSPRMT")
        RegisterSPRMTItems(calcForm, form, missing);
    else if (kind == u"TPIT16A")
        RegisterPIT16AItems(calcForm, form, missing);
    else if (kind == u"TPIT19A")
        RegisterPIT19AItems(calcForm, form, missing);
    else if (kind == u"TPITCFC")
        RegisterPITCFCItems(calcForm, form, missing);
    else if (kind == u"TZAP3")
        RegisterZAP3Items(calcForm, form, missing);
    else if (kind == u"TUSP1" || kind == u"TUSP2" || kind == u"TUSP4")
        RegisterUSPWItems(calcForm, form, missing);
    else
        return false;
    return true;
}

// Answers whether OwnFieldMapOf would give a map, without calling the accessors that build maps on
// first use. Both switches must list the same kinds, or a caller that trusts a true answer here
// would receive a null pointer there.
bool HasOwnFieldMap(FormKind kind) {
    if (!KindInEngineYear(kind))
        return false;
    switch (kind) {
    case FormKind::PIT36:
    case FormKind::PIT37:
    case FormKind::PITO:
    case FormKind::PIT11:
    case FormKind::PITR:
    case FormKind::PIT40A11A:
    case FormKind::PIT8C:
    case FormKind::PITB:
    case FormKind::PITD:
    case FormKind::PIT2K:
    case FormKind::ORDZU:
    case FormKind::SSER:
    case FormKind::SSERA:
    case FormKind::SSEA:
    case FormKind::PITZG:
    case FormKind::PITDS:
    case FormKind::PITBR:
    case FormKind::PITZ:
    case FormKind::PIT28:
    case FormKind::PIT28A:
    case FormKind::PIT28B:
    case FormKind::PIT36L:
    case FormKind::PIT38:
    case FormKind::PIT39:
    case FormKind::PITM:
    case FormKind::SPRMT:
    case FormKind::PIT16A:
    case FormKind::PIT19A:
    case FormKind::PITCFC:
    case FormKind::ZAP3:
    case FormKind::USP1:
    case FormKind::USP2:
    case FormKind::USP4:
        return true;
    default:
        return false;
    }
}

// The pointer is borrowed: the maps belong to their accessors and must not be deleted. Null covers
// both a kind outside the engine's year and one without a field map.
const FieldMap* OwnFieldMapOf(FormKind kind) {
    if (!KindInEngineYear(kind))
        return nullptr;
    switch (kind) {
    case FormKind::PIT36:
        return &PIT36FieldMap();
    case FormKind::PIT37:
        return &PIT37FieldMap();
    case FormKind::PITO:
        return &PITOFieldMap();
    case FormKind::PIT11:
        return &PIT11FieldMap();
    case FormKind::PITR:
        return &PITRFieldMap();
    case FormKind::PIT40A11A:
        return &PIT40A11AFieldMap();
    case FormKind::PIT8C:
        return &PIT8CFieldMap();
    case FormKind::PITB:
        return &PITBFieldMap();
    case FormKind::PITD:
        return &PITDFieldMap();
    case FormKind::PIT2K:
        return &PIT2KFieldMap();
    case FormKind::ORDZU:
        return &ORDZUFieldMap();
    case FormKind::SSER:
        return &SSERFieldMap();
    case FormKind::SSERA:
        return &SSERAFieldMap();
    case FormKind::SSEA:
        return &SSEAFieldMap();
    case FormKind::PITZG:
        return &PITZGFieldMap();
    case FormKind::PITDS:
        return &PITDSFieldMap();
    case FormKind::PITBR:
        return &PITBRFieldMap();
    case FormKind::PITZ:
        return &PITZFieldMap();
    case FormKind::PIT28:
        return &PIT28FieldMap();
    case FormKind::PIT28A:
        return &PIT28AFieldMap();
    case FormKind::PIT28B:
        return &PIT28BFieldMap();
    case FormKind::PIT36L:
        return &PIT36LFieldMap();
    case FormKind::PIT38:
        return &PIT38FieldMap();
    case FormKind::PIT39:
        return &PIT39FieldMap();
    case FormKind::PITM:
        return &PITMFieldMap();
    case FormKind::SPRMT:
        return &SPRMTFieldMap();
    case FormKind::PIT16A:
        return &PIT16AFieldMap();
    case FormKind::PIT19A:
        return &PIT19AFieldMap();
    case FormKind::PITCFC:
        return &PITCFCFieldMap();
    case FormKind::ZAP3:
        return &ZAP3FieldMap();
    // The three USP kinds share one map, so the result does not tell which of them was asked for.
    case FormKind::USP1:
    case FormKind::USP2:
    case FormKind::USP4:
        return &USPWFieldMap();
    default:
        return nullptr;
    }
}

// The three kinds with text maps are absent from the field map switches, so HasOwnFieldMap is
// false for them. An empty span stands for a wrong year as well as for an unlisted kind, and a
// loop over it simply does nothing.
std::span<const TextMapEntry> TextMapOf(FormKind kind) {
    if (!KindInEngineYear(kind))
        return {};
    switch (kind) {
    case FormKind::UPOA:
        return UPOATextMap();
    case FormKind::PITOP:
        return PITOPTextMap();
    case FormKind::PITWZ:
        return PITWZTextMap();
    default:
        return {};
    }
}

} // namespace vimo::transfer::maps
