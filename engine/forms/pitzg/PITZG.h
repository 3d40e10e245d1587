#pragma once

// The PIT/ZG annex: the income a person earned in one foreign country and the tax paid there.
// One part per kind of return (C.1 PIT-36, C.2 PIT-36L, C.3 PIT-38, C.4 PIT-39); only the part
// of the return the annex is attached to may be filled. The names of the PIT-36 part's nodes
// are the paths the scale return reads.

#include "engine/core/FilingFields.h"
#include "engine/core/FormFieldsBasic.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/IdentificationFields.h"
#include "engine/core/YearBases.h"
#include "engine/forms/annexbase/PITSkalaAnnexList.h"

#include <optional>

namespace vimo {

class TPITZG;
class TVimoZG;

// ---- choice items (the scale return uses them too) ----
#define VIMO_PITZG_ITEM(Name)                                                                      \
    class Name : public TEnumItem {                                                                \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TEnumItem::TEnumItem;                                                                \
    };
VIMO_PITZG_ITEM(TZJednegoSP)
VIMO_PITZG_ITEM(TZWieluSP)
VIMO_PITZG_ITEM(TBezDojazdu)
VIMO_PITZG_ITEM(TZDojazdem)
VIMO_PITZG_ITEM(TNieBylWyplDodatekZaRozlake)
VIMO_PITZG_ITEM(TBylWyplDodatekZaRozlake)
VIMO_PITZG_ITEM(TZJednegoStosunkuPrawnego)
VIMO_PITZG_ITEM(TZKilkuStosunkowPrawnych)
#undef VIMO_PITZG_ITEM

// ---- choices ----
class TPITZG_IloscSP : public TPFEnum {
    VIMO_CLASS_NAME(TPITZG_IloscSP)
    using TPFEnum::TPFEnum;
    TZJednegoSP* ZJednegoSP = nullptr;
    TZWieluSP* ZWieluSP = nullptr;
    void InitializeChilds() override;
};
class TPITZG_InfoDojazd : public TPFEnum {
    VIMO_CLASS_NAME(TPITZG_InfoDojazd)
    using TPFEnum::TPFEnum;
    TBezDojazdu* BezDojazdu = nullptr;
    TZDojazdem* ZDojazdem = nullptr;
    void InitializeChilds() override;
};
class TPITZG_DodatekZaRozlake : public TPFEnum {
    VIMO_CLASS_NAME(TPITZG_DodatekZaRozlake)
    using TPFEnum::TPFEnum;
    TNieBylWyplDodatekZaRozlake* NieBylWyplDodatekZaRozlake = nullptr;
    TBylWyplDodatekZaRozlake* BylWyplDodatekZaRozlake = nullptr;
    void InitializeChilds() override;
};
class TPITZG_IloscPodm : public TPFEnum {
    VIMO_CLASS_NAME(TPITZG_IloscPodm)
    using TPFEnum::TPFEnum;
    TZJednegoStosunkuPrawnego* ZJednegoStosunkuPrawnego = nullptr;
    TZKilkuStosunkowPrawnych* ZKilkuStosunkowPrawnych = nullptr;
    void InitializeChilds() override;
    void CheckErrors() override;
    // The costs this answer caps.
    TPFKwotowe* Koszty = nullptr;
    int BrakOdpowiedzi = 0;
};

// A plain amount position of the annex.
#define VIMO_PITZG_AMOUNT(Name)                                                                    \
    class Name : public TKwota2Nieujemna {                                                         \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TKwota2Nieujemna::TKwota2Nieujemna;                                                  \
    };

// ---- employment (8 and 9, tax 10) ----
VIMO_PITZG_AMOUNT(TPITZG_ppAPrzychSP)
VIMO_PITZG_AMOUNT(TPITZG_ppBPrzychSP)
VIMO_PITZG_AMOUNT(TPITZG_ppAKosztySPKw)
VIMO_PITZG_AMOUNT(TPITZG_ppBKosztySPKw)
VIMO_PITZG_AMOUNT(TPITZG_ppAKosztySPBilety)
VIMO_PITZG_AMOUNT(TPITZG_ppBKosztySPBilety)
VIMO_PITZG_AMOUNT(TPITZG_ppAKosztySPAutorskie)
VIMO_PITZG_AMOUNT(TPITZG_ppBKosztySPAutorskie)
VIMO_PITZG_AMOUNT(TPITZG_ppAPrzychSP50ProcKoszty)
VIMO_PITZG_AMOUNT(TPITZG_ppBPrzychSP50ProcKoszty)

// The answers on the employments of one part.
class TPITZG_KosztySPDodatkInf : public TFormNode {
public:
    using TFormNode::TFormNode;
    TPITZG_IloscSP* KosztySPIloscSP = nullptr;
    TPITZG_InfoDojazd* KosztySPInfoDojazd = nullptr;
    TPITZG_DodatekZaRozlake* KosztySPDodatekZaRozlake = nullptr;
    void InitializeChilds() override;
};
class TPITZG_ppAKosztySPBezAutorskDodatkInf : public TPITZG_KosztySPDodatkInf {
    VIMO_CLASS_NAME(TPITZG_ppAKosztySPBezAutorskDodatkInf)
    using TPITZG_KosztySPDodatkInf::TPITZG_KosztySPDodatkInf;
};
class TPITZG_ppBKosztySPBezAutorskDodatkInf : public TPITZG_KosztySPDodatkInf {
    VIMO_CLASS_NAME(TPITZG_ppBKosztySPBezAutorskDodatkInf)
    using TPITZG_KosztySPDodatkInf::TPITZG_KosztySPDodatkInf;
};

// The employment costs after the limit the answers name: a working value, no position.
class TPITZG_KosztySPKwPoLimicie : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    bool ZmiennaFormularza() const override { return true; }
};
class TPITZG_ppAKosztySPKwPoLimicie : public TPITZG_KosztySPKwPoLimicie {
    VIMO_CLASS_NAME(TPITZG_ppAKosztySPKwPoLimicie)
    using TPITZG_KosztySPKwPoLimicie::TPITZG_KosztySPKwPoLimicie;
};
class TPITZG_ppBKosztySPKwPoLimicie : public TPITZG_KosztySPKwPoLimicie {
    VIMO_CLASS_NAME(TPITZG_ppBKosztySPKwPoLimicie)
    using TPITZG_KosztySPKwPoLimicie::TPITZG_KosztySPKwPoLimicie;
};

