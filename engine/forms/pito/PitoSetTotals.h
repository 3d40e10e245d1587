#pragma once

// Person totals the set of forms keeps over the PIT/O annexes of all its returns: the IKZE
// payments (capped per person by law), the internet relief (one yearly limit per person) and
// the individual amount of the child relief. The legal limits apply to the person, not to one
// annex, so the messages go on the set itself.

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/PersonNodes.h"

namespace vimo {
class TZestawFormularzy;
}

namespace vimo::pito {

// What a PIT-36L gives the set's IKZE total (the return answers it; it has no PIT/O list).
class TPITOZrodloIKZE {
public:
    // PIT36L_WplatyNaKontoIKZE.
    virtual TPFKwotowe* PITOWplatyNaIKZE() = 0;
    // The date of birth of the return's person (nullptr: none on the return).
    virtual TPFData* PITODataUrodzenia() = 0;

protected:
    ~TPITOZrodloIKZE() = default;
};

class TWplatyNaIKZEOgolem : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TWplatyNaIKZEOgolem)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    bool ZmiennaFormularza() const override { return true; }
    void DoCalculate() override;
    void CheckErrors() override;
};

class TWplatyNaIKZEOgolemOsoby : public TFormulKogoData {
    VIMO_CLASS_NAME(TWplatyNaIKZEOgolemOsoby)
    using TFormulKogoData::TFormulKogoData;
    void InitializeChilds() override;
    TWplatyNaIKZEOgolem* WplatyNaIKZEOgolem = nullptr;
};

class TWplatyNaIKZEOgolemMalzonkow : public TFormNode {
    VIMO_CLASS_NAME(TWplatyNaIKZEOgolemMalzonkow)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
    TWplatyNaIKZEOgolemOsoby* GetWplatyNaIKZEOgolem(TKogoDane AKogo) const;
    TWplatyNaIKZEOgolemOsoby* Podatnik = nullptr;
    TWplatyNaIKZEOgolemOsoby* Malzonek = nullptr;
};

class TUlgaInternetowaDoOdliczeniaOgolem : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TUlgaInternetowaDoOdliczeniaOgolem)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    void CheckErrors() override;
    std::u16string GetContextData() override;
    bool ZmiennaFormularza() const override { return true; }
};

class TUlgaInternetowaDoOdliczeniaOgolemOsoby : public TFormulKogoData {
    VIMO_CLASS_NAME(TUlgaInternetowaDoOdliczeniaOgolemOsoby)
    using TFormulKogoData::TFormulKogoData;
    void InitializeChilds() override;
    TUlgaInternetowaDoOdliczeniaOgolem* UlgaInternetowaDoOdliczeniaOgolem = nullptr;
};

class TUlgaInternetowaDoOdliczeniaOgolemMalzonkow : public TFormNode {
    VIMO_CLASS_NAME(TUlgaInternetowaDoOdliczeniaOgolemMalzonkow)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
    TUlgaInternetowaDoOdliczeniaOgolemOsoby*
    GetUlgaInternetowaDoOdliczeniaOgolem(TKogoDane AKogo) const;
    TUlgaInternetowaDoOdliczeniaOgolemOsoby* Podatnik = nullptr;
    TUlgaInternetowaDoOdliczeniaOgolemOsoby* Malzonek = nullptr;
};

// Written by the set's joint child relief; only a value from outside survives its own rule.
class TIndywidualnaKwUlgiNaDzieci : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TIndywidualnaKwUlgiNaDzieci)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    bool ZmiennaFormularza() const override { return true; }
};

class TIndywidualnaKwUlgiNaDzieciOsoby : public TFormulKogoData {
    VIMO_CLASS_NAME(TIndywidualnaKwUlgiNaDzieciOsoby)
    using TFormulKogoData::TFormulKogoData;
    void InitializeChilds() override;
    TIndywidualnaKwUlgiNaDzieci* IndywidualnaKwUlgiNaDzieci = nullptr;
};

class TIndywidualnaKwUlgiNaDzieciMalzonkow : public TFormNode {
    VIMO_CLASS_NAME(TIndywidualnaKwUlgiNaDzieciMalzonkow)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
    TIndywidualnaKwUlgiNaDzieciOsoby* GetIndywidualnaKwUlgiNaDzieci(TKogoDane AKogo) const;
    TIndywidualnaKwUlgiNaDzieciOsoby* Podatnik = nullptr;
    TIndywidualnaKwUlgiNaDzieciOsoby* Malzonek = nullptr;
};

// Spouses filing separately keep method 3 of the child relief (41a of the first PIT/O of each
// PIT-36/PIT-37) in step, since it assumes both returns are known: the method typed last on one
// return goes to the other, and leaving method 3 on one takes the other to method 2.
class TSynchronizacjaSposobuObliczaniaUlgiNaDzieciPrzyRozliczeniuOsobnym : public TFormNode {
    VIMO_CLASS_NAME(TSynchronizacjaSposobuObliczaniaUlgiNaDzieciPrzyRozliczeniuOsobnym)
    using TFormNode::TFormNode;
    void DoCalculate() override;
};

// Spouses filing separately share one answer to the half-split of the common child relief
// (41b of the first PIT/O of each PIT-36/PIT-37): the answer typed last goes to the other.
class TSynchronizacjaPITO_pp2UlgaNaDzieci : public TFormNode {
    VIMO_CLASS_NAME(TSynchronizacjaPITO_pp2UlgaNaDzieci)
    using TFormNode::TFormNode;
    void DoCalculate() override;
};

// The set's totals, found among its children (nullptr when the set was made without them).
TWplatyNaIKZEOgolemMalzonkow* WplatyNaIKZEOgolem(TZestawFormularzy& ASet);
TUlgaInternetowaDoOdliczeniaOgolemMalzonkow*
UlgaInternetowaDoOdliczeniaOgolem(TZestawFormularzy& ASet);
TIndywidualnaKwUlgiNaDzieciMalzonkow* IndywidualnaKwUlgiNaDzieci(TZestawFormularzy& ASet);
class TPITO_KwWspolnaUlgaNaDzieci;
TPITO_KwWspolnaUlgaNaDzieci* KwWspolnaUlgaNaDzieci(TZestawFormularzy& ASet);

// Makes every set created from now on hold these totals.
void RejestrujSumyZestawuPITO();

} // namespace vimo::pito
