#pragma once

// The PIT-36-only parts a scale return made as a PIT-37 leaves for later (TPITSkala): which they
// are, how each is made, and the placeholder that keeps a part's place among the return's children
// until it is made. A part is made in the numbers kept for its nodes, so the return saves, loads
// and is walked exactly as if the part had been made with it.

#include "engine/core/FormNode.h"

#include <cstdint>
#include <span>

namespace vimo {

class TPITSkala;

// Keeps a part's place: no children, no value, no rule. It only notes that a calculation reached
// it, as it would have reached the part.
class TPITSkalaMiejsceCzesci : public TFormNode {
    VIMO_CLASS_NAME(TPITSkalaMiejsceCzesci)
    using TFormNode::TFormNode;
    void DoCalculate() override { FObliczone = true; }
    bool Obliczone() const noexcept { return FObliczone; }

private:
    bool FObliczone = false;
};

namespace pitskala_parts {

// The parts that may be left for later, in the order the return makes them: the named income
// sections (the return's members, read through its accessors while they may be absent), then the
// closing parts.
enum class TOdkladana : uint8_t {
    DodatkoweInformacje,
    DochodyDG,
    DochodyDSPR,
    DochodyNajem,
    DochodMaloletnichDzieci,
    StratyZLatUbieglychOpis,
    KwotyZwiekszajacePodstawe,
    ZryczPodDochArt44Ust1b,
    OdsetkiArt22eUst1Pkt4IUst2,
    NalezneZalArt44Ust1,
    NalezneZalArt44Ust1a1cI7,
    IloscPITB,
    Count
};

// Makes the part under AForm (appended to its children); a named section is put in its member.
TFormNode* Utworz(TPITSkala& AForm, TOdkladana APart);

// The number of nodes a part of that kind is made of: known from the start, and taken again
// from every part made whole (0: not known, the parts of that kind are made with the return).
int32_t LiczbaWezlow(TOdkladana APart) noexcept;
// The count known from the start.
int32_t ZnanaLiczbaWezlow(TOdkladana APart) noexcept;
void ZapamietajLiczbeWezlow(TOdkladana APart, int32_t ACount) noexcept;

// The fields of a part that the first choice of a new return calculates (they become result
// fields written by the calculation), as positions in the part's walk, the part itself first.
// The same for every person and kind of settlement; a part made later takes them so that it
// is saved as the part made with the return.
std::span<const uint16_t> ZnaneWynikiPierwszegoWyboru(TOdkladana APart) noexcept;
// Marks those fields of a part just made (AMade: the part's node).
void OznaczWynikiPierwszegoWyboru(TFormNode& AMade, TOdkladana APart);
// The fields of a part that a calculation of a PIT-37 writes though the part is switched off (they
// become result fields written by the calculation), as positions in the part's walk; a part made
// later in a return calculated before takes them (as result fields).
std::span<const uint16_t> ZnaneWynikiObliczenia(TOdkladana APart) noexcept;
void OznaczWynikiObliczenia(TFormNode& AMade, TOdkladana APart);
// True for the parts whose fields are marked so whether or not the first choice calculated the
// return (the switch of the parts reads them as the return is built, calculations on or off).
bool WynikiBezObliczen(TOdkladana APart) noexcept;

} // namespace pitskala_parts

} // namespace vimo