// Employment without the 50 % costs: revenue, costs with their answers, tickets, authors' costs.
class TPITZG_SPBezAutors50Proc : public TFormNode {
public:
    using TFormNode::TFormNode;
    TKwota2Nieujemna* PrzychSP = nullptr;
    TKwota2Nieujemna* KosztySPKw = nullptr;
    TPITZG_KosztySPKwPoLimicie* KosztySPKwPoLimicie = nullptr;
    TPITZG_KosztySPDodatkInf* DodatkInf = nullptr;
    TKwota2Nieujemna* KosztySPBilety = nullptr;
    TKwota2Nieujemna* KosztySPAutorskie = nullptr;
};
class TPITZG_ppASPBezAutors50Proc : public TPITZG_SPBezAutors50Proc {
    VIMO_CLASS_NAME(TPITZG_ppASPBezAutors50Proc)
    using TPITZG_SPBezAutors50Proc::TPITZG_SPBezAutors50Proc;
    TPITZG_ppAKosztySPBezAutorskDodatkInf* PITZG_ppAKosztySPBezAutorskDodatkInf = nullptr;
    void InitializeChilds() override;
};
class TPITZG_ppBSPBezAutors50Proc : public TPITZG_SPBezAutors50Proc {
    VIMO_CLASS_NAME(TPITZG_ppBSPBezAutors50Proc)
    using TPITZG_SPBezAutors50Proc::TPITZG_SPBezAutors50Proc;
    TPITZG_ppBKosztySPBezAutorskDodatkInf* PITZG_ppBKosztySPBezAutorskDodatkInf = nullptr;
    void InitializeChilds() override;
};

// The costs to which the 50 % rate applies: alone they must stay within the limit.
class TPITZG_KosztySP50Proc : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void CheckErrors() override;
};
class TPITZG_ppAKosztySP50Proc : public TPITZG_KosztySP50Proc {
    VIMO_CLASS_NAME(TPITZG_ppAKosztySP50Proc)
    using TPITZG_KosztySP50Proc::TPITZG_KosztySP50Proc;
};
class TPITZG_ppBKosztySP50Proc : public TPITZG_KosztySP50Proc {
    VIMO_CLASS_NAME(TPITZG_ppBKosztySP50Proc)
    using TPITZG_KosztySP50Proc::TPITZG_KosztySP50Proc;
};

class TPITZG_SPZAutors50Proc : public TFormNode {
public:
    using TFormNode::TFormNode;
    TKwota2Nieujemna* PrzychSP50ProcKoszty = nullptr;
    TPITZG_KosztySP50Proc* KosztySP50Proc = nullptr;
};
class TPITZG_ppASPZAutors50Proc : public TPITZG_SPZAutors50Proc {
    VIMO_CLASS_NAME(TPITZG_ppASPZAutors50Proc)
    using TPITZG_SPZAutors50Proc::TPITZG_SPZAutors50Proc;
    void InitializeChilds() override;
};
class TPITZG_ppBSPZAutors50Proc : public TPITZG_SPZAutors50Proc {
    VIMO_CLASS_NAME(TPITZG_ppBSPZAutors50Proc)
    using TPITZG_SPZAutors50Proc::TPITZG_SPZAutors50Proc;
    void InitializeChilds() override;
};

// 8 and 9: revenue less the greater of the limited costs and the tickets, the authors' costs
// and the 50 % costs; never negative.
class TPITZG_DochodSP : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    void CheckErrors() override;
    TPITZG_SPBezAutors50Proc* Grupa = nullptr;
    TPITZG_SPZAutors50Proc* Grupa50 = nullptr;

