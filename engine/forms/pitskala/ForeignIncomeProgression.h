#pragma once

// Foreign income that raises the rate of the Polish tax (progression method) of one person of a
// PIT-36: typed, or the sum of the incomes by source carried over from part A of the person's
// PIT/ZG annexes. A PIT-37 has none.

#include "engine/forms/pitskala/AnnexStandIns.h"
#include "engine/forms/pitskala/SectionFields.h"

#include <vector>

namespace vimo {

// ---- choices shared with the proportional method ----
class TPIT36_IloscStosunkowPracy : public TPFEnum {
    VIMO_CLASS_NAME(TPIT36_IloscStosunkowPracy)
    using TPFEnum::TPFEnum;
    TZJednegoSP* ZJednegoSP = nullptr;
    TZWieluSP* ZWieluSP = nullptr;
    void InitializeChilds() override;
};

class TPIT36_InfoDojazd : public TPFEnum {
    VIMO_CLASS_NAME(TPIT36_InfoDojazd)
    using TPFEnum::TPFEnum;
    TBezDojazdu* BezDojazdu = nullptr;
    TZDojazdem* ZDojazdem = nullptr;
    void InitializeChilds() override;
};

class TPIT36_DodatekZaRozlake : public TPFEnum {
    VIMO_CLASS_NAME(TPIT36_DodatekZaRozlake)
    using TPFEnum::TPFEnum;
    TBylWyplDodatekZaRozlake* BylWyplDodatekZaRozlake = nullptr;
    TNieBylWyplDodatekZaRozlake* NieBylWyplDodatekZaRozlake = nullptr;
    void InitializeChilds() override;
};

class TPIT36_IloscStosunkowPrawnych : public TPFEnum {
    VIMO_CLASS_NAME(TPIT36_IloscStosunkowPrawnych)
    using TPFEnum::TPFEnum;
    TZJednegoSP* ZJednegoSP = nullptr;
    TZWieluSP* ZWieluSP = nullptr;
    void InitializeChilds() override;
};

// An amount of the progression tree: a working variable of a PIT-36, no printed position.
class TKwotaMetProgres : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    bool ZmiennaFormularza() const override;
};

// An amount of part A summed over the person's PIT/ZG annexes in list order: empty when no
// annex holds it. Computed in the calculation pass only.
class TSumaZGMetProgres : public TKwotaMetProgres {
public:
    using TKwotaMetProgres::TKwotaMetProgres;
    void DoCalculate() override;

    // How a return that is not a PIT-36 treats the sum.
    enum class TPozaPIT36 {
        Pit37Zachowuje, // computed unless PIT-37; a PIT-37 keeps the value
        Pit37Oproznia,  // computed unless PIT-37; a PIT-37 empties the value
        TylkoPIT36,     // computed on a PIT-36 only; any other return keeps the value
    };

protected:
    virtual void Zrodla(TDochodyZG_PIT36& AZalacznik,
                        std::vector<TKwota2Nieujemna*>& AOut) const = 0;
    virtual TPozaPIT36 PozaPIT36() const { return TPozaPIT36::Pit37Zachowuje; }
};

#define VIMO_ZG_SUM(Name, Guard, ...)                                                              \
    class Name : public TSumaZGMetProgres {                                                        \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TSumaZGMetProgres::TSumaZGMetProgres;                                                \
                                                                                                   \
    protected:                                                                                     \
        void Zrodla(TDochodyZG_PIT36& A, std::vector<TKwota2Nieujemna*>& AOut) const override {    \
            AOut = {__VA_ARGS__};                                                                  \
        }                                                                                          \
        TPozaPIT36 PozaPIT36() const override { return TPozaPIT36::Guard; }                        \
    };
