#include "engine/transfer/FieldMaps.h"

#include "engine/transfer/FormWrappers.h"
#include "engine/transfer/maps/FormMaps.h"

#include "engine/core/FormStructure.h"
#include "platform/AppLogFile.h"

#include <cassert>

namespace vimo::transfer {
namespace {

thread_local int tOwnMapsLeftOut = 0;

// The map of the calc form's kind (a PIT-36/PIT-37 return by its kind). Every kind has its map:
// a calc form of a class without one is a programming error, which stops a debug build here; a
// release build registers nothing and leaves the reason among the form's messages and in the
// log, so the host gets a form without items and a text to show.
void registerMapped(TDataTransferForm_& w, TFormularz* calc) {
    if (tOwnMapsLeftOut > 0 && maps::OwnFieldMapOf(w.kind()))
        return;
    if (calc && maps::RegisterFormItemsOf(*calc, w))
        return;
    const std::u16string text =
        u"Brak mapy pól formularza " + kindSymbol(w.kind()) +
        (calc ? u" (klasa " + std::u16string(calc->ClassName()) + u")" : std::u16string()) + u".";
    AppendAppLogLine(text);
    assert(!"a form class without a field map");
    if (calc)
        calc->AddErrText(errHigh, text);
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
