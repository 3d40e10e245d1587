#pragma once

// Deductions from the tax of the return: per person the health contribution and the deductions
// carried over from PIT/O, for the return the housing reliefs of PIT/D, and the tax of a PIT-37
// after them.

#include "engine/forms/pitskala/PersonContainers.h"
#include "engine/forms/pitskala/SectionFields.h"

namespace vimo {

VIMO_PITSKALA_TYPED(TPIT36PIT37_ppSkladkaZdrowotna, TKwota2Nieujemna)

// The health contribution that reduces the tax: the taxpayer's column first, the spouse's (on a
// joint return) from what is left, neither above the tax.
class TPIT36PIT37_SkladkaZdrowotna : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36PIT37_SkladkaZdrowotna)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    TPIT36PIT37_ppSkladkaZdrowotna* PIT36PIT37_ppSkladkaZdrowotna = nullptr;
    void InitializeChilds() override;
    void DoCalculate() override;
};

class TPIT36PIT37_ZagraniczneSkladkaZdrowotna : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36PIT37_ZagraniczneSkladkaZdrowotna)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void CheckErrors() override;
};

// Deductions from tax of the person's column, taken from the PIT/O numbered 1 and cut to the tax
// left after both health contributions (and, for the spouse, the taxpayer's deductions).
class TPIT36PIT37_OdliczeniaOdPodatku : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36PIT37_OdliczeniaOdPodatku)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    void CheckErrors() override;
};

class TPIT36_OdliczeniaOdPodatkuOsoby : public TFormulKogoData {
    VIMO_CLASS_NAME(TPIT36_OdliczeniaOdPodatkuOsoby)
    using TFormulKogoData::TFormulKogoData;
    TPIT36PIT37_SkladkaZdrowotna* PIT36PIT37_SkladkaZdrowotna = nullptr;
    TPIT36PIT37_ZagraniczneSkladkaZdrowotna* PIT36PIT37_ZagraniczneSkladkaZdrowotna = nullptr;
    TPIT36PIT37_OdliczeniaOdPodatku* PIT36PIT37_OdliczeniaOdPodatku = nullptr;
    void InitializeChilds() override;
};

class TPIT36_OdliczeniaOdPodatkuMalzonkow
    : public TSekcjaMalzonkow<TPIT36_OdliczeniaOdPodatkuOsoby> {
    VIMO_CLASS_NAME(TPIT36_OdliczeniaOdPodatkuMalzonkow)
    using TSekcjaMalzonkow::TSekcjaMalzonkow;
    TPIT36_OdliczeniaOdPodatkuOsoby* GetOdliczeniaOdPodatku(TKogoDane K) const noexcept {
        return Kolumna(K);
    }
    TPIT36_OdliczeniaOdPodatkuOsoby* OdliczeniaOdPodatkuOsoby(TKogoDane K) const noexcept {
        return Osoby(K);
    }
};

// PIT-37: the tax less both persons' health contributions and deductions from tax.
class TPIT37_PodatekPoOdliczeniach : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT37_PodatekPoOdliczeniach)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};

// Written from the PIT/D annexes by the set.
VIMO_PITSKALA_TYPED(TPIT36PIT37_OdliczeniaMieszkanioweOdPodatku, TKwota2Nieujemna)

// The housing relief deducted in the tax year: no more than the tax left.
class TPIT36PIT37_UlgiMieszkDoOdliczOdPodatkuWRokuPodat : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36PIT37_UlgiMieszkDoOdliczOdPodatkuWRokuPodat)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};

// The housing relief left for the following years.
class TPIT36PIT37_UlgiMieszkDoOdliczeniaOdPodatkuWLatachNastepnych : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36PIT37_UlgiMieszkDoOdliczeniaOdPodatkuWLatachNastepnych)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};

class TPIT36_OdliczeniaOdPodatku : public TFormNode {
    VIMO_CLASS_NAME(TPIT36_OdliczeniaOdPodatku)
    using TFormNode::TFormNode;
    TPIT37_PodatekPoOdliczeniach* PIT37_PodatekPoOdliczeniach = nullptr;
    TPIT36PIT37_OdliczeniaMieszkanioweOdPodatku* PIT36PIT37_OdliczeniaMieszkanioweOdPodatku =
        nullptr;
    TPIT36PIT37_UlgiMieszkDoOdliczOdPodatkuWRokuPodat*
        PIT36PIT37_UlgiMieszkDoOdliczOdPodatkuWRokuPodat = nullptr;
    TPIT36PIT37_UlgiMieszkDoOdliczeniaOdPodatkuWLatachNastepnych*
        PIT36PIT37_UlgiMieszkDoOdliczeniaOdPodatkuWLatachNastepnych = nullptr;
    void InitializeChilds() override;
};

} // namespace vimo

namespace pitskala {

struct HealthDeduction {
    KwotaOpt value;
    bool capped = false;
};

// The taxpayer's column: the typed contribution, no more than the tax.
HealthDeduction healthContributionFirst(Kwota tax, KwotaOpt paid);
// The spouse's column: the typed contribution, no more than the tax less the first column.
HealthDeduction healthContributionSecond(Kwota tax, KwotaOpt first, KwotaOpt paid);
// A column's deductions from tax: the PIT/O annex's total, no more than what is left of the tax.
HealthDeduction taxDeductionFromAnnex(KwotaOpt left, KwotaOpt annex);

} // namespace pitskala
