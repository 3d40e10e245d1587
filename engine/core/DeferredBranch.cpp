#include "engine/core/DeferredBranch.h"

#include "engine/core/NodeCast.h"

#include <vector>

namespace vimo {

namespace {

// The places stand right under a form, and have no children.
void ZbierzMiejsca(TFormNode& AForm, std::vector<TMiejsceGalezi*>& AOut) {
    for (int32_t i = 0; i < AForm.ChildCount(); ++i)
        if (TFormNode* child = AForm.GetChilds(i); TMiejsceGalezi::MozeBycMiejscem(*child))
            if (auto* place = NodeCast<TMiejsceGalezi>(child))
                AOut.push_back(place);
}

} // namespace

void UtworzOdlozoneGalezie(TFormNode& ARoot) {
    // The places are found first: making a branch changes its parent's children.
    std::vector<TMiejsceGalezi*> places;
    ZbierzMiejsca(ARoot, places);
    for (TMiejsceGalezi* place : places)
        place->UtworzGalaz();
}

} // namespace vimo
