#include "desktop/calc/engine/OPPDesignation.h"

namespace vimo::calc {

namespace {
IOPPRegister*& registerSlot() {
    static IOPPRegister* reg = nullptr;
    return reg;
}
} // namespace

void SetOPPRegister(IOPPRegister* reg) {
    registerSlot() = reg;
}

std::u16string GetOPPNameByKRS(std::u16string_view krs) {
    if (krs.empty() || !registerSlot())
        return {};
    return registerSlot()->GetOPPNameByKRS(krs);
}

TOPPDesignation& OPPDesignation() {
    static TOPPDesignation d;
    return d;
}

void DrawDefaultOPPKRS() {
    TOPPDesignation& d = OPPDesignation();
    if (d.NoRandomDraw || !d.DefaultKRS.empty() || !registerSlot())
        return;
    d.DefaultKRS = registerSlot()->DrawRandomOPPKRS();
}

void ClearOPPDesignation() {
    OPPDesignation() = TOPPDesignation{};
}

} // namespace vimo::calc
