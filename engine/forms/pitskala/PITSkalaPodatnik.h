#pragma once

// TPITSkalaPodatnik: the per-column view of a scale return over the extra child-relief refund
// section, through which the return empties all of a person's refund fields at once.

#include "engine/core/KogoDane.h"

namespace vimo {

class TPITSkala;
class TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciOsoby;
class TPIT36PIT37_SkladNaUbezpSpoleczIZdrow;
class TPIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod;
class TPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci;

class TPITSkalaPodatnik {
public:
    // True shows the first column (kdPod), False the second (kdMal).
    TPITSkalaPodatnik(TPITSkala* pPIT, bool pPitPodatnik)
        : FPIT(pPIT), FKogoDane(pPitPodatnik ? kdPod : kdMal) {}
    TKogoDane KogoDane() const noexcept { return FKogoDane; }

    TPIT36PIT37_SkladNaUbezpSpoleczIZdrow* PIT36PIT37_SkladNaUbezpSpoleczIZdrow() const;
    TPIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod*
    PIT36PIT37_RoznicaKwPrzyslOdliczAKwOdliczWZeznPod() const;
    TPIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci*
    PIT36PIT37_ppObliczKwDodatkZwrotUlgaNaDzieci() const;

    // Empties the column's refund fields: the contributions total, the difference and the
    // choice whether the program computes the refund.
    void ClearFields();

private:
    // The column's person section of the refund (nullptr before the return has its children).
    TPITSkala_DodatkowyZwrotZTytuluUlgiNaDzieciOsoby* Kolumna() const;

    TPITSkala* FPIT;
    TKogoDane FKogoDane;
};

} // namespace vimo