#define VIMO_ZG_SP A.StosunekPracy->PITZG_ADochodSP->PITZG_ppASPBezAutors50Proc
#define VIMO_ZG_SP50 A.StosunekPracy->PITZG_ADochodSP->PITZG_ppASPZAutors50Proc
#define VIMO_ZG_DO A.DzialOsob->PITZG_ADochodDzialOsob
#define VIMO_ZG_PR A.Prawa->PITZG_ADochodPrawa
#define VIMO_ZG_IZ A.InneZrodla->PITZG_ADochodInneZrodlaIEmer
VIMO_ZG_SUM(TPIT36_ZagranicaPrzychodSPMetProgres, Pit37Zachowuje, VIMO_ZG_SP->PrzychSP)
VIMO_ZG_SUM(TPIT36_ZagranicaKosztySPKwMetProgres, Pit37Zachowuje, VIMO_ZG_SP->KosztySPKw)
VIMO_ZG_SUM(TPIT36_ZagranicaKosztySPBiletyMetProgres, Pit37Zachowuje, VIMO_ZG_SP->KosztySPBilety)
VIMO_ZG_SUM(TPIT36_ZagranicaKosztySPAutorskieMetProgres, Pit37Zachowuje,
            VIMO_ZG_SP->KosztySPAutorskie)
VIMO_ZG_SUM(TPIT36_ZagranicaPrzychodSP50ProcMetProgres, Pit37Zachowuje,
            VIMO_ZG_SP50->PrzychSP50ProcKoszty)
VIMO_ZG_SUM(TPIT36_Zagranica50ProcKosztySPMetProgres, Pit37Zachowuje, VIMO_ZG_SP50->KosztySP50Proc)
VIMO_ZG_SUM(TPIT36_ZagranicaPrzychodDGMetProgres, Pit37Zachowuje,
            A.DG->PITZG_ADochodDG->PITZG_ppAPrzychDG)
VIMO_ZG_SUM(TPIT36_ZagranicaKosztyDGMetProgres, Pit37Zachowuje,
            A.DG->PITZG_ADochodDG->PITZG_ppAKosztyDG)
VIMO_ZG_SUM(TPIT36_ZagranicaPrzychodDzialOsobMetProgres, Pit37Zachowuje,
            VIMO_ZG_DO->PITZG_ppAPrzychDzialOsob)
VIMO_ZG_SUM(TPIT36_ppZagranicaKosztyDzialOsob_Art13Pkt5KwMetProgres, Pit37Zachowuje,
            VIMO_ZG_DO->PITZG_ppAKosztyDzialOsob_Art13Pkt5Kw)
VIMO_ZG_SUM(TPIT36_ppZagranicaKosztyDzialOsob_Art13Pkt7KwMetProgres, Pit37Zachowuje,
            VIMO_ZG_DO->PITZG_ppAKosztyDzialOsob_Art13Pkt7Kw)
VIMO_ZG_SUM(TPIT36_ppZagranicaKosztyDzialOsob_Art13Pkt9KwMetProgres, Pit37Zachowuje,
            VIMO_ZG_DO->PITZG_ppAKosztyDzialOsob_Art13Pkt9Kw)
VIMO_ZG_SUM(TPIT36_ppZagranicaKosztyDzialOsob_Art13Pkt2i4i6i8KwMetProgres, Pit37Zachowuje,
            VIMO_ZG_DO->PITZG_ppAKosztyDzialOsob_Art13Pkt2i4i6i8Kw)
VIMO_ZG_SUM(TPIT36_ZagranicaPrzychodNajemMetProgres, Pit37Zachowuje,
            A.Najem->PITZG_ADochodNajem->PITZG_ppAPrzychNajem)
VIMO_ZG_SUM(TPIT36_ZagranicaKosztyNajemMetProgres, Pit37Zachowuje,
            A.Najem->PITZG_ADochodNajem->PITZG_ppAKosztyNajem)
VIMO_ZG_SUM(TPIT36_ZagranicaPrzychodPrawaAutorskieMetProgres, Pit37Zachowuje,
            VIMO_ZG_PR->PITZG_ppAPrzychPrawa, VIMO_ZG_PR->PITZG_ppAPrzychPrawa50ProcKoszty)
VIMO_ZG_SUM(TPIT36_ZagranicaKosztyPrawaAutorskieMetProgres, TylkoPIT36,
            VIMO_ZG_PR->PITZG_ppAKosztyPrawa)
VIMO_ZG_SUM(TPIT36_Zagranica50ProcKosztyPrawaAutorskieMetProgres, Pit37Zachowuje,
            VIMO_ZG_PR->PITZG_ppAKosztyPrawa50Proc)