protected:
    virtual bool CzescB() const = 0;
};
class TPITZG_ADochodSP : public TPITZG_DochodSP {
    VIMO_CLASS_NAME(TPITZG_ADochodSP)
    using TPITZG_DochodSP::TPITZG_DochodSP;
    TPITZG_ppASPBezAutors50Proc* PITZG_ppASPBezAutors50Proc = nullptr;
    TPITZG_ppASPZAutors50Proc* PITZG_ppASPZAutors50Proc = nullptr;
    void InitializeChilds() override;

protected:
    bool CzescB() const override { return false; }
};
class TPITZG_BDochodSP : public TPITZG_DochodSP {
    VIMO_CLASS_NAME(TPITZG_BDochodSP)
    using TPITZG_DochodSP::TPITZG_DochodSP;
    TPITZG_ppBSPBezAutors50Proc* PITZG_ppBSPBezAutors50Proc = nullptr;
    TPITZG_ppBSPZAutors50Proc* PITZG_ppBSPZAutors50Proc = nullptr;
    void InitializeChilds() override;

protected:
    bool CzescB() const override { return true; }
};

// A tax paid abroad on a part-B income: the income and the tax go together on PIT-36.
class TPITZG_PodatekZrodla : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void CheckErrors() override;
    TPFKwotowe* Dochod = nullptr;
};
class TPITZG_PodatekSP : public TPITZG_PodatekZrodla {
    VIMO_CLASS_NAME(TPITZG_PodatekSP)
    using TPITZG_PodatekZrodla::TPITZG_PodatekZrodla;
};

class TPITZG_StosunekPracy : public TFormNode {
    VIMO_CLASS_NAME(TPITZG_StosunekPracy)
    using TFormNode::TFormNode;
    TPITZG_ADochodSP* PITZG_ADochodSP = nullptr;
    TPITZG_BDochodSP* PITZG_BDochodSP = nullptr;
    TPITZG_PodatekSP* PITZG_PodatekSP = nullptr;
    void InitializeChilds() override;
};

// ---- a source's income from revenue and costs (11, 12, 17, 18, 29, 31) ----
class TPITZG_DochodZPary : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    void CheckErrors() override;
    TPFKwotowe* Przychod = nullptr;
    TPFKwotowe* Koszty = nullptr;
    // The tax paid abroad on this income (part B on PIT-36); nullptr for part A.
    TPFKwotowe* Podatek = nullptr;
};

// ---- business (11, 12, tax 13) ----
VIMO_PITZG_AMOUNT(TPITZG_ppAPrzychDG)
VIMO_PITZG_AMOUNT(TPITZG_ppAKosztyDG)
VIMO_PITZG_AMOUNT(TPITZG_ppBPrzychDGObliczenie)
VIMO_PITZG_AMOUNT(TPITZG_ppBKosztyDGObliczenie)
VIMO_PITZG_AMOUNT(TPITZG_ppBPrzychDGLinObliczenie)
VIMO_PITZG_AMOUNT(TPITZG_ppBKosztyDGLinObliczenie)

// 12a, 12b, 29a and 29b: the foreign business amounts of the PIT/B rows of the annex's country.
class TPITZG_KwotaZPITB : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    void CheckErrors() override;
    std::unique_ptr<TError> ValueNotEqualMessage() override;
    // The working field that keeps the computed value.
    TKwota2Nieujemna* Obliczenie = nullptr;

protected:
    virtual bool Przychod() const = 0;
    // PIT-36L's part (29a, 29b) rather than PIT-36's (12a, 12b).
    virtual bool Liniowy() const = 0;

private:
    struct Decyzja;
    Decyzja Rozpatrz();
};
#define VIMO_PITZG_FROM_PITB(Name, IsRevenue, IsFlat)                                              \
    class Name : public TPITZG_KwotaZPITB {                                                        \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TPITZG_KwotaZPITB::TPITZG_KwotaZPITB;                                                \
                                                                                                   \
    protected:                                                                                     \
        bool Przychod() const override { return IsRevenue; }                                       \
        bool Liniowy() const override { return IsFlat; }                                           \
    };
VIMO_PITZG_FROM_PITB(TPITZG_ppBPrzychDG, true, false)
VIMO_PITZG_FROM_PITB(TPITZG_ppBKosztyDG, false, false)
VIMO_PITZG_FROM_PITB(TPITZG_ppBPrzychDGLin, true, true)
VIMO_PITZG_FROM_PITB(TPITZG_ppBKosztyDGLin, false, true)
#undef VIMO_PITZG_FROM_PITB

