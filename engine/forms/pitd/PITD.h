#pragma once

// Stand-in of the PIT/D annex until the annex is built: the separation ruling, both persons'
// identification blocks and the housing deductions the annex hands to the returns (totals for
// PIT-28 and for PIT-36/PIT-37, and their split between the spouses), typed as they stand.

#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/IdentificationFields.h"
#include "engine/core/YearBases.h"
#include "engine/forms/pitskala/PITSkalaAnnexList.h"
#include "engine/forms/pitskala/PersonContainers.h"

namespace vimo {

class TPITD_DaneIdentyfikacyjne : public TFormNode {
    VIMO_CLASS_NAME(TPITD_DaneIdentyfikacyjne)
    using TFormNode::TFormNode;

    void InitializeChilds() override {
        TFormNode::InitializeChilds();
        auto* annex = dynamic_cast<IKogoDane*>(FindSupportingParent(this, IID_IKogoDane));
        const TKogoDane kogo = annex ? annex->GetKogoDane() : kdPod;
        Podatnik =
            CreateChild<TDaneIdentyfikacyjneOsobyFizycznej>(true, u"Dane podatnika", true, kogo);
        Malzonek = CreateChild<TDaneIdentyfikacyjneOsobyFizycznej>(true, u"Dane małżonka", false,
                                                                   kogo == kdMal ? kdPod : kdMal);
        for (auto* block : {Podatnik, Malzonek}) {
            block->NrIdent->SetNIPEnabled(true);
            block->NrIdent->SetPESELEnabled(true);
        }
    }
    TCustomDaneIdentyfikacyjneOsobyFizycznej* GetDaneIdentyfikacyjne(TKogoDane AKolumna) {
        return AKolumna == kdMal ? Malzonek : Podatnik;
    }

    TDaneIdentyfikacyjneOsobyFizycznej* Podatnik = nullptr;
    TDaneIdentyfikacyjneOsobyFizycznej* Malzonek = nullptr;
};

// The amounts of the annex, each its own class so a saved annex finds them again.
#define VIMO_PITD_KWOTA(Name)                                                                      \
    class Name : public TKwota2Nieujemna {                                                         \
        VIMO_CLASS_NAME(Name)                                                                      \
        using TKwota2Nieujemna::TKwota2Nieujemna;                                                  \
    };
VIMO_PITD_KWOTA(TPITD_KwotaOdliczOdDoch_Odsetki_PIT28)
VIMO_PITD_KWOTA(TPITD_KwotaOdliczOdDoch_Odsetki_PIT36PIT37)
VIMO_PITD_KWOTA(TPITD_KwotaOdliczOdDoch_PrawaNabyte_PIT28)
VIMO_PITD_KWOTA(TPITD_KwotaOdliczOdDoch_PrawaNabyte_PIT36PIT37)
VIMO_PITD_KWOTA(TPITD_KwotaOdliczOdPod_PIT28)
VIMO_PITD_KWOTA(TPITD_KwotaOdliczOdPod_PIT36PIT37)
VIMO_PITD_KWOTA(TPITD_OdliczOdDoch_Odsetki_PIT28)
VIMO_PITD_KWOTA(TPITD_OdliczOdDoch_Odsetki_PIT36PIT37)
VIMO_PITD_KWOTA(TPITD_OdliczOdDoch_PrawaNabyte_PIT28)
VIMO_PITD_KWOTA(TPITD_OdliczOdDoch_PrawaNabyte_PIT36PIT37)
VIMO_PITD_KWOTA(TPITD_OdliczOdPod_PIT28)
VIMO_PITD_KWOTA(TPITD_OdliczOdPod_PIT36PIT37)
#undef VIMO_PITD_KWOTA

// One person's share of the deductions (a column of the spouses' request).
class TPITD_DaneOsobyFizycznej : public TFormulKogoData {
    VIMO_CLASS_NAME(TPITD_DaneOsobyFizycznej)
    using TFormulKogoData::TFormulKogoData;

    void InitializeChilds() override {
        TFormulKogoData::InitializeChilds();
        PITD_KwotaOdliczOdDoch_Odsetki_PIT28 =
            CreateChild<TPITD_KwotaOdliczOdDoch_Odsetki_PIT28>(true, std::u16string());
        PITD_KwotaOdliczOdDoch_Odsetki_PIT36PIT37 =
            CreateChild<TPITD_KwotaOdliczOdDoch_Odsetki_PIT36PIT37>(true, std::u16string());
        PITD_KwotaOdliczOdDoch_PrawaNabyte_PIT28 =
            CreateChild<TPITD_KwotaOdliczOdDoch_PrawaNabyte_PIT28>(true, std::u16string());
        PITD_KwotaOdliczOdDoch_PrawaNabyte_PIT36PIT37 =
            CreateChild<TPITD_KwotaOdliczOdDoch_PrawaNabyte_PIT36PIT37>(true, std::u16string());
        PITD_KwotaOdliczOdPod_PIT28 =
            CreateChild<TPITD_KwotaOdliczOdPod_PIT28>(true, std::u16string());
        PITD_KwotaOdliczOdPod_PIT36PIT37 =
            CreateChild<TPITD_KwotaOdliczOdPod_PIT36PIT37>(true, std::u16string());
    }