VIMO_ZG_SUM(TPIT36_ZagranicaDochodEmerytRentMetProgres, Pit37Oproznia,
            VIMO_ZG_IZ->PITZG_pp1APrzychEmer)
VIMO_ZG_SUM(TPIT36_ZagranicaPrzychodPozostaleInneZrodlaMetProgres, Pit37Zachowuje,
            VIMO_ZG_IZ->PITZG_pp6AInneZrodla)
VIMO_ZG_SUM(TPIT36_ZagranicaKosztyPozostaleInneZrodlaMetProgres, Pit37Zachowuje,
            VIMO_ZG_IZ->PITZG_pp7AInneZrodla)
VIMO_ZG_SUM(TPIT36_ZagranicaPrzychodOdplatZbycInnychRzeczyMetProgres, Pit37Zachowuje,
            VIMO_ZG_IZ->PITZG_pp4AInneZrodla)
VIMO_ZG_SUM(TPIT36_ZagranicaKosztyOdplatZbycInnychRzeczyMetProgres, Pit37Zachowuje,
            VIMO_ZG_IZ->PITZG_pp5AInneZrodla)
#undef VIMO_ZG_SP
#undef VIMO_ZG_SP50
#undef VIMO_ZG_DO
#undef VIMO_ZG_PR
#undef VIMO_ZG_IZ
#undef VIMO_ZG_SUM

// Personal-activity costs admitted for one point of art. 13: points 5, 7 and 9 capped at the
// yearly limit for one or several payers, the others as summed.
class TDopuszczoneKosztyDzialOsobMetProgres : public TKwotaMetProgres {
public:
    using TKwotaMetProgres::TKwotaMetProgres;
    void DoCalculate() override;
    // 5, 7 or 9; 0 for points 2, 4, 6 and 8.
    virtual int Punkt() const = 0;
};

#define VIMO_ADMITTED_COSTS(Name, Point)                                                           \
    class Name : public TDopuszczoneKosztyDzialOsobMetProgres {                                    \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TDopuszczoneKosztyDzialOsobMetProgres::TDopuszczoneKosztyDzialOsobMetProgres;        \
        int Punkt() const override { return Point; }                                               \
    };
VIMO_ADMITTED_COSTS(TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProgres, 5)
VIMO_ADMITTED_COSTS(TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProgres, 7)
VIMO_ADMITTED_COSTS(TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt9KwMetProgres, 9)
VIMO_ADMITTED_COSTS(TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt2i4i6i8KwMetProgres, 0)
#undef VIMO_ADMITTED_COSTS

// ---- employment ----
// The answers on the employments follow the person's PIT/ZG annexes while the section has costs:
// several employments or commuting when any annex says so (part A for the progression method,
// part B for the proportional one), and no separation allowance with commuting.
bool AnyZGWithSeveralEmployments(const TFormNode* ANode, bool APartA);
bool AnyZGWithCommuting(const TFormNode* ANode, bool APartA);

class TPIT36_ZagranicaKosztySPIloscSPMetProgres : public TPIT36_IloscStosunkowPracy {
    VIMO_CLASS_NAME(TPIT36_ZagranicaKosztySPIloscSPMetProgres)
    using TPIT36_IloscStosunkowPracy::TPIT36_IloscStosunkowPracy;
    void DoCalculate() override;
};
class TPIT36_ZagranicaKosztySPInfoDojazdMetProgres : public TPIT36_InfoDojazd {
    VIMO_CLASS_NAME(TPIT36_ZagranicaKosztySPInfoDojazdMetProgres)
    using TPIT36_InfoDojazd::TPIT36_InfoDojazd;
    void DoCalculate() override;
};
class TPIT36_ZagranicaKosztySPDodatekZaRozlakeMetProgres : public TPIT36_DodatekZaRozlake {
    VIMO_CLASS_NAME(TPIT36_ZagranicaKosztySPDodatekZaRozlakeMetProgres)
    using TPIT36_DodatekZaRozlake::TPIT36_DodatekZaRozlake;
    void DoCalculate() override;
};

class TPIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres : public TFormNode {
    VIMO_CLASS_NAME(TPIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres)
    using TFormNode::TFormNode;
    TPIT36_ZagranicaKosztySPIloscSPMetProgres* PIT36_ZagranicaKosztySPIloscSPMetProgres = nullptr;
    TPIT36_ZagranicaKosztySPInfoDojazdMetProgres* PIT36_ZagranicaKosztySPInfoDojazdMetProgres =
        nullptr;
    TPIT36_ZagranicaKosztySPDodatekZaRozlakeMetProgres*
        PIT36_ZagranicaKosztySPDodatekZaRozlakeMetProgres = nullptr;
    void InitializeChilds() override;
};

// Summed employee costs capped at the yearly limit that the answers of the section choose.
class TPIT36_ZagranicaKosztySPKwPoLimicieMetProgres : public TKwotaMetProgres {
    VIMO_CLASS_NAME(TPIT36_ZagranicaKosztySPKwPoLimicieMetProgres)
    using TKwotaMetProgres::TKwotaMetProgres;
    void DoCalculate() override;
};

class TPIT36_ZagranicaSPBezAutors50ProcMetProgres : public TFormNode {
    VIMO_CLASS_NAME(TPIT36_ZagranicaSPBezAutors50ProcMetProgres)
    using TFormNode::TFormNode;
    TPIT36_ZagranicaPrzychodSPMetProgres* PIT36_ZagranicaPrzychodSPMetProgres = nullptr;
    TPIT36_ZagranicaKosztySPKwMetProgres* PIT36_ZagranicaKosztySPKwMetProgres = nullptr;
    TPIT36_ZagranicaKosztySPKwPoLimicieMetProgres* PIT36_ZagranicaKosztySPKwPoLimicieMetProgres =
        nullptr;
    TPIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres*
        PIT36_ZagranicaKosztySPBezAutorskDodatkInfMetProgres = nullptr;
    TPIT36_ZagranicaKosztySPBiletyMetProgres* PIT36_ZagranicaKosztySPBiletyMetProgres = nullptr;
    TPIT36_ZagranicaKosztySPAutorskieMetProgres* PIT36_ZagranicaKosztySPAutorskieMetProgres =
        nullptr;
    void InitializeChilds() override;
};

class TPIT36_ZagranicaSPZAutors50ProcMetProgres : public TFormNode {
    VIMO_CLASS_NAME(TPIT36_ZagranicaSPZAutors50ProcMetProgres)
    using TFormNode::TFormNode;
    TPIT36_ZagranicaPrzychodSP50ProcMetProgres* PIT36_ZagranicaPrzychodSP50ProcMetProgres = nullptr;
    TPIT36_Zagranica50ProcKosztySPMetProgres* PIT36_Zagranica50ProcKosztySPMetProgres = nullptr;
    void InitializeChilds() override;
};

class TPIT36_ZagranicaDochodSPMetProgres : public TKwotaMetProgres {
    VIMO_CLASS_NAME(TPIT36_ZagranicaDochodSPMetProgres)
    using TKwotaMetProgres::TKwotaMetProgres;
    TPIT36_ZagranicaSPBezAutors50ProcMetProgres* PIT36_ZagranicaSPBezAutors50ProcMetProgres =
        nullptr;
    TPIT36_ZagranicaSPZAutors50ProcMetProgres* PIT36_ZagranicaSPZAutors50ProcMetProgres = nullptr;
    void InitializeChilds() override;
    void DoCalculate() override;
    void CheckErrors() override;
};

// ---- sources with revenue and costs ----
// Income of a source: revenue less costs, 0 when the costs are larger, empty when neither is
// given; nothing on a PIT-37.
class TDochodZagrMetProgres : public TKwotaMetProgres {
public:
    using TKwotaMetProgres::TKwotaMetProgres;
    void DoCalculate() override;

protected:
    TPFKwotowe* FPrzychod = nullptr;
    TPFKwotowe* FKoszty = nullptr;
};

