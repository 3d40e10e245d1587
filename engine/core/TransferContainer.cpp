/*
 * Keeps one builder function per kind of core node and runs it when such a node builds its
 * children, so a builder must be registered before that moment to have an effect.
 */
#include "engine/core/TransferContainer.h"

#include <array>

namespace vimo {

namespace {

// The enum value is the index and is not checked, so the size must grow with TWezelRozbudowywany.
// Slots start as nullptr, meaning no builder.
std::array<TBudowniczyDzieci, 2>& Budowniczowie() {
    static std::array<TBudowniczyDzieci, 2> builders{};
    return builders;
}

} // namespace

void RegisterBudowniczyDzieci(TWezelRozbudowywany AWezel, TBudowniczyDzieci ABudowniczy) {
    Budowniczowie()[static_cast<size_t>(AWezel)] = ABudowniczy;
}

void ZbudujDzieci(TWezelRozbudowywany AWezel, TFormNode* AParent) {
    if (TBudowniczyDzieci builder = Budowniczowie()[static_cast<size_t>(AWezel)])
        builder(AParent);
}

void TCzapa::InitializeChilds() {
    TFormNode::InitializeChilds();
    ZbudujDzieci(TWezelRozbudowywany::wrCzapa, this);
}

} // namespace vimo
