#pragma once

// The PIT/DS annex: the income of one person from special branches of agricultural production,
// three branches run alone and three run jointly or in a partnership per annex. The first annex
// of a person's list totals the revenue and costs of every annex of the list; the returns read
// those totals there.

#include "engine/core/FilingFields.h"
#include "engine/core/FormFieldsBasic.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/IdentificationFields.h"
#include "engine/forms/annexbase/AnnexCountField.h"
#include "engine/forms/annexbase/PITSkalaAnnexList.h"

#include <array>

namespace vimo {

class TPITDS;
class TVimoDS;

#define VIMO_PITDS_FIELD(Name, Base)                                                               \
    class Name : public Base {                                                                     \
        VIMO_CLASS_NAME(Name)                                                                      \
        using Base::Base;                                                                          \
    };
VIMO_PITDS_FIELD(TPITDS_MiejsceProwadzeniaDSPRIndywid, TPFTekst)
VIMO_PITDS_FIELD(TPITDS_RodzajDSPRIndywid, TPFTekst)
VIMO_PITDS_FIELD(TPITDS_NrDSPRIndywid, TPFTekst)
VIMO_PITDS_FIELD(TPITDS_PrzychDSPRIndywid, TKwota2Nieujemna)
VIMO_PITDS_FIELD(TPITDS_KosztyDSPRIndywid, TKwota2Nieujemna)
VIMO_PITDS_FIELD(TPITDS_MiejsceProwadzeniaDSPRWspolLubSp, TPFTekst)
VIMO_PITDS_FIELD(TPITDS_RodzajDSPRWspolLubSp, TPFTekst)
VIMO_PITDS_FIELD(TPITDS_NrDSPRWspolLubSp, TPFTekst)
VIMO_PITDS_FIELD(TPITDS_PrzychDSPRWspolLubSp, TKwota2Nieujemna)
VIMO_PITDS_FIELD(TPITDS_KosztyDSPRWspolLubSp, TKwota2Nieujemna)
#undef VIMO_PITDS_FIELD

// The size of a branch: a negative one is reported.
class TPITDS_Rozmiar : public TPFNumeryczne {
public:
    using TPFNumeryczne::TPFNumeryczne;
    void CheckErrors() override;
};
class TPITDS_RozmiarDSPRIndywid : public TPITDS_Rozmiar {
    VIMO_CLASS_NAME(TPITDS_RozmiarDSPRIndywid)
    using TPITDS_Rozmiar::TPITDS_Rozmiar;
};
class TPITDS_RozmiarDSPRWspolLubSp : public TPITDS_Rozmiar {
    VIMO_CLASS_NAME(TPITDS_RozmiarDSPRWspolLubSp)
    using TPITDS_Rozmiar::TPITDS_Rozmiar;
};

// Revenue less costs, which may be negative; empty when both are.
class TPITDS_Roznica : public TKwota2 {
public:
    using TKwota2::TKwota2;
    void DoCalculate() override;
    TPFKwotowe* Przychod = nullptr;
    TPFKwotowe* Koszty = nullptr;
};
class TPITDS_DochodStrataDSPRIndywid : public TPITDS_Roznica {
    VIMO_CLASS_NAME(TPITDS_DochodStrataDSPRIndywid)
    using TPITDS_Roznica::TPITDS_Roznica;
};
class TPITDS_DochodStrataDSPRWspolLubSp : public TPITDS_Roznica {
    VIMO_CLASS_NAME(TPITDS_DochodStrataDSPRWspolLubSp)
    using TPITDS_Roznica::TPITDS_Roznica;
};
class TPITDS_DochodStrataDSPRPodatnika : public TPITDS_Roznica {
    VIMO_CLASS_NAME(TPITDS_DochodStrataDSPRPodatnika)
    using TPITDS_Roznica::TPITDS_Roznica;
};

// The person's share in percent, kept as typed: the parts are computed from the exact value.
class TPITDS_UdzialDSPRWspolLubSp : public TPFDouble {
    VIMO_CLASS_NAME(TPITDS_UdzialDSPRWspolLubSp)
    using TPFDouble::TPFDouble;
    double Digit() const override { return 1e-9; }
    void CheckErrors() override;
};

// The person's part of a joint amount: amount × share / 100 to four decimals, stored to the
// grosz; empty unless both are given.
class TPITDS_Czesc : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    TPFKwotowe* Zrodlo = nullptr;
    TPITDS_UdzialDSPRWspolLubSp* Udzial = nullptr;
};
class TPITDS_PrzychDSPRPodatnika : public TPITDS_Czesc {
    VIMO_CLASS_NAME(TPITDS_PrzychDSPRPodatnika)
    using TPITDS_Czesc::TPITDS_Czesc;
};
class TPITDS_KosztyDSPRPodatnika : public TPITDS_Czesc {
    VIMO_CLASS_NAME(TPITDS_KosztyDSPRPodatnika)
    using TPITDS_Czesc::TPITDS_Czesc;
};