class TPIT36_ZagranicaDochodDGMetProgres : public TDochodZagrMetProgres {
    VIMO_CLASS_NAME(TPIT36_ZagranicaDochodDGMetProgres)
    using TDochodZagrMetProgres::TDochodZagrMetProgres;
    TPIT36_ZagranicaPrzychodDGMetProgres* PIT36_ZagranicaPrzychodDGMetProgres = nullptr;
    TPIT36_ZagranicaKosztyDGMetProgres* PIT36_ZagranicaKosztyDGMetProgres = nullptr;
    void InitializeChilds() override;
};

// Personal-activity costs: points 5, 7 and 9 capped at the yearly limit for one or several
// payers, points 2, 4, 6 and 8 taken as they are.
class TPIT36_ZagranicaKosztyDzialOsobMetProgres : public TKwotaMetProgres {
    VIMO_CLASS_NAME(TPIT36_ZagranicaKosztyDzialOsobMetProgres)
    using TKwotaMetProgres::TKwotaMetProgres;
    TPIT36_ppZagranicaKosztyDzialOsob_Art13Pkt5KwMetProgres*
        PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt5KwMetProgres = nullptr;
    TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProgres*
        PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt5KwMetProgres = nullptr;
    TPIT36_ppZagranicaKosztyDzialOsob_Art13Pkt7KwMetProgres*
        PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt7KwMetProgres = nullptr;
    TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProgres*
        PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt7KwMetProgres = nullptr;
    TPIT36_ppZagranicaKosztyDzialOsob_Art13Pkt9KwMetProgres*
        PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt9KwMetProgres = nullptr;
    TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt9KwMetProgres*
        PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt9KwMetProgres = nullptr;
    TPIT36_ppZagranicaKosztyDzialOsob_Art13Pkt2i4i6i8KwMetProgres*
        PIT36_ppZagranicaKosztyDzialOsob_Art13Pkt2i4i6i8KwMetProgres = nullptr;
    TPIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt2i4i6i8KwMetProgres*
        PIT36_ppiiZagranicaDochodDzialOsob_Art13Pkt2i4i6i8KwMetProgres = nullptr;
    void InitializeChilds() override;
    void DoCalculate() override;
    // The summed costs of a point (5, 7, 9; 0 for points 2, 4, 6 and 8).
    TPFKwotowe* Zsumowane(int APunkt) const;
    bool WszystkieZsumowanePuste() const;
};

class TPIT36_ZagranicaDochodDzialOsobMetProgres : public TDochodZagrMetProgres {
    VIMO_CLASS_NAME(TPIT36_ZagranicaDochodDzialOsobMetProgres)
    using TDochodZagrMetProgres::TDochodZagrMetProgres;
    TPIT36_ZagranicaPrzychodDzialOsobMetProgres* PIT36_ZagranicaPrzychodDzialOsobMetProgres =
        nullptr;
    TPIT36_ZagranicaKosztyDzialOsobMetProgres* PIT36_ZagranicaKosztyDzialOsobMetProgres = nullptr;
    void InitializeChilds() override;
};

class TPIT36_ZagranicaDochodNajemMetProgres : public TDochodZagrMetProgres {
    VIMO_CLASS_NAME(TPIT36_ZagranicaDochodNajemMetProgres)
    using TDochodZagrMetProgres::TDochodZagrMetProgres;
    TPIT36_ZagranicaPrzychodNajemMetProgres* PIT36_ZagranicaPrzychodNajemMetProgres = nullptr;
    TPIT36_ZagranicaKosztyNajemMetProgres* PIT36_ZagranicaKosztyNajemMetProgres = nullptr;
    void InitializeChilds() override;
};

class TPIT36_ZagranicaDochodPrawaAutorskieMetProgres : public TKwotaMetProgres {
    VIMO_CLASS_NAME(TPIT36_ZagranicaDochodPrawaAutorskieMetProgres)
    using TKwotaMetProgres::TKwotaMetProgres;
    TPIT36_ZagranicaPrzychodPrawaAutorskieMetProgres*
        PIT36_ZagranicaPrzychodPrawaAutorskieMetProgres = nullptr;
    TPIT36_ZagranicaKosztyPrawaAutorskieMetProgres* PIT36_ZagranicaKosztyPrawaAutorskieMetProgres =
        nullptr;
    TPIT36_Zagranica50ProcKosztyPrawaAutorskieMetProgres*
        PIT36_Zagranica50ProcKosztyPrawaAutorskieMetProgres = nullptr;
    void InitializeChilds() override;
    void DoCalculate() override;
};

