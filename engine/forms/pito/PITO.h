/*
 * Gives a return its list of PIT/O annexes and each annex its number, year and two identification
 * blocks. An annex is numbered by its place in the list; its first block belongs to the person the
 * annex is for, the second to the other spouse. The field pointers are null until InitializeChilds
 * has run, so the getters may be called only after it.
 */
#pragma once

// Stand-in of the PIT/O annex until the annex is built: its number, the spouse switch, the
// year, both persons' identification blocks and the calculation gate (always open here).

#include "engine/core/FilingFields.h"
#include "engine/core/IdentificationFields.h"
#include "engine/core/YearBases.h"
#include "engine/forms/pitskala/PITSkalaAnnexList.h"

namespace vimo {

class TPITO_NrZalacznika : public TPFNumeryczne {
    VIMO_CLASS_NAME(TPITO_NrZalacznika)
    using TPFNumeryczne::TPFNumeryczne;
    void DoCalculate() override {
        TPFNumeryczne::DoCalculate();
        // List places count from 0 and annex numbers from 1, so index 2 gives 3. An annex whose
        // parent is not such a list gets 1.
        auto* list = dynamic_cast<TFormulDataList*>(OwnerForm()->Parent());
        SetCalculatedValue(list ? list->ItemIndex(OwnerForm()) + 1 : 1);
    }
};

class TPITO : public TZalacznikKogoData {
    VIMO_CLASS_NAME(TPITO)
    using TZalacznikKogoData::TZalacznikKogoData;

    void InitializeChilds() override {
        TZalacznikKogoData::InitializeChilds();
        PITO_NrZalacznika = CreateChild<TPITO_NrZalacznika>(true, u"Nr załącznika");
        Rok = CreateChild<TRok>(true, u"Rok");
        DaneIdentyfikacyjne = CreateChild<TDaneIdentyfikacyjneOsobyFizycznej>(
            true, u"Dane podatnika", true, KogoDane());
        // The other person of the couple: on the spouse's annex this block carries kdPod.
        DaneIdentyfikacyjneMalzonka = CreateChild<TDaneIdentyfikacyjneOsobyFizycznej>(
            true, u"Dane małżonka", false, KogoDane() == kdMal ? kdPod : kdMal);
        PITO_NieWypelniamDanychMalzonkaNaPITO = CreateChild<TPFLogiczne>(true, std::u16string());
        for (auto* block : {DaneIdentyfikacyjne, DaneIdentyfikacyjneMalzonka}) {
            block->NrIdent->SetNIPEnabled(true);
            block->NrIdent->SetPESELEnabled(true);
        }
    }

    // kdMal: the spouse's column; otherwise the filer's.
    TCustomDaneIdentyfikacyjneOsobyFizycznej* GetDaneIdentyfikacyjne(TKogoDane AKolumna) override {
        // Chooses by column, not by person: on a kdMal annex the first block holds the spouse's
        // own data.
        return AKolumna == kdMal ? DaneIdentyfikacyjneMalzonka : DaneIdentyfikacyjne;
    }
    bool CzyWykonacObliczenia(TFormNode* /*pPole*/) override { return true; }
    bool DaneMalzonkaPominiete() override { return PITO_NieWypelniamDanychMalzonkaNaPITO->Value(); }
    int32_t NumerZalacznika() override { return PITO_NrZalacznika->Value(); }

    TPITO_NrZalacznika* PITO_NrZalacznika = nullptr;
    TRok* Rok = nullptr;
    TDaneIdentyfikacyjneOsobyFizycznej* DaneIdentyfikacyjne = nullptr;
    TDaneIdentyfikacyjneOsobyFizycznej* DaneIdentyfikacyjneMalzonka = nullptr;
    TPFLogiczne* PITO_NieWypelniamDanychMalzonkaNaPITO = nullptr;
};

class TVimoO : public TPITSkalaAnnexList {
    VIMO_CLASS_NAME(TVimoO)
    using TPITSkalaAnnexList::TPITSkalaAnnexList;
    // Goes through the virtual AddPITO, so an override there serves the generic call too.
    TFormNode* AddItem() override { return AddPITO(); }
    virtual TPITO* AddPITO() { return CreateItem<TPITO>(true, u"PIT/O"); }
    // Null when the item found is not a TPITO.
    TPITO* Item(int32_t Index) const { return dynamic_cast<TPITO*>(GetItem(Index)); }
};

} // namespace vimo
