#include "engine/transfer/FieldMaps.h"

#include "engine/transfer/FormWrappers.h"
#include "engine/transfer/maps/FormMaps.h"

#include "engine/core/FormStructure.h"

namespace vimo::transfer {
namespace {

thread_local int tOwnMapsLeftOut = 0;

// The map of the calc form's kind where one is built (a PIT-36/PIT-37 return only as a
// PIT-37); positions the form does not hold yet are left out until their sections exist. The
// other kinds, and a PIT-36, keep the generic stand-in map.
void registerMapped(TDataTransferForm_& w, TFormularz* calc) {
    if (tOwnMapsLeftOut > 0 && maps::OwnFieldMapOf(w.kind()))
        return;
    if (calc && maps::RegisterFormItemsOf(*calc, w))
        return;
    RegisterGenericFieldMap(w, calc);
}

// The receipt, the 1 % designation and PITWZ: text items for the host, no calc form.
void registerTextOnly(TDataTransferForm_& w, TFormularz*) {
    maps::RegisterTextMap(maps::TextMapOf(w.kind()), w);
}

} // namespace

TOwnMapsLeftOut::TOwnMapsLeftOut() noexcept {
    ++tOwnMapsLeftOut;
}

TOwnMapsLeftOut::~TOwnMapsLeftOut() {
    --tOwnMapsLeftOut;
}

FieldMapProcedure FieldMapOf(FormKind kind) {
    if (!maps::TextMapOf(kind).empty())
        return &registerTextOnly;
    return &registerMapped;
}

} // namespace vimo::transfer