class TPIT36_ZagranicaDochodPozostaleInneZrodlaMetProgres : public TDochodZagrMetProgres {
    VIMO_CLASS_NAME(TPIT36_ZagranicaDochodPozostaleInneZrodlaMetProgres)
    using TDochodZagrMetProgres::TDochodZagrMetProgres;
    TPIT36_ZagranicaPrzychodPozostaleInneZrodlaMetProgres*
        PIT36_ZagranicaPrzychodPozostaleInneZrodlaMetProgres = nullptr;
    TPIT36_ZagranicaKosztyPozostaleInneZrodlaMetProgres*
        PIT36_ZagranicaKosztyPozostaleInneZrodlaMetProgres = nullptr;
    void InitializeChilds() override;
};

class TPIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProgres : public TDochodZagrMetProgres {
    VIMO_CLASS_NAME(TPIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProgres)
    using TDochodZagrMetProgres::TDochodZagrMetProgres;
    TPIT36_ZagranicaPrzychodOdplatZbycInnychRzeczyMetProgres*
        PIT36_ZagranicaPrzychodOdplatZbycInnychRzeczyMetProgres = nullptr;
    TPIT36_ZagranicaKosztyOdplatZbycInnychRzeczyMetProgres*
        PIT36_ZagranicaKosztyOdplatZbycInnychRzeczyMetProgres = nullptr;
    void InitializeChilds() override;
    void DoCalculate() override;
};

// Number of payers of one point of art. 13 (5, 7 or 9) under the progression method: derived
// from the person's PIT/ZG annexes while the point has costs, and checked against them.
class TIloscPodmArt13MetProgres : public TPIT36_IloscStosunkowPrawnych {
public:
    using TPIT36_IloscStosunkowPrawnych::TPIT36_IloscStosunkowPrawnych;
    void DoCalculate() override;
    void CheckErrors() override;
    bool ZmiennaFormularza() const override;
    virtual int Punkt() const = 0;

private:
    TPFKwotowe* KosztyPunktu() const;
};

#define VIMO_ART13_CHOICE(Name, Point)                                                             \
    class Name : public TIloscPodmArt13MetProgres {                                                \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TIloscPodmArt13MetProgres::TIloscPodmArt13MetProgres;                                \
        int Punkt() const override { return Point; }                                               \
    };
VIMO_ART13_CHOICE(TPIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProgres, 5)
VIMO_ART13_CHOICE(TPIT36_ZagranicaDochodDzialOsob_Art13Pkt7IloscPodmMetProgres, 7)
VIMO_ART13_CHOICE(TPIT36_ZagranicaDochodDzialOsob_Art13Pkt9IloscPodmMetProgres, 9)
#undef VIMO_ART13_CHOICE

// ---- the total ----
class TDochodyOsiagnieteZaGranicaSamodzielnie : public TEnumItem {
    VIMO_CLASS_NAME(TDochodyOsiagnieteZaGranicaSamodzielnie)
    using TEnumItem::TEnumItem;
};
class TDochodyOsiagnieteZaGranicaPrzezProgram : public TEnumItem {
    VIMO_CLASS_NAME(TDochodyOsiagnieteZaGranicaPrzezProgram)
    using TEnumItem::TEnumItem;
};

class TPIT36_ppDochodyOsiagnieteZaGranica : public TPFEnum {
    VIMO_CLASS_NAME(TPIT36_ppDochodyOsiagnieteZaGranica)
    using TPFEnum::TPFEnum;
    TDochodyOsiagnieteZaGranicaSamodzielnie* DochodyOsiagnieteZaGranicaSamodzielnie = nullptr;
    TDochodyOsiagnieteZaGranicaPrzezProgram* DochodyOsiagnieteZaGranicaPrzezProgram = nullptr;
    void InitializeChilds() override;
    void CheckErrors() override;
    // The program computes the amount from PIT/ZG.
    bool PrzezProgram();
};