// A branch run alone (part B).
class TPITDS_DaneDotyczaceDSPRIndywid : public TFormNode {
    VIMO_CLASS_NAME(TPITDS_DaneDotyczaceDSPRIndywid)
    using TFormNode::TFormNode;
    TPITDS_MiejsceProwadzeniaDSPRIndywid* PITDS_MiejsceProwadzeniaDSPRIndywid = nullptr;
    TPITDS_RodzajDSPRIndywid* PITDS_RodzajDSPRIndywid = nullptr;
    TPITDS_NrDSPRIndywid* PITDS_NrDSPRIndywid = nullptr;
    TPITDS_RozmiarDSPRIndywid* PITDS_RozmiarDSPRIndywid = nullptr;
    TPITDS_PrzychDSPRIndywid* PITDS_PrzychDSPRIndywid = nullptr;
    TPITDS_KosztyDSPRIndywid* PITDS_KosztyDSPRIndywid = nullptr;
    TPITDS_DochodStrataDSPRIndywid* PITDS_DochodStrataDSPRIndywid = nullptr;
    void InitializeChilds() override;
    void CheckErrors() override;
};

// A branch run jointly or in a partnership (part C).
class TPITDS_DaneDotyczaceDSPRWspolLubSp : public TFormNode {
    VIMO_CLASS_NAME(TPITDS_DaneDotyczaceDSPRWspolLubSp)
    using TFormNode::TFormNode;
    TPITDS_MiejsceProwadzeniaDSPRWspolLubSp* PITDS_MiejsceProwadzeniaDSPRWspolLubSp = nullptr;
    TPITDS_RodzajDSPRWspolLubSp* PITDS_RodzajDSPRWspolLubSp = nullptr;
    TPITDS_NrDSPRWspolLubSp* PITDS_NrDSPRWspolLubSp = nullptr;
    TPITDS_RozmiarDSPRWspolLubSp* PITDS_RozmiarDSPRWspolLubSp = nullptr;
    TPITDS_UdzialDSPRWspolLubSp* PITDS_UdzialDSPRWspolLubSp = nullptr;
    TPITDS_PrzychDSPRWspolLubSp* PITDS_PrzychDSPRWspolLubSp = nullptr;
    TPITDS_PrzychDSPRPodatnika* PITDS_PrzychDSPRPodatnika = nullptr;
    TPITDS_KosztyDSPRWspolLubSp* PITDS_KosztyDSPRWspolLubSp = nullptr;
    TPITDS_KosztyDSPRPodatnika* PITDS_KosztyDSPRPodatnika = nullptr;
    TPITDS_DochodStrataDSPRWspolLubSp* PITDS_DochodStrataDSPRWspolLubSp = nullptr;
    TPITDS_DochodStrataDSPRPodatnika* PITDS_DochodStrataDSPRPodatnika = nullptr;
    void InitializeChilds() override;
    void CheckErrors() override;
};

// D.25 and D.26: a total over every row of every annex of the list, on the first annex only; a
// later annex keeps what was typed and reports it.
class TPITDS_LacznaKwota : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    void CheckErrors() override;
    std::unique_ptr<TError> ValueNotEqualMessage() override;

protected:
    virtual bool Przychod() const = 0;
};
class TPITDS_LacznyPrzych : public TPITDS_LacznaKwota {
    VIMO_CLASS_NAME(TPITDS_LacznyPrzych)
    using TPITDS_LacznaKwota::TPITDS_LacznaKwota;

protected:
    bool Przychod() const override { return true; }
};
class TPITDS_LaczneKoszty : public TPITDS_LacznaKwota {
    VIMO_CLASS_NAME(TPITDS_LaczneKoszty)
    using TPITDS_LacznaKwota::TPITDS_LacznaKwota;

protected:
    bool Przychod() const override { return false; }
};

// D.27 and D.28 from the annex's own D.25 and D.26 (both 0.00 when they are equal).
class TPITDS_LacznyWynik : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;

