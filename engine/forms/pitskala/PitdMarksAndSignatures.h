#pragma once

// The closing part of the return: whether the taxpayer or the spouse attaches the PIT/D annex
// and to which return, the spouse's identification for that annex, and the two signatures.

#include "engine/core/FormFieldsBasic.h"
#include "engine/forms/pitskala/PITSkalaMessages.h"
#include "engine/forms/pitskala/PersonContainers.h"

#include <string_view>

namespace vimo {

class TPITDDolaczaPodatnik : public TEnumItem {
    VIMO_CLASS_NAME(TPITDDolaczaPodatnik)
    using TEnumItem::TEnumItem;
};
class TPITDDolaczaMalzonek : public TEnumItem {
    VIMO_CLASS_NAME(TPITDDolaczaMalzonek)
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
    TPITDDolaczaPodatnik* Podatnik = nullptr;
    TPITDDolaczaMalzonek* Malzonek = nullptr;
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

// The spouse's identifier, name and tax office when the spouse attached the PIT/D. The set
// fills them from the spouse's own return after the return's own pass, so what a calculation
// wrote earlier is dropped here and only typed values stay; each asks for its datum exactly
// while the PIT/D is declared attached by the spouse.
class TDanaMalzonkaPITD : public TPFTekst240 {
public:
    using TPFTekst240::TPFTekst240;
    void DoCalculate() override;
    void CheckErrors() override;

protected:
    // "Nie podano ..." and "Niepotrzebnie podano ..." of the datum.
    virtual int BrakDanej() const = 0;
    virtual int ZbednaDana() const = 0;
};

class TPIT36PIT37_NumerIDMalzonka : public TDanaMalzonkaPITD {
    VIMO_CLASS_NAME(TPIT36PIT37_NumerIDMalzonka)
    using TDanaMalzonkaPITD::TDanaMalzonkaPITD;
    void CheckErrors() override;

protected:
    int BrakDanej() const override {
        return pitskala_nodes::komunikat::NiePodanoIdentyfikatoraPodatkowego;
    }
    int ZbednaDana() const override {
        return pitskala_nodes::komunikat::NiepotrzebniePodanoIdentyfikator;
    }
};
class TPIT36PIT37_ppImieNazwiskoMalzonka : public TDanaMalzonkaPITD {
    VIMO_CLASS_NAME(TPIT36PIT37_ppImieNazwiskoMalzonka)
    using TDanaMalzonkaPITD::TDanaMalzonkaPITD;

protected:
    int BrakDanej() const override {
        return pitskala_nodes::komunikat::NiePodanoNazwiskaIImieniaMalzonka;
    }
    int ZbednaDana() const override {
        return pitskala_nodes::komunikat::NiepotrzebniePodanoNazwiskoIImie;
    }
};
class TPIT36PIT37_ppUSMalzonka : public TDanaMalzonkaPITD {
    VIMO_CLASS_NAME(TPIT36PIT37_ppUSMalzonka)
    using TDanaMalzonkaPITD::TDanaMalzonkaPITD;

protected:
    int BrakDanej() const override {
        return pitskala_nodes::komunikat::NiePodanoUrzeduDoKtoregoZostal;
    }
    int ZbednaDana() const override {
        return pitskala_nodes::komunikat::NiepotrzebniePodanoUrzadDoKtorego;
    }
};

class TPIT36PIT37_InforOZalacznikachDaneMalzonka : public TFormNode {
    VIMO_CLASS_NAME(TPIT36PIT37_InforOZalacznikachDaneMalzonka)
    using TFormNode::TFormNode;
    void InitializeChilds() override;
    TPIT36PIT37_NumerIDMalzonka* PIT36PIT37_NumerIDMalzonka = nullptr;
    TPIT36PIT37_ppImieNazwiskoMalzonka* PIT36PIT37_ppImieNazwiskoMalzonka = nullptr;
    TPIT36PIT37_ppUSMalzonka* PIT36PIT37_ppUSMalzonka = nullptr;
};

class TPITSkala_PodpisOsoby : public TFormulKogoData {
    VIMO_CLASS_NAME(TPITSkala_PodpisOsoby)
    using TFormulKogoData::TFormulKogoData;
    void InitializeChilds() override;
    TPFTekst240* PIT36PIT37_Podpis = nullptr;
};

class TPITSkala_PodpisMalzonkow : public TSekcjaMalzonkow<TPITSkala_PodpisOsoby> {
    VIMO_CLASS_NAME(TPITSkala_PodpisMalzonkow)
    using TSekcjaMalzonkow::TSekcjaMalzonkow;
    TPITSkala_PodpisOsoby* GetPodpis(TKogoDane K) const noexcept { return Kolumna(K); }
    TPITSkala_PodpisOsoby* PodpisOsoby(TKogoDane K) const noexcept { return Osoby(K); }
};

} // namespace vimo