class TPIT36_DochodyOsiagnieteZaGranica : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPIT36_DochodyOsiagnieteZaGranica)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    TPIT36_ZagranicaDochodSPMetProgres* PIT36_ZagranicaDochodSPMetProgres = nullptr;
    TPIT36_ppDochodyOsiagnieteZaGranica* PIT36_ppDochodyOsiagnieteZaGranica = nullptr;
    TPIT36_ZagranicaDochodDGMetProgres* PIT36_ZagranicaDochodDGMetProgres = nullptr;
    TPIT36_ZagranicaDochodDzialOsobMetProgres* PIT36_ZagranicaDochodDzialOsobMetProgres = nullptr;
    TPIT36_ZagranicaDochodNajemMetProgres* PIT36_ZagranicaDochodNajemMetProgres = nullptr;
    TPIT36_ZagranicaDochodPrawaAutorskieMetProgres* PIT36_ZagranicaDochodPrawaAutorskieMetProgres =
        nullptr;
    TPIT36_ZagranicaDochodEmerytRentMetProgres* PIT36_ZagranicaDochodEmerytRentMetProgres = nullptr;
    TPIT36_ZagranicaDochodPozostaleInneZrodlaMetProgres*
        PIT36_ZagranicaDochodPozostaleInneZrodlaMetProgres = nullptr;
    TPIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProgres*
        PIT36_ZagranicaDochodDzialOsob_Art13Pkt5IloscPodmMetProgres = nullptr;
    TPIT36_ZagranicaDochodDzialOsob_Art13Pkt7IloscPodmMetProgres*
        PIT36_ZagranicaDochodDzialOsob_Art13Pkt7IloscPodmMetProgres = nullptr;
    TPIT36_ZagranicaDochodDzialOsob_Art13Pkt9IloscPodmMetProgres*
        PIT36_ZagranicaDochodDzialOsob_Art13Pkt9IloscPodmMetProgres = nullptr;
    TPIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProgres*
        PIT36_ZagranicaDochodOdplatZbycInnychRzeczyMetProgres = nullptr;
    void InitializeChilds() override;
    void DoCalculate() override;
    std::unique_ptr<TError> ValueNotEqualMessage() override;
};

// The first of the person's PIT/ZG annexes that marks several legal relationships for a point of
// art. 13 (part A for the progression method, part B for the proportional one); nullptr when
// none does.
TPITZG_IloscPodm* FirstZGWithSeveralPayers(const TFormNode* ANode, int APunkt, bool APartA);
// The catalogue record of the missing number of payers of a point of art. 13.
int BrakIlosciStosunkowArt13(int APunkt);
// The message of costs of art. 13 pkt APunkt capped at their limit (one or several relations).
int KosztyArt13Ograniczone(int APunkt, bool AKilka);

// The message of a typed foreign total that differs from what the program carries from PIT/ZG:
// it asks for the annex when the person has none, else says AWithAnnex (the field's number and
// twice the person). The spouse column speaks only where the spouse's fields may be filled.
std::unique_ptr<TError> ForeignTotalDiffers(TPoleFormularza* AField, int AWithAnnex);

} // namespace vimo

namespace pitskala {

// Income of a source from revenue and costs: empty when both are, 0 when the costs are larger.
KwotaOpt foreignSourceIncome(KwotaOpt revenue, KwotaOpt costs);
// Authors' rights: revenue less costs and 50 % costs; 0 when these exceed the revenue.
KwotaOpt foreignRightsIncome(KwotaOpt revenue, KwotaOpt costs, KwotaOpt costs50);
// Employment: revenue and 50 % revenue less authors' costs, the greater of the capped costs and
// the tickets (the capped costs on a tie) and 50 % costs; 0 when negative; empty when nothing
// at all is given (summedCosts included).
KwotaOpt foreignEmploymentIncome(KwotaOpt revenue, KwotaOpt revenue50, KwotaOpt authors,
                                 KwotaOpt capped, KwotaOpt tickets, KwotaOpt costs50,
                                 KwotaOpt summedCosts);

} // namespace pitskala