class TPITZG_ADochodDG : public TPITZG_DochodZPary {
    VIMO_CLASS_NAME(TPITZG_ADochodDG)
    using TPITZG_DochodZPary::TPITZG_DochodZPary;
    TPITZG_ppAPrzychDG* PITZG_ppAPrzychDG = nullptr;
    TPITZG_ppAKosztyDG* PITZG_ppAKosztyDG = nullptr;
    void InitializeChilds() override;
};
class TPITZG_BDochodDG : public TPITZG_DochodZPary {
    VIMO_CLASS_NAME(TPITZG_BDochodDG)
    using TPITZG_DochodZPary::TPITZG_DochodZPary;
    TPITZG_ppBPrzychDG* PITZG_ppBPrzychDG = nullptr;
    TPITZG_ppBKosztyDG* PITZG_ppBKosztyDG = nullptr;
    TPITZG_ppBPrzychDGObliczenie* PITZG_ppBPrzychDGObliczenie = nullptr;
    TPITZG_ppBKosztyDGObliczenie* PITZG_ppBKosztyDGObliczenie = nullptr;
    void InitializeChilds() override;
};
class TPITZG_BPodatekDG : public TPITZG_PodatekZrodla {
    VIMO_CLASS_NAME(TPITZG_BPodatekDG)
    using TPITZG_PodatekZrodla::TPITZG_PodatekZrodla;
};
class TPITZG_DG : public TFormNode {
    VIMO_CLASS_NAME(TPITZG_DG)
    using TFormNode::TFormNode;
    TPITZG_ADochodDG* PITZG_ADochodDG = nullptr;
    TPITZG_BDochodDG* PITZG_BDochodDG = nullptr;
    TPITZG_BPodatekDG* PITZG_BPodatekDG = nullptr;
    void InitializeChilds() override;
};

// ---- personal activity of art. 13 (14, 15, tax 16) ----
class TPITZG_KosztyArt13 : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void CheckErrors() override;
    TPITZG_IloscPodm* Wybor = nullptr;
    int Punkt = 5;
};

// The costs of the art. 13 sources, each capped by its answer: a working value.
class TPITZG_KosztyDzialOsob : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    bool ZmiennaFormularza() const override { return true; }
};
class TPITZG_ppAKosztyDzialOsob : public TPITZG_KosztyDzialOsob {
    VIMO_CLASS_NAME(TPITZG_ppAKosztyDzialOsob)
    using TPITZG_KosztyDzialOsob::TPITZG_KosztyDzialOsob;
};
class TPITZG_ppBKosztyDzialOsob : public TPITZG_KosztyDzialOsob {
    VIMO_CLASS_NAME(TPITZG_ppBKosztyDzialOsob)
    using TPITZG_KosztyDzialOsob::TPITZG_KosztyDzialOsob;
};

class TPITZG_DochodDzialOsob : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    void CheckErrors() override;
    TKwota2Nieujemna* Przychod = nullptr;
    TPITZG_KosztyDzialOsob* Koszty = nullptr;
    TPITZG_KosztyArt13* Pkt5 = nullptr;
    TPITZG_KosztyArt13* Pkt7 = nullptr;
    TPITZG_KosztyArt13* Pkt9 = nullptr;
    TKwota2Nieujemna* Pkt2i4i6i8 = nullptr;
    TPFKwotowe* Podatek = nullptr;
};
class TPITZG_ADochodDzialOsob : public TPITZG_DochodDzialOsob {
    VIMO_CLASS_NAME(TPITZG_ADochodDzialOsob)
    using TPITZG_DochodDzialOsob::TPITZG_DochodDzialOsob;
    TKwota2Nieujemna* PITZG_ppAPrzychDzialOsob = nullptr;
    TPITZG_ppAKosztyDzialOsob* PITZG_ppAKosztyDzialOsob = nullptr;
    TPITZG_IloscPodm* PITZG_ppAKosztyDzialOsob_Art13Pkt5IloscPodm = nullptr;
    TPITZG_KosztyArt13* PITZG_ppAKosztyDzialOsob_Art13Pkt5Kw = nullptr;
    TPITZG_IloscPodm* PITZG_ppAKosztyDzialOsob_Art13Pkt7IloscPodm = nullptr;
    TPITZG_KosztyArt13* PITZG_ppAKosztyDzialOsob_Art13Pkt7Kw = nullptr;
    TPITZG_IloscPodm* PITZG_ppAKosztyDzialOsob_Art13Pkt9IloscPodm = nullptr;
    TPITZG_KosztyArt13* PITZG_ppAKosztyDzialOsob_Art13Pkt9Kw = nullptr;
    TKwota2Nieujemna* PITZG_ppAKosztyDzialOsob_Art13Pkt2i4i6i8Kw = nullptr;
    void InitializeChilds() override;
};
class TPITZG_BDochodDzialOsob : public TPITZG_DochodDzialOsob {
    VIMO_CLASS_NAME(TPITZG_BDochodDzialOsob)
    using TPITZG_DochodDzialOsob::TPITZG_DochodDzialOsob;
    TKwota2Nieujemna* PITZG_ppBPrzychDzialOsob = nullptr;
    TPITZG_ppBKosztyDzialOsob* PITZG_ppBKosztyDzialOsob = nullptr;
    TPITZG_IloscPodm* PITZG_ppBKosztyDzialOsob_Art13Pkt5IloscPodm = nullptr;
    TPITZG_KosztyArt13* PITZG_ppBKosztyDzialOsob_Art13Pkt5Kw = nullptr;
    TPITZG_IloscPodm* PITZG_ppBKosztyDzialOsob_Art13Pkt7IloscPodm = nullptr;
    TPITZG_KosztyArt13* PITZG_ppBKosztyDzialOsob_Art13Pkt7Kw = nullptr;
    TPITZG_IloscPodm* PITZG_ppBKosztyDzialOsob_Art13Pkt9IloscPodm = nullptr;
    TPITZG_KosztyArt13* PITZG_ppBKosztyDzialOsob_Art13Pkt9Kw = nullptr;
    TKwota2Nieujemna* PITZG_ppBKosztyDzialOsob_Art13Pkt2i4i6i8Kw = nullptr;
    void InitializeChilds() override;
};
class TPITZG_BPodatekDzialOsob : public TPITZG_PodatekZrodla {
    VIMO_CLASS_NAME(TPITZG_BPodatekDzialOsob)
    using TPITZG_PodatekZrodla::TPITZG_PodatekZrodla;
};
class TPITZG_DzialOsob : public TFormNode {
    VIMO_CLASS_NAME(TPITZG_DzialOsob)
    using TFormNode::TFormNode;
    TPITZG_ADochodDzialOsob* PITZG_ADochodDzialOsob = nullptr;
    TPITZG_BDochodDzialOsob* PITZG_BDochodDzialOsob = nullptr;
    TPITZG_BPodatekDzialOsob* PITZG_BPodatekDzialOsob = nullptr;
    void InitializeChilds() override;
};