protected:
    virtual bool Dochod() const = 0;
};
class TPITDS_LacznyDochod : public TPITDS_LacznyWynik {
    VIMO_CLASS_NAME(TPITDS_LacznyDochod)
    using TPITDS_LacznyWynik::TPITDS_LacznyWynik;

protected:
    bool Dochod() const override { return true; }
};
class TPITDS_LacznaStrata : public TPITDS_LacznyWynik {
    VIMO_CLASS_NAME(TPITDS_LacznaStrata)
    using TPITDS_LacznyWynik::TPITDS_LacznyWynik;

protected:
    bool Dochod() const override { return false; }
};

class TPITDS_Rok : public TRok {
    VIMO_CLASS_NAME(TPITDS_Rok)
    using TRok::TRok;
    int32_t Min() const override { return 0; }
};

class TPITDS_LacznaLiczbaPITDS : public TLacznaLiczbaZalacznikow {
    VIMO_CLASS_NAME(TPITDS_LacznaLiczbaPITDS)
    using TLacznaLiczbaZalacznikow::TLacznaLiczbaZalacznikow;
    void DoCalculate() override;

protected:
    TUserMsg NiePodano() const override;
    TUserMsg Niezgodna() const override;
};

class TPITDS : public TZalacznikKogoData {
    VIMO_CLASS_NAME(TPITDS)
    using TZalacznikKogoData::TZalacznikKogoData;
    static constexpr size_t kWiersze = 3;

    TDaneIdentyfikacyjneOsobyFizycznej* PITDS_DaneIdentyfikacyjne = nullptr;
    TPITDS_Rok* PITDS_Rok = nullptr;
    TPITDS_LacznaLiczbaPITDS* PITDS_LacznaLiczbaPITDS = nullptr;
    TPITDS_DaneDotyczaceDSPRIndywid* PITDS_DaneDotyczaceDSPRIndywid_1 = nullptr;
    TPITDS_DaneDotyczaceDSPRIndywid* PITDS_DaneDotyczaceDSPRIndywid_2 = nullptr;
    TPITDS_DaneDotyczaceDSPRIndywid* PITDS_DaneDotyczaceDSPRIndywid_3 = nullptr;
    TPITDS_DaneDotyczaceDSPRWspolLubSp* PITDS_DaneDotyczaceDSPRWspolLubSp_1 = nullptr;
    TPITDS_DaneDotyczaceDSPRWspolLubSp* PITDS_DaneDotyczaceDSPRWspolLubSp_2 = nullptr;
    TPITDS_DaneDotyczaceDSPRWspolLubSp* PITDS_DaneDotyczaceDSPRWspolLubSp_3 = nullptr;
    TPITDS_LacznyPrzych* PITDS_LacznyPrzych = nullptr;
    TPITDS_LaczneKoszty* PITDS_LaczneKoszty = nullptr;
    TPITDS_LacznyDochod* PITDS_LacznyDochod = nullptr;
    TPITDS_LacznaStrata* PITDS_LacznaStrata = nullptr;

    void InitializeChilds() override;
    bool BrakDanychUzytkownika() override { return TFormNode::BrakDanychUzytkownika(); }
    // The rows of parts B and C in the order of the form.
    std::array<TPITDS_DaneDotyczaceDSPRIndywid*, kWiersze> WierszeB() const {
        return {PITDS_DaneDotyczaceDSPRIndywid_1, PITDS_DaneDotyczaceDSPRIndywid_2,
                PITDS_DaneDotyczaceDSPRIndywid_3};
    }
    std::array<TPITDS_DaneDotyczaceDSPRWspolLubSp*, kWiersze> WierszeC() const {
        return {PITDS_DaneDotyczaceDSPRWspolLubSp_1, PITDS_DaneDotyczaceDSPRWspolLubSp_2,
                PITDS_DaneDotyczaceDSPRWspolLubSp_3};
    }
    // The list that holds the annex; nullptr outside one.
    TVimoDS* Lista() const;
    // Whether the annex stands first in its list, where the totals are computed.
    bool Pierwszy() const;
};

// The PIT/DS annexes of one person; any number of them.
class TVimoDS : public TPITSkalaAnnexList {
    VIMO_CLASS_NAME(TVimoDS)
    using TPITSkalaAnnexList::TPITSkalaAnnexList;
    virtual TPITDS* AddPITDS();
    TFormNode* AddItem() override { return AddPITDS(); }
    TPITDS* Item(int32_t Index) const noexcept { return static_cast<TPITDS*>(GetItem(Index)); }
};

} // namespace vimo
