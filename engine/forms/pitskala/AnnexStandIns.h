#pragma once

// Stand-ins for the annexes of the return and their base lists until their own families are
// built: each holds the positions that the PIT-36/PIT-37 rules read, under the names and paths
// of the real annexes, and the class name under which a saved annex is found again.

#include "engine/core/FormFieldsBasic.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/YearBases.h"
#include "engine/forms/ordzu/ORDZU.h"
#include "engine/forms/pit2k/PIT2K.h"
#include "engine/forms/pitm/PITM.h"
#include "engine/forms/pitd/PITD.h"
#include "engine/forms/pitskala/PITSkalaAnnexList.h"
#include "engine/forms/sprmt/SPRMT.h"
#include "engine/forms/sser/SSER.h"
#include "engine/forms/uspw/USPWLists.h"

namespace vimo {

// A plain section of an annex stand-in.
class TSekcjaZalacznika : public TFormNode {
    VIMO_CLASS_NAME(TSekcjaZalacznika)
    using TFormNode::TFormNode;
};

class TZalacznikStandIn : public TZalacznikKogoData {
public:
    using TZalacznikKogoData::TZalacznikKogoData;

protected:
    TKwota2Nieujemna* Kwota(TFormNode* AParent, std::u16string ACaption = {});
    TSekcjaZalacznika* Sekcja(TFormNode* AParent, std::u16string ACaption = {});
};

// ---- PIT/Z ----
class TPITZ : public TZalacznikStandIn {
    VIMO_CLASS_NAME(TPITZ)
    using TZalacznikStandIn::TZalacznikStandIn;
    // part A: business with the exempt income separated
    TSekcjaZalacznika* PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej = nullptr;
    TKwota2Nieujemna* PITZ_LacznyPrzych = nullptr;
    TKwota2Nieujemna* PITZ_ppKrajLacznyPrzych = nullptr;
    TKwota2Nieujemna* PITZ_LaczneKoszty = nullptr;
    TKwota2Nieujemna* PITZ_ppKrajLaczneKoszty = nullptr;
    TKwota2Nieujemna* PITZ_LacznyDochod = nullptr;
    TKwota2Nieujemna* PITZ_LacznaStrata = nullptr;
    TKwota2Nieujemna* PITZ_LacznyDochodObjetyZwolnieniem = nullptr;
    // part F: the addition under art. 44 ust. 7f
    TSekcjaZalacznika* PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy = nullptr;
    TKwota2Nieujemna* PITZ_LacznyPrzychArt44Ust7f = nullptr;
    TKwota2Nieujemna* PITZ_ppKrajLacznyPrzychArt44Ust7f = nullptr;
    TKwota2Nieujemna* PITZ_LaczneKosztyArt44Ust7f = nullptr;
    TKwota2Nieujemna* PITZ_ppKrajLaczneKosztyArt44Ust7f = nullptr;
    TKwota2Nieujemna* PITZ_LacznyDochodArt44Ust7f = nullptr;
    TKwota2Nieujemna* PITZ_LacznaStrataArt44Ust7f = nullptr;
    void InitializeChilds() override;
};

// ---- PIT/ZG ----
class TZJednegoSP : public TEnumItem {
    VIMO_CLASS_NAME(TZJednegoSP)
    using TEnumItem::TEnumItem;
};
class TZWieluSP : public TEnumItem {
    VIMO_CLASS_NAME(TZWieluSP)
    using TEnumItem::TEnumItem;
};
class TBezDojazdu : public TEnumItem {
    VIMO_CLASS_NAME(TBezDojazdu)
    using TEnumItem::TEnumItem;
};
class TZDojazdem : public TEnumItem {
    VIMO_CLASS_NAME(TZDojazdem)
    using TEnumItem::TEnumItem;
};
class TNieBylWyplDodatekZaRozlake : public TEnumItem {
    VIMO_CLASS_NAME(TNieBylWyplDodatekZaRozlake)
    using TEnumItem::TEnumItem;
};
class TBylWyplDodatekZaRozlake : public TEnumItem {
    VIMO_CLASS_NAME(TBylWyplDodatekZaRozlake)
    using TEnumItem::TEnumItem;
};
class TZJednegoStosunkuPrawnego : public TEnumItem {
    VIMO_CLASS_NAME(TZJednegoStosunkuPrawnego)
    using TEnumItem::TEnumItem;
};
class TZKilkuStosunkowPrawnych : public TEnumItem {
    VIMO_CLASS_NAME(TZKilkuStosunkowPrawnych)
    using TEnumItem::TEnumItem;
};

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
};