// ---- rental (17, 18, tax 19) ----
class TPITZG_ADochodNajem : public TPITZG_DochodZPary {
    VIMO_CLASS_NAME(TPITZG_ADochodNajem)
    using TPITZG_DochodZPary::TPITZG_DochodZPary;
    TKwota2Nieujemna* PITZG_ppAPrzychNajem = nullptr;
    TKwota2Nieujemna* PITZG_ppAKosztyNajem = nullptr;
    void InitializeChilds() override;
};
class TPITZG_BDochodNajem : public TPITZG_DochodZPary {
    VIMO_CLASS_NAME(TPITZG_BDochodNajem)
    using TPITZG_DochodZPary::TPITZG_DochodZPary;
    TKwota2Nieujemna* PITZG_ppBPrzychNajem = nullptr;
    TKwota2Nieujemna* PITZG_ppBKosztyNajem = nullptr;
    void InitializeChilds() override;
};
class TPITZG_BPodatekNajem : public TPITZG_PodatekZrodla {
    VIMO_CLASS_NAME(TPITZG_BPodatekNajem)
    using TPITZG_PodatekZrodla::TPITZG_PodatekZrodla;
};
class TPITZG_Najem : public TFormNode {
    VIMO_CLASS_NAME(TPITZG_Najem)
    using TFormNode::TFormNode;
    TPITZG_ADochodNajem* PITZG_ADochodNajem = nullptr;
    TPITZG_BDochodNajem* PITZG_BDochodNajem = nullptr;
    TPITZG_BPodatekNajem* PITZG_BPodatekNajem = nullptr;
    void InitializeChilds() override;
};

// ---- authors' rights (20, 21, tax 22, the art. 27g sub-positions) ----
class TPITZG_KosztyPrawa50Proc : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void CheckErrors() override;
};

// 21f-21i and 22b: a copy of their source while the whole income qualifies for the relief of
// art. 27g; otherwise the user's own amount, which may not exceed the source.
class TPITZG_WTymDoUlgiAbolicyjn : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    void CheckErrors() override;
    TPFKwotowe* Zrodlo = nullptr;
};
#define VIMO_PITZG_RELIEF(Name)                                                                    \
    class Name : public TPITZG_WTymDoUlgiAbolicyjn {                                               \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TPITZG_WTymDoUlgiAbolicyjn::TPITZG_WTymDoUlgiAbolicyjn;                              \
    };
VIMO_PITZG_RELIEF(TPITZG_ppBPrzychPrawaWTymDoUlgiAbolicyjn)
VIMO_PITZG_RELIEF(TPITZG_ppBKosztyPrawaWTymDoUlgiAbolicyjn)
VIMO_PITZG_RELIEF(TPITZG_ppBPrzychPrawa50ProcKosztyWTymDoUlgiAbolicyjn)
VIMO_PITZG_RELIEF(TPITZG_ppBKosztyPrawa50ProcWTymDoUlgiAbolicyjn)
VIMO_PITZG_RELIEF(TPITZG_BPodatekPrawaWTymDoUlgiAbolicyjn)
#undef VIMO_PITZG_RELIEF

