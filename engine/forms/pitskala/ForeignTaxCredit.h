#pragma once

// Tax paid abroad under the proportional method (PIT-36): the person's foreign income and the
// tax paid on it, typed or carried over from part B of the person's PIT/ZG annexes, and the part
// of the Polish tax that falls on that income, which caps the deduction.

#include "engine/forms/pitskala/ForeignIncomeProgression.h"

namespace vimo {

class TPITSkala;

// An amount of the proportional tree: a working variable of a PIT-36.
class TKwotaMetProporcjon : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    bool ZmiennaFormularza() const override;
};

#define VIMO_METPROPORCJON_LEAF(Name)                                                              \
    class Name : public TKwotaMetProporcjon {                                                      \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TKwotaMetProporcjon::TKwotaMetProporcjon;                                            \
    };
VIMO_METPROPORCJON_LEAF(TPIT36_ZagranicaPrzychodSPMetProporcjon)
VIMO_METPROPORCJON_LEAF(TPIT36_ZagranicaKosztySPKwMetProporcjon)
VIMO_METPROPORCJON_LEAF(TPIT36_ZagranicaKosztySPBiletyMetProporcjon)
VIMO_METPROPORCJON_LEAF(TPIT36_ZagranicaKosztySPAutorskieMetProporcjon)
VIMO_METPROPORCJON_LEAF(TPIT36_ZagranicaPrzychodSP50ProcMetProporcjon)
VIMO_METPROPORCJON_LEAF(TPIT36_Zagranica50ProcKosztySPMetProporcjon)
VIMO_METPROPORCJON_LEAF(TPIT36_ZagranicaDochodDzialOsobMetProporcjon)
VIMO_METPROPORCJON_LEAF(TPIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProporcjon)
VIMO_METPROPORCJON_LEAF(TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProporcjon)
VIMO_METPROPORCJON_LEAF(TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProporcjon)
VIMO_METPROPORCJON_LEAF(TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt9KwMetProporcjon)
VIMO_METPROPORCJON_LEAF(TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt2i4i6i8KwMetProporcjon)
#undef VIMO_METPROPORCJON_LEAF

// Foreign income of one source from the foreign parts of the person's PIT-36 income row.
class TDochodZagrMetProporcjon : public TKwotaMetProporcjon {
public:
    using TKwotaMetProporcjon::TKwotaMetProporcjon;
    void DoCalculate() override;

protected:
    // Revenue and cost parts of the source for the person of the node.
    virtual void Parts(TPITSkala* AForm, TKogoDane AKogo, std::vector<TPFKwotowe*>& ARevenue,
                       std::vector<TPFKwotowe*>& ACosts) = 0;
};

#define VIMO_METPROPORCJON_SOURCE(Name)                                                            \
    class Name : public TDochodZagrMetProporcjon {                                                 \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TDochodZagrMetProporcjon::TDochodZagrMetProporcjon;                                  \
                                                                                                   \
    protected:                                                                                     \
        void Parts(TPITSkala* AForm, TKogoDane AKogo, std::vector<TPFKwotowe*>& ARevenue,          \
                   std::vector<TPFKwotowe*>& ACosts) override;                                     \
    };
VIMO_METPROPORCJON_SOURCE(TPIT36_ZagranicaDochodDGMetProporcjon)
VIMO_METPROPORCJON_SOURCE(TPIT36_ZagranicaDochodNajemMetProporcjon)
VIMO_METPROPORCJON_SOURCE(TPIT36_ZagranicaDochodPrawaAutorskieMetProporcjon)
VIMO_METPROPORCJON_SOURCE(TPIT36_ZagranicaDochodEmerytRentMetProporcjon)
VIMO_METPROPORCJON_SOURCE(TPIT36_ZagranicaDochodPozostaleInneZrodlaMetProporcjon)
#undef VIMO_METPROPORCJON_SOURCE

// ---- employment ----
class TPIT36_ZagranicaKosztySPIloscSPMetProporcjon : public TPIT36_IloscStosunkowPracy {
    VIMO_CLASS_NAME(TPIT36_ZagranicaKosztySPIloscSPMetProporcjon)
    using TPIT36_IloscStosunkowPracy::TPIT36_IloscStosunkowPracy;
};
class TPIT36_ZagranicaKosztySPInfoDojazdMetProporcjon : public TPIT36_InfoDojazd {
    VIMO_CLASS_NAME(TPIT36_ZagranicaKosztySPInfoDojazdMetProporcjon)
    using TPIT36_InfoDojazd::TPIT36_InfoDojazd;
};
class TPIT36_ZagranicaKosztySPDodatekZaRozlakeMetProporcjon : public TPIT36_DodatekZaRozlake {
    VIMO_CLASS_NAME(TPIT36_ZagranicaKosztySPDodatekZaRozlakeMetProporcjon)
    using TPIT36_DodatekZaRozlake::TPIT36_DodatekZaRozlake;
};

class TPIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProporcjon : public TFormNode {
    VIMO_CLASS_NAME(TPIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProporcjon)
    using TFormNode::TFormNode;
    TPIT36_ZagranicaKosztySPIloscSPMetProporcjon* PIT36_ZagranicaKosztySPIloscSPMetProporcjon =
        nullptr;
    TPIT36_ZagranicaKosztySPInfoDojazdMetProporcjon*
        PIT36_ZagranicaKosztySPInfoDojazdMetProporcjon = nullptr;
    TPIT36_ZagranicaKosztySPDodatekZaRozlakeMetProporcjon*
        PIT36_ZagranicaKosztySPDodatekZaRozlakeMetProporcjon = nullptr;
    void InitializeChilds() override;
};

class TPIT36_ZagranicaKosztySPKwPoLimicieMetProporcjon : public TKwotaMetProporcjon {
    VIMO_CLASS_NAME(TPIT36_ZagranicaKosztySPKwPoLimicieMetProporcjon)
    using TKwotaMetProporcjon::TKwotaMetProporcjon;
    void DoCalculate() override;
};

class TPIT36_ZagranicaSPBezAutors50ProcProporcjon : public TFormNode {
    VIMO_CLASS_NAME(TPIT36_ZagranicaSPBezAutors50ProcProporcjon)
    using TFormNode::TFormNode;
    TPIT36_ZagranicaPrzychodSPMetProporcjon* PIT36_ZagranicaPrzychodSPMetProporcjon = nullptr;
    TPIT36_ZagranicaKosztySPKwMetProporcjon* PIT36_ZagranicaKosztySPKwMetProporcjon = nullptr;
    TPIT36_ZagranicaKosztySPKwPoLimicieMetProporcjon*
        PIT36_ZagranicaKosztySPKwPoLimicieMetProporcjon = nullptr;
    TPIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProporcjon*
        PIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProporcjon = nullptr;
    TPIT36_ZagranicaKosztySPBiletyMetProporcjon* PIT36_ZagranicaKosztySPBiletyMetProporcjon =
        nullptr;
    TPIT36_ZagranicaKosztySPAutorskieMetProporcjon* PIT36_ZagranicaKosztySPAutorskieMetProporcjon =
        nullptr;
    void InitializeChilds() override;
};

class TPIT36_ZagranicaSPZAutors50ProcMetProporcjon : public TFormNode {
    VIMO_CLASS_NAME(TPIT36_ZagranicaSPZAutors50ProcMetProporcjon)
    using TFormNode::TFormNode;
    TPIT36_ZagranicaPrzychodSP50ProcMetProporcjon* PIT36_ZagranicaPrzychodSP50ProcMetProporcjon =
        nullptr;
    TPIT36_Zagranica50ProcKosztySPMetProporcjon* PIT36_Zagranica50ProcKosztySPMetProporcjon =
        nullptr;
    void InitializeChilds() override;
};

class TPIT36_ZagranicaDochodSPMetProporcjon : public TKwotaMetProporcjon {
    VIMO_CLASS_NAME(TPIT36_ZagranicaDochodSPMetProporcjon)
    using TKwotaMetProporcjon::TKwotaMetProporcjon;
    TPIT36_ZagranicaSPBezAutors50ProcProporcjon* PIT36_ZagranicaSPBezAutors50ProcProporcjon =
        nullptr;
    TPIT36_ZagranicaSPZAutors50ProcMetProporcjon* PIT36_ZagranicaSPZAutors50ProcMetProporcjon =
        nullptr;
    void InitializeChilds() override;
    void DoCalculate() override;
};

// ---- choice, income and tax ----
class TDochodyOsiagnieteZaGranicaMetProporcjonSamodzielnie : public TEnumItem {
    VIMO_CLASS_NAME(TDochodyOsiagnieteZaGranicaMetProporcjonSamodzielnie)
    using TEnumItem::TEnumItem;
};
class TDochodyOsiagnieteZaGranicaMetProporcjonPrzezProgram : public TEnumItem {
    VIMO_CLASS_NAME(TDochodyOsiagnieteZaGranicaMetProporcjonPrzezProgram)
    using TEnumItem::TEnumItem;
};