struct TPITZG_ppBKosztySPBezAutorskDodatkInf : TSekcjaZalacznika {
    VIMO_CLASS_NAME(TPITZG_ppBKosztySPBezAutorskDodatkInf)
    using TSekcjaZalacznika::TSekcjaZalacznika;
    TPITZG_IloscSP* KosztySPIloscSP = nullptr;
    TPITZG_InfoDojazd* KosztySPInfoDojazd = nullptr;
    TPITZG_DodatekZaRozlake* KosztySPDodatekZaRozlake = nullptr;
    void InitializeChilds() override;
};
struct TPITZG_ppBSPBezAutors50Proc : TSekcjaZalacznika {
    VIMO_CLASS_NAME(TPITZG_ppBSPBezAutors50Proc)
    using TSekcjaZalacznika::TSekcjaZalacznika;
    TKwota2Nieujemna* PrzychSP = nullptr;
    TKwota2Nieujemna* KosztySPAutorskie = nullptr;
    TKwota2Nieujemna* KosztySPBilety = nullptr;
    TKwota2Nieujemna* KosztySPKw = nullptr;
    TPITZG_ppBKosztySPBezAutorskDodatkInf* PITZG_ppBKosztySPBezAutorskDodatkInf = nullptr;
    void InitializeChilds() override;
};
struct TPITZG_ppBSPZAutors50Proc : TSekcjaZalacznika {
    VIMO_CLASS_NAME(TPITZG_ppBSPZAutors50Proc)
    using TSekcjaZalacznika::TSekcjaZalacznika;
    TKwota2Nieujemna* PrzychSP50ProcKoszty = nullptr;
    TKwota2Nieujemna* KosztySP50Proc = nullptr;
    void InitializeChilds() override;
};
struct TPITZG_BDochodSP : TSekcjaZalacznika {
    VIMO_CLASS_NAME(TPITZG_BDochodSP)
    using TSekcjaZalacznika::TSekcjaZalacznika;
    TPITZG_ppBSPBezAutors50Proc* PITZG_ppBSPBezAutors50Proc = nullptr;
    TPITZG_ppBSPZAutors50Proc* PITZG_ppBSPZAutors50Proc = nullptr;
    void InitializeChilds() override;
};
// Part A of each source (progression method) mirrors part B.
struct TPITZG_ppAKosztySPBezAutorskDodatkInf : TSekcjaZalacznika {
    VIMO_CLASS_NAME(TPITZG_ppAKosztySPBezAutorskDodatkInf)
    using TSekcjaZalacznika::TSekcjaZalacznika;
    TPITZG_IloscSP* KosztySPIloscSP = nullptr;
    TPITZG_InfoDojazd* KosztySPInfoDojazd = nullptr;
    TPITZG_DodatekZaRozlake* KosztySPDodatekZaRozlake = nullptr;
    void InitializeChilds() override;
};
struct TPITZG_ppASPBezAutors50Proc : TSekcjaZalacznika {
    VIMO_CLASS_NAME(TPITZG_ppASPBezAutors50Proc)
    using TSekcjaZalacznika::TSekcjaZalacznika;
    TKwota2Nieujemna* PrzychSP = nullptr;
    TKwota2Nieujemna* KosztySPAutorskie = nullptr;
    TKwota2Nieujemna* KosztySPBilety = nullptr;
    TKwota2Nieujemna* KosztySPKw = nullptr;
    TPITZG_ppAKosztySPBezAutorskDodatkInf* PITZG_ppAKosztySPBezAutorskDodatkInf = nullptr;
    void InitializeChilds() override;
};
struct TPITZG_ppASPZAutors50Proc : TSekcjaZalacznika {
    VIMO_CLASS_NAME(TPITZG_ppASPZAutors50Proc)
    using TSekcjaZalacznika::TSekcjaZalacznika;
    TKwota2Nieujemna* PrzychSP50ProcKoszty = nullptr;
    TKwota2Nieujemna* KosztySP50Proc = nullptr;
    void InitializeChilds() override;
};
struct TPITZG_ADochodSP : TSekcjaZalacznika {
    VIMO_CLASS_NAME(TPITZG_ADochodSP)
    using TSekcjaZalacznika::TSekcjaZalacznika;
    TPITZG_ppASPBezAutors50Proc* PITZG_ppASPBezAutors50Proc = nullptr;
    TPITZG_ppASPZAutors50Proc* PITZG_ppASPZAutors50Proc = nullptr;
    void InitializeChilds() override;
};
struct TPITZG_ADochodDG : TSekcjaZalacznika {
    VIMO_CLASS_NAME(TPITZG_ADochodDG)
    using TSekcjaZalacznika::TSekcjaZalacznika;
    TKwota2Nieujemna* PITZG_ppAPrzychDG = nullptr;
    TKwota2Nieujemna* PITZG_ppAKosztyDG = nullptr;
    void InitializeChilds() override;
};
struct TPITZG_ADochodDzialOsob : TSekcjaZalacznika {
    VIMO_CLASS_NAME(TPITZG_ADochodDzialOsob)
    using TSekcjaZalacznika::TSekcjaZalacznika;
    TKwota2Nieujemna* PITZG_ppAPrzychDzialOsob = nullptr;
    TKwota2Nieujemna* PITZG_ppAKosztyDzialOsob_Art13Pkt5Kw = nullptr;
    TKwota2Nieujemna* PITZG_ppAKosztyDzialOsob_Art13Pkt7Kw = nullptr;
    TKwota2Nieujemna* PITZG_ppAKosztyDzialOsob_Art13Pkt9Kw = nullptr;
    TKwota2Nieujemna* PITZG_ppAKosztyDzialOsob_Art13Pkt2i4i6i8Kw = nullptr;
    TPITZG_IloscPodm* PITZG_ppAKosztyDzialOsob_Art13Pkt5IloscPodm = nullptr;
    TPITZG_IloscPodm* PITZG_ppAKosztyDzialOsob_Art13Pkt7IloscPodm = nullptr;
    TPITZG_IloscPodm* PITZG_ppAKosztyDzialOsob_Art13Pkt9IloscPodm = nullptr;
    void InitializeChilds() override;
};
struct TPITZG_ADochodNajem : TSekcjaZalacznika {
    VIMO_CLASS_NAME(TPITZG_ADochodNajem)
    using TSekcjaZalacznika::TSekcjaZalacznika;
    TKwota2Nieujemna* PITZG_ppAPrzychNajem = nullptr;
    TKwota2Nieujemna* PITZG_ppAKosztyNajem = nullptr;
    void InitializeChilds() override;
};
struct TPITZG_ADochodPrawa : TSekcjaZalacznika {
    VIMO_CLASS_NAME(TPITZG_ADochodPrawa)
    using TSekcjaZalacznika::TSekcjaZalacznika;
    TKwota2Nieujemna* PITZG_ppAPrzychPrawa50ProcKoszty = nullptr;
    TKwota2Nieujemna* PITZG_ppAPrzychPrawa = nullptr;
    TKwota2Nieujemna* PITZG_ppAKosztyPrawa50Proc = nullptr;
    TKwota2Nieujemna* PITZG_ppAKosztyPrawa = nullptr;
    void InitializeChilds() override;
};
struct TPITZG_ADochodInneZrodlaIEmer : TSekcjaZalacznika {
    VIMO_CLASS_NAME(TPITZG_ADochodInneZrodlaIEmer)
    using TSekcjaZalacznika::TSekcjaZalacznika;
    TKwota2Nieujemna* PITZG_pp1APrzychEmer = nullptr;
    TKwota2Nieujemna* PITZG_pp4AInneZrodla = nullptr;
    TKwota2Nieujemna* PITZG_pp5AInneZrodla = nullptr;
    TKwota2Nieujemna* PITZG_pp6AInneZrodla = nullptr;
    TKwota2Nieujemna* PITZG_pp7AInneZrodla = nullptr;
    void InitializeChilds() override;
};

