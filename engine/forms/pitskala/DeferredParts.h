#pragma once

// The PIT-36-only parts a scale return made as a PIT-37 leaves for later (TPITSkala): which they
// are, how each is made, and the stand-in that keeps a part's place among the return's children
// until it is made. A part is made in the numbers kept for its nodes, so the return saves, loads
// and is walked exactly as if the part had been made with it.

#include "engine/core/FormNode.h"

#include <cstdint>

namespace vimo {

class TPITSkala;

// Keeps a part's place: no children, no value, no rule.
class TPITSkalaMiejsceCzesci : public TFormNode {
    VIMO_CLASS_NAME(TPITSkalaMiejsceCzesci)
    using TFormNode::TFormNode;
};

namespace pitskala_parts {

// The parts that may be left for later, in the order the return makes them.
enum class TOdkladana : uint8_t {
    KwotyZwiekszajacePodstawe,
    ZryczPodDochArt44Ust1b,
    OdsetkiArt22eUst1Pkt4IUst2,
    NalezneZalArt44Ust1,
    NalezneZalArt44Ust1a1cI7,
    Count
};

// Makes the part under AForm (appended to its children).
TFormNode* Utworz(TPITSkala& AForm, TOdkladana APart);

// The number of nodes a part of that kind is made of: known from the start, and taken again
// from every part made whole (0: not known, the parts of that kind are made with the return).
int32_t LiczbaWezlow(TOdkladana APart) noexcept;
// The count known from the start.
int32_t ZnanaLiczbaWezlow(TOdkladana APart) noexcept;
void ZapamietajLiczbeWezlow(TOdkladana APart, int32_t ACount) noexcept;

} // namespace pitskala_parts

} // namespace vimo
