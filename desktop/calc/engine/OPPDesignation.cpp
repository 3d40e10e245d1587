/*
 * Keeps one process-wide register pointer, not owned here, and one shared settings object, and
 * decides from the tax due whether the designation is filled or taken back. Without a register,
 * names come back empty and no default is drawn.
 */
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
    // The register is keyed by the number alone; a stored text may carry blanks around it.
    while (!krs.empty() && krs.front() == u' ')
        krs.remove_prefix(1);
    while (!krs.empty() && krs.back() == u' ')
        krs.remove_suffix(1);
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
    // An empty draw leaves the default unset, so a later call tries again.
    d.DefaultKRS = registerSlot()->DrawRandomOPPKRS();
}

TOPPAutoFill OPPAutoFillAction(int64_t taxDue, std::u16string_view krsText,
                               std::u16string_view nameText, std::u16string_view defaultKRS,
                               std::u16string_view defaultName) {
    const bool blank = krsText.find_first_not_of(u' ') == std::u16string_view::npos;
    // Fill is returned even when defaultKRS is empty, so the caller must check that first. A tax
    // of 9999 (0.9999 zł) gives None.
    if (taxDue >= 10000 && blank)
        return TOPPAutoFill::Fill;
    if (taxDue == 0 && !defaultKRS.empty() && krsText == defaultKRS && nameText == defaultName)
        return TOPPAutoFill::Clear;
    return TOPPAutoFill::None;
}

void ClearOPPDesignation() {
    // Also turns AutoFill back on; the installed register stays.
    OPPDesignation() = TOPPDesignation{};
}

} // namespace vimo::calc