struct TPITZG_StosunekPracy : TSekcjaZalacznika {
    VIMO_CLASS_NAME(TPITZG_StosunekPracy)
    using TSekcjaZalacznika::TSekcjaZalacznika;
    TPITZG_BDochodSP* PITZG_BDochodSP = nullptr;
    TPITZG_ADochodSP* PITZG_ADochodSP = nullptr;
    void InitializeChilds() override;
};
struct TPITZG_BDochodDG : TSekcjaZalacznika {
    VIMO_CLASS_NAME(TPITZG_BDochodDG)
    using TSekcjaZalacznika::TSekcjaZalacznika;
    TKwota2Nieujemna* PITZG_ppBPrzychDG = nullptr;
    TKwota2Nieujemna* PITZG_ppBKosztyDG = nullptr;
    void InitializeChilds() override;
};
struct TPITZG_DG : TSekcjaZalacznika {
    VIMO_CLASS_NAME(TPITZG_DG)
    using TSekcjaZalacznika::TSekcjaZalacznika;
    TPITZG_BDochodDG* PITZG_BDochodDG = nullptr;
    TPITZG_ADochodDG* PITZG_ADochodDG = nullptr;
    void InitializeChilds() override;
};
struct TPITZG_BDochodDzialOsob : TSekcjaZalacznika {
    VIMO_CLASS_NAME(TPITZG_BDochodDzialOsob)
    using TSekcjaZalacznika::TSekcjaZalacznika;
    TKwota2Nieujemna* PITZG_ppBPrzychDzialOsob = nullptr;
    TKwota2Nieujemna* PITZG_ppBKosztyDzialOsob_Art13Pkt5Kw = nullptr;
    TKwota2Nieujemna* PITZG_ppBKosztyDzialOsob_Art13Pkt7Kw = nullptr;
    TKwota2Nieujemna* PITZG_ppBKosztyDzialOsob_Art13Pkt9Kw = nullptr;
    TKwota2Nieujemna* PITZG_ppBKosztyDzialOsob_Art13Pkt2i4i6i8Kw = nullptr;
    TPITZG_IloscPodm* PITZG_ppBKosztyDzialOsob_Art13Pkt5IloscPodm = nullptr;
    TPITZG_IloscPodm* PITZG_ppBKosztyDzialOsob_Art13Pkt7IloscPodm = nullptr;
    TPITZG_IloscPodm* PITZG_ppBKosztyDzialOsob_Art13Pkt9IloscPodm = nullptr;
    void InitializeChilds() override;
};
struct TPITZG_DzialOsob : TSekcjaZalacznika {
    VIMO_CLASS_NAME(TPITZG_DzialOsob)
    using TSekcjaZalacznika::TSekcjaZalacznika;
    TPITZG_BDochodDzialOsob* PITZG_BDochodDzialOsob = nullptr;
    TPITZG_ADochodDzialOsob* PITZG_ADochodDzialOsob = nullptr;
    void InitializeChilds() override;
};
struct TPITZG_BDochodNajem : TSekcjaZalacznika {
    VIMO_CLASS_NAME(TPITZG_BDochodNajem)
    using TSekcjaZalacznika::TSekcjaZalacznika;
    TKwota2Nieujemna* PITZG_ppBPrzychNajem = nullptr;
    TKwota2Nieujemna* PITZG_ppBKosztyNajem = nullptr;
    void InitializeChilds() override;
};
struct TPITZG_Najem : TSekcjaZalacznika {
    VIMO_CLASS_NAME(TPITZG_Najem)
    using TSekcjaZalacznika::TSekcjaZalacznika;
    TPITZG_BDochodNajem* PITZG_BDochodNajem = nullptr;
    TPITZG_ADochodNajem* PITZG_ADochodNajem = nullptr;
    void InitializeChilds() override;
};
struct TPITZG_BDochodPrawa : TSekcjaZalacznika {
    VIMO_CLASS_NAME(TPITZG_BDochodPrawa)
    using TSekcjaZalacznika::TSekcjaZalacznika;
    TKwota2Nieujemna* PITZG_ppBPrzychPrawa50ProcKoszty = nullptr;
    TKwota2Nieujemna* PITZG_ppBPrzychPrawa = nullptr;
    TKwota2Nieujemna* PITZG_ppBKosztyPrawa50Proc = nullptr;
    TKwota2Nieujemna* PITZG_ppBKosztyPrawa = nullptr;
    void InitializeChilds() override;
};
struct TPITZG_Prawa : TSekcjaZalacznika {
    VIMO_CLASS_NAME(TPITZG_Prawa)
    using TSekcjaZalacznika::TSekcjaZalacznika;
    TPITZG_BDochodPrawa* PITZG_BDochodPrawa = nullptr;
    TPITZG_ADochodPrawa* PITZG_ADochodPrawa = nullptr;
    void InitializeChilds() override;
};
struct TPITZG_BDochodInneZrodlaIEmer : TSekcjaZalacznika {
    VIMO_CLASS_NAME(TPITZG_BDochodInneZrodlaIEmer)
    using TSekcjaZalacznika::TSekcjaZalacznika;
    TKwota2Nieujemna* PITZG_pp1BPrzychEmer = nullptr;
    TKwota2Nieujemna* PITZG_pp2BPrzychEmer = nullptr;
    TKwota2Nieujemna* PITZG_pp5BInneZrodla = nullptr;
    TKwota2Nieujemna* PITZG_pp6BInneZrodla = nullptr;
    TKwota2Nieujemna* PITZG_pp7BInneZrodla = nullptr;
    TKwota2Nieujemna* PITZG_pp8BInneZrodla = nullptr;
    void InitializeChilds() override;
};
struct TPITZG_InneZrodla : TSekcjaZalacznika {
    VIMO_CLASS_NAME(TPITZG_InneZrodla)
    using TSekcjaZalacznika::TSekcjaZalacznika;
    TPITZG_BDochodInneZrodlaIEmer* PITZG_BDochodInneZrodlaIEmer = nullptr;
    TPITZG_ADochodInneZrodlaIEmer* PITZG_ADochodInneZrodlaIEmer = nullptr;
    void InitializeChilds() override;
};
struct TDochodyZG_PIT36 : TSekcjaZalacznika {
    VIMO_CLASS_NAME(TDochodyZG_PIT36)
    using TSekcjaZalacznika::TSekcjaZalacznika;
    TPITZG_StosunekPracy* StosunekPracy = nullptr;
    TPITZG_DG* DG = nullptr;
    TPITZG_DzialOsob* DzialOsob = nullptr;
    TPITZG_Najem* Najem = nullptr;
    TPITZG_Prawa* Prawa = nullptr;
    TPITZG_InneZrodla* InneZrodla = nullptr;
    void InitializeChilds() override;
};

