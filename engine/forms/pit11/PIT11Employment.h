/*
 * Declares the PIT-11 nodes where the user chooses between 50% and actual costs. TSPKraj holds the
 * domestic employment amounts and TSP works out costs and income from them, while TPrAutor keeps
 * the inputs and results of authors' rights in one node. TSP and TPrAutor each have a cost kind
 * and a row of actual costs, whose values are synchronised through the type and context strings
 * they return. The employment kind drives its row: Faktyczne proposes GornePoz, and a return to
 * Procentowe empties it again.
 */
#pragma once

// PIT-11 sections with a choice between lump-sum and actual costs: employment (positions 28 to
// 35d) and authors' rights (57 to 61d).

#include "engine/forms/pit11/PIT11Fields.h"

namespace vimo::pit11 {

// Each position gets a class of its own even where the base is the same, so a section's pointer to
// one amount cannot be assigned another by mistake. What the position accepts comes from the
// second argument alone.
VIMO_PIT11_FIELD(TPrzychodSPKraj, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TPrzychod50ProcKosztySPKraj, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TKoszty50ProcSPKraj, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TKosztyFaktSPKraj, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TKosztySPUstawoweKraj, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TKosztyImienneBiletyKraj, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TKosztySPIloscStosPracyKraj, TRodzajKosztSP)
VIMO_PIT11_FIELD(TKosztySPDodatekRozlakaKraj, TKosztyADodatekRozlaka)

VIMO_PIT11_FIELD(TPrzychodSP, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TPrzychod50ProcKosztySP, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TKosztySP, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TKoszty50ProcSP, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TDochodSP, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TDochodZwolnionySP, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TZaliczkaSP, TKwotaCNieujemna)

VIMO_PIT11_FIELD(TPrzychodPrAutor, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TPrzychodPrAutorKraj, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TPrzychodZKoszt50ProcPrAutor, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TPrzychodZKoszt50ProcPrAutorKraj, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TKoszty50ProcPrAutor, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TKoszty50ProcPrAutorKraj, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TKosztyFaktPrAutorKraj, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TDochodPrAutor, TKwota2Nieujemna)
VIMO_PIT11_FIELD(TZaliczkaPrAutor, TKwotaCNieujemna)

// The cost kinds 35c and 61c share one value across every PIT-11 of the person.
class TRodzajKosztowSynchronizowany : public upit::TRodzajKosztowFakt50Procent {
    using upit::TRodzajKosztowFakt50Procent::TRodzajKosztowFakt50Procent;

public:
    // Nodes that return the same string form one group. Both cost kinds inherit this one, so a
    // choice made in 35c also reaches 61c; overriding it in either subclass would part them.
    std::u16string SynchroTypes() override { return u"{7F8F4F61-EEA6-4FEC-AEFC-41BAB43290D3}"; }
    // Narrows the group to one person, so the spouse's forms in the same set keep their own
    // choice.
    std::u16string GetContextData() override { return upit::KontekstOsoby(this); }
};

class TRodzajStosKosztSP : public TRodzajKosztowSynchronizowany {
    VIMO_CLASS_NAME(TRodzajStosKosztSP)
    using TRodzajKosztowSynchronizowany::TRodzajKosztowSynchronizowany;
};

class TRodzajStosKosztPrAutor : public TRodzajKosztowSynchronizowany {
    VIMO_CLASS_NAME(TRodzajStosKosztPrAutor)
    using TRodzajKosztowSynchronizowany::TRodzajKosztowSynchronizowany;
};

class TWierszPrzychodKosztyZKosztamiFaktSP : public upit::TWierszNaFormKosztFakt {
    VIMO_CLASS_NAME(TWierszPrzychodKosztyZKosztamiFaktSP)
    using upit::TWierszNaFormKosztFakt::TWierszNaFormKosztFakt;
    // Differs from the string of the authors' rights row, so the two rows never exchange values,
    // although their cost kinds do.
    std::u16string SynchroTypes() override { return u"{92220B64-C966-4E86-8EBB-580CB83090D5}"; }
    std::u16string GetContextData() override { return upit::KontekstOsoby(this); }
};

class TWierszPrzychodKosztyZKosztamiFaktPrAutor : public upit::TWierszNaFormKosztFakt {
    VIMO_CLASS_NAME(TWierszPrzychodKosztyZKosztamiFaktPrAutor)
    using upit::TWierszNaFormKosztFakt::TWierszNaFormKosztFakt;
    std::u16string SynchroTypes() override { return u"{0EC0E95F-5442-48F6-8828-2C9C9699E89F}"; }
    std::u16string GetContextData() override { return upit::KontekstOsoby(this); }
};

class TSPKraj : public TFormNode {
    // No access specifier is written in this class, yet the tests read its fields directly, so
    // this macro has to leave the access public. A member placed above it would be private.
    VIMO_CLASS_NAME(TSPKraj)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
    void CheckErrors() override;

