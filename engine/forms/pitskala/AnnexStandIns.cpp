#include "engine/forms/pitskala/AnnexStandIns.h"

namespace vimo {

TKwota2Nieujemna* TZalacznikStandIn::Kwota(TFormNode* AParent, std::u16string ACaption) {
    return AParent->CreateChild<TKwota2Nieujemna>(true, std::move(ACaption));
}

TSekcjaZalacznika* TZalacznikStandIn::Sekcja(TFormNode* AParent, std::u16string ACaption) {
    return AParent->CreateChild<TSekcjaZalacznika>(true, std::move(ACaption));
}

void TPITZ::InitializeChilds() {
    TZalacznikStandIn::InitializeChilds();
    PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej = Sekcja(this);
    auto* a = Sekcja(PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej);
    PITZ_LacznyPrzych = Kwota(a);
    PITZ_ppKrajLacznyPrzych = Kwota(PITZ_LacznyPrzych);
    PITZ_LaczneKoszty = Kwota(a);
    PITZ_ppKrajLaczneKoszty = Kwota(PITZ_LaczneKoszty);
    PITZ_LacznyDochod = Kwota(a);
    PITZ_LacznaStrata = Kwota(a);
    PITZ_LacznyDochodObjetyZwolnieniem = Kwota(a);
    PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy = Sekcja(this);
    auto* f = Sekcja(PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy);
    PITZ_LacznyPrzychArt44Ust7f = Kwota(f);
    PITZ_ppKrajLacznyPrzychArt44Ust7f = Kwota(PITZ_LacznyPrzychArt44Ust7f);
    PITZ_LaczneKosztyArt44Ust7f = Kwota(f);
    PITZ_ppKrajLaczneKosztyArt44Ust7f = Kwota(PITZ_LaczneKosztyArt44Ust7f);
    PITZ_LacznyDochodArt44Ust7f = Kwota(f);
    PITZ_LacznaStrataArt44Ust7f = Kwota(f);
}

void TPITZG_IloscSP::InitializeChilds() {
    TPFEnum::InitializeChilds();
    ZJednegoSP = AddEnum<TZJednegoSP>();
    ZWieluSP = AddEnum<TZWieluSP>();
}

void TPITZG_InfoDojazd::InitializeChilds() {
    TPFEnum::InitializeChilds();
    BezDojazdu = AddEnum<TBezDojazdu>();
    ZDojazdem = AddEnum<TZDojazdem>();
}

void TPITZG_DodatekZaRozlake::InitializeChilds() {
    TPFEnum::InitializeChilds();
    NieBylWyplDodatekZaRozlake = AddEnum<TNieBylWyplDodatekZaRozlake>();
    BylWyplDodatekZaRozlake = AddEnum<TBylWyplDodatekZaRozlake>();
}

void TPITZG_IloscPodm::InitializeChilds() {
    TPFEnum::InitializeChilds();
    ZJednegoStosunkuPrawnego = AddEnum<TZJednegoStosunkuPrawnego>();
    ZKilkuStosunkowPrawnych = AddEnum<TZKilkuStosunkowPrawnych>();
}

namespace {
TKwota2Nieujemna* kwota(TFormNode* AParent) {
    return AParent->CreateChild<TKwota2Nieujemna>();
}
} // namespace

void TPITZG_ppBKosztySPBezAutorskDodatkInf::InitializeChilds() {
    KosztySPIloscSP = CreateChild<TPITZG_IloscSP>();
    KosztySPInfoDojazd = CreateChild<TPITZG_InfoDojazd>();
    KosztySPDodatekZaRozlake = CreateChild<TPITZG_DodatekZaRozlake>();
}

void TPITZG_ppBSPBezAutors50Proc::InitializeChilds() {
    PrzychSP = kwota(this);
    KosztySPAutorskie = kwota(this);
    KosztySPBilety = kwota(this);
    KosztySPKw = kwota(this);
    PITZG_ppBKosztySPBezAutorskDodatkInf = CreateChild<TPITZG_ppBKosztySPBezAutorskDodatkInf>();
}

void TPITZG_ppBSPZAutors50Proc::InitializeChilds() {
    PrzychSP50ProcKoszty = kwota(this);
    KosztySP50Proc = kwota(this);
}

void TPITZG_BDochodSP::InitializeChilds() {
    PITZG_ppBSPBezAutors50Proc = CreateChild<TPITZG_ppBSPBezAutors50Proc>();
    PITZG_ppBSPZAutors50Proc = CreateChild<TPITZG_ppBSPZAutors50Proc>();
}

void TPITZG_ppAKosztySPBezAutorskDodatkInf::InitializeChilds() {
    KosztySPIloscSP = CreateChild<TPITZG_IloscSP>();
    KosztySPInfoDojazd = CreateChild<TPITZG_InfoDojazd>();
    KosztySPDodatekZaRozlake = CreateChild<TPITZG_DodatekZaRozlake>();
}

void TPITZG_ppASPBezAutors50Proc::InitializeChilds() {
    PrzychSP = kwota(this);
    KosztySPAutorskie = kwota(this);
    KosztySPBilety = kwota(this);
    KosztySPKw = kwota(this);
    PITZG_ppAKosztySPBezAutorskDodatkInf = CreateChild<TPITZG_ppAKosztySPBezAutorskDodatkInf>();
}

void TPITZG_ppASPZAutors50Proc::InitializeChilds() {
    PrzychSP50ProcKoszty = kwota(this);
    KosztySP50Proc = kwota(this);
}

void TPITZG_ADochodSP::InitializeChilds() {
    PITZG_ppASPBezAutors50Proc = CreateChild<TPITZG_ppASPBezAutors50Proc>();
    PITZG_ppASPZAutors50Proc = CreateChild<TPITZG_ppASPZAutors50Proc>();
}

void TPITZG_ADochodDG::InitializeChilds() {
    PITZG_ppAPrzychDG = kwota(this);
    PITZG_ppAKosztyDG = kwota(this);
}

void TPITZG_ADochodDzialOsob::InitializeChilds() {
    PITZG_ppAPrzychDzialOsob = kwota(this);
    PITZG_ppAKosztyDzialOsob_Art13Pkt5Kw = kwota(this);
    PITZG_ppAKosztyDzialOsob_Art13Pkt7Kw = kwota(this);
    PITZG_ppAKosztyDzialOsob_Art13Pkt9Kw = kwota(this);
    PITZG_ppAKosztyDzialOsob_Art13Pkt2i4i6i8Kw = kwota(this);
    PITZG_ppAKosztyDzialOsob_Art13Pkt5IloscPodm = CreateChild<TPITZG_IloscPodm>();
    PITZG_ppAKosztyDzialOsob_Art13Pkt7IloscPodm = CreateChild<TPITZG_IloscPodm>();
    PITZG_ppAKosztyDzialOsob_Art13Pkt9IloscPodm = CreateChild<TPITZG_IloscPodm>();
}

void TPITZG_ADochodNajem::InitializeChilds() {
    PITZG_ppAPrzychNajem = kwota(this);
    PITZG_ppAKosztyNajem = kwota(this);
}

void TPITZG_ADochodPrawa::InitializeChilds() {
    PITZG_ppAPrzychPrawa50ProcKoszty = kwota(this);
    PITZG_ppAPrzychPrawa = kwota(this);
    PITZG_ppAKosztyPrawa50Proc = kwota(this);
    PITZG_ppAKosztyPrawa = kwota(this);
}

void TPITZG_ADochodInneZrodlaIEmer::InitializeChilds() {
    PITZG_pp1APrzychEmer = kwota(this);
    PITZG_pp4AInneZrodla = kwota(this);
    PITZG_pp5AInneZrodla = kwota(this);
    PITZG_pp6AInneZrodla = kwota(this);
    PITZG_pp7AInneZrodla = kwota(this);
}

void TPITZG_StosunekPracy::InitializeChilds() {
    PITZG_BDochodSP = CreateChild<TPITZG_BDochodSP>();
    PITZG_ADochodSP = CreateChild<TPITZG_ADochodSP>();
}

void TPITZG_BDochodDG::InitializeChilds() {
    PITZG_ppBPrzychDG = kwota(this);
    PITZG_ppBKosztyDG = kwota(this);
}

void TPITZG_DG::InitializeChilds() {
    PITZG_BDochodDG = CreateChild<TPITZG_BDochodDG>();
    PITZG_ADochodDG = CreateChild<TPITZG_ADochodDG>();
}

void TPITZG_BDochodDzialOsob::InitializeChilds() {
    PITZG_ppBPrzychDzialOsob = kwota(this);
    PITZG_ppBKosztyDzialOsob_Art13Pkt5Kw = kwota(this);
    PITZG_ppBKosztyDzialOsob_Art13Pkt7Kw = kwota(this);
    PITZG_ppBKosztyDzialOsob_Art13Pkt9Kw = kwota(this);
    PITZG_ppBKosztyDzialOsob_Art13Pkt2i4i6i8Kw = kwota(this);
    PITZG_ppBKosztyDzialOsob_Art13Pkt5IloscPodm = CreateChild<TPITZG_IloscPodm>();
    PITZG_ppBKosztyDzialOsob_Art13Pkt7IloscPodm = CreateChild<TPITZG_IloscPodm>();
    PITZG_ppBKosztyDzialOsob_Art13Pkt9IloscPodm = CreateChild<TPITZG_IloscPodm>();
}

void TPITZG_DzialOsob::InitializeChilds() {
    PITZG_BDochodDzialOsob = CreateChild<TPITZG_BDochodDzialOsob>();
    PITZG_ADochodDzialOsob = CreateChild<TPITZG_ADochodDzialOsob>();
}

void TPITZG_BDochodNajem::InitializeChilds() {
    PITZG_ppBPrzychNajem = kwota(this);
    PITZG_ppBKosztyNajem = kwota(this);
}

void TPITZG_Najem::InitializeChilds() {
    PITZG_BDochodNajem = CreateChild<TPITZG_BDochodNajem>();
    PITZG_ADochodNajem = CreateChild<TPITZG_ADochodNajem>();
}

void TPITZG_BDochodPrawa::InitializeChilds() {
    PITZG_ppBPrzychPrawa50ProcKoszty = kwota(this);
    PITZG_ppBPrzychPrawa = kwota(this);
    PITZG_ppBKosztyPrawa50Proc = kwota(this);
    PITZG_ppBKosztyPrawa = kwota(this);
}

void TPITZG_Prawa::InitializeChilds() {
    PITZG_BDochodPrawa = CreateChild<TPITZG_BDochodPrawa>();
    PITZG_ADochodPrawa = CreateChild<TPITZG_ADochodPrawa>();
}

void TPITZG_BDochodInneZrodlaIEmer::InitializeChilds() {
    PITZG_pp1BPrzychEmer = kwota(this);
    PITZG_pp2BPrzychEmer = kwota(this);
    PITZG_pp5BInneZrodla = kwota(this);
    PITZG_pp6BInneZrodla = kwota(this);
    PITZG_pp7BInneZrodla = kwota(this);
    PITZG_pp8BInneZrodla = kwota(this);
}

void TPITZG_InneZrodla::InitializeChilds() {
    PITZG_BDochodInneZrodlaIEmer = CreateChild<TPITZG_BDochodInneZrodlaIEmer>();
    PITZG_ADochodInneZrodlaIEmer = CreateChild<TPITZG_ADochodInneZrodlaIEmer>();
}

void TDochodyZG_PIT36::InitializeChilds() {
    StosunekPracy = CreateChild<TPITZG_StosunekPracy>();
    DG = CreateChild<TPITZG_DG>();
    DzialOsob = CreateChild<TPITZG_DzialOsob>();
    Najem = CreateChild<TPITZG_Najem>();
    Prawa = CreateChild<TPITZG_Prawa>();
    InneZrodla = CreateChild<TPITZG_InneZrodla>();
}

void TPITZG::InitializeChilds() {
    TZalacznikStandIn::InitializeChilds();
    Panstwo = CreateChild<TPFTekst>();
    PIT36 = CreateChild<TDochodyZG_PIT36>();
    PITZG_RazemPrzychArt27Ust8 = Kwota(this);
    PITZG_RazemPodatekZaplaconyZaGranica = Kwota(this);
}

void TPITDS::InitializeChilds() {
    TZalacznikStandIn::InitializeChilds();
    PITDS_LacznyPrzych = Kwota(this);
    PITDS_LaczneKoszty = Kwota(this);
}

void TPITBR::InitializeChilds() {
    TZalacznikStandIn::InitializeChilds();
    PITBR_KwKosztKwalifikPodlegOdlicz = Kwota(this);
    PITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG = Kwota(this);
}

#define VIMO_PITSKALA_ANNEX_ADD(ListName, AddName, AnnexClass, Caption)                            \
    AnnexClass* ListName::AddName() {                                                              \
        return CreateItem<AnnexClass>(true, std::u16string(Caption));                              \
    }
VIMO_PITSKALA_ANNEX_ADD(TVimoZ, AddPITZ, TPITZ, u"PIT/Z")
VIMO_PITSKALA_ANNEX_ADD(TVimoZG, AddPITZG, TPITZG, u"PIT/ZG")
VIMO_PITSKALA_ANNEX_ADD(TVimoDS, AddPITDS, TPITDS, u"PIT/DS")
VIMO_PITSKALA_ANNEX_ADD(TVimoBR, AddPITBR, TPITBR, u"PIT/BR")
#undef VIMO_PITSKALA_ANNEX_ADD

} // namespace vimo
