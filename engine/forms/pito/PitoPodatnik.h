#pragma once

// Per-column access to the child relief of a PIT/O annex (the choices of the column and its
// claim of each child), as the data-transfer layer and the set's builders reach them.

#include "engine/core/KogoDane.h"

#include <cstdint>

namespace vimo {
class TPFLogiczne;
}

namespace vimo::pito {

class TPITO;
class TPITO_pp1UlgaNaDzieci_pod;
class TDochodMalzonkowWZwiazkuPrzezCalyRok;
class TDochodOsSamotnieWychowujacejDziecko;
class TDochodOsNiePozostajacejWZwiazku;
class TPITO_OdliczenieCalyRok;
class TPITO_PrzyslugOdliczenieZTytUlgiNaDzieci;
class TPITO_pp3UlgaNaDzieci_pod;
class TPITO_OdliczeniePITOsoby;

class TPITOPodatnik {
public:
    // Column 1 (the return owner's) when pPitPodatnik, else column 2.
    TPITOPodatnik(TPITO* pPIT, bool pPitPodatnik)
        : FPITO(pPIT), FKogoDane(pPitPodatnik ? kdPod : kdMal) {}

    TKogoDane KogoDane() const noexcept { return FKogoDane; }

    // 41a or 42a.
    TPITO_pp1UlgaNaDzieci_pod* PITO_pp1UlgaNaDzieci() const;
    // The items of 41c or 42c.
    TDochodMalzonkowWZwiazkuPrzezCalyRok* DochodMalzonkowWZwiazkuPrzezCalyRok() const;
    TDochodOsSamotnieWychowujacejDziecko* DochodOsSamotnieWychowujacejDziecko() const;
    TDochodOsNiePozostajacejWZwiazku* DochodOsNiePozostajacejWZwiazku() const;
    // In child section pSekcja (1..6): the whole-year box, the box of month pMiesiac (1..12) and
    // the entitled amount of the column; nullptr outside those ranges.
    TPITO_OdliczenieCalyRok* PITO_OdliczenieCalyRok(int32_t pSekcja) const;
    TPFLogiczne* PITO_OdliczenieMiesiac(int32_t pSekcja, int32_t pMiesiac) const;
    TPITO_PrzyslugOdliczenieZTytUlgiNaDzieci*
    PITO_PrzyslugOdliczenieZTytUlgiNaDzieci(int32_t pSekcja) const;

    // Empties the column's method, its income criterion and its claim of every child.
    void ClearFields();

private:
    TPITO_pp3UlgaNaDzieci_pod* Kryterium() const;
    TPITO_OdliczeniePITOsoby* Sekcja(int32_t pSekcja) const;

    TPITO* FPITO;
    TKogoDane FKogoDane;
};

} // namespace vimo::pito
