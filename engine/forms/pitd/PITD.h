#pragma once

// Stand-in of the PIT/D annex until the annex is built: the separation ruling and both
// persons' identification blocks.

#include "engine/core/IdentificationFields.h"
#include "engine/core/YearBases.h"
#include "engine/forms/pitskala/PITSkalaAnnexList.h"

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

class TPITD : public TZalacznikKogoData {
    VIMO_CLASS_NAME(TPITD)
    using TZalacznikKogoData::TZalacznikKogoData;

    void InitializeChilds() override {
        TZalacznikKogoData::InitializeChilds();
        PITD_OrzeczenieSeparacji = CreateChild<TPFLogiczne>(true, std::u16string());
        PITD_DaneIdentyfikacyjne = CreateChild<TPITD_DaneIdentyfikacyjne>(true, std::u16string());
    }
    TCustomDaneIdentyfikacyjneOsobyFizycznej* GetDaneIdentyfikacyjne(TKogoDane AKolumna) override {
        return PITD_DaneIdentyfikacyjne->GetDaneIdentyfikacyjne(AKolumna);
    }
    bool DaneMalzonkaPominiete() override { return PITD_OrzeczenieSeparacji->Value(); }

    TPFLogiczne* PITD_OrzeczenieSeparacji = nullptr;
    TPITD_DaneIdentyfikacyjne* PITD_DaneIdentyfikacyjne = nullptr;
};

class TVimoD : public TPITSkalaAnnexList {
    VIMO_CLASS_NAME(TVimoD)
    using TPITSkalaAnnexList::TPITSkalaAnnexList;
    TFormNode* AddItem() override { return AddPITD(); }
    virtual TPITD* AddPITD() { return CreateItem<TPITD>(true, u"PIT/D"); }
    TPITD* Item(int32_t Index) const { return dynamic_cast<TPITD*>(GetItem(Index)); }
};

} // namespace vimo