    TPrzychodSPKraj* PrzychodSP = nullptr;
    TPrzychod50ProcKosztySPKraj* Przychod50ProcKosztySPKraj = nullptr;
    // May reach half of Przychod50ProcKosztySPKraj but not pass it: with revenue of 2000.00,
    // 1000.00 is accepted and 1000.01 is reported.
    TKoszty50ProcSPKraj* Koszty50ProcSPKraj = nullptr;
    // Left out of the income: entering 300 here does not change DochodSP.
    TKosztyFaktSPKraj* KosztyFaktSPKraj = nullptr;
    TKosztySPUstawoweKraj* KosztUstawaSP = nullptr;
    TKosztyImienneBiletyKraj* KosztBiletySP = nullptr;
    TKosztySPIloscStosPracyKraj* IloscStosPracaSP = nullptr;
    TKosztySPDodatekRozlakaKraj* KosztDodatekRozlakaSP = nullptr;
};

class TSP : public TFormNode {
    VIMO_CLASS_NAME(TSP)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
    // The section's own values come after everything it reads is up to date.
    void CalculateStep() override;
    void DoCalculate() override;
    void CheckErrors() override;

    TPrzychodSP* PrzychodSP = nullptr;
    TPrzychod50ProcKosztySP* Przychod50ProcKosztySP = nullptr;
    TKosztySP* KosztySP = nullptr;
    TKoszty50ProcSP* Koszty50ProcSP = nullptr;
    // Never negative, and empty rather than zero when nothing was entered: 10000 less 1335 gives
    // 8665, while 1000 less 1500 gives 0.
    TDochodSP* DochodSP = nullptr;
    TDochodZwolnionySP* DochodZwolnionyOdPodatku = nullptr;
    TZaliczkaSP* ZaliczkaSP = nullptr;
    TWierszPrzychodKosztyZKosztamiFaktSP* WierszPrzychodKosztyZKosztamiFaktSP = nullptr;
    TRodzajStosKosztSP* RodzajStosKosztSP = nullptr;
};

class TPrAutor : public TFormNode {
    VIMO_CLASS_NAME(TPrAutor)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
    void DoCalculate() override;
    void CheckErrors() override;

    TPrzychodPrAutor* PrzychodPrAutor = nullptr;
    TPrzychodPrAutorKraj* PrzychodPrAutorKraj = nullptr;
    TPrzychodZKoszt50ProcPrAutor* PrzychodZKoszt50ProcPrAutor = nullptr;
    TPrzychodZKoszt50ProcPrAutorKraj* PrzychodZKoszt50ProcPrAutorKraj = nullptr;
    TKoszty50ProcPrAutor* Koszty50ProcPrAutor = nullptr;
    TKoszty50ProcPrAutorKraj* Koszty50ProcPrAutorKraj = nullptr;
    TKosztyFaktPrAutorKraj* KosztyFaktPrAutorKraj = nullptr;
    TRodzajStosKosztPrAutor* RodzajStosKosztPrAutor = nullptr;
    TWierszPrzychodKosztyZKosztamiFaktPrAutor* WierszPrzychodKosztyZKosztamiFaktPrAutor = nullptr;
    // Takes in both kinds of revenue: 1000 plus 500 less 10 of 50% costs gives 1490.
    TDochodPrAutor* DochodPrAutor = nullptr;
    TZaliczkaPrAutor* ZaliczkaPrAutor = nullptr;
};

} // namespace vimo::pit11