class TPITZG : public TZalacznikStandIn {
    VIMO_CLASS_NAME(TPITZG)
    using TZalacznikStandIn::TZalacznikStandIn;
    TPFTekst* Panstwo = nullptr;
    TDochodyZG_PIT36* PIT36 = nullptr;
    TKwota2Nieujemna* PITZG_RazemPrzychArt27Ust8 = nullptr;
    TKwota2Nieujemna* PITZG_RazemPodatekZaplaconyZaGranica = nullptr;
    void InitializeChilds() override;
};

// ---- PIT/M, PIT-2K, PIT/DS, PIT/BR and the other annexes ----
class TPITDS : public TZalacznikStandIn {
    VIMO_CLASS_NAME(TPITDS)
    using TZalacznikStandIn::TZalacznikStandIn;
    TKwota2Nieujemna* PITDS_LacznyPrzych = nullptr;
    TKwota2Nieujemna* PITDS_LaczneKoszty = nullptr;
    void InitializeChilds() override;
};

class TPITBR : public TZalacznikStandIn {
    VIMO_CLASS_NAME(TPITBR)
    using TZalacznikStandIn::TZalacznikStandIn;
    TKwota2Nieujemna* PITBR_KwKosztKwalifikPodlegOdlicz = nullptr;
    TKwota2Nieujemna* PITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG = nullptr;
    void InitializeChilds() override;
};

// ---- base lists: their typed add creates the annex and appends it, with no checks ----
#define VIMO_PITSKALA_ANNEX_LIST(ListName, AddName, AnnexClass)                                    \
    class ListName : public TPITSkalaAnnexList {                                                   \
        VIMO_CLASS_NAME(ListName)                                                                  \
        using TPITSkalaAnnexList::TPITSkalaAnnexList;                                              \
        virtual AnnexClass* AddName();                                                             \
        TFormNode* AddItem() override { return AddName(); }                                        \
        AnnexClass* Item(int32_t Index) const noexcept {                                           \
            return static_cast<AnnexClass*>(GetItem(Index));                                       \
        }                                                                                          \
    };
VIMO_PITSKALA_ANNEX_LIST(TVimoZ, AddPITZ, TPITZ)
VIMO_PITSKALA_ANNEX_LIST(TVimoZG, AddPITZG, TPITZG)
VIMO_PITSKALA_ANNEX_LIST(TVimoDS, AddPITDS, TPITDS)
VIMO_PITSKALA_ANNEX_LIST(TVimoBR, AddPITBR, TPITBR)
#undef VIMO_PITSKALA_ANNEX_LIST

} // namespace vimo
