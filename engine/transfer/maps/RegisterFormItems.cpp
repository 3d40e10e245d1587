#include "engine/core/FormFieldsBasic.h"
#include "engine/transfer/maps/FormMaps.h"
#include "engine/transfer/maps/NodePath.h"

namespace vimo::transfer::maps {

bool RegisterPITSkalaItems(TFormNode& calcForm, TDataTransferForm& form) {
    // Neither choice set counts as a PIT-36.
    auto* pit37 = dynamic_cast<TPFLogiczne*>(
        NodePathResolver(calcForm, {}).node(u"PITSkala_CzymJestem.JestemPIT37"));
    if (!pit37 || !pit37->Value())
        return false;
    RunFieldMap(PIT37FieldMap(), calcForm, form, ContextOf(calcForm));
    return true;
}

void RegisterPITOItems(TFormNode& calcForm, TDataTransferForm& form) {
    RunFieldMap(PITOFieldMap(), calcForm, form, ContextOf(calcForm));
}

void RegisterPIT11Items(TFormNode& calcForm, TDataTransferForm& form) {
    RunFieldMap(PIT11FieldMap(), calcForm, form, ContextOf(calcForm));
}

void RegisterPITRItems(TFormNode& calcForm, TDataTransferForm& form) {
    RunFieldMap(PITRFieldMap(), calcForm, form, ContextOf(calcForm));
}

void RegisterPIT40A11AItems(TFormNode& calcForm, TDataTransferForm& form) {
    RunFieldMap(PIT40A11AFieldMap(), calcForm, form, ContextOf(calcForm));
}

void RegisterPIT8CItems(TFormNode& calcForm, TDataTransferForm& form) {
    RunFieldMap(PIT8CFieldMap(), calcForm, form, ContextOf(calcForm));
}

bool RegisterFormItemsOf(TFormNode& calcForm, TDataTransferForm& form) {
    const std::u16string_view kind = calcForm.ClassName();
    if (kind == u"TPITSkala")
        return RegisterPITSkalaItems(calcForm, form);
    if (kind == u"TPITO")
        RegisterPITOItems(calcForm, form);
    else if (kind == u"TPIT11")
        RegisterPIT11Items(calcForm, form);
    else if (kind == u"TPITR")
        RegisterPITRItems(calcForm, form);
    else if (kind == u"TPIT40A11A")
        RegisterPIT40A11AItems(calcForm, form);
    else if (kind == u"TPIT8C")
        RegisterPIT8CItems(calcForm, form);
    else
        return false;
    return true;
}

} // namespace vimo::transfer::maps
