#pragma once

// The closing part of the return: whether the taxpayer or the spouse attaches the PIT/D annex
// and to which return, the spouse's identification for that annex, and the two signatures.

#include "engine/core/FormFieldsBasic.h"
#include "engine/forms/pitskala/PersonContainers.h"

namespace vimo {

// The items answer the names the field maps give them ("Podatnik", "Malzonek").
class TPIT36PIT37_Podatnik : public TEnumItem {
    VIMO_CLASS_NAME(TPIT36PIT37_Podatnik)
    using TEnumItem::TEnumItem;
};
class TPIT36PIT37_Malzonek : public TEnumItem {
    VIMO_CLASS_NAME(TPIT36PIT37_Malzonek)
    using TEnumItem::TEnumItem;
};
class TKodFormularzaPIT28 : public TEnumItem {
    VIMO_CLASS_NAME(TKodFormularzaPIT28)
    using TEnumItem::TEnumItem;
};
class TKodFormularzaPIT36 : public TEnumItem {
    VIMO_CLASS_NAME(TKodFormularzaPIT36)
    using TEnumItem::TEnumItem;
};
class TKodFormularzaPIT37 : public TEnumItem {
    VIMO_CLASS_NAME(TKodFormularzaPIT37)
    using TEnumItem::TEnumItem;
};

class TPIT36PIT37_ZalacznikPITDDolacza : public TPFEnum {
    VIMO_CLASS_NAME(TPIT36PIT37_ZalacznikPITDDolacza)
    using TPFEnum::TPFEnum;
    void InitializeChilds() override;
    void CheckErrors() override;
    TPIT36PIT37_Podatnik* Podatnik = nullptr;
    TPIT36PIT37_Malzonek* Malzonek = nullptr;
};

class TPIT36PIT37_KodFormularzaDlaPITD : public TPFEnum {
    VIMO_CLASS_NAME(TPIT36PIT37_KodFormularzaDlaPITD)
    using TPFEnum::TPFEnum;
    void InitializeChilds() override;
    void CheckErrors() override;
    TKodFormularzaPIT28* PIT28 = nullptr;
    TKodFormularzaPIT36* PIT36 = nullptr;
    TKodFormularzaPIT37* PIT37 = nullptr;
};

// The spouse's identifier, name and tax office when the spouse attached the PIT/D; the set
// fills them from the spouse's own return.
class TPIT36PIT37_NumerIDMalzonka : public TPFTekst240 {
    VIMO_CLASS_NAME(TPIT36PIT37_NumerIDMalzonka)
    using TPFTekst240::TPFTekst240;
};
class TPIT36PIT37_ppImieNazwiskoMalzonka : public TPFTekst240 {
    VIMO_CLASS_NAME(TPIT36PIT37_ppImieNazwiskoMalzonka)
    using TPFTekst240::TPFTekst240;
};
class TPIT36PIT37_ppUSMalzonka : public TPFTekst240 {
    VIMO_CLASS_NAME(TPIT36PIT37_ppUSMalzonka)
    using TPFTekst240::TPFTekst240;
};

class TPIT36PIT37_InforOZalacznikachDaneMalzonka : public TFormNode {
    VIMO_CLASS_NAME(TPIT36PIT37_InforOZalacznikachDaneMalzonka)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
    TPIT36PIT37_NumerIDMalzonka* PIT36PIT37_NumerIDMalzonka = nullptr;
    TPIT36PIT37_ppImieNazwiskoMalzonka* PIT36PIT37_ppImieNazwiskoMalzonka = nullptr;
    TPIT36PIT37_ppUSMalzonka* PIT36PIT37_ppUSMalzonka = nullptr;
};

class TPIT36PIT37_Podpis : public TPFTekst240 {
    VIMO_CLASS_NAME(TPIT36PIT37_Podpis)
    using TPFTekst240::TPFTekst240;
};

class TPITSkala_PodpisOsoby : public TFormulKogoData {
    VIMO_CLASS_NAME(TPITSkala_PodpisOsoby)
    using TFormulKogoData::TFormulKogoData;
    void InitializeChilds() override;
    TPIT36PIT37_Podpis* PIT36PIT37_Podpis = nullptr;
};

class TPITSkala_PodpisMalzonkow : public TSekcjaMalzonkow<TPITSkala_PodpisOsoby> {
    VIMO_CLASS_NAME(TPITSkala_PodpisMalzonkow)
    using TSekcjaMalzonkow::TSekcjaMalzonkow;
    TPITSkala_PodpisOsoby* GetPodpis(TKogoDane K) const noexcept { return Kolumna(K); }
    TPITSkala_PodpisOsoby* PodpisOsoby(TKogoDane K) const noexcept { return Osoby(K); }
};

} // namespace vimo