    TPITD_KwotaOdliczOdDoch_Odsetki_PIT28* PITD_KwotaOdliczOdDoch_Odsetki_PIT28 = nullptr;
    TPITD_KwotaOdliczOdDoch_Odsetki_PIT36PIT37* PITD_KwotaOdliczOdDoch_Odsetki_PIT36PIT37 = nullptr;
    TPITD_KwotaOdliczOdDoch_PrawaNabyte_PIT28* PITD_KwotaOdliczOdDoch_PrawaNabyte_PIT28 = nullptr;
    TPITD_KwotaOdliczOdDoch_PrawaNabyte_PIT36PIT37* PITD_KwotaOdliczOdDoch_PrawaNabyte_PIT36PIT37 =
        nullptr;
    TPITD_KwotaOdliczOdPod_PIT28* PITD_KwotaOdliczOdPod_PIT28 = nullptr;
    TPITD_KwotaOdliczOdPod_PIT36PIT37* PITD_KwotaOdliczOdPod_PIT36PIT37 = nullptr;
};

class TPITD_DaneMalzonkow : public TDwieKolumny<TPITD_DaneOsobyFizycznej> {
    VIMO_CLASS_NAME(TPITD_DaneMalzonkow)
    using TDwieKolumny::TDwieKolumny;
    // kdPod: the annex's taxpayer (column A), kdMal: the spouse (column B).
    TPITD_DaneOsobyFizycznej* GetDaneOsobyFizycznej(TKogoDane AKolumna) const noexcept {
        return Kolumna(AKolumna);
    }

protected:
    std::u16string FirstCaption() const override { return u"Dane podatnika"; }
    std::u16string SecondCaption() const override { return u"Dane małżonka"; }
};

class TPITD : public TZalacznikKogoData {
    VIMO_CLASS_NAME(TPITD)
    using TZalacznikKogoData::TZalacznikKogoData;

    void InitializeChilds() override {
        TZalacznikKogoData::InitializeChilds();
        PITD_OrzeczenieSeparacji = CreateChild<TPFLogiczne>(true, std::u16string());
        PITD_DaneIdentyfikacyjne = CreateChild<TPITD_DaneIdentyfikacyjne>(true, std::u16string());
        PITD_OdliczOdDoch_Odsetki_PIT28 =
            CreateChild<TPITD_OdliczOdDoch_Odsetki_PIT28>(true, std::u16string());
        PITD_OdliczOdDoch_Odsetki_PIT36PIT37 =
            CreateChild<TPITD_OdliczOdDoch_Odsetki_PIT36PIT37>(true, std::u16string());
        PITD_OdliczOdDoch_PrawaNabyte_PIT28 =
            CreateChild<TPITD_OdliczOdDoch_PrawaNabyte_PIT28>(true, std::u16string());
        PITD_OdliczOdDoch_PrawaNabyte_PIT36PIT37 =
            CreateChild<TPITD_OdliczOdDoch_PrawaNabyte_PIT36PIT37>(true, std::u16string());
        PITD_OdliczOdPod_PIT28 = CreateChild<TPITD_OdliczOdPod_PIT28>(true, std::u16string());
        PITD_OdliczOdPod_PIT36PIT37 =
            CreateChild<TPITD_OdliczOdPod_PIT36PIT37>(true, std::u16string());
        PITD_DaneMalzonkow = CreateChild<TPITD_DaneMalzonkow>(
            true, std::u16string(u"Dane małżonków"), true, KogoDane());
    }
    TCustomDaneIdentyfikacyjneOsobyFizycznej* GetDaneIdentyfikacyjne(TKogoDane AKolumna) override {
        return PITD_DaneIdentyfikacyjne->GetDaneIdentyfikacyjne(AKolumna);
    }
    bool DaneMalzonkaPominiete() override { return PITD_OrzeczenieSeparacji->Value(); }

    TPFLogiczne* PITD_OrzeczenieSeparacji = nullptr;
    TPITD_DaneIdentyfikacyjne* PITD_DaneIdentyfikacyjne = nullptr;
    TPITD_OdliczOdDoch_Odsetki_PIT28* PITD_OdliczOdDoch_Odsetki_PIT28 = nullptr;
    TPITD_OdliczOdDoch_Odsetki_PIT36PIT37* PITD_OdliczOdDoch_Odsetki_PIT36PIT37 = nullptr;
    TPITD_OdliczOdDoch_PrawaNabyte_PIT28* PITD_OdliczOdDoch_PrawaNabyte_PIT28 = nullptr;
    TPITD_OdliczOdDoch_PrawaNabyte_PIT36PIT37* PITD_OdliczOdDoch_PrawaNabyte_PIT36PIT37 = nullptr;
    TPITD_OdliczOdPod_PIT28* PITD_OdliczOdPod_PIT28 = nullptr;
    TPITD_OdliczOdPod_PIT36PIT37* PITD_OdliczOdPod_PIT36PIT37 = nullptr;
    TPITD_DaneMalzonkow* PITD_DaneMalzonkow = nullptr;
};

class TVimoD : public TPITSkalaAnnexList {
    VIMO_CLASS_NAME(TVimoD)
    using TPITSkalaAnnexList::TPITSkalaAnnexList;
    TFormNode* AddItem() override { return AddPITD(); }
    virtual TPITD* AddPITD() { return CreateItem<TPITD>(true, u"PIT/D"); }
    TPITD* Item(int32_t Index) const { return dynamic_cast<TPITD*>(GetItem(Index)); }
};

} // namespace vimo
