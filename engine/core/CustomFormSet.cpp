/*
 * Answers whether spouses settle, jointly or separately, and marks a new set of forms as such.
 */
#include "engine/core/CustomFormSet.h"

namespace vimo {

// An item not yet created counts as not chosen, hence the pointer test before each Value().
bool TCustomRodzajRozliczenia::RozliczenieMalzonkow() {
    return (RozliczenieMalzonkowRazem && RozliczenieMalzonkowRazem->Value()) ||
           (RozliczenieMalzonkowOsobno && RozliczenieMalzonkowOsobno->Value());
}

TCustomZestawFormularzy::TCustomZestawFormularzy(TFormNode* AParent, bool AEnabled,
                                                 std::u16string ACaption)
    : TFormulDataList(AParent, AEnabled, std::move(ACaption)) {
    FHasRegisterChanges = true;
    FNodeKind = TNodeKind::nkFormSet;
}

} // namespace vimo