// An amount of part B with its art. 27g sub-position as a child.
template <class TSub> class TPITZG_ZUlgaAbolicyjna : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    TSub* WTym = nullptr;
    void InitializeChilds() override;
    void UstawCaptionWTym(std::u16string ACaption);
};
class TPITZG_ppBPrzychPrawa
    : public TPITZG_ZUlgaAbolicyjna<TPITZG_ppBPrzychPrawaWTymDoUlgiAbolicyjn> {
    VIMO_CLASS_NAME(TPITZG_ppBPrzychPrawa)
    using TPITZG_ZUlgaAbolicyjna::TPITZG_ZUlgaAbolicyjna;
};
class TPITZG_ppBKosztyPrawa
    : public TPITZG_ZUlgaAbolicyjna<TPITZG_ppBKosztyPrawaWTymDoUlgiAbolicyjn> {
    VIMO_CLASS_NAME(TPITZG_ppBKosztyPrawa)
    using TPITZG_ZUlgaAbolicyjna::TPITZG_ZUlgaAbolicyjna;
};
class TPITZG_ppBPrzychPrawa50ProcKoszty
    : public TPITZG_ZUlgaAbolicyjna<TPITZG_ppBPrzychPrawa50ProcKosztyWTymDoUlgiAbolicyjn> {
    VIMO_CLASS_NAME(TPITZG_ppBPrzychPrawa50ProcKoszty)
    using TPITZG_ZUlgaAbolicyjna::TPITZG_ZUlgaAbolicyjna;
};
// 21d is also one of the 50 % costs.
class TPITZG_ppBKosztyPrawa50Proc
    : public TPITZG_ZUlgaAbolicyjna<TPITZG_ppBKosztyPrawa50ProcWTymDoUlgiAbolicyjn> {
    VIMO_CLASS_NAME(TPITZG_ppBKosztyPrawa50Proc)
    using TPITZG_ZUlgaAbolicyjna::TPITZG_ZUlgaAbolicyjna;
    void CheckErrors() override;
};
class TPITZG_BPodatekPrawa : public TPITZG_PodatekZrodla {
    VIMO_CLASS_NAME(TPITZG_BPodatekPrawa)
    using TPITZG_PodatekZrodla::TPITZG_PodatekZrodla;
    TPITZG_BPodatekPrawaWTymDoUlgiAbolicyjn* PITZG_BPodatekPrawaWTymDoUlgiAbolicyjn = nullptr;
    void InitializeChilds() override;
};

// 21e and 22a: two boxes of one answer, each ticking or clearing the other.
class TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_dochod : public TPFLogiczne {
    VIMO_CLASS_NAME(TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_dochod)
    using TPFLogiczne::TPFLogiczne;
    void SetValue(bool Value) override;
    void SetEmpty(bool Value) override;

private:
    void Uzgodnij();
};
class TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_podatek
    : public TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_dochod {
    VIMO_CLASS_NAME(TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_podatek)
    using TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_dochod::
        TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_dochod;
};
class TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn : public TPFLogiczne {
    VIMO_CLASS_NAME(TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn)
    using TPFLogiczne::TPFLogiczne;
    TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_dochod*
        PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_dochod = nullptr;
    TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_podatek*
        PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_podatek = nullptr;
    void InitializeChilds() override;
    void DoCalculate() override;
    bool Zaznaczone();
};

// 20 and 21: revenue with the 50 % revenue, less both kinds of costs; never negative.
class TPITZG_DochodPrawa : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    TPFKwotowe* Przychod = nullptr;
    TPFKwotowe* Koszty = nullptr;
    TPFKwotowe* Przychod50 = nullptr;
    TPFKwotowe* Koszty50 = nullptr;
};
class TPITZG_ADochodPrawa : public TPITZG_DochodPrawa {
    VIMO_CLASS_NAME(TPITZG_ADochodPrawa)
    using TPITZG_DochodPrawa::TPITZG_DochodPrawa;
    TKwota2Nieujemna* PITZG_ppAPrzychPrawa = nullptr;
    TKwota2Nieujemna* PITZG_ppAKosztyPrawa = nullptr;
    TKwota2Nieujemna* PITZG_ppAPrzychPrawa50ProcKoszty = nullptr;
    TPITZG_KosztyPrawa50Proc* PITZG_ppAKosztyPrawa50Proc = nullptr;
    void InitializeChilds() override;
};
class TPITZG_BDochodPrawa : public TPITZG_DochodPrawa {
    VIMO_CLASS_NAME(TPITZG_BDochodPrawa)
    using TPITZG_DochodPrawa::TPITZG_DochodPrawa;
    TPITZG_ppBPrzychPrawa* PITZG_ppBPrzychPrawa = nullptr;
    TPITZG_ppBKosztyPrawa* PITZG_ppBKosztyPrawa = nullptr;
    TPITZG_ppBPrzychPrawa50ProcKoszty* PITZG_ppBPrzychPrawa50ProcKoszty = nullptr;
    TPITZG_ppBKosztyPrawa50Proc* PITZG_ppBKosztyPrawa50Proc = nullptr;
    void InitializeChilds() override;
    void CheckErrors() override;
};
class TPITZG_Prawa : public TFormNode {
    VIMO_CLASS_NAME(TPITZG_Prawa)
    using TFormNode::TFormNode;
    TPITZG_ADochodPrawa* PITZG_ADochodPrawa = nullptr;
    TPITZG_BDochodPrawa* PITZG_BDochodPrawa = nullptr;
    TPITZG_BPodatekPrawa* PITZG_BPodatekPrawa = nullptr;
    TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn*
        PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn = nullptr;
    void InitializeChilds() override;
};