class TPIT36_pp1aPodatekZaplaconyZaGranica : public TPFEnum {
    VIMO_CLASS_NAME(TPIT36_pp1aPodatekZaplaconyZaGranica)
    using TPFEnum::TPFEnum;
    TDochodyOsiagnieteZaGranicaMetProporcjonSamodzielnie*
        DochodyOsiagnieteZaGranicaMetProporcjonSamodzielnie = nullptr;
    TDochodyOsiagnieteZaGranicaMetProporcjonPrzezProgram*
        DochodyOsiagnieteZaGranicaMetProporcjonPrzezProgram = nullptr;
    void InitializeChilds() override;
    bool PrzezProgram();
};

// The person's foreign income: the sum of the incomes by source when the program computes it.
class TPIT36_pp1PodatekZaplaconyZaGranica : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36_pp1PodatekZaplaconyZaGranica)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
};

class TPIT36_pp2PodatekZaplaconyZaGranica : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36_pp2PodatekZaplaconyZaGranica)
    using TKwota2Nieujemna::TKwota2Nieujemna;
};

#define VIMO_ART13_CHOICE(Name)                                                                    \
    class Name : public TPIT36_IloscStosunkowPrawnych {                                            \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TPIT36_IloscStosunkowPrawnych::TPIT36_IloscStosunkowPrawnych;                        \
    };
VIMO_ART13_CHOICE(TPIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProporcjon)
VIMO_ART13_CHOICE(TPIT36_ZagranicaDochodDzialOsob_Art13Pkt7IloscPodmMetProporcjon)
VIMO_ART13_CHOICE(TPIT36_ZagranicaDochodDzialOsob_Art13Pkt9IloscPodmMetProporcjon)
#undef VIMO_ART13_CHOICE

// The deductible tax paid abroad: the smaller of the tax paid and the share of the computed tax
// that the foreign income bears in the total income of the return.
class TPIT36_PodatekZaplaconyZaGranica : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36_PodatekZaplaconyZaGranica)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    TPIT36_ZagranicaDochodSPMetProporcjon* PIT36_ZagranicaDochodSPMetProporcjon = nullptr;
    TPIT36_ZagranicaDochodDGMetProporcjon* PIT36_ZagranicaDochodDGMetProporcjon = nullptr;
    TPIT36_ZagranicaDochodDzialOsobMetProporcjon* PIT36_ZagranicaDochodDzialOsobMetProporcjon =
        nullptr;
    TPIT36_ZagranicaDochodNajemMetProporcjon* PIT36_ZagranicaDochodNajemMetProporcjon = nullptr;
    TPIT36_ZagranicaDochodPrawaAutorskieMetProporcjon*
        PIT36_ZagranicaDochodPrawaAutorskieMetProporcjon = nullptr;
    TPIT36_ZagranicaDochodEmerytRentMetProporcjon* PIT36_ZagranicaDochodEmerytRentMetProporcjon =
        nullptr;
    TPIT36_ZagranicaDochodPozostaleInneZrodlaMetProporcjon*
        PIT36_ZagranicaDochodPozostaleInneZrodlaMetProporcjon = nullptr;
    TPIT36_pp1aPodatekZaplaconyZaGranica* PIT36_pp1aPodatekZaplaconyZaGranica = nullptr;
    TPIT36_pp1PodatekZaplaconyZaGranica* PIT36_pp1PodatekZaplaconyZaGranica = nullptr;
    TPIT36_pp2PodatekZaplaconyZaGranica* PIT36_pp2PodatekZaplaconyZaGranica = nullptr;
    TPIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProporcjon*
        PIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProporcjon = nullptr;
    TPIT36_ZagranicaDochodDzialOsob_Art13Pkt7IloscPodmMetProporcjon*
        PIT36_ZagranicaDochodDzialOsob_Art13Pkt7IloscPodmMetProporcjon = nullptr;
    TPIT36_ZagranicaDochodDzialOsob_Art13Pkt9IloscPodmMetProporcjon*
        PIT36_ZagranicaDochodDzialOsob_Art13Pkt9IloscPodmMetProporcjon = nullptr;
    TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProporcjon*
        PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProporcjon = nullptr;
    TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProporcjon*
        PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProporcjon = nullptr;
    TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt9KwMetProporcjon*
        PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt9KwMetProporcjon = nullptr;
    TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt2i4i6i8KwMetProporcjon*
        PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt2i4i6i8KwMetProporcjon = nullptr;
    TPIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProporcjon*
        PIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProporcjon = nullptr;
    void InitializeChilds() override;
    void DoCalculate() override;
};

} // namespace vimo

namespace pitskala {

// The deductible tax paid abroad: min(paid, tax * foreign / total); absent when the total income
// is not positive.
KwotaOpt foreignTaxCredit(Kwota computedTax, Kwota foreignIncome, Kwota totalIncome,
                          Kwota taxPaidAbroad);

} // namespace pitskala
