#pragma once

// Stand-ins for the parts of the PIT-36/PIT-37 return whose rules come with other shares of the
// return (identification and filing fields, the tax computation, deductions, tax due, flat taxes,
// monthly tables, PIT/D flags and signatures): each keeps its place and name in the form so that
// saved forms and positions stay in order until its own rules arrive.

#include "engine/core/FilingFields.h"
#include "engine/core/FormFieldsBasic.h"
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/Opp.h"
#include "engine/core/PersonNodes.h"

namespace vimo {

// The tax year: proposes the year of the engine and reports another one.
class TPITSkala_Rok : public TRok {
    VIMO_CLASS_NAME(TPITSkala_Rok)
    using TRok::TRok;
    int32_t Min() const override { return 0; }
};

// The tax office the return goes to: synchronised with the persons' offices and checked as
// every tax-office field; the choice of the spouse's office on a joint return comes with the
// office's own rules.
class TPITSkalaUrzadSkarbowy : public TUrzadSkarbowy {
    VIMO_CLASS_NAME(TPITSkalaUrzadSkarbowy)
    using TUrzadSkarbowy::TUrzadSkarbowy;
};

// Purpose of filing: a return or its correction.
class TPITSkala_CelZlozenia : public TPFEnum {
    VIMO_CLASS_NAME(TPITSkala_CelZlozenia)
    using TPFEnum::TPFEnum;
    TZlozenieZeznania* ZlozenieZeznania = nullptr;
    TKorektaZeznania* KorektaZeznania = nullptr;
    void InitializeChilds() override;
};

// A section of the return kept as a plain node.
#define VIMO_PITSKALA_SECTION(Name, Base)                                                          \
    class Name : public Base {                                                                     \
        VIMO_CLASS_NAME(Name)                                                                      \
        using Base::Base;                                                                          \
    };
VIMO_PITSKALA_SECTION(TObliczeniePodatkuMalzonkow, TFormulKogoData)
VIMO_PITSKALA_SECTION(TPIT36_OdliczeniaOdPodatku, TFormNode)
VIMO_PITSKALA_SECTION(TPIT36_OdliczeniaOdPodatkuMalzonkow, TFormulKogoData)
VIMO_PITSKALA_SECTION(TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci, TFormNode)
VIMO_PITSKALA_SECTION(TPIT36_KwDoZaplaty, TFormNode)
VIMO_PITSKALA_SECTION(TPIT36_KwotaDoZaplatyMalzonkow, TFormulKogoData)
VIMO_PITSKALA_SECTION(TPIT36PIT37_DochPrzychWykazNaPodstArt45Ust3c, TKwota2)
VIMO_PITSKALA_SECTION(TPITSkala_InneInformacje, TPFTekst)
VIMO_PITSKALA_SECTION(TPIT36_StratyZLatUbieglychOpis, TPFTekst)
VIMO_PITSKALA_SECTION(TPIT36_IloscPITB, TABSLiczba)
VIMO_PITSKALA_SECTION(TPIT36PIT37_IloscPITD, TABSLiczba)
VIMO_PITSKALA_SECTION(TPIT36PIT37_IloscPIT2K, TABSLiczba)
VIMO_PITSKALA_SECTION(TPIT36_IloscPITM, TABSLiczba)
VIMO_PITSKALA_SECTION(TPIT36PIT37_IloscPITO, TABSLiczba)
VIMO_PITSKALA_SECTION(TPIT36_IloscPITZG, TABSLiczba)
VIMO_PITSKALA_SECTION(TPIT36_IloscPITZ, TABSLiczba)
VIMO_PITSKALA_SECTION(TPIT36_IloscPITBR, TABSLiczba)
VIMO_PITSKALA_SECTION(TPIT36_IloscPITDS, TABSLiczba)
VIMO_PITSKALA_SECTION(TPIT36_IloscSSER, TABSLiczba)
VIMO_PITSKALA_SECTION(TPIT36_IloscSprOUstalaniuCeny, TABSLiczba)
VIMO_PITSKALA_SECTION(TPIT36PIT37_CertyfikatRezydencji, TABSLiczba)
VIMO_PITSKALA_SECTION(TPITSkala_ImieINazwiskoPelnomocnika, TPFTekst)
// Places of the scale tax and of the tax after additions in the tax computation.
VIMO_PITSKALA_SECTION(TPIT36PIT37_ObliczonyPodatek, TKwota2Nieujemna)
VIMO_PITSKALA_SECTION(TPIT36PIT37_Podatek, TKwota2Nieujemna)
#undef VIMO_PITSKALA_SECTION

// The tax computation keeps the tax due: the 1 % block reads it.
class TPIT36_ObliczenieZobowiazaniaPodatkowego : public TFormNode {
    VIMO_CLASS_NAME(TPIT36_ObliczenieZobowiazaniaPodatkowego)
    using TFormNode::TFormNode;
    void InitializeChilds() override {
        TFormNode::InitializeChilds();
        PIT36PIT37_PodatekNalezny = CreateChild<TKwota2>(true, std::u16string(u"Podatek należny"));
    }
    TKwota2* PIT36PIT37_PodatekNalezny = nullptr;
};

} // namespace vimo
