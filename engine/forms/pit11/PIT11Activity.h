/*
 * Declares two section nodes in which revenue and costs exist twice, as a Kraj position and as a
 * section total. In simplified mode calculation carries the Kraj amounts into the totals, and
 * income follows from the totals. In TDzialOs the section does all the copying, while in TCzynSpol
 * the two revenue fields calculate themselves and the section copies only costs. Child pointers
 * are null until InitializeChilds has run.
 */
#pragma once

// PIT-11 sections of activity performed in person (art. 13 pkt 2, 4, 6-9; positions 49 to 52)
// and of social and civic duties (art. 13 pkt 5 and 6; positions 53 to 56, revenue from PIT-R).

#include "engine/forms/pit11/PIT11Fields.h"

namespace vimo::pit11 {

VIMO_PIT11_FIELD(TPIT11_RodzajDzialWykOs, TRodzajDzialWykOs)
VIMO_PIT11_FIELD(TPrzychodDzialOs, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TPrzychodDzialOsKraj, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TKosztyDzialOs, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TKosztyDzialOsKraj, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TKosztyFaktyczneDzialOsKraj, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TIloscStosPrawDzialOsKraj, TIloscStosPrawnych)
VIMO_PIT11_FIELD(TRodzajStosKosztDzialOsKraj, TRodzajKosztFakt20Procent)
VIMO_PIT11_FIELD(TDochodDzialOs, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TZaliczkaDzialOs, TKwotaCNieujemna)

VIMO_PIT11_FIELD(TPIT11_RodzajCzynnSpol, TRodzajCzynnSpol)
VIMO_PIT11_FIELD(TKosztyCzynnSpol, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TKosztyCzynnSpolKraj, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TKosztyFaktyczneCzynnSpolKraj, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TIloscStosPrawCzynnSpolKraj, TIloscStosPrawnych)
VIMO_PIT11_FIELD(TRodzajStosKosztCzynnSpolKraj, TRodzajKosztFakt20Procent)
VIMO_PIT11_FIELD(TDochodCzynnSpol, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TZaliczkaCzynnSpol, TKwotaCNieujemna)

// Position 53: the revenue of the first attached PIT-R.
class TPrzychodCzynnSpolKraj : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPrzychodCzynnSpolKraj)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    // Writes only in simplified mode, and clears the position when no PIT-R is attached.
    void DoCalculate() override;
    std::unique_ptr<TError> ValueNotEqualMessage() override;
};

// Total revenue of the civic duties section; in simplified mode it mirrors PrzychodCzynnSpolKraj,
// null included.
class TPrzychodCzynnSpol : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPrzychodCzynnSpol)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};

// True while at least one PIT-R is attached; recalculated in both modes.
class TCzynSpolPITRIstnieje : public TPFLogiczne {
    VIMO_CLASS_NAME(TCzynSpolPITRIstnieje)
    using TPFLogiczne::TPFLogiczne;
    void DoCalculate() override;
};

class TDzialOs : public TFormNode {
    VIMO_CLASS_NAME(TDzialOs)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
    void DoCalculate() override;
    void CheckErrors() override;

    TPIT11_RodzajDzialWykOs* RodzajDzialWykOs = nullptr;
    TPrzychodDzialOs* Przychod = nullptr;
    TPrzychodDzialOsKraj* PrzychodDzialOsKraj = nullptr;
    TKosztyDzialOs* KosztyUzyskaniaPrzychodu = nullptr;
    TKosztyDzialOsKraj* KosztyDzialOsKraj = nullptr;
    // Never enters KosztyUzyskaniaPrzychodu or Dochod; it is an error together with pkt 7 or 9.
    TKosztyFaktyczneDzialOsKraj* KosztyFaktyczneDzialOsKraj = nullptr;
    // Wanted for pkt 7 and 9, and an error when filled for pkt 2, 4, 6 or 8.
    TIloscStosPrawDzialOsKraj* IloscStosPrawDzialOsKraj = nullptr;
    // The reverse of the field above: wanted for pkt 2, 4, 6 and 8, an error for pkt 7 and 9.
    TRodzajStosKosztDzialOsKraj* RodzajStosKosztDzialOsKraj = nullptr;
    TDochodDzialOs* Dochod = nullptr;
    TZaliczkaDzialOs* ZaliczkaPobranaPrzezPlatnika = nullptr;
};

class TCzynSpol : public TFormNode {
    VIMO_CLASS_NAME(TCzynSpol)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
    void DoCalculate() override;
    void CheckErrors() override;

    TPIT11_RodzajCzynnSpol* RodzajCzynnSpol = nullptr;
    TPrzychodCzynnSpol* Przychod = nullptr;
    TPrzychodCzynnSpolKraj* PrzychodCzynnSpolKraj = nullptr;
    TCzynSpolPITRIstnieje* CzynSpolPITRIstnieje = nullptr;
    TKosztyCzynnSpol* KosztyUzyskaniaPrzychodu = nullptr;
    TKosztyCzynnSpolKraj* KosztyCzynnSpolKraj = nullptr;
    // Stays out of the income sum, as in TDzialOs; it is an error together with pkt 5.
    TKosztyFaktyczneCzynnSpolKraj* KosztyFaktyczneCzynnSpolKraj = nullptr;
    // Wanted for pkt 5, an error for pkt 6; RodzajStosKosztCzynnSpolKraj follows the opposite
    // rule.
    TIloscStosPrawCzynnSpolKraj* IloscStosPrawCzynnSpolKraj = nullptr;
    TRodzajStosKosztCzynnSpolKraj* RodzajStosKosztCzynnSpolKraj = nullptr;
    TDochodCzynnSpol* Dochod = nullptr;
    TZaliczkaCzynnSpol* ZaliczkaPobranaPrzezPlatnika = nullptr;
};

} // namespace vimo::pit11