// ---- other sources and foreign pensions (23, 24, tax 25) ----
class TPITZG_ADochodInneZrodlaIEmer : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITZG_ADochodInneZrodlaIEmer)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    TKwota2Nieujemna* PITZG_pp1APrzychEmer = nullptr;
    TKwota2Nieujemna* PITZG_pp4AInneZrodla = nullptr;
    TKwota2Nieujemna* PITZG_pp5AInneZrodla = nullptr;
    TKwota2Nieujemna* PITZG_pp6AInneZrodla = nullptr;
    TKwota2Nieujemna* PITZG_pp7AInneZrodla = nullptr;
    void InitializeChilds() override;
    void DoCalculate() override;
};
class TPITZG_BDochodInneZrodlaIEmer : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITZG_BDochodInneZrodlaIEmer)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    TKwota2Nieujemna* PITZG_pp1BPrzychEmer = nullptr;
    TKwota2Nieujemna* PITZG_pp2BPrzychEmer = nullptr;
    TKwota2Nieujemna* PITZG_pp5BInneZrodla = nullptr;
    TKwota2Nieujemna* PITZG_pp6BInneZrodla = nullptr;
    TKwota2Nieujemna* PITZG_pp7BInneZrodla = nullptr;
    TKwota2Nieujemna* PITZG_pp8BInneZrodla = nullptr;
    void InitializeChilds() override;
    void DoCalculate() override;
};
class TPITZG_PodatekInneZrodlaIEmer : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITZG_PodatekInneZrodlaIEmer)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    TKwota2Nieujemna* PITZG_pp1PodatekEmerytury = nullptr;
    TKwota2Nieujemna* PITZG_pp2PodatekOdplatneZbycie = nullptr;
    TKwota2Nieujemna* PITZG_pp3PodatekInneZrodla = nullptr;
    void InitializeChilds() override;
    void DoCalculate() override;
    void CheckErrors() override;
};
class TPITZG_InneZrodlaIEmer : public TFormNode {
    VIMO_CLASS_NAME(TPITZG_InneZrodlaIEmer)
    using TFormNode::TFormNode;
    TPITZG_ADochodInneZrodlaIEmer* PITZG_ADochodInneZrodlaIEmer = nullptr;
    TPITZG_BDochodInneZrodlaIEmer* PITZG_BDochodInneZrodlaIEmer = nullptr;
    TPITZG_PodatekInneZrodlaIEmer* PITZG_PodatekInneZrodlaIEmer = nullptr;
    void InitializeChilds() override;
};

// ---- totals of part C.1 (26, 27, 28) ----
class TPITZG_SumaPozycji : public TKwota2Nieujemna {
public:
    using TKwota2Nieujemna::TKwota2Nieujemna;
    void DoCalculate() override;
    std::vector<TPFKwotowe*> Skladniki;
};
#define VIMO_PITZG_TOTAL(Name)                                                                     \
    class Name : public TPITZG_SumaPozycji {                                                       \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TPITZG_SumaPozycji::TPITZG_SumaPozycji;                                              \
    };
VIMO_PITZG_TOTAL(TPITZG_RazemPrzychArt27Ust8)
VIMO_PITZG_TOTAL(TPITZG_RazemPrzychArt27Ust9i9a)
VIMO_PITZG_TOTAL(TPITZG_RazemPodatekZaplaconyZaGranica)
#undef VIMO_PITZG_TOTAL

class TDochodyZG_PIT36 : public TFormNode {
    VIMO_CLASS_NAME(TDochodyZG_PIT36)
    using TFormNode::TFormNode;
    TPITZG_StosunekPracy* StosunekPracy = nullptr;
    TPITZG_DG* DG = nullptr;
    TPITZG_DzialOsob* DzialOsob = nullptr;
    TPITZG_Najem* Najem = nullptr;
    TPITZG_Prawa* Prawa = nullptr;
    TPITZG_InneZrodlaIEmer* InneZrodla = nullptr;
    TPITZG_RazemPrzychArt27Ust8* PITZG_RazemPrzychArt27Ust8 = nullptr;
    TPITZG_RazemPrzychArt27Ust9i9a* PITZG_RazemPrzychArt27Ust9i9a = nullptr;
    TPITZG_RazemPodatekZaplaconyZaGranica* PITZG_RazemPodatekZaplaconyZaGranica = nullptr;
    void InitializeChilds() override;
    void CheckErrors() override;
};

// ---- parts C.2 to C.4 ----
class TPITZG_DochodDGLin : public TPITZG_DochodZPary {
    VIMO_CLASS_NAME(TPITZG_DochodDGLin)
    using TPITZG_DochodZPary::TPITZG_DochodZPary;
    TPITZG_ppBPrzychDGLin* PITZG_ppBPrzychDGLin = nullptr;
    TPITZG_ppBKosztyDGLin* PITZG_ppBKosztyDGLin = nullptr;
    TPITZG_ppBPrzychDGLinObliczenie* PITZG_ppBPrzychDGLinObliczenie = nullptr;
    TPITZG_ppBKosztyDGLinObliczenie* PITZG_ppBKosztyDGLinObliczenie = nullptr;
    void InitializeChilds() override;
};
VIMO_PITZG_AMOUNT(TPITZG_PodatekDGLin)
class TDochodyZG_PIT36L : public TFormNode {
    VIMO_CLASS_NAME(TDochodyZG_PIT36L)
    using TFormNode::TFormNode;
    TPITZG_DochodDGLin* PITZG_DochodDGLin = nullptr;
    TPITZG_PodatekDGLin* PITZG_PodatekDGLin = nullptr;
    void InitializeChilds() override;
    void CheckErrors() override;
};

