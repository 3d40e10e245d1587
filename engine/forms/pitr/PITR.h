#pragma once

// PIT-R: the payer's information on amounts paid month by month for social and civic duties,
// with the tax-free parts. A form of its own in the set, or attached to a PIT-11 (TVimoR).

#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/YearBases.h"
#include "engine/forms/inforeturn/InfoReturnFields.h"

#include <array>

namespace vimo {

namespace pitr {

class TKwWyplaconaKraj : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TKwWyplaconaKraj)
    using TKwota2Nieujemna::TKwota2Nieujemna;
};

class TKwWolnaArt21Ust1Pkt16LitBKraj : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TKwWolnaArt21Ust1Pkt16LitBKraj)
    using TKwota2Nieujemna::TKwota2Nieujemna;
};

class TKwWolnaArt21Ust1Pkt17Kraj : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TKwWolnaArt21Ust1Pkt17Kraj)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void CheckErrors() override;
};

class TKwPoOdliczKwWolnychKraj : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TKwPoOdliczKwWolnychKraj)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};

// One month: what was paid, the two tax-free parts and what is left.
class TInforKwWyplMiesiacami : public TFormNode {
    VIMO_CLASS_NAME(TInforKwWyplMiesiacami)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
    void CheckErrors() override;

    TKwWyplaconaKraj* KwWyplaconaKraj = nullptr;
    TKwWolnaArt21Ust1Pkt16LitBKraj* KwWolnaArt21Ust1Pkt16LitBKraj = nullptr;
    TKwWolnaArt21Ust1Pkt17Kraj* KwWolnaArt21Ust1Pkt17Kraj = nullptr;
    TKwPoOdliczKwWolnychKraj* KwPoOdliczKwWolnychKraj = nullptr;
};

class TRazemKwPoOdliczKwWolnychKraj : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TRazemKwPoOdliczKwWolnychKraj)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};

} // namespace pitr

class TPITR : public TFormularzKogoData {
    VIMO_CLASS_NAME(TPITR)
    using TFormularzKogoData::TFormularzKogoData;
    void InitializeChilds() override;

    // The monthly checks apply to the simplified range only.
    bool Uproszczony();
    bool ZakresUproszczony() override { return Uproszczony(); }

    upit::TZakresPIT* Zakres = nullptr;
    upit::TRokPodatkowy* RokPodatkowy = nullptr;
    upit::TNazwaOpisPlatnika* NazwaOpisPlatnika = nullptr;
    upit::TDaneIdentOsFiz* DaneIdentOsFiz = nullptr;
    // January first.
    std::array<pitr::TInforKwWyplMiesiacami*, 12> InforKwWyplMiesiacami{};
    pitr::TRazemKwPoOdliczKwWolnychKraj* RazemKwPoOdliczKwWolnychKraj = nullptr;
};

// The PIT-R forms attached to a PIT-11, bound to the PIT-11's person.
class TVimoR : public TFormulDataListKogoData {
    VIMO_CLASS_NAME(TVimoR)
    using TFormulDataListKogoData::TFormulDataListKogoData;

    TPITR* AddPITR();
    TFormNode* AddItem() override { return AddPITR(); }
    using TFormulDataListKogoData::AddItem;
    // The attached form at Index (without bringing the list up to date).
    TPITR* PITR(int32_t Index) const { return static_cast<TPITR*>(GetItem(Index)); }
};

} // namespace vimo
