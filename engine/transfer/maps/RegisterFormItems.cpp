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

} // namespace vimo::transfer::maps