VIMO_PITZG_AMOUNT(TPITZG_ppBPrzychPapiery)
VIMO_PITZG_AMOUNT(TPITZG_ppBKosztyPapiery)
VIMO_PITZG_AMOUNT(TPITZG_PodatekPapiery)
class TPITZG_DochodPapiery : public TPITZG_DochodZPary {
    VIMO_CLASS_NAME(TPITZG_DochodPapiery)
    using TPITZG_DochodZPary::TPITZG_DochodZPary;
    TPITZG_ppBPrzychPapiery* PITZG_ppBPrzychPapiery = nullptr;
    TPITZG_ppBKosztyPapiery* PITZG_ppBKosztyPapiery = nullptr;
    void InitializeChilds() override;
};
class TDochodyZG_PIT38 : public TFormNode {
    VIMO_CLASS_NAME(TDochodyZG_PIT38)
    using TFormNode::TFormNode;
    TPITZG_DochodPapiery* PITZG_DochodPapiery = nullptr;
    TPITZG_PodatekPapiery* PITZG_PodatekPapiery = nullptr;
    void InitializeChilds() override;
    void CheckErrors() override;
};

VIMO_PITZG_AMOUNT(TPITZG_ppBPrzychNieruchomosci)
VIMO_PITZG_AMOUNT(TPITZG_ppBKosztyNieruchomosci)
VIMO_PITZG_AMOUNT(TPITZG_ppBSumaOdpisowAmort)
VIMO_PITZG_AMOUNT(TPITZG_PodatekNieruchomosci)
// 33: revenue less costs plus depreciation; never negative.
class TPITZG_DochodNieruchomosci : public TKwota2Nieujemna {
    VIMO_CLASS_NAME(TPITZG_DochodNieruchomosci)
    using TKwota2Nieujemna::TKwota2Nieujemna;
    TPITZG_ppBPrzychNieruchomosci* PITZG_ppBPrzychNieruchomosci = nullptr;
    TPITZG_ppBKosztyNieruchomosci* PITZG_ppBKosztyNieruchomosci = nullptr;
    TPITZG_ppBSumaOdpisowAmort* PITZG_ppBSumaOdpisowAmort = nullptr;
    void InitializeChilds() override;
    void DoCalculate() override;
};
class TDochodyZG_PIT39 : public TFormNode {
    VIMO_CLASS_NAME(TDochodyZG_PIT39)
    using TFormNode::TFormNode;
    TPITZG_DochodNieruchomosci* PITZG_DochodNieruchomosci = nullptr;
    TPITZG_PodatekNieruchomosci* PITZG_PodatekNieruchomosci = nullptr;
    void InitializeChilds() override;
    void CheckErrors() override;
};
#undef VIMO_PITZG_AMOUNT

// ---- the annex ----
class TPITZG_Rok : public TRok {
    VIMO_CLASS_NAME(TPITZG_Rok)
    using TRok::TRok;
};

// The country: one annex per country in a list.
class TPITZG_Panstwo : public TPFTekst240 {
    VIMO_CLASS_NAME(TPITZG_Panstwo)
    using TPFTekst240::TPFTekst240;
    void CheckErrors() override;
};

class TPITZG : public TZalacznikKogoData {
    VIMO_CLASS_NAME(TPITZG)
    using TZalacznikKogoData::TZalacznikKogoData;
    TDaneIdentyfikacyjneOsobyFizycznej* DaneIdentyfikacyjne = nullptr;
    TPITZG_Rok* RokPodatkowy = nullptr;
    TPITZG_Panstwo* Panstwo = nullptr;
    TDochodyZG_PIT36* PIT36 = nullptr;
    TDochodyZG_PIT36L* PIT36L = nullptr;
    TDochodyZG_PIT38* PIT38 = nullptr;
    TDochodyZG_PIT39* PIT39 = nullptr;
    // The totals of part C.1, as the returns read them.
    TPITZG_RazemPrzychArt27Ust8* PITZG_RazemPrzychArt27Ust8 = nullptr;
    TPITZG_RazemPodatekZaplaconyZaGranica* PITZG_RazemPodatekZaplaconyZaGranica = nullptr;

    void InitializeChilds() override;
    bool BrakDanychUzytkownika() override { return TFormNode::BrakDanychUzytkownika(); }
    // The list that holds the annex; nullptr outside one.
    TVimoZG* Lista() const;
};

// The PIT/ZG annexes of one person; any number of them.
class TVimoZG : public TPITSkalaAnnexList {
    VIMO_CLASS_NAME(TVimoZG)
    using TPITSkalaAnnexList::TPITSkalaAnnexList;
    virtual TPITZG* AddPITZG();
    TFormNode* AddItem() override { return AddPITZG(); }
    TPITZG* Item(int32_t Index) const noexcept { return static_cast<TPITZG*>(GetItem(Index)); }
};

} // namespace vimo
